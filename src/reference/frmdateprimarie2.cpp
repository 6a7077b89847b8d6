#include "reference/frmdateprimarie2.h"

#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/listacodata.h"
#include "household/versiunecerere.h"
#include "reference/primarie.h"
#include "core/bd/catalog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kestrova {

static_assert(primarie::CampuriText.size() == frmDatePrimarie2::NrCampuri);

const std::array<const char*, frmDatePrimarie2::NrCampuri> frmDatePrimarie2::Coloane = [] {
    std::array<const char*, NrCampuri> c{};
    for (std::size_t i = 0; i < c.size(); ++i)
        c[i] = primarie::CampuriText[i].coloana;
    return c;
}();

namespace {

// Every field is required: its caption carries the mark.
QString titlu(const primarie::Camp& c)
{
    return QString::fromLatin1(c.eticheta) + QStringLiteral(" (*)");
}
// The window's own entry limits; the catalogue's column sizes cap them.
const std::array<int, frmDatePrimarie2::NrCampuri> LimiteFereastra = {50, 50, 0, 0, 50, 50, 50, 50, 50, 50, 13, 10, 10};

} // namespace

frmDatePrimarie2::frmDatePrimarie2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDatePrimarie2"));
    setWindowTitle(QStringLiteral("Date Primarie 2"));
    auto* form = new QFormLayout;
    for (int i = 0; i < NrCampuri; ++i) {
        txtText[i] = new QLineEdit(this);
        txtText[i]->setObjectName(QStringLiteral("txtText(%1)").arg(i));
        const QString coloana = QString::fromLatin1(Coloane[i]);
        if (const int limita = catalog::LimitaText(QStringLiteral("DatePrimarie"), coloana, LimiteFereastra[i]))
            LimitaTastare(txtText[i], limita);
        txtText[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    }
    FieldBehaviour::digitsOnly(txtText[10], LimitaTastare(txtText[10]));
    // The fiscal and the postal code are digits too, no blank stored inside
    // them; their fields keep their width and the catalogue's limit.
    for (int i : {1, 12}) {
        const int limita = LimitaTastare(txtText[i]);
        FieldBehaviour::digitsOnly(txtText[i]);
        LimitaTastare(txtText[i], limita);
    }
    cbo = new ListaCodata(this);
    cbo->setObjectName(QStringLiteral("cbo"));
    for (int i = 0; i < NrCampuri; ++i) {
        form->addRow(titlu(primarie::CampuriText[std::size_t(i)]), txtText[i]);
        if (i == 3)
            form->addRow(titlu(primarie::CampTipLocalitate), cbo);
    }
    const BaraOkRenunt bara = CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("&OK <ALT-O>"),
                                                         .sugestieOk = QStringLiteral("Alt-O: Salvare date")});
    cmdOK = bara.cmdOK;
    cmdCancel = bara.cmdCancel;
    auto* tot = new QVBoxLayout(this);
    tot->addLayout(form);
    tot->addWidget(bara.bara);

    // The kind of locality comes between the county and the locality.
    QList<QWidget*> ordine{txtText[0], txtText[1], txtText[2], txtText[3], cbo};
    for (int i = 4; i < NrCampuri; ++i)
        ordine << txtText[i];
    ordine << cmdOK << cmdCancel;
    for (qsizetype i = 1; i < ordine.size(); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);

    connect(cmdOK, &QPushButton::clicked, this, &frmDatePrimarie2::Salveaza);
    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);
    IncarcaTipLocalitate();
    IncarcaDate();
    Renuntare::attach(this);
}

void frmDatePrimarie2::IncarcaTipLocalitate()
{
    cbo->clear();
    for (qint64 cod = 1; cod <= qint64(primarie::TipuriLocalitate.size()); ++cod)
        cbo->adauga(cod, primarie::TextTipLocalitate(cod));
    // A town hall is a commune until the clerk says otherwise.
    cbo->alege(0);
}

void frmDatePrimarie2::IncarcaDate()
{
    try {
        const qint64 n = primarie::NrRanduri(BD());
        if (n == 0) {
            m_incarcat = QVariantList();
            return;
        }
        if (n > 1) {
            ui().message(QStringLiteral("Tabela Date Primarie contine mai mult de un rand. Sunati la: 0700111222!"));
            return;
        }
        const std::optional<Row> r = primarie::PrimulRand(BD());
        m_incarcat = primarie::Valori(r);
        if (!r)
            return;
        for (int i = 0; i < NrCampuri; ++i)
            txtText[i]->setText(r->text(QString::fromLatin1(Coloane[i])));
        // A kind the list does not hold (none, 0) is no kind: the documents
        // print none, so none is shown and OK asks for one.
        cbo->setCod(r->integer(QStringLiteral("TipLocalitate")));
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

bool frmDatePrimarie2::VerificaControale()
{
    for (int i = 0; i < NrCampuri; ++i) {
        if (txtText[i]->text().trimmed().isEmpty()) {
            // The first empty field named, by its label without the mark.
            ui().message(QStringLiteral("Toate campurile sunt obligatorii! Completati campul \"%1\".")
                             .arg(QString::fromLatin1(primarie::CampuriText[std::size_t(i)].eticheta)));
            txtText[i]->setFocus();
            return false;
        }
    }
    if (cbo->cod() == 0) {
        ui().message(QStringLiteral("Selectati Tip Localitate din lista"));
        cbo->setFocus();
        return false;
    }
    return true;
}

void frmDatePrimarie2::Salveaza()
{
    if (!TexteInLimita(this) || !VerificaControale())
        return;
    QList<QPair<QString, Param>> valori;
    for (int i = 0; i < NrCampuri; ++i)
        valori.append({QString::fromLatin1(Coloane[i]), txtText[i]->text().trimmed()});
    valori.append({QString::fromLatin1(primarie::CampTipLocalitate.coloana), cbo->cod()});
    // The county and the locality go into their tables as typed.
    if (SalvareReusita([&] { primarie::Salveaza(BD(), valori, txtText[3]->text(), txtText[4]->text(), m_incarcat); }))
        accept();
}

} // namespace kestrova
