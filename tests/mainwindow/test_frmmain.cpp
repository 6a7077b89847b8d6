// The main window over a small register: opening, menus, the list, the
// search, the panes, the button states, the notice and the exit.
#include "application/frmaddcerere.h"
#include "core/frmchlunaan.h"
#include "core/frmoptiuni.h"
#include "core/functii.h"
#include "core/raport/sesiune.h"
#include "gendata/registru.h"
#include "heating/bazaincalzire.h"
#include "heating/frmgrid.h"
#include "household/frmlistaacteexpira.h"
#include "household/workingset.h"
#include "import/importbd.h"
#include "mainwindow/frmmain.h"
#include "support/frmmaintest.h"
#include "mainwindow/modelcereri.h"
#include "printforms/frmprint.h"
#include "printforms/frmprintm.h"
#include "reference/frmgenerarean.h"
#include "reference/frmmentenanta.h"
#include "reference/frmmotive.h"
#include "support/bazablocata.h"
#include "support/registru.h"
#include "support/tabelastricata.h"
#include "support/dialogreal.h"
#include "support/tastare.h"
#include "support/textromana.h"
#include "webform/frmupdatelog.h"
#include "webform/updater.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Drives the main window over a small register that each test fills itself, and compares what the
// window shows with the rows put in. A test writes its settings and rows first, then deschide()
// builds the window, which reads them as it opens. Actions go in through interior(), the selection
// model or real key and mouse events. Questions and dialogs are met by the scripted answers and
// handlers in `sui`, which have to be queued before the action that needs them. Results are read
// back from the list's model, the two panes, the button states and the messages `sui` recorded.
class Fereastra : public Registru {
protected:
    // Owns the one window of the test. A reference got from deschide() dies with the next
    // deschide() or reset(), so code that may run after a second opening has to go through *w.
    std::unique_ptr<frmMain> w;

    // The base's set-up runs first, so the values written here replace whatever it put in the
    // settings and in the active month.
    void SetUp() override
    {
        Registru::SetUp();
        // With 1 the list is filled as the window opens, which most tests rely on when they read
        // rows right after deschide(). The import test sets 0 to start from an empty list.
        setariInMemorie().AfisCereri = 1;
        // A fixed month, so that the status bar reads "Martie 2024" whatever today's date is.
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2024;
    }
    // The window has to go before the base's tear-down. Left to the unique_ptr, it would be
    // destroyed with the fixture object, after Registru::TearDown had already run.
    void TearDown() override
    {
        w.reset();
        Registru::TearDown();
    }
    // Settings and rows that the window should find at its opening must be in place before this
    // call. Those written later are seen only through an action that reads the register again,
    // such as a search.
    frmMain& deschide()
    {
        // On a second call the new window is built while the old one still stands, and the
        // assignment then destroys the old one. Child windows and references of the first are gone
        // from here on.
        w = std::make_unique<frmMain>();
        w->show();
        return *w;
    }
    // Reads one column of the whole list, top to bottom, from the model and not from the view, so
    // rows scrolled out of sight count too. With an empty list it gives an empty list.
    QStringList coloana(int c) const
    {
        QStringList out;
        for (int r = 0; r < interior(*w).modelCereri->rowCount(); ++r)
            out << interior(*w).modelCereri->celula(r, c);
        return out;
    }
    // The application numbers in the order the list shows them, blanks around them cut so that
    // tests can compare bare digits. The order matters: the list opens in key order, while a
    // search gives number order.
    QStringList numere() const
    {
        QStringList out;
        for (const QString& s : coloana(ColNrCerere))
            out << s.trimmed();
        return out;
    }
    // One column of a pane, top to bottom. Both panes are tree widgets used flat, so the top-level
    // items are all their rows.
    QStringList panou(QTreeWidget* l, int c) const
    {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out << l->topLevelItem(i)->text(c);
        return out;
    }
    // Chooses a row as a click would, through the selection model, so the window's own reaction to
    // a changed selection runs. A row that is already current and selected causes no change and so
    // no reaction.
    void selecteaza(int rand)
    {
        w->lvwCereri->selectionModel()->setCurrentIndex(interior(*w).modelCereri->index(rand, ColNrCerere),
                                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The holder's text colour as the model gives it. An invalid colour means the model sets none
    // and the view paints in its default, which is not the same as black: state 2 gives QColor(0,
    // 0, 0), state 7 gives nothing.
    QColor culoare(int rand) const
    {
        const QVariant v = interior(*w).modelCereri->data(interior(*w).modelCereri->index(rand, ColSolicitant), Qt::ForegroundRole);
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    }
    // The buttons that depend on the selected application, in a fixed order which the expected
    // vectors follow. Positions 2 to 4 (cmdCerere, cmdSelect, cmdPrintAncheta) also need the web
    // form's files; the other six need just a row in the list.
    std::vector<bool> butoaneCerere() const
    {
        return {interior(*w).cmdEdit->isEnabled(),      interior(*w).cmdDelete->isEnabled(),     interior(*w).cmdCerere->isEnabled(),
                interior(*w).cmdSelect->isEnabled(),    interior(*w).cmdPrintAncheta->isEnabled(), interior(*w).cmdFisaCalcul->isEnabled(),
                interior(*w).cmdAddAncheta->isEnabled(), interior(*w).cmdAddDisp->isEnabled(), interior(*w).cmdDeclaratie->isEnabled()};
    }
    // The two files whose presence turns on positions 2 to 4 of butoaneCerere(). The tests need
    // them to exist and give them the least content. Write them before the window opens or before
    // its start-up timer runs.
    void fisiereFormular()
    {
        dir.write("Acte/sql_cerere.txt", "SELECT 1");
        dir.write("StartCerereWeb.html", "<html></html>");
    }
};

} // namespace

// ---- opening ----

TEST_F(Fereastra, NewDatabaseOpensWithoutTownHallDataAndAnEmptyList)
{
    // No primarie() call came before, so the register has no town hall row. That alone gives the
    // title, the message and the disabled cmdAdd; the empty list accounts for the rest.
    frmMain& f = deschide();
    EXPECT_EQ(f.windowTitle(), "Vendral: Nu exista date!");
    EXPECT_EQ(sui->messages(), QStringList{"Introduceti datele primariei!"});
    EXPECT_FALSE(interior(f).cmdAdd->isEnabled());
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 0);
    EXPECT_EQ(interior(f).lblRezul->text(), " Nu exista nici o cerere");
    // Nine values, one for each button in butoaneCerere(): with no application to act on, none may
    // be enabled.
    EXPECT_EQ(butoaneCerere(), std::vector<bool>(9, false));
    // The declaration is of the selected application: none here.
    EXPECT_FALSE(interior(f).cmdDeclaratie->isEnabled());
    EXPECT_TRUE(interior(f).opt[0]->isChecked());
    EXPECT_FALSE(interior(f).opt[2]->isVisible());
    EXPECT_FALSE(interior(f).opt[3]->isVisible());
    EXPECT_FALSE(f.picNotific->isVisible());
    EXPECT_FALSE(interior(f).sbrPanel[4]->isVisible());
    // The start-up timer is armed at opening and does its work later, from the event loop. Tests
    // that need its effect call TimerMSG_UPD_Timer() themselves and do not wait for it.
    EXPECT_TRUE(interior(f).TimerMSG_UPD->isActive());
    EXPECT_FALSE(interior(f).cboStrada->isVisible());
    EXPECT_FALSE(interior(f).txtCauta[4]->isVisible());
    EXPECT_TRUE(interior(f).txtCauta[5]->isVisible());

    // NumeLuni is indexed by the month's number from 1 to 12, so QDate::month() goes in as it is,
    // with no subtraction.
    const QDate azi = QDate::currentDate();
    EXPECT_EQ(interior(f).sbrPanel[0]->text(), QStringLiteral(" %1 %2 %3 ").arg(azi.day()).arg(NumeLuni[azi.month()]).arg(azi.year()));
    EXPECT_EQ(interior(f).sbrPanel[2]->text(), " LUNA ACTIVA: Martie 2024 ");
    // The states, two of them chosen.
    ASSERT_EQ(interior(f).lstStare->count(), 8);
    EXPECT_EQ(interior(f).lstStare->item(0)->text(), "IN PLATA");
    QList<qint64> alese;
    for (QListWidgetItem* i : interior(f).lstStare->selectedItems())
        alese << i->data(Qt::UserRole).toLongLong();
    // selectedItems() promises no order, so the codes are sorted before they are compared.
    std::sort(alese.begin(), alese.end());
    // States 2 and 3 are chosen from the start and limit every later search, though not the list
    // shown at opening. This is why tests that search among other states call
    // lstStare->clearSelection() first.
    EXPECT_EQ(alese, (QList<qint64>{2, 3}));
}

// The counterpart of the test on a new database: with a town hall row the title carries its name,
// no message comes up and applications can be added.
TEST_F(Fereastra, TownHallNameVersionAndStreets)
{
    primarie("Primaria Vadeni");
    BD().exec("INSERT INTO Strazi (StradaID, Denumire) VALUES (1, 'Lunga'), (2, 'Scurta')");
    // The file ends its line with CR LF. The panel must show the number without them, or the
    // comparison with "Versiune: 1.0.5" below fails.
    dir.write("version.txt", "1.0.5\r\n");
    frmMain& f = deschide();
    EXPECT_EQ(f.windowTitle(), "Vendral: Primaria Vadeni");
    EXPECT_TRUE(sui->messages().isEmpty());
    EXPECT_TRUE(interior(f).cmdAdd->isEnabled());
    EXPECT_TRUE(interior(f).sbrPanel[4]->isVisibleTo(&f));
    EXPECT_EQ(interior(f).sbrPanel[4]->text(), "Versiune: 1.0.5");
    ASSERT_EQ(interior(f).cboStrada->count(), 2);
    EXPECT_EQ(interior(f).cboStrada->itemText(1), "Scurta");
    // The street's key travels in the item's data beside its name, so a choice in the combo box
    // can be turned back into a StradaID.
    EXPECT_EQ(interior(f).cboStrada->itemData(1).toLongLong(), 2);
}

// ---- menus ----

TEST_F(Fereastra, EveryMenuEntryWithItsCaptionAndTheHiddenOnesHidden)
{
    // The bar is checked in two passes: first its titles, all and visible ones apart, then the
    // entries of each menu against one table.
    frmMain& f = deschide();
    QStringList meniuri;
    QStringList vizibile;
    for (QAction* a : f.menuBar()->actions()) {
        meniuri << a->text();
        if (a->isVisible())
            vizibile << a->text();
    }
    // Eight titles are built and five are shown. "A&jutor", "Iesire" and "Cerere" exist but stay
    // hidden, so both lists are needed to tell a missing menu from a hidden one.
    EXPECT_EQ(meniuri, (QStringList{"Date &generale", "Act&e", "&Baza date", "&Rapoarte", "I&ntretinere", "A&jutor",
                                    "Iesire", "Cerere"}));
    EXPECT_EQ(vizibile, (QStringList{"Date &generale", "Act&e", "&Baza date", "&Rapoarte", "I&ntretinere"}));

    // One expected entry. An empty `text` marks a separator. `vizibila` is the entry's own flag,
    // whatever its menu's: the entries of the hidden help menu are expected visible here.
    struct Intrare {
        const char* meniu;
        const char* nume;
        const char* text;
        bool vizibila;
    };
    const Intrare intrari[] = {
        {"mnuDataGen", "mnuDatePrimarie", "&Datele primariei...", true},
        {"mnuDataGen", "mnuBarem", "&Nivel venituri...", true},
        {"mnuDataGen", "mnuJudete", "&Judete...", false},
        {"mnuDataGen", "mnuSate", "&Sate/strazi...", true},
        {"mnuDataGen", "mnuMotive", "&Motive...", true},
        {"mnuDataGen", "mnuSetLunaCurenta", "Setare &luna curenta...", true},
        {"mnuDataGen", "mnuISR", "&Valoare ISR", true},
        {"mnuDataGen", "mnuGenAnNou", "&Generare An Nou...", true},
        {"mnuDataGen", "mnuMeniu2", "", true},
        {"mnuDataGen", "mnuExit", "&Iesire", true},
        {"mnuActe", "mnuCerereGoala", "Listare &Cerere Goala ...", true},
        {"mnuActe", "mnucerereMod", "Listare Cerere &modificare Goala", true},
        {"mnuActe", "mnuAnchetaGoala", "Listare &Ancheta Goala ...", true},
        {"mnuActe", "mnuCerereSelectata", "Listare Cerere &Selectata ...", false},
        {"mnuActe", "mnuActe1", "", true},
        {"mnuActe", "mnuFormularCerere", "&Formular cerere (Anexa 1)", true},
        {"mnuActe", "mnuFormularAncheta", "Formular ancheta s&ociala", true},
        {"mnuActe", "mnuFormularModificari", "Formular mod&ificari (Anexa 1a)", true},
        {"mnuActe", "mnuActe2", "", true},
        {"mnuActe", "mnuFormularCerereGol", "Formular cerere &necompletat", true},
        {"mnuActe", "mnuFormularAnchetaGol", "Formular ancheta sociala necom&pletat", true},
        {"mnuActe", "mnuFormularModificariGol", "Formular mo&dificari necompletat", true},
        {"mnuBD", "mnuAdev", "&Adeverinte scolarizare...", true},
        {"mnuBD", "mnuMembrii", "&Membrii...", true},
        {"mnuBD", "mnuToateDisp", "&Generare dispozitii ...", true},
        {"mnuBD", "mnuAnexa2", "&Tiparire toate dispozitiile ...", true},
        {"mnuRapoarte", "mnuFisa", "&Fisa de calcul ...", true},
        {"mnuRapoarte", "mnuBorderou", "&Borderou...", true},
        {"mnuRapoarte", "mnuRap", "&Rapoarte ...", true},
        {"mnuRapoarte", "mnuRap2", "Rapoarte&2 ...", false},
        {"mnuRapoarte", "mnuIncalzire", "&Ajutoare incalzire...", true},
        {"mnuIntretinere", "mnuPassword", "&Parola...", true},
        {"mnuIntretinere", "mnuMentenanta", "&Mentenanta...", true},
        {"mnuIntretinere", "mnuImport", "&Import din alta baza de date...", true},
        {"mnuIntretinere", "mnuM1", "", true},
        {"mnuIntretinere", "mnuOptiuni", "&Optiuni...", true},
        {"mnuAjutor", "mnuContinut", "&Continut", true},
        {"mnuAjutor", "mnuIndex", "&Index", true},
        {"mnuAjutor", "mnuAjutor1", "", true},
        {"mnuAjutor", "mnuAbout", "&Despre program ...", true},
        {"mnuCerere", "mnuAnexa1", "Anexa &1", true},
        {"mnuCerere", "mnuAnexa1a", "Anexa 1&a", true},
    };
    // Gathers the names of the table by menu, in table order, for the comparison with the real
    // menus after the loop.
    QHash<QString, QStringList> ordine;
    for (const Intrare& i : intrari) {
        SCOPED_TRACE(i.nume);
        auto* m = f.findChild<QMenu*>(i.meniu);
        ASSERT_NE(m, nullptr);
        QAction* a = nullptr;
        // The entry is looked up among this menu's own actions, not among the window's children,
        // so an entry placed in the wrong menu is not found and fails.
        for (QAction* x : m->actions())
            if (x->objectName() == QLatin1String(i.nume))
                a = x;
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromLatin1(i.text));
        // A separator is a real one, not an entry reading "-".
        EXPECT_EQ(a->isSeparator(), *i.text == 0);
        EXPECT_EQ(a->isVisible(), i.vizibila);
        EXPECT_TRUE(a->shortcut().isEmpty());
        ordine[i.meniu] << i.nume;
    }
    // The reverse check. The loop above proves that each table row exists; this one proves that
    // the menu holds nothing more and keeps the table's order, separators included.
    for (auto it = ordine.cbegin(); it != ordine.cend(); ++it) {
        QStringList reale;
        for (QAction* x : f.findChild<QMenu*>(it.key())->actions())
            reale << x->objectName();
        EXPECT_EQ(reale, it.value()) << it.key().toStdString();
    }
    // The hidden exit menu holds no entry; the pop-up of the form annexes is offered by the button only.
    EXPECT_TRUE(interior(f).mnuExit2->actions().isEmpty());
}

TEST_F(Fereastra, MenuEntriesOpenTheirWindowsAndTheActiveMonthPanelIsRewritten)
{
    // A handler given to onDialog stands in for the clerk in the window of that name, and its
    // return value is the dialog's result. `sui` also records the names in the order shown, which
    // is what is compared.
    frmMain& f = deschide();
    sui->onDialog("frmOptiuni", [](QDialog&) { return int(QDialog::Rejected); });
    sui->onDialog("frmParola", [](QDialog&) { return int(QDialog::Rejected); });
    sui->onDialog("frmAbout", [](QDialog&) { return int(QDialog::Accepted); });
    interior(f).mnuOptiuni->trigger();
    interior(f).mnuPassword->trigger();
    interior(f).mnuAbout->trigger();
    EXPECT_EQ(sui->dialogsShown(), (QStringList{"frmOptiuni", "frmParola", "frmAbout"}));

    // The active month window, from the panel and from the menu: the panel
    // shows the month chosen, and is written again after a cancel too.
    BD().exec("INSERT INTO StatePlata (StatPlataID, Luna, An) VALUES (900, 11, 2025)");
    // Types the month and runs the window's own OK, then returns the result OK left, so a refused
    // month would come back as a refusal.
    sui->onDialog("frmChLunaAn", [](QDialog& d) {
        auto& w = static_cast<frmChLunaAn&>(d);
        w.txtLuna->setText("11");
        w.txtAn->setText("2025");
        w.cmdOK_Click();
        return d.result();
    });
    // A double click on another panel does nothing. The unchanged text shows it here, and the
    // count of two at the end of the test confirms that no window opened.
    QTest::mouseDClick(interior(f).sbrPanel[0], Qt::LeftButton);
    EXPECT_EQ(interior(f).sbrPanel[2]->text(), " LUNA ACTIVA: Martie 2024 ");
    QTest::mouseDClick(interior(f).sbrPanel[2], Qt::LeftButton);
    EXPECT_EQ(interior(f).sbrPanel[2]->text(), " LUNA ACTIVA: Noiembrie 2025 ");
    EXPECT_EQ(lunaActiva().Luna, 11);

    // Replaces the handler above for the same window name: from here on the month window is
    // cancelled.
    sui->onDialog("frmChLunaAn", [](QDialog&) { return int(QDialog::Rejected); });
    lunaActivaInMemorie().Luna = 4; // changed elsewhere: the panel catches up even after a cancel
    interior(f).mnuSetLunaCurenta->trigger();
    // Month 4 from the line above, with the year 2025 left by the accepted choice: the panel is
    // written from the active month in memory, not from what the dialog returned.
    EXPECT_EQ(interior(f).sbrPanel[2]->text(), " LUNA ACTIVA: Aprilie 2025 ");
    // Two openings: the double click on panel 2 and the menu entry.
    EXPECT_EQ(sui->dialogsShown().count("frmChLunaAn"), 2);
}

TEST_F(Fereastra, ExitAsksAndOnlyYesCloses)
{
    // Both ways out, the menu entry and cmdExit, ask the same question. Each answer has to be
    // queued before the action, since the question is put while the action runs.
    frmMain& f = deschide();
    sui->reply(ScriptedUi::Reply(std::in_place_index<0>, Answer::No));
    interior(f).mnuExit->trigger();
    EXPECT_TRUE(f.isVisible());
    ASSERT_FALSE(sui->shown().isEmpty());
    EXPECT_EQ(sui->shown().last().text, "Sigur vreti sa parasiti programul?");
    EXPECT_EQ(sui->shown().last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(sui->shown().last().icon, MsgIcon::Question);
    // Yes is the default button, so Enter alone leaves the program.
    EXPECT_EQ(sui->shown().last().defaultButton, Answer::Yes);
    sui->reply(ScriptedUi::Reply(std::in_place_index<0>, Answer::Yes));
    interior(f).cmdExit_Click();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Fereastra, StartUpTimerRunsOnceAndWarnsOnlyWithoutTheFormFont)
{
    // The handler is called by hand, and messages from the opening are cleared first, so that what
    // is left in `sui` comes from the timer alone.
    frmMain& f = deschide();
    sui->clear();
    interior(f).TimerMSG_UPD_Timer();
    // The handler stops its own timer, which is what makes the start-up work run once.
    EXPECT_FALSE(interior(f).TimerMSG_UPD->isActive());
    // Monotype Corsiva, or the free Z003 the install brings in its place:
    // a desktop set up by the README never sees the message.
    if (!Updater::FontFormular().isEmpty())
        EXPECT_TRUE(sui->messages().isEmpty());
    else
        EXPECT_EQ(sui->messages(), QStringList{"Fontul 'Monotype Corsiva' nu este instalat."});
}

TEST_F(Fereastra, StartUpTimerEnablesTheWebFormButtonsOnlyWithFilesAndRows)
{
    // The form's files are there in both halves of this test. The first half has no row, the
    // second has one, so the rows alone make the difference.
    primarie("P");
    fisiereFormular();
    {
        // An empty list: the buttons stay disabled, the files there or not.
        frmMain& f = deschide();
        interior(f).TimerMSG_UPD_Timer();
        EXPECT_FALSE(interior(f).cmdCerere->isEnabled());
        EXPECT_FALSE(interior(f).cmdSelect->isEnabled());
        EXPECT_FALSE(interior(f).cmdPrintAncheta->isEnabled());
    }
    dosar(1, "A", "a", {});
    frmMain& f = deschide();
    // The opening has already enabled these buttons, as there are both files and a row. They are
    // turned off by hand so that the checks below see what the timer itself does.
    interior(f).cmdCerere->setEnabled(false);
    interior(f).cmdSelect->setEnabled(false);
    interior(f).cmdPrintAncheta->setEnabled(false);
    interior(f).TimerMSG_UPD_Timer();
    EXPECT_TRUE(interior(f).cmdCerere->isEnabled());
    EXPECT_TRUE(interior(f).cmdSelect->isEnabled());
    EXPECT_TRUE(interior(f).cmdPrintAncheta->isEnabled());
}

TEST_F(Fereastra, DoubleClickOnPanel5OpensTheUpdateLog)
{
    dir.write("version.txt", "1.0.5\r\n");
    frmMain& f = deschide();
    QString text;
    sui->onDialog("frmUpdateLog", [&](QDialog& d) {
        text = static_cast<frmUpdateLog&>(d).Txt->toPlainText();
        return int(QDialog::Accepted);
    });
    // The name of the test counts panels from 1, the array from 0: the update log belongs to
    // sbrPanel[4]. Its neighbour must open nothing.
    QTest::mouseDClick(interior(f).sbrPanel[3], Qt::LeftButton);
    EXPECT_TRUE(sui->dialogsShown().isEmpty());
    QTest::mouseDClick(interior(f).sbrPanel[4], Qt::LeftButton);
    EXPECT_EQ(sui->dialogsShown(), QStringList{"frmUpdateLog"});
    EXPECT_FALSE(text.isEmpty()); // the log, or why it could not be fetched
}

// ---- the list ----

TEST_F(Fereastra, ListShowsEveryApplicationWithCountColoursAndTheFirstApplicationsPanes)
{
    // Three applications whose numbers (20, 3, 100) follow neither key order nor name order, in
    // three states with different colours, so each expectation below can come from one rule only.
    primarie("P");
    setariInMemorie().StrSat = "str.";
    dosar(1, "Popescu", "Ion", "1800101123456", 3, 20);
    dosar(2, "Avram", "Ana", "2800101123456", 2, 3);
    dosar(3, "Zamfir", "Dan", "1700101123456", 7, 100);
    ancheta(1, 1, QDate(2013, 5, 1));
    ancheta(2, 1, QDate(2014, 5, 1));
    frmMain& f = deschide();
    // Key order: application 1 has number 20, application 2 number 3, application 3 number 100.
    // Sorted by number they would read 3, 20, 100.
    EXPECT_EQ(numere(), (QStringList{"20", "3", "100"}));
    EXPECT_EQ(interior(f).lblRezul->text(), "3 cereri\r\n");
    // Red for state 3, black for state 2, and no colour of its own for state 7.
    EXPECT_EQ(culoare(0), QColor(255, 0, 0));
    EXPECT_EQ(culoare(1), QColor(0, 0, 0));
    EXPECT_FALSE(culoare(2).isValid());
    EXPECT_TRUE(f.lvwCereri->isColumnHidden(ColID));
    EXPECT_GE(f.lvwCereri->header()->sectionSize(ColSolicitant), Twips(2000));
    // The panes show the first application; the newest inquiry first and the oldest selected.
    EXPECT_EQ(interior(f).CerereAfisata(), 1);
    EXPECT_EQ(panou(interior(f).lvwAnchete, 1), (QStringList{"01.05.2014", "01.05.2013"}));
    // Two inquiries, the newer on top. The current item is row 1, the one of 2013, and not the top
    // row.
    EXPECT_EQ(interior(f).lvwAnchete->currentItem(), interior(f).lvwAnchete->topLevelItem(1));
    EXPECT_EQ(interior(f).lblExplic->text(), "Anchetele lui Popescu Ion.");
    ASSERT_TRUE(f.RecCereri.has_value());
    EXPECT_EQ(f.RecCereri->integer("CerereID"), 1);
    ASSERT_TRUE(f.RecFam.has_value());
    // RecCereri stands on the selected application, but RecFam stands on the family of the last
    // row read, here 3. Code that needs the selected application's family cannot take it from
    // RecFam after a filling.
    EXPECT_EQ(f.RecFam->integer("FamilieID"), 3);
    // The first row is the selected one, the application the panes show.
    EXPECT_EQ(interior(f).randSelectat(), 0);
}

TEST_F(Fereastra, ALongRegisterShowsItsCountAtOnceAndEveryRowOnceTheListIsPainted)
{
    // More applications than the start-up reads before the list is painted;
    // the keys have a gap, and application 305 is of the other kind.
    primarie("P");
    // The expected numbers in key order. Each application's number equals its key, so this list
    // serves for both.
    QStringList toate;
    {
        // One transaction around all the inserts, in place of a commit for each of several hundred
        // rows.
        Tranzactie tr(BD());
        for (qint64 id = 1; id <= 305; ++id) {
            if (id == 200)
                continue;
            // The names run against the keys: key 1 gets Nume999, key 305 gets Nume695. A sort by
            // name therefore turns the whole list round, and key 305, the last to be read, has to
            // come first.
            dosar(id, QStringLiteral("Nume%1").arg(1000 - id), "P", {}, 2, id, id == 305 ? 2 : 1);
            toate << QString::number(id);
        }
        tr.commit();
    }
    // repaint() paints the list at once. The rounds of events after it let the work that the
    // painting queued, reading the remaining rows, come to its end.
    const auto dupaDesen = [this] {
        w->lvwCereri->viewport()->repaint();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };
    // Compares by value, since as text "100" would come before "20". It lets a list in any order
    // be checked for missing or doubled rows.
    const auto numereSortate = [](QStringList n) {
        std::sort(n.begin(), n.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
        return n;
    };

    // The count of all of them at once; every row, in key order, once painted,
    // the first still selected and shown in the panes.
    frmMain& f = deschide();
    // Keys 1 to 305 without 200 make 304. The gap tells a true count from one taken off the
    // highest key, which would give 305.
    EXPECT_EQ(interior(f).lblRezul->text(), "304 cereri\r\n");
    EXPECT_EQ(interior(f).CerereAfisata(), 1);
    dupaDesen();
    EXPECT_EQ(numere(), toate);
    EXPECT_EQ(interior(f).lblRezul->text(), "304 cereri\r\n");
    EXPECT_FALSE(f.windowIcon().isNull()) << "the window has its icon once painted";
    EXPECT_EQ(interior(f).randSelectat(), 0);
    EXPECT_EQ(interior(f).CerereAfisata(), 1);
    ASSERT_TRUE(f.RecFam.has_value());
    // Once the rest is read, RecFam has moved to the family of the last row, while the panes still
    // show application 1.
    EXPECT_EQ(f.RecFam->integer("FamilieID"), 305);

    // The list of one kind counts that kind only.
    setariInMemorie().LoadTipCerere = 1;
    // 304 less application 305, the one of kind 2, makes 303. As it has the last key, the expected
    // rows are simply the first 303. The setting is put back to 0, all kinds, for the openings
    // below.
    deschide();
    EXPECT_EQ(interior(*w).lblRezul->text(), "303 cereri\r\n");
    dupaDesen();
    EXPECT_EQ(numere(), toate.mid(0, 303));
    setariInMemorie().LoadTipCerere = 0;

    // Before the list is painted: a sort, a new application and a search
    // each work on the whole list, and nothing is appended after them.
    deschide();
    // The handler takes the column counted from 1, while the Col constants count from 0, hence the
    // + 1.
    interior(*w).lvwCereri_ColumnClick(ColSolicitant + 1);
    EXPECT_EQ(numere().size(), 304);
    // Nume695 belongs to key 305, beyond what is read before painting. It can stand first only if
    // the sort brought in the whole list.
    EXPECT_EQ(numere().first(), "305") << "Nume695 comes first";
    dupaDesen();
    // The painting after the sort must add nothing: a row appended again would show here as a
    // doubled number.
    EXPECT_EQ(numereSortate(numere()), toate);

    deschide();
    // The row is inserted after the window opened but before the rest of the list was read, so it
    // could come in twice: once by AdaugaRandCerere and once with the rest. It has to appear once,
    // at the end.
    dosar(400, "Nou", "N", {}, 2, 400);
    interior(*w).AdaugaRandCerere(400);
    dupaDesen();
    EXPECT_EQ(numere(), toate + QStringList{"400"});

    deschide();
    interior(*w).lstStare->clearSelection();
    interior(*w).txtCauta[1]->setText("Nume9");
    interior(*w).cmdCauta_Click();
    dupaDesen();
    // Nume900 to Nume999 are keys 100 down to 1, so 100 rows. Rows of the earlier filling still
    // waiting to be read must not join the search's result.
    EXPECT_EQ(numere().size(), 100) << "Nume900 to Nume999";
    EXPECT_EQ(interior(*w).lblRezul->text(), "100 cereri\r\n");
}

TEST_F(Fereastra, OneApplicationIsCountedInWords)
{
    primarie("P");
    dosar(1, "A", "a", {});
    frmMain& f = deschide();
    // The count has three wordings: a sentence for none, "o cerere" for one and a figure for more.
    EXPECT_EQ(interior(f).lblRezul->text(), " o cerere\r\n");
}

TEST_F(Fereastra, TheFirstSavedApplicationReplacesTheEmptyRegistersCount)
{
    // Starts from a register with a town hall but no applications, where the count reads as a
    // sentence and cmdDeclaratie is off. Both have to change through saving alone, with no search
    // in between.
    primarie("P");
    frmMain& f = deschide();
    ASSERT_EQ(interior(f).lblRezul->text(), " Nu exista nici o cerere");
    ASSERT_FALSE(interior(f).cmdDeclaratie->isEnabled());
    sui->onDialog("frmAddCerere", [](QDialog& d) {
        auto& e = static_cast<frmAddCerere&>(d);
        e.txtCerere[0]->setText("500");
        e.txtCerere[1]->setText("1");
        e.txtCerere[5]->setText("Vadeni");
        e.txtCerere[6]->setText("Braila");
        for (int i : {1, 2, 3, 4})
            e.cboCerere[static_cast<std::size_t>(i)]->setCurrentIndex(0);
        MembruCerere m;
        m.Nume = "Ionescu";
        m.Prenume = "Maria";
        m.RudenieID = 1;
        m.RudenieText = "SOLICITANT";
        m.CNP = "2900101091234";
        // The holder goes straight into the shared working set, in place of a pass through the
        // member editor. AfisRandMembru then brings the row into the application editor before OK
        // is pressed.
        SetLucru().MembriCerere.push_back(m);
        e.ElemMat = 0;
        e.AfisRandMembru(1);
        e.cmdOK_Click();
        return e.result();
    });
    interior(f).cmdAdd_Click();
    // If the editor refuses to save, the messages it gave are printed, which tells which field was
    // missing.
    ASSERT_TRUE(f.ESTE_OK) << sui->messages().join(" | ").toStdString();
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 1);
    EXPECT_EQ(interior(f).lblRezul->text(), " o cerere\r\n");
    EXPECT_TRUE(interior(f).cmdDeclaratie->isEnabled());
}

TEST_F(Fereastra, ButtonStatesFollowTheListAndTheWebFormFiles)
{
    // The same application under three conditions: without the form's files, with them, and with
    // them but after a search that empties the list.
    primarie("P");
    dosar(1, "A", "a", {});
    {
        frmMain& f = deschide();
        // Positions 2, 3 and 4 are off for want of the web form's files. The other six need no
        // more than the row.
        EXPECT_EQ(butoaneCerere(), (std::vector<bool>{true, true, false, false, false, true, true, true, true}));
        interior(f).ActiveazaButoane(false);
        EXPECT_EQ(butoaneCerere(), std::vector<bool>(9, false));
    }
    fisiereFormular();
    deschide();
    EXPECT_EQ(butoaneCerere(), std::vector<bool>(9, true));
    // The files are still there, yet all nine go off: having no row outweighs having the files.
    interior(*w).txtCauta[1]->setText("Nimeni");
    interior(*w).cmdCauta_Click();
    EXPECT_EQ(butoaneCerere(), std::vector<bool>(9, false));
}

TEST_F(Fereastra, ColumnClickSortsByTextAndNrCerereRunsTheSearchInNumberOrder)
{
    // Numbers 20, 3, 100, 4 and names in another order, so the key order, the name order and the
    // number order all differ.
    primarie("P");
    dosar(1, "Mihai", "a", {}, 2, 20);
    dosar(2, "Avram", "b", {}, 6, 3);
    dosar(3, "Zamfir", "c", {}, 2, 100);
    dosar(4, "Barbu", "d", {}, 5, 4);
    frmMain& f = deschide();
    selecteaza(0); // Mihai
    // Sent through the header's signal, so the connection to the handler is tested along with the
    // sort. The signal counts columns from 0, the handler called further down from 1.
    emit f.lvwCereri->header()->sectionClicked(ColSolicitant);
    EXPECT_EQ(coloana(ColSolicitant), (QStringList{"Avram b", "Barbu d", "Mihai a", "Zamfir c"}));
    // The selection stays on the same application.
    EXPECT_EQ(interior(f).randSelectat(), 2);
    // Mihai moves from row 0 to row 2. The selection follows the application and not the row
    // number, so the panes need not change.
    EXPECT_EQ(interior(f).CerereAfisata(), 1);
    // A later filling stays sorted.
    interior(f).lstStare->clearSelection();
    // The states were cleared first because Avram (6) and Barbu (5) lie outside the two
    // preselected ones and would drop out of the search.
    interior(f).cmdCauta_Click();
    EXPECT_EQ(coloana(ColSolicitant), (QStringList{"Avram b", "Barbu d", "Mihai a", "Zamfir c"}));
    // A text sort of the numbers would put 100 before 20.
    interior(f).lvwCereri_ColumnClick(ColNrCerere + 1);
    EXPECT_EQ(numere(), (QStringList{"3", "4", "20", "100"}));
    // -1 means that no column sort is in force: the number order comes from the search itself, and
    // a later filling is not sorted by name again.
    EXPECT_EQ(interior(f).modelCereri->coloanaSortare(), -1);
    interior(f).txtCauta[1]->setText("Zam");
    // A click on this heading runs a whole search, so the text waiting in the name field takes
    // effect as a filter and the field is emptied, just as with cmdCauta.
    interior(f).lvwCereri_ColumnClick(ColNrCerere + 1);
    EXPECT_EQ(numere(), QStringList{"100"});
    EXPECT_EQ(interior(f).txtCauta[1]->text(), "");
}

TEST_F(Fereastra, RewrittenRowTakesTheNewStateColourAndKeepsTheHolderWhenItIsGone)
{
    // AdaugaRandCerere either rewrites the application's row or adds one, by the edit mode in
    // f.Adaug. The mode has to be set before each call.
    primarie("P");
    dosar(1, "Popescu", "Ion", "1800101123456", 3);
    frmMain& f = deschide();
    EXPECT_EQ(culoare(0), QColor(255, 0, 0));
    selecteaza(0);
    // Member 99 does not exist, so the holder's name can no longer be read from the register while
    // the new state can.
    BD().exec("UPDATE Cereri SET Stare = 7, MembruID1 = 99 WHERE CerereID = 1");
    f.Adaug = ModEditare::Modificare;
    interior(f).AdaugaRandCerere(1);
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 1);
    EXPECT_FALSE(culoare(0).isValid());
    EXPECT_EQ(interior(f).modelCereri->celula(0, ColStare), "MODIFICARE CUANTUM");
    // On a rewrite the row keeps the name it already showed when the register has none to give.
    EXPECT_EQ(interior(f).modelCereri->celula(0, ColSolicitant), "Popescu Ion");
    // Any other mode appends.
    f.Adaug = ModEditare::Adaugare;
    // In the adding mode the call does not look for an existing row: the same application now
    // stands in the list twice. The new row has no earlier name to keep, so its holder is empty.
    interior(f).AdaugaRandCerere(1);
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 2);
    EXPECT_EQ(interior(f).modelCereri->celula(1, ColSolicitant), "");
}

// ---- search ----

TEST_F(Fereastra, SearchFromTheFieldsThenTheFieldsAreEmptiedAndTheStatesKept)
{
    // The third person has "Pop" as a first name and must not be found by the surname field.
    // Numbers 12 and 2 are against key order, which shows that the result comes in number order.
    primarie("P");
    dosar(1, "Popescu", "Ion", "1800101123456", 2, 12);
    dosar(2, "Popa", "Maria", "2850202123456", 3, 2);
    dosar(3, "Ionescu", "Pop", "1900303123456", 6, 120);
    frmMain& f = deschide();
    interior(f).lstStare->clearSelection();
    interior(f).txtCauta[1]->setText("Pop");
    interior(f).cboStrada->setEditText("Lunga");
    QTest::keyClick(interior(f).txtCauta[1], Qt::Key_Return);
    EXPECT_EQ(numere(), (QStringList{"2", "12"}));
    EXPECT_EQ(interior(f).lblRezul->text(), "2 cereri\r\n");
    for (QLineEdit* t : interior(f).txtCauta)
        EXPECT_EQ(t->text(), "");
    EXPECT_EQ(interior(f).cboStrada->currentText(), "");

    // The states chosen in the list (2 and 6), with Enter in the list.
    interior(f).lstStare->item(1)->setSelected(true);
    // A state's place in this list is its code less one, so items 1 and 5 are states 2 and 6:
    // applications 12 and 120. Number 2, in state 3, drops out.
    interior(f).lstStare->item(5)->setSelected(true);
    QTest::keyClick(interior(f).lstStare, Qt::Key_Return);
    EXPECT_EQ(numere(), (QStringList{"12", "120"}));
    // A search empties the text fields but leaves the states chosen, so they also limit the next
    // search.
    EXPECT_EQ(interior(f).lstStare->selectedItems().size(), 2);

    // Nothing found.
    interior(f).txtCauta[0]->setText("9");
    // The 9 is compared with the start of the CNP. It does occur inside 1900303123456, whose state
    // is still chosen, and a match anywhere would have found that application.
    interior(f).cmdCauta_Click();
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 0);
    EXPECT_EQ(interior(f).lblRezul->text(), " Nu exista nici o cerere");
}

// A name typed with blanks around or inside, or pasted with line breaks, a
// TAB or an invisible character around it, finds what the name alone finds.
TEST_F(Fereastra, ANameTypedOrPastedWithBlanksAroundOrInsideFindsTheSameApplications)
{
    primarie("P");
    dosar(1, "Costea", "Ion Vasile", "1800101123456", 2, 12);
    dosar(2, "Costea", "Maria", "2850202123456", 2, 2);
    dosar(3, "Costache", "Ion", "1900303123456", 2, 120);
    // The stored surname has two blanks inside it. The last case types it with one, so runs of
    // blanks have to be levelled on the register's side as well as in the typed text.
    BD().exec("UPDATE Membrii SET Nume = 'Marian  Pop' WHERE MembruID = 3");
    frmMain& f = deschide();
    const struct {
        // The index in txtCauta of the field that gets the text.
        int camp; // 1: surname, 2: first name
        // Whether the text comes from the clipboard. A typed TAB or Enter would act as a key, so
        // line breaks and tabs can reach the field by pasting alone.
        bool lipit;
        const char* text;
        QStringList gasite;
    } cazuri[] = {
        {1, false, "  Costea  ", {"2", "12"}},
        {1, true, "\r\nCostea\r\n", {"2", "12"}},
        {1, true, "\tCostea\u200B\n", {"2", "12"}},
        {2, false, "Ion  Vasile", {"12"}},
        {2, true, "\u00A0Ion\tVasile ", {"12"}},
        {1, false, "Marian Pop", {"120"}},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.text);
        interior(f).lstStare->clearSelection();
        QLineEdit* camp = interior(f).txtCauta[c.camp];
        camp->setFocus();
        // Selects what the field holds, so that the new text replaces it should an earlier case
        // have left any.
        QTest::keyClick(camp, Qt::Key_A, Qt::ControlModifier);
        if (c.lipit) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.text));
            QTest::keyClick(camp, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(camp, QString::fromUtf8(c.text));
        }
        QTest::keyClick(camp, Qt::Key_Return);
        // For example, "Ion  Vasile" in the first name field reads as "Ion Vasile" and finds
        // number 12, but not number 120, whose first name is just Ion.
        EXPECT_EQ(numere(), c.gasite);
    }
}

TEST_F(Fereastra, TheDossierNumberTypedAloneWithEnterListsThatDossiersApplications)
{
    primarie("P");
    dosar(1, "Popescu", "Ion", "1800101123456", 2, 12);
    dosar(2, "Popa", "Maria", "2850202123456", 2, 2);
    dosar(3, "Ionescu", "Pop", "1900303123456", 6, 120);
    // Dossier numbers 77, 78 and 79 for families 1 to 3, unlike any key or application number
    // here, so a search in the wrong column finds nothing.
    BD().exec("UPDATE Familii SET NrDosar = FamilieID + 76");
    // A second application, number 13, in the first family: one dossier number has to bring up
    // both.
    BD().exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, Stare, TipCerere, MembruID1) VALUES (4, 1, 13, 2, 1, 1)");
    frmMain& f = deschide();
    sui->clear();
    interior(f).lstStare->clearSelection();
    QLineEdit* nrDosar = interior(f).txtCauta[5];
    nrDosar->setFocus();
    QTest::keyClicks(nrDosar, "77");
    QTest::keyClick(nrDosar, Qt::Key_Return);
    // 77 is 1 + 76, the first family, which holds applications 12 and 13.
    EXPECT_EQ(numere(), (QStringList{"12", "13"}));
    EXPECT_EQ(interior(f).lblRezul->text(), "2 cereri\r\n");
    EXPECT_EQ(nrDosar->text(), "");

    // A dossier number that is no number finds nothing and says so; the text stays.
    QTest::keyClicks(nrDosar, "7a");
    QTest::keyClick(nrDosar, Qt::Key_Return);
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 0);
    EXPECT_EQ(sui->messages(), QStringList{"Nr dosar trebuie sa fie un numar. Nu exista nici un dosar cu acest numar."});
    // After a refused number the text stays for the clerk to correct, unlike after a search that
    // ran, which empties the fields.
    EXPECT_EQ(nrDosar->text(), "7a");
}

TEST_F(Fereastra, NonNumericApplicationNumberFindsNothingAndSaysSo)
{
    // The refused number empties the list and does not leave the old rows standing, so that they
    // cannot be taken for its result.
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 2, 12);
    frmMain& f = deschide();
    sui->clear();
    interior(f).txtCauta[3]->setText("12a");
    interior(f).cmdCauta_Click();
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 0);
    EXPECT_EQ(interior(f).lblRezul->text(), " Nu exista nici o cerere");
    EXPECT_EQ(sui->messages(), QStringList{"Nr cerere trebuie sa fie un numar. Nu exista nici o cerere cu acest numar."});
    EXPECT_EQ(interior(f).txtCauta[3]->text(), "12a");
}

// The opposite of a mistyped number: when the search cannot run at all, the old list and the typed
// text both stay, so it can be tried again.
TEST_F(Fereastra, SearchOnAnUnreachableDatabaseLeavesTheListAsItWas)
{
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 2, 12);
    frmMain& f = deschide();
    sui->clear();
    // Changed after the opening, so the window has its rows already and the search is the first to
    // meet the missing folder.
    setariInMemorie().CaleBD = dir.file("nu-exista");
    interior(f).txtCauta[1]->setText("Pop");
    interior(f).cmdCauta_Click();
    EXPECT_EQ(sui->messages().size(), 1);
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 1);
    EXPECT_EQ(interior(f).txtCauta[1]->text(), "Pop");
}

// ---- panes ----

TEST_F(Fereastra, PanesFollowTheSelectedApplication)
{
    // One application has inquiries but no decisions, one has decisions but no inquiries and one
    // has neither, so each pane and its buttons can be seen to follow on their own.
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 2, 1);
    dosar(2, "Avram", "Ana", {}, 2, 2);
    dosar(3, "Zamfir", "Dan", {}, 2, 3);
    ancheta(1, 2, QDate(2013, 3, 5), "3");
    ancheta(2, 2, QDate(2014, 3, 5), "4");
    dispozitie(1, 1, 50, QDate(2014, 1, 2), 1);
    dispozitie(2, 1, 51, QDate(2015, 1, 2), 5);
    frmMain& f = deschide();

    // Inquiries but no decisions.
    const QRect r = f.lvwCereri->visualRect(interior(f).modelCereri->index(1, ColNrCerere));
    // A real click on the cell's centre for the first choice; the later ones go through
    // selecteaza().
    QTest::mouseClick(f.lvwCereri->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(interior(f).randSelectat(), 1);
    EXPECT_EQ(interior(f).CerereAfisata(), 2);
    EXPECT_EQ(panou(interior(f).lvwAnchete, 1), (QStringList{"05.03.2014", "05.03.2013"}));
    // Inquiry 1 is the older one, so the current item is again the last row and not the top one.
    EXPECT_EQ(interior(f).lvwAnchete->currentItem()->text(0), "1");
    EXPECT_EQ(interior(f).lvwDispozitii->topLevelItemCount(), 0);
    EXPECT_TRUE(interior(f).cmdEditAncheta->isEnabled());
    EXPECT_FALSE(interior(f).cmdEditDisp->isEnabled());
    EXPECT_FALSE(interior(f).cmdPrintDisp->isEnabled());
    EXPECT_EQ(interior(f).lblExplic->text(), "Anchetele lui Avram Ana.");
    EXPECT_EQ(interior(f).ExplicDispozitii(), "");
    EXPECT_EQ(f.RecCereri->integer("CerereID"), 2);
    EXPECT_EQ(f.RecAnchete.size(), 2);

    // Decisions but no inquiries.
    selecteaza(0);
    // Decision kinds 5 and 1 by their names, the later date first.
    EXPECT_EQ(panou(interior(f).lvwDispozitii, 3), (QStringList{"INCETARE", "ACORDARE"}));
    EXPECT_EQ(panou(interior(f).lvwDispozitii, 1), (QStringList{"51", "50"}));
    EXPECT_EQ(interior(f).lvwAnchete->topLevelItemCount(), 0);
    EXPECT_FALSE(interior(f).cmdEditAncheta->isEnabled());
    EXPECT_TRUE(interior(f).cmdEditDisp->isEnabled());
    EXPECT_TRUE(interior(f).cmdDelDisp->isEnabled());
    // The label names the owner of the page in front: no inquiries, no text.
    EXPECT_EQ(interior(f).lblExplic->text(), "");
    interior(f).opt[1]->click();
    // The label belongs to the page in front: it was empty on the inquiries' page and names the
    // holder once the decisions' page is shown, with the same application selected.
    EXPECT_EQ(interior(f).lblExplic->text(), "Dispozitiile lui Popescu Ion.");
    interior(f).opt[0]->click();

    // Neither.
    selecteaza(2);
    EXPECT_EQ(interior(f).lvwAnchete->topLevelItemCount(), 0);
    EXPECT_EQ(interior(f).lvwDispozitii->topLevelItemCount(), 0);
    EXPECT_FALSE(interior(f).cmdEditAncheta->isEnabled());
    EXPECT_FALSE(interior(f).cmdEditDisp->isEnabled());

    // Deleted meanwhile by another PC: the first click says so, the row
    // leaves the list and the next row is shown.
    BD().exec("DELETE FROM Cereri WHERE CerereID = 1");
    sui->clear();
    // The window learns of the deletion while reading the application for the panes, so the choice
    // of the row is itself what finds it.
    selecteaza(0);
    EXPECT_EQ(sui->messages(), QStringList{"Cererea nr. 1 a fost stearsa de alt utilizator. A fost scoasa din lista."});
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 2);
    // pozitia() gives the row of an application by its key, or -1 when the list does not hold it.
    EXPECT_EQ(interior(f).modelCereri->pozitia(1), -1);
    // After a removal the count is written without the line end that a search puts after it, so
    // the two texts are not equal character for character.
    EXPECT_EQ(interior(f).lblRezul->text(), "2 cereri");
    ASSERT_TRUE(f.RecCereri.has_value());
    // Which row is selected next is left open here. The rule is that the panes and RecCereri stand
    // on the same application.
    EXPECT_EQ(interior(f).CerereAfisata(), f.RecCereri->integer("CerereID"));

    // The page buttons show one page at a time.
    interior(f).opt[1]->click();
    EXPECT_EQ(interior(f).pagini->currentWidget(), interior(f).picMain[1]);
    interior(f).opt[0]->click();
    EXPECT_EQ(interior(f).pagini->currentWidget(), interior(f).picMain[0]);
}

// The register damaged under the list: the rows that cannot be read say
// so in the holder's cell (no figure), the log gets one line however often
// the list is painted, and neither the search's first row nor a row chosen
// after leaves another family's inquiries and decisions in the panes: they
// are empty and say the application cannot be read. No menu opens on such
// a row.
TEST_F(Fereastra, ARowThatCannotBeReadLeavesNothingOfAnotherFamilyInThePanes)
{
    // The first application gets an inquiry and a decision and is shown before the damage, so
    // there is something of it that could wrongly remain in the panes.
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 2, 1);
    dosar(2, "Avram", "Ana", {}, 2, 2);
    ancheta(1, 1, QDate(2014, 3, 5), "3");
    dispozitie(1, 1, 50, QDate(2014, 1, 2), 1);
    frmMain& f = deschide();
    selecteaza(0);
    ASSERT_EQ(interior(f).lvwAnchete->topLevelItemCount(), 1);
    ASSERT_EQ(interior(f).lvwDispozitii->topLevelItemCount(), 1);

    // The families' pages are damaged: the keys read, the rows do not.
    StricaTabela(BD().file(), "Familii");
    // Must exist before the search, as the line it looks for is written when the rows are first
    // read.
    const JurnalPrins jurnal;
    sui->clear();
    interior(f).cmdCauta_Click();
    ASSERT_EQ(sui->messages().size(), 1);
    // The keys can still be read, so the list has its two rows; it is their contents that fail.
    // The single message checked above is for the search as a whole, not one for each row.
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 2);
    // Checks both pages, since the label's text depends on the page in front, and goes back to the
    // first page so that it can be called again from the same state.
    const auto paneleGoale = [&] {
        EXPECT_EQ(interior(f).lvwAnchete->topLevelItemCount(), 0);
        EXPECT_EQ(interior(f).lvwDispozitii->topLevelItemCount(), 0);
        EXPECT_FALSE(interior(f).cmdEditDisp->isEnabled());
        EXPECT_FALSE(interior(f).cmdDelDisp->isEnabled());
        // 0 stands for no application: the panes must not claim the selected row's application
        // when it could not be read.
        EXPECT_EQ(interior(f).CerereAfisata(), 0);
        EXPECT_EQ(interior(f).lblExplic->text(), frmMain::TextPanouriNecitite());
        interior(f).opt[1]->click();
        EXPECT_EQ(interior(f).lblExplic->text(), frmMain::TextPanouriNecitite());
        interior(f).opt[0]->click();
    };
    paneleGoale();
    // Painted and asked for again and again: one line in the log.
    for (int i = 0; i < 5; ++i) {
        // Each repaint makes the view ask the model for the cells again, and coloana() asks once
        // more, which is what would fill the log if each failure were written.
        f.lvwCereri->viewport()->repaint();
        EXPECT_EQ(coloana(ColSolicitant), (QStringList{TextCerereNecitita(), TextCerereNecitita()}));
        EXPECT_EQ(coloana(ColVenitTotal), (QStringList{"", ""}));
    }
    EXPECT_EQ(jurnal.linii().filter("Randurile listei nu au putut fi citite").size(), 1) << jurnal.linii().join('\n').toStdString();

    // The other row chosen: the error told, the panes still empty.
    sui->clear();
    selecteaza(1);
    ASSERT_EQ(sui->messages().size(), 1);
    // An empty result means that the helper found nothing to object to in the wording of the
    // message.
    EXPECT_EQ(test::MotivNeromanesc(sui->messages()[0]), QString());
    paneleGoale();
    // Its menu does not open.
    auto* meniu = f.findChild<QMenu*>(QStringLiteral("mnuListaCereri"));
    ASSERT_NE(meniu, nullptr);
    // Asks for the menu as the view does on a right click, at a point inside the second row.
    emit f.lvwCereri->customContextMenuRequested(
        f.lvwCereri->visualRect(interior(f).modelCereri->index(1, ColSolicitant)).center());
    EXPECT_FALSE(meniu->isVisible());
}

// A right click on a row whose application another PC deleted: the click's
// own selection says so and takes the row out; the menu does not open on the
// row that comes under the mouse (another family's). A right click on a row
// still there opens it.
TEST_F(Fereastra, ARightClickOnARowDeletedElsewhereOpensNoMenu)
{
    // The deleted application is the middle one, so when its row goes, Zamfir's moves up to the
    // same place under the mouse.
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 2, 1);
    dosar(2, "Avram", "Ana", {}, 2, 2);
    dosar(3, "Zamfir", "Ion", {}, 2, 3);
    frmMain& f = deschide();
    selecteaza(0);
    auto* meniu = f.findChild<QMenu*>(QStringLiteral("mnuListaCereri"));
    ASSERT_NE(meniu, nullptr);
    QWidget* vedere = f.lvwCereri->viewport();
    // A right click in its parts: the press, which selects the row, then the request for the menu,
    // then the release. The point is worked out before the press, as the press may take the row
    // away.
    const auto clicDreapta = [&](int rand) {
        const QPoint loc = f.lvwCereri->visualRect(interior(f).modelCereri->index(rand, ColSolicitant)).center();
        // On some platforms the press brings the menu request by itself. The spy tells whether it
        // did, so that the request is sent by hand just where needed and never twice.
        QSignalSpy cerut(f.lvwCereri, &QWidget::customContextMenuRequested);
        QTest::mousePress(vedere, Qt::RightButton, {}, loc);
        if (cerut.isEmpty()) { // the press alone does not ask for the menu here
            QContextMenuEvent e(QContextMenuEvent::Mouse, loc, vedere->mapToGlobal(loc));
            QApplication::sendEvent(vedere, &e);
        }
        QTest::mouseRelease(vedere, Qt::RightButton, {}, loc);
    };

    BD().exec("DELETE FROM Cereri WHERE CerereID = 2");
    sui->clear();
    // The press selects row 1, the window finds application 2 gone and takes it out. The request
    // that follows falls on application 3 and must be dropped.
    clicDreapta(1);
    EXPECT_EQ(sui->messages(), QStringList{"Cererea nr. 2 a fost stearsa de alt utilizator. A fost scoasa din lista."});
    EXPECT_EQ(numere(), (QStringList{"1", "3"}));
    EXPECT_FALSE(meniu->isVisible());

    // The same point as before, now over application 3, which exists: the menu opens and no
    // further message comes.
    clicDreapta(1);
    EXPECT_TRUE(meniu->isVisible());
    meniu->hide();
    EXPECT_TRUE(sui->messages().size() == 1);
}

// The decision to print gone with its application (deleted on another PC):
// told as the application's deletion, its row taken out of the list, and
// the panes show the next application's.
TEST_F(Fereastra, ADecisionGoneWithItsApplicationIsToldAsTheApplicationsDeletion)
{
    // The decision is chosen while it still exists and deleted behind the window's back, so
    // printing works from a pane that is out of date.
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 2, 1);
    dosar(2, "Avram", "Ana", {}, 2, 2);
    dispozitie(1, 1, 50, QDate(2014, 1, 2), 1);
    frmMain& f = deschide();
    selecteaza(0);
    ASSERT_EQ(interior(f).lvwDispozitii->topLevelItemCount(), 1);
    interior(f).lvwDispozitii->topLevelItem(0)->setSelected(true);
    BD().exec("DELETE FROM Dispozitii WHERE CerereID = 1");
    BD().exec("DELETE FROM Cereri WHERE CerereID = 1");
    sui->clear();
    interior(f).cmdPrintDisp->click();
    // One message, and about the application: the missing decision is not reported on its own,
    // because its cause is the application's deletion.
    EXPECT_EQ(sui->messages(), QStringList{"Cererea nr. 1 a fost stearsa de alt utilizator. A fost scoasa din lista."});
    EXPECT_EQ(numere(), QStringList{"2"});
    EXPECT_EQ(interior(f).lvwDispozitii->topLevelItemCount(), 0);
    EXPECT_EQ(interior(f).CerereAfisata(), 2);
}

// The holder renamed while the application is edited (the member editor,
// then OK in the application editor): the panes' label names the holder as
// the list's row now does.
TEST_F(Fereastra, ThePanesLabelNamesTheHolderAsRenamedInTheEditor)
{
    // The application has both an inquiry and a decision, so the label has a name to show on
    // either page.
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 2, 1);
    ancheta(1, 1, QDate(2014, 3, 5), "3");
    dispozitie(1, 1, 50, QDate(2014, 1, 2), 1);
    frmMain& f = deschide();
    selecteaza(0);
    interior(f).opt[1]->click();
    ASSERT_EQ(interior(f).lblExplic->text(), "Dispozitiile lui Popescu Ion.");
    // Does in the register what the member editor would have done and closes with OK. The window
    // must then read the name again and not reuse the one it had.
    sui->onDialog("frmAddCerere", [](QDialog&) {
        BD().exec("UPDATE Membrii SET Nume = 'Ionescu', Prenume = 'Ioana' WHERE MembruID = 1");
        return int(QDialog::Accepted);
    });
    interior(f).cmdEdit->click();
    EXPECT_EQ(interior(f).modelCereri->celula(0, ColSolicitant), "Ionescu Ioana");
    EXPECT_EQ(interior(f).lblExplic->text(), "Dispozitiile lui Ionescu Ioana.");
    // The page that was not in front at the time of the change has to show the new name too.
    interior(f).opt[0]->click();
    EXPECT_EQ(interior(f).lblExplic->text(), "Anchetele lui Ionescu Ioana.");
}

TEST_F(Fereastra, ANewDecisionOrInquiryIsTheSelectedRowAndAChangedOneStaysSo)
{
    // The decisions and the inquiry are stored before the opening, so that both panes hold rows
    // and a new one can land among them.
    primarie("P");
    familie(1);
    persoana(1, "Popescu", "Ion");
    Cerere c;
    c.id = 1;
    c.copii = 2;
    cerere(c);
    dispozitie(1, 1, 50, QDate(2014, 1, 2), 1);
    dispozitie(2, 1, 51, QDate(2015, 1, 2), 5);
    ancheta(1, 1, QDate(2013, 3, 5), "3");
    frmMain& f = deschide();
    QTreeWidget* dispozitii = interior(f).lvwDispozitii;
    QTreeWidget* anchete = interior(f).lvwAnchete;

    // The new decision is dated after the others: the list shows it first.
    sui->onDialog("frmAddDispozitie", [](QDialog&) {
        dispozitie(3, 1, 52, QDate(2016, 1, 2), 1);
        return int(QDialog::Accepted);
    });
    interior(f).cmdAddDisp_Click();
    // Decision 3, of 2016, goes on top because the list runs from the newest date down. The
    // selection therefore cannot be left at the row number it had before.
    ASSERT_EQ(panou(dispozitii, 0), (QStringList{"3", "2", "1"}));
    ASSERT_NE(dispozitii->currentItem(), nullptr);
    EXPECT_EQ(dispozitii->currentItem()->text(0), "3");
    // Current and selected are two separate things in a tree widget. Both are checked, as other
    // actions on the pane work on the chosen row.
    EXPECT_TRUE(dispozitii->currentItem()->isSelected());

    // A changed one keeps the selection.
    dispozitii->setCurrentItem(dispozitii->topLevelItem(1));
    // An OK with no new row: the pane is filled again, and decision 2 has to be found in it and
    // made current once more.
    sui->onDialog("frmAddDispozitie", [](QDialog&) { return int(QDialog::Accepted); });
    interior(f).cmdEditDisp_Click();
    EXPECT_EQ(dispozitii->currentItem()->text(0), "2");

    // The same for an inquiry.
    sui->onDialog("frmAddAnchete", [](QDialog&) {
        ancheta(2, 1, QDate(2016, 3, 5), "4");
        return int(QDialog::Accepted);
    });
    interior(f).cmdAddAncheta_Click();
    ASSERT_EQ(panou(anchete, 0), (QStringList{"2", "1"}));
    EXPECT_EQ(anchete->currentItem()->text(0), "2");
}

TEST_F(Fereastra, AfterTheIsrRecalculationTheListShowsTheNewAmounts)
{
    primarie("P");
    // Both amounts start at 100, so the rows can be told apart only by what the recalculation
    // adds.
    for (qint64 id : {1, 2}) {
        familie(id);
        persoana(id, "Popescu", "Ion");
        Cerere c;
        c.id = id;
        c.cuantum = 100;
        cerere(c);
    }
    frmMain& f = deschide();
    selecteaza(1);
    EXPECT_EQ(coloana(ColCuantum), (QStringList{"100", "100"}));
    // The recalculation, as the ISR window stores it.
    sui->onDialog("frmISR", [](QDialog&) {
        // Adds each application's own key: 101 and 102. One amount shown in both rows, or the two
        // exchanged, would be noticed.
        BD().exec("UPDATE Cereri SET Cuantum = Cuantum + CerereID");
        return int(QDialog::Accepted);
    });
    f.findChild<QAction*>("mnuISR")->trigger();
    EXPECT_EQ(coloana(ColCuantum), (QStringList{"101", "102"}));
    // The list was filled again, yet the second row is still the selected one: a refilling after
    // ISR does not go back to the first row as a search does.
    EXPECT_EQ(interior(f).randSelectat(), 1);
    // Closed without a recalculation: the list is not read again.
    sui->onDialog("frmISR", [](QDialog&) {
        // Writes 0 and then cancels. If the window read the list after a cancel, the zeros would
        // show; the old 101 and 102 prove that it did not.
        BD().exec("UPDATE Cereri SET Cuantum = 0");
        return int(QDialog::Rejected);
    });
    f.findChild<QAction*>("mnuISR")->trigger();
    EXPECT_EQ(coloana(ColCuantum), (QStringList{"101", "102"}));
}

TEST_F(Fereastra, PanesAfterASearchFollowTheFirstRowAndAreEmptiedWhenNothingIsFound)
{
    // Each of the first two has a decision and only the second an inquiry, so after the search
    // nothing of Popescu's may be left on either page.
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 2, 1);
    dosar(2, "Avram", "Ana", {}, 2, 2);
    dosar(3, "Avramescu", "Dan", {}, 2, 3);
    dispozitie(1, 1, 50, QDate(2014, 1, 2), 1);
    dispozitie(2, 2, 60, QDate(2015, 1, 2), 5);
    ancheta(1, 2, QDate(2015, 3, 4));
    frmMain& f = deschide();
    // The decisions' page is brought to the front before the search, to see that the search
    // refreshes the label of whichever page is shown.
    interior(f).opt[1]->click();
    EXPECT_EQ(interior(f).lblExplic->text(), "Dispozitiile lui Popescu Ion.");

    // A full search: the first row found is selected and its application is in the panes.
    interior(f).lstStare->clearSelection();
    interior(f).txtCauta[1]->setText("Avr");
    interior(f).cmdCauta_Click();
    EXPECT_EQ(numere(), (QStringList{"2", "3"}));
    EXPECT_EQ(interior(f).randSelectat(), 0);
    // "Avr" matches Avram and Avramescu. The first of them becomes the selected row without a
    // click, and the record sets and both panes follow it.
    EXPECT_EQ(interior(f).CerereAfisata(), 2);
    EXPECT_EQ(f.RecCereri->integer("CerereID"), 2);
    EXPECT_EQ(panou(interior(f).lvwDispozitii, 1), QStringList{"60"});
    EXPECT_EQ(interior(f).lblExplic->text(), "Dispozitiile lui Avram Ana.");
    interior(f).opt[0]->click();
    EXPECT_EQ(interior(f).lblExplic->text(), "Anchetele lui Avram Ana.");
    EXPECT_TRUE(interior(f).cmdEditDisp->isEnabled());

    // A search that finds nothing: nobody's inquiries and decisions, their buttons off.
    interior(f).txtCauta[1]->setText("Nimeni");
    interior(f).cmdCauta_Click();
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 0);
    EXPECT_EQ(interior(f).CerereAfisata(), 0);
    EXPECT_EQ(interior(f).lvwAnchete->topLevelItemCount(), 0);
    EXPECT_EQ(interior(f).lvwDispozitii->topLevelItemCount(), 0);
    // The record sets behind the panes are emptied with them, so nothing that reads RecAnchete or
    // RecDispozitii can still act on the application shown before.
    EXPECT_TRUE(f.RecAnchete.isEmpty());
    EXPECT_TRUE(f.RecDispozitii.isEmpty());
    for (QPushButton* b : {interior(f).cmdEditAncheta, interior(f).cmdDelAncheta, interior(f).cmdEditDisp, interior(f).cmdDelDisp, interior(f).cmdPrintDisp})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(interior(f).lblExplic->text(), "");
    interior(f).opt[1]->click();
    EXPECT_EQ(interior(f).lblExplic->text(), "");
}

// The panes show the selected application of the list: whichever way the
// list loses its rows, they empty and their buttons go off; when rows are
// left, they show the one selected.
TEST_F(Fereastra, ThePanesFollowTheListWhenItLosesItsRows)
{
    // Builds a search to be run later. It copies its arguments, as the returned function outlives
    // this call; the two pointers are to string literals, which last. `stari` holds places in the
    // state list, each the state's code less one.
    const auto cauta = [](const char* cnp, const char* nume, std::vector<int> stari) {
        return [=](frmMain& f) {
            interior(f).lstStare->clearSelection();
            for (int s : stari)
                interior(f).lstStare->item(s)->setSelected(true);
            interior(f).txtCauta[0]->setText(QString::fromLatin1(cnp));
            interior(f).txtCauta[1]->setText(QString::fromLatin1(nume));
            interior(f).cmdCauta->click();
        };
    };
    // The deletion asks first, so the Yes is queued before the click.
    const auto sterge = [this](frmMain& f) {
        sui->answer(Answer::Yes);
        interior(f).cmdDelete->click();
    };
    struct Caz {
        const char* nume;
        // May be left empty, when the list as opened already has Popescu's application first. The
        // loop tests it before calling.
        std::function<void(frmMain&)> inainte; // the list with Popescu's application first
        std::function<void(frmMain&)> actiune;
        qint64 ramasa;                         // the application the panes show after, 0 for none
        // Compared without the blanks at its ends, as the wording after a deletion and after a
        // search differs in them. A deletion that empties the list leaves "0 cereri", not the
        // sentence a search gives.
        QString rezultat;
    };
    const Caz cazuri[] = {
        {"its one application found by CNP, deleted", cauta("1800101123456", "", {1}), sterge, 0, "0 cereri"},
        {"the first of two applications found, deleted", cauta("", "Pop", {1}), sterge, 2, "1 cereri"},
        {"a search that finds nobody", {}, cauta("", "Nimeni", {1}), 0, " Nu exista nici o cerere"},
        {"a state no application is in", {}, cauta("", "", {4}), 0, " Nu exista nici o cerere"},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        // All the cases run in one test and so on one database: each starts by emptying the tables
        // and filling them anew, and then opens a new window on them.
        for (const char* t : {"Familii", "Membrii", "Cereri", "Anchete", "Dispozitii"})
            BD().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        dosar(1, "Popescu", "Ion", "1800101123456");
        dosar(2, "Popa", "Maria", "2850202123456");
        ancheta(1, 1, QDate(2013, 3, 5), "3");
        ancheta(2, 1, QDate(2014, 3, 5), "4");
        dispozitie(1, 1, 50, QDate(2014, 1, 2), 1);
        ancheta(3, 2, QDate(2015, 3, 5), "2");
        dispozitie(2, 2, 60, QDate(2015, 1, 2), 1);
        frmMain& f = deschide();
        if (caz.inainte)
            caz.inainte(f);
        // The starting point has to be Popescu's application with its panes full. Otherwise an
        // empty pane after the action would prove nothing.
        ASSERT_EQ(interior(f).CerereAfisata(), 1);
        ASSERT_EQ(interior(f).lvwAnchete->topLevelItemCount(), 2);
        ASSERT_EQ(interior(f).lblExplic->text(), "Anchetele lui Popescu Ion.");

        caz.actiune(f);
        EXPECT_EQ(interior(f).lblRezul->text().trimmed(), caz.rezultat.trimmed());
        EXPECT_EQ(interior(f).CerereAfisata(), caz.ramasa);
        const std::vector<QPushButton*> butoane{interior(f).cmdEditAncheta, interior(f).cmdDelAncheta,
                                                interior(f).cmdEditDisp, interior(f).cmdDelDisp,
                                                interior(f).cmdPrintDisp};
        if (caz.ramasa == 0) {
            EXPECT_EQ(interior(f).modelCereri->rowCount(), 0);
            EXPECT_EQ(interior(f).lvwAnchete->topLevelItemCount(), 0);
            EXPECT_EQ(interior(f).lvwDispozitii->topLevelItemCount(), 0);
            EXPECT_TRUE(f.RecAnchete.isEmpty());
            EXPECT_TRUE(f.RecDispozitii.isEmpty());
            for (QPushButton* b : butoane)
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_EQ(interior(f).lblExplic->text(), "");
            interior(f).opt[1]->click();
            EXPECT_EQ(interior(f).lblExplic->text(), "");
        } else {
            EXPECT_EQ(panou(interior(f).lvwAnchete, 1), QStringList{"05.03.2015"});
            EXPECT_EQ(panou(interior(f).lvwDispozitii, 1), QStringList{"60"});
            // Popa has one inquiry and one decision, so with that application in the panes all
            // five buttons must be on again.
            for (QPushButton* b : butoane)
                EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_EQ(interior(f).lblExplic->text(), "Anchetele lui Popa Maria.");
        }
    }
}

TEST_F(Fereastra, PaneCellsShowShortDatesKindNamesAndEmptyNulls)
{
    // Three inquiries and three decisions with the awkward values among them: a missing date, a
    // kind with no name and no kind at all.
    primarie("P");
    dosar(1, "A", "a", {});
    ancheta(1, 1, QDate(2013, 4, 2), "3", "Expira");
    ancheta(2, 1, QDate(2014, 1, 9), "4");
    ancheta(3, 1, QDate(), "5");
    dispozitie(1, 1, 100, QDate(2013, 5, 1), 1, 82.0);
    dispozitie(2, 1, 101, QDate(2014, 2, 1), 99);
    dispozitie(3, 1, 102, QDate(2015, 2, 1), std::nullopt);
    frmMain& f = deschide();
    const auto rand = [](QTreeWidget* l, int i) {
        QStringList celule;
        for (int c = 0; c < l->columnCount(); ++c)
            celule << l->topLevelItem(i)->text(c);
        return celule;
    };
    ASSERT_EQ(interior(f).lvwAnchete->topLevelItemCount(), 3);
    EXPECT_EQ(rand(interior(f).lvwAnchete, 0), (QStringList{"2", "09.01.2014", "4", "", "", ""}));
    EXPECT_EQ(rand(interior(f).lvwAnchete, 1), (QStringList{"1", "02.04.2013", "3", "", "", "Expira"}));
    // The inquiry without a date stands last, below the older ones, with an empty cell and no
    // made-up date.
    EXPECT_EQ(rand(interior(f).lvwAnchete, 2)[1], "");
    ASSERT_EQ(interior(f).lvwDispozitii->topLevelItemCount(), 3);
    // The last two cells are the month and the year of the decision's date, 1 February 2015, as
    // plain numbers. The missing kind and the missing amount are empty.
    EXPECT_EQ(rand(interior(f).lvwDispozitii, 0), (QStringList{"3", "102", "01.02.2015", "", "", "2", "2015"}));
    // Kind 99 has no name and shows an empty cell, not the number.
    EXPECT_EQ(rand(interior(f).lvwDispozitii, 1)[3], "");
    // The amount 82.0 shows as "82", without decimals.
    EXPECT_EQ(rand(interior(f).lvwDispozitii, 2), (QStringList{"1", "100", "01.05.2013", "ACORDARE", "82", "5", "2013"}));
}

// ---- the notice ----

TEST_F(Fereastra, NoticeSlidesUpWhenACertificateExpiresThisMonth)
{
    // The certificate expires today, so whatever the day it falls in the current month, which is
    // the one the notice's text names.
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 7);
    adeverinta(1, 1, 1, QDate::currentDate());
    setariInMemorie().NotificareActe = 1;
    frmMain& f = deschide();
    ASSERT_TRUE(f.picNotific->isVisible());
    EXPECT_EQ(f.picNotific->linii(),
              (QStringList{"Aveti acte care expira in luna " + NumeLuni[QDate::currentDate().month()] + " !",
                           "Click pentru a detalii."}));
    EXPECT_TRUE(f.Timer1->isActive());
    const int start = f.picNotific->y();
    int pasi = 0;
    // Plays the animation without waiting for it: the timer's handler is called until it stops its
    // own timer. The limit of 100 counts steps that moved the notice.
    while (f.Timer1->isActive() && pasi < 100) {
        const int y = f.picNotific->y();
        interior(f).Timer1_Timer();
        // A call that does not move the notice, such as the one that just stops the timer, is not
        // a step.
        if (f.picNotific->y() != y)
            ++pasi;
    }
    EXPECT_EQ(pasi, 18);
    // Upwards is towards smaller y, so the start less the end is positive: 18 equal steps of
    // Twips(60). The step is converted first and then multiplied, as the notice moves by whole
    // pixels.
    EXPECT_EQ(start - f.picNotific->y(), 18 * Twips(60));

    // At rest it keeps its distance to the bottom right corner when the window changes size.
    f.showNormal();
    // Taken out of full screen first, since a set size holds for a normal window. The two
    // distances are measured at this size and must be the same after it grows by 100 and 60
    // pixels.
    f.resize(900, 700);
    const int dreapta = f.width() - f.picNotific->geometry().right();
    const int jos = f.height() - f.picNotific->geometry().bottom();
    f.resize(1000, 760);
    EXPECT_EQ(f.width() - f.picNotific->geometry().right(), dreapta);
    EXPECT_EQ(f.height() - f.picNotific->geometry().bottom(), jos);
    EXPECT_GT(jos, 0);
    // The notice keeps its place through the change of size alone; the animation does not start
    // again.
    EXPECT_FALSE(f.Timer1->isActive());
}

TEST_F(Fereastra, NoNoticeWhenSwitchedOffOrNothingExpires)
{
    // Two near misses: a certificate that expires now but on an application in state 3, and an
    // application in state 2 whose certificate expired a year ago.
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 3);
    adeverinta(1, 1, 1, QDate::currentDate());
    dosar(2, "Avram", "Ana", {}, 2);
    adeverinta(2, 2, 2, QDate::currentDate().addYears(-1));
    setariInMemorie().NotificareActe = 1;
    EXPECT_FALSE(deschide().picNotific->isVisible());

    // In state 2 the first application's certificate counts. With the option off the notice still
    // stays away.
    BD().exec("UPDATE Cereri SET Stare = 2 WHERE CerereID = 1");
    setariInMemorie().NotificareActe = 0;
    EXPECT_FALSE(deschide().picNotific->isVisible());
    // Shows that the second opening had something to tell, so it was the option that kept the
    // notice back.
    EXPECT_TRUE(w->ActeCareExpira());
}

TEST_F(Fereastra, TheNoticeTickedInTheOptionsShowsAtOnce)
{
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 2);
    adeverinta(1, 1, 1, QDate::currentDate());
    setariInMemorie().NotificareActe = 0;
    setariInMemorie().FontSize[0] = 10; // the options window's OK needs a font size
    setariInMemorie().AppWord = 1;      // and its two lists, as a settings file gives them
    setariInMemorie().DataCerereTiparita = 1;
    frmMain& f = deschide();
    ASSERT_FALSE(f.picNotific->isVisible());
    // Runs the options window once, with the tick set as given and then closed by OK or by cancel.
    // It goes through *w and so also serves the second window opened below.
    const auto optiuni = [this](bool bifat, bool ok) {
        sui->onDialog("frmOptiuni", [bifat, ok](QDialog& d) {
            auto& o = static_cast<frmOptiuni&>(d);
            o.chkNotifActe->setChecked(bifat);
            if (!ok)
                return int(QDialog::Rejected);
            o.cmdOK_Click();
            return d.result();
        });
        interior(*w).mnuOptiuni->trigger();
    };
    // Ticked, then the window cancelled: nothing.
    optiuni(true, false);
    // The tick was set in the dialog but never saved, so it must have no effect.
    EXPECT_FALSE(f.picNotific->isVisible());
    // Ticked and saved: the notice slides up at once.
    optiuni(true, true);
    // Checks first that the option was stored. If OK refused, its messages are printed, and the
    // missing notice below has its explanation.
    EXPECT_EQ(setari().NotificareActe, 1) << sui->messages().join("; ").toStdString();
    ASSERT_TRUE(f.picNotific->isVisible());
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.picNotific->linii().value(0),
              "Aveti acte care expira in luna " + NumeLuni[QDate::currentDate().month()] + " !");

    // Ticked with nothing expiring: no notice.
    BD().exec("UPDATE Adeverinte SET DataExpAdev = ?", {QDate::currentDate().addYears(1)});
    // Back to off before the new window opens, so that saving the tick is again a change from off
    // to on.
    setariInMemorie().NotificareActe = 0;
    frmMain& g = deschide();
    optiuni(true, true);
    EXPECT_FALSE(g.picNotific->isVisible());
}

TEST_F(Fereastra, TheNoticeOpensTheExpiringListAndTheMenuThePupilsCertificates)
{
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 2);
    adeverinta(1, 1, 1, QDate::currentDate());
    setariInMemorie().NotificareActe = 1;
    frmMain& f = deschide();
    ASSERT_TRUE(f.picNotific->isVisible());
    // -1 until the handler has run, which tells a window that never opened from one that opened
    // empty.
    int randuri = -1;
    sui->onDialog("frmListaActeExpira", [&](QDialog& d) {
        auto& lista = static_cast<frmListaActeExpira&>(d);
        randuri = lista.lstV->topLevelItemCount();
        // Renewed meanwhile: nothing expires any more and the notice goes.
        BD().exec("UPDATE Adeverinte SET DataExpAdev = ?", {QDate::currentDate().addYears(1)});
        // The list reads the register again while its window is still open, and the notice has to
        // vanish at that moment, not when the window closes.
        lista.AfisLista();
        EXPECT_FALSE(f.picNotific->isVisible());
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(f.picNotific, Qt::LeftButton);
    EXPECT_EQ(randuri, 1);
    EXPECT_EQ(sui->dialogsShown(), (QStringList{"frmListaActeExpira"}));

    sui->onDialog("frmAdeverinte", [](QDialog& d) { return int(d.findChild<QTreeWidget*>("lvwCereri") ? QDialog::Rejected : -1); });
    interior(f).mnuAdev->trigger();
    EXPECT_EQ(sui->dialogsShown().last(), "frmAdeverinte");
}

// ---- no enabled control is inert ----

// Every button and menu entry of the window, and the notice, over a filled
// register (town-hall data, applications with inquiries and decisions, the
// web-form files, a certificate that expires this month). A control whose
// window or action is not built yet is disabled; the issue that builds a
// window changes its row here.
TEST_F(Fereastra, EveryControlsStateOverAFilledRegister)
{
    // Whatever could switch a control on is present here, so a control that is off or hidden is so
    // for good and not for want of data.
    primarie("Primaria Vadeni");
    dosar(1, "Popescu", "Ion", "1800101123456", 2, 1);
    dosar(2, "Avram", "Ana", "2800101123456", 6, 2);
    ancheta(1, 1, QDate(2014, 3, 5), "3");
    dispozitie(1, 1, 50, QDate(2014, 1, 2), 1);
    adeverinta(1, 1, 1, QDate::currentDate());
    fisiereFormular();
    setariInMemorie().NotificareActe = 1;
    frmMain& f = deschide();
    // Run by hand, since it too sets the web form's buttons. The states are then those the clerk
    // sees after the start.
    interior(f).TimerMSG_UPD_Timer();
    ASSERT_EQ(interior(f).CerereAfisata(), 1);

    // The expected state of one control. Shown and enabled are independent: cmdExit is hidden and
    // yet enabled.
    struct Control {
        const char* nume;
        bool aratat;
        bool activ;
    };
    const Control tabel[] = {
        // search frame
        {"cmdCauta", true, true},
        {"cmdExit", false, true},
        {"Command1", false, true},
        // button bar
        {"cmdAdd", true, true},
        {"cmdEdit", true, true},
        {"cmdDelete", true, true},
        {"cmdCerere", true, true},
        {"cmdSelect", true, true},
        {"cmdPrintAncheta", true, true},
        {"cmdFisaCalcul", true, true},
        {"cmdDeclaratie", true, true},
        // page buttons
        {"opt(0)", true, true},
        {"opt(1)", true, true},
        {"opt(2)", false, true},
        {"opt(3)", false, true},
        // inquiries and decisions
        {"cmdAddAncheta", true, true},
        {"cmdEditAncheta", true, true},
        {"cmdDelAncheta", true, true},
        {"cmdAddDisp", true, true},
        {"cmdEditDisp", true, true},
        {"cmdDelDisp", true, true},
        {"cmdPrintDisp", true, true},
        // the notice (its click opens the list of expiring certificates)
        {"picNotific", true, true},
        // menus
        {"mnuDatePrimarie", true, true},
        {"mnuBarem", true, true},
        {"mnuJudete", false, false},
        {"mnuSate", true, true},
        {"mnuMotive", true, true},
        {"mnuSetLunaCurenta", true, true},
        {"mnuISR", true, true},
        {"mnuGenAnNou", true, true},
        {"mnuExit", true, true},
        {"mnuCerereGoala", true, true},
        {"mnucerereMod", true, true},
        {"mnuAnchetaGoala", true, true},
        {"mnuCerereSelectata", false, false},
        // the printed forms: of the selected application, and blank
        {"mnuFormularCerere", true, true},
        {"mnuFormularAncheta", true, true},
        {"mnuFormularModificari", true, true},
        {"mnuFormularCerereGol", true, true},
        {"mnuFormularAnchetaGol", true, true},
        {"mnuFormularModificariGol", true, true},
        {"mnuAdev", true, true},
        {"mnuMembrii", true, true},
        {"mnuToateDisp", true, true},
        {"mnuAnexa2", true, true},
        {"mnuFisa", true, true},
        {"mnuBorderou", true, true},
        {"mnuRap", true, true},
        {"mnuRap2", false, false},
        {"mnuIncalzire", true, true},
        {"mnuPassword", true, true},
        {"mnuMentenanta", true, true},
        {"mnuImport", true, true},
        {"mnuOptiuni", true, true},
        // the help menu is hidden: none of its entries is offered
        {"mnuContinut", false, false},
        {"mnuIndex", false, false},
        {"mnuAbout", false, true},
        // the pop-up of the form annexes
        {"mnuAnexa1", true, true},
        {"mnuAnexa1a", true, true},
    };

    // The window's real controls: its push buttons, the notice, and the
    // entries of its menus (a hidden menu hides its entries).
    QHash<QString, std::pair<bool, bool>> reale;
    // Shown: not hidden itself (the decision buttons sit on a page that is not in front).
    for (QPushButton* b : f.findChildren<QPushButton*>())
        reale.insert(b->objectName(), {!b->isHidden(), b->isEnabled()});
    // The notice is clicked like a button but is not a QPushButton, so it has to be added by
    // itself.
    reale.insert(f.picNotific->objectName(), {!f.picNotific->isHidden(), f.picNotific->isEnabled()});
    for (QAction* titlu : f.menuBar()->actions()) {
        QMenu* m = titlu->menu();
        if (!m)
            continue;
        // An entry counts as shown only when its menu is shown as well. mnuCerere is hidden in the
        // bar but opened by a button, so its entries do reach the clerk.
        const bool meniuAratat = titlu->isVisible() || m == interior(f).mnuCerere;
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                reale.insert(a->objectName(), {meniuAratat && a->isVisible(), a->isEnabled()});
    }
    QStringList inTabel;
    for (const Control& c : tabel) {
        inTabel << c.nume;
        // Stops at a name the window does not have: the lookups below would otherwise return a
        // default pair and could agree with the table by chance.
        ASSERT_TRUE(reale.contains(c.nume)) << c.nume;
        EXPECT_EQ(reale.value(c.nume).first, c.aratat) << c.nume;
        EXPECT_EQ(reale.value(c.nume).second, c.activ) << c.nume;
    }
    // A control the table does not know fails here.
    QStringList necunoscute;
    // The other direction: the loop above finds controls missing from the window, this one those
    // missing from the table. A new button or menu entry therefore needs its row there.
    for (auto it = reale.cbegin(); it != reale.cend(); ++it)
        if (!inTabel.contains(it.key()))
            necunoscute << it.key();
    EXPECT_TRUE(necunoscute.isEmpty()) << necunoscute.join(", ").toStdString();
}

// ---- printed forms and heating aid ----

// The forms of the selected application are offered only while one is
// selected (in the Acte menu and the list's own menu); each opens for that
// application, the blank ones for none.
TEST_F(Fereastra, ThePrintedFormsFollowTheSelectedApplication)
{
    primarie("Primaria Vadeni");
    dosar(1, "Popescu", "Ion", "1800101123456", 2, 1);
    dosar(2, "Avram", "Ana", "2800101123456", 2, 2);
    frmMain& f = deschide();
    // Gives null for a name that does not exist, which is why the three entries are asserted
    // before they are used.
    const auto gasit = [&](const char* nume) { return f.findChild<QAction*>(QString::fromLatin1(nume)); };
    const QList<QAction*> selectate = {gasit("mnuFormularCerere"), gasit("mnuFormularAncheta"),
                                        gasit("mnuFormularModificari")};
    for (QAction* a : selectate)
        ASSERT_NE(a, nullptr);
    auto* meniuLista = f.findChild<QMenu*>(QStringLiteral("mnuListaCereri"));
    ASSERT_NE(meniuLista, nullptr);
    // The list's menu holds the very same action objects as the Acte menu, in the same order, so
    // enabling or triggering one acts in both places.
    EXPECT_EQ(meniuLista->actions(), selectate);
    EXPECT_EQ(f.lvwCereri->contextMenuPolicy(), Qt::CustomContextMenu);

    selecteaza(1);
    for (QAction* a : selectate)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // Clears the selection but leaves the current index where it was. The entries must go by the
    // selection.
    f.lvwCereri->selectionModel()->clearSelection();
    for (QAction* a : selectate)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (const char* gol : {"mnuFormularCerereGol", "mnuFormularAnchetaGol", "mnuFormularModificariGol"})
        EXPECT_TRUE(gasit(gol)->isEnabled()) << gol;

    selecteaza(1);
    // The key of the chosen application, to be compared with the one each form was opened for. The
    // blank forms are given 0.
    const qint64 aleasa = interior(f).modelCereri->rand(1).CerereID;
    // One menu entry, the window it opens, and the mode and application that window must have
    // received.
    struct Caz {
        const char* intrare;
        const char* fereastra;
        int tip;
        qint64 cerere;
    };
    const Caz cazuri[] = {
        {"mnuFormularCerere", "frmPrint", 1, aleasa},      {"mnuFormularAncheta", "frmPrint", 2, aleasa},
        {"mnuFormularModificari", "frmPrintM", 1, aleasa}, {"mnuFormularCerereGol", "frmPrint", 3, 0},
        {"mnuFormularAnchetaGol", "frmPrint", 4, 0},       {"mnuFormularModificariGol", "frmPrintM", 3, 0},
    };
    for (const Caz& c : cazuri) {
        // Starting values no form can have, so a handler that did not run cannot pass for a right
        // result.
        int tip = -1;
        qint64 cerere = -1;
        sui->clear();
        sui->onDialog("frmPrint", [&](QDialog& d) {
            // Read inside the handler because the form exists only while it is shown.
            tip = static_cast<frmPrint&>(d).Tip;
            cerere = static_cast<frmPrint&>(d).context().CerereID;
            return int(QDialog::Rejected);
        });
        sui->onDialog("frmPrintM", [&](QDialog& d) {
            tip = static_cast<frmPrintM&>(d).Tip;
            cerere = static_cast<frmPrintM&>(d).context().CerereID;
            return int(QDialog::Rejected);
        });
        gasit(c.intrare)->trigger();
        EXPECT_EQ(sui->dialogsShown(), QStringList{QString::fromLatin1(c.fereastra)}) << c.intrare;
        EXPECT_EQ(tip, c.tip) << c.intrare;
        EXPECT_EQ(cerere, c.cerere) << c.intrare;
    }
}

// The heating-aid statements: chosen by name; without "Incalzire.db" the
// clerk is told and nothing is made; without an active session the window says so.
TEST_F(Fereastra, TheHeatingAidEntryAsksForTheStatementAndTellsWhatIsMissing)
{
    primarie("P");
    frmMain& f = deschide();
    QAction* mnuIncalzire = f.findChild<QAction*>(QStringLiteral("mnuIncalzire"));
    ASSERT_NE(mnuIncalzire, nullptr);
    sui->clear();
    QStringList situatii;
    // Notes the statements offered and picks one by its text, so the test does not depend on its
    // place in the list.
    sui->onDialog("frmAlegeStat", [&](QDialog& d) {
        auto* lista = d.findChild<QListWidget*>(QStringLiteral("lstStat"));
        situatii.clear();
        for (int i = 0; i < lista->count(); ++i)
            situatii << lista->item(i)->text();
        lista->setCurrentRow(int(situatii.indexOf(QStringLiteral("Stat de plata lemne"))));
        return int(QDialog::Accepted);
    });
    mnuIncalzire->trigger();
    EXPECT_TRUE(situatii.contains(QStringLiteral("Centralizator gaz colectiv")));
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].startsWith(QStringLiteral("Nu exista baza de date a ajutoarelor de incalzire "
                                                             "\"Incalzire.db\"")));
    // Asking for a statement must not create the missing database as a side effect.
    EXPECT_FALSE(QFile::exists(QDir(setari().CaleBD).filePath(QStringLiteral("Incalzire.db"))));
    EXPECT_EQ(sui->dialogsShown(), QStringList{QStringLiteral("frmAlegeStat")});

    // An empty heating-aid file: the window opens in the mode chosen and tells there is no session.
    {
        // Opening creates the file with nothing in it. The block closes it again before the window
        // opens it for itself.
        Database bazaIncalzire;
        incalzire::DeschideBaza(bazaIncalzire, setari().CaleBD);
    }
    // Clears what was recorded and not the handlers: the one for frmAlegeStat, given above, still
    // makes the choice here.
    sui->clear();
    int mod = 0;
    sui->onDialog("frmGrid", [&](QDialog& d) {
        mod = static_cast<frmGrid&>(d).Tip;
        return int(QDialog::Rejected);
    });
    mnuIncalzire->trigger();
    // Mode 5 is what "Stat de plata lemne" leads to: the choice by text reaches the window as its
    // number.
    EXPECT_EQ(mod, 5);
    EXPECT_EQ(sui->messages(), QStringList{incalzire::MesajFaraSesiune()});

    // Cancel chooses nothing.
    sui->clear();
    sui->onDialog("frmAlegeStat", [](QDialog&) { return int(QDialog::Rejected); });
    mnuIncalzire->trigger();
    EXPECT_EQ(sui->dialogsShown(), QStringList{QStringLiteral("frmAlegeStat")});
    EXPECT_TRUE(sui->messages().isEmpty());
}

// ---- keyboard ----

TEST_F(Fereastra, AccessKeysDoNotClashAndAltCSearches)
{
    // Two applications, so that the search started by Alt+C further down has one to leave out.
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 2, 1);
    dosar(2, "Zamfir", "Dan", {}, 2, 2);
    frmMain& f = deschide();
    // Letter to the name of the control that took it, so a clash can name both.
    QHash<QString, QString> litere;
    for (QPushButton* b : f.findChildren<QPushButton*>()) {
        // Buttons on a page that is not in front are passed over: two pages never show together
        // and may share a letter.
        if (!b->isVisibleTo(&f))
            continue;
        const QString tasta = QKeySequence::mnemonic(b->text()).toString();
        if (tasta.isEmpty())
            continue;
        EXPECT_FALSE(litere.contains(tasta)) << tasta.toStdString() << ": " << b->objectName().toStdString() << " and "
                                             << litere.value(tasta).toStdString();
        litere.insert(tasta, b->objectName());
    }
    EXPECT_EQ(litere.value(QKeySequence(Qt::ALT | Qt::Key_C).toString()), "cmdCauta");
    // Every menu has a letter of its own, which no button of the window (on
    // any page of the panes) takes.
    for (QPushButton* b : f.findChildren<QPushButton*>())
        if (const QString tasta = QKeySequence::mnemonic(b->text()).toString(); !tasta.isEmpty())
            litere.insert(tasta, b->objectName());
    QList<QAction*> meniuri;
    for (QAction* a : f.menuBar()->actions()) {
        if (!a->isVisible())
            continue;
        const QKeySequence tasta = QKeySequence::mnemonic(a->text());
        EXPECT_FALSE(tasta.isEmpty()) << a->text().toStdString();
        // By now the letters of the buttons on every page are in the table, as a menu must not
        // clash with any of them, whichever page is in front.
        EXPECT_FALSE(litere.contains(tasta.toString())) << tasta.toString().toStdString() << ": " << a->text().toStdString()
                                                        << " and " << litere.value(tasta.toString()).toStdString();
        litere.insert(tasta.toString(), a->text());
        meniuri << a;
    }
    EXPECT_EQ(meniuri.size(), 5);
    // Every entry of every menu, the hidden ones and the list's own menu too,
    // has a letter no other entry of its menu takes.
    QList<QMenu*> toate;
    // Hidden menus are included here, and the list's own menu is added after them since it is not
    // in the bar.
    for (QAction* a : f.menuBar()->actions())
        if (a->menu())
            toate << a->menu();
    toate << f.findChild<QMenu*>(QStringLiteral("mnuListaCereri"));
    for (QMenu* m : toate) {
        ASSERT_NE(m, nullptr);
        // A new table for each menu: entries of different menus may share a letter, as only one
        // menu is open at a time.
        QHash<QString, QString> inMeniu;
        for (QAction* a : m->actions()) {
            if (a->isSeparator())
                continue;
            const QString tasta = QKeySequence::mnemonic(a->text()).toString();
            EXPECT_FALSE(tasta.isEmpty()) << m->objectName().toStdString() << ": " << a->text().toStdString();
            EXPECT_FALSE(inMeniu.contains(tasta)) << tasta.toStdString() << ": " << a->text().toStdString() << " and "
                                                  << inMeniu.value(tasta).toStdString();
            inMeniu.insert(tasta, a->text());
        }
    }

    f.activateWindow();
    // Access keys work in the active window alone, so the test cannot go on before it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    interior(f).lstStare->clearSelection();
    interior(f).txtCauta[1]->setFocus();
    interior(f).txtCauta[1]->setText("Zam");
    QTest::keyClick(interior(f).txtCauta[1], Qt::Key_C, Qt::AltModifier);
    // A button pressed by its access key is clicked a moment later, after it has been shown
    // pressed. The result can be read only once that click is done.
    ASSERT_TRUE(test::ApasareTerminata(&f));
    EXPECT_EQ(numere(), QStringList{"2"});
    EXPECT_EQ(interior(f).txtCauta[1]->text(), "");

    // Each menu opens by its letter.
    for (QAction* a : meniuri) {
        SCOPED_TRACE(a->text().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        const QKeySequence tasta = QKeySequence::mnemonic(a->text());
        // The key goes to whichever widget has the focus, as on a real keyboard, and the window
        // must still take it for its menu.
        QTest::keyClick(QApplication::focusWidget(), tasta[0].key(), Qt::AltModifier);
        EXPECT_TRUE(AsteaptaStare([&] { return a->menu()->isVisible(); }, 5000));
        a->menu()->close();
        // The closed menu has to be gone before the next letter is sent, or that letter would go
        // to the menu.
        EXPECT_TRUE(AsteaptaStare([&] { return !QApplication::activePopupWidget(); }, 5000));
        f.activateWindow();
    }
    // Shift+F10 on the list opens its menu, as the Menu key does.
    auto* meniuLista = f.findChild<QMenu*>(QStringLiteral("mnuListaCereri"));
    ASSERT_NE(meniuLista, nullptr);
    f.lvwCereri->setFocus();
    ASSERT_TRUE(AsteaptaStare([&] { return f.lvwCereri->hasFocus(); }, 5000));
    f.lvwCereri->setCurrentIndex(interior(f).modelCereri->index(0, ColNrCerere));
    QTest::keyClick(f.lvwCereri, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(AsteaptaStare([&] { return meniuLista->isVisible(); }, 5000));
    // Its first entry is highlighted, Enter chooses it.
    EXPECT_EQ(meniuLista->activeAction(), f.findChild<QAction*>(QStringLiteral("mnuFormularCerere")));
    meniuLista->close();
}

// ---- readable list ----

TEST_F(Fereastra, DateNumberAndAmountColumnsSortByValue)
{
    // The values are chosen so that order by value and order by text differ in each column, and
    // one row has neither date nor amounts.
    primarie("P");
    struct Date {
        qint64 id;
        QDate data;
        std::optional<double> venit, cuantum;
        int membri;
    };
    const Date date[] = {
        {1, QDate(2014, 5, 2), 100, 9.5, 10},
        {2, QDate(2015, 1, 10), 9, 100, 2},
        {3, QDate(), std::nullopt, std::nullopt, 1},
        {4, QDate(2013, 12, 31), 1000.25, 82, 9},
    };
    // Each application gets its own family and holder, and its number is left alone, so the rows
    // are told apart by their keys.
    for (const Date& d : date) {
        familie(d.id);
        persoana(d.id, "N" + QString::number(d.id), "P");
        Cerere c;
        c.id = d.id;
        c.data = d.data;
        c.venit = d.venit;
        c.cuantum = d.cuantum;
        c.membri = d.membri;
        cerere(c);
    }
    frmMain& f = deschide();
    // Sorts by one column and gives the keys in the resulting order. The + 1 is there because the
    // click handler counts columns from 1.
    const auto ordine = [&](int coloana) {
        interior(f).lvwCereri_ColumnClick(coloana + 1);
        QStringList ids;
        for (int r = 0; r < interior(f).modelCereri->rowCount(); ++r)
            ids << QString::number(interior(f).modelCereri->rand(r).CerereID);
        return ids;
    };
    // As text these would read 10 Ianuarie before 2 Mai, 100 before 9, 1000.25 before 9.
    EXPECT_EQ(ordine(ColData), (QStringList{"3", "4", "1", "2"}));
    EXPECT_EQ(ordine(ColVenitTotal), (QStringList{"3", "2", "1", "4"}));
    EXPECT_EQ(ordine(ColNrMembrii), (QStringList{"3", "2", "4", "1"}));
    // Missing, 9.5, 82, 100, so applications 3, 1, 4, 2. A missing value comes before every
    // number.
    EXPECT_EQ(ordine(ColCuantum), (QStringList{"3", "1", "4", "2"}));
    // A row added to the sorted list takes its place by value.
    familie(5);
    persoana(5, "N5", "P");
    Cerere c;
    c.id = 5;
    c.cuantum = 50;
    cerere(c);
    f.Adaug = ModEditare::Adaugare;
    interior(f).AdaugaRandCerere(5);
    // The amount 50 belongs between 9.5 (row 1) and 82, which gives row 2. Without the sort the
    // new row would stand last, at row 4.
    EXPECT_EQ(interior(f).modelCereri->pozitia(5), 2);
}

TEST_F(Fereastra, ColumnsShowTheirTitlesAndLongestUsualValuesWholeAndTheAddressTakesTheRest)
{
    // One row with the widest value expected in each column. What fits here fits in ordinary use.
    primarie("P");
    familie(1, "Localitatea", "Lunga");
    persoana(1, "Popescu", "Ion", "1800101123456");
    Cerere c;
    c.id = 1;
    c.nr = 123456;
    c.stare = 7; // "MODIFICARE CUANTUM", the longest state
    c.data = QDate(2026, 9, 22);
    c.venit = 12345.67;
    c.cuantum = 1234.5;
    c.membri = 12;
    c.copii = 10;
    cerere(c);
    frmMain& f = deschide();
    // The widths below prove something only if these long texts are really what the cells show.
    ASSERT_EQ(interior(f).modelCereri->celula(0, ColData), "22 Septembrie 2026");
    ASSERT_EQ(interior(f).modelCereri->celula(0, ColStare), "MODIFICARE CUANTUM");
    QHeaderView* h = f.lvwCereri->header();
    // What the view and its header need for this row and the titles, the sort mark shown.
    h->setSortIndicatorShown(true);
    for (int col = 0; col < NrColoaneCereri; ++col) {
        if (h->isSectionHidden(col))
            continue;
        SCOPED_TRACE(ListaCereri::ColoaneCereri[col].titlu);
        EXPECT_GE(h->sectionSize(col), h->sectionSizeHint(col));
        // The holder and the address have no longest value to plan for, so for them the title
        // alone has to fit.
        if (col == ColSolicitant || col == ColAdresa)
            continue;
        // The width the view itself would give the column for its contents.
        const int latime = h->sectionSize(col);
        // Lets the view compute its own width for the contents and compares. The column is then
        // put back, as the sums further down need the window's own widths.
        f.lvwCereri->resizeColumnToContents(col);
        EXPECT_GE(latime, h->sectionSize(col));
        h->resizeSection(col, latime);
    }

    // At full screen the columns reach the right edge: the address takes what is left.
    f.showNormal();
    f.resize(1600, 950);
    QApplication::processEvents();
    int total = 0;
    for (int col = 0; col < NrColoaneCereri; ++col)
        if (!h->isSectionHidden(col))
            total += h->sectionSize(col);
    // The shown columns fill the view exactly: no empty strip on the right and no need to scroll
    // sideways.
    EXPECT_EQ(total, f.lvwCereri->viewport()->width());
    const int adresa = h->sectionSize(ColAdresa);
    EXPECT_GT(adresa, Twips(1700));
    // A wider column takes its room from the address.
    h->resizeSection(ColSolicitant, h->sectionSize(ColSolicitant) + 40);
    // The total stays the same: 40 pixels more for the holder are 40 fewer for the address.
    EXPECT_EQ(h->sectionSize(ColAdresa), adresa - 40);

    // The search button keeps its width whatever the result text.
    const int cauta = interior(f).cmdCauta->width();
    interior(f).lblRezul->setText(" Nu exista nici o cerere si nici nu va exista vreodata");
    QApplication::processEvents();
    // A changed label marks the layout for a later pass. activate() runs it now, so the width read
    // next is the final one.
    interior(f).fraCaut->layout()->activate();
    EXPECT_EQ(interior(f).cmdCauta->width(), cauta);
}

// ---- database errors never end the program ----

TEST_F(Fereastra, ABusyDatabaseIsReportedAndTheWindowGoesOn)
{
    // The messages are counted as they add up, one for each action tried on the busy database: 1,
    // then 2, then 3.
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 2, 1);
    dosar(2, "Avram", "Ana", {}, 2, 2);
    frmMain& f = deschide();
    sui->clear();
    {
        // Keeps the database locked, as another computer would, until the end of this block.
        BazaBlocata altPC;
        // A row chosen in the list.
        selecteaza(1);
        ASSERT_EQ(sui->messages().size(), 1);
        // A busy database is not a deletion: the row that could not be read stays in the list.
        EXPECT_EQ(interior(f).modelCereri->rowCount(), 2);
        // A search: the list and the fields stay as they were.
        interior(f).lstStare->clearSelection();
        interior(f).txtCauta[1]->setText("Avr");
        interior(f).cmdCauta_Click();
        EXPECT_EQ(sui->messages().size(), 2);
        EXPECT_EQ(interior(f).modelCereri->rowCount(), 2);
        EXPECT_EQ(interior(f).txtCauta[1]->text(), "Avr");
        // The active month window from the menu: reported, the window stays open.
        sui->onDialog("frmChLunaAn", [](QDialog& d) {
            auto& w = static_cast<frmChLunaAn&>(d);
            w.txtLuna->setText("3");
            w.txtAn->setText("2024");
            w.cmdOK_Click();
            // OK could not store the month, so the window has no result yet and would stay open
            // with the text as typed. The handler then cancels it.
            EXPECT_EQ(w.result(), 0);
            EXPECT_EQ(w.txtLuna->text(), "3");
            return int(QDialog::Rejected);
        });
        interior(f).mnuSetLunaCurenta->trigger();
        EXPECT_EQ(sui->messages().size(), 3);
    }
    // Once the other PC lets go, the same search works.
    interior(f).txtCauta[1]->setText("Avr");
    interior(f).cmdCauta_Click();
    EXPECT_EQ(numere(), QStringList{"2"});
    EXPECT_TRUE(f.isVisible());
}

// Once the register is found damaged, nothing that would write it asks the
// clerk anything or shows a file dialog first: each such action says at once
// that nothing can be written, and the register keeps its rows.
TEST_F(Fereastra, OnADamagedRegisterEveryWriteIsRefusedBeforeAnyQuestion)
{
    // All the rows have to be written before the damage, since nothing can be written after it.
    dosar(9, QStringLiteral("Pop"), QStringLiteral("Ion"), QStringLiteral("1800101010015"));
    ancheta(1, 9, QDate(2024, 3, 1));
    dispozitie(1, 9, 10, QDate(2024, 3, 2), 1, 100);
    BD().exec("INSERT INTO Motive (MotivID, Denumire) VALUES (1, 'Venit peste limita')");
    StricaRegistrul();

    frmMain& f = deschide();
    selecteaza(0);
    for (QTreeWidget* panou : {interior(f).lvwAnchete, interior(f).lvwDispozitii}) {
        ASSERT_EQ(panou->topLevelItemCount(), 1);
        panou->setCurrentItem(panou->topLevelItem(0));
        // Each pane's row is made current and selected, so that a deletion has something to act on
        // and cannot be turned down for lack of a choice.
        panou->topLevelItem(0)->setSelected(true);
    }
    frmMentenanta mentenanta;
    frmMotive motive;
    // Chosen for the same reason: with nothing selected the action could stop before it reached
    // the check on the damaged register.
    motive.SelecteazaPozitie(0);
    frmGenerareAn luni;
    luni.SelecteazaPozitie(0);
    // The set-up may have stored payment months of its own, so their number is noted here and
    // compared after the attempts.
    const int nrLuni = BD().scalar("SELECT COUNT(*) FROM StatePlata").toInt();
    const struct {
        const char* ce;
        std::function<void()> fa;
    } scrieri[] = {
        {"an application deleted", [&] { interior(f).cmdDelete_Click(); }},
        {"an inquiry deleted", [&] { interior(f).cmdDelAncheta_Click(); }},
        {"a decision deleted", [&] { interior(f).cmdDelDisp_Click(); }},
        {"an import", [] { EXPECT_FALSE(ImportDinAltaBaza()); }},
        {"a maintenance change", [&] { mentenanta.cmdRecalculStare_Click(); }},
        {"a reason deleted", [&] { motive.cmdDelete_Click(); }},
        {"a payment month deleted", [&] { luni.cmdDelete_Click(); }},
    };
    for (const auto& s : scrieri) {
        SCOPED_TRACE(s.ce);
        sui->clear();
        // A Yes is left ready for any question. It must still be unused after the action, which
        // shows that the refusal came before the asking.
        sui->answer(Answer::Yes);
        s.fa();
        EXPECT_EQ(sui->messages(), QStringList{TextBazaDeteriorata()});
        // The refusal is the one thing shown. A question or a choice of file before it would make
        // the count 2.
        EXPECT_EQ(sui->shown().size(), 1) << "asked, or a file picked, first";
        EXPECT_FALSE(sui->allRepliesUsed());
    }
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Cereri").toInt(), 1);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Anchete").toInt(), 1);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt(), 1);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Motive").toInt(), 1);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM StatePlata").toInt(), nrLuni);
}

TEST_F(Fereastra, TheNoticeShowsItsWholeText)
{
    frmMain& f = deschide();
    const QString linia = "Aveti acte care expira in luna Septembrie !";
    // The text is drawn directly, so the width is tested on a given line and not on the current
    // month's.
    f.picNotific->Deseneaza(linia, "Click pentru a detalii.");
    // The width has to hold the left margin of Twips(150) and the whole line in the notice's own
    // font.
    EXPECT_GE(f.picNotific->width(), Twips(150) + QFontMetrics(f.picNotific->font()).horizontalAdvance(linia));
}

// Shrunk to its smallest, the window still shows every button's caption whole.
TEST_F(Fereastra, TheSmallestWindowKeepsEveryButtonsCaption)
{
    frmMain& f = deschide();
    f.showNormal();
    f.resize(f.minimumSizeHint());
    // Qt does not make a window smaller than its minimum, so asking for one pixel brings it to the
    // smallest size a clerk could reach.
    f.resize(1, 1);
    QApplication::processEvents();
    int vazute = 0;
    for (QPushButton* b : f.findChildren<QPushButton*>()) {
        // Buttons with one or two characters or none are narrow on purpose; cmdSelect is checked
        // by itself below.
        if (!b->isVisible() || b->text().trimmed().size() < 3)
            continue;
        ++vazute;
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString() << " '" << b->text().toStdString() << "'";
    }
    // Guards the loop: had it passed over nearly every button, it would have proved nothing.
    EXPECT_GE(vazute, 8);
    // The pop-up button beside "Tiparire cerere selectata" stays narrow.
    EXPECT_LE(interior(f).cmdSelect->width(), Twips(315) + 8);
}

// After an import, of another register or of a foreign register, the list
// shows the new applications at once with the register's count, whether it
// showed the register at the start or not, and past its first page.
TEST_F(Fereastra, AfterAnImportTheListShowsTheNewApplicationsAtOnce)
{
    primarie("P");
    BD().exec("UPDATE DatePrimarie SET Judet = 'Iasi', Localitate = 'Lunca'");
    // One import: whether the list is filled at the opening, whether the source is the foreign
    // tables or a file, and how many applications it should add to the one already there.
    struct Caz {
        const char* nume;
        int afisCereri;
        bool strain;
        int noi;
    };
    const Caz cazuri[] = {
        {"another register, the list shown at the start", 1, false, 2},
        {"another register, the list empty at the start", 0, false, 2},
        {"another register longer than the list's first page", 1, false, 200},
        {"a foreign register", 1, true, 1},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // The window of the case before is closed first, so that none stands over the tables while
        // they are emptied.
        w.reset();
        for (const char* t : {"CereriMembrii", "Cereri", "Familii", "Membrii"})
            BD().exec(QStringLiteral("DELETE FROM %1").arg(t));
        // The foreign tables are made inside the register itself by one of the cases. Dropping
        // them lets the cases run in any order.
        for (const char* t : {"dbo_persoane", "dbo_familie", "dbo_documente_persoane", "dbo_strazi", "dbo_blocuri",
                              "dbo_apartamente", "dbo_valori_relatie_rudenie", "dbo_valori_ocupatie", "dbo_venituri_familie"})
            BD().exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(t));
        TempFolder alt;
        const QString fisier = alt.file("Kestrova105.mdb");
        // A different and well-formed CNP for each person, by splitting the key over two
        // arguments: key 201 gives 1 and 201, key 1001 would give 2 and 1. Equal ones could be
        // taken for the same person.
        const auto cnp = [](qint64 id) { return gendata::CNP(QDate(1980, 1, 1), true, 1 + int(id / 1000), int(id % 1000)); };
        if (c.strain) {
            dosar(1, "Pop", "Ion", cnp(1), 2, 1);
            BD().exec("CREATE TABLE dbo_persoane (id, Nume, Prenume, cui, act_serie, act_numar, id_loc, id_strada, "
                      "id_nr_postal, id_nr_bloc, id_nr_ap, scara)");
            BD().exec("CREATE TABLE dbo_familie (id, id_pers_titular, id_pers_membru, id_relatie_rudenie, id_ocupatie)");
            BD().exec("CREATE TABLE dbo_documente_persoane (id_pers_doc, id_tip_doc, nr_doc)");
            BD().exec("CREATE TABLE dbo_blocuri (id_nr_postal, Nume)");
            BD().exec("CREATE TABLE dbo_venituri_familie (id_pers, id_sursa_venit, Valoare)");
            for (const char* t : {"dbo_strazi", "dbo_apartamente", "dbo_valori_relatie_rudenie", "dbo_valori_ocupatie"})
                BD().exec(QStringLiteral("CREATE TABLE %1 (id, Nume)").arg(t));
            // The smallest foreign register: person 7, who is the holder and sole member of the
            // family. The document row below gives the number 902, which the list must show after
            // the import.
            BD().exec("INSERT INTO dbo_persoane (id, Nume, Prenume, cui) VALUES (7, 'Marin', 'Ioana', ?)",
                      {gendata::CNP(QDate(1975, 1, 1), false, 1, 10)});
            BD().exec("INSERT INTO dbo_familie VALUES (1, 7, 7, 1, 1)");
            BD().exec("INSERT INTO dbo_documente_persoane VALUES (7, 2, '902')");
        } else {
            // Writes the old application and the new ones together, numbered from 901, because the
            // file to import is made as a copy of the register itself.
            for (qint64 id = 1; id <= 1 + c.noi; ++id) {
                dosar(id, "Pop", "Ion", cnp(id), 2, 900 + id);
                BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (?, ?, 1)", {id, id});
            }
            // Applications as the editor stores them: each with its date.
            BD().exec("UPDATE Cereri SET DataCerere = '2026-11-02' WHERE DataCerere IS NULL");
            // The copy has to be taken between the filling and the deletion below: earlier it
            // would lack the new applications, later they would be gone.
            ASSERT_TRUE(QFile::copy(BD().file(), fisier));
            // The register keeps its first application; the file holds them all.
            for (const auto& [t, k] : {std::pair{"Cereri", "CerereID"}, std::pair{"Familii", "FamilieID"},
                                       std::pair{"Membrii", "MembruID"}})
                BD().exec(QStringLiteral("DELETE FROM %1 WHERE %2 > 1").arg(QString::fromLatin1(t), QString::fromLatin1(k)));
        }
        // Set before the opening, when it is read. With 0 the list starts empty, and the import
        // alone has to fill it.
        setariInMemorie().AfisCereri = c.afisCereri;
        frmMain& f = deschide();
        sui->clear();
        if (c.strain)
            sui->answer(Answer::Yes);
        else
            sui->text(fisier).answer(Answer::Yes); // asked: the file's dossiers have no number
        // 200 families without a number: their list goes to a file, which
        // the end offers to open ("Nu").
        const DocumenteTemporare documente;
        if (c.noi > ListaRanduri::InMesaj)
            sui->answer(Answer::No);
        f.findChild<QAction*>("mnuImport")->trigger();
        // Each queued reply was called for, so the import asked exactly the questions expected of
        // this case and none was skipped.
        EXPECT_TRUE(sui->allRepliesUsed());
        ASSERT_FALSE(sui->messages().isEmpty());
        EXPECT_TRUE(sui->messages().last().startsWith("Import terminat.")) << sui->messages().last().toStdString();
        // The application already there and the new ones. With 200 new ones that makes 201, and
        // the last has number 900 + 201 = 1101, beyond the list's first page.
        const int n = 1 + c.noi;
        EXPECT_EQ(interior(f).modelCereri->rowCount(), n);
        EXPECT_EQ(interior(f).lblRezul->text(), QString::number(n) + " cereri\r\n");
        const QStringList nr = numere();
        EXPECT_TRUE(nr.contains(c.strain ? "902" : QString::number(900 + n))) << nr.join(' ').toStdString();
        // The buttons have to come on as well, also where the list was empty until the import.
        EXPECT_TRUE(interior(f).cmdEdit->isEnabled());
    }
}

// The list's menu opened by the keys, the Menu key as Shift+F10: over the
// current row, its first entry that can be chosen highlighted, so Enter or
// the arrows act at once.
TEST_F(Fereastra, TheMenuKeyOpensTheListsMenuAsShiftF10Does)
{
    // The holder's row is selected, so the entries for the selected application are enabled and
    // the menu has something to highlight.
    primarie("P");
    dosar(1, "Popescu", "Ion", {}, 2, 1);
    frmMain& f = deschide();
    selecteaza(0);
    auto* meniu = f.findChild<QMenu*>(QStringLiteral("mnuListaCereri"));
    ASSERT_NE(meniu, nullptr);
    // One way of asking for the menu from the keyboard.
    struct Caz {
        const char* nume;
        Qt::Key tasta;
        Qt::KeyboardModifiers mod;
    };
    const Caz cazuri[] = {{"Menu", Qt::Key_Menu, Qt::NoModifier}, {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // The key must reach the list, so the focus is set and confirmed again for each case, the
        // menu having taken it in between.
        ASSERT_TRUE(test::Focalizeaza(f.lvwCereri, Qt::TabFocusReason));
        QTest::keyClick(f.lvwCereri, c.tasta, c.mod);
        ASSERT_TRUE(QTest::qWaitFor([&] { return meniu->isVisible(); }, 5000));
        // Works out the expected entry from the menu as it now is: the first that is shown,
        // enabled and not a separator.
        QAction* prima = nullptr;
        for (QAction* a : meniu->actions())
            if (!prima && a->isVisible() && a->isEnabled() && !a->isSeparator())
                prima = a;
        ASSERT_NE(prima, nullptr);
        EXPECT_EQ(meniu->activeAction(), prima);
        meniu->hide();
        // The next case waits for the menu to appear, and one still open from this case would pass
        // for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !meniu->isVisible(); }, 5000));
    }
}
