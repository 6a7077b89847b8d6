// The inquiry and decision panes' commands of the main window.
#include "bazadecizii.h"
#include "decisions/frmaddanchete.h"
#include "decisions/frmadddispozitie.h"
#include "application/salvarecerere.h"
#include "decisions/frmanexa2.h"
#include "household/frmadeverinte.h"
#include "mainwindow/frmmain.h"
#include "support/frmmaintest.h"
#include "mainwindow/modelcereri.h"
#include "core/globals.h"
#include "platform/ui/dataoptionala.h"
#include "scriptedui/scriptedui.h"
#include "support/testsupport.h"
#include "support/douapc.h"
#include "platform/ui/listacodata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Fixture for the main window's tests. A test puts its rows in the database, calls deschide(),
// picks a row with selecteaza() and runs a command. A dialog handler has to be registered before
// the command that opens the dialog, since the command returns only when the dialog is over. What
// the clerk was told is then read back from sui.
class Panouri : public BazaDecizii {
protected:
    // Owned here and replaced by each deschide(). A reference returned by an earlier call dangles
    // after the next one, so a test that opens the window twice must go on through w.
    std::unique_ptr<frmMain> w;

    void SetUp() override
    {
        BazaDecizii::SetUp();
        setariInMemorie().AfisCereri = 1;
        primarie("P");
    }
    void TearDown() override
    {
        // The window goes before the base class takes down what it set up. Left to the destructor
        // of the fixture, it would live on past BazaDecizii::TearDown().
        w.reset();
        BazaDecizii::TearDown();
    }
    frmMain& deschide()
    {
        // The new window is built before the assignment destroys the old one, so on a second call
        // both exist for a moment.
        w = std::make_unique<frmMain>();
        w->show();
        // Drops what was recorded while the window opened. The tests compare whole lists of
        // messages, so a leftover entry would make them fail.
        sui->clear();
        return *w;
    }
    // Takes a row of the list, not an application's key; where the order is not certain, get the
    // row from modelCereri->pozitia(). One call moves the current index and selects the whole row,
    // replacing any earlier selection.
    void selecteaza(int rand)
    {
        w->lvwCereri->selectionModel()->setCurrentIndex(interior(*w).modelCereri->index(rand, ColNrCerere),
                                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Gives the first column from top to bottom, which holds the records' keys. Comparing with it
    // checks the order and the number of rows as well as their content.
    static QStringList chei(QTreeWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out << l->topLevelItem(i)->text(0);
        return out;
    }
    // The row must exist: topLevelItem() returns null outside the list and the second line would
    // dereference it. Current and selected are separate states in Qt, so both are set and the
    // outcome does not hang on the list's selection mode.
    static void alegeRand(QTreeWidget* l, int i)
    {
        l->setCurrentItem(l->topLevelItem(i));
        l->topLevelItem(i)->setSelected(true);
    }
    // The clerk saves a grant of 10 lei from April 2013 in the decision editor.
    void salveazaDispozitia()
    {
        // The name given here decides which dialog arrives, and the cast relies on it. Items are
        // chosen by their data and not by their position. Returning f.result() hands back what
        // cmdOK_Click() decided, so an editor that refuses the save is not reported as accepted.
        sui->onDialog("frmAddDispozitie", [](QDialog& d) {
            auto& f = static_cast<frmAddDispozitie&>(d);
            f.cboDispoz[0]->setCurrentIndex(f.cboDispoz[0]->findData(1));
            f.cboDispoz[1]->setCurrentIndex(f.cboDispoz[1]->findData(4));
            tasteaza(f.txtDispoz[1], "2013");
            tasteaza(f.txtDispoz[2], "10");
            f.cmdOK_Click();
            return f.result();
        });
    }
    void renuntaLaDispozitie()
    {
        sui->onDialog("frmAddDispozitie", [](QDialog& d) {
            static_cast<frmAddDispozitie&>(d).cmdCancel->click();
            return d.result();
        });
    }
};

} // namespace

TEST_F(Panouri, NewDecisionNeedsASelectedApplicationWithChildren)
{
    frmMain& f = deschide();
    // The slot is called directly because click() does nothing on a disabled button; this way the
    // command's own checks are reached whatever state the button is in.
    interior(f).cmdAddDisp_Click(); // empty list
    EXPECT_EQ(sui->messages(), QStringList{});
    EXPECT_EQ(sui->dialogsShown(), QStringList{});

    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    // Null and 0 are both stored for the children, as applications 2 and 3. They sit in rows 1 and
    // 2, and the loop below expects the same refusal for either.
    cerereCu(2, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, std::nullopt);
    cerereCu(3, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 0);
    // A second window, so that the list reads the three applications just added. The first one is
    // destroyed here and f with it, hence w from now on.
    deschide();
    w->lvwCereri->selectionModel()->clearSelection();
    interior(*w).cmdAddDisp_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Selectati o cerere"});
    EXPECT_EQ(sui->shown().last().icon, MsgIcon::Information);
    for (int rand : {1, 2}) {
        sui->clear();
        selecteaza(rand);
        interior(*w).cmdAddDisp_Click();
        EXPECT_EQ(sui->messages(),
                  QStringList{"Nu se poate creea dispozitia pentru ca in cerere inca nu au fost introdusi copiii!"});
    }
    sui->clear();
    selecteaza(0);
    // Deleted after the row was selected, so the list still shows application 1 while the database
    // no longer has it. The refusal can come only from a fresh look at the database when the
    // command runs.
    BD().exec("DELETE FROM Cereri WHERE CerereID = 1");
    interior(*w).cmdAddDisp_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Cererea selectata a fost stearsa de alt utilizator! Dati clic pe Cauta"});
    EXPECT_EQ(sui->dialogsShown(), QStringList{});
}

TEST_F(Panouri, PaneIsRefilledOnlyAfterASave)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    frmMain& f = deschide();
    selecteaza(0);
    EXPECT_EQ(interior(f).lvwDispozitii->topLevelItemCount(), 0);
    EXPECT_FALSE(interior(f).cmdEditDisp->isEnabled());

    // Another PC adds a decision; a cancelled dialog does not show it.
    dispozitie(40, 1, 9, QDate(2013, 1, 1), 1, 5);
    renuntaLaDispozitie();
    interior(f).cmdAddDisp_Click();
    EXPECT_FALSE(f.ESTE_OK);
    EXPECT_EQ(f.Adaug, ModEditare::Adaugare);
    EXPECT_EQ(interior(f).lvwDispozitii->topLevelItemCount(), 0);

    // The new decision gets key 41, the next after 40. The refill reads the application's
    // decisions from the database again, so 40, which the cancelled dialog left unseen, appears
    // together with it.
    salveazaDispozitia();
    interior(f).cmdAddDisp_Click();
    EXPECT_TRUE(f.ESTE_OK);
    EXPECT_EQ(chei(interior(f).lvwDispozitii), (QStringList{"41", "40"}));
    EXPECT_TRUE(interior(f).cmdEditDisp->isEnabled());

    // Edit by double-click: the dialog edits the chosen decision.
    qint64 editata = 0;
    sui->onDialog("frmAddDispozitie", [&editata](QDialog& d) {
        auto& e = static_cast<frmAddDispozitie&>(d);
        // This is the key of the application, so 1 is expected below and not 41. That decision 41
        // was the one edited is proved by the query on NrDisp.
        editata = e.CerereID;
        tasteaza(e.txtDispoz[0], "77");
        e.cmdOK_Click();
        return e.result();
    });
    alegeRand(interior(f).lvwDispozitii, 0);
    // The signal is sent by hand in place of a real double-click. The checks that follow count on
    // the connected slot having run, dialog included, by the time emit returns.
    emit interior(f).lvwDispozitii->itemDoubleClicked(interior(f).lvwDispozitii->topLevelItem(0), 0);
    EXPECT_EQ(editata, 1);
    // The add above left Adaug set even when its dialog was cancelled; the double-click has to
    // switch it, or the editor would insert a decision instead of changing 41.
    EXPECT_FALSE(f.Adaug);
    EXPECT_EQ(BD().scalar("SELECT NrDisp FROM Dispozitii WHERE DispozitieID = 41").toInt(), 77);
    EXPECT_EQ(interior(f).lvwDispozitii->topLevelItem(0)->text(1), "77");
}

TEST_F(Panouri, EditNeedsASelectedDecisionThatIsStillThere)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    dispozitie(1, 1, 5, QDate(2013, 5, 1), 1, 10);
    frmMain& f = deschide();
    selecteaza(0);
    // clearSelection() takes away the selection but leaves the current item, if there is one, so a
    // command that went by the current item would not give this message.
    interior(f).lvwDispozitii->clearSelection();
    interior(f).cmdEditDisp_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Selectati o dispozitie"});

    // Gone from the database meanwhile: told as the editor is made, which is
    // not opened (the scripted Ui has no handler for it), and the pane no
    // longer lists it.
    sui->clear();
    alegeRand(interior(f).lvwDispozitii, 0);
    // The row is selected first and deleted afterwards, so the pane holds a decision that the
    // database has lost.
    BD().exec("DELETE FROM Dispozitii");
    interior(f).cmdEditDisp_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Aceasta Dispozitie a fost stearsa de alt utilizator. Modificarile dvs. nu "
                                           "pot avea loc. Aceasta fereastra se va inchide!"});
    EXPECT_EQ(sui->dialogsShown(), QStringList{});
    EXPECT_FALSE(f.ESTE_OK);
    // Here the pane is refilled although nothing was saved: ESTE_OK is false, yet the row that is
    // gone must not stay on show.
    EXPECT_EQ(chei(interior(f).lvwDispozitii), QStringList{});
}

// The other PC of the test below: deletes the applications it is told.
TEST(PanouriAltPC, Copil)
{
    // The path is there only when the test was started as the other PC. In an ordinary run it is
    // empty, and the test passes without touching anything.
    const QString bd = CopilDouaPC::Registru();
    if (bd.isEmpty())
        return;
    // There is no fixture here, so the test makes its own scripted Ui, resets the globals and
    // opens the database. The objects go in reverse order, the database before the Ui.
    ScopedUi sui;
    ResetGlobals();
    ScopedBD deschisa(bd);
    // The keys come as one string parted by spaces: "1 2" gives application 1, then application 2.
    for (const QString& id : CopilDouaPC::Ce().split(u' '))
        StergeCerere(BD(), id.toLongLong());
    // Reported only after the loop has ended, so the test that waits for this word knows that all
    // the deletions have run.
    CopilDouaPC::Rezultat(QStringLiteral("sters"));
}

// Another PC deletes applications 1 and 2 while application 1 is selected
// with its inquiry in the pane. Once any window tells the clerk one was
// deleted (the pane's editor, an editor's save, the certificates window),
// both rows leave the list, the count follows, the row that took the
// selected row's place is selected and the panes show none of application
// 1's records.
TEST_F(Panouri, OnceAWindowToldAnApplicationDeletedEveryRowDeletedElsewhereLeavesTheList)
{
    // The first argument must be the exact name of the test above, which is what the second
    // process runs. Checking its result holds this test back until the deletions are done, so each
    // case knows on which side of them it stands.
    const auto stergePeAltPC = [this] {
        AltPCDeschis altPC(QStringLiteral("PanouriAltPC.Copil"), BD().file(), QStringLiteral("1 2"), dir);
        EXPECT_EQ(altPC.Rezultat(), QStringLiteral("sters"));
    };
    // The cases differ in when the deletion comes: before the pane's editor is asked for, while
    // the decision editor is already open, and after an application was picked in the certificates
    // window. The lambdas hold this and stergePeAltPC by reference, which works because the table
    // is used only within this test.
    const struct {
        const char* fereastra;
        std::function<void(frmMain&)> spune;
    } cazuri[] = {
        {"Modificare ancheta (the pane)",
         [&](frmMain& f) {
             stergePeAltPC();
             alegeRand(interior(f).lvwAnchete, 0);
             interior(f).cmdEditAncheta->click();
         }},
        {"Adaugare dispozitie, saved after the deletion",
         [&](frmMain& f) {
             sui->onDialog("frmAddDispozitie", [&](QDialog& d) {
                 // Deleted with the editor already open, so opening it succeeded and it is the
                 // save that meets the lost application.
                 stergePeAltPC();
                 auto& e = static_cast<frmAddDispozitie&>(d);
                 e.cboDispoz[1]->setCurrentIndex(e.cboDispoz[1]->findData(5));
                 tasteaza(e.txtDispoz[1], "2013");
                 e.cmdOK->click();
                 return e.result();
             });
             interior(f).cmdAddDisp->click();
         }},
        {"Adaugare in the certificates window",
         [&](frmMain& f) {
             sui->onDialog("frmAdeverinte", [&](QDialog& d) {
                 auto& a = static_cast<frmAdeverinte&>(d);
                 // Making an item current is not a click, so the slot is called by hand to take
                 // the application over. The check on CerereID makes sure it is application 1, one
                 // of the two about to be deleted.
                 a.lvwCereri->setCurrentItem(a.lvwCereri->topLevelItem(0));
                 a.lvwCereri_ItemClick();
                 EXPECT_EQ(a.CerereID, 1);
                 stergePeAltPC();
                 a.cmdAdd->click();
                 return QDialog::Rejected;
             });
             interior(f).mnuAdev->trigger();
         }},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.fereastra);
        // SetUp() runs once for all the cases, so each one empties the tables itself. Rows that
        // refer to others go before the rows they refer to, as enforced foreign keys demand. The
        // table's name is put into the text because SQL cannot bind a name as a parameter.
        for (const char* t : {"Anchete", "Dispozitii", "Adeverinte", "CereriMembrii", "Cereri", "Familii", "Membrii"})
            BD().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        for (qint64 id : {1, 2, 3})
            cerereCu(id, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1, 1, id);
        membru(1, 101, cnp(QDate(2010, 1, 1)));
        BD().exec("UPDATE CereriMembrii SET RudenieID = 3, Studii = 3 WHERE MembruID = 101"); // a pupil
        ancheta(7, 1, QDate(2013, 5, 2));
        frmMain& f = deschide();
        ASSERT_EQ(interior(f).modelCereri->rowCount(), 3);
        // The row is looked up by key, so the case does not depend on how the list is sorted.
        selecteaza(interior(f).modelCereri->pozitia(1));
        // Stops here if the inquiry is not in the pane; the first case picks row 0 of this list
        // and would otherwise dereference null.
        ASSERT_EQ(chei(interior(f).lvwAnchete), QStringList{"7"});

        c.spune(f);
        const QStringList spuse = sui->messages();
        // Looks for the phrase anywhere among the messages, since the three windows word the rest
        // differently and may say more than one thing.
        EXPECT_TRUE(std::any_of(spuse.cbegin(), spuse.cend(),
                                [](const QString& m) { return m.contains("a fost stearsa de alt utilizator"); }))
            << spuse.join(" | ").toStdString();
        // Three applications less the two deleted. Application 2 was neither selected nor touched
        // by the command, so its row can leave only if the whole list is checked against the
        // database.
        ASSERT_EQ(interior(f).modelCereri->rowCount(), 1);
        EXPECT_EQ(interior(f).modelCereri->cerereId(0), 3);
        EXPECT_EQ(interior(f).lblRezul->text().trimmed(), "1 cereri");
        EXPECT_EQ(interior(f).randSelectat(), 0);
        EXPECT_EQ(interior(f).CerereAfisata(), 3);
        EXPECT_EQ(chei(interior(f).lvwAnchete), QStringList{});
        // No record at all is accepted, and so is the record of application 3. What fails is a
        // record still held for one of the deleted applications.
        EXPECT_FALSE(f.RecCereri && f.RecCereri->integer("CerereID") != 3);
        // Closed before the next case empties the tables, so that no window is left showing rows
        // that are being deleted.
        w.reset();
    }
}

TEST_F(Panouri, DeleteAsksThenSelectsTheNeighbour)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    // Decision i has key i, number 10 + i and the first day of month i as its date. The pane lists
    // the newest first, so row 1 is key 2 with number 12, the one named in the question below.
    for (int i = 1; i <= 3; ++i)
        dispozitie(i, 1, 10 + i, QDate(2013, i, 1), 1, 10);
    frmMain& f = deschide();
    selecteaza(0);
    ASSERT_EQ(chei(interior(f).lvwDispozitii), (QStringList{"3", "2", "1"}));

    // No: nothing happens.
    alegeRand(interior(f).lvwDispozitii, 1);
    sui->answer(Answer::No);
    interior(f).cmdDelDisp_Click();
    ASSERT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(sui->shown()[0].text, "Sigur doriti sa stergeti dispozitia 12 ?");
    EXPECT_EQ(sui->shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(sui->shown()[0].defaultButton, Answer::No);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt(), 3);

    // The middle one, then the last one: the neighbour is selected.
    sui->answer(Answer::Yes);
    interior(f).cmdDelDisp_Click();
    // Deleting key 2 from row 1 moves key 1 up into that row, and it becomes the selected one.
    EXPECT_EQ(chei(interior(f).lvwDispozitii), (QStringList{"3", "1"}));
    EXPECT_EQ(interior(f).lvwDispozitii->currentItem()->text(0), "1");
    sui->answer(Answer::Yes);
    // Acts on the row that the previous deletion selected. Key 1 was the last row, so none can
    // move up into its place and the selection steps back to key 3.
    interior(f).cmdDelDisp_Click();
    EXPECT_EQ(chei(interior(f).lvwDispozitii), QStringList{"3"});
    EXPECT_EQ(interior(f).lvwDispozitii->currentItem()->text(0), "3");
    EXPECT_TRUE(interior(f).lvwDispozitii->currentItem()->isSelected());

    // The only one: the pane's buttons go off.
    sui->answer(Answer::Yes);
    interior(f).cmdDelDisp_Click();
    EXPECT_EQ(interior(f).lvwDispozitii->topLevelItemCount(), 0);
    EXPECT_FALSE(interior(f).cmdEditDisp->isEnabled());
    EXPECT_FALSE(interior(f).cmdDelDisp->isEnabled());
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt(), 0);

    // Empty pane: nothing at all.
    sui->clear();
    // Called directly, as the button is now off and click() would not reach the slot. An empty
    // shown() means that neither a question nor a message came up.
    interior(f).cmdDelDisp_Click();
    EXPECT_EQ(sui->shown().size(), 0);
}

TEST_F(Panouri, InquiriesAreAddedChangedAndDeletedThroughTheirButtons)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    membru(1, 102, cnp(QDate(2015, 5, 5)));
    ancheta(1, 1, QDate(2013, 3, 5), "3");
    frmMain& f = deschide();
    selecteaza(0);
    // isVisible() is false for a button inside a hidden pane, so the option is clicked before the
    // buttons are checked.
    interior(f).opt[0]->click();
    for (QPushButton* b : {interior(f).cmdAddAncheta, interior(f).cmdEditAncheta, interior(f).cmdDelAncheta}) {
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }

    // The clerk fills what the editor requires, with the number of rooms given.
    const auto completeaza = [](frmAddAnchete& a, const char* camere) {
        for (int i : {0, 1, 2})
            a.txtCerere[static_cast<std::size_t>(i)]->clear();
        tasteaza(a.txtCerere[0], "Ion");
        tasteaza(a.txtCerere[1], camere);
        tasteaza(a.txtCerere[2], "40");
        for (int i : {0, 1, 3})
            a.cboCerere[static_cast<std::size_t>(i)]->setCurrentIndex(0);
        a.cmdOK_Click();
    };
    // New: the editor for the selected application; the pane shows the saved inquiry first.
    sui->onDialog("frmAddAnchete", [&completeaza](QDialog& d) {
        auto& a = static_cast<frmAddAnchete&>(d);
        completeaza(a, "2");
        return a.result();
    });
    interior(f).cmdAddAncheta->click();
    EXPECT_EQ(chei(interior(f).lvwAnchete), (QStringList{"2", "1"}));
    EXPECT_EQ(BD().scalar("SELECT CerereID FROM Anchete WHERE AnchetaID = 2").toInt(), 1);

    // Change: the editor opens on the selected inquiry and the pane shows what was saved.
    BD().exec("UPDATE Anchete SET NrCamere = '4' WHERE AnchetaID = 1");
    alegeRand(interior(f).lvwAnchete, 1);
    QString camereLaDeschidere;
    sui->onDialog("frmAddAnchete", [&camereLaDeschidere, &completeaza](QDialog& d) {
        auto& a = static_cast<frmAddAnchete&>(d);
        camereLaDeschidere = a.txtCerere[1]->text();
        completeaza(a, "5");
        return a.result();
    });
    interior(f).cmdEditAncheta->click();
    EXPECT_EQ(camereLaDeschidere, "4");
    ASSERT_TRUE(f.ESTE_OK) << sui->messages().join(" | ").toStdString();
    EXPECT_EQ(BD().scalar("SELECT NrCamere FROM Anchete WHERE AnchetaID = 1").toString(), "5");
    // The other inquiry keeps its 2 rooms, which shows that the save touched the selected row
    // alone.
    EXPECT_EQ(BD().scalar("SELECT NrCamere FROM Anchete WHERE AnchetaID = 2").toString(), "2");
    EXPECT_EQ(chei(interior(f).lvwAnchete), (QStringList{"2", "1"}));

    // Delete: asked, then gone from the pane and the database.
    alegeRand(interior(f).lvwAnchete, 1);
    sui->answer(Answer::Yes);
    interior(f).cmdDelAncheta->click();
    // The date in the question belongs to inquiry 1, so row 1 of the pane and the record about to
    // be deleted are the same one.
    EXPECT_TRUE(sui->messages().last().startsWith("Sigur doriti sa stergeti ancheta 05.03.2013"));
    EXPECT_EQ(chei(interior(f).lvwAnchete), QStringList{"2"});
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Anchete").toInt(), 1);

    // Change and delete word their refusals differently: only the one for delete ends in an
    // exclamation mark.
    interior(f).lvwAnchete->clearSelection();
    sui->clear();
    interior(f).cmdEditAncheta->click();
    EXPECT_EQ(sui->messages(), QStringList{"Selectati o ancheta"});
    sui->clear();
    interior(f).cmdDelAncheta->click();
    EXPECT_EQ(sui->messages(), QStringList{"Selectati o ancheta!"});

    // The last inquiry deleted: change and delete have nothing to act on.
    alegeRand(interior(f).lvwAnchete, 0);
    sui->answer(Answer::Yes);
    interior(f).cmdDelAncheta->click();
    EXPECT_FALSE(interior(f).cmdEditAncheta->isEnabled());
    EXPECT_FALSE(interior(f).cmdDelAncheta->isEnabled());
    // Adding needs a selected application and not an inquiry, so it stays on when the pane is
    // empty.
    EXPECT_TRUE(interior(f).cmdAddAncheta->isEnabled());
}

TEST_F(Panouri, SelectionDialogHandsItsChoiceToTheMainWindow)
{
    QDir().mkpath(QDir(dir.path()).filePath("acte"));
    // The template is in place, so that the message expected at the end is about the decisions and
    // not about a template that cannot be found. The value 2 chosen below goes with
    // modificare.rtf, while 1 goes with acordare.rtf.
    ASSERT_TRUE(QFile::copy(QDir(dataDir()).filePath("acte/modificare.rtf"), QDir(dir.path()).filePath("acte/modificare.rtf")));
    frmMain& f = deschide();
    EXPECT_TRUE(interior(f).mnuAnexa2->isEnabled());
    EXPECT_TRUE(interior(f).mnuToateDisp->isEnabled());
    sui->onDialog("frmAnexa2", [](QDialog& d) {
        auto& a = static_cast<frmAnexa2&>(d);
        a.cboCerere[0]->setCurrentIndex(a.cboCerere[0]->findData(2));
        a.cboTipDisp->setCurrentIndex(a.cboTipDisp->findData(1));
        tasteaza(a.txtDispozitieMin, "40000");
        tasteaza(a.txtDispozitieMax, "40010");
        a.cmdOK_Click();
        return a.result();
    });
    interior(f).mnuAnexa2->trigger();
    // ESTE_OK tells that the dialog was accepted and not that something was printed; it is true
    // although no decision matches.
    EXPECT_TRUE(f.ESTE_OK);
    EXPECT_EQ(f.StatutDisp, 2);
    EXPECT_EQ(f.TipDisp, 1);
    // The handler does not touch the month, so 3 is the one the dialog came up with.
    EXPECT_EQ(f.LunaDisp, 3);
    EXPECT_EQ(f.NrActMin, 40000);
    EXPECT_EQ(f.NrActMax, 40010);
    EXPECT_EQ(interior(f).OptiuneAnexa2, 0);
    // No such decision: nothing to print, the entry back at rest.
    EXPECT_EQ(sui->messages(), QStringList{"Nu exista nici o dispozitie de tiparit. Faceti o alta selectie!"});
    EXPECT_EQ(interior(f).mnuAnexa2->text(), "&Tiparire toate dispozitiile ...");
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath("Disp.rtf")));
}

TEST_F(Panouri, BatchMenusWriteDispRtfAndOpenIt)
{
    QDir().mkpath(QDir(dir.path()).filePath("acte"));
    ASSERT_TRUE(QFile::copy(QDir(dataDir()).filePath("acte/acordare.rtf"), QDir(dir.path()).filePath("acte/acordare.rtf")));
    for (int i = 1; i <= 2; ++i) {
        cerereCu(i, 2, 50, QDate(2024, 2, 1), {}, {}, 1);
        BD().exec("UPDATE Cereri SET VenitPeMembru = 100 WHERE CerereID = ?", {i});
        dispozitie(i, i, 10 + i, QDate(2024, 2, 20), 1, 50);
        // The rights start in March, the month the dialog begins with in the test above, so
        // alege() can leave cboLuna alone.
        BD().exec("UPDATE Dispozitii SET DinData = '2024-03-01' WHERE DispozitieID = ?", {i});
    }
    // Kept so that the value can be put back at the end, after the test has switched between two
    // programs.
    const std::uint8_t appWord = setari().AppWord;
    frmMain& f = deschide();
    const QString disp = QDir(dir.path()).filePath("Disp.rtf");
    // The option decides which pair of boxes is filled: 1 takes the application numbers, the other
    // values the decision numbers. The handler runs after alege() has returned, so it copies its
    // values; min and max are only pointers, which stay valid because the callers pass literals.
    const auto alege = [this](int optiune, const char* min, const char* max) {
        sui->onDialog("frmAnexa2", [=](QDialog& d) {
            auto& a = static_cast<frmAnexa2&>(d);
            a.cboCerere[0]->setCurrentIndex(a.cboCerere[0]->findData(1));
            a.cboTipDisp->setCurrentIndex(a.cboTipDisp->findData(1));
            a.opt[static_cast<std::size_t>(optiune)]->setChecked(true);
            tasteaza(optiune == 1 ? a.txtCerereMin : a.txtDispozitieMin, min);
            tasteaza(optiune == 1 ? a.txtCerereMax : a.txtDispozitieMax, max);
            a.cmdOK_Click();
            return a.result();
        });
    };

    // "Generare dispozitii ...": only the application-number way is made.
    alege(0, "1", "99");
    interior(f).mnuToateDisp->trigger();
    EXPECT_EQ(sui->messages(), QStringList{"Aceasta facilitate nu e realizata inca!"});
    EXPECT_EQ(interior(f).mnuToateDisp->text(), "&Generare dispozitii ...");
    EXPECT_FALSE(QFileInfo::exists(disp));

    // Applications 1 to 2 with WordPad chosen: written, counted, not opened.
    setariInMemorie().AppWord = 3;
    sui->clear();
    alege(1, "1", "2");
    interior(f).mnuToateDisp->trigger();
    EXPECT_EQ(sui->messages(), (QStringList{"Au fost generate 2 dispozitii!", "Aceasta varianta nu e finalizata!"}));
    EXPECT_EQ(interior(f).mnuToateDisp->text(), "Tiparire toate dispozitiile (Anexele &2) ...");
    QFile scris(disp);
    ASSERT_TRUE(scris.open(QIODevice::ReadOnly));
    // Page breaks stand between decisions and not after each one: two decisions give one break,
    // and a single decision gives none, as checked further down.
    EXPECT_EQ(scris.readAll().count("\\page"), 1);
    scris.close();

    // "Tiparire toate dispozitiile ..." by decision numbers, opened in Writer.
    setariInMemorie().AppWord = 2;
    sui->clear();
    alege(2, "12", "12");
    interior(f).mnuAnexa2->trigger();
    EXPECT_EQ(sui->messages(), QStringList{});
    ASSERT_FALSE(sui->shown().isEmpty());
    EXPECT_EQ(sui->shown().back().kind, ScriptedUi::Kind::StartProgram);
    EXPECT_EQ(sui->shown().back().arguments, (QStringList{"--writer", disp}));
    // Opened again to read what the second command wrote to the same path. The close() above is
    // needed, as QFile refuses to open a file that is already open.
    ASSERT_TRUE(scris.open(QIODevice::ReadOnly));
    EXPECT_EQ(scris.readAll().count("\\page"), 0);
    EXPECT_EQ(interior(f).mnuAnexa2->text(), "&Tiparire toate dispozitiile ...");

    // Cancelled dialog: nothing happens.
    sui->clear();
    sui->onDialog("frmAnexa2", [](QDialog& d) {
        static_cast<frmAnexa2&>(d).cmdCancel->click();
        return d.result();
    });
    interior(f).mnuAnexa2->trigger();
    EXPECT_FALSE(f.ESTE_OK);
    EXPECT_EQ(sui->messages(), QStringList{});
    setariInMemorie().AppWord = appWord;
}

// In December the clerk prints the grants she just made, whose rights start on
// 1 January: "Luna" January means the coming one, and blank number fields
// every number. A decision that cannot be printed is left out and named.
TEST_F(Panouri, DecemberBatchOfTheComingJanuaryWithBlankNumbers)
{
    QDir().mkpath(QDir(dir.path()).filePath("acte"));
    ASSERT_TRUE(QFile::copy(QDir(dataDir()).filePath("acte/acordare.rtf"), QDir(dir.path()).filePath("acte/acordare.rtf")));
    primarie("P");
    // Grants from January 2025 numbered 1, 900 and 70000 (the last on an
    // application without children), one from January 2024 numbered 5.
    const struct {
        // The rows are deliberately not in the order of their numbers: 900 gets key 1 and number 1
        // gets key 2. A document in order of keys would therefore fail the check on the order at
        // the end.
        qint64 nr;
        const char* dinData;
        int copii;
    } decizii[] = {{900, "2025-01-01", 1}, {1, "2025-01-01", 2}, {5, "2024-01-01", 1}, {70000, "2025-01-01", 0}};
    qint64 id = 0;
    for (const auto& d : decizii) {
        ++id;
        cerereCu(id, 2, 50, QDate(2024, 12, 1), {}, {}, d.copii);
        // The application's number is 10 more than its key, so the two cannot be confused: the
        // decision numbered 70000 has key 4, and the message must name application 14.
        BD().exec("UPDATE Cereri SET VenitPeMembru = 100, NrCerere = ? WHERE CerereID = ?", {10 + id, id});
        dispozitie(id, id, d.nr, QDate(2024, 12, 15), 1, 50);
        // All four decisions carry the same date, 15 December 2024. Only DinData sets number 5
        // apart from the others, so the choice of month must go by it.
        BD().exec("UPDATE Dispozitii SET DinData = ? WHERE DispozitieID = ?", {QString::fromLatin1(d.dinData), id});
    }
    // Set before the dialog opens, which begins with the active month; the handler checks for 12
    // before it chooses January.
    lunaActivaInMemorie().Luna = 12;
    const std::uint8_t appWord = setari().AppWord;
    setariInMemorie().AppWord = 3;
    frmMain& f = deschide();
    sui->onDialog("frmAnexa2", [](QDialog& d) {
        auto& a = static_cast<frmAnexa2&>(d);
        EXPECT_EQ(a.cboLuna->currentData().toInt(), 12);
        a.cboCerere[0]->setCurrentIndex(a.cboCerere[0]->findData(1));
        a.cboTipDisp->setCurrentIndex(a.cboTipDisp->findData(1));
        a.cboLuna->setCurrentIndex(a.cboLuna->findData(1));
        a.cmdOK_Click();
        return a.result();
    });
    interior(f).mnuAnexa2->trigger();
    setariInMemorie().AppWord = appWord;
    // Of the four decisions, number 5 is outside the month. Three remain, one is refused and 2 are
    // printed. That 70000 is named at all shows that a blank upper field sets no limit.
    EXPECT_EQ(sui->messages(),
              (QStringList{"O dispozitie nu a putut fi tiparita; celelalte 2 sunt in document.\r\n"
                           "Dispozitia nr. 70000 (cererea nr. 14): Nu exista copii in cerere, motiv pentru care nu se "
                           "poate tipari dispozitia.",
                           "Aceasta varianta nu e finalizata!"}));
    QFile scris(QDir(dir.path()).filePath("Disp.rtf"));
    ASSERT_TRUE(scris.open(QIODevice::ReadOnly));
    const QByteArray document = scris.readAll();
    EXPECT_EQ(document.count("\\page"), 1);
    // Numbers 1 and 900, in that order; not the January that is over.
    const qsizetype unu = document.indexOf("nr. 1 din");
    // Needed before the comparison below: indexOf() gives -1 for text that is not found, and any
    // position at all would be greater than that.
    EXPECT_NE(unu, -1);
    EXPECT_GT(document.indexOf("nr. 900 din"), unu);
    EXPECT_EQ(document.indexOf("nr. 5 din"), -1);
}

TEST_F(Panouri, SheetAndDeclarationOfTheSelectedApplication)
{
    QDir().mkpath(QDir(dir.path()).filePath("acte"));
    for (const char* sablon : {"fisa.rtf", "declaratie.rtf"})
        ASSERT_TRUE(QFile::copy(QDir(dataDir()).filePath(QStringLiteral("acte/") + sablon),
                                QDir(dir.path()).filePath(QStringLiteral("acte/") + sablon)));
    cerereCu(1, 2, 50, QDate(2014, 2, 3), {}, {}, 1);
    const std::uint8_t appWord = setari().AppWord;
    setariInMemorie().AppWord = 2;
    frmMain& f = deschide();
    EXPECT_TRUE(interior(f).mnuFisa->isEnabled());
    EXPECT_TRUE(interior(f).dtpDataFisa->esteGoala());
    const QString fisa = QDir(dir.path()).filePath("FisaCerere.rtf");
    const QString decl = QDir(dir.path()).filePath("Declar.rtf");
    // Reads the document afresh at each call. A file that cannot be opened gives empty bytes, so a
    // document that was not made fails the contains() checks.
    const auto text = [](const QString& cale) {
        QFile fis(cale);
        return fis.open(QIODevice::ReadOnly) ? fis.readAll() : QByteArray();
    };

    // Nothing selected: the menu entry says what the buttons say.
    f.lvwCereri->selectionModel()->clearSelection();
    interior(f).mnuFisa->trigger();
    interior(f).cmdDeclaratie->click();
    EXPECT_EQ(sui->messages(), (QStringList{"Selecati mai intai o cerere!", "Selecati mai intai o cerere!"}));

    // The sheet carries today's date, or the one chosen.
    selecteaza(0);
    sui->clear();
    interior(f).mnuFisa->trigger();
    EXPECT_EQ(sui->messages(), QStringList{});
    EXPECT_TRUE(text(fisa).contains(QDate::currentDate().toString("dd.MM.yyyy").toLatin1()));
    interior(f).dtpDataFisa->setData(QDate(2014, 2, 3));
    interior(f).cmdFisaCalcul->click();
    EXPECT_TRUE(text(fisa).contains("Data emiterii fi\\u537\\'baei: 03.02.2014"));
    // Nothing was cleared between the two commands, so there is one program start for the menu
    // entry and one for the button.
    ASSERT_EQ(sui->shown().size(), 2);
    EXPECT_EQ(sui->shown()[1].arguments, (QStringList{"--writer", fisa}));

    // The declaration; while it is still open the clerk is asked to close it.
    sui->clear();
    interior(f).cmdDeclaratie->click();
    EXPECT_EQ(sui->messages(), QStringList{});
    const QByteArray prima = text(decl);
    EXPECT_TRUE(prima.contains("03.02.2014"));
    // LibreOffice keeps a file with this name beside a document for as long as it is open. An
    // empty one is enough here, so the command goes by its presence and not by its content.
    QFile lock(QDir(dir.path()).filePath(".~lock.Declar.rtf#"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    // With a new date, a declaration written again would differ from the first. Without this
    // change the comparison with prima would pass even if the file had been overwritten.
    BD().exec("UPDATE Cereri SET DataCerere = '2015-01-01'");
    sui->clear();
    interior(f).cmdDeclaratie->click();
    EXPECT_EQ(sui->messages(), QStringList{"Inchideti Declaratia anteriora!\r\n(" +
                                           QDir::toNativeSeparators(lock.fileName()) + ")"});
    EXPECT_EQ(sui->shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(text(decl), prima);

    // The template cut short ("head -c"): told as damaged, naming it, and no
    // document is made or opened.
    lock.remove();
    const QString sablon = QDir(setari().CaleBD).filePath("acte/declaratie.rtf");
    QFile taiat(sablon);
    // ReadWrite keeps the content, whereas WriteOnly alone would empty the file on opening. The
    // resize leaves the first four tenths, 400 bytes of 1000 for instance, so the beginning is
    // good and the end is gone.
    ASSERT_TRUE(taiat.open(QIODevice::ReadWrite));
    ASSERT_TRUE(taiat.resize(taiat.size() * 4 / 10));
    taiat.close();
    sui->clear();
    interior(f).cmdDeclaratie->click();
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].startsWith("Fisierul " + sablon + " este deteriorat (se opreste inainte de "
                                              "sfarsitul documentului), asa ca documentul nu s-a facut."))
        << sui->messages()[0].toStdString();
    EXPECT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(text(decl), prima);

    // The application deleted meanwhile.
    BD().exec("PRAGMA foreign_keys = OFF");
    BD().exec("DELETE FROM Cereri");
    BD().exec("PRAGMA foreign_keys = ON");
    sui->clear();
    interior(f).cmdFisaCalcul->click();
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].endsWith(" a fost stearsa de alt utilizator. A fost scoasa din lista."))
        << sui->messages()[0].toStdString();
    setariInMemorie().AppWord = appWord;
}

// The default set-up: the database in the program's folder, so each
// template is the program's own copy. A template whose field was renamed or
// removed is refused by every command that makes its document, naming the
// template and the field, and no document is written or opened.
TEST_F(Panouri, ADamagedTemplateBesideTheProgramMakesNoDocument)
{
    ASSERT_EQ(QDir(setari().CaleBD).absolutePath(), QDir(CaleAplicatie).absolutePath());
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    BD().exec("UPDATE Cereri SET VenitPeMembru = 100 WHERE CerereID = 1");
    dispozitie(40, 1, 9, QDate(2013, 8, 1), 1, 5);
    BD().exec("UPDATE Dispozitii SET DinData = '2013-08-01' WHERE DispozitieID = 40");
    const std::uint8_t appWord = setari().AppWord;
    setariInMemorie().AppWord = 2;
    frmMain& f = deschide();
    selecteaza(0);
    QDir().mkpath(QDir(dir.path()).filePath("acte"));

    enum class Comanda { Dispozitie, Lot, Fisa, Declaratie };
    // Each renamed field no longer contains the old one: in "#locuitx#" and "#total#" the closing
    // # has moved, and "#Barem#" differs in case, so the test also demands an exact match of case.
    // The command chosen must be one that uses the named template.
    const struct {
        const char* nume;
        const char* sablon;
        Comanda comanda;
        const char* document;
        QByteArray din, in; // the damage: `din` becomes `in`
        // The part of the message in brackets. It names the field as the program expects it, not
        // the damaged spelling found in the template.
        QString defect;
    } cazuri[] = {
        {"a decision's field renamed", "acordare.rtf", Comanda::Dispozitie, "Disp.rtf", "#locuit#", "#locuitx#",
         "nu are campul #locuit#"},
        {"a decision's field removed", "acordare.rtf", Comanda::Dispozitie, "Disp.rtf", "#locuit#", "",
         "nu are campul #locuit#"},
        {"a batch's template with a field renamed", "modificare.rtf", Comanda::Lot, "Disp.rtf", "#barem#", "#Barem#",
         "nu are campul #barem#"},
        {"the sheet's date removed", "fisa.rtf", Comanda::Fisa, "FisaCerere.rtf", "##data##", "", "nu are campul ##data##"},
        {"the declaration's total renamed", "declaratie.rtf", Comanda::Declaratie, "Declar.rtf", "#tot#", "#total#",
         "nu are campul #tot#"},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        const QString sablon = QDir(dir.path()).filePath(QStringLiteral("acte/") + c.sablon);
        // QFile::copy() does not overwrite, so the template of an earlier case has to go first. If
        // there is none, remove() fails without harm.
        QFile::remove(sablon);
        ASSERT_TRUE(QFile::copy(QDir(dataDir()).filePath(QStringLiteral("acte/") + c.sablon), sablon));
        QFile fisier(sablon);
        ASSERT_TRUE(fisier.open(QIODevice::ReadOnly));
        QByteArray text = fisier.readAll();
        fisier.close();
        // Guards the case itself: if the template did not have the field, nothing would be damaged
        // and the case would prove nothing.
        ASSERT_TRUE(text.contains(c.din));
        text.replace(c.din, c.in);
        // Truncated on opening, because with a field removed the new text is shorter and the end
        // of the old one would remain behind it.
        ASSERT_TRUE(fisier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fisier.write(text);
        fisier.close();
        const QString document = QDir(dir.path()).filePath(c.document);
        // An earlier case may have left the same document, since Disp.rtf serves several of them.
        // Only with it gone does its absence after the command prove that nothing was written.
        QFile::remove(document);
        sui->clear();
        switch (c.comanda) {
        case Comanda::Dispozitie:
            alegeRand(interior(f).lvwDispozitii, 0);
            interior(f).cmdPrintDisp->click();
            break;
        case Comanda::Lot:
            sui->onDialog("frmAnexa2", [](QDialog& d) {
                auto& a = static_cast<frmAnexa2&>(d);
                a.cboCerere[0]->setCurrentIndex(a.cboCerere[0]->findData(2));
                a.cboTipDisp->setCurrentIndex(a.cboTipDisp->findData(1));
                a.opt[2]->setChecked(true);
                tasteaza(a.txtDispozitieMin, "9");
                tasteaza(a.txtDispozitieMax, "9");
                a.cmdOK_Click();
                return a.result();
            });
            interior(f).mnuAnexa2->trigger();
            break;
        case Comanda::Fisa:
            interior(f).cmdFisaCalcul->click();
            break;
        case Comanda::Declaratie:
            interior(f).cmdDeclaratie->click();
            break;
        }
        EXPECT_EQ(sui->messages(), QStringList{"Fisierul " + sablon + " este deteriorat (" + c.defect
                                               + "), asa ca documentul nu s-a facut. Reinstalati programul sau "
                                                 "chemati persoana care se ocupa de calculatoare."});
        // The message itself is also among the things shown, so the check looks at the kind of
        // each entry and not at their number.
        for (const auto& arata : sui->shown())
            EXPECT_NE(arata.kind, ScriptedUi::Kind::StartProgram) << "nothing opened";
        EXPECT_FALSE(QFileInfo::exists(document));

        // The template put back: the document is made and opened.
        QFile::remove(sablon);
        ASSERT_TRUE(QFile::copy(QDir(dataDir()).filePath(QStringLiteral("acte/") + c.sablon), sablon));
        sui->clear();
        // The batch is not run again: its branch goes on to the next case, so the two checks after
        // this chain cover the single documents only. The decision's button relies on the row
        // picked in the first half still being selected.
        if (c.comanda == Comanda::Dispozitie)
            interior(f).cmdPrintDisp->click();
        else if (c.comanda == Comanda::Fisa)
            interior(f).cmdFisaCalcul->click();
        else if (c.comanda == Comanda::Declaratie)
            interior(f).cmdDeclaratie->click();
        else
            continue;
        EXPECT_EQ(sui->messages(), QStringList{});
        EXPECT_TRUE(QFileInfo::exists(document));
    }
    setariInMemorie().AppWord = appWord;
}

TEST_F(Panouri, PrintDispWritesDispRtfAndOpensIt)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    BD().exec("UPDATE Cereri SET VenitPeMembru = 100 WHERE CerereID = 1");
    dispozitie(40, 1, 9, QDate(2013, 8, 1), 1, 5);
    BD().exec("UPDATE Dispozitii SET DinData = '2013-08-01' WHERE DispozitieID = 40");
    const std::uint8_t appWord = setari().AppWord;
    setariInMemorie().AppWord = 2;
    frmMain& f = deschide();
    selecteaza(0);
    ASSERT_EQ(interior(f).lvwDispozitii->topLevelItemCount(), 1);
    EXPECT_TRUE(interior(f).cmdPrintDisp->isEnabled());

    // Nothing selected in the list.
    interior(f).lvwDispozitii->clearSelection();
    interior(f).cmdPrintDisp_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Selecati mai intai o dispozitie!"});

    // No template beside the database yet.
    sui->clear();
    alegeRand(interior(f).lvwDispozitii, 0);
    interior(f).cmdPrintDisp_Click();
    const QString sablon = QDir(dir.path()).filePath("acte/acordare.rtf");
    // The acte folder has not been made yet in this test, so the command must name the full path
    // it looked for, and it must not leave a document behind.
    EXPECT_EQ(sui->messages(), QStringList{"Fisierul " + sablon
                                           + " nu exista, asa ca documentul nu s-a facut. Reinstalati programul sau "
                                             "chemati persoana care se ocupa de calculatoare."});
    const QString disp = QDir(dir.path()).filePath("Disp.rtf");
    EXPECT_FALSE(QFileInfo::exists(disp));

    // With the template: written and opened in Writer.
    QDir().mkpath(QDir(dir.path()).filePath("acte"));
    ASSERT_TRUE(QFile::copy(QDir(dataDir()).filePath("acte/acordare.rtf"), sablon));
    sui->clear();
    interior(f).cmdPrintDisp_Click();
    EXPECT_EQ(sui->messages(), QStringList{});
    ASSERT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(sui->shown()[0].kind, ScriptedUi::Kind::StartProgram);
    EXPECT_EQ(sui->shown()[0].arguments, (QStringList{"--writer", disp}));
    QFile scris(disp);
    ASSERT_TRUE(scris.open(QIODevice::ReadOnly));
    const QByteArray text = scris.readAll();
    scris.close();
    EXPECT_TRUE(text.contains("nr. 9 din 01.08.2013"));
    // The closing brace ends the outermost RTF group, so a document cut off while being written
    // would fail here.
    EXPECT_TRUE(text.endsWith("\\par\r\n}"));

    // Still open in Writer: the clerk is told, the open document stays as it is.
    QFile lock(QDir(dir.path()).filePath(".~lock.Disp.rtf#"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    // Number 10 would show up in a document written again. That keeps the comparison with the
    // earlier text from passing by chance.
    BD().exec("UPDATE Dispozitii SET NrDisp = 10 WHERE DispozitieID = 40");
    sui->clear();
    interior(f).cmdPrintDisp_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Inchideti documentul deschis anterior!\r\n(" +
                                           QDir::toNativeSeparators(lock.fileName()) + ")"});
    // The single entry is the message, so the program was not started a second time.
    EXPECT_TRUE(sui->shown().size() == 1);
    ASSERT_TRUE(scris.open(QIODevice::ReadOnly));
    EXPECT_EQ(scris.readAll(), text);
    setariInMemorie().AppWord = appWord;
}
