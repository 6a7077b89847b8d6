// Grid files: a saved sheet reopens identical; bad files leave the sheet as it was.

#include "platform/grid/gridfile.h"
#include "platform/grid/sheet.h"
#include "support/testsupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::grid;

namespace {

// A sheet using every kind of setting a grid file carries.
Sheet everything()
{
    // Two calls must build equal sheets, because the comparison test changes one copy and checks
    // it against another.
    Sheet s;
    // Eight columns and twelve rows make 7 and 11 the last indexes, which the border ranges below
    // reach on purpose.
    s.SetCols(8);
    s.SetRows(12);
    s.SetDefaultFont("Times New Roman", 9, true);
    s.SetDefaultFontItalic(true);
    s.SetDefaultRowHeight(16);
    s.SetFrozenCols(2);
    s.SetDisplayRowNumbers(false);
    s.SetDisplayColumnLetters(false);
    s.SetAppearance(1);
    s.SetBackColorFixed(QColor(90, 158, 214));
    s.SetBackColorFixedSel(QColor(110, 160, 230));
    s.SetBackColorBkg(QColor(90, 158, 214));
    s.SetBackColorSel(QColor(231, 235, 247));
    s.SetGridColor(QColor(148, 190, 231));
    s.SetShowFocusRect(true);
    s.PageSetup().PaperSize = PaperA5;
    s.PageSetup().Orientation = Landscape;
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    s.PageSetup().Zoom = 75;
    s.PageSetup().SetRepeatRows(1, 2);
    s.PageSetup().FooterRow = 10;
    s.Column(1).SetWidth(50);
    s.Column(1).SetAlignment(Align::RightMiddle);
    // Width 0, like the row height 0 below, is a stored value that has to come back as 0 and not
    // as the default size.
    s.Column(3).SetWidth(0);
    s.SetRowHeight(2, 54);
    s.SetRowHeight(5, 0);
    s.Cell(0, 4).SetText("Valoare (EUR)");
    s.Cell(3, 1).SetText("CERTIFICARE\r\nPRIMAR");
    s.Cell(3, 2).SetText("ş ţ ă î â \"quoted\"\ttab");
    s.Cell(4, 2).SetText("150.00");
    s.Cell(4, 2).SetKind(ValueKind::Number);
    s.Cell(4, 3).SetTag("30");
    s.Range(3, 1, 4, 2).Merge();
    s.Range(1, 5, 1, 7).Merge();
    s.Range(2, 2, 2, 6).SetFontBold(true);
    // The sheet's default font is italic, so this is an explicit "off" that differs from the
    // default. Dropping it on save would turn these cells italic again.
    s.Range(2, 2, 2, 6).SetFontItalic(false);
    s.Cell(2, 3).Font().SetUnderline(true);
    s.Cell(2, 4).Font().SetName("Arial");
    s.Cell(2, 4).Font().SetSize(16.5);
    s.Cell(2, 5).SetAlignment(Align::CenterTop);
    s.Cell(2, 6).SetWrapText(true);
    s.Range(1, 1, 11, 2).SetBackColor(QColor(255, 255, 200));
    s.Range(2, 1, 11, 7).SetBorders(EdgeTop, Thick);
    s.Range(2, 1, 11, 7).SetBorders(InsideHorizontal, Thin);
    s.Range(2, 1, 11, 7).SetBorders(InsideVertical, Thin);
    s.Range(2, 1, 11, 7).SetBorders(EdgeRight, Thick);  // right of the last column
    s.Range(2, 1, 11, 7).SetBorders(EdgeBottom, Thick); // under the last row
    // The two diagonals get different thicknesses, so swapping them while saving or loading would
    // show up as a difference.
    s.Range(6, 6, 6, 6).SetBorders(DiagonalUp, Thin);
    s.Range(6, 6, 6, 6).SetBorders(DiagonalDown, Thick);
    return s;
}

} // namespace

TEST(GridFile, SavedAndReopenedIsIdentical)
{
    test::TempFolder tmp;
    const Sheet original = everything();
    const QString path = tmp.file("BorderouASF.cel");
    ASSERT_TRUE(original.SaveFile(path)) << original.LastError().toStdString();

    Sheet reopened;
    // The original has no text in this cell, so the equality check fails if opening merges the
    // file into the old content instead of replacing it.
    reopened.Cell(1, 1).SetText("left over");
    ASSERT_TRUE(reopened.OpenFile(path)) << reopened.LastError().toStdString();
    EXPECT_TRUE(reopened == original);
    // Checked against a literal, so that this text, with its non-ASCII letters, quotes and tab,
    // doesn't depend on the sheet comparison alone.
    EXPECT_EQ(reopened.Cell(3, 2).Text(), "ş ţ ă î â \"quoted\"\ttab");
    EXPECT_EQ(reopened.hLine(12, 4), Thick);
    EXPECT_EQ(reopened.vLine(7, 8), Thick);

    // A second save of the reopened sheet writes the same file.
    const QString again = tmp.file("again.cel");
    ASSERT_TRUE(reopened.SaveFile(again));
    QFile a(path), b(again);
    // Both files must really open, or two failed reads would give empty arrays that compare equal.
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Comparing bytes requires the writer to be deterministic: the same sheet has to give the same
    // order and number format each time.
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(GridFile, ComparisonSeesEveryKindOfChange)
{
    // The identity test above is only as good as the comparison.
    const std::vector<std::function<void(Sheet&)>> changes = {
        [](Sheet& s) { s.Cell(4, 3).SetTag("31"); },
        [](Sheet& s) { s.Cell(4, 2).SetKind(ValueKind::Text); },
        [](Sheet& s) { s.Cell(2, 4).Font().SetSize(16); },
        [](Sheet& s) { s.Range(6, 6, 6, 6).SetBorders(DiagonalUp, LineNone); },
        [](Sheet& s) { s.Range(2, 1, 11, 7).SetBorders(EdgeBottom, Thin); },
        [](Sheet& s) { s.Range(1, 1, 11, 7).SetBorders(EdgeRight, LineNone); },
        [](Sheet& s) { s.Range(1, 5, 1, 6).Merge(); },
        [](Sheet& s) { s.SetRowHeight(5, 1); },
        [](Sheet& s) { s.Column(3).SetWidth(1); },
        [](Sheet& s) { s.PageSetup().TopMargin = 0.6; },
        [](Sheet& s) { s.SetGridColor(Qt::red); },
        [](Sheet& s) { s.SetDefaultFontUnderline(true); },
        [](Sheet& s) { s.SetFrozenCols(1); },
    };
    const Sheet original = everything();
    for (size_t i = 0; i < changes.size(); ++i) {
        // A fresh copy for each change keeps changes from adding up, so one that the comparison
        // misses can't hide behind an earlier one.
        Sheet changed = everything();
        changes[i](changed);
        // The index counts from 0 in the list above, so "change 4" is the bottom edge going from
        // thick to thin.
        EXPECT_FALSE(changed == original) << "change " << i;
    }
}

TEST(GridFile, BadFilesLeaveTheSheetAsItWas)
{
    test::TempFolder tmp;
    struct Case {
        const char* what;
        QByteArray bytes; // empty: no file at all
    };
    const Case cases[] = {
        {"missing file", {}},
        {"not JSON", "<xml/>"},
        {"another format", R"({"format":"x","version":1,"rows":2,"cols":2})"},
        {"a later version", R"({"format":"kestrova-grid","version":99,"rows":2,"cols":2})"},
        {"no size", R"({"format":"kestrova-grid","version":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The missing-file case only gets a path that is never written, while the other cases
        // overwrite the same bad.cel in turn.
        const QString path = c.bytes.isEmpty() ? tmp.file("none.cel") : tmp.write("bad.cel", c.bytes);
        Sheet s;
        s.Cell(1, 1).SetText("kept");
        EXPECT_FALSE(s.OpenFile(path));
        EXPECT_FALSE(s.LastError().isEmpty());
        EXPECT_EQ(s.Cell(1, 1).Text(), "kept");
        // 30 is the row count of a new sheet. Two of the bad files declare 2 rows, so a loader
        // that applied the size before rejecting the format or version would leave 2 here.
        EXPECT_EQ(s.Rows(), 30);
    }
}

TEST(GridFile, NameIsFoundInAnotherLetterCase)
{
    test::TempFolder tmp;
    Sheet t;
    t.Cell(3, 4).SetText("PRIMARIA");
    ASSERT_TRUE(t.SaveFile(tmp.file("Borderou_beneficiari.cel")));
    Sheet s;
    // Only the first letter differs from the saved name. Where file names are case-sensitive, a
    // plain open of this path would fail, so the match has to come from a lookup that ignores
    // case.
    ASSERT_TRUE(s.OpenFile(tmp.file("borderou_beneficiari.cel")));
    EXPECT_EQ(s.Cell(3, 4).Text(), "PRIMARIA");
}
