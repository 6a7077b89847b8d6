// The sheet model: counts, rows added from tab-separated texts, merges,
// lines, clearing, alignment and fonts.

#include "platform/grid/sheet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kestrova::grid;

namespace {

// A sheet of the given size with "r,c" written in every non-fixed cell.
Sheet labelled(int rows, int cols)
{
    Sheet s;
    s.SetRows(rows);
    s.SetCols(cols);
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c < cols; ++c)
            s.Cell(r, c).SetText(QStringLiteral("%1,%2").arg(r).arg(c));
    return s;
}

QStringList rowTexts(Sheet& s, int r)
{
    QStringList out;
    for (int c = 1; c < s.Cols(); ++c)
        out << s.Cell(r, c).Text();
    return out;
}

} // namespace

TEST(SheetCounts, NewSheetIsThirtyRowsByFiveColumns)
{
    Sheet s;
    EXPECT_EQ(s.Rows(), 30);
    EXPECT_EQ(s.Cols(), 5);
}

TEST(SheetCounts, SettingCountsCutsOrPads)
{
    struct Case {
        const char* what;
        int rows, cols;           // set after labelling a 6×4 sheet
        int probeRow, probeCol;
        QString expected;
    };
    const Case cases[] = {
        {"cut rows keeps the rows above", 3, 4, 2, 3, "2,3"},
        {"cut rows loses the rows below", 3, 4, 4, 1, ""},
        {"cut columns loses the columns right", 6, 2, 3, 3, ""},
        {"cut columns keeps the columns left", 6, 2, 3, 1, "3,1"},
        {"padding adds empty rows", 9, 4, 8, 2, ""},
        {"padding adds empty columns", 6, 7, 2, 6, ""},
        {"padding keeps what was there", 9, 7, 5, 3, "5,3"},
        {"never below the fixed row and column", 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s = labelled(6, 4);
        s.SetRows(c.rows);
        s.SetCols(c.cols);
        EXPECT_EQ(s.Rows(), std::max(c.rows, 1));
        EXPECT_EQ(s.Cols(), std::max(c.cols, 1));
        EXPECT_EQ(s.Cell(c.probeRow, c.probeCol).Text(), c.expected);
    }
    // A cut and then padded area comes back empty, not with its old texts.
    Sheet s = labelled(6, 4);
    s.SetRows(2);
    s.SetCols(2);
    s.SetRows(6);
    s.SetCols(4);
    EXPECT_EQ(rowTexts(s, 1), QStringList({"1,1", "", ""}));
    EXPECT_EQ(rowTexts(s, 5), QStringList({"", "", ""}));
}

TEST(SheetAddItem, FieldsFillColumnsFromOne)
{
    struct Case {
        QString line;
        QStringList columns; // columns 1..3 of the new row
    };
    const Case cases[] = {
        {"a\tb\tc", {"a", "b", "c"}},
        {"a\tb\tc\td\te", {"a", "b", "c"}}, // fields beyond the last column are dropped
        {"a", {"a", "", ""}},
        {"", {"", "", ""}},
        {"\tx", {"", "x", ""}},
        {"a\t\tc", {"a", "", "c"}},
        {"a\tb\t", {"a", "b", ""}},
        {"two\r\nlines\tb", {"two\r\nlines", "b", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        Sheet s;
        s.SetCols(4);
        s.SetRows(3);
        s.AddItem(c.line);
        ASSERT_EQ(s.Rows(), 4);
        EXPECT_EQ(rowTexts(s, 3), c.columns);
        EXPECT_EQ(s.Cell(3, 0).Text(), QString()); // column 0 is never written
    }
}

TEST(SheetAddItem, TwentyThousandRowsKeepTheirOrder)
{
    Sheet s;
    s.SetRows(1);
    s.SetCols(3);
    for (int i = 1; i <= 20000; ++i)
        s.AddItem(QStringLiteral("%1\tx").arg(i));
    EXPECT_EQ(s.Rows(), 20001);
    EXPECT_EQ(s.Cell(1, 1).Text(), "1");
    EXPECT_EQ(s.Cell(20000, 1).Text(), "20000");
}

// A list built again over the one shown, as a report's OK does (the rows
// cleared, cut to the header and added one by one), comes out the same as
// on a new sheet, whether the new list is shorter, as long or longer, with
// longer or shorter texts, and whatever the dropped rows held.
TEST(SheetRows, AListBuiltOverAnotherEqualsOneBuiltOnANewSheet)
{
    const auto build = [](Sheet& s, int rows, const QString& word) {
        s.SetRows(2);
        s.Cell(1, 1).SetText("Nr.");
        for (int i = 1; i <= rows; ++i)
            s.AddItem(QStringLiteral("%1\t%2\t\t%3").arg(i).arg(word.repeated(i % 4 + 1)).arg(i * 7));
        s.Range(1, 1, s.Rows() - 1, 4).SetBorders(InsideHorizontal, Thin);
        s.Range(1, 1, s.Rows() - 1, 4).SetBorders(EdgeRight, Thick);
    };
    struct Case {
        int before, after;
        const char* word;
    };
    for (const Case& c : {Case{40, 12, "scurt"}, Case{12, 12, "altul"}, Case{12, 40, "un text mult mai lung"},
                          Case{40, 39, "x"}}) {
        Sheet s;
        s.SetCols(6);
        build(s, c.before, QStringLiteral("primul"));
        // What the old rows held besides their texts.
        s.Cell(3, 2).SetTag("ascuns");
        s.Cell(4, 5).SetText("dincolo");
        s.Cell(5, 3).Font().SetBold(true);
        s.SetRowHeight(6, 44);
        s.Range(7, 1, 8, 3).Merge();
        s.SetAutoRedraw(false);
        s.Range(1, 1, s.Rows() - 1, s.Cols() - 1).Clear();
        build(s, c.after, QString::fromLatin1(c.word));
        s.SetAutoRedraw(true);

        Sheet fresh;
        fresh.SetCols(6);
        build(fresh, c.after, QString::fromLatin1(c.word));
        EXPECT_TRUE(s == fresh) << c.before << " -> " << c.after;
        for (int r = 1; r < fresh.Rows(); ++r)
            ASSERT_EQ(rowTexts(s, r), rowTexts(fresh, r)) << c.before << " -> " << c.after << ", row " << r;
    }

    // Rows cut off with all they held and added again come back empty.
    Sheet s = labelled(10, 5);
    s.Cell(4, 2).SetTag("t");
    s.Cell(5, 1).Font().SetBold(true);
    s.SetRowHeight(6, 30);
    s.Range(2, 1, 8, 4).SetBorders(EdgeRight, Thick);
    s.Range(2, 1, 8, 4).SetBorders(InsideHorizontal, Thin);
    s.SetRows(2);
    s.SetRows(10);
    for (int r = 2; r < 10; ++r)
        for (int c = 0; c < 5; ++c) {
            ASSERT_TRUE(s.Cell(r, c).Text().isEmpty()) << r << "," << c;
            ASSERT_TRUE(s.Cell(r, c).Tag().isEmpty()) << r << "," << c;
            ASSERT_TRUE(s.format(r, c).isDefault()) << r << "," << c;
            ASSERT_EQ(s.vLine(r, c + 1), LineNone) << r << "," << c;
        }
    EXPECT_FALSE(s.RowHasOwnHeight(6));
}

TEST(SheetRows, InsertRowsMovesRowsFormatsAndMerges)
{
    Sheet s = labelled(8, 4);
    s.Cell(5, 1).Font().SetBold(true);
    s.SetRowHeight(5, 40);
    s.Range(5, 1, 5, 2).Merge();  // below: moves
    s.Range(2, 3, 6, 3).Merge();  // across: grows
    s.Range(1, 1, 2, 1).Merge();  // above: stays
    s.InsertRowsAt(4, 2);
    EXPECT_EQ(s.Rows(), 10);
    EXPECT_EQ(rowTexts(s, 3), QStringList({"3,1", "3,2", "3,3"}));
    EXPECT_EQ(rowTexts(s, 4), QStringList({"", "", ""}));
    EXPECT_EQ(rowTexts(s, 5), QStringList({"", "", ""}));
    EXPECT_EQ(rowTexts(s, 6), QStringList({"4,1", "4,2", "4,3"}));
    EXPECT_TRUE(s.Cell(7, 1).Font().Bold());
    EXPECT_EQ(s.RowHeight(7), 40);
    EXPECT_EQ(s.mergeAt(7, 2), (CellRange{7, 1, 7, 2}));
    EXPECT_EQ(s.mergeAt(4, 3), (CellRange{2, 3, 8, 3}));
    EXPECT_EQ(s.mergeAt(1, 1), (CellRange{1, 1, 2, 1}));
    // At or past the end: appended.
    s.InsertRowsAt(50, 1);
    EXPECT_EQ(s.Rows(), 11);
}

TEST(SheetRows, RemoveItemAndSort)
{
    Sheet s = labelled(5, 3);
    s.RemoveItem(2);
    EXPECT_EQ(s.Rows(), 4);
    EXPECT_EQ(rowTexts(s, 2), QStringList({"3,1", "3,2"}));
    s.RemoveItem(0); // the fixed row stays
    EXPECT_EQ(s.Rows(), 4);

    Sheet d;
    d.SetRows(1);
    d.SetCols(3);
    for (const char* key : {"20130305", "20141201", "20120101"})
        d.AddItem(QStringLiteral("%1\t%2").arg(key, "x"));
    d.SortRows(1, true);
    EXPECT_EQ(d.Cell(1, 1).Text(), "20141201");
    EXPECT_EQ(d.Cell(3, 1).Text(), "20120101");
}

TEST(SheetMerge, OverlapsAndShownText)
{
    struct Case {
        const char* what;
        std::vector<CellRange> merges; // made in this order
        std::vector<CellRange> result;
    };
    const Case cases[] = {
        {"row 2 over 1-3 and then 3-5: the later one stays",
         {{2, 1, 2, 3}, {2, 3, 2, 5}},
         {{2, 3, 2, 5}}},
        {"separate merges both stay", {{1, 1, 1, 2}, {2, 1, 2, 2}}, {{1, 1, 1, 2}, {2, 1, 2, 2}}},
        {"a larger merge replaces the two it covers",
         {{1, 1, 1, 2}, {1, 4, 1, 5}, {1, 1, 3, 5}},
         {{1, 1, 3, 5}}},
        {"a one-cell merge merges nothing and keeps the older", {{4, 1, 4, 3}, {4, 2, 4, 2}}, {{4, 1, 4, 3}}},
        {"corners in any order", {{3, 4, 2, 1}}, {{2, 1, 3, 4}}},
        {"clipped to the sheet", {{5, 4, 9, 9}}, {{5, 4, 6, 5}}},
        {"name row: 4-5 and then 1-4", {{5, 4, 5, 5}, {5, 1, 5, 4}}, {{5, 1, 5, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s = labelled(7, 6);
        for (const CellRange& m : c.merges)
            s.Range(m.r1, m.c1, m.r2, m.c2).Merge();
        EXPECT_EQ(s.merges(), c.result);
    }

    Sheet s = labelled(7, 6);
    s.Range(2, 1, 2, 3).Merge();
    s.Range(2, 3, 2, 5).Merge();
    // The first merge is gone: (2,1) is a cell of its own again, with its text.
    EXPECT_FALSE(s.mergeAt(2, 1).has_value());
    EXPECT_EQ(s.Cell(2, 1).Text(), "2,1");
    // The merged range shows its top-left text; the covered cells keep theirs.
    EXPECT_EQ(s.mergeText(*s.mergeAt(2, 4)), "2,3");
    EXPECT_EQ(s.Cell(2, 4).Text(), "2,4");
    // With an empty top-left cell the first text of the range shows.
    s.Cell(2, 3).SetText(QString());
    EXPECT_EQ(s.mergeText(*s.mergeAt(2, 4)), "2,4");
}

TEST(SheetLines, SharedLinesAreOneLineAndTheLastSettingWins)
{
    struct Case {
        const char* what;
        std::function<void(Sheet&)> set;
        int lineRow, lineCol; // hLine(lineRow, lineCol) when vertical is false
        bool vertical;
        int expected;
    };
    const Case cases[] = {
        {"bottom of (3,2) then top of (4,2)",
         [](Sheet& s) { s.Range(3, 2, 3, 2).SetBorders(EdgeBottom, Thick); s.Range(4, 2, 4, 2).SetBorders(EdgeTop, Thin); },
         4, 2, false, Thin},
        {"top of (4,2) then bottom of (3,2)",
         [](Sheet& s) { s.Range(4, 2, 4, 2).SetBorders(EdgeTop, Thin); s.Range(3, 2, 3, 2).SetBorders(EdgeBottom, Thick); },
         4, 2, false, Thick},
        {"right of (2,2) then left of (2,3) with none",
         [](Sheet& s) { s.Range(2, 2, 2, 2).SetBorders(EdgeRight, Thick); s.Range(2, 3, 2, 3).SetBorders(EdgeLeft, LineNone); },
         2, 3, true, LineNone},
        {"inside horizontal then a thick bottom of one row",
         [](Sheet& s) { s.Range(1, 1, 5, 3).SetBorders(InsideHorizontal, Thin); s.Range(2, 1, 2, 3).SetBorders(EdgeBottom, Thick); },
         3, 2, false, Thick},
        {"inside horizontal leaves the outer edge alone",
         [](Sheet& s) { s.Range(1, 1, 5, 3).SetBorders(InsideHorizontal, Thin); },
         1, 2, false, LineNone},
        {"inside vertical draws between columns",
         [](Sheet& s) { s.Range(1, 1, 5, 3).SetBorders(InsideVertical, Thin); },
         4, 3, true, Thin},
        {"left edge of a range is on its first column only",
         [](Sheet& s) { s.Range(1, 2, 5, 4).SetBorders(EdgeLeft, Thick); },
         3, 3, true, LineNone},
        {"right edge of the last column",
         [](Sheet& s) { s.Range(1, 1, 5, 5).SetBorders(EdgeRight, Thick); },
         2, 6, true, Thick},
        {"bottom of the last row",
         [](Sheet& s) { s.Range(1, 1, 5, 5).SetBorders(EdgeBottom, Thick); },
         6, 3, false, Thick},
        {"an unknown style is no line",
         [](Sheet& s) { s.Range(1, 1, 1, 1).SetBorders(EdgeTop, 7); },
         1, 1, false, LineNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s = labelled(6, 6);
        c.set(s);
        EXPECT_EQ(c.vertical ? s.vLine(c.lineRow, c.lineCol) : s.hLine(c.lineRow, c.lineCol), c.expected);
    }
}

TEST(SheetLines, LineUnderTheLastRowStaysWhereItIsWhenRowsAreAdded)
{
    Sheet s;
    s.SetRows(3);
    s.SetCols(4);
    s.Range(2, 1, 2, 3).SetBorders(EdgeBottom, Thick); // under the last row
    s.AddItem("a\tb\tc");
    EXPECT_EQ(s.hLine(3, 2), Thick); // now between rows 2 and 3
    EXPECT_EQ(s.hLine(4, 2), LineNone);
    s.Range(1, 3, 3, 3).SetBorders(EdgeRight, Thin); // right of the last column
    s.SetCols(5);
    EXPECT_EQ(s.vLine(2, 4), Thin);
    EXPECT_EQ(s.vLine(2, 5), LineNone);
    // Cutting brings the line at the new edge back as the edge line.
    s.SetRows(3);
    EXPECT_EQ(s.hLine(3, 2), Thick);
    s.Range(1, 1, 1, 1).SetBorders(DiagonalUp, Thin);
    EXPECT_EQ(s.diagonal(1, 1, true), Thin);
    EXPECT_EQ(s.diagonal(1, 1, false), LineNone);
}

TEST(SheetClear, LeavesNoTextMergeFormatOrLine)
{
    Sheet s = labelled(30, 7);
    s.Cell(0, 3).SetText("header");
    s.Cell(4, 0).SetText("left");
    s.Range(2, 2, 2, 6).Merge();
    s.Range(1, 1, 3, 6).SetBorders(EdgeTop, Thick);
    s.Range(1, 1, 29, 6).SetBorders(EdgeBottom, Thick);
    s.Range(4, 1, 6, 6).SetFontBold(true);
    s.Cell(5, 5).SetTag("7");
    s.SetRowHeight(5, 54);
    s.Column(2).SetWidth(160);
    s.Column(2).SetAlignment(Align::LeftMiddle);

    s.Range(1, 1, s.Rows() - 1, s.Cols() - 1).Clear();
    EXPECT_EQ(s.Rows(), 30); // the counts stay
    EXPECT_EQ(s.Cols(), 7);
    for (int r = 1; r < 30; ++r)
        for (int c = 1; c < 7; ++c) {
            ASSERT_TRUE(s.Cell(r, c).Text().isEmpty()) << r << "," << c;
            ASSERT_TRUE(s.format(r, c).isDefault()) << r << "," << c;
        }
    EXPECT_TRUE(s.merges().empty());
    EXPECT_EQ(s.hLine(1, 3), LineNone);
    EXPECT_EQ(s.hLine(30, 3), LineNone);
    EXPECT_TRUE(s.Cell(5, 5).Tag().isEmpty());
    EXPECT_FALSE(s.RowHasOwnHeight(5));
    EXPECT_FALSE(s.columnHasOwnWidth(2));
    EXPECT_EQ(s.Column(2).Alignment(), -1);
    // Row 0 and column 0 are not touched.
    EXPECT_EQ(s.Cell(0, 3).Text(), "header");
    EXPECT_EQ(s.Cell(4, 0).Text(), "left");

    // A partial clear removes a merge that only overlaps it and keeps sizes.
    Sheet p = labelled(6, 6);
    p.Range(1, 1, 1, 4).Merge();
    p.SetRowHeight(2, 40);
    p.Range(1, 3, 2, 3).Clear();
    EXPECT_TRUE(p.merges().empty());
    EXPECT_EQ(p.Cell(1, 4).Text(), "1,4");
    EXPECT_TRUE(p.Cell(2, 3).Text().isEmpty());
    EXPECT_EQ(p.RowHeight(2), 40);
}

TEST(SheetFormat, AlignmentCodes)
{
    struct Case { int code, horizontal, vertical; };
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {5, 5, 0}, {6, 5, 1}, {7, 5, 2}, {9, 9, 0},
                          {10, 9, 1}, {11, 9, 2}, {13, 13, 0}, {14, 13, 1}, {15, 13, 2}, {-1, 0, 0}, {40, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Align::horizontal(c.code), c.horizontal);
        EXPECT_EQ(Align::vertical(c.code), c.vertical);
    }
    Sheet s;
    EXPECT_EQ(s.alignment(1, 1), Align::General + Align::Middle);
    s.Column(1).SetAlignment(Align::RightMiddle);
    EXPECT_EQ(s.alignment(1, 1), Align::RightMiddle); // the column's
    s.Range(1, 1, 2, 2).SetAlignment(Align::CenterTop);
    EXPECT_EQ(s.alignment(1, 1), Align::CenterTop); // the cell's own wins
    EXPECT_EQ(s.alignment(3, 1), Align::RightMiddle);
    s.Column(1).SetAlignment(Align::LeftMiddle);
    EXPECT_EQ(s.alignment(2, 1), Align::CenterTop);
}

TEST(SheetFormat, FontsFallBackToTheDefaultFont)
{
    Sheet s;
    s.SetDefaultFont("Arial", 8, true);
    s.Range(1, 1, 2, 3).SetFontName("Times New Roman");
    s.Range(2, 2, 2, 2).SetFontSize(16);
    s.Range(1, 1, 1, 3).SetFontItalic(true);
    s.Cell(2, 3).Font().SetBold(false);
    s.Cell(2, 3).Font().SetUnderline(true);
    EXPECT_EQ(s.Cell(1, 1).Font().Name(), "Times New Roman");
    EXPECT_EQ(s.Cell(3, 1).Font().Name(), "Arial");
    EXPECT_EQ(s.Cell(2, 2).Font().Size(), 16);
    EXPECT_EQ(s.Cell(2, 1).Font().Size(), 8);
    EXPECT_TRUE(s.Cell(1, 3).Font().Italic());
    EXPECT_FALSE(s.Cell(2, 3).Font().Italic());
    EXPECT_TRUE(s.Cell(1, 1).Font().Bold());
    EXPECT_FALSE(s.Cell(2, 3).Font().Bold());
    EXPECT_TRUE(s.Cell(2, 3).Font().Underline());
    // A later default font reaches the cells without their own.
    s.SetDefaultFont("Arial", 10, false);
    EXPECT_EQ(s.Cell(3, 3).Font().Size(), 10);
    EXPECT_EQ(s.Cell(2, 2).Font().Size(), 16);
}

TEST(SheetCell, ValuesTagsColoursAndOutOfRange)
{
    Sheet s;
    s.Cell(1, 2).SetText("2.5 lei");
    EXPECT_DOUBLE_EQ(s.Cell(1, 2).DoubleValue(), 2.5);
    s.Cell(1, 2).SetText("2,5");
    EXPECT_DOUBLE_EQ(s.Cell(1, 2).DoubleValue(), 2);
    s.Cell(1, 2).SetText("abc");
    EXPECT_DOUBLE_EQ(s.Cell(1, 2).DoubleValue(), 0);
    s.Cell(1, 2).SetTag("30");
    EXPECT_EQ(s.Cell(1, 2).Tag(), "30");
    s.Cell(1, 2).SetKind(ValueKind::Number);
    EXPECT_EQ(s.Cell(1, 2).Kind(), ValueKind::Number);
    EXPECT_EQ(RgbValue(65535), QColor(255, 255, 0));
    s.Cell(1, 2).SetBackColor(RgbValue(65535));
    EXPECT_EQ(s.Cell(1, 2).BackColor(), QColor(255, 255, 0));
    // Outside the sheet: writes do nothing, reads are empty.
    s.Cell(99, 2).SetText("x");
    s.Cell(1, 99).Font().SetBold(true);
    s.Range(40, 1, 50, 3).Merge();
    EXPECT_EQ(s.Rows(), 30);
    EXPECT_TRUE(s.Cell(99, 2).Text().isEmpty());
    EXPECT_TRUE(s.merges().empty());
}

TEST(SheetCell, FormatsAndTagsStayWithTheirCellsThroughEditsAndCopies)
{
    // The same format reached cell by cell and by a range is the same sheet.
    Sheet byCell, byRange;
    for (Sheet* s : {&byCell, &byRange}) {
        s->SetCols(4);
        for (int r = 1; r <= 200; ++r)
            s->AddItem(QStringList{QString::number(r), "x"});
    }
    for (int r = 1; r <= 200; ++r)
        byCell.Cell(r, 2).Font().SetBold(true);
    byRange.Range(1, 2, 200, 2).SetFontBold(true);
    EXPECT_TRUE(byCell == byRange);

    // Editing one cell of many that share a format leaves the others alone.
    byCell.Cell(7, 2).Font().SetBold(false);
    byCell.Cell(8, 2).SetBackColor(QColor(255, 0, 0));
    EXPECT_FALSE(byCell.Cell(7, 2).Font().Bold());
    EXPECT_TRUE(byCell.Cell(6, 2).Font().Bold());
    EXPECT_EQ(byCell.Cell(8, 2).BackColor(), QColor(255, 0, 0));
    EXPECT_TRUE(byCell.Cell(8, 2).Font().Bold());
    EXPECT_FALSE(byCell.Cell(9, 2).BackColor().isValid());
    EXPECT_FALSE(byCell == byRange);
    // Back to the shared format: equal again.
    byCell.Cell(7, 2).Font().SetBold(true);
    byCell.Cell(8, 2).SetBackColor(QColor());
    EXPECT_TRUE(byCell == byRange);

    // A copy has tags and formats of its own.
    byCell.Cell(3, 1).SetTag("t");
    byCell.Cell(4, 3).SetFormula("=A1", "1");
    Sheet copy = byCell;
    EXPECT_TRUE(copy == byCell);
    copy.Cell(3, 1).SetTag("u");
    copy.Cell(5, 2).Font().SetItalic(true);
    EXPECT_EQ(byCell.Cell(3, 1).Tag(), "t");
    EXPECT_EQ(copy.Cell(3, 1).Tag(), "u");
    EXPECT_EQ(copy.Cell(4, 3).Formula(), "=A1");
    EXPECT_FALSE(byCell.Cell(5, 2).Font().Italic());
    Sheet assigned;
    assigned = copy;
    EXPECT_TRUE(assigned == copy);
    // An empty tag takes the hidden value away.
    assigned.Cell(3, 1).SetTag(QString());
    EXPECT_TRUE(assigned.Cell(3, 1).Tag().isEmpty());
    EXPECT_FALSE(assigned == copy);

    // A sheet moved away, with rows cut off and kept for reuse, takes
    // everything along and leaves a new sheet that works as one.
    copy.PageSetup().SetRepeatRows(1, 2);
    copy.Range(2, 1, 3, 2).Merge();
    copy.SetRows(150);
    const Sheet before = copy;
    Sheet moved(std::move(copy));
    EXPECT_TRUE(moved == before);
    EXPECT_EQ(moved.Cell(3, 1).Tag(), "u");
    EXPECT_TRUE(copy == Sheet());
    copy.AddItem(QStringList{"1", "nou"});
    EXPECT_EQ(copy.Cell(copy.Rows() - 1, 2).Text(), "nou");
    moved.SetRows(200);
    EXPECT_TRUE(moved.Cell(199, 1).Text().isEmpty());
}

TEST(SheetCell, TextsRewrittenLongerShorterOrEmptyKeepTheirNeighbours)
{
    // Every edit checked against a plain list of the row's texts: texts made
    // longer, shorter, emptied and filled again, many times over in one row.
    Sheet s;
    s.SetRows(1);
    s.SetCols(7);
    s.AddItem(QStringList{"unu", "", "trei", "patru", "", "sase"});
    QStringList model{"unu", "", "trei", "patru", "", "sase"};
    quint32 seed = 7;
    const auto next = [&seed](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 2000; ++step) {
        const int c = int(next(6)) + 1;
        const QString text = next(5) == 0 ? QString() : QString(qsizetype(next(40)) + 1, QChar(u'a' + next(26)));
        s.Cell(1, c).SetText(text);
        model[c - 1] = text;
        ASSERT_EQ(rowTexts(s, 1), model) << "step " << step;
    }
    EXPECT_TRUE(s.rowHasText(1));

    // Emptied cell by cell, the row holds no text; filled again, it reads back.
    for (int c = 1; c < 7; ++c)
        s.Cell(1, c).SetText(QString());
    EXPECT_FALSE(s.rowHasText(1));
    s.Cell(1, 4).SetText("din nou");
    EXPECT_EQ(s.textView(1, 4), u"din nou");
    EXPECT_EQ(s.text(1, 3), "");

    // Tags of the columns cut off go with them, and do not come back when
    // the columns do; a cleared range takes its texts and tags.
    s.Cell(1, 6).SetTag("ascuns");
    s.Cell(1, 2).SetTag("ramane");
    s.SetCols(5);
    s.SetCols(7);
    EXPECT_EQ(s.Cell(1, 6).Tag(), "");
    EXPECT_EQ(s.Cell(1, 2).Tag(), "ramane");
    s.Cell(1, 5).SetText("cinci");
    s.Range(1, 1, 1, 4).Clear();
    EXPECT_EQ(rowTexts(s, 1), (QStringList{"", "", "", "", "cinci", ""}));
    EXPECT_EQ(s.Cell(1, 2).Tag(), "");

    // A hidden value alone right of a cleared range stays with its cell,
    // through a grid file as well.
    s.Cell(1, 6).SetTag("singur");
    s.Range(1, 1, 1, 5).Clear();
    QTemporaryDir dir;
    ASSERT_TRUE(s.SaveFile(dir.filePath("r.cel")));
    Sheet back;
    ASSERT_TRUE(back.OpenFile(dir.filePath("r.cel")));
    EXPECT_EQ(back.Cell(1, 6).Tag(), "singur");
    EXPECT_TRUE(back == s);
}
