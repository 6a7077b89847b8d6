// The grid on screen: the demo window, editing with the window's handlers,
// selection, and redraw switched off.

#include "platform/grid/grid.h"
#include "support/griddemo.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::grid;

namespace {

void typeInto(Grid& g, const QString& keys)
{
    for (QChar ch : keys) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &g;
        QTest::keyClick(target, ch.toLatin1());
    }
}

void pressKey(Grid& g, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &g;
    QTest::keyClick(target, key, mods);
}

// An amounts grid as the household dialogs set it up: names in column 1
// (frozen), amounts typed into column 2, digits only, the row being edited
// yellow.
struct AmountsGrid {
    Grid g;
    QList<QPair<QPoint, QPoint>> moves; // (oldCol, oldRow) -> (newCol, newRow)
    int refuseRow = -1;
    int cancelMoveToRow = -1;

    AmountsGrid()
    {
        g.SetCols(3);
        g.SetRows(1);
        for (int i = 1; i <= 10; ++i)
            g.AddItem(QStringLiteral("Venit %1").arg(i));
        g.Column(1).SetWidth(300);
        g.Column(2).SetWidth(100);
        g.SetFrozenCols(2);
        QObject::connect(&g, &Grid::KeyPress, [](int& code) {
            if (code != 8 && code != ',' && code != '.' && (code < '0' || code > '9'))
                code = 0;
        });
        QObject::connect(&g, &Grid::EditStart, [this](int row, int, bool& cancel) {
            if (row == refuseRow) {
                cancel = true;
                return;
            }
            g.Cell(row, 2).SetBackColor(RgbValue(65535));
        });
        QObject::connect(&g, &Grid::AfterEdit, [this](int oldRow, int oldCol, int& newRow, int& newCol, bool& cancel) {
            if (newRow == cancelMoveToRow) {
                cancel = true;
                return;
            }
            moves.append({QPoint(oldCol, oldRow), QPoint(newCol, newRow)});
            g.Cell(oldRow, 2).SetBackColor(QColor(255, 255, 255));
            g.Cell(newRow, 2).SetBackColor(RgbValue(65535));
        });
        g.resize(500, 300);
        g.show();
        QApplication::setActiveWindow(&g);
        g.setFocus();
        g.SetActiveCell(1, 2);
        moves.clear();
    }
};

} // namespace

TEST(GridWidget, DemoWindowShowsAndPrintsToPdf)
{
    test::TempFolder tmp;
    std::unique_ptr<QWidget> w(makeGridDemoWindow());
    w->show();
    auto* grid = w->findChild<Grid*>("Grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_GT(grid->Rows(), 200);
    QImage shot = w->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    if (qEnvironmentVariableIsSet("KESTROVA_GRID_SHOT"))
        shot.save(qEnvironmentVariable("KESTROVA_GRID_SHOT"));
    // The title row is painted: its merged cell is not all one colour.
    const QRect title = grid->CellRect(1, 1).translated(grid->viewport()->mapTo(w.get(), QPoint(0, 0)));
    ASSERT_FALSE(title.isEmpty());
    QImage titleImage = shot.copy(title);
    bool varied = false;
    for (int x = 0; x < titleImage.width() && !varied; ++x)
        for (int y = 0; y < titleImage.height() && !varied; ++y)
            varied = titleImage.pixel(x, y) != titleImage.pixel(0, 0);
    EXPECT_TRUE(varied);
    const QString pdf = tmp.file("demo.pdf");
    EXPECT_TRUE(grid->ExportPdf(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST(GridWidget, TypingGoesThroughTheWindowsHandlers)
{
    AmountsGrid a;
    Grid& g = a.g;
    EXPECT_EQ(g.ActiveRow(), 1);
    EXPECT_EQ(g.ActiveCol(), 2);
    typeInto(g, "1a2,5");
    ASSERT_TRUE(g.IsEditing());
    EXPECT_EQ(g.Cell(1, 2).BackColor(), QColor(255, 255, 0));
    pressKey(g, Qt::Key_Return);
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.Cell(1, 2).Text(), "12,5"); // the letter never reached the cell
    EXPECT_EQ(g.ActiveRow(), 2);             // Enter moves down
    ASSERT_EQ(a.moves.size(), 1);
    EXPECT_EQ(a.moves[0], qMakePair(QPoint(2, 1), QPoint(2, 2)));
    EXPECT_EQ(g.Cell(1, 2).BackColor(), QColor(255, 255, 255));
    EXPECT_EQ(g.Cell(2, 2).BackColor(), QColor(255, 255, 0));

    // Escape drops an edit.
    typeInto(g, "77");
    pressKey(g, Qt::Key_Escape);
    EXPECT_TRUE(g.Cell(2, 2).Text().isEmpty());

    // Backspace passes the filter and edits.
    pressKey(g, Qt::Key_F2);
    typeInto(g, "45");
    pressKey(g, Qt::Key_Backspace);
    pressKey(g, Qt::Key_Down);
    EXPECT_EQ(g.Cell(2, 2).Text(), "4");
    EXPECT_EQ(g.ActiveRow(), 3);
}

TEST(GridWidget, EditsAndMovesTheWindowRefuses)
{
    AmountsGrid a;
    Grid& g = a.g;
    a.refuseRow = 2;
    g.SetActiveCell(2, 2);
    typeInto(g, "5");
    EXPECT_FALSE(g.IsEditing());
    EXPECT_TRUE(g.Cell(2, 2).Text().isEmpty());

    a.cancelMoveToRow = 3;
    pressKey(g, Qt::Key_Down);
    EXPECT_EQ(g.ActiveRow(), 2);

    // Frozen columns never hold the current cell and are never edited.
    g.SetActiveCell(4, 1);
    EXPECT_EQ(g.ActiveCol(), 2);
    pressKey(g, Qt::Key_Left);
    EXPECT_EQ(g.ActiveCol(), 2);

    g.SetReadOnly(true);
    EXPECT_FALSE(g.StartEdit());
    typeInto(g, "9");
    EXPECT_TRUE(g.Cell(4, 2).Text().isEmpty());
}

// Tab goes through the grid cell by cell, on to the next row at a row's end,
// and out of the grid to the window's next field from its last cell; an
// edit open there is kept. Shift+Tab goes back the same way and out to the
// field before the grid from its first cell.
TEST(GridWidget, TabLeavesTheGridFromItsLastCellAndShiftTabFromItsFirst)
{
    QWidget w;
    auto* inainte = new QLineEdit(&w);
    auto* g = new Grid(&w);
    auto* dupa = new QLineEdit(&w);
    auto* l = new QVBoxLayout(&w);
    l->addWidget(inainte);
    l->addWidget(g);
    l->addWidget(dupa);
    g->SetCols(3);
    g->SetRows(3);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    inainte->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inainte->hasFocus(); }, 5000));

    // In from the field before: the current cell, then each cell in turn.
    pressKey(*g, Qt::Key_Tab);
    ASSERT_TRUE(g->hasFocus());
    const QList<QPoint> celule{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    QList<QPoint> vazute{QPoint(g->ActiveCol(), g->ActiveRow())};
    for (int i = 0; i < 3; ++i) {
        pressKey(*g, Qt::Key_Tab);
        vazute << QPoint(g->ActiveCol(), g->ActiveRow());
    }
    EXPECT_EQ(vazute, celule);
    // The last cell, typed into: Tab keeps what was typed and leaves.
    typeInto(*g, "7");
    ASSERT_TRUE(g->IsEditing());
    pressKey(*g, Qt::Key_Tab);
    EXPECT_TRUE(dupa->hasFocus());
    EXPECT_EQ(g->Cell(2, 2).Text(), "7");

    // Back in by Shift+Tab: from the last cell to the first, then out.
    pressKey(*g, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(g->hasFocus());
    vazute = {QPoint(g->ActiveCol(), g->ActiveRow())};
    for (int i = 0; i < 3; ++i) {
        pressKey(*g, Qt::Key_Backtab, Qt::ShiftModifier);
        vazute << QPoint(g->ActiveCol(), g->ActiveRow());
    }
    EXPECT_EQ(vazute, (QList<QPoint>{{2, 2}, {1, 2}, {2, 1}, {1, 1}}));
    pressKey(*g, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(inainte->hasFocus());
}

// A text cell holds one line of printable characters, as a field does: a
// line break, a TAB or a no-break space pasted or typed into its editor is
// a blank, a control or invisible character nothing.
TEST(GridWidget, ATextCellTakesOneLineOfPrintableCharacters)
{
    Grid g;
    g.SetCols(3);
    g.SetRows(4);
    g.resize(600, 300);
    g.show();
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    const struct {
        const char* ce;
        QString text;
        bool tastat;
        QString pastrat;
    } cazuri[] = {
        {"lines", QStringLiteral("Stan\r\nGheorghe\n"), false, QStringLiteral("Stan Gheorghe ")},
        {"a TAB", QStringLiteral("Stan\tGheorghe"), false, QStringLiteral("Stan Gheorghe")},
        {"invisible", QStringLiteral("\uFEFFSt\u00ADan\u200B\u00A0Gheorghe\u0001"), false, QStringLiteral("Stan Gheorghe")},
        {"a no-break space typed", QStringLiteral("Stan\u00A0Gheorghe"), true, QStringLiteral("Stan Gheorghe")},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.ce);
        g.SetActiveCell(1, 2);
        g.setFocus();
        ASSERT_TRUE(g.StartEdit());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        if (c.tastat) {
            for (const QChar ch : c.text)
                QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        } else {
            QApplication::clipboard()->setText(c.text);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(editor->text(), c.pastrat);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(g.IsEditing());
        EXPECT_EQ(g.Cell(1, 2).Text(), c.pastrat);
    }
}

TEST(GridWidget, ASlotMayRedirectTheMove)
{
    Grid g;
    g.SetCols(4);
    g.SetRows(6);
    QObject::connect(&g, &Grid::AfterEdit, [](int, int, int&, int& newCol, bool&) { newCol = 3; });
    g.SetActiveCell(4, 1);
    EXPECT_EQ(g.ActiveRow(), 4);
    EXPECT_EQ(g.ActiveCol(), 3);
}

TEST(GridWidget, ClickAndShiftClickSelect)
{
    Grid g;
    g.SetCols(5);
    g.SetRows(20);
    g.SetDefaultRowHeight(20);
    g.resize(600, 400);
    g.show();
    QList<CellRange> changes;
    QObject::connect(&g, &Grid::SelChange, [&](int r1, int c1, int r2, int c2) { changes.append({r1, c1, r2, c2}); });
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(3, 2).center());
    EXPECT_EQ(g.ActiveRow(), 3);
    EXPECT_EQ(g.ActiveCol(), 2);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, g.CellRect(5, 4).center());
    EXPECT_EQ(g.Selection(), (CellRange{3, 2, 5, 4}));
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last(), (CellRange{3, 2, 5, 4}));
    // A click on the fixed column selects the row.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(7, 0).center());
    EXPECT_EQ(g.Selection(), (CellRange{7, 1, 7, 4}));
    // The window's own selection, as the certificates grid reads it.
    g.SetSelection(2, 1, 4, 4);
    EXPECT_EQ(g.SelectionFirstRow(), 2);
    EXPECT_EQ(g.SelectionLastRow(), 4);
}

TEST(GridWidget, NothingIsDrawnWhileRedrawIsOff)
{
    Grid g;
    g.SetCols(4);
    g.SetRows(10);
    g.resize(400, 300);
    g.show();
    const QImage before = g.grab().toImage();
    g.SetAutoRedraw(false);
    g.Cell(1, 1).SetText("SITUATIA");
    g.Range(1, 1, 3, 3).SetBackColor(Qt::red);
    g.SetRows(1000);
    EXPECT_EQ(g.grab().toImage(), before);
    g.Refresh();
    const QImage refreshed = g.grab().toImage();
    EXPECT_NE(refreshed, before);
    g.SetAutoRedraw(true);
    g.Cell(2, 2).SetText("x");
    EXPECT_NE(g.grab().toImage(), refreshed);
}
