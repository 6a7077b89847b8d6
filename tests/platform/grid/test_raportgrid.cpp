/*
 * Checks report grids from set-up to printing: what an earlier report leaves behind, paper,
 * orientation and margins, the choice of printer, and the questions asked before pages are
 * printed. The two set-up tests start from one filled sheet, so that each kind of content can be
 * seen to go or to stay. The printing tests replace the tipareste callback of TiparireGrid with
 * one that records the page number, so the answers can be checked without a printer. Prompts are
 * answered by a scripted UI, except in the last test, which installs the real Qt boxes through
 * setUi and works them from timers while the modal call blocks.
 */
#include "platform/grid/grid.h"
#include "platform/grid/printers.h"
#include "platform/grid/raportgrid.h"
#include "support/testsupport.h"

#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/qtui.h"
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QMessageBox>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::grid;

namespace {

// A report of 30 rows and 6 columns with texts, merges, formats and lines.
Sheet raport30()
{
    Sheet s;
    s.SetCols(6);
    s.SetRows(30);
    // Row 0 and column 0 get texts too, so a test can tell the fixed cells that must survive from
    // the ones that must be emptied.
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 6; ++c)
            s.Cell(r, c).SetText(QStringLiteral("%1/%2").arg(r).arg(c));
    s.Range(2, 1, 2, 5).Merge();
    // The bottom edge of row 7 is the same line as the top edge of row 8, which is why the tests
    // look for it as hLine(8, 2).
    s.Range(7, 1, 7, 5).SetBorders(EdgeBottom, Thick);
    s.Range(8, 1, 8, 5).SetFontBold(true);
    s.SetRowHeight(4, 50);
    return s;
}

} // namespace

TEST(RaportGrid, InitGridClearsThePreviousReportButTheFixedRowAndColumn)
{
    Sheet s = raport30();
    InitGrid(s, 11, true, 36);
    EXPECT_EQ(s.Rows(), 30);
    EXPECT_EQ(s.Cols(), 6);
    for (int r = 1; r < 30; ++r) {
        EXPECT_EQ(s.Cell(r, 0).Text(), QStringLiteral("%1/0").arg(r));
        for (int c = 1; c < 6; ++c)
            EXPECT_TRUE(s.Cell(r, c).Text().isEmpty()) << r << "," << c;
    }
    EXPECT_EQ(s.Cell(0, 3).Text(), "0/3");
    EXPECT_TRUE(s.merges().empty());
    EXPECT_EQ(s.hLine(8, 2), LineNone);
    // The default font is bold here, so a bold cell font alone proves nothing. The check fails
    // only if the cell still carries a bold setting of its own from the old report.
    EXPECT_FALSE(s.cellFont(8, 2).bold && s.format(8, 2).bold.has_value());
    // Row 4 had its own height of 50; with that gone it follows the new default of 36.
    EXPECT_FALSE(s.RowHasOwnHeight(4));

    // The report look, the font and the row height of the settings; no
    // painting until the report is done.
    EXPECT_FALSE(s.AutoRedraw());
    EXPECT_EQ(s.Style(), StilRaport());
    EXPECT_EQ(s.Style().BackColorFixed, QColor(90, 158, 214));
    EXPECT_EQ(s.DefaultFont().name, "Arial");
    EXPECT_EQ(s.DefaultFont().size, 11);
    EXPECT_TRUE(s.DefaultFont().bold);
    EXPECT_EQ(s.DefaultRowHeight(), 36);

    // A grid of one row has nothing to clear.
    Sheet unRand;
    // Row 0 is the only row, and it is fixed, so its text must come through and the row count must
    // stay 1.
    unRand.SetRows(1);
    unRand.SetCols(4);
    unRand.Cell(0, 2).SetText("antet");
    InitGrid(unRand, 10, false, 36);
    EXPECT_EQ(unRand.Cell(0, 2).Text(), "antet");
    EXPECT_EQ(unRand.Rows(), 1);
}

TEST(RaportGrid, InitGridSablonKeepsTheTemplate)
{
    Sheet sablon = raport30();
    sablon.SetDefaultRowHeight(22);
    // The set-up changes the sheet it is given, so it works on a copy and the template stays as it
    // was for the second run below.
    Sheet s = sablon;
    InitGridSablon(s, "Times New Roman", 12, false, 0);
    EXPECT_EQ(s.Cell(5, 3).Text(), "5/3");
    EXPECT_EQ(s.merges().size(), 1u);
    EXPECT_EQ(s.hLine(8, 2), Thick);
    // Height 0: every row keeps the template's height, its default included.
    EXPECT_EQ(s.RowHeight(4), 50);
    EXPECT_EQ(s.DefaultRowHeight(), 22);
    EXPECT_EQ(s.DefaultFont().name, "Times New Roman");
    EXPECT_EQ(s.Style(), StilRaport());
    EXPECT_FALSE(s.AutoRedraw());

    Sheet t = sablon;
    InitGridSablon(t, "Arial", 10, false, 30);
    // A height other than 0 replaces the default, 22 becoming 30, but row 4 keeps the 50 set on
    // it.
    EXPECT_EQ(t.DefaultRowHeight(), 30);
    EXPECT_EQ(t.RowHeight(4), 50);
}

TEST(RaportGrid, PageSetupFromTheWindowsControls)
{
    struct Case {
        int format;
        bool portret;
        int hartie;
        int orientare;
    };
    const Case cases[] = {
        {0, true, PaperA3, Portrait},
        {1, false, PaperA4, Landscape},
        {2, false, PaperA5, Landscape},
        {-1, true, PaperA5, Portrait}, // no format: the paper stays as it was
    };
    // One sheet goes through all the cases, so each starts from the page setup left by the one
    // before and their order matters.
    Sheet s;
    s.PageSetup().PaperSize = PaperA5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        SetarePaginaGrid(s, {QStringLiteral("Imprimanta inexistenta"), c.format, c.portret});
        // Without a format there is no paper to compare here; the check after the loop covers that
        // case.
        if (c.format >= 0) {
            EXPECT_EQ(s.PageSetup().PaperSize, c.hartie);
        }
        EXPECT_EQ(s.PageSetup().Orientation, c.orientare);
        EXPECT_EQ(s.PageSetup().LeftMargin, 1.4);
        EXPECT_EQ(s.PageSetup().RightMargin, 0.5);
        EXPECT_EQ(s.PageSetup().TopMargin, 0.5);
        EXPECT_EQ(s.PageSetup().BottomMargin, 1.0);
    }
    // The third case set A5 and the fourth, with format -1, changed only the orientation, so A5
    // must still be there.
    EXPECT_EQ(s.PageSetup().PaperSize, PaperA5);
}

TEST(RaportGrid, AnUnknownPrinterLeavesTheCurrentOne)
{
    const QString inainte = CurrentPrinter();
    Sheet s;
    SetarePaginaGrid(s, {QStringLiteral("Imprimanta inexistenta"), 1, false});
    EXPECT_EQ(CurrentPrinter(), inainte);
    const QStringList instalate = InstalledPrinters();
    // With no printer installed there is nothing to switch to, and last() may not be called on an
    // empty list.
    if (instalate.isEmpty())
        return;
    SetarePaginaGrid(s, {instalate.last(), 1, false});
    EXPECT_EQ(CurrentPrinter(), instalate.last());
}

TEST(RaportGrid, WorkbookPageSetupSaysWhenNoFormatIsChosen)
{
    test::ScopedUi sui;
    Sheet s;
    SetarePaginaExcel(s, 0, true);
    EXPECT_EQ(s.PageSetup().PaperSize, PaperA3);
    EXPECT_EQ(s.PageSetup().Orientation, Portrait);
    EXPECT_TRUE(sui->messages().isEmpty());

    SetarePaginaExcel(s, -1, false);
    // A missing format is reported but does not stop the rest: the paper stays A3 from the first
    // call while the orientation still turns to landscape.
    EXPECT_EQ(sui->messages(), QStringList{"Nesetat formatul paginii!"});
    EXPECT_EQ(sui->shown().front().title, QString());
    EXPECT_EQ(s.PageSetup().PaperSize, PaperA3);
    EXPECT_EQ(s.PageSetup().Orientation, Landscape);
}

TEST(RaportGrid, PrintButtonsAskAndPrintWhatWasAnswered)
{
    Grid g;
    g.SetRows(3);
    g.AddItem("x");
    int setari = 0;
    QList<int> tiparite;
    TiparireGrid t(g, [&] { ++setari; });
    // Page 0 stands for all pages; any other value is the single page asked for.
    t.tipareste = [&](int pagina) {
        tiparite.append(pagina);
        return true;
    };

    test::ScopedUi sui;
    sui->answer(Answer::No);
    EXPECT_FALSE(t.TiparireToate());
    sui->answer(Answer::Yes);
    EXPECT_TRUE(t.TiparireToate());
    // Two calls but one entry: the refused one never reached the printing callback.
    EXPECT_EQ(tiparite, QList<int>{0});
    EXPECT_EQ(setari, 1); // No sets nothing up
    ASSERT_EQ(sui->shown().size(), 2);
    EXPECT_EQ(sui->shown()[0].text, "Doriti sa tipariti toate paginile?");
    EXPECT_EQ(sui->shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(sui->shown()[0].title, QString());

    // "Tiparire pagina": the answer is a page number read whole, or named.
    const QString interval = "Campul primeste un numar intre 1 si 32767.";
    // Named and quoted as the box itself tells a text it holds.
    const QString camp = "Campul \"Introduceti nr paginii pe care doriti sa o tipariti\": ";
    // A text that is refused gives one message, while an empty answer and a cancelled box end
    // quietly. Spaces around a number are ignored when it is read, so " 7 " prints page 7, yet a
    // refused text is quoted with its spaces, as in " 1e3 ".
    const struct {
        std::optional<QString> raspuns; // nothing: Anulare
        int pagina;                     // 0: nothing printed
        QString mesaj;
    } cazuri[] = {
        {"4", 4, {}},
        {" 7 ", 7, {}},
        {"", 0, {}},
        {std::nullopt, 0, {}},
        {"2e1", 0, camp + "\"2e1\" nu este un numar. Campul primeste doar cifre."},
        {" 1e3 ", 0, camp + "\" 1e3 \" nu este un numar. Campul primeste doar cifre."},
        {"2,5", 0, camp + "\"2,5\" nu poate fi pastrat. Campul primeste un numar intreg, fara zecimale."},
        {"70000", 0, camp + "\"70000\" nu poate fi pastrat. " + interval},
        {" 0", 0, camp + "\" 0\" nu poate fi pastrat. " + interval},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.raspuns.value_or("(Anulare)").toStdString());
        // The scripted UI, the list and the counter are shared by all cases; unless they are
        // reset, shown()[0] and the counts would still include the previous case.
        sui->clear();
        tiparite.clear();
        setari = 0;
        sui->reply(c.raspuns);
        EXPECT_EQ(t.TiparirePagina(), c.pagina != 0);
        // An empty QList of numbers is checked by isEmpty(): Qt 6.4's operator== hands memcmp the null data of
        // a list that never held anything (UBSan's "null pointer passed as argument").
        if (c.pagina)
            EXPECT_EQ(tiparite, QList<int>{c.pagina});
        else
            EXPECT_TRUE(tiparite.isEmpty()) << testing::PrintToString(tiparite);
        EXPECT_EQ(setari, c.pagina ? 1 : 0);
        EXPECT_EQ(sui->messages(), c.mesaj.isEmpty() ? QStringList{} : QStringList{c.mesaj});
        ASSERT_FALSE(sui->shown().empty());
        // The prompt comes first in the record; a message about a refused text follows it.
        EXPECT_EQ(sui->shown()[0].kind, ScriptedUi::Kind::InputBox);
        EXPECT_EQ(sui->shown()[0].text, "Introduceti nr paginii pe care doriti sa o tipariti");
        EXPECT_EQ(sui->shown()[0].title, "?");
    }
}

// The real input box: a text that is no page number stays in its field with
// a tip, and neither Enter nor a click on OK gets past it; a page typed after
// it is printed.
TEST(RaportGrid, ThePagePromptHoldsWhatIsNoPageNumber)
{
    Grid g;
    g.SetRows(3);
    g.AddItem("x");
    QList<int> tiparite;
    TiparireGrid t(g, [] {});
    t.tipareste = [&](int pagina) {
        tiparite.append(pagina);
        return true;
    };
    // setUi hands back the UI it replaces, which is held here until the end of the test.
    std::unique_ptr<Ui> scriptat = setUi(std::make_unique<QtUi>());
    const struct {
        const char* tastat;
        QString sfat;
    } cazuri[] = {
        {"2e1", "Campul primeste doar cifre."},
        {"2,5", "Campul primeste un numar intreg, fara zecimale."},
        {"1e3", "Campul primeste doar cifre."},
        {"99999", "Campul primeste un numar intre 1 si 32767."},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.tastat);
        tiparite.clear();
        // Shows that the timer callback really met the prompt; checked once the call returns.
        bool vazuta = false;
        QTimer ceas;
        ceas.setInterval(20);
        // TiparirePagina does not return while its box is open, so the test acts from this timer,
        // which fires inside the box's own event loop. Every 20 ms it looks for a visible input
        // dialog and does nothing until there is one.
        QObject::connect(&ceas, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            // Stopped before anything else, because the waits and message boxes below also process
            // events and would let this callback run again inside itself.
            ceas.stop();
            vazuta = true;
            QApplication::setActiveWindow(d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            auto* camp = d->findChild<QLineEdit*>();
            ASSERT_TRUE(camp);
            camp->setFocus();
            QTest::keyClicks(camp, c.tastat);
            // The tip need not be up as soon as the keys are sent, so it is waited for, up to 5
            // seconds.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == SfatCuEsc(c.sfat); }, 5000))
                << QToolTip::text().toStdString();
            QPushButton* ok = nullptr;
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == "&OK")
                    ok = b;
            ASSERT_TRUE(ok);
            // Enter, and a click on OK, name the field's fault in a message,
            // and the prompt stays.
            QString mesaj;
            QTimer raspuns;
            raspuns.setInterval(20);
            // The message box is modal too: the key press or click that opens it returns only
            // after it is closed. This second timer keeps its text and accepts it.
            QObject::connect(&raspuns, &QTimer::timeout, [&] {
                if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    raspuns.stop();
                    mesaj = m->text();
                    m->accept();
                }
            });
            for (const bool clic : {false, true}) {
                SCOPED_TRACE(clic ? "OK clicked" : "Enter");
                // Emptied so that the message from the Enter attempt cannot pass for one from the
                // click.
                mesaj.clear();
                raspuns.start();
                if (clic)
                    QTest::mouseClick(ok, Qt::LeftButton);
                else
                    QTest::keyClick(camp, Qt::Key_Return);
                // If no box came up the timer is still running; it is stopped here, and the empty
                // text fails the next check.
                raspuns.stop();
                EXPECT_TRUE(mesaj.contains(c.sfat)) << mesaj.toStdString();
                EXPECT_TRUE(d->isVisible());
                // The refused text is left as typed, so the click meets the same text as Enter
                // did.
                EXPECT_EQ(camp->text(), QString::fromLatin1(c.tastat));
            }
            // Corrected, the page is taken.
            camp->selectAll();
            // The selection makes the 3 replace the old text; otherwise "2e1" would become "2e13"
            // and be refused again.
            QTest::keyClicks(camp, "3");
            QTest::keyClick(camp, Qt::Key_Return);
        });
        // Started before the blocking call, since nothing after that call runs until the prompt
        // has closed.
        ceas.start();
        EXPECT_TRUE(t.TiparirePagina());
        EXPECT_TRUE(vazuta);
        // Only the corrected page is in the list, so neither refused attempt printed anything.
        EXPECT_EQ(tiparite, QList<int>{3});
    }
    setUi(std::move(scriptat));
}
