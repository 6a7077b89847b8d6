// The member's certificates: the current flag, the certificate dialog over
// the member editor's grid, and the history of former certificates.
#include "platform/ui/fieldbehaviour.h"
#include "household/adeverinte.h"
#include "household/frmaddact.h"
#include "household/frmaddmembru.h"
#include "household/frmistoricadv.h"
#include "membrutest.h"
#include "platform/grid/grid.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"
#include "support/tabelastricata.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

using namespace kestrova;
using namespace kestrova::test;
using namespace kestrova::adeverinte;

namespace {

// Rows of a grid as "kind|number|expiry|current".
QStringList Randuri(const grid::Sheet& g)
{
    // Row 0 of the grid holds no certificate, so counting starts at 1 and a grid without
    // certificates gives an empty list.
    QStringList r;
    for (int i = 1; i < g.Rows(); ++i)
        r << g.text(i, ColTip) + "|" + g.text(i, ColNr) + "|" + g.text(i, ColExpirare) + "|" + g.text(i, ColCurenta);
    return r;
}

// The member built here has two certificates of kind 1, of which the one expiring later is
// current, and one of kind 2. A test can so see the current flag move inside one kind while the
// other kind stays as it was.
struct Adeverinte : BazaMembri {
    // The text of a kind is read from the test's database, so expected rows and messages use the
    // list's own wording instead of a copy of it.
    QString tip(int cod) { return BD().one("SELECT Continut FROM DateGen WHERE Tip = 30 AND DataID = ?", {cod}).text("Continut"); }

    // Each call builds an equal but separate member, so a test can put one in the working set and
    // later compare it with a fresh one. Certificate 7 is the former one: it expires on
    // 30.06.2015, before the 31.12.2015 of certificate 8.
    MembruCerere membru()
    {
        MembruCerere m;
        m.Nume = "Popescu";
        m.Prenume = "Ion";
        m.CNP = CnpValid("185030540001");
        m.RudenieID = 1;
        m.Adeverinte = {
            {7, 1, "12", QDate(2015, 1, 10), QDate(2015, 1, 12), QDate(2015, 6, 30), 0},
            {8, 1, "13", QDate(), QDate(), QDate(2015, 12, 31), 1},
            {9, 2, "5", QDate(2015, 2, 1), QDate(), QDate(2016, 1, 31), 1},
        };
        return m;
    }
};

} // namespace

// Tries the choice of the current row on a bare grid, with no editor or database. The cases give
// just kind and expiry, because the choice rests on these two.
TEST(AdeverintaCurenta, TheLatestExpiryOfEachKindIsCurrent)
{
    struct Caz {
        const char* nume;
        std::vector<std::pair<QString, QString>> randuri; // kind, expiry
        QString tip;
        QStringList curente;
    };
    const Caz cazuri[] = {
        {"latest of three", {{"A", "01.02.2015"}, {"A", "15.12.2014"}, {"A", "31.01.2015"}}, "A", {"1", "0", "0"}},
        // Day-first text would put 31.01 after 01.02.
        {"compared as dates", {{"A", "31.01.2015"}, {"A", "01.02.2015"}}, "A", {"0", "1"}},
        {"two share the latest", {{"A", "30.06.2015"}, {"A", "30.06.2015"}, {"A", "01.01.2015"}}, "A", {"1", "1", "0"}},
        {"other kinds untouched", {{"A", "01.01.2015"}, {"B", "01.01.2010"}, {"A", "01.01.2016"}}, "A", {"0", "x", "1"}},
        {"no expiry is the oldest", {{"A", ""}, {"A", "01.01.2000"}}, "A", {"0", "1"}},
        {"only rows without expiry", {{"A", ""}, {"A", ""}}, "A", {"1", "1"}},
        {"kinds compared exactly", {{"A", "01.01.2015"}, {"a", "01.01.2016"}}, "A", {"1", "x"}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        grid::Sheet g;
        PregatesteGrid(g);
        for (const auto& [tip, exp] : c.randuri) {
            g.SetRows(g.Rows() + 1);
            g.Cell(g.Rows() - 1, ColTip).SetText(tip);
            g.Cell(g.Rows() - 1, ColExpirare).SetText(exp);
            // The mark x is neither 0 nor 1, so a row the call did not touch can be told from one
            // it set to 0.
            g.Cell(g.Rows() - 1, ColCurenta).SetText("x");
        }
        AdeverintaCurenta(g, c.tip);
        QStringList curente;
        for (int r = 1; r < g.Rows(); ++r)
            curente << g.text(r, ColCurenta);
        EXPECT_EQ(curente, c.curente);
        // Rows of other kinds keep their x, so the count for the kind is the rows without it: for
        // A, B, A it is 3 - 1 = 2. A lower-case a is another kind and does not count for A.
        EXPECT_EQ(NumarAdeverinte(c.tip, g), c.curente.size() - c.curente.count("x"));
    }
}

// Each case opens a new editor over a new copy of the member, runs one dialog and compares
// messages and grid. A duplicate is the same kind with the same expiry, whatever the number:
// number 99 with 31.12.2015 collides with certificate 13.
TEST_F(Adeverinte, DialogAddsChangesAndRefusesDuplicates)
{
    const QString A = tip(1), B = tip(2), S = tip(3);
    struct Caz {
        const char* nume;
        ModEditare mod;
        int rand;       // row changed
        int cod;        // kind chosen when adding (0: none)
        QString nr;
        QDate exp;
        QStringList mesaje;
        QStringList randuri;
    };
    const QStringList inainte{A + "|12|30.06.2015|0", A + "|13|31.12.2015|1", B + "|5|31.01.2016|1"};
    const Caz cazuri[] = {
        {"add a new kind", ModEditare::Adaugare, 0, 3, "7", QDate(2016, 3, 1), {},
         inainte + QStringList{S + "|7|01.03.2016|1"}},
        {"add a later one of a kind", ModEditare::Adaugare, 0, 1, "14", QDate(2016, 6, 30), {},
         {A + "|12|30.06.2015|0", A + "|13|31.12.2015|0", B + "|5|31.01.2016|1", A + "|14|30.06.2016|1"}},
        {"add the same kind and expiry", ModEditare::Adaugare, 0, 1, "99", QDate(2015, 12, 31),
         {"Exista o adeverinta " + A + "\r\n cu data expirarii 31.12.2015"}, inainte},
        {"add with no kind", ModEditare::Adaugare, 0, 0, "99", QDate(2016, 1, 1),
         {"Selectati din lista: Tip Adeverinta!"}, inainte},
        {"add with no number", ModEditare::Adaugare, 0, 2, "  ", QDate(2016, 1, 1), {"Nu ati completat numarul adeverintei"}, inainte},
        {"change keeping the expiry", ModEditare::Modificare, 1, 0, "21", QDate(2015, 6, 30), {},
         {A + "|21|30.06.2015|0", A + "|13|31.12.2015|1", B + "|5|31.01.2016|1"}},
        {"change onto another row's expiry", ModEditare::Modificare, 1, 0, "21", QDate(2015, 12, 31),
         {"Exista o adeverinta " + A + "\r\n cu data expirarii 31.12.2015"}, inainte},
        {"change to the latest expiry", ModEditare::Modificare, 1, 0, "12", QDate(2016, 2, 1), {},
         {A + "|12|01.02.2016|1", A + "|13|31.12.2015|0", B + "|5|31.01.2016|1"}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        ecran().clear();
        set.MembriCerere = {membru()};
        frmAddMembru w(set, ModEditare::Modificare, 0);
        // The handler has to be in place before the command is called, since the dialog opens and
        // ends inside that call.
        ecran().onDialog("frmAddAct", [&](QDialog& d) {
            auto& act = static_cast<frmAddAct&>(d);
            if (c.mod == ModEditare::Adaugare) {
                EXPECT_EQ(act.windowTitle(), "Adaugare act");
                if (c.cod)
                    act.cboTipAct->setCod(c.cod);
            } else {
                EXPECT_EQ(act.windowTitle(), "Modificare act");
                EXPECT_FALSE(act.cboTipAct->isEnabled());
            }
            act.txtNrAct->setText(c.nr);
            act.dtpExpirare->setDate(c.exp);
            act.cmdOK_Click();
            // After a refused OK the result is still that of a dialog not accepted, which is why
            // the refused cases expect the grid as it was before.
            return act.result();
        });
        if (c.mod == ModEditare::Adaugare) {
            w.cmdAddRand_Click();
        } else {
            w.Grid->SetActiveCell(c.rand, 2);
            w.cmdModAct_Click();
        }
        EXPECT_EQ(ecran().messages(), c.mesaje);
        EXPECT_EQ(Randuri(*w.Grid), c.randuri);
        EXPECT_EQ(set.MembriCerere[0].Adeverinte.size(), 3u) << "the working set waits for the editor's OK";
    }
}

// Follows one row through the dialog, back to the grid and then into the working set with the
// editor's OK. The dialog changes just the second date, so key 7, kind 1 and the first date must
// come back as they were.
TEST_F(Adeverinte, ChangeHandsTheSelectedRowAndKeepsItsKindAndKey)
{
    set.MembriCerere = {membru()};
    frmAddMembru w(set, ModEditare::Modificare, 0);
    w.Grid->SetActiveCell(1, 3);
    ecran().onDialog("frmAddAct", [&](QDialog& d) {
        auto& act = static_cast<frmAddAct&>(d);
        EXPECT_EQ(act.cboTipAct->currentText(), tip(1));
        EXPECT_EQ(act.txtNrAct->text(), "12");
        EXPECT_EQ(act.dtpData[0]->data(), QDate(2015, 1, 10));
        EXPECT_EQ(act.dtpData[1]->data(), QDate(2015, 1, 12));
        act.dtpData[1]->goleste();
        act.cmdOK_Click();
        return act.result();
    });
    w.cmdModAct_Click();
    EXPECT_EQ(w.RowSelectat, 1);
    // The text kept for the selected row has eight separators and closes with 0, which agrees with
    // the flag of certificate 12.
    EXPECT_TRUE(w.TextRand.endsWith("|0|"));
    EXPECT_EQ(w.TextRand.count('|'), 8);
    w.cmdOK_Click();
    const AdeverintaMembru& a = set.MembriCerere[0].Adeverinte[0];
    EXPECT_EQ(a.AdevID, 7);
    EXPECT_EQ(a.TipAdeverinta, 1);
    EXPECT_FALSE(a.DataDepunerii.isValid()) << "the filing date may stay empty";
    EXPECT_EQ(a.DataAdeverinta, QDate(2015, 1, 10));
}

TEST_F(Adeverinte, AKindNoLongerInTheListCannotBeSaved)
{
    set.MembriCerere = {membru()};
    // Kind 99 is not in the list, so the combo has no chosen row. Number and expiry are still
    // filled in, which leaves the missing kind as the reason for the refusal.
    set.MembriCerere[0].Adeverinte[2].TipAdeverinta = 99;
    frmAddMembru w(set, ModEditare::Modificare, 0);
    ecran().onDialog("frmAddAct", [&](QDialog& d) {
        auto& act = static_cast<frmAddAct&>(d);
        EXPECT_EQ(act.cboTipAct->randAles(), -1);
        act.cmdOK_Click();
        return act.result();
    });
    w.Grid->SetActiveCell(3, 2);
    w.cmdModAct_Click();
    EXPECT_EQ(ecran().messages(), QStringList{"Selectati din lista: Tip Adeverinta!"});
}

// The member editor whose lists or certificate kinds could not be read (a
// damaged page) tells the error and cannot store the member without them.
TEST_F(Adeverinte, AMemberEditorThatCouldNotReadItsListsStoresNothing)
{
    set.MembriCerere = {membru()};
    // The table is damaged before the editor is built, because the constructor is what reads the
    // lists.
    StricaTabela(BD().file(), "DateGen");
    ecran().clear();
    frmAddMembru w(set, ModEditare::Modificare, 0);
    EXPECT_EQ(ecran().messages().size(), 1) << ecran().messages().join(" | ").toStdString();
    EXPECT_FALSE(w.cmdOK->isEnabled());
    EXPECT_EQ(set.MembriCerere[0], membru());
}

// Takes a member from no certificate to one and back, since the change and delete buttons follow
// the rows of the grid. isVisibleTo asks whether a button would show with its window, so the
// window itself need not be shown.
TEST_F(Adeverinte, ANewMemberGetsItsFirstCertificateAndTheButtons)
{
    frmAddMembru w(set, ModEditare::Adaugare, 0);
    EXPECT_FALSE(w.cmdModAct->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdDelRand->isVisibleTo(&w));
    ecran().onDialog("frmAddAct", [&](QDialog& d) {
        auto& act = static_cast<frmAddAct&>(d);
        EXPECT_EQ(LimitaTastare(act.txtNrAct), 6);
        EXPECT_TRUE(act.dtpData[0]->esteGoala());
        EXPECT_EQ(act.dtpExpirare->date(), QDate::currentDate());
        act.cboTipAct->setCod(2);
        act.txtNrAct->setText("1234");
        act.cmdOK_Click();
        return act.result();
    });
    w.cmdAddRand_Click();
    EXPECT_TRUE(w.cmdModAct->isVisibleTo(&w));
    EXPECT_TRUE(w.cmdDelRand->isVisibleTo(&w));
    // The handler left the expiry alone, so the row carries the date of today with which the
    // dialog opened, and a lone certificate of its kind is the current one.
    EXPECT_EQ(Randuri(*w.Grid), QStringList{tip(2) + "|1234|" + QDate::currentDate().toString("dd.MM.yyyy") + "|1"});

    // Deleting the only certificate hides them again.
    w.Grid->SetActiveCell(1, 2);
    ecran().answer(Answer::Yes);
    w.cmdDelRand_Click();
    EXPECT_EQ(ecran().messages().last(), "Sigur doriti sa stergeti\nAdeverinta " + tip(2) + "\ncu Nr. 1234");
    EXPECT_EQ(ecran().shown().last().defaultButton, Answer::No);
    EXPECT_FALSE(w.cmdModAct->isVisibleTo(&w));

    // The length allowed for a number depends on the database's name: 6 characters with the one
    // set in SetUp, 15 with this one. SetUp puts the first name back before the next test.
    NumeBD = "Registru.mdb";
    ecran().onDialog("frmAddAct", [&](QDialog& d) {
        EXPECT_EQ(LimitaTastare(static_cast<frmAddAct&>(d).txtNrAct), 15);
        return int(QDialog::Rejected);
    });
    w.cmdAddRand_Click();
}

TEST_F(Adeverinte, DeletingNeedsOneCertificateRowAndMarksTheRemainingOneCurrent)
{
    set.MembriCerere = {membru()};
    frmAddMembru w(set, ModEditare::Modificare, 0);
    // The selection covers rows 1 and 2, both of them certificates, so the command refuses and
    // deletes nothing.
    w.Grid->SetSelection(1, 2, 2, 2);
    w.cmdDelRand_Click();
    frmAddMembru gol(set, ModEditare::Adaugare, 0);
    gol.cmdDelRand_Click();
    EXPECT_EQ(ecran().messages(), (QStringList{"Trebuie selectata doar o singura adeverinta", "Selectati o adeverinta!"}));
    // Row 2 is the current certificate of kind 1. With it gone, certificate 12 is the latest left
    // and its flag goes from 0 to 1; kind 2 is not affected.
    w.Grid->SetActiveCell(2, 2);
    ecran().answer(Answer::Yes);
    w.cmdDelRand_Click();
    EXPECT_EQ(Randuri(*w.Grid), (QStringList{tip(1) + "|12|30.06.2015|1", tip(2) + "|5|31.01.2016|1"}));
}

TEST_F(Adeverinte, HistoryListsTheFormerCertificatesOnly)
{
    MembruCerere m = membru();
    // A flag of 2 counts as former just as 0 does, and kind 99, which the list does not have,
    // leaves the kind's column empty without dropping the row.
    m.Adeverinte.push_back({10, 99, "x7", QDate(2014, 1, 1), QDate(), QDate(2014, 6, 1), 2});
    const auto lista = [](const frmIstoricAdv& h) {
        QStringList r;
        for (int i = 0; i < h.lstV->topLevelItemCount(); ++i) {
            QStringList c;
            for (int k = 0; k < 6; ++k)
                c << h.lstV->topLevelItem(i)->text(k);
            r << c.join("|");
        }
        return r;
    };
    frmIstoricAdv h(m.Adeverinte);
    EXPECT_EQ(lista(h), (QStringList{"|" + tip(1) + "|12|10.01.2015|12.01.2015|30.06.2015", "||x7|01.01.2014||01.06.2014"}));
    EXPECT_EQ(h.windowTitle(), "Istoricul Adeverintelor");

    // Opened from the member editor: the member being changed, or nothing for a new one.
    set.MembriCerere = {membru()};
    QStringList vazute;
    ecran().onDialog("frmIstoricAdv", [&](QDialog& d) {
        vazute << QString::number(lista(static_cast<frmIstoricAdv&>(d)).size());
        return int(QDialog::Rejected);
    });
    frmAddMembru schimbare(set, ModEditare::Modificare, 0);
    EXPECT_FALSE(schimbare.cmdIstoricAdv->isVisibleTo(&schimbare));
    schimbare.cmdIstoricAdv_Click();
    // For a new member the history is empty although position 0 is passed and a member stands
    // there.
    frmAddMembru adaugare(set, ModEditare::Adaugare, 0);
    adaugare.cmdIstoricAdv_Click();
    EXPECT_EQ(vazute, (QStringList{"1", "0"}));
}

TEST_F(Adeverinte, AChangeThatKeepsTheExpirySkipsTheDuplicateCheck)
{
    MembruCerere m = membru();
    // Both rows already share kind and expiry, so a duplicate check on this change would refuse
    // even a new number. It is let through because the expiry of the row stays 30.06.2015.
    m.Adeverinte = {
        {7, 1, "12", QDate(), QDate(), QDate(2015, 6, 30), 1},
        {8, 1, "13", QDate(), QDate(), QDate(2015, 6, 30), 1},
    };
    set.MembriCerere = {m};
    frmAddMembru w(set, ModEditare::Modificare, 0);
    ecran().onDialog("frmAddAct", [&](QDialog& d) {
        auto& act = static_cast<frmAddAct&>(d);
        act.txtNrAct->setText("21");
        act.cmdOK_Click();
        return act.result();
    });
    w.Grid->SetActiveCell(1, 2);
    w.cmdModAct_Click();
    EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join("; ").toStdString();
    // Both share the latest expiry of their kind: both stay current.
    EXPECT_EQ(Randuri(*w.Grid), (QStringList{tip(1) + "|21|30.06.2015|1", tip(1) + "|13|30.06.2015|1"}));
    w.cmdOK_Click();
    EXPECT_EQ(set.MembriCerere[0].Adeverinte[0].NrAdev, "21");
    EXPECT_EQ(set.MembriCerere[0].Adeverinte[1].AdvCurenta, 1);
}
