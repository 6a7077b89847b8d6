/*
 * Builds the maintenance dialog in code and turns its buttons into calls of the mentenanta and
 * unelteincalzire functions. The constructor creates the widgets, lays them out, connects the
 * signals and then runs Form_Load, which fills the lists and opens the first panel through
 * opt_Click. The corrections of the program's database and the import go through Ruleaza, which
 * shares one copy action between them; the other tools work from setari().CaleBD and report a
 * DbError themselves. A single heating-type list serves both panels: opt_Click moves it between
 * their layouts, so a type chosen on one panel is still chosen on the other.
 */
#include "reference/frmmentenanta.h"
#include "core/scriererefuzata.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ordinetab.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/ui.h"
#include "reference/unelteincalzire.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// Hands back the same pointer with its own type, so that a widget can be created, named and stored
// in one expression.
template <typename T>
T* Numit(T* w, const char* nume)
{
    w->setObjectName(QString::fromLatin1(nume));
    return w;
}

QLabel* Eticheta(QWidget* parent, const char* nume, const QString& text)
{
    return Numit(new QLabel(text, parent), nume);
}

// The four number boxes of "Dispozitii" (the two ends of the application range and the two
// decision numbers) are made here, so a change of this FormatNumar reaches them together.
QLineEdit* CampNumar(QWidget* parent, const char* nume)
{
    auto* t = Numit(new QLineEdit(parent), nume);
    FieldBehaviour::numar(t, FormatNumar{0, false, 9});
    return t;
}

} // namespace

// The backup is handed to m_copie as an action and not run here: opening the window copies
// nothing.
frmMentenanta::frmMentenanta(QWidget* parent, bool uneltiAscunse)
    : QDialog(parent), m_copie([] { return BD().backup(); })
{
    setObjectName(QStringLiteral("frmMentenanta"));
    setWindowTitle(QStringLiteral("Mentenanta"));

    cmdExit = Buton(this, "cmdExit", QStringLiteral("I&esire"), QStringLiteral("ALT-E: Inchide fereastra"));
    opt[0] = Buton(this, "opt0", QStringLiteral("&Recalculari"));
    opt[1] = Buton(this, "opt1", QStringLiteral("&Dispozitii"));
    // Exclusive, so checking one tab button unchecks the other; opt_Click relies on it and checks
    // just the chosen one.
    auto* taburi = new QButtonGroup(this);
    taburi->setExclusive(true);
    for (int i = 0; i < 2; ++i) {
        opt[i]->setCheckable(true);
        taburi->addButton(opt[i], i);
        pic[i] = new QWidget(this);
        pic[i]->setObjectName(QStringLiteral("pic%1").arg(i));
    }
    // Created on the window and not on a panel: opt_Click puts the pair into a layout, and adding
    // a widget to a layout makes it a child of that layout's panel.
    lblTipIncalzire = Eticheta(this, "lblTipIncalzire", QStringLiteral("Tip incalzire:"));
    cboTipIncalzire = Numit(new ListaCodata(this), "cboTipIncalzire");
    cboTipIncalzire->setMinimumContentsLength(12);

    // ---- "Recalculari" ----
    QWidget* p0 = pic[0];
    cmdCereri = Buton(p0, "cmdCereri", QStringLiteral("&Genereaza cereri 1 nov 2014"));
    chkVeche = Numit(new QCheckBox(QStringLiteral("Pastreaza data veche"), p0), "chkVeche");
    cmdRecalculare = Buton(p0, "cmdRecalculare", QStringLiteral("D&ataStare=DataCerere pt cele din luna curenta, aprobate (noi)"));
    chkSuprascrieDataStare =
        Numit(new QCheckBox(QStringLiteral("Suprascrie DataStare <> 0"), p0), "chkSuprascrieDataStare");
    cmdRecalculRudenie =
        Buton(p0, "cmdRecalculRudenie", QStringLiteral("&Modifica Rudenie=4 (elev vechi) la Rudenie=3 (in rpg nou)"));
    cmdRecalculStare = Buton(p0, "cmdRecalculStare", QStringLiteral("Modifica &Stare = 3 (Respinse)"));
    reCalculActe = Buton(p0, "reCalculActe", QStringLiteral("Recalcul A&cte"));
    Command3 = Buton(p0, "Command3", QStringLiteral("Incarca &lista bunuri din bife.txt"));
    cmdImport = Buton(p0, "cmdImport", QStringLiteral("Im&port Date MAR_09"));
    Command1 = Buton(p0, "Command1", QStringLiteral("Command&1"));
    cmdNrCerere = Buton(p0, "cmdNrCerere", QStringLiteral("Afiseaza &Numere cerere nealocate"));
    lblNrCerere = Eticheta(p0, "lblNrCerere", QStringLiteral("Nr Cerrere"));
    txtNrCerere = Numit(new QPlainTextEdit(p0), "txtNrCerere");
    txtNrCerere->setReadOnly(true);
    Label2 = Eticheta(p0, "Label2", QStringLiteral("Atentie! In aceata fereastra lucreaza doar personalul Tarvexo"));
    QFont gros = Label2->font();
    gros.setBold(true);
    Label2->setFont(gros);
    // The three tools are hidden, not left out: they are still created, laid out and connected, so
    // their pointers are valid whatever uneltiAscunse says.
    for (QPushButton* b : {cmdImport, Command1, cmdNrCerere})
        b->setVisible(!uneltiAscunse);

    auto* g0 = new QGridLayout(p0);
    // r is the next free row. A widget placed with plain r shares its row with the one that
    // follows with r++: Label2 takes row 0, cmdCereri and chkVeche share row 1, cmdRecalculare and
    // chkSuprascrieDataStare share row 2.
    int r = 0;
    g0->addWidget(Label2, r++, 0, 1, 2);
    g0->addWidget(cmdCereri, r, 0);
    g0->addWidget(chkVeche, r++, 1);
    g0->addWidget(cmdRecalculare, r, 0);
    g0->addWidget(chkSuprascrieDataStare, r++, 1);
    g0->addWidget(cmdRecalculRudenie, r++, 0);
    g0->addWidget(cmdRecalculStare, r++, 0);
    g0->addWidget(reCalculActe, r++, 0);
    g0->addWidget(Command3, r++, 0);
    g0->addWidget(cmdImport, r++, 0);
    g0->addWidget(Command1, r++, 0);
    // An empty row that opt_Click(0) fills. It is joined to the panel's grid now because a nested
    // layout finds the parent for its widgets through the layout that holds it.
    m_locTip = new QHBoxLayout;
    g0->addLayout(m_locTip, r++, 0, 1, 2);
    g0->addWidget(cmdNrCerere, r++, 0);
    g0->addWidget(lblNrCerere, r++, 0, 1, 2);
    g0->addWidget(txtNrCerere, r++, 0, 1, 2);
    g0->setColumnStretch(1, 1);

    // ---- "Dispozitii" ----
    QWidget* p1 = pic[1];
    Label6 = Eticheta(p1, "Label6", QStringLiteral("de la nr cerere:"));
    txtNrCerere1 = CampNumar(p1, "txtNrCerere1");
    Label7 = Eticheta(p1, "Label7", QStringLiteral("la nr cerere:"));
    txtNrCerere2 = CampNumar(p1, "txtNrCerere2");
    Frame1 = Numit(new QGroupBox(p1), "Frame1");
    Label3 = Eticheta(Frame1, "Label3", QStringLiteral("Numar de dispozitie:"));
    // Both radio buttons are children of Frame1, and Qt makes radio buttons of one parent
    // exclusive by default, so they need no button group. Neither is checked at the start, a state
    // that cmdExecuta_Click passes on as -1.
    optDispozitie[0] = Numit(new QRadioButton(QStringLiteral("Numar unic de dispozitie:"), Frame1), "optDispozitie0");
    optDispozitie[1] = Numit(new QRadioButton(QStringLiteral("Numere diferite de dispozitie incepand cu: "), Frame1),
                             "optDispozitie1");
    txtNrDispozitie = CampNumar(Frame1, "txtNrDispozitie");
    txtNrDispozitie1 = CampNumar(Frame1, "txtNrDispozitie1");
    auto* gf = new QGridLayout(Frame1);
    gf->addWidget(Label3, 0, 0, 1, 2);
    gf->addWidget(optDispozitie[0], 1, 0);
    gf->addWidget(txtNrDispozitie, 1, 1);
    gf->addWidget(optDispozitie[1], 2, 0);
    gf->addWidget(txtNrDispozitie1, 2, 1);
    chk[0] = Numit(new QCheckBox(QStringLiteral("Se acorda numar de dispozitie si pentru cererile care au alocat deja "
                                                "numar de dispozitie"),
                                 p1),
                   "chk0");
    chk[1] = Numit(new QCheckBox(QStringLiteral("Nu se acorda numar de dispozitie pentru cererile cu cuantum = 0 "
                                                "(pentru care nu se acorda ajutor)"),
                                 p1),
                   "chk1");
    Label1 = Eticheta(p1, "Label1", QStringLiteral("Data dispozitie:"));
    dtp = Numit(new DataOptionala(p1), "dtp");
    lbl = Eticheta(p1, "lbl", QStringLiteral("Perioada:"));
    cboAn = Numit(new ListaCodata(p1), "cboAn");
    lblLuna = Eticheta(p1, "lblLuna", QStringLiteral("Luna:"));
    cboLuna = Numit(new ListaCodata(p1), "cboLuna");
    Label4 = Eticheta(p1, "Label4", QStringLiteral("Raport:"));
    txtRaport = Numit(new QPlainTextEdit(p1), "txtRaport");
    cmdExecuta = Buton(p1, "cmdExecuta", QStringLiteral("E&xecuta"));

    auto* g1 = new QGridLayout(p1);
    r = 0;
    g1->addWidget(lbl, r, 0);
    g1->addWidget(cboAn, r++, 1);
    g1->addWidget(lblLuna, r, 0);
    g1->addWidget(cboLuna, r++, 1);
    m_grilaDispozitii = g1;
    // Period and month take rows 0 and 1, so row 2 is kept free here for the heating-type pair and
    // the application range starts on row 3. Taken from r, the number follows when rows are added
    // above.
    m_randTip = r++;
    g1->addWidget(Label6, r, 0);
    g1->addWidget(txtNrCerere1, r++, 1);
    g1->addWidget(Label7, r, 0);
    g1->addWidget(txtNrCerere2, r++, 1);
    g1->addWidget(Frame1, r++, 0, 1, 2);
    g1->addWidget(chk[0], r++, 0, 1, 2);
    g1->addWidget(chk[1], r++, 0, 1, 2);
    g1->addWidget(Label1, r, 0);
    g1->addWidget(dtp, r++, 1);
    g1->addWidget(Label4, r++, 0, 1, 2);
    g1->addWidget(txtRaport, r++, 0, 1, 2);
    g1->addWidget(cmdExecuta, r++, 0, 1, 2, Qt::AlignHCenter);
    g1->setColumnStretch(1, 1);

    auto* sus = new QHBoxLayout;
    sus->addWidget(opt[0]);
    sus->addWidget(opt[1]);
    sus->addStretch();
    auto* jos = new QHBoxLayout;
    jos->addStretch();
    jos->addWidget(cmdExit);
    auto* tot = new QVBoxLayout(this);
    tot->addLayout(sus);
    // Both panels stand in the column with the same stretch; a hidden widget takes no room in a
    // layout, so the one shown gets the whole space.
    tot->addWidget(pic[0], 1);
    tot->addWidget(pic[1], 1);
    tot->addLayout(jos);

    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    for (int i = 0; i < 2; ++i) {
        // Connected to clicked, which setChecked does not send: opt_Click can check its own button
        // without being called again.
        connect(opt[i], &QPushButton::clicked, this, [this, i] { opt_Click(i); });
        connect(optDispozitie[i], &QRadioButton::clicked, this, [this, i] { optDispozitie_Click(i); });
    }
    connect(cmdCereri, &QPushButton::clicked, this, &frmMentenanta::cmdCereri_Click);
    connect(cmdRecalculare, &QPushButton::clicked, this, &frmMentenanta::cmdRecalculare_Click);
    connect(cmdRecalculRudenie, &QPushButton::clicked, this, &frmMentenanta::cmdRecalculRudenie_Click);
    connect(cmdRecalculStare, &QPushButton::clicked, this, &frmMentenanta::cmdRecalculStare_Click);
    connect(reCalculActe, &QPushButton::clicked, this, &frmMentenanta::reCalculActe_Click);
    connect(Command3, &QPushButton::clicked, this, &frmMentenanta::Command3_Click);
    connect(cmdImport, &QPushButton::clicked, this, &frmMentenanta::cmdImport_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMentenanta::Command1_Click);
    connect(cmdNrCerere, &QPushButton::clicked, this, &frmMentenanta::cmdNrCerere_Click);
    connect(cmdExecuta, &QPushButton::clicked, this, &frmMentenanta::cmdExecuta_Click);

    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);
    // Runs after the layouts are built, because it ends in opt_Click, which uses m_locTip,
    // m_grilaDispozitii and m_randTip; before that the two layout pointers are null.
    Form_Load();
    // The window opens on the first of its Tab order, not on its default
    // button (a dialog whose first stop is a button would hand the focus
    // to Iesire).
    opt[0]->setFocus();
}

// Meant to run once, from the constructor: it adds to the three lists without emptying them first.
void frmMentenanta::Form_Load()
{
    dtp->setData(QDate());
    // The types get the codes 1 and 2, and the months below 1 to 12. No entry has the code 0,
    // which cmdNrCerere_Click takes as "no type chosen".
    cboTipIncalzire->adauga(1, QStringLiteral("Lemne"));
    cboTipIncalzire->adauga(2, QStringLiteral("Gaz"));
    cboTipIncalzire->alege(-1);
    // NumeLuni is indexed by the month's number itself, so month 1 reads element 1 and element 0
    // is not used here.
    for (int luna = 1; luna <= 12; ++luna)
        cboLuna->adauga(luna, NumeLuni[std::size_t(luna)]);
    cboLuna->alege(-1);
    // A session without a year is listed too, with an empty text: what the entry carries is the
    // session's id, and the year is only what the clerk sees.
    for (const incalzire::Sesiune& s : unelteincalzire::Sesiuni(setari().CaleBD))
        cboAn->adauga(s.id, s.anActiv ? QString::number(*s.anActiv) : QString());
    cboAn->alege(-1);
    DezactiveazaNrDispozitie();
    opt[0]->setChecked(true);
    // Called directly, since setChecked sends no clicked signal and the panel would otherwise not
    // be set up.
    opt_Click(0);
}

// Hides both panels, so the caller need not know which one was open.
void frmMentenanta::AscundePanouri()
{
    for (QWidget* p : pic)
        p->hide();
}

// Shows the panel with that index and brings the heating-type pair to it. index must be 0 or 1, as
// it goes unchecked into opt and pic. Calling it for the panel already shown is harmless: the pair
// is taken out and put back in the same place.
void frmMentenanta::opt_Click(int index)
{
    AscundePanouri();
    opt[index]->setChecked(true);
    // The heating-type pair leaves the panel it was on and takes its place on
    // this one: on "Recalculari" a row of its own, on "Dispozitii" the two
    // columns of the other fields.
    for (QLayout* l : {static_cast<QLayout*>(m_locTip), static_cast<QLayout*>(m_grilaDispozitii)}) {
        // removeWidget does nothing on a layout that does not hold the widget, so both are asked
        // without knowing where the pair is. It drops the layout's item and leaves the widget
        // alive.
        l->removeWidget(lblTipIncalzire);
        l->removeWidget(cboTipIncalzire);
    }
    // What remains in the row is the stretch from an earlier visit. Each visit to "Recalculari"
    // adds one, so they would pile up if not removed. takeAt passes the item's ownership to the
    // caller, hence the delete, and returns null once the row is empty.
    while (QLayoutItem* i = m_locTip->takeAt(0))
        delete i;
    if (index == 0) {
        m_locTip->addWidget(lblTipIncalzire);
        m_locTip->addWidget(cboTipIncalzire);
        m_locTip->addStretch();
    } else {
        m_grilaDispozitii->addWidget(lblTipIncalzire, m_randTip, 0);
        m_grilaDispozitii->addWidget(cboTipIncalzire, m_randTip, 1);
    }
    // Qt hides a widget when its parent changes, which happens when the pair moves to the other
    // panel, so it has to be shown again.
    lblTipIncalzire->show();
    cboTipIncalzire->show();
    pic[index]->show();
    // Tab as the panel now reads, the heating type where it stands.
    OrdineTab(this);
}

// Only disables the boxes: a number already typed stays in them, and cmdExecuta_Click still passes
// both texts along with the chosen option.
void frmMentenanta::DezactiveazaNrDispozitie()
{
    txtNrDispozitie->setEnabled(false);
    txtNrDispozitie1->setEnabled(false);
}

// Leaves just the box of the chosen option open: index 0 the single number, 1 the starting number.
// The box is enabled before it gets the focus, because a disabled widget cannot take it.
void frmMentenanta::optDispozitie_Click(int index)
{
    DezactiveazaNrDispozitie();
    QLineEdit* camp = index == 0 ? txtNrDispozitie : txtNrDispozitie1;
    camp->setEnabled(true);
    camp->setFocus();
}

// When ScriereRefuzata returns true, neither the copy nor `fa` is reached. `fa` gets the copy
// action and has to call it, or hand it on, before its first write. m_copie belongs to the window,
// so successive runs share what it knows of the copy. A DbError is shown and the window stays
// usable; other exceptions pass through.
void frmMentenanta::Ruleaza(const std::function<bool(const mentenanta::Copie&)>& fa)
{
    // Each change of the register asks first and copies it: a register that
    // cannot be written is told before.
    if (ScriereRefuzata())
        return;
    try {
        m_copie.Ruleaza(fa);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

// The result arrives as an optional whose content is not used here; has_value() alone becomes the
// "it wrote" answer Ruleaza expects. The four corrections that follow answer the same way.
void frmMentenanta::cmdCereri_Click()
{
    Ruleaza([&](const mentenanta::Copie& c) {
        return mentenanta::GenereazaCereri1Nov2014(BD(), chkVeche->isChecked(), c).has_value();
    });
}

void frmMentenanta::cmdRecalculare_Click()
{
    // The box is read inside the lambda, so only once ScriereRefuzata has let the run through.
    Ruleaza([&](const mentenanta::Copie& c) {
        return mentenanta::RecalculareDataStare(BD(), chkSuprascrieDataStare->isChecked(), c).has_value();
    });
}

void frmMentenanta::cmdRecalculRudenie_Click()
{
    Ruleaza([](const mentenanta::Copie& c) { return mentenanta::RecalculRudenie(BD(), c).has_value(); });
}

void frmMentenanta::cmdRecalculStare_Click()
{
    Ruleaza([](const mentenanta::Copie& c) { return mentenanta::RecalculStare(BD(), c).has_value(); });
}

void frmMentenanta::reCalculActe_Click()
{
    Ruleaza([](const mentenanta::Copie& c) { return mentenanta::RecalculActe(BD(), c).has_value(); });
}

// IncarcaListaBunuri already answers with a bool, so it is passed on without has_value(). Besides
// the open database it is given CaleBD.
void frmMentenanta::Command3_Click()
{
    Ruleaza([](const mentenanta::Copie& c) { return mentenanta::IncarcaListaBunuri(BD(), setari().CaleBD, c); });
}

void frmMentenanta::cmdImport_Click()
{
    // ImportaMar09 does not take the copy action, so the copy is made here. The order matters:
    // when c() returns false, && stops before the import and the run counts as having written
    // nothing.
    Ruleaza([](const mentenanta::Copie& c) { return c() && unelteincalzire::ImportaMar09(BD()); });
}

// Works from CaleBD and not from BD(), outside Ruleaza, so it needs its own handler for DbError.
void frmMentenanta::Command1_Click()
{
    try {
        unelteincalzire::ReparaBazaGaz(setari().CaleBD);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

// Lists the unallocated application numbers of one heating type; without a type it says so, puts
// the focus on the list and reads nothing.
void frmMentenanta::cmdNrCerere_Click()
{
    const int tip = int(cboTipIncalzire->cod());
    if (tip == 0) {
        ui().message(QStringLiteral("Selectati tipul de incalzire pentru care doriti sa faceti verificarea!"));
        cboTipIncalzire->setFocus();
        return;
    }
    try {
        const std::optional<unelteincalzire::NumereLipsa> n = unelteincalzire::NumereNealocateDinFisier(setari().CaleBD, tip);
        // Without a result the label and the text keep what an earlier search left there.
        if (!n)
            return;
        // With maxim 12 and the lines "3" and "7", the label reads "Nr cerere maxim: 12" and the
        // box shows the heading with 3 and 7 on lines of their own. With no lines a sentence says
        // that no number is unallocated.
        lblNrCerere->setText(QStringLiteral("Nr cerere maxim: %1").arg(n->maxim));
        txtNrCerere->setPlainText(n->linii.isEmpty()
                                      ? QStringLiteral("Nu exista nici un numar nealocat")
                                      : QStringLiteral("Numere nealocate:\n") + n->linii.join(u'\n'));
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

// Gathers the panel's fields into one structure, has it validated as a whole, and numbers the
// decisions only when nothing is wrong. The number boxes are passed as typed text, so judging an
// empty one is left to ValidareDispozitie.
void frmMentenanta::cmdExecuta_Click()
{
    unelteincalzire::CampuriDispozitie c;
    // The selected row is tested, not the code, so "no session" does not depend on what ids the
    // sessions have; without a choice sesiuneId keeps its initial value.
    if (cboAn->randAles() >= 0)
        c.sesiuneId = cboAn->cod();
    c.luna = int(cboLuna->cod());
    c.tipIncalzire = int(cboTipIncalzire->cod());
    // 0 for the single number, 1 for consecutive numbers, -1 when neither button is checked.
    c.optiune = optDispozitie[0]->isChecked() ? 0 : optDispozitie[1]->isChecked() ? 1 : -1;
    c.nrDispozitie = txtNrDispozitie->text();
    c.nrDispozitie1 = txtNrDispozitie1->text();
    c.nrCerere1 = txtNrCerere1->text();
    c.nrCerere2 = txtNrCerere2->text();
    c.data = dtp->data();
    c.siCeleNumerotate = chk[0]->isChecked();
    c.faraCuantumZero = chk[1]->isChecked();
    // A result means a refusal: its first part is the message, its second the field at fault. The
    // focus is set after the message, so the clerk returns to the field to correct, and nothing is
    // numbered.
    if (const auto gresit = unelteincalzire::ValidareDispozitie(c)) {
        ui().message(gresit->first);
        using C = unelteincalzire::CampDispozitie;
        QWidget* camp = nullptr;
        // There is no default case: a new value of CampDispozitie needs its own line here, or the
        // message appears and the focus stays where it was.
        switch (gresit->second) {
        case C::An: camp = cboAn; break;
        case C::Luna: camp = cboLuna; break;
        case C::TipIncalzire: camp = cboTipIncalzire; break;
        case C::NrDispozitie: camp = txtNrDispozitie; break;
        case C::NrDispozitie1: camp = txtNrDispozitie1; break;
        case C::NrCerere1: camp = txtNrCerere1; break;
        case C::NrCerere2: camp = txtNrCerere2; break;
        }
        if (camp)
            camp->setFocus();
        return;
    }
    try {
        unelteincalzire::NumeroteazaDispozitii(setari().CaleBD, c);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

} // namespace kestrova
