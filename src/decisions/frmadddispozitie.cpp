/*
 * Lets the clerk add or change a decision on an application, showing only the fields its kind
 * calls for. Loading runs through Porneste: a new decision starts from values drawn from the
 * application, an existing one from its own row, and both reach the fields through Afiseaza.
 * Whenever the kind's text changes, cboDispoz_Click rearranges the amounts and the reason. OK
 * collects the fields once with DinCampuri, then checks and stores that same copy, and the window
 * closes only when the row has been stored.
 */
#include "decisions/frmadddispozitie.h"

#include "core/functii.h"
#include "core/inregistrarestearsa.h"
#include "core/listedategen.h"
#include "decisions/campuri.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/panouinfo.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/ui.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

using namespace decizii;

namespace {

const QString MesajStearsa = MesajInregistrareStearsa(QStringLiteral("Dispozitie"));

} // namespace

// `cheie` is the application's key when adding and the decision's when changing. The widgets are
// built first, the signals connected next and the record loaded last; the load depends on both
// earlier steps.
frmAddDispozitie::frmAddDispozitie(ModEditare mod, qint64 cheie, QWidget* parent)
    : FereastraPeCerere(mod, cheie, QStringLiteral("frmAddDispozitie"), QStringLiteral("Adaugare dispozitii"),
                        QStringLiteral("Adaugare Dispozitie"), parent)
{
    auto eticheta = [this](const QString& text) { return new QLabel(text, this); };
    for (int i = 0; i < 2; ++i) {
        cboDispoz[static_cast<std::size_t>(i)] = new ListaCodata(this);
        cboDispoz[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("cboDispoz(%1)").arg(i));
    }
    for (int i = 0; i < 5; ++i) {
        txtDispoz[static_cast<std::size_t>(i)] = new QLineEdit(this);
        txtDispoz[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("txtDispoz(%1)").arg(i));
    }
    dtpData[0] = new DataOptionala(this);
    dtpData[0]->setObjectName(QStringLiteral("dtpData(0)"));
    lblNrCerere = new QLabel(this);
    lblNrCerere->setObjectName(QStringLiteral("lblNrCerere"));
    lblDataCerere = new QLabel(this);
    lblDataCerere->setObjectName(QStringLiteral("lblDataCerere"));

    // InitControale
    // The number and the year are whole; the amounts are lei with two decimals.
    const FormatNumar formate[4] = {{0, false, 8}, {0, false, 4}, {2, false, 5}, {2, false, 5}};
    for (int i = 0; i < 4; ++i)
        FieldBehaviour::numar(txtDispoz[static_cast<std::size_t>(i)], formate[i]);

    // The amounts sit on a panel of their own so that a kind without any amount can hide the whole
    // row at once.
    picMiddle = new QWidget(this);
    picMiddle->setObjectName(QStringLiteral("picMiddle"));
    lblModificarea = new QLabel(QStringLiteral("se stabileste suma de:"), picMiddle);
    lblModificarea->setObjectName(QStringLiteral("lblModificarea"));
    lblLei = new QLabel(QStringLiteral("lei"), picMiddle);
    lblInSuma = new QLabel(QStringLiteral("in suma de:"), picMiddle);
    lblInSuma->setObjectName(QStringLiteral("lblInSuma"));
    lblInSumaLei = new QLabel(QStringLiteral("lei"), picMiddle);
    lblInSumaLei->setObjectName(QStringLiteral("lblInSumaLei"));
    // The two amount fields were created on the window with the others and move to the panel here,
    // so that they are hidden and shown along with it.
    txtDispoz[2]->setParent(picMiddle);
    txtDispoz[3]->setParent(picMiddle);
    auto* lm = new QHBoxLayout(picMiddle);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->addWidget(lblModificarea);
    lm->addWidget(txtDispoz[2]);
    lm->addWidget(lblLei);
    lm->addWidget(lblInSuma);
    lm->addWidget(txtDispoz[3]);
    lm->addWidget(lblInSumaLei);
    lm->addStretch(1);
    lblMotiv = new QLabel(EtichetaMotiv(ActiuneSuspendare) + u':', this);
    lblMotiv->setObjectName(QStringLiteral("lblMotiv"));

    auto* g = new QGridLayout;
    g->addWidget(eticheta(QStringLiteral("Nr cerere:")), 0, 0);
    g->addWidget(lblNrCerere, 0, 1);
    g->addWidget(eticheta(QStringLiteral("Data cerere:")), 0, 2);
    g->addWidget(lblDataCerere, 0, 3);
    g->addWidget(eticheta(QString::fromLatin1(EtichetaTip)), 1, 0);
    g->addWidget(cboDispoz[0], 1, 1, 1, 3);
    g->addWidget(eticheta(QString::fromLatin1(EtichetaNrDisp)), 2, 0);
    g->addWidget(txtDispoz[0], 2, 1);
    g->addWidget(eticheta(QString::fromLatin1(EtichetaDataDisp)), 2, 2);
    g->addWidget(dtpData[0], 2, 3);
    g->addWidget(eticheta(QString::fromLatin1(EtichetaLuna)), 3, 0);
    g->addWidget(cboDispoz[1], 3, 1);
    g->addWidget(eticheta(QString::fromLatin1(EtichetaAn)), 3, 2);
    g->addWidget(txtDispoz[1], 3, 3);
    g->addWidget(picMiddle, 4, 0, 1, 4);
    g->addWidget(lblMotiv, 5, 0);
    g->addWidget(txtDispoz[4], 5, 1, 1, 3);

    auto* l = new QVBoxLayout(this);
    l->addWidget(picSus);
    l->addLayout(g);
    l->addStretch(1);
    l->addWidget(bara);

    // The chain covers the fields of all the kinds; Qt passes over the hidden ones when tabbing,
    // so it need not change with the kind.
    setTabOrder(cboDispoz[0], txtDispoz[0]);
    setTabOrder(txtDispoz[0], dtpData[0]);
    setTabOrder(dtpData[0], cboDispoz[1]);
    setTabOrder(cboDispoz[1], txtDispoz[1]);
    setTabOrder(txtDispoz[1], txtDispoz[2]);
    setTabOrder(txtDispoz[2], txtDispoz[3]);
    setTabOrder(txtDispoz[3], txtDispoz[4]);
    setTabOrder(txtDispoz[4], cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    cboDispoz[0]->setFocus(); // the window opens on its first field, not on OK

    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);
    // The kind shown, picked or typed, relabels the window.
    connect(cboDispoz[0], &QComboBox::currentTextChanged, this, [this] { cboDispoz_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmAddDispozitie::cmdOK_Click);

    // Comes after the connections above, so that a kind selected by the load already sets up the
    // window through cboDispoz_Click.
    Porneste(
        [this] {
            // Both lists must be filled before a record is shown, since Afiseaza selects the kind
            // and the month by their codes.
            IncarcaListe();
            if (Adaug == ModEditare::Modificare) {
                AfisDispozitie();
            } else {
                AfisDateCerere();
                // Set after the application's values, so a new decision opens with today's date
                // whatever date they brought.
                dtpData[0]->setData(QDate::currentDate());
            }
        },
        QStringLiteral("Modificare Dispozitie"), MesajStearsa);
}

void frmAddDispozitie::IncarcaListe()
{
    IncarcaListaDateGen(cboDispoz[0], ListaTipuri, OrdineLista::DupaOrdine, LitereLista::Mici);
    decizii::IncarcaLuni(cboDispoz[1]);
}

// Fills a new decision from its application. The values are not kept in m_incarcat, which holds
// only a row read from the database for changing; it stays empty here, and the check and the save
// receive it that way.
void frmAddDispozitie::AfisDateCerere()
{
    const std::optional<DateDispozitie> d = DispozitieDinCerere(BD(), CerereID);
    if (!d)
        throw CerereStearsa(); // the window says so and closes
    Afiseaza(*d);
}

// Loads the decision named by Cheie. The window was opened with that key alone, so the
// application's key is taken from the row; DinCampuri needs it when saving.
void frmAddDispozitie::AfisDispozitie()
{
    const std::optional<DateDispozitie> d = CitesteDispozitie(BD(), Cheie);
    if (!d) // deleted on another PC: said, and the window is not opened
        throw DbError(DbError::Kind::RowGone, QStringLiteral("Dispozitia nu mai exista in baza de date."));
    CerereID = d->CerereID;
    // Kept as it was read, so the save can compare it with the row as it stands by then.
    m_incarcat = d;
    Afiseaza(*d);
}

// Shared by adding and changing. Selecting the kind may run cboDispoz_Click straight away, which
// only relabels, shows and hides, so the values set after it are not disturbed.
void frmAddDispozitie::Afiseaza(const DateDispozitie& d)
{
    cboDispoz[0]->alegeCod(d.Actiune);
    txtDispoz[0]->setText(d.NrDisp);
    // Without a valid date the field is left as it is.
    if (d.DataDisp.isValid())
        dtpData[0]->setData(d.DataDisp);
    lblNrCerere->setText(d.NrCerere);
    lblDataCerere->setText(Functii::TextDataScurta(d.DataCerere));
    cboDispoz[1]->alegeCod(d.Luna);
    txtDispoz[1]->setText(d.An);
    txtDispoz[2]->setText(d.Suma);
    txtDispoz[3]->setText(d.SumaNoua);
    txtDispoz[4]->setText(d.Motiv);
}

// Collects every field, whether or not the current kind shows it: an amount typed under one kind
// is still in the result after switching to a kind that hides it. A DispozitieID of 0 stands for a
// decision being added.
DateDispozitie frmAddDispozitie::DinCampuri() const
{
    DateDispozitie d;
    d.DispozitieID = Adaug == ModEditare::Modificare ? Cheie : 0;
    d.CerereID = CerereID;
    d.Actiune = static_cast<int>(cboDispoz[0]->cod());
    d.NrDisp = txtDispoz[0]->text();
    d.DataDisp = dtpData[0]->data();
    d.Luna = static_cast<int>(cboDispoz[1]->cod());
    d.An = txtDispoz[1]->text();
    d.Suma = txtDispoz[2]->text();
    d.SumaNoua = txtDispoz[3]->text();
    d.Motiv = txtDispoz[4]->text();
    return d;
}

// Each kind's branch settles everything that is visible under it, so the result does not depend on
// which kind was shown before. Hiding a field leaves its text in place, and switching back brings
// it into view again.
void frmAddDispozitie::cboDispoz_Click()
{
    switch (static_cast<int>(cboDispoz[0]->cod())) {
    case ActiuneAcordare:
        lblModificarea->setText(QStringLiteral("se stabileste suma de:"));
        // Granting sets a single amount and needs no reason, so the second amount and the reason
        // are hidden.
        for (QWidget* w : std::initializer_list<QWidget*>{lblInSuma, txtDispoz[3], lblInSumaLei, lblMotiv, txtDispoz[4]})
            w->hide();
        picMiddle->show();
        break;
    case ActiuneModificare:
        lblModificarea->setText(QStringLiteral("se modifica suma de:"));
        // These are shown one by one because a widget hidden on its own stays hidden when its
        // panel is shown again; coming from granting, showing picMiddle alone would leave the new
        // amount out of sight.
        for (QWidget* w : std::initializer_list<QWidget*>{lblInSuma, txtDispoz[3], lblInSumaLei, lblMotiv, txtDispoz[4]})
            w->show();
        lblMotiv->setText(EtichetaMotiv(ActiuneModificare));
        picMiddle->show();
        break;
    // Suspending, refusing and ending carry a reason and no amount. What lies inside the hidden
    // panel need not be touched, since the kinds that show the panel set it up themselves.
    case ActiuneSuspendare:
    case ActiuneRespingere:
    case ActiuneIncetare: {
        const int k = static_cast<int>(cboDispoz[0]->cod());
        lblMotiv->setText(EtichetaMotiv(k));
        lblMotiv->show();
        txtDispoz[4]->show();
        picMiddle->hide();
        break;
    }
    // Resuming has one amount, as granting does, but also a reason, which has to be shown again in
    // case granting had hidden it.
    case ActiuneReluare:
        lblModificarea->setText(QStringLiteral("cu suma de:"));
        for (QWidget* w : std::initializer_list<QWidget*>{lblInSuma, txtDispoz[3], lblInSumaLei})
            w->hide();
        lblMotiv->setText(EtichetaMotiv(ActiuneReluare));
        lblMotiv->show();
        txtDispoz[4]->show();
        picMiddle->show();
        break;
    // Reached when the list's code matches none of the kinds; the window keeps its last
    // arrangement.
    default:
        break;
    }
}

// Runs inside Salveaza, which takes care of database errors: returning false leaves the window
// open, returning true accepts it.
void frmAddDispozitie::cmdOK_Click()
{
    Salveaza(
        [this] {
            // One copy serves both the check and the save, so what is stored is exactly what was
            // checked.
            const DateDispozitie d = DinCampuri();
            if (const std::optional<RefuzDispozitie> r = VerificaDispozitie(BD(), d, m_incarcat)) {
                ui().message(r->mesaj);
                // Puts the clerk on the refused field; a refusal tied to no field moves nothing.
                switch (r->camp) {
                case CampDispozitie::Tip: cboDispoz[0]->setFocus(); break;
                case CampDispozitie::Luna: cboDispoz[1]->setFocus(); break;
                case CampDispozitie::An: txtDispoz[1]->setFocus(); break;
                case CampDispozitie::NrDisp: txtDispoz[0]->setFocus(); break;
                case CampDispozitie::Suma: txtDispoz[2]->setFocus(); break;
                case CampDispozitie::SumaNoua: txtDispoz[3]->setFocus(); break;
                case CampDispozitie::Niciunul: break;
                }
                return false;
            }
            const SalvareDispozitie s = SalveazaDispozitie(BD(), d, m_incarcat);
            // A number already in use is learned from the save's result, not from the check above.
            // The clerk is told which decision number is taken and sent back to the number field,
            // with the rest of the window unchanged.
            if (s.ocupat) {
                ui().message(MesajNumarOcupat(*s.ocupat) + QStringLiteral(" Alegeti alt numar!"));
                txtDispoz[0]->setFocus();
                return false;
            }
            // Taken over only past the test for a number in use, when the result's key is that of
            // the stored decision.
            Cheie = s.cheie;
            return true;
        },
        MesajStearsa);
}

} // namespace kestrova
