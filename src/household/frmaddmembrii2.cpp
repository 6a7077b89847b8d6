#include "household/frmaddmembrii2.h"
#include "core/scriererefuzata.h"

#include "core/bd/catalog.h"
#include "core/functii.h"
#include "core/inregistrarestearsa.h"
#include "household/comun.h"
#include "household/membru.h"
#include "household/versiunecerere.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

namespace {

struct Limita {
    int parte;
    const char* coloana;
};
// The limit each field sets, within the column's size in the catalogue.
constexpr Limita Limite[6] = {{50, "Nume"}, {50, "Prenume"}, {13, "CNP"}, {5, "SerieBI"}, {10, "NrBI"}, {0, "Eliberat"}};

} // namespace

frmAddMembrii2::frmAddMembrii2(ModEditare mod, qint64 membruID, qint64 cerereID, QWidget* parent)
    : QDialog(parent), m_mod(mod), m_membruID(membruID), m_cerereID(cerereID)
{
    setObjectName(QStringLiteral("frmAddMembrii2"));
    setWindowTitle(QStringLiteral("Adaugare date persoana"));

    auto* fra = new QGroupBox(QStringLiteral("Date referitoare la membrii familiei"), this);
    auto* form = new QFormLayout(fra);
    for (int i = 0; i < 6; ++i) {
        txtMembru[i] = new QLineEdit(fra);
        txtMembru[i]->setObjectName(QStringLiteral("txtMembru_%1").arg(i));
        form->addRow(QString::fromLatin1(EtichetePersoana[std::size_t(i)]), txtMembru[i]);
        CuloareFocus(txtMembru[i]);
    }
    txtMembru[0]->setMinimumWidth(300);
    const BaraOkRenunt butoane = CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("&OK <ALT-O>"),
                                                            .sugestieOk = QStringLiteral("Alt-O: Salvare date")});
    cmdOK = butoane.cmdOK;
    cmdCancel = butoane.cmdCancel;

    auto* indicii = new QVBoxLayout;
    for (const char* t : {"Utilizati tasta ENTER sau TAB pentru a trece dintr-un camp in altul!",
                          "Pentru a renunta puteti folosi si tasta ESC sau combinatia de taste: Alt-R",
                          "Pentru a salva puteti folosi si combinatia de taste: Alt-O"}) {
        auto* l = new QLabel(QString::fromLatin1(t), this);
        l->setStyleSheet(QStringLiteral("color: #000080;"));
        indicii->addWidget(l);
    }
    auto* tot = new QVBoxLayout(this);
    tot->addWidget(fra);
    tot->addLayout(indicii);
    tot->addWidget(butoane.bara);

    FieldBehaviour::attach(this);
    FereastraFixa(this, cmdOK);
    for (int i : {0, 1, 5})
        FieldBehaviour::capitaliseOnLeave(txtMembru[i], &Functii::PrimaLiteraMare);
    FieldBehaviour::digitsOnly(txtMembru[2]);
    FieldBehaviour::digitsOnly(txtMembru[4]);
    FieldBehaviour::cod(txtMembru[3], FelCod::Litere);
    connect(txtMembru[2], &QLineEdit::editingFinished, this, [this] {
        // Leaving for Cancel checks nothing.
        if (QApplication::focusWidget() == cmdOK || QApplication::focusWidget() == cmdCancel)
            return;
        // Nor does the window closing after OK or Cancel, nor the focus going
        // to another window (the message of OK's own check).
        if (m_inchis)
            return;
        if (QWidget* f = QApplication::focusWidget(); !f || f->window() != this)
            return;
        if (!txtMembru[2]->text().trimmed().isEmpty() && !VerificaCNPUnic())
            txtMembru[2]->setFocus();
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmAddMembrii2::cmdOK_Click);

    if (m_mod == ModEditare::Modificare) {
        setWindowTitle(QStringLiteral("Modificare date persoana"));
        try {
            AfisDatePersoana();
        } catch (const DbError& e) {
            cmdOK->setEnabled(false);
            showError(e.number(), e.description());
        }
    }
    InitControale();
    AtaseazaRenuntare(this);
}

void frmAddMembrii2::InitControale()
{
    for (int i = 0; i < 6; ++i) {
        // A longer stored text is shown whole, never cut by the limit.
        LimitaTastare(txtMembru[i],
                      catalog::LimitaText(QStringLiteral("Membrii"), QString::fromLatin1(Limite[i].coloana), Limite[i].parte));
    }
}

void frmAddMembrii2::AfisDatePersoana()
{
    const DatePersoana p = CitestePersoana(BD(), m_membruID);
    m_incarcat = p;
    // Set without the field limits, which InitControale fits to the texts.
    for (std::size_t i = 0; i < p.Campuri.size(); ++i)
        txtMembru[i]->setText(p.Campuri[i]);
}

bool frmAddMembrii2::VerificaCNPUnic()
{
    const QString cnp = txtMembru[2]->text().trimmed();
    try {
        // The person itself is never "another": the one being changed, or the
        // one just added (the field is left once more as the window closes).
        const std::optional<QString> refuz =
            RefuzCnpAltaPersoana(BD(), cnp, m_membruID != 0 ? std::optional<qint64>(m_membruID) : std::nullopt);
        if (refuz) {
            ui().message(*refuz);
            return false;
        }
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return false;
    }
    return true;
}

bool frmAddMembrii2::VerificaControale()
{
    // The CNP and the card's number are digits only.
    if (!NumereCorecte(this))
        return false;
    const auto lipsa = [this](int i, const char* text) {
        if (!txtMembru[i]->text().trimmed().isEmpty())
            return false;
        ui().message(QString::fromLatin1(text));
        txtMembru[i]->setFocus();
        return true;
    };
    if (lipsa(0, "Nu puteti salva datele inainte de a introduce Numele")
        || lipsa(1, "Nu puteti salva datele inainte de a introduce Prenumele")
        || lipsa(2, "Nu puteti salva datele inainte de a introduce CNP-ul"))
        return false;
    if (!VerificaCNPUnic()) {
        txtMembru[2]->setFocus();
        return false;
    }
    if (txtMembru[2]->text().trimmed().size() != 13) {
        ui().message(QStringLiteral("CNP incorect"));
        txtMembru[2]->setFocus();
        return false;
    }
    if (lipsa(3, "Nu puteti salva datele inainte de a introduce Seria actului de identitate")
        || lipsa(4, "Nu puteti salva datele inainte de a introduce Numarul actului de identitate"))
        return false;
    return true;
}

void frmAddMembrii2::cmdOK_Click()
{
    if (!VerificaControale() || ScriereRefuzata())
        return;
    DatePersoana p;
    for (std::size_t i = 0; i < p.Campuri.size(); ++i)
        p.Campuri[i] = txtMembru[i]->text();
    // A person other applications list changes for them too: the clerk
    // says so first; one changed or deleted on another PC is told before.
    const auto stearsa = [this](const DbError& e) {
        // Deleted on another PC (with the last application that had her).
        return InchideDacaStearsa(e, this, MesajInregistrareStearsa(QStringLiteral("persoana")));
    };
    if (m_mod == ModEditare::Modificare && m_incarcat) {
        bool da = true;
        const bool intrebat = SalvareReusita(
            [&] {
                if (const std::optional<QString> intrebare =
                        IntrebarePersoana(BD(), m_membruID, m_cerereID, *m_incarcat, p))
                    da = ui().yesNo(*intrebare, MsgIcon::Question);
            },
            stearsa);
        if (!intrebat || !da)
            return;
    }
    try {
        if (SalvareReusita([&] {
                m_membruID = SalveazaPersoana(BD(), p,
                                              m_mod == ModEditare::Adaugare ? std::nullopt : std::optional<qint64>(m_membruID),
                                              m_cerereID, m_incarcat);
            },
                           stearsa))
            accept();
    } catch (const CnpAltaPersoana& e) {
        // Saved for another person on another PC since it was checked.
        ui().message(e.mesaj());
        txtMembru[2]->setFocus();
    }
}

void frmAddMembrii2::done(int r)
{
    m_inchis = true;
    QDialog::done(r);
}

} // namespace kestrova
