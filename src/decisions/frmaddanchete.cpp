#include "decisions/frmaddanchete.h"

#include "core/functii.h"
#include "decisions/campuri.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/ui.h"
#include "platform/ui/culoarefocus.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kestrova {

using namespace decizii;

namespace {

const QString Incetata = QStringLiteral("Cererea este INCETATA!");
const QString FaraCopii = QStringLiteral("La aceasta data nu mai exista nici un copil, deci Ancheta e lipsita de sens!");

// Columns of txtCerere(1) to txtCerere(11), in order.
const char* const ColoaneText[11] = {"NrCamere", "SuprUtila", "Bunuri", "Igiena", "Teren", "Cladiri",
                                     "Spatii", "AlteBunuri", "StareSanatate", "Nevoi", "Aspecte"};
const char* const ColoaneListe[4] = {"TipLocuinta", "RegimJuridic", "TipLocuire", "TipDetinere"};

} // namespace

frmAddAnchete::frmAddAnchete(std::uint8_t adaug, qint64 cheie, QWidget* parent)
    : QDialog(parent), Adaug(adaug)
{
    setObjectName(QStringLiteral("frmAddAnchete"));
    setWindowTitle(QStringLiteral("Adaugare Ancheta"));
    if (Adaug == 2)
        AnchetaID = cheie;
    else
        CerereID = cheie;

    QWidget* sus = PanouInfo(this, lblInfo, QStringLiteral("Adaugare Ancheta"));

    dtpData[0] = new QDateEdit(this);
    dtpData[0]->setObjectName(QStringLiteral("dtpData(0)"));
    dtpData[0]->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtpData[0]->setCalendarPopup(true);
    dtpData[0]->installEventFilter(this);
    const int lungimi[12] = {50, 2, 5, 255, 255, 50, 50, 50, 50, 50, 50, 50};
    for (int i = 0; i < 12; ++i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txtCerere(%1)").arg(i));
        t->setMaxLength(lungimi[i]);
        txtCerere[static_cast<std::size_t>(i)] = t;
    }
    CifreSi(txtCerere[1], QStringLiteral("."));
    CifreSi(txtCerere[2], QStringLiteral("."));
    FieldBehaviour::capitaliseOnLeave(txtCerere[0], &Functii::PrimaLiteraMare);
    for (int i = 0; i < 4; ++i) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("cboCerere(%1)").arg(i));
        cboCerere[static_cast<std::size_t>(i)] = c;
    }
    auto eticheta = [](const QString& text, QWidget* p) { return new QLabel(text, p); };
    auto calculat = [this](const char* nume) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nume));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(90);
        return l;
    };
    lblDataExp = calculat("lblDataExp");
    lblMotiv = calculat("lblMotiv");
    lblNrMembrii = calculat("lblNrMembrii");
    lblNrCopii = calculat("lblNrCopii");

    auto* g = new QGridLayout;
    g->addWidget(eticheta(QStringLiteral("Data efectuarii anchetei:"), this), 0, 0);
    g->addWidget(dtpData[0], 0, 1);
    g->addWidget(eticheta(QStringLiteral("Intocmita de:"), this), 0, 2);
    g->addWidget(txtCerere[0], 0, 3);
    g->addWidget(eticheta(QStringLiteral("Ancheta valabila pana la data:"), this), 1, 0);
    g->addWidget(lblDataExp, 1, 1);
    g->addWidget(eticheta(QStringLiteral("Motivul expirarii:"), this), 1, 2);
    g->addWidget(lblMotiv, 1, 3);
    g->addWidget(eticheta(QStringLiteral("Nr membrii in familie:"), this), 2, 0);
    g->addWidget(lblNrMembrii, 2, 1);
    g->addWidget(eticheta(QStringLiteral("din care copii pana la 18 ani"), this), 2, 2);
    g->addWidget(lblNrCopii, 2, 3);

    auto* locuinta = new QGroupBox(QStringLiteral("2. Locuinta"), this);
    auto* gl = new QGridLayout(locuinta);
    gl->addWidget(eticheta(QStringLiteral("Tipul locuintei:"), locuinta), 0, 0);
    gl->addWidget(cboCerere[0], 0, 1);
    gl->addWidget(eticheta(QStringLiteral("Regim juridic:"), locuinta), 0, 2);
    gl->addWidget(cboCerere[1], 0, 3);
    gl->addWidget(eticheta(QStringLiteral("Nr camere(*):"), locuinta), 1, 0);
    gl->addWidget(txtCerere[1], 1, 1);
    gl->addWidget(eticheta(QStringLiteral("Suprafata (mp):"), locuinta), 1, 2);
    gl->addWidget(txtCerere[2], 1, 3);
    gl->addWidget(eticheta(QStringLiteral("Bunuri folosinta indelungata:"), locuinta), 2, 0);
    gl->addWidget(txtCerere[3], 2, 1, 1, 3);
    gl->addWidget(eticheta(QStringLiteral("Conditii de igiena:"), locuinta), 3, 0);
    gl->addWidget(txtCerere[4], 3, 1, 1, 3);

    auto* g2 = new QGridLayout;
    g2->addWidget(eticheta(QStringLiteral("3. Locuieste impreuna cu alte"), this), 0, 0);
    g2->addWidget(cboCerere[2], 0, 1);
    g2->addWidget(eticheta(QStringLiteral("4. Familia detine in proprietate"), this), 1, 0);
    g2->addWidget(cboCerere[3], 1, 1);
    const char* const titluri[7] = {"Terenuri", "Cladiri:", "Spatii locative:", "Alte bunuri:",
                                    "5.Starea de sanatate a membrilor", "6. Nevoi speciale ale membrilor",
                                    "B. Alte aspecte constatate"};
    for (int i = 0; i < 7; ++i) {
        g2->addWidget(eticheta(QString::fromLatin1(titluri[i]), this), 2 + i, 0);
        g2->addWidget(txtCerere[static_cast<std::size_t>(5 + i)], 2 + i, 1);
    }
    g2->setColumnStretch(1, 1);

    QHBoxLayout* jos = ButoaneJos(this, cmdOK, cmdCancel, QStringLiteral("Alt-O: Salvare date"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(sus);
    l->addLayout(g);
    l->addWidget(locuinta);
    l->addLayout(g2);
    l->addLayout(jos);

    QList<QWidget*> ordine{dtpData[0], txtCerere[0], cboCerere[0], cboCerere[1], txtCerere[1], txtCerere[2],
                           txtCerere[3], txtCerere[4], cboCerere[2], cboCerere[3]};
    for (int i = 5; i < 12; ++i)
        ordine << txtCerere[static_cast<std::size_t>(i)];
    ordine << cmdOK << cmdCancel;
    for (int i = 1; i < ordine.size(); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);

    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddAnchete::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddAnchete::cmdCancel_Click);

    try {
        const int liste[4] = {4, 5, 7, 8};
        for (int i = 0; i < 4; ++i)
            IncarcaListaDateGen(cboCerere[static_cast<std::size_t>(i)], liste[i]);
        if (Adaug == 2) {
            AfisAncheta();
            setWindowTitle(QStringLiteral("Modificare Ancheta"));
            lblInfo->setText(QStringLiteral("Modificare Ancheta"));
        } else {
            dtpData[0]->setDate(QDate::currentDate());
            Recalculeaza();
        }
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
    Renuntare::attach(this);
}

Expirare frmAddAnchete::Recalculeaza()
{
    const Expirare e = CalculExpirare(dtpData[0]->date(), CnpMembri(CerereID));
    if (e.motiv == Expirare::Motiv::Incetata) {
        lblDataExp->setText(Incetata);
        lblMotiv->clear();
        ui().message(FaraCopii);
    } else {
        lblDataExp->setText(Functii::TextDataScurta(e.sfarsit));
        lblMotiv->setText(e.textMotiv());
    }
    lblNrCopii->setText(QString::number(e.copii));
    lblNrMembrii->setText(QString::number(e.membri));
    return e;
}

bool frmAddAnchete::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dtpData[0] && event->type() == QEvent::FocusOut) {
        try {
            Recalculeaza();
        } catch (const DbError& e) {
            showError(e.number(), e.description());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAddAnchete::AfisAncheta()
{
    const std::optional<Row> a = BD().first(QStringLiteral("SELECT * FROM Anchete WHERE AnchetaID = ?"), {AnchetaID});
    if (!a)
        return; // the checks on OK tell the clerk and close the window
    CerereID = a->integer(QStringLiteral("CerereID"));
    const QDate data = a->date(QStringLiteral("DataAncheta"));
    if (data.isValid())
        dtpData[0]->setDate(data);
    txtCerere[0]->setText(a->text(QStringLiteral("Intocmitor")));
    const QDate exp = a->date(QStringLiteral("DataExpirarii"));
    lblDataExp->setText(exp.isValid() ? Functii::TextDataScurta(exp) : Incetata);
    lblMotiv->setText(a->text(QStringLiteral("Motiv")));
    lblNrMembrii->setText(a->text(QStringLiteral("NrMembrii")));
    lblNrCopii->setText(a->text(QStringLiteral("NrCopii")));
    for (int i = 0; i < 4; ++i) {
        const QString col = QString::fromLatin1(ColoaneListe[i]);
        if (a->isNull(col))
            cboCerere[static_cast<std::size_t>(i)]->setCurrentIndex(-1);
        else
            AlegeCod(cboCerere[static_cast<std::size_t>(i)], a->integer(col));
    }
    for (int i = 0; i < 11; ++i)
        txtCerere[static_cast<std::size_t>(i + 1)]->setText(a->text(QString::fromLatin1(ColoaneText[i])));
}

bool frmAddAnchete::VerificaControale()
{
    if (Adaug == 2) {
        const qint64 n =
            BD().scalar(QStringLiteral("SELECT COUNT(AnchetaID) FROM Anchete WHERE AnchetaID = ?"), {AnchetaID}).toLongLong();
        if (n == 0) {
            ui().message(QStringLiteral("Aceasta Ancheta a fost stearsa de alt utilizator. Modificarile dvs. nu pot avea "
                                        "loc. Aceasta fereastra se va inchide!"));
            reject();
            return false;
        }
    }
    try {
        const std::optional<Row> c =
            BD().first(QStringLiteral("SELECT NrCopii FROM Cereri WHERE CerereID = ?"), {CerereID});
        const qint64 copiiCerere = c ? c->integer(QStringLiteral("NrCopii")) : 0;
        if (ValoareIntreaga(lblNrCopii->text()) != copiiCerere)
            ui().message(QStringLiteral("Numarul de copii din Ancheta nu coincide cu numarul de copii din Cerere. "
                                        "Verificati cauza in Cerere!"));
        if (!dtpData[0]->date().isValid()) {
            ui().message(QStringLiteral("Nu puteti salva datele inainte de a Data Ancheta"));
            dtpData[0]->setFocus();
            return false;
        }
        if (Recalculeaza().motiv == Expirare::Motiv::Incetata)
            ui().message(QStringLiteral("Pentru Data Selectata nu mai sunt copii, asa ca ancheta nu are sens! Fie "
                                        "schimbati Data Anchetei, fie Renuntati"));
    } catch (const DbError& e) {
        ui().message(QStringLiteral("Err in Verifica Controale: ") + QString::number(e.number()) + u' ' + e.description());
        return false;
    }
    struct Verificare {
        bool greseala;
        const char* mesaj;
        QWidget* camp;
    };
    const Verificare verificari[] = {
        {txtCerere[0]->text().trimmed().isEmpty(), "Nu puteti salva datele inainte de a introduce Numele Intocmitorului",
         txtCerere[0]},
        {ValoareNumerica(txtCerere[1]->text()).isZero(), "Nu puteti salva datele inainte de a introduce Numarul de camere",
         txtCerere[1]},
        {ValoareNumerica(txtCerere[2]->text()).isZero(), "Nu puteti salva datele inainte de a introduce Suprafata",
         txtCerere[2]},
        {CodAles(cboCerere[0]) == 0, "Tipul locuintei incorect. Selectati din lista!", cboCerere[0]},
        {CodAles(cboCerere[1]) == 0, "Regim juridic incorect. Selectati un Regim juridic din lista!", cboCerere[1]},
        {CodAles(cboCerere[3]) == 0,
         "Detine in proprietate incorect. Selectati din lista: 'in proprietate' sau 'in folosinta'!", cboCerere[3]},
    };
    for (const Verificare& v : verificari)
        if (v.greseala) {
            ui().message(QString::fromLatin1(v.mesaj));
            v.camp->setFocus();
            return false;
        }
    return true;
}

void frmAddAnchete::scrie()
{
    const Expirare e = Recalculeaza();
    Params valori{dtpData[0]->date(), txtCerere[0]->text().trimmed(), e.sfarsit, lblMotiv->text(),
                  lblNrMembrii->text(), lblNrCopii->text()};
    for (int i = 0; i < 4; ++i) {
        const int cod = CodAles(cboCerere[static_cast<std::size_t>(i)]);
        valori.push_back(cod == 0 ? Param(nullptr) : Param(cod));
    }
    for (int i = 1; i < 12; ++i)
        valori.push_back(txtCerere[static_cast<std::size_t>(i)]->text().trimmed());
    QStringList coloane{QStringLiteral("DataAncheta"), QStringLiteral("Intocmitor"), QStringLiteral("DataExpirarii"),
                        QStringLiteral("Motiv"), QStringLiteral("NrMembrii"), QStringLiteral("NrCopii")};
    for (const char* c : ColoaneListe)
        coloane << QString::fromLatin1(c);
    for (const char* c : ColoaneText)
        coloane << QString::fromLatin1(c);

    Tranzactie t(BD());
    if (Adaug == 2) {
        valori.push_back(AnchetaID);
        BD().execOne(QStringLiteral("UPDATE Anchete SET ") + coloane.join(QStringLiteral(" = ?, ")) +
                         QStringLiteral(" = ? WHERE AnchetaID = ?"),
                     valori);
    } else {
        AnchetaID = BD().nextKey(QStringLiteral("Anchete"), QStringLiteral("AnchetaID"));
        valori.prepend(CerereID);
        valori.prepend(AnchetaID);
        coloane.prepend(QStringLiteral("CerereID"));
        coloane.prepend(QStringLiteral("AnchetaID"));
        QStringList semne;
        for (int i = 0; i < coloane.size(); ++i)
            semne << QStringLiteral("?");
        BD().exec(QStringLiteral("INSERT INTO Anchete (") + coloane.join(QStringLiteral(", ")) +
                      QStringLiteral(") VALUES (") + semne.join(QStringLiteral(", ")) + u')',
                  valori);
    }
    t.commit();
}

void frmAddAnchete::cmdOK_Click()
{
    if (!Functii::VerificaBD())
        return;
    try {
        if (!VerificaControale())
            return;
        scrie();
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::RowGone) {
            ui().message(QStringLiteral("Aceasta Ancheta a fost stearsa de alt utilizator. Modificarile dvs. nu pot avea "
                                        "loc. Aceasta fereastra se va inchide!"));
            reject();
            return;
        }
        showError(e.number(), e.description());
        return;
    }
    accept();
}

void frmAddAnchete::cmdCancel_Click()
{
    if (!Renuntare::confirma(this))
        return;
    reject();
}

} // namespace kestrova
