/*
 * Edits one member of an application held in memory, adding it at the end of the set or changing
 * it in place. The constructor builds the controls, fills the lists from the database, connects
 * the rules that show, hide or clear fields, and then shows the member. Values pass between
 * controls and rules as one CampuriMembru: citesteCampuri gathers it, scrieCampuri puts it back,
 * and helpers turn it into a MembruCerere or check it. Leaving the CNP field can replace the
 * fields with those of a person found in the register. OK checks the whole window and then stores
 * the member in the shared set, whose position is handed back to the caller.
 */
#include "household/frmaddmembru.h"

#include "core/bd/catalog.h"
#include "core/functii.h"
#include "household/adeverinte.h"
#include "core/listedategen.h"
#include "household/comun.h"
#include "household/etichetegospodarie.h"
#include "household/frmaddact.h"
#include "household/frmistoricadv.h"
#include "household/limitemembru.h"
#include "household/membru.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/grid/raportgrid.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/butoane.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/ecran.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/ordinetab.h"
#include "platform/ui/panouinfo.h"
#include "platform/ui/ui.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// The grid's look: no row numbers or letters, grid lines, raised headers and
// the window's own colours.
void FormatGridAdeverinte(Grid& g)
{
    // The one row left is the heading, so here Rows() > 1 means that at least one certificate is
    // present, and certificates are counted from row 1.
    g.SetReadOnly(true);
    g.SetRows(1);
    // The reports' look, with a lighter selected header.
    grid::GridStyle s = grid::StilRaport();
    s.BackColorFixedSel = QColor(110, 180, 230);
    g.SetStyle(s);
    g.Refresh();
}

} // namespace

// The order of the steps matters. The controls must exist before they get limits, the lists must
// be filled before AfisMembru picks codes in them, and the signals must be connected before the
// member is written, so that the panels follow its values.
frmAddMembru::frmAddMembru(SetLucruCerere& set, ModEditare mod, int elemMat, QWidget* parent)
    : QDialog(parent), m_set(set), m_modMembru(mod), m_pozMembru(elemMat)
{
    // A change needs an existing member. With 3 members the positions are 0 to 2, so a change
    // asked for position 3 becomes an add. m_pozMembru keeps its bad value then, which is why it
    // may be used as an index only in change mode.
    if (m_modMembru == ModEditare::Modificare && (m_pozMembru < 0 || m_pozMembru >= int(m_set.MembriCerere.size())))
        m_modMembru = ModEditare::Adaugare;
    m_elemMat = elemMat;
    setObjectName(QStringLiteral("frmAddMembru"));
    setWindowTitle(QStringLiteral("Adaugare membru nou"));
    construiesteFereastra();

    // Load: grid, limits, the person list and the lists, then the member.
    InitGrid();
    InitControale();
    try {
        // Read before the lists are filled, because IncarcaListe takes the name of kinship code 1
        // from here. Saving also needs it to build the member.
        m_liste = ListeMembri::Citeste(BD());
        IncarcaCNP();
        IncarcaListe();
        if (m_modMembru == ModEditare::Modificare)
            adeverinte::AfisAdeverinte(*Grid, m_set.MembriCerere[m_pozMembru].Adeverinte,
                                       adeverinte::TipuriAdeverinte());
    } catch (const DbError& e) {
        // Lists or certificates not read: OK would store the member without them.
        cmdOK->setEnabled(false);
        // The window still opens after a failed read, with whatever was loaded before the error,
        // but nothing can be stored from it through the OK button.
        showError(e.number(), e.description());
    }
    // With only the heading row there is nothing to change or delete, so both buttons are hidden.
    // cmdDelRand_Click hides them again when the last certificate goes.
    const bool auRanduri = Grid->Rows() > 1;
    cmdModAct->setVisible(auRanduri);
    cmdDelRand->setVisible(auRanduri);
    // Connected after the lists are filled, so that filling them does not run the rules, and
    // before AfisMembru, whose writes must open and close the panels.
    conecteaza();
    // The issue date stays empty until the clerk gives one.
    if (m_modMembru == ModEditare::Modificare) {
        setWindowTitle(QStringLiteral("Modificare membru"));
        lblInfo->setText(QStringLiteral("Modificare membru"));
        AfisMembru();
    }
    // The code on show counts as already judged. Without this, passing through the CNP field
    // untouched would run the checks again and could overwrite fields from the register.
    m_cnpJudecat = cboCNP->currentText();
    // The mark is kept as the CNP it belongs to, not as a yes or no. SalveazaMembru compares the
    // two, so the mark survives a change of other fields and falls away when the code is changed.
    if (m_modMembru == ModEditare::Modificare && m_set.MembriCerere[std::size_t(m_pozMembru)].InAltaCerere)
        m_cnpInAltaCerere = m_set.MembriCerere[std::size_t(m_pozMembru)].CNP;
    // The identity as it was loaded goes back with the member at save, as long as the CNP remains
    // the same.
    if (m_modMembru == ModEditare::Modificare)
        m_identitate = m_set.MembriCerere[std::size_t(m_pozMembru)].IdentitateIncarcata;
    FieldBehaviour::attach(this);
    cboCNP->setFocus();
    // Esc, the close box and Renunt ask before what was typed here is lost,
    // the certificates in the grid included.
    AtaseazaRenuntare(this, Grid);
}

frmAddMembru::~frmAddMembru() = default;

// Runs the window to its end and gives the member's position in the set, or no value when it
// closes without OK. The first member of an empty set gives 0, so the caller must test for a
// value, not for a number above zero.
std::optional<int> frmAddMembru::Deschide(SetLucruCerere& set, ModEditare mod, int elemMat, QWidget* parent)
{
    frmAddMembru w(set, mod, elemMat, parent);
    ui().execDialog(w);
    if (!w.ESTE_OK_Cerere())
        return std::nullopt;
    return w.ElemMat();
}

// Creates the controls and puts each in its array at the index the rest of the window uses for it.
// Text places 4 and 8 get no control, so loops over txtMembru test for null. Loops over the lists,
// boxes and dates do not, so every place of those arrays must be filled here.
void frmAddMembru::construiesteFereastra()
{
    namespace e = etichetemembru;
    const auto eticheta = [](const QString& text, QWidget* p) { return new QLabel(text, p); };
    // Each control is named after its array and its place in it.
    const auto numit = [](auto* w, const char* prefix, int i, auto& tablou) {
        // For example, txt(3, ...) makes a field named txtMembru_3 and stores it at place 3. An
        // index may be used only once, since a second call would replace the first pointer.
        w->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i));
        tablou[i] = w;
        return w;
    };
    const auto txt = [&](int i, QWidget* p) { return numit(new QLineEdit(p), "txtMembru", i, txtMembru); };
    const auto cbo = [&](int i, QWidget* p) {
        auto* c = numit(new ListaCodata(p), "cboMembru", i, cboMembru);
        // The width comes from 22 characters and not from the longest row, so that long texts read
        // from the database do not widen the window. The occupations get their own width at the
        // end of IncarcaListe.
        c->setMinimumContentsLength(22);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return c;
    };
    const auto chk = [&](int i, const QString& text, QWidget* p) {
        return numit(new QCheckBox(text, p), "chkMembru", i, chkMembru);
    };
    const auto dtp = [&](int i, QWidget* p) { return numit(new DataOptionala(p), "dtpData", i, dtpData); };
    const auto panou = [](const char* nume, QWidget* p) {
        auto* w = new QWidget(p);
        w->setObjectName(QString::fromLatin1(nume));
        return w;
    };

    // Header strip.
    const PanouInfo sus = CreeazaPanouInfo(this, QStringLiteral("Adaugare membru nou"));
    lblInfo = sus.lblInfo;

    Frame2 = new QGroupBox(QStringLiteral("Date referitoare la membrii familiei"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));

    // Identity.
    auto* stanga = new QWidget(Frame2);
    auto* id = new QGridLayout(stanga);
    id->setContentsMargins(0, 0, 0, 0);
    cboCNP = new ListaCodata(stanga);
    cboCNP->setObjectName(QStringLiteral("cboCNP"));
    cboCNP->setMinimumContentsLength(15);
    cboCNP->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblDataNast = new QLabel(stanga);
    lblDataNast->setObjectName(QStringLiteral("lblDataNast"));
    lblDataNast->setMinimumWidth(130);
    lblVarsta = new QLabel(QStringLiteral("Varsta:"), stanga);
    lblVarsta->setObjectName(QStringLiteral("lblVarsta"));
    id->addWidget(eticheta(QString::fromLatin1(e::CNP), stanga), 0, 0);
    id->addWidget(cboCNP, 0, 1);
    id->addWidget(eticheta(QString::fromLatin1(e::DataNasterii), stanga), 0, 2);
    id->addWidget(lblDataNast, 0, 3);
    id->addWidget(lblVarsta, 0, 4, 1, 2);
    // A label and its field in the identity grid; the field spans `latime` columns.
    const auto campId = [&](const QString& titlu, QWidget* camp, int rand, int coloana, int latime = 1) {
        // The label takes the given column and the field starts in the next one. Prenume, with
        // column 2 and width 3, has its label in column 2 and its field across columns 3 to 5.
        id->addWidget(eticheta(titlu, stanga), rand, coloana);
        id->addWidget(camp, rand, coloana + 1, 1, latime);
    };
    campId(QString::fromLatin1(e::Nume), txt(0, stanga), 1, 0);
    campId(QString::fromLatin1(e::Prenume), txt(1, stanga), 1, 2, 3);
    campId(QString::fromLatin1(e::TipAct), cbo(1, stanga), 2, 0);
    campId(QString::fromLatin1(e::Seria), txt(2, stanga), 2, 2);
    campId(QString::fromLatin1(e::Nr), txt(3, stanga), 2, 4);
    txtMembru[3]->setMinimumWidth(90);
    campId(QString::fromLatin1(e::Eliberat), cbo(9, stanga), 3, 0);
    campId(QString::fromLatin1(e::DataElib), dtp(0, stanga), 3, 2, 3);
    campId(QString::fromLatin1(e::Rudenie), cbo(0, stanga), 4, 0);

    // Adults.
    picTitular = panou("picTitular", stanga);
    auto* tit = new QGridLayout(picTitular);
    tit->setContentsMargins(0, 4, 0, 0);
    tit->addWidget(eticheta(QString::fromLatin1(e::Cetatenie), picTitular), 0, 0);
    tit->addWidget(cbo(2, picTitular), 0, 1);
    // A panel of labelled text fields in one line.
    const auto panouTexte = [&](const char* nume, std::initializer_list<std::pair<QString, int>> campuri) {
        // The panel is a child of picTitular, so it is on screen only when the adult panel is
        // shown and its own list asks for it as well.
        QWidget* w = panou(nume, picTitular);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        for (const auto& [titlu, i] : campuri) {
            l->addWidget(eticheta(titlu, w));
            l->addWidget(txt(i, w), 1);
        }
        return w;
    };
    picCetatenie = panouTexte("picCetatenie", {{QString::fromLatin1(e::Tara), 5}});
    tit->addWidget(picCetatenie, 0, 2, 1, 2);
    tit->addWidget(eticheta(QString::fromLatin1(e::Resedinta), picTitular), 1, 0);
    tit->addWidget(cbo(3, picTitular), 1, 1);
    picResedinta = panouTexte("picResedinta", {{QString::fromLatin1(e::Localitate), 6}, {QString::fromLatin1(e::Tara), 7}});
    tit->addWidget(picResedinta, 1, 2, 1, 2);
    tit->addWidget(chk(4, QString::fromLatin1(e::LocuitAfara), picTitular), 2, 0, 1, 4);
    // Builds two lines of period and country. The arguments are text indexes in the order first
    // period, first country, second period, second country.
    const auto perioade = [&](const char* nume, int p1, int t1, int p2, int t2) {
        QWidget* w = panou(nume, picTitular);
        auto* g = new QGridLayout(w);
        g->setContentsMargins(20, 0, 0, 0);
        g->addWidget(eticheta(QString::fromLatin1(e::Perioada), w), 0, 0);
        g->addWidget(txt(p1, w), 0, 1);
        g->addWidget(eticheta(QString::fromLatin1(e::TaraPerioada), w), 0, 2);
        g->addWidget(txt(t1, w), 0, 3);
        g->addWidget(eticheta(QString::fromLatin1(e::Perioada), w), 1, 0);
        g->addWidget(txt(p2, w), 1, 1);
        g->addWidget(eticheta(QString::fromLatin1(e::TaraPerioada), w), 1, 2);
        g->addWidget(txt(t2, w), 1, 3);
        return w;
    };
    picLocuieste = perioade("picLocuieste", 10, 12, 11, 13);
    tit->addWidget(picLocuieste, 3, 0, 1, 4);
    tit->addWidget(eticheta(QString::fromLatin1(e::StCivila), picTitular), 4, 0);
    tit->addWidget(cbo(4, picTitular), 4, 1);
    tit->addWidget(eticheta(QString::fromLatin1(e::Studii), picTitular), 5, 0);
    tit->addWidget(cbo(5, picTitular), 5, 1);
    tit->addWidget(eticheta(QString::fromLatin1(e::Profesie), picTitular), 6, 0);
    tit->addWidget(cbo(6, picTitular), 6, 1, 1, 2);
    tit->addWidget(chk(0, QString::fromLatin1(e::LucreazaAfara), picTitular), 7, 0, 1, 4);
    // The period indexes run backwards here: 17 is the first period and 16 the second, while the
    // countries are 14 and 15. InitControale ties the same indexes to their columns, so both
    // places must change together.
    picLucreaza = perioade("picLucreaza", 17, 14, 16, 15);
    tit->addWidget(picLucreaza, 8, 0, 1, 4);
    tit->setColumnStretch(3, 1);

    // Children.
    picElev = panou("picElev", stanga);
    auto* elev = new QGridLayout(picElev);
    elev->setContentsMargins(0, 4, 0, 0);
    elev->addWidget(eticheta(QString::fromLatin1(e::SituatieScolara), picElev), 0, 0);
    elev->addWidget(cbo(12, picElev), 0, 1);
    elev->addWidget(eticheta(QString::fromLatin1(e::Scoala), picElev), 1, 0);
    elev->addWidget(cbo(10, picElev), 1, 1);
    auto* lblClasa = eticheta(QString::fromLatin1(e::Clasa), picElev);
    elev->addWidget(lblClasa, 1, 2);
    elev->addWidget(txt(9, picElev), 1, 3);
    elev->addWidget(eticheta(QString::fromLatin1(e::LocScoala), picElev), 2, 0);
    elev->addWidget(cbo(13, picElev), 2, 1);
    elev->addWidget(chk(2, QString::fromLatin1(e::Repetent), picElev), 3, 0, 1, 2);
    elev->addWidget(chk(3, QString::fromLatin1(e::Abandon), picElev), 4, 0, 1, 2);
    elev->addWidget(chk(9, QString::fromLatin1(e::FaraScoala), picElev), 5, 0,
                    1, 4);
    // Pressing one of these four boxes clears the other three, and boxes 2 and 3 as well. This is
    // done by hand in eventFilter, so a box added to the group must also join the index lists
    // there and in conecteaza.
    auto* absente = new QGroupBox(QString::fromLatin1(e::Absente), picElev);
    auto* abs = new QHBoxLayout(absente);
    abs->addWidget(chk(11, QString::fromLatin1(e::Absente10), absente));
    abs->addWidget(chk(12, QString::fromLatin1(e::Absente20), absente));
    abs->addWidget(chk(10, QString::fromLatin1(e::Peste20Absente), absente));
    abs->addWidget(chk(13, QString::fromLatin1(e::NiciOAbsenta), absente));
    elev->addWidget(absente, 6, 0, 1, 4);
    elev->setRowStretch(7, 1);
    // Kept with the window but stored nowhere, and not shown.
    lblClasa->hide();
    txtMembru[9]->hide();
    // Box 9 has to exist even though it is hidden, because citesteCampuri and scrieCampuri go
    // through every place of chkMembru without testing for null.
    chkMembru[9]->hide();

    // The adult and child panels have a row each, across all six columns. aplicaRudenie shows one
    // and hides the other, and the row of the hidden one takes no space.
    id->addWidget(picTitular, 5, 0, 1, 6);
    id->addWidget(picElev, 6, 0, 1, 6);
    id->setRowStretch(7, 1);

    // Rights, state, incomes.
    auto* dreapta = new QWidget(Frame2);
    auto* dr = new QGridLayout(dreapta);
    dr->setContentsMargins(0, 0, 0, 0);
    dr->addWidget(eticheta(QString::fromLatin1(e::DrAsSociala), dreapta), 0, 0);
    dr->addWidget(cbo(7, dreapta), 0, 1, 1, 2);
    picDrepturi = panou("picDrepturi", dreapta);
    auto* drp = new QGridLayout(picDrepturi);
    drp->setContentsMargins(20, 0, 0, 0);
    drp->addWidget(chk(6, QString::fromLatin1(e::AjutorSocial), picDrepturi), 0, 0);
    drp->addWidget(chk(7, QString::fromLatin1(e::Alocatie), picDrepturi), 0, 1);
    drp->addWidget(chk(8, QString::fromLatin1(e::Incalzire), picDrepturi), 1, 0);
    drp->addWidget(cbo(14, picDrepturi), 1, 1);
    dr->addWidget(picDrepturi, 1, 0, 1, 3);
    dr->addWidget(eticheta(QString::fromLatin1(e::Statut), dreapta), 2, 0);
    dr->addWidget(cbo(8, dreapta), 2, 1);
    dr->addWidget(dtp(1, dreapta), 2, 2);
    dr->addWidget(eticheta(QString::fromLatin1(e::MotivSchimbare), dreapta), 3, 0);
    dr->addWidget(cbo(11, dreapta), 3, 1, 1, 2);
    dr->addWidget(eticheta(QString::fromLatin1(e::Venit), dreapta), 4, 0);
    auto* venit = new QHBoxLayout;
    venit->addWidget(txt(18, dreapta), 1);
    venit->addWidget(eticheta(QStringLiteral("lei"), dreapta));
    dr->addLayout(venit, 4, 1);
    dr->addWidget(chk(5, QString::fromLatin1(e::Dizabilitate), dreapta), 5, 0, 1, 3);
    dr->addWidget(chk(1, QString::fromLatin1(e::RealizeazaVenit), dreapta), 5, 2);
    // This box lies in a cell that the disability box already spans, so it needs a cell of its own
    // before it can be shown. Its state is still read and written with the others.
    chkMembru[1]->hide();
    dr->addWidget(eticheta(QString::fromLatin1(e::Expira), dreapta), 6, 0);
    dr->addWidget(dtp(2, dreapta), 6, 1);
    dr->addWidget(eticheta(QString::fromLatin1(e::MotivExpirare), dreapta), 7, 0);
    dr->addWidget(cbo(15, dreapta), 7, 1, 1, 2);
    Frame1 = new QGroupBox(QString::fromLatin1(e::VenitMunca), dreapta);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* fr1 = new QHBoxLayout(Frame1);
    // Place 0 is No and place 1 is Yes. They are separate check boxes kept exclusive by
    // chkVenit_Click, and only place 1 is read when the fields are gathered.
    for (int i = 0; i < 2; ++i) {
        chkVenit[i] = new QCheckBox(QString::fromLatin1(i == 0 ? e::VenitNu : e::VenitDa), Frame1);
        chkVenit[i]->setObjectName(QStringLiteral("chkVenit_%1").arg(i));
        fr1->addWidget(chkVenit[i]);
    }
    fr1->addWidget(txt(19, Frame1), 1);
    fr1->addWidget(cbo(16, Frame1));
    dr->addWidget(Frame1, 8, 0, 1, 3);
    dr->setRowStretch(9, 1);
    dr->setColumnStretch(1, 1);

    auto* fr2 = new QHBoxLayout(Frame2);
    fr2->addWidget(stanga, 3);
    fr2->addSpacing(12);
    fr2->addWidget(dreapta, 2);

    // Certificates.
    auto* acte = new QWidget(this);
    // The type is written with its namespace because the member named Grid hides the class name
    // inside this class.
    Grid = new kestrova::Grid(acte);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setMinimumHeight(120);
    cmdAddRand = Buton(acte, "cmdAddRand", QStringLiteral("&Adauga act"), QStringLiteral("ALT-A: Adaugare"));
    cmdModAct = Buton(acte, "cmdModAct", QStringLiteral("&Modifica act"), QStringLiteral("ALT-M: Modificare"));
    cmdDelRand = Buton(acte, "cmdDelRand", QStringLiteral("&Sterge act"), QStringLiteral("ALT-S: Stergere"));
    cmdIstoricAdv = Buton(acte, "cmdIstoricAdv", QStringLiteral("Istoric &Adeverinte"));
    cmdIstoricAdv->hide();
    auto* act = new QHBoxLayout(acte);
    act->setContentsMargins(0, 0, 0, 0);
    act->addWidget(Grid, 1);
    auto* actb = new QVBoxLayout;
    actb->addWidget(cmdAddRand);
    actb->addWidget(cmdModAct);
    actb->addWidget(cmdDelRand);
    actb->addWidget(cmdIstoricAdv);
    actb->addStretch();
    act->addLayout(actb);

    // Buttons.
    const BaraOkRenunt butoane = CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("&OK <ALT-O>"),
                                                            .sugestieOk = QStringLiteral("Alt-O: Salvare date")},
                                                         AsezareButoane::LaMargini);
    cmdOK = butoane.cmdOK;
    cmdCancel = butoane.cmdCancel;

    // The member's data and certificates scroll on a screen too short for
    // them (a child's panels are taller than an adult's); the header and the
    // OK row stay in sight.
    auto* parti = new QWidget(this);
    parti->setObjectName(QStringLiteral("picParti"));
    auto* lp = new QVBoxLayout(parti);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(Frame2, 1);
    lp->addWidget(acte);
    scrParti = new PartiDerulante(parti, this);

    auto* tot = new QVBoxLayout(this);
    tot->addWidget(sus.picSus);
    tot->addWidget(scrParti, 1);
    tot->addWidget(butoane.bara);

    // Focus colour of the fields.
    CuloareFocus(cboCNP);
    for (QLineEdit* t : txtMembru)
        if (t)
            CuloareFocus(t);
    for (ListaCodata* c : cboMembru)
        CuloareFocus(c);
    // The lists whose text is stored as typed (a school, an issuer) take any text.
    for (const int i : {campmembru::Eliberat, campmembru::Scoala, campmembru::LocScoala, campmembru::MotivExpirare,
                        campmembru::MotivSchimbare})
        cboMembru[std::size_t(i)]->textLiber();

    // At start: the adult panel, no benefits, no periods abroad.
    picElev->hide();
    picDrepturi->hide();
    cboMembru[14]->hide();
    picLocuieste->hide();
    picLucreaza->hide();
    // The amount and its currency open when the Yes box is ticked and close again when No is
    // ticked. citesteCampuri also reports whether the currency list is enabled, so this state is
    // part of the data.
    txtMembru[19]->setEnabled(false);
    cboMembru[16]->setEnabled(false);

    // Tab goes through the fields as the window shows them.
    OrdineTab(this);

}

void frmAddMembru::InitGrid()
{
    FormatGridAdeverinte(*Grid);
    adeverinte::PregatesteGrid(*Grid);
}

// The window's own limits, below its columns' sizes; every other text
// column takes its size (LimitaCampMembru).
namespace {
struct LimitaFereastra {
    const char* tabela;
    const char* coloana;
    int limita;
};
// The lookup compares both names exactly, letter case included. A pair written differently from
// the one asked for is passed over without an error, and the plain column size applies instead.
constexpr LimitaFereastra LimiteFereastra[] = {
    {"Membrii", "Nume", 20},
    {"Membrii", "Prenume", 30},
    {"Membrii", "CNP", 13},
    {"Membrii", "SerieBI", 3},
    {"Membrii", "NrBI", 9},
    {"Membrii", "Eliberat", 50},
    {"CereriMembrii", "TaraCetatenie", 50},
    {"CereriMembrii", "LocResedinta", 50},
    {"CereriMembrii", "TaraResedinta", 50},
    {"CereriMembrii", "UScolara", 50},
    {"CereriMembrii", "LocScoala", 50},
};
} // namespace

int LimitaCampMembru(const QString& tabela, const QString& coloana)
{
    for (const LimitaFereastra& l : LimiteFereastra)
        if (tabela == QLatin1String(l.tabela) && coloana == QLatin1String(l.coloana))
            return catalog::LimitaText(tabela, coloana, l.limita);
    return catalog::MarimeText(tabela, coloana);
}

void frmAddMembru::InitControale()
{
    const auto limita = [](QLineEdit* e, const char* tabela, const char* coloana) {
        LimitaTastare(e, LimitaCampMembru(QString::fromLatin1(tabela), QString::fromLatin1(coloana)));
    };
    limita(txtMembru[0], "Membrii", "Nume");
    limita(txtMembru[1], "Membrii", "Prenume");
    limita(cboCNP->lineEdit(), "Membrii", "CNP");
    limita(txtMembru[2], "Membrii", "SerieBI");
    limita(txtMembru[3], "Membrii", "NrBI");
    limita(cboMembru[9]->lineEdit(), "Membrii", "Eliberat");
    limita(txtMembru[5], "CereriMembrii", "TaraCetatenie");
    limita(txtMembru[6], "CereriMembrii", "LocResedinta");
    limita(txtMembru[7], "CereriMembrii", "TaraResedinta");
    // These indexes must agree with the two calls of perioade: 10, 12, 11 and 13 are the fields of
    // picLocuieste, and 17, 14, 16 and 15 those of picLucreaza.
    const struct { int i; const char* coloana; } coloane[] = {
        {10, "Perioada11"}, {12, "TaraAfara11"}, {11, "Perioada22"}, {13, "TaraAfara22"},
        {17, "Perioada1"}, {14, "TaraAfara1"}, {16, "Perioada2"}, {15, "TaraAfara2"},
    };
    for (const auto& c : coloane)
        limita(txtMembru[c.i], "CereriMembrii", c.coloana);
    limita(cboMembru[10]->lineEdit(), "CereriMembrii", "UScolara");
    limita(cboMembru[13]->lineEdit(), "CereriMembrii", "LocScoala");
    // These three lists take a fixed limit of 20 characters, not one looked up by column.
    for (int i : {8, 11, 16})
        LimitaTastare(cboMembru[i]->lineEdit(), 20);

    // The identity card: a series of letters and a number of digits; the CNP
    // a code of digits. A key they cannot hold is shown and named, never dropped.
    FieldBehaviour::cod(txtMembru[2], FelCod::Litere);
    // The limit given to this field above is read back here and passed to the digits rule, so the
    // calls of limita must come first. The CNP field depends on the same order.
    FieldBehaviour::digitsOnly(txtMembru[3], LimitaTastare(txtMembru[3]));
    FieldBehaviour::digitsOnly(cboCNP->lineEdit(), LimitaTastare(cboCNP->lineEdit()));
    FieldBehaviour::capitaliseOnLeave(txtMembru[0], &Functii::PrimaLiteraMare);
    FieldBehaviour::capitaliseOnLeave(txtMembru[1], &Functii::PrimaLiteraMare);
    // The two amounts: a text that is no amount ("12 5") keeps its field with a tip.
    FieldBehaviour::numar(txtMembru[campmembru::Venit], Functii::FormatVenit());
    FieldBehaviour::numar(txtMembru[campmembru::Suma], Functii::FormatVenit());
}

void frmAddMembru::IncarcaCNP()
{
    // Codes and texts go in as parallel lists. The code of the chosen row is what citesteCampuri
    // later passes on as the chosen person, with 0 when the CNP was typed and no row is chosen.
    RanduriCodate persoane = PersoaneCnp(BD());
    cboCNP->incarca(std::move(persoane.coduri), std::move(persoane.texte));
}

// Gathers the lists of both sources into one table of work, then fills each and chooses its
// starting row. A tip of 0 marks a list read from its own table. A database error leaves the
// remaining lists unfilled and is caught by the constructor.
void frmAddMembru::IncarcaListe()
{
    using namespace campmembru;
    // The DateGen lists, then the tables of ListaMembru (tip 0).
    struct Lista {
        int combo;
        int tip;
        OrdineLista ordine;
        LitereLista litere;
        int ales;       // row chosen afterwards, -1 none
    };
    std::vector<Lista> liste;
    for (const ListaMembruDateGen& l : ListeMembruDateGen)
        liste.push_back({l.combo, l.tip, l.ordine, l.litere, l.ales});
    for (const int combo : {int(Scoala), int(Eliberat), int(LocScoala)})
        liste.push_back({combo, 0, {}, {}, -1});
    for (const Lista& l : liste) {
        ListaCodata* c = cboMembru[std::size_t(l.combo)];
        // The first member of an application is the entitled person, named
        // as the kinship list names it, so the members list reads the same
        // before and after the application is saved.
        if (l.combo == Rudenie && m_modMembru == ModEditare::Adaugare && m_set.MembriCerere.empty()) {
            c->clear();
            // The list gets this single row with code 1, so no other kinship can be picked for the
            // first member. When the name is missing from the lists read earlier, a fixed word
            // stands in for it.
            const QString titular = m_liste.Rudenie(1);
            c->adauga(1, titular.isEmpty() ? QStringLiteral("TITULARUL") : titular.toLower());
            c->alege(0);
            continue;
        }
        if (l.tip != 0) {
            IncarcaListaDateGen(c, l.tip, l.ordine, l.litere);
        } else {
            // LocScolare is the fallback of this choice, not a test of its own. Another list added
            // with tip 0 would be filled with school places unless it gets its own branch here.
            RanduriCodate r = CitesteLista(BD(), l.combo == Scoala     ? ListaMembru::Scoli
                                                : l.combo == Eliberat ? ListaMembru::Politii
                                                                      : ListaMembru::LocScolare);
            c->clear();
            for (int i = 0; i < r.coduri.size(); ++i)
                c->adauga(r.coduri[i], r.texte[i]);
        }
        // A starting row past the end becomes no choice at all. Row 2 in a list of two rows gives
        // -1, and so does a stored -1, which passes the comparison unchanged.
        c->alege(l.ales < c->count() ? l.ales : -1);
    }
    // The occupations are long ("in concediu pentru cresterea copilului"):
    // the field shows the longest whole, focused or not.
    LatimeComboDupaRanduri(cboMembru[Profesie]);
}

void frmAddMembru::conecteaza()
{
    connect(cmdOK, &QPushButton::clicked, this, &frmAddMembru::cmdOK_Click);
    connect(cmdAddRand, &QPushButton::clicked, this, &frmAddMembru::cmdAddRand_Click);
    connect(cmdModAct, &QPushButton::clicked, this, &frmAddMembru::cmdModAct_Click);
    connect(cmdDelRand, &QPushButton::clicked, this, &frmAddMembru::cmdDelRand_Click);
    connect(cmdIstoricAdv, &QPushButton::clicked, this, &frmAddMembru::cmdIstoricAdv_Click);

    connect(cboMembru[0], &QComboBox::currentTextChanged, this, &frmAddMembru::aplicaRudenie);
    // Code 1 hides the country field and any other code shows it, 0 included. Hiding does not
    // clear the text, which is still read at save.
    connect(cboMembru[2], &QComboBox::currentTextChanged, this,
            [this] { picCetatenie->setVisible(cboMembru[2]->cod() != 1); });
    connect(cboMembru[3], &QComboBox::currentTextChanged, this,
            [this] { picResedinta->setVisible(cboMembru[3]->cod() != 1); });
    connect(cboMembru[7], &QComboBox::currentTextChanged, this, [this] {
        // Codes 1 and 3 close the rights panel and every other code opens it. The boxes inside
        // keep their ticks while hidden, and citesteCampuri still reads them.
        const qint64 v = cboMembru[7]->cod();
        picDrepturi->setVisible(v != 1 && v != 3);
    });
    // The signals above fire only on a later change, so the rows already chosen while the lists
    // were filled have to be applied once by hand.
    picCetatenie->setVisible(cboMembru[2]->cod() != 1);
    picResedinta->setVisible(cboMembru[3]->cod() != 1);
    // The signal comes only when the tick changes. It agrees with the panels because they start
    // hidden and the boxes start unticked.
    connect(chkMembru[0], &QCheckBox::toggled, picLucreaza, &QWidget::setVisible);
    connect(chkMembru[4], &QCheckBox::toggled, picLocuieste, &QWidget::setVisible);
    connect(chkMembru[8], &QCheckBox::toggled, cboMembru[14], &QWidget::setVisible);
    for (int i = 0; i < 2; ++i)
        connect(chkVenit[i], &QCheckBox::toggled, this, [this, i](bool on) {
            // Only ticking is acted on. Ticking Yes makes chkVenit_Click untick No, which sends
            // its own signal; if that were handled too, it would run the No branch and undo the
            // choice just made.
            if (on)
                chkVenit_Click(i);
        });
    // Every list runs the rule, although it looks only at the school situation. A repeat is
    // harmless, since the rule can clear the box but never tick it.
    for (ListaCodata* c : cboMembru)
        connect(c, &QComboBox::currentTextChanged, this, &frmAddMembru::regulaScolara);
    for (int i : {2, 3, 10, 11, 12, 13})
        chkMembru[i]->installEventFilter(this);
    // The departure may be reported by the list or by the edit field inside it, so both are
    // watched. eventFilter merges the two reports into one check.
    cboCNP->installEventFilter(this);
    cboCNP->lineEdit()->installEventFilter(this);

    connect(Grid, &kestrova::Grid::SelChange, this, [this](int r1, int, int, int) {
        // Row 0 is the heading, so the buttons are enabled only for a selection that starts on a
        // certificate.
        if (r1 >= 1 && r1 < Grid->Rows()) {
            cmdModAct->setEnabled(true);
            cmdDelRand->setEnabled(true);
        }
    });
}

// Chooses between the adult and the child panel by the kinship code. Only visibility changes: what
// was typed in the hidden panel stays there and is still read at save.
void frmAddMembru::aplicaRudenie()
{
    const qint64 v = cboMembru[0]->cod();
    // An empty list says nothing about the person, so the panels stay as they are. A text without
    // a code still goes on to EsteAdult with 0.
    if (v == 0 && cboMembru[0]->currentText().isEmpty())
        return;
    const bool adult = EsteAdult(v);
    picElev->setVisible(!adult);
    picTitular->setVisible(adult);
}

void frmAddMembru::regulaScolara()
{
    const ListaCodata* sit = cboMembru[campmembru::SituatieScolara];
    // m_situatiePastrata holds a stored situation code that the list does not offer. It takes part
    // in the rule so that such a member is judged with that code in mind.
    if (!RepetentPermis(CampCod{sit->cod(), sit->currentText()}, m_situatiePastrata))
        chkMembru[campmembru::Repetent]->setChecked(false);
}

void frmAddMembru::chkVenit_Click(int index)
{
    if (index == 0) {
        chkVenit[1]->setChecked(false);
        // Ticking No erases the amount as well as closing the field, so ticking Yes again
        // afterwards starts from an empty amount.
        txtMembru[19]->clear();
        txtMembru[19]->setEnabled(false);
        cboMembru[16]->setEnabled(false);
    } else {
        chkVenit[0]->setChecked(false);
        txtMembru[19]->setEnabled(true);
        cboMembru[16]->setEnabled(true);
    }
}

// Does two jobs: it notices when the clerk leaves the CNP field, and it makes the school boxes
// exclude one another. Returning true swallows an event, and everything else goes on to QDialog.
bool frmAddMembru::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == cboCNP || watched == cboCNP->lineEdit())) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The list opening or a message box of the check itself is no departure.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !cboCNP->hasFocus()) {
            if (!m_plecareCnp) {
                m_plecareCnp = true;
                // The check waits for the event loop, when the focus has settled and it is known
                // whether the field was really left. It may show messages and move the focus,
                // which should not happen in the middle of a focus change. The flag keeps several
                // reports from queueing several checks.
                QTimer::singleShot(0, this, [this] {
                    m_plecareCnp = false;
                    // Not after the window closed (Cancel pressed from the field).
                    if (isVisible() && !cboCNP->hasFocus())
                        cboCNP_LostFocus();
                });
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // Presses on the CNP list arrive here too, since it has the same filter. For them the cast
        // gives null and the test below skips them.
        auto* box = qobject_cast<QCheckBox*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (box && mouse->button() == Qt::LeftButton) {
            if (box == chkMembru[2]) {
                const ListaCodata* sit = cboMembru[12];
                // The box is refused while the situation is empty or its code is below 3: code 2
                // brings the message, code 3 lets the press through. Swallowing the press keeps
                // the box from starting a click.
                if (sit->currentText().isEmpty() || sit->cod() < 3) {
                    ui().message(QStringLiteral("Pentru a putea fi repetent copilul trebuie sa fie elev."),
                                 MsgIcon::Warning, QString());
                    box->setChecked(false);
                    return true;
                }
                box->setChecked(false); // the click ticks it
            } else {
                // The pressed box is cleared together with the rest, and the release then ticks
                // it. A box that was already ticked is therefore cleared and ticked again, so a
                // click leaves it on.
                for (int i : {2, 3, 10, 11, 12, 13})
                    chkMembru[i]->setChecked(false);
            }
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == chkMembru[2]) {
        // A press refused above leaves no click behind.
        const ListaCodata* sit = cboMembru[12];
        if (sit->currentText().isEmpty() || sit->cod() < 3)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

int frmAddMembru::pozitiaProprie() const
{
    // When changing member 2 the answer is 2, so the member's own CNP does not count as a
    // duplicate. An add gives -1, which matches no position, and the code is compared with every
    // member.
    return m_modMembru == ModEditare::Modificare ? m_pozMembru : -1;
}

// Gives false when the code is not valid or when its presence in another application calls for a
// message. The outcome of the search is remembered for the save in either case once the code is
// valid.
bool frmAddMembru::VerificaCNPAltaCerere()
{
    const QString cnp = cboCNP->currentText().trimmed();
    if (!Functii::ValidareCNP(cnp, true))
        return false;
    const std::optional<CnpInCerere> gasit = CautaCnpInCereri(BD(), cnp);
    // The code is recorded whenever it is found, even if no message follows, and cleared when it
    // is not. An invalid code never gets this far and leaves the earlier record, which the
    // comparison at save keeps from applying to a different CNP.
    m_cnpInAltaCerere = gasit ? cnp : QString();
    const std::optional<QString> mesaj = MesajCnpInCerere(gasit, m_modMembru == ModEditare::Adaugare, cboCNP->cod());
    if (mesaj)
        ui().message(*mesaj);
    return !mesaj;
}

// Judges a newly typed code in steps: other applications, birth date and age, duplicates in this
// application, then the register, whose person fills the window. A duplicate stops it before any
// field is taken from the register.
void frmAddMembru::cboCNP_LostFocus()
{
    // Only a code the clerk changed is judged: one left as it opened (or as
    // last judged) changes nothing, and an empty one is the save's to refuse.
    const QString text = cboCNP->currentText();
    if (text == m_cnpJudecat || text.trimmed().isEmpty())
        return;
    // Noted before the checks start, so that a message box that takes the focus away does not
    // bring the same text back here for a second round.
    m_cnpJudecat = text;
    try {
        // The answer is not used here: the call warns the clerk and records the code, and the
        // steps below go on either way.
        VerificaCNPAltaCerere();
        if (text.size() != 13)
            return;
        const VarstaCNP v = CalculVarsta(text);
        lblDataNast->setText(v.text);
        // The text is shown in any case, but the birth date, age, expiry date and its reason
        // change only for a valid date. Otherwise they keep their earlier values.
        if (v.dataValida) {
            DataNastCNP = v.nastere;
            lblVarsta->setText(QStringLiteral("Varsta: ") + QString::number(v.varsta));
            dtpData[campmembru::Data18Ani]->setData(v.data18Ani);
            cboMembru[campmembru::MotivExpirare]->setEditText(v.motiv);
        }
        const QString cnp = text.trimmed();
        if (EsteCnpDublat(m_set.MembriCerere, cnp, pozitiaProprie())) {
            ui().message(QStringLiteral("CNP-ul acestei persoane se gaseste deja in lista "));
            m_cnpJudecat.clear(); // judged again when left again
            cboCNP->setFocus();
            return;
        }
        const std::optional<PersoanaCnp> p = CautaPersoana(BD(), cnp);
        if (!p)
            return;
        // In change mode, finding the same person again must not reload her, as that would
        // overwrite what the clerk has changed here. The add mode is tested first because
        // m_pozMembru may not be a valid index then.
        if (m_modMembru == ModEditare::Adaugare || p->MembruID != m_set.MembriCerere[std::size_t(m_pozMembru)].MembruID) {
            // Starts from what is on the screen, so that any field CampuriDinPersoana does not set
            // keeps its present value when everything is written back.
            CampuriMembru c = citesteCampuri();
            CampuriDinPersoana(*p, c);
            scrieCampuri(c);
            // Her identity as shown now is what the clerk took over: the
            // save writes only what is changed from it.
            m_identitate = IdentitateMembru(MembruDinCampuri(citesteCampuri(), m_liste), p->MembruID);
        }
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

bool frmAddMembru::VerificaControale()
{
    // The rules are in VerificaMembru, which gives back one refusal or none. The second argument
    // tells it whether the kinship is a row chosen from the list, which the text alone cannot
    // show.
    const std::optional<RefuzMembru> refuz = VerificaMembru(citesteCampuri(), cboMembru[campmembru::Rudenie]->randAles() >= 0,
                                                            m_set.MembriCerere, pozitiaProprie());
    if (!refuz)
        return true;
    ui().message(refuz->mesaj);
    // Each kind of refusal leads to its own control. A new value of CampRefuz needs a case here,
    // or its message appears without the focus moving to the field.
    switch (refuz->camp) {
    case CampRefuz::CNP: cboCNP->setFocus(); break;
    case CampRefuz::Nume: txtMembru[campmembru::Nume]->setFocus(); break;
    case CampRefuz::Prenume: txtMembru[campmembru::Prenume]->setFocus(); break;
    case CampRefuz::Rudenie: cboMembru[campmembru::Rudenie]->setFocus(); break;
    case CampRefuz::SituatieScolara: cboMembru[campmembru::SituatieScolara]->setFocus(); break;
    case CampRefuz::Venit: txtMembru[campmembru::Venit]->setFocus(); break;
    case CampRefuz::Suma: txtMembru[campmembru::Suma]->setFocus(); break;
    }
    return false;
}

// Takes a picture of every control without changing any. The checks, the save and the two filling
// paths all work on this copy, so a new control has to be read here and written in scrieCampuri.
CampuriMembru frmAddMembru::citesteCampuri() const
{
    CampuriMembru c;
    c.CNP = cboCNP->currentText();
    c.PersoanaAleasa = cboCNP->randAles() >= 0 ? cboCNP->cod() : 0;
    c.DataNastCNP = DataNastCNP;
    c.TextDataNast = lblDataNast->text();
    c.TextVarsta = lblVarsta->text();
    for (std::size_t i = 0; i < txtMembru.size(); ++i)
        if (txtMembru[i])
            c.txt[i] = txtMembru[i]->text();
    for (std::size_t i = 0; i < cboMembru.size(); ++i)
        c.cbo[i] = CampCod{cboMembru[i]->cod(), cboMembru[i]->currentText()};
    for (std::size_t i = 0; i < chkMembru.size(); ++i)
        c.bifa[i] = chkMembru[i]->isChecked();
    for (std::size_t i = 0; i < dtpData.size(); ++i)
        c.data[i] = dtpData[i]->data();
    // Both boxes may be unticked, and that reads the same as No.
    c.venitDa = chkVenit[1]->isChecked();
    c.valutaActiva = cboMembru[campmembru::Valuta]->isEnabled();
    return c;
}

// The reverse of citesteCampuri. Texts and list values already on show are not written again,
// which avoids needless change signals. The order is lists, boxes, then the amount, because
// earlier writes can change later controls.
void frmAddMembru::scrieCampuri(const CampuriMembru& c)
{
    using namespace campmembru;
    // The lists that hold texts only.
    const auto doarText = [](std::size_t i) { return i == Eliberat || i == Scoala || i == LocScoala || i == MotivExpirare; };
    const auto text = [](QLineEdit* e, const QString& t) {
        if (e->text() != t)
            e->setText(t);
    };
    if (cboCNP->currentText() != c.CNP)
        cboCNP->setText(c.CNP);
    DataNastCNP = c.DataNastCNP;
    lblDataNast->setText(c.TextDataNast);
    lblVarsta->setText(c.TextVarsta);
    for (std::size_t i = 0; i < txtMembru.size(); ++i)
        if (txtMembru[i] && i != Suma)
            text(txtMembru[i], c.txt[i]);
    for (std::size_t i = 0; i < cboMembru.size(); ++i) {
        ListaCodata* cbo = cboMembru[i];
        // For a coded list the code decides. If it already shows code 2 and 2 is to be written, it
        // is skipped whatever the text; the texts are compared only when both codes are 0.
        const CampCod& k = c.cbo[i];
        if (doarText(i)) {
            if (cbo->currentText() == k.text)
                continue;
            if (i == MotivExpirare)
                cbo->setEditText(k.text);
            else
                cbo->setText(k.text);
        } else if (k.cod != cbo->cod() || (k.cod == 0 && cbo->currentText() != k.text)) {
            // A value marked this way with code 0 leaves the list as it stands, where an unmarked
            // one would go to alegeCod even with 0.
            if (k.doarDinLista) {
                if (k.cod != 0)
                    cbo->setCod(k.cod);
            } else {
                // A stored code the list does not hold is kept, shown by its number.
                if (i == SituatieScolara && k.cod != 0 && cbo->findData(QVariant::fromValue<qint64>(k.cod)) < 0)
                    m_situatiePastrata = k.cod;
                // The kept situation has to be set before this call, because the change of the
                // list can run regulaScolara at once, and that rule reads it.
                cbo->alegeCod(k.cod);
            }
        }
    }
    // The boxes follow the lists. Written earlier, the repeat box could be cleared by
    // regulaScolara, set off by a list that did not yet show this member's situation.
    for (std::size_t i = 0; i < chkMembru.size(); ++i)
        chkMembru[i]->setChecked(c.bifa[i]);
    // Ticking Yes runs chkVenit_Click, which unticks No and opens the amount and currency, so the
    // amount is written only after it. A false value leaves both boxes as they are.
    if (c.venitDa)
        chkVenit[1]->setChecked(true);
    text(txtMembru[Suma], c.txt[Suma]);
    for (std::size_t i = 0; i < dtpData.size(); ++i)
        dtpData[i]->setData(c.data[i]);
    // The school situation just shown decides whether "Copil repetent" stays.
    regulaScolara();
}

// Writes the window into the set at the given position. In add mode that position must be the
// present number of members; any smaller one would make resize cut members off the end.
void frmAddMembru::SalveazaMembru(int index)
{
    if (m_modMembru == ModEditare::Adaugare)
        m_set.MembriCerere.resize(std::size_t(index) + 1);
    // The reference is taken only after the resize, which may move the members in memory. With 2
    // members an add comes with index 2, the set grows to 3, and this is the new last place.
    MembruCerere& m = m_set.MembriCerere[std::size_t(index)];
    // The whole member is replaced here, so whatever does not come from the fields has to be set
    // after this line, as the certificates and the two marks below are.
    m = MembruDinCampuri(citesteCampuri(), m_liste);
    m.Adeverinte = adeverinte::AdeverinteDinGrid(*Grid);
    // The test for an empty code is needed because m_cnpInAltaCerere is empty when nothing was
    // found. Two empty texts are equal, and a member without a CNP would be marked as belonging to
    // another application.
    m.InAltaCerere = !m.CNP.isEmpty() && m.CNP == m_cnpInAltaCerere;
    // A code typed afterwards that the register does not hold is a person of
    // the clerk's own typing.
    m.IdentitateIncarcata = m_identitate && m_identitate->CNP == m.CNP ? m_identitate : std::nullopt;
}

void frmAddMembru::AfisMembru()
{
    // The present fields serve as the base, so a value that CampuriDinMembru does not set stays as
    // the window opened with it.
    CampuriMembru c = citesteCampuri();
    CampuriDinMembru(m_set.MembriCerere[std::size_t(m_pozMembru)], c);
    scrieCampuri(c);
}

void frmAddMembru::AdeverintaCurenta(const QString& tip)
{
    adeverinte::AdeverintaCurenta(*Grid, tip);
}

void frmAddMembru::cmdOK_Click()
{
    // A code typed wrong and left without the keys is named, never stored.
    if (!NumereCorecte(this))
        return;
    if (!VerificaControale())
        return;
    // An add goes one place past the end: with 3 members the index is 3. A change keeps the
    // position the window was opened with.
    const int index = m_modMembru == ModEditare::Adaugare ? Functii::NrElemente(m_set.MembriCerere) : m_pozMembru;
    SalveazaMembru(index);
    // The position and the OK mark are set before accept, because Deschide asks for both as soon
    // as the dialog returns.
    m_elemMat = index;
    m_esteOkCerere = true;
    accept();
}

void frmAddMembru::cmdCancel_Click()
{
    // Goes through the button itself, so that this call and a real click follow the same path,
    // with whatever is attached to the button.
    cmdCancel->click();
}

void frmAddMembru::cmdAddRand_Click()
{
    // The mode is set before the certificate window is built, because that window is handed this
    // one as its source.
    Adaug = ModEditare::Adaugare;
    frmAddAct act(*this);
    ui().execDialog(act);
    activateWindow(); // the keys of this window work again at once
}

void frmAddMembru::cmdModAct_Click()
{
    Adaug = ModEditare::Modificare;
    // Without a selected certificate the first one is taken. When only the heading is there, row 1
    // is past the end and the test below stops the change.
    int rand = Grid->SelectionFirstRow();
    if (rand < 1)
        rand = 1;
    if (rand >= Grid->Rows())
        return;
    TextRand.clear();
    // Joins the row's columns into one text with a bar after each, the last included, so three
    // columns A, B and C would read A|B|C|.
    for (int c = 0; c < adeverinte::NrColoane; ++c)
        TextRand += Grid->text(rand, c) + u'|';
    RowSelectat = rand;
    frmAddAct act(*this);
    ui().execDialog(act);
    activateWindow();
}

void frmAddMembru::cmdDelRand_Click()
{
    const grid::CellRange sel = Grid->Selection();
    // A range of several rows is refused, since the question below names a single certificate by
    // its type and number.
    if (sel.r2 > sel.r1) {
        ui().message(QStringLiteral("Trebuie selectata doar o singura adeverinta"), MsgIcon::Information);
        return;
    }
    if (sel.r1 < 1 || sel.r1 >= Grid->Rows()) {
        ui().message(QStringLiteral("Selectati o adeverinta!"), MsgIcon::Information);
        return;
    }
    const int r = sel.r1;
    // The type is read before the row is removed, because afterwards row r is the next certificate
    // or does not exist.
    const QString tip = Grid->text(r, adeverinte::ColTip);
    if (!confirmIrreversible(QStringLiteral("Sigur doriti sa stergeti\nAdeverinta ") + tip + QStringLiteral("\ncu Nr. ")
                             + Grid->text(r, adeverinte::ColNr)))
        return;
    Grid->RemoveItem(r);
    // The deleted certificate may have been the current one of its type, so the choice is made
    // again among those left. With none of that type remaining there is nothing to mark.
    if (adeverinte::NumarAdeverinte(tip, *Grid) >= 1)
        AdeverintaCurenta(tip);
    if (Grid->Rows() <= 1) {
        cmdModAct->hide();
        cmdDelRand->hide();
    }
}

void frmAddMembru::cmdIstoricAdv_Click()
{
    static const std::vector<AdeverintaMembru> niciuna;
    // Uses the certificates stored with the member, not the rows now in the grid, so changes made
    // since the window opened do not appear. An add has no stored member yet and gets the empty
    // list.
    frmIstoricAdv istoric(m_modMembru == ModEditare::Modificare ? m_set.MembriCerere[std::size_t(m_pozMembru)].Adeverinte : niciuna);
    ui().execDialog(istoric);
}

} // namespace kestrova
