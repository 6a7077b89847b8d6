// Pagination, PDF output, preview and the printing faults told to the clerk.

#include "platform/grid/grid.h"
#include "platform/grid/pagefit.h"
#include "platform/grid/printers.h"
#include "platform/grid/sheetrender.h"
#include "platform/ui/numarat.h"
#include "platform/ui/qtui.h"
#include "support/testsupport.h"

#include <QGraphicsView>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QPrintPreviewWidget>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <QFontMetricsF>
#include <QProcess>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

using namespace kestrova;
using namespace kestrova::grid;

namespace {

// `dataRows` rows of height 20 under row 0, six columns of the given widths.
// A count of pages as Romanian says it ("101 pagini", "120 de pagini").
QString paginiNumarate(int n)
{
    const int ultimele = n % 100;
    return QString::number(n) + (n >= 20 && (ultimele == 0 || ultimele >= 20) ? " de pagini" : " pagini");
}

Sheet sized(int dataRows, std::vector<int> widths = {100, 100, 100})
{
    Sheet s;
    s.SetRows(1);
    s.SetCols(int(widths.size()) + 1);
    s.SetDefaultRowHeight(20);
    for (size_t c = 0; c < widths.size(); ++c)
        s.Column(int(c) + 1).SetWidth(widths[c]);
    for (int r = 1; r <= dataRows; ++r)
        s.AddItem(QStringLiteral("Rand %1\tB%1\tC%1\tD%1\tE%1\tF%1").arg(r));
    return s;
}

std::vector<PageSpan> pagesOf(const Sheet& s)
{
    SheetGeometry g;
    g.build(s);
    return paginate(s, g, printableSize(s.PageSetup()));
}

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& path)
{
    const QString info = run("pdfinfo", {path});
    for (const QString& line : info.split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString pdfText(const QString& path, int first = 0, int last = 0)
{
    QStringList args;
    if (first > 0)
        args << "-f" << QString::number(first) << "-l" << QString::number(last);
    args << path << "-";
    return run("pdftotext", args);
}

} // namespace

TEST(Pagination, WholeRowsPerPageByPaperAndOrientation)
{
    // Margins 1.4, 0.5, 0.5, 1.0 cm leave on A4 portrait 282 mm (1065 px) of
    // height, A4 landscape and A5 portrait 195 mm (737 px), A5 landscape
    // 133 mm (502 px), A3 portrait 405 mm (1530 px).
    struct Case {
        const char* what;
        int paper, orientation;
        bool headerText;
        std::vector<std::pair<int, int>> rowPages;
    };
    const Case cases[] = {
        {"A4 portrait", PaperA4, Portrait, false, {{1, 53}, {54, 100}}},
        {"A4 landscape", PaperA4, Landscape, false, {{1, 36}, {37, 72}, {73, 100}}},
        {"A5 portrait", PaperA5, Portrait, false, {{1, 36}, {37, 72}, {73, 100}}},
        {"A5 landscape", PaperA5, Landscape, false, {{1, 25}, {26, 50}, {51, 75}, {76, 100}}},
        {"A3 portrait", PaperA3, Portrait, false, {{1, 76}, {77, 100}}},
        {"an unknown paper code prints on A4", 5, Portrait, false, {{1, 53}, {54, 100}}},
        {"row 0 with a text repeats on every page", PaperA4, Portrait, true, {{1, 52}, {53, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s = sized(100);
        s.PageSetup().PaperSize = c.paper;
        s.PageSetup().Orientation = c.orientation;
        s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
        if (c.headerText)
            s.Cell(0, 2).SetText("Titlu");
        std::vector<PageSpan> expected;
        for (auto [first, last] : c.rowPages)
            expected.push_back(PageSpan{first, last, 1, 3});
        EXPECT_EQ(pagesOf(s), expected);
    }
}

TEST(Pagination, TallHiddenAndOversizedRows)
{
    Sheet s = sized(12);
    s.PageSetup().PaperSize = PaperA5;
    s.PageSetup().Orientation = Landscape; // 502 px of height
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    s.SetRowHeight(3, 400);
    s.SetRowHeight(5, 0);   // hidden: takes no room
    s.SetRowHeight(10, 600); // larger than a page: a page of its own
    const std::vector<PageSpan> expected = {{1, 7, 1, 3}, {8, 9, 1, 3}, {10, 10, 1, 3}, {11, 12, 1, 3}};
    EXPECT_EQ(pagesOf(s), expected);
}

TEST(Pagination, ColumnBandsDownThenAcross)
{
    // A4 portrait leaves 191 mm (721 px) of width: three columns of 200 px.
    Sheet s = sized(100, {200, 200, 200, 200, 200, 200});
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    s.PageSetup().FitToWidth = false;
    std::vector<PageSpan> expected = {{1, 53, 1, 3}, {54, 100, 1, 3}, {1, 53, 4, 6}, {54, 100, 4, 6}};
    EXPECT_EQ(pagesOf(s), expected);
    // A hidden column takes no room; column 0 never prints.
    s.Column(2).SetWidth(0);
    s.Column(0).SetWidth(500);
    expected = {{1, 53, 1, 4}, {54, 100, 1, 4}, {1, 53, 5, 6}, {54, 100, 5, 6}};
    EXPECT_EQ(pagesOf(s), expected);
    // Nothing to print still gives one page.
    Sheet empty;
    empty.SetRows(1);
    EXPECT_EQ(pagesOf(empty).size(), 1u);
}

TEST(Pagination, FittedToTheWidthWithTheTitleRowsOnEveryPage)
{
    // Six columns of 200 px on A4 portrait (721 px wide, 1065 px high) print
    // at 721/1200: one band, rows of 20 px taking 12 px, 88 rows a page.
    Sheet s = sized(200, {200, 200, 200, 200, 200, 200});
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    SheetGeometry g;
    g.build(s);
    EXPECT_NEAR(printScale(s, g, printableSize(s.PageSetup())), 721.9 / 1200, 0.002);
    std::vector<PageSpan> pages = pagesOf(s);
    ASSERT_EQ(pages.size(), 3u);
    for (const PageSpan& p : pages) {
        EXPECT_EQ(p.firstCol, 1);
        EXPECT_EQ(p.lastCol, 6);
        EXPECT_FALSE(p.repeat);
    }
    EXPECT_EQ(pages[0].lastRow, 88);

    // Rows 1 and 2 repeated: above every page that starts below them, and
    // the page holds that many rows fewer.
    s.PageSetup().SetRepeatRows(1, 2);
    pages = pagesOf(s);
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages[0], (PageSpan{1, 88, 1, 6, false}));
    EXPECT_EQ(pages[1], (PageSpan{89, 174, 1, 6, true}));
    EXPECT_EQ(pages[2].firstRow, 175);
    EXPECT_TRUE(pages[2].repeat);

    // A narrow sheet is never scaled up.
    Sheet narrow = sized(10);
    SheetGeometry gn;
    gn.build(narrow);
    EXPECT_EQ(printScale(narrow, gn, printableSize(narrow.PageSetup())), 1.0);
}

TEST(Pagination, TheFooterStaysTogetherWithTheLastRecord)
{
    // A5 landscape: 502 px high, 25 rows of 20 px on the first page; rows 1
    // and 2 repeated above the others leave room for 23.
    struct Case {
        const char* what;
        int rows, footer;
        int hidden; // a hidden row, or 0
        std::vector<std::pair<int, int>> rowPages;
    };
    const Case cases[] = {
        {"no footer: pages as always", 28, 0, 0, {{1, 25}, {26, 28}}},
        {"the footer fits under the last rows", 30, 28, 0, {{1, 25}, {26, 30}}},
        {"the footer fits to the page's last line", 25, 23, 0, {{1, 25}}},
        {"a footer alone on the last page takes the last record", 28, 26, 0, {{1, 24}, {25, 28}}},
        {"a footer split over two pages moves whole", 27, 24, 0, {{1, 22}, {23, 27}}},
        {"a hidden row before the footer: the shown one moves", 28, 27, 26, {{1, 24}, {25, 28}}},
        {"a footer with its record taller than a page runs on", 40, 10, 0, {{1, 25}, {26, 40}}},
        {"a footer row past the sheet's end is none", 28, 40, 0, {{1, 25}, {26, 28}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s = sized(c.rows);
        s.PageSetup().PaperSize = PaperA5;
        s.PageSetup().Orientation = Landscape;
        s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
        s.PageSetup().SetRepeatRows(1, 2);
        s.PageSetup().FooterRow = c.footer;
        if (c.hidden > 0)
            s.SetRowHeight(c.hidden, 0);
        std::vector<PageSpan> expected;
        for (auto [first, last] : c.rowPages)
            expected.push_back(PageSpan{first, last, 1, 3, first > 2});
        EXPECT_EQ(pagesOf(s), expected);
    }
}

// No page holds the repeated headings alone: rows at the sheet's end that
// print no text (a table's empty closing row) take the last record along
// when they would start a page, as closing rows do; where they cannot (the
// record fills its page alone) the page they would make is left out.
TEST(Pagination, NoPageOfHeadingsAlone)
{
    // A5 landscape: 25 rows of 20 px on the first page; rows 1 and 2
    // repeated above the others leave room for 23.
    struct Case {
        const char* what;
        int rows, empty; // records, then rows without text
        int tall;        // a record as high as a page, or 0
        std::vector<std::tuple<int, int, bool>> pages;
    };
    const Case cases[] = {
        {"records fill page 2 exactly: the empty row takes the last along", 48, 1, 0,
         {{1, 25, false}, {26, 47, true}, {48, 49, true}}},
        {"room for the empty row: pages as always", 47, 1, 0, {{1, 25, false}, {26, 48, true}}},
        {"two empty rows move together", 48, 2, 0, {{1, 25, false}, {26, 47, true}, {48, 50, true}}},
        {"a record filling its page alone: the empty row is left out", 3, 1, 3, {{1, 2, false}, {3, 3, false}}},
        {"no empty row: pages as always", 48, 0, 0, {{1, 25, false}, {26, 48, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s = sized(c.rows);
        for (int i = 0; i < c.empty; ++i)
            s.AddItem(QString());
        s.PageSetup().PaperSize = PaperA5;
        s.PageSetup().Orientation = Landscape;
        s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
        s.PageSetup().SetRepeatRows(1, 2);
        if (c.tall > 0)
            s.SetRowHeight(c.tall, 502);
        std::vector<PageSpan> expected;
        for (auto [first, last, repeat] : c.pages)
            expected.push_back(PageSpan{first, last, 1, 3, repeat});
        EXPECT_EQ(pagesOf(s), expected);
        // Every page prints a text below its headings.
        for (const PageSpan& p : pagesOf(s)) {
            bool text = false;
            for (int r = p.firstRow; r <= p.lastRow && !text; ++r)
                text = !s.text(r, 1).isEmpty();
            EXPECT_TRUE(text) << p.firstRow << ".." << p.lastRow;
        }
    }
}

// Column titles under a heading block (an annex's boxes): the repeated
// rows are never the last rows of a page, whole or in part; they start the
// next page with the first record under them, and head every page after.
TEST(Pagination, TheRepeatedRowsStayWithTheRowsUnderThem)
{
    // A5 landscape: 25 rows of 20 px on a page.
    struct Case {
        const char* what;
        int first, last; // the repeated rows
        std::vector<std::pair<int, int>> rowPages;
    };
    const Case cases[] = {
        {"the titles end the page: they move with the first record", 24, 25, {{1, 23}, {24, 48}, {49, 60}}},
        {"the page ends inside the titles: they move whole", 23, 26, {{1, 22}, {23, 47}, {48, 60}}},
        {"the titles' last row ends the page: they move with their record", 22, 25, {{1, 21}, {22, 46}, {47, 60}}},
        {"a record under the titles: pages as always", 20, 21, {{1, 25}, {26, 48}, {49, 60}}},
        {"the titles start a page: pages as always", 26, 27, {{1, 25}, {26, 50}, {51, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s = sized(60);
        s.PageSetup().PaperSize = PaperA5;
        s.PageSetup().Orientation = Landscape;
        s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
        s.PageSetup().SetRepeatRows(c.first, c.last);
        std::vector<PageSpan> expected;
        for (auto [first, last] : c.rowPages)
            expected.push_back(PageSpan{first, last, 1, 3, first > c.last});
        EXPECT_EQ(pagesOf(s), expected);
    }
}

// The repeated rows head the pages of their own table only: a page that
// starts below the table's last row (other tables, a closing) has none.
TEST(Pagination, TheRepeatedRowsHeadOnlyThePagesOfTheirTable)
{
    // A5 landscape: 25 rows of 20 px on a page; rows 20 and 21 repeated.
    struct Case {
        const char* what;
        int until; // the table's last row
        std::vector<std::tuple<int, int, bool>> pages;
    };
    const Case cases[] = {
        {"a table to the sheet's end", 0, {{1, 25, false}, {26, 48, true}, {49, 60, true}}},
        {"the third page starts right below the table", 48, {{1, 25, false}, {26, 48, true}, {49, 60, false}}},
        {"the third page starts on the table's last row", 49, {{1, 25, false}, {26, 48, true}, {49, 60, true}}},
        {"the table ends on the first page", 25, {{1, 25, false}, {26, 50, false}, {51, 60, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s = sized(60);
        s.PageSetup().PaperSize = PaperA5;
        s.PageSetup().Orientation = Landscape;
        s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
        s.PageSetup().SetRepeatRows(20, 21);
        s.PageSetup().RepeatUntilRow = c.until;
        std::vector<PageSpan> expected;
        for (auto [first, last, repeat] : c.pages)
            expected.push_back(PageSpan{first, last, 1, 3, repeat});
        EXPECT_EQ(pagesOf(s), expected);
    }
}

TEST(Pagination, OrientationByTheTablesWidth)
{
    struct Case {
        std::vector<int> widths;
        int orientation;
    };
    const Case cases[] = {
        {{200, 200, 200}, Portrait},         // 600 px fit 721
        {{200, 200, 200, 200}, Landscape},   // 800 px do not
        {{200, 200, 200, 0, 0, 0}, Portrait}, // hidden columns take no room
    };
    for (const Case& c : cases) {
        Sheet s = sized(5, c.widths);
        s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
        s.PageSetup().Orientation = c.orientation == Portrait ? Landscape : Portrait;
        orientByShape(s);
        EXPECT_EQ(s.PageSetup().Orientation, c.orientation) << c.widths.size();
    }
}

TEST(ColumnWidths, NumberColumnsWidenToTheirWidestNumber)
{
    // Narrow columns of the lists: a running number, an amount, a CNP, a
    // date, a text. Each number must fit whole in the grid's font.
    Sheet s;
    s.SetDefaultFont(QStringLiteral("Arial"), 10, true);
    s.SetCols(7);
    s.SetRows(1);
    const std::vector<int> set = {30, 60, 60, 40, 40, 0};
    for (int c = 1; c <= 6; ++c)
        s.Column(c).SetWidth(set[c - 1]);
    s.AddItem(QStringList{"1", "150.00", "1850101400011", "5-3-2013", "Popescu Ion din Strada Lunga", "77"});
    s.AddItem(QStringList{"999999", "12345678.00", "2850101400012", "05.03.2013", "x", "123456789"});
    s.AddItem(QStringList{"34613", "-1.234,50", "", "12 / 05.03.2013", "", ""});
    // A number in a merged range is the range's business, not the column's.
    s.AddItem(QStringList{"", "", "", "", "", ""});
    s.Range(4, 1, 4, 2).Merge();
    s.Cell(4, 1).SetText("123456789012345");
    s.Cell(3, 2).Font().SetSize(14); // a larger total row

    const std::vector<int> w = fittedColumnWidths(s);
    const FontSpec font = s.DefaultFont();
    auto advance = [&](const QString& t, double size) {
        FontSpec f = font;
        f.size = size;
        return QFontMetricsF(paintFont(f, 96)).horizontalAdvance(t);
    };
    struct Case {
        int col;
        QString widest;
        double size;
    };
    const Case cases[] = {
        {1, "999999", 10}, {2, "-1.234,50", 14}, {2, "12345678.00", 10},
        {3, "1850101400011", 10}, {4, "12 / 05.03.2013", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widest.toStdString());
        EXPECT_GE(w[c.col], advance(c.widest, c.size) + 4);
        EXPECT_GE(w[c.col], set[c.col - 1]);
    }
    EXPECT_EQ(w[5], 40);                // texts keep their width
    EXPECT_EQ(w[6], 0);                 // a hidden column stays hidden
    EXPECT_LT(w[1], advance("123456789012345", 10)); // the merged number left out
    EXPECT_FALSE(isNumberText(u"Popescu 12"));
    EXPECT_FALSE(isNumberText(u"-"));
    EXPECT_TRUE(isNumberText(u" 6088409.00"));

    // The geometry the screen, the preview and the printer use takes them.
    SheetGeometry g;
    g.build(s);
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(g.colWidth(c), w[c]) << c;
}

// A column of numbers of one length is as wide as their widest shape (a
// digit where another has a dot, a plus where another has a minus),
// whichever row it is on and however many narrower ones come around it.
TEST(ColumnWidths, TheWidestShapeOfNumbersOfOneLengthCountsWhereverItStands)
{
    struct Caz {
        QStringList randuri;
        QString widest;
    };
    const Caz cazuri[] = {
        {{"1.111,11", "1.111,11", "11111,11", "1.111,11"}, "11111,11"},
        {{"11111,11", "1.111,11", "1.111,11"}, "11111,11"},
        {{" 1.111,11", " 1.111,11", " 11111,11"}, " 11111,11"},
        {{"-1.111", "-1.111", "+1.111", "-1.111"}, "+1.111"},
        {{"1/11/11", "1/11/11", "1 11 11", "11-1111"}, "11-1111"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.randuri.join(u'|').toStdString());
        Sheet s;
        s.SetDefaultFont(QStringLiteral("Arial"), 10, false);
        s.SetCols(2);
        s.SetRows(1);
        s.Column(1).SetWidth(10);
        for (const QString& r : c.randuri)
            s.AddItem(QStringList{r});
        const double cel = QFontMetricsF(paintFont(s.DefaultFont(), 96)).horizontalAdvance(c.widest);
        for (const QString& r : c.randuri)
            ASSERT_LE(QFontMetricsF(paintFont(s.DefaultFont(), 96)).horizontalAdvance(r), cel) << r.toStdString();
        EXPECT_GE(fittedColumnWidths(s)[1], cel + 4);
    }
}

TEST(ColumnWidths, WrappedTextsWidenToTheirLongestWord)
{
    // Column titles of the lists wrap between their words: "Nr Membri" in
    // a column narrower than "Membri" would print "lembri".
    Sheet s;
    s.SetDefaultFont(QStringLiteral("Arial"), 10, true);
    s.SetCols(5);
    s.SetRows(1);
    const std::vector<int> set = {20, 20, 200, 20};
    for (int c = 1; c <= 4; ++c)
        s.Column(c).SetWidth(set[c - 1]);
    s.AddItem(QStringList{"Nr Membri", "Nr Membri", "Vadeni, str. Independentei, nr. 45", "Lege\n416"});
    s.AddItem(QStringList{"", "", "", ""});
    s.Range(1, 1, 1, 1).SetWrapText(true);
    s.Range(1, 3, 1, 4).SetWrapText(true);
    s.Range(2, 1, 2, 2).Merge();
    s.Range(2, 1, 2, 2).SetWrapText(true);
    s.Cell(2, 1).SetText("Centralizatoarelor");

    const std::vector<int> w = fittedColumnWidths(s);
    EXPECT_GE(w[1], textWidth("Membri", s.cellFont(1, 1)));
    EXPECT_LT(w[1], textWidth("Centralizatoarelor", s.cellFont(2, 1))); // a merged text is its range's
    EXPECT_EQ(w[2], 20);  // not wrapped: cut as the clerk set it
    EXPECT_EQ(w[3], 200); // every word already fits
    EXPECT_GE(w[4], textWidth("Lege", s.cellFont(1, 4)));
    EXPECT_LT(w[4], textWidth("Lege 416", s.cellFont(1, 4)));
}

TEST(RowHeights, WrappedTextsGrowTheirRows)
{
    Sheet s;
    s.SetCols(3);
    s.SetRows(1);
    s.SetDefaultRowHeight(18);
    s.Column(1).SetWidth(80);
    s.Column(2).SetWidth(80);
    s.AddItem(QStringList{"scurt", "x"});
    s.AddItem(QStringList{"Str. Mihai Viteazu nr. 171 bl. A4 sc. B ap. 12", "x"});
    s.AddItem(QStringList{"Str. Mihai Viteazu nr. 171 bl. A4 sc. B ap. 12", "x"});
    s.Range(1, 1, 2, 2).SetWrapText(true); // row 3 is not wrapped: it keeps its height
    fitRowHeights(s, 1, 3);
    EXPECT_EQ(s.RowHeight(1), 18);
    EXPECT_EQ(s.RowHeight(3), 18);
    const QFontMetricsF fm(paintFont(s.DefaultFont(), 96));
    EXPECT_GE(s.RowHeight(2), 3 * fm.lineSpacing());
}

TEST(RowHeights, OnlyTextsWithABlankOrALineBreakTakeMoreLines)
{
    // A wrapped column is as wide as its longest word: a text grows its row
    // when its words, or its own line breaks, need more lines; a single word
    // (hyphens and slashes in it) or a number stays on one line. A column
    // that breaks its words keeps its width: a word wider than it takes more
    // lines, a number or a word that fits it stays on one.
    const struct {
        QString text;
        bool breaksWords;
        bool grows;
    } cazuri[] = {
        {QStringLiteral("Ana Maria Ioana Elena Cristina"), false, true},
        {QStringLiteral("doua\nrânduri"), false, true},
        {QStringLiteral("doua\trânduri si inca unul"), false, true},
        {QStringLiteral("Ana-Maria-Ioana-Elena-Cristina"), false, false},
        {QStringLiteral("Borderou/Lista/Plata"), false, false},
        {QStringLiteral("1850101400011"), false, false},
        {QStringLiteral("Alexandramariamagdalenaeugenia"), true, true},
        {QStringLiteral("Ana-Maria-Ioana-Elena-Cristina"), true, true},
        {QStringLiteral("Ioana"), true, false},
        {QStringLiteral("1850101400011"), true, false},
    };
    for (const auto& caz : cazuri) {
        Sheet s;
        s.SetCols(2);
        s.SetRows(1);
        s.SetDefaultRowHeight(18);
        s.Column(1).SetWidth(70);
        s.Column(1).SetBreaksWords(caz.breaksWords);
        s.AddItem(QStringList{caz.text});
        s.Range(1, 1, 1, 1).SetWrapText(true);
        fitRowHeights(s, 1, 1);
        const QFontMetricsF fm(paintFont(s.DefaultFont(), 96));
        if (caz.grows)
            EXPECT_GE(s.RowHeight(1), 2 * fm.lineSpacing()) << caz.text.toStdString() << caz.breaksWords;
        else
            EXPECT_EQ(s.RowHeight(1), 18) << caz.text.toStdString() << caz.breaksWords;
    }
}

TEST(RowHeights, RepeatedTextsGrowEachRowAsItWouldAlone)
{
    // The same texts on many rows, in columns of different widths and in two
    // fonts: every row takes the height it takes when fitted on its own.
    // Column 4 holds the address exactly in the sheet's font, not in bold.
    const QString adresa = QStringLiteral("Vadeni, str. Zorilor, nr. 93");
    const QStringList texte = {QStringLiteral("Reluarea conditiilor de acordare"), adresa, QStringLiteral("scurt"),
                               QStringLiteral("doua\nrânduri"), QStringLiteral("trei\r\nrânduri\rscurte")};
    Sheet model;
    model.SetDefaultRowHeight(18);
    const std::vector<int> latimi = {90, 130, 400, textWidth(adresa, model.DefaultFont())};
    auto foaie = [&](const std::vector<std::pair<QString, bool>>& randuri) {
        Sheet s = model;
        s.SetRows(1);
        s.SetCols(int(latimi.size()) + 1);
        for (size_t c = 0; c < latimi.size(); ++c)
            s.Column(int(c) + 1).SetWidth(latimi[c]);
        for (const auto& [text, bold] : randuri) {
            s.AddItem(QStringList(int(latimi.size()), text));
            const int r = s.Rows() - 1;
            s.Range(r, 1, r, int(latimi.size())).SetWrapText(true);
            if (bold)
                s.Range(r, 1, r, int(latimi.size())).SetFontBold(true);
        }
        return s;
    };
    std::vector<std::pair<QString, bool>> randuri;
    for (int repetare = 0; repetare < 2; ++repetare)
        for (bool bold : {false, true})
            for (const QString& t : texte)
                randuri.emplace_back(t, bold);
    Sheet toate = foaie(randuri);
    // Every word fits every column: the widths are the same for any of the rows.
    const std::vector<int> potrivite = fittedColumnWidths(toate);
    ASSERT_EQ(std::vector<int>(potrivite.begin() + 1, potrivite.end()), latimi);
    fitRowHeights(toate, 1, toate.Rows() - 1);
    for (size_t i = 0; i < randuri.size(); ++i) {
        Sheet singur = foaie({randuri[i]});
        fitRowHeights(singur, 1, 1);
        EXPECT_EQ(toate.RowHeight(int(i) + 1), singur.RowHeight(1)) << randuri[i].first.toStdString() << randuri[i].second;
    }

    // The address alone: whole on one line in the sheet's font, two lines in bold.
    Sheet numaiAdresa = foaie({{adresa, false}, {adresa, true}});
    numaiAdresa.Column(1).SetWidth(400);
    numaiAdresa.Column(2).SetWidth(400);
    fitRowHeights(numaiAdresa, 1, 2);
    const QFontMetricsF fm(paintFont(model.DefaultFont(), 96));
    EXPECT_EQ(numaiAdresa.RowHeight(1), 18);
    EXPECT_GE(numaiAdresa.RowHeight(2), 2 * fm.lineSpacing());
    // A line break grows the row even where the text is narrow.
    Sheet rupt = foaie({{QStringLiteral("doua\nrânduri"), false}});
    for (int c = 1; c <= 3; ++c)
        rupt.Column(c).SetWidth(400);
    fitRowHeights(rupt, 1, 1);
    EXPECT_GE(rupt.RowHeight(1), 2 * fm.lineSpacing());
}

TEST(RowHeights, ATextStaysOnOneLineExactlyWhenItsWholeAdvanceFits)
{
    // Texts whose advance is hard to tell from their words: kerning beside
    // the spaces ("AV", "T.", "Y "), several spaces, leading and trailing
    // ones, a tab, a combining cedilla, a long word, letters of another
    // script. Each goes into a column a few pixels narrower or wider than it
    // needs, in the sheet's font and in bold, among the other texts (whose
    // words are measured first): a row grows exactly when the whole text does
    // not fit its room.
    const QStringList texte = {
        QStringLiteral("AVA T. Y. Ya, To Vw. AV AT"),
        QStringLiteral("Str. Avram Iancu, nr. 7 bl. A ap. 1"),
        QStringLiteral("a  b   c    T     Y"),
        QStringLiteral("  AVram Tudor  "),
        QStringLiteral("Str. Victoriei\tnr. 1 bl. 2"),
        QStringLiteral("S\u0327tefan cel Mare, nr. 12"),
        QStringLiteral("Nr Administratiafinantelorpublice x"),
        QStringLiteral("\u0422\u0443\u0434\u043e\u0440 Vadeni, str. Zorilor"),
        QStringLiteral("Vadeni, str. Zorilor, nr. 93"),
    };
    constexpr double kPadding = 2.0; // each side of a cell's text
    for (bool bold : {false, true}) {
        Sheet model;
        model.SetDefaultRowHeight(18);
        model.SetRows(1);
        model.SetCols(2);
        const QFontMetricsF fm(paintFont(FontSpec{model.DefaultFont().name, model.DefaultFont().size, bold}, 96));
        for (const QString& text : texte)
            for (int dx = -3; dx <= 3; ++dx) {
                Sheet s = model;
                for (const QString& altul : texte)
                    if (altul != text)
                        s.AddItem(QStringList{altul});
                s.AddItem(QStringList{text});
                const int r = s.Rows() - 1;
                s.Range(1, 1, r, 1).SetWrapText(true);
                if (bold)
                    s.Range(1, 1, r, 1).SetFontBold(true);
                const double advance = fm.horizontalAdvance(text);
                s.Column(1).SetWidth(int(std::ceil(advance + 2 * kPadding)) + dx);
                const int width = fittedColumnWidths(s)[1];
                fitRowHeights(s, 1, r);
                const bool fits = advance <= width - 2 * kPadding;
                EXPECT_EQ(s.RowHeight(r) == 18, fits)
                    << text.toStdString() << " bold " << bold << " width " << width << " advance " << advance;
            }
    }
}

TEST(RowHeights, AWrappedTextIsAsHighAsItsWholeLayout)
{
    // Texts that wrap to several lines, with what decides where a line
    // breaks: kerning beside the spaces, several, leading and trailing
    // spaces, hyphens and slashes between letters and between digits,
    // punctuation that holds to a word, a word too long for a line. Each
    // goes into every column width from its longest word to a little more
    // than its whole advance, so each break falls a few pixels either side
    // of the room somewhere, in three faces of the sheet's font: a row is
    // exactly as high as the whole text laid out word-wrapped needs.
    const QStringList texte = {
        QStringLiteral("Str. Avram Iancu, nr. 7 bl. A ap. 1"),
        QStringLiteral("AVA T. Y. Ya, To Vw. AV AT Yo. LT"),
        QStringLiteral("Bd. Mihai Viteazu nr. 12-14, bl. C3/2, sc. B, ap. 45"),
        QStringLiteral("Caransebes-Oravita, Targu-Jiu/Drobeta-Turnu Severin"),
        QStringLiteral("ab/cd/ef/gh-ij-kl/mn opq-rst uvw/xyz"),
        QStringLiteral("a  b   c    T     Y  Vadeni,   str.  Zorilor"),
        QStringLiteral("  AVram Tudor  Lunca  "),
        QStringLiteral("Nr Administratiafinantelorpublice x y z"),
        QStringLiteral("Reluarea (conditiilor) de acordare; a fost - respinsa!"),
        QStringLiteral("Vadeni, str.Independentei, nr. 24, sc. A, ap. 20"),
        QStringLiteral("Modificarea veniturilor familiei"),
    };
    constexpr double kPadding = 2.0; // each side of a cell's text
    constexpr int kRowHeight = 18;
    std::set<int> lines;
    for (const auto& [bold, italic] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
        Sheet model;
        model.SetDefaultRowHeight(kRowHeight);
        model.SetRows(1);
        model.SetCols(2);
        const FontSpec font{model.DefaultFont().name, model.DefaultFont().size, bold, italic};
        const QFontMetricsF fm(paintFont(font, 96));
        for (const QString& text : texte) {
            const double advance = fm.horizontalAdvance(text);
            int last = 0;
            for (int w = 10; w <= int(advance) + 8; ++w) {
                Sheet s = model;
                s.AddItem(QStringList{text});
                s.Range(1, 1, 1, 1).SetWrapText(true);
                s.Range(1, 1, 1, 1).SetFontBold(bold);
                s.Range(1, 1, 1, 1).SetFontItalic(italic);
                s.Column(1).SetWidth(w);
                const int width = fittedColumnWidths(s)[1];
                if (width == last)
                    continue; // narrower than the longest word: widened to it
                last = width;
                fitRowHeights(s, 1, 1);
                const double room = width - 2 * kPadding;
                int expected = kRowHeight;
                if (advance > room) {
                    const double box =
                        fm.boundingRect(QRectF(0, 0, room * 0.96, 1e6), Qt::TextWordWrap, text).height();
                    expected = std::max(kRowHeight, int(std::ceil(box + 2 + 2 * kPadding)));
                    lines.insert(int(std::lround(box / fm.lineSpacing())));
                }
                EXPECT_EQ(s.RowHeight(1), expected)
                    << text.toStdString() << " bold " << bold << " italic " << italic << " width " << width;
            }
        }
    }
    // The widths reach texts of two, three and four lines and more.
    for (int n : {2, 3, 4, 5})
        EXPECT_TRUE(lines.count(n)) << n;
}

// A text drawn on paper stays inside its cell: one that fits is drawn whole,
// one that would run over the next cell or the row below is cut at the
// cell's edge.
TEST(PaintedCells, ATextNeverRunsOutOfItsCell)
{
    struct Caz {
        const char* nume;
        QString text;
        bool wrap;
        int align;
        bool cut; // would run out of the cell
    };
    const QString lung = QStringLiteral("Popescu Alexandramariamagdalenaeugenia din Valea Lunga Dealu Mare");
    const Caz cazuri[] = {
        {"fits", QStringLiteral("Ion Pop"), false, Align::Left, false},
        {"fits, wrapped", QStringLiteral("str. Zorilor, nr. 9"), true, Align::Left, false},
        {"one line too long, a neighbour holds a text", lung, false, Align::Left, true},
        {"one line too long, right aligned", lung, false, Align::Right, true},
        {"wrapped, more lines than the row holds", lung + u' ' + lung, true, Align::Left, true},
        {"wrapped, one word wider than the cell", QStringLiteral("Alexandramariamagdalenaeugeniaxx"), true,
         Align::Left, true},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        Sheet s;
        s.SetRows(4);
        s.SetCols(4);
        s.SetDefaultRowHeight(36);
        for (int col = 1; col <= 3; ++col)
            s.Column(col).SetWidth(120);
        s.Cell(2, 2).SetText(c.text);
        s.Cell(2, 2).SetWrapText(c.wrap);
        s.Cell(2, 2).SetAlignment(c.align);
        // A text without ink beside and under it: nothing flows into them.
        s.Cell(2, 1).SetText(QStringLiteral(" "));
        s.Cell(2, 3).SetText(QStringLiteral(" "));
        s.Cell(3, 2).SetText(QStringLiteral(" "));
        SheetGeometry g;
        g.build(s);
        QImage img(int(g.width()), int(g.height()), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            PaintOptions opt;
            opt.printing = true;
            paintCells(p, s, g, 0, s.Rows() - 1, 0, s.Cols() - 1, opt);
        }
        const QRect cell = QRectF(g.colLeft[2], g.rowTop[2], g.colWidth(2), g.rowHeight(2)).toAlignedRect();
        int inside = 0, outside = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128)
                    ++(cell.contains(x, y) ? inside : outside);
        EXPECT_GT(inside, 0);
        EXPECT_EQ(outside, 0);
        if (!c.cut) {
            // Whole: the same ink as the text drawn alone in a cell large enough.
            QImage alone(600, 200, QImage::Format_RGB32);
            alone.fill(Qt::white);
            {
                QPainter p(&alone);
                p.setFont(paintFont(s.DefaultFont(), 96));
                p.drawText(QRectF(2, 1, 116, 34), int(Qt::AlignLeft | Qt::AlignTop) | (c.wrap ? Qt::TextWordWrap : 0),
                           c.text);
            }
            int ink = 0;
            for (int y = 0; y < alone.height(); ++y)
                for (int x = 0; x < alone.width(); ++x)
                    ink += qGray(alone.pixel(x, y)) < 128;
            EXPECT_EQ(inside, ink);
        }
    }
}

TEST(PdfOutput, PageCountAndTexts)
{
    test::TempFolder tmp;
    Sheet s = sized(120);
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    s.Range(1, 1, 1, 3).Merge();
    s.Cell(1, 1).SetText("SITUATIA CENTRALIZATA");
    s.Range(1, 1, 120, 3).SetBorders(InsideHorizontal, Thin);
    ASSERT_EQ(pageCount(s), 3);
    const QString all = tmp.file("all.pdf");
    ASSERT_TRUE(renderPdf(all, s));
    EXPECT_EQ(pdfPages(all), 3);
    const QString text = pdfText(all);
    EXPECT_TRUE(text.contains("SITUATIA CENTRALIZATA"));
    EXPECT_TRUE(text.contains("Rand 2"));
    EXPECT_TRUE(text.contains("Rand 120"));
    EXPECT_TRUE(text.contains("C77"));
    EXPECT_FALSE(text.contains("D5")); // a field beyond the last column is not shown

    // One page alone: the second holds rows 54 to 106.
    const QString second = tmp.file("second.pdf");
    ASSERT_TRUE(renderPdf(second, s, 2, 2));
    EXPECT_EQ(pdfPages(second), 1);
    const QString page2 = pdfText(second);
    EXPECT_TRUE(page2.contains("Rand 54"));
    EXPECT_TRUE(page2.contains("Rand 106"));
    EXPECT_FALSE(page2.contains("Rand 53\n"));
    EXPECT_FALSE(page2.contains("Rand 107"));
}

TEST(PdfOutput, WideGridPrintsItsSecondBandAfterTheFirst)
{
    test::TempFolder tmp;
    Sheet s = sized(10, {200, 200, 200, 200, 200, 200});
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    s.PageSetup().FitToWidth = false;
    const QString path = tmp.file("wide.pdf");
    ASSERT_TRUE(renderPdf(path, s));
    ASSERT_EQ(pdfPages(path), 2);
    const QString first = pdfText(path, 1, 1);
    const QString second = pdfText(path, 2, 2);
    EXPECT_TRUE(first.contains("Rand 10"));
    EXPECT_TRUE(first.contains("C10"));
    EXPECT_FALSE(first.contains("E10"));
    EXPECT_TRUE(second.contains("E10"));
    EXPECT_TRUE(second.contains("F1"));
    EXPECT_FALSE(second.contains("Rand"));
}

TEST(PdfOutput, FittedGridPrintsEveryColumnUnderItsTitlesOnEachPage)
{
    test::TempFolder tmp;
    Sheet s = sized(150, {200, 200, 200, 200, 200, 30});
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    s.Cell(1, 1).SetText("TITLU LISTA");
    s.Cell(1, 6).SetText("Semnatura");
    s.SetRowHeight(1, 30);
    s.PageSetup().SetRepeatRows(1, 1);
    s.Column(6).SetAlignment(Align::RightMiddle);
    s.Cell(150, 6).SetText("6088409.00"); // in a 30 px column
    const QString path = tmp.file("fitted.pdf");
    ASSERT_TRUE(renderPdf(path, s));
    const int pages = pdfPages(path);
    ASSERT_GE(pages, 2);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QString text = pdfText(path, p, p);
        EXPECT_TRUE(text.contains("TITLU LISTA"));
        EXPECT_TRUE(text.contains("Semnatura"));
    }
    EXPECT_TRUE(pdfText(path, 1, 1).contains("F2"));
    EXPECT_TRUE(pdfText(path, pages, pages).contains("Rand 150"));
    EXPECT_TRUE(pdfText(path, pages, pages).contains("6088409.00"));
}

TEST(Printing, OnePageOnAPrinterTakesThePageSetup)
{
    // The printer path of PrintAll/PrintPage, on a printer that writes a file.
    test::TempFolder tmp;
    Grid g;
    static_cast<Sheet&>(g) = sized(120);
    g.PageSetup().PaperSize = PaperA5;
    g.PageSetup().Orientation = Landscape;
    g.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tmp.file("page3.pdf"));
    ASSERT_TRUE(g.PrintPages(printer, 3, 3));
    EXPECT_EQ(pdfPages(tmp.file("page3.pdf")), 1);
    const QString text = pdfText(tmp.file("page3.pdf"));
    EXPECT_TRUE(text.contains("Rand 51")); // A5 landscape: 25 rows a page
    EXPECT_TRUE(text.contains("Rand 75"));
    EXPECT_FALSE(text.contains("Rand 76"));
    const QSizeF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    EXPECT_NEAR(mm.width(), 210, 1);
    EXPECT_NEAR(mm.height(), 148, 1);
}

// The check a window puts before printing (BeforePrinting, say a season
// closed meanwhile) is asked once the clerk has answered every dialog, just
// before the pages go: refused, no file; let through, the file. Drawing a
// preview does not ask it.
TEST(Printing, TheCheckBeforePrintingStopsThePagesAfterTheLastDialog)
{
    if (!InstalledPrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed on this machine";
    test::ScopedUi sui;
    test::TempFolder dir;
    Grid g;
    static_cast<Sheet&>(g) = sized(120);
    g.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    int intrebari = 0;
    bool voie = false;
    g.BeforePrinting = [&] {
        ++intrebari;
        EXPECT_TRUE(sui->allRepliesUsed()) << "asked before the file was named";
        return voie;
    };
    const struct {
        const char* nume;
        std::function<void(const QString&)> tipareste;
    } cazuri[] = {
        {"all pages to a PDF file", [&](const QString& f) { sui->text(f); g.PrintAll(); }},
        {"one page to a PDF file", [&](const QString& f) { sui->text(f); g.PrintPage(2); }},
        {"printed from the preview",
         [&](const QString& f) {
             QPrintPreviewDialog* dlg = g.createPreviewDialog(100);
             auto* view = dlg->findChild<QPrintPreviewWidget*>();
             ASSERT_NE(view, nullptr);
             view->updatePreview();
             EXPECT_EQ(intrebari, 0) << "drawing the preview asked";
             dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
             dlg->printer()->setOutputFileName(f);
             view->print();
             delete dlg;
         }},
    };
    for (const auto& c : cazuri)
        for (const bool v : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.nume << (v ? ", let through" : ", refused"));
            voie = v;
            intrebari = 0;
            sui->clear();
            const QString f = dir.file(QStringLiteral("%1-%2.pdf").arg(QString::fromLatin1(c.nume)).arg(v));
            c.tipareste(f);
            EXPECT_EQ(intrebari, 1);
            EXPECT_EQ(QFile::exists(f), v);
            // A file written is confirmed; a refusal is the check's own, so the grid says nothing.
            for (const QString& m : sui->messages())
                EXPECT_TRUE(v && m.contains(QStringLiteral("salvat")) && m.contains(QStringLiteral("in fisierul PDF"))) << m.toStdString();
        }
}

TEST(PrintPreview, ShowsThePagesAtTheZoomAsked)
{
    Grid g;
    static_cast<Sheet&>(g) = sized(120);
    g.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    QPrintPreviewDialog* dlg = g.createPreviewDialog(100);
    auto* view = dlg->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(view, nullptr);
    view->updatePreview();
    EXPECT_EQ(view->pageCount(), 3);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.0);
    dlg->close();

    // The clerk's preview window is a modal window of the program.
    test::ScopedUi sui;
    int pagini = 0;
    sui->onDialog("PrintPreview", [&](QDialog& d) {
        auto* v = d.findChild<QPrintPreviewWidget*>();
        v->updatePreview();
        pagini = v->pageCount();
        d.reject();
        return d.result();
    });
    g.PrintPreview(100);
    EXPECT_EQ(pagini, 3);
}

namespace {

// What a widget shows, as the text of a one-page PDF of it.
QString textOnScreen(QWidget& w, const QString& path)
{
    {
        QPdfWriter pdf(path);
        pdf.setResolution(96);
        pdf.setPageMargins(QMarginsF());
        pdf.setPageSize(QPageSize(QSizeF(w.size()) * 72.0 / 96.0, QPageSize::Point));
        QPainter p(&pdf);
        w.render(&p);
    }
    return pdfText(path);
}

// The cell texts of a page: the running texts of every column and the titles.
std::set<QString> cellTexts(const QString& text)
{
    static const QRegularExpression cell(QStringLiteral("Rand \\d+|[B-F]\\d+|TITLU|Antet"));
    std::set<QString> found;
    for (auto it = cell.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

} // namespace

// The preview lays out its pages from the row heights and draws each only
// when it comes into sight: every page it shows holds what the same page
// of the PDF written from it holds, which is every page of the grid.
TEST(PrintPreview, EachPageShownHoldsWhatThePrintedPageHolds)
{
    struct Caz {
        const char* nume;
        Sheet foaie;
        QString ultimul; // the last record, on the last page
    };
    auto a5Peisaj = [](Sheet s) {
        s.PageSetup().PaperSize = PaperA5;
        s.PageSetup().Orientation = Landscape; // 502 px of height
        s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
        return s;
    };
    std::vector<Caz> cazuri;
    {
        Sheet s = a5Peisaj(sized(70));
        for (int r = 1; r <= 70; ++r)
            s.SetRowHeight(r, 20 + (r % 4) * 15);
        cazuri.push_back({"rows of varying heights", s, "Rand 70"});
    }
    {
        Sheet s = a5Peisaj(sized(40));
        s.SetRowHeight(12, 700);
        cazuri.push_back({"a row taller than a page", s, "Rand 40"});
    }
    {
        Sheet s = a5Peisaj(sized(100));
        s.Cell(0, 2).SetText(QStringLiteral("Antet"));
        s.Cell(1, 1).SetText(QStringLiteral("TITLU"));
        s.PageSetup().SetRepeatRows(1, 2);
        cazuri.push_back({"a title row and repeated rows", s, "Rand 100"});
    }
    {
        Sheet s = sized(107); // A4 portrait: 53 rows a page
        s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
        cazuri.push_back({"a last page of one row", s, "Rand 107"});
    }
    {
        Sheet s = sized(60, {200, 200, 200, 200, 200, 200});
        s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
        s.PageSetup().FitToWidth = false;
        cazuri.push_back({"two bands of columns", s, "F60"});
    }
    test::TempFolder dir;
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        Grid g;
        static_cast<Sheet&>(g) = c.foaie;
        test::ScopedUi sui;
        int pagini = 0;
        std::vector<std::set<QString>> aratate;
        sui->onDialog("PrintPreview", [&](QDialog& d) {
            auto* v = d.findChild<QPrintPreviewWidget*>();
            auto* vedere = v->findChild<QGraphicsView*>();
            v->fitInView();
            pagini = v->pageCount();
            for (int k = 1; k <= pagini; ++k) {
                v->setCurrentPage(k);
                aratate.push_back(cellTexts(textOnScreen(*vedere->viewport(), dir.file("ecran.pdf"))));
            }
            d.findChild<QAction*>(QStringLiteral("actFisierPdf"))->trigger();
            return d.result();
        });
        const QString pdf = dir.file(QStringLiteral("%1.pdf").arg(c.nume));
        sui->text(pdf);
        g.PrintPreview(100);
        EXPECT_GT(pagini, 1);
        EXPECT_EQ(pagini, g.PageCount());
        ASSERT_EQ(pdfPages(pdf), pagini);
        for (int k = 1; k <= pagini; ++k) {
            SCOPED_TRACE(k);
            const std::set<QString> tiparite = cellTexts(pdfText(pdf, k, k));
            EXPECT_FALSE(tiparite.empty());
            EXPECT_EQ(aratate[size_t(k - 1)], tiparite);
        }
        EXPECT_TRUE(cellTexts(pdfText(pdf, pagini, pagini)).count(c.ultimul));
    }
}

// A preview of many pages shows its progress page by page, and Cancel there
// stops the drawing and closes the preview; a short one shows no progress.
TEST(PrintPreview, ALongPreviewShowsItsProgressAndCancelClosesIt)
{
    struct Caz {
        const char* nume;
        int randuri;
        int renuntLa; // 0: not cancelled
    };
    for (const Caz& c : {Caz{"scurta", 120, 0}, Caz{"lunga", 6000, 0}, Caz{"lunga, Renunt", 6000, 40}}) {
        SCOPED_TRACE(c.nume);
        Grid g;
        static_cast<Sheet&>(g) = sized(c.randuri);
        const int total = g.PageCount();
        test::ScopedUi sui;
        if (c.renuntLa > 0)
            sui->cancelProgressAt(c.renuntLa);
        int aratate = 0;
        bool ramaneDeschisa = false;
        sui->onDialog("PrintPreview", [&](QDialog& d) {
            aratate = d.findChild<QPrintPreviewWidget*>()->pageCount();
            QApplication::processEvents();
            ramaneDeschisa = d.isVisible();
            d.reject();
            return d.result();
        });
        g.PrintPreview(100);
        const auto& shown = sui->shown();
        const auto progres = std::find_if(shown.begin(), shown.end(),
                                          [](const auto& s) { return s.kind == ScriptedUi::Kind::Progress; });
        if (total <= 100) {
            EXPECT_EQ(total, 3);
            EXPECT_EQ(progres, shown.end());
            EXPECT_EQ(aratate, total);
            EXPECT_TRUE(ramaneDeschisa);
            continue;
        }
        ASSERT_NE(progres, shown.end());
        EXPECT_EQ(progres->text, QStringLiteral("Se pregatesc cele %1 ale previzualizarii ...").arg(paginiNumarate(total)));
        EXPECT_EQ(progres->maximum, total);
        if (c.renuntLa == 0) {
            EXPECT_EQ(progres->lastStep, total);
            EXPECT_EQ(aratate, total);
            EXPECT_TRUE(ramaneDeschisa);
        } else {
            EXPECT_EQ(progres->lastStep, c.renuntLa);
            EXPECT_LT(aratate, c.renuntLa);
            EXPECT_FALSE(ramaneDeschisa);
        }
    }
}

// A list as the members list prints it: rows of the report row height (36),
// a name, a CNP, a locality and an address that wraps, A4 landscape.
Sheet listaPersoane(int randuri)
{
    Sheet s;
    s.SetRows(1);
    s.SetCols(6);
    s.SetDefaultRowHeight(36);
    const int latimi[] = {60, 230, 120, 170, 300};
    for (int c = 1; c <= 5; ++c)
        s.Column(c).SetWidth(latimi[c - 1]);
    s.PageSetup().Orientation = Landscape;
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    for (int r = 1; r <= randuri; ++r)
        s.AddItem(QStringLiteral("%1\tPopescu Alexandra Maria %1\t2800101%2\tValea Lunga Dealu Mare\t"
                                 "str. Zorilor, nr. %1, bl. A%1, sc. 2, et. 3, ap. %1, judetul Prahova")
                      .arg(r)
                      .arg(r, 6, 10, QLatin1Char('0')));
    s.Range(1, 5, randuri, 5).SetWrapText(true);
    return s;
}

// Upright, a list too wide for the page has its columns share it and its
// rows measured again before a page can be counted: the progress window is
// made before the first pass of that measure, answers every few thousand
// rows within a pass, and "Renunt" there closes the preview with no page
// laid out. Lying down the same list needs no such measure and goes
// straight to its pages.
TEST(PrintPreview, AnUprightListShowsItsProgressBeforeItsPagesAreCounted)
{
    struct Caz {
        const char* nume;
        bool portret;
        int renuntLa; // 0: not cancelled
    };
    const QString asezare = QStringLiteral("Se aseaza randurile in paginile previzualizarii ...");
    for (const Caz& c : {Caz{"portret", true, 0}, Caz{"portret, Renunt", true, 1}, Caz{"vedere", false, 0}}) {
        SCOPED_TRACE(c.nume);
        Grid g;
        static_cast<Sheet&>(g) = listaPersoane(6000);
        g.Column(5).SetWidth(420);
        g.PageSetup().FitToWidth = true;
        g.PageSetup().Orientation = c.portret ? Portrait : Landscape;
        const int total = g.PageCount();
        ASSERT_GT(total, 100);
        test::ScopedUi sui;
        if (c.renuntLa > 0)
            sui->cancelProgressAt(c.renuntLa);
        int aratate = -1;
        bool ramaneDeschisa = false;
        sui->onDialog("PrintPreview", [&](QDialog& d) {
            aratate = d.findChild<QPrintPreviewWidget*>()->pageCount();
            QApplication::processEvents();
            ramaneDeschisa = d.isVisible();
            d.reject();
            return d.result();
        });
        g.PrintPreview(100);
        QStringList ferestre;
        int pasi = -1;
        QList<int> spuse;
        for (const auto& s : sui->shown())
            if (s.kind == ScriptedUi::Kind::Progress) {
                ferestre << s.text;
                if (s.text == asezare) {
                    EXPECT_EQ(s.maximum, FitPasses);
                    pasi = s.lastStep;
                    spuse = s.told;
                }
            }
        const QString paginile =
            QStringLiteral("Se pregatesc cele %1 ale previzualizarii ...").arg(Numarat(total, QStringLiteral("pagina"), QStringLiteral("pagini")));
        if (!c.portret) {
            EXPECT_EQ(ferestre, QStringList{paginile});
            continue;
        }
        ASSERT_FALSE(spuse.isEmpty());
        EXPECT_EQ(spuse.first(), 0);
        if (c.renuntLa == 0) {
            EXPECT_EQ(ferestre, (QStringList{asezare, paginile}));
            EXPECT_EQ(pasi, FitPasses);
            // Told within its passes too (6,000 rows: twice in each pass
            // over them), and never backwards.
            int inTrecere = 0;
            for (qsizetype i = 1; i < spuse.size(); ++i) {
                EXPECT_GE(spuse[i], spuse[i - 1]);
                inTrecere += spuse[i] == spuse[i - 1];
            }
            QStringList pasiSpusi;
            for (int v : spuse)
                pasiSpusi << QString::number(v);
            EXPECT_GE(inTrecere, 2 * 2) << pasiSpusi.join(u' ').toStdString();
            EXPECT_EQ(aratate, total);
            EXPECT_TRUE(ramaneDeschisa);
        } else {
            EXPECT_EQ(ferestre, QStringList{asezare});
            EXPECT_EQ(pasi, c.renuntLa);
            EXPECT_FALSE(ramaneDeschisa);
        }
    }
}

// A PDF or a print of many pages shows its progress page by page; "Renunt"
// there stops the pages, leaves no file (a printer that writes a file
// loses it too) and tells nothing; a few pages show no progress.
TEST(Printing, ALongPrintShowsItsProgressAndRenuntLeavesNoFile)
{
    struct Caz {
        const char* nume;
        bool imprimanta; // the printer path, else the PDF of "Fisier PDF..."
        int randuri;
        int renuntLa; // 0: not cancelled
    };
    const Caz cazuri[] = {{"PDF scurt", false, 120, 0},      {"PDF lung", false, 2300, 0},
                          {"PDF lung, Renunt", false, 2300, 40}, {"imprimanta lung", true, 2300, 0},
                          {"imprimanta lung, Renunt", true, 2300, 40}};
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        test::ScopedUi sui;
        test::TempFolder dir;
        Grid g;
        static_cast<Sheet&>(g) = listaPersoane(c.randuri);
        const int total = g.PageCount();
        if (c.renuntLa > 0)
            sui->cancelProgressAt(c.renuntLa);
        const QString cale = dir.file(QStringLiteral("lista.pdf"));
        bool tiparit = false;
        if (c.imprimanta) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(cale);
            tiparit = g.PrintPages(printer, 1, 0);
        } else {
            sui->text(cale);
            tiparit = g.SavePdf();
        }
        const auto& shown = sui->shown();
        const auto progres = std::find_if(shown.begin(), shown.end(),
                                          [](const auto& s) { return s.kind == ScriptedUi::Kind::Progress; });
        // A PDF written is confirmed with its file and pages; "Renunt" and the
        // printer tell nothing.
        EXPECT_EQ(sui->messages(), tiparit && !c.imprimanta ? QStringList{MesajPdfSalvat(cale, total)} : QStringList());
        if (total <= 100) {
            EXPECT_TRUE(tiparit);
            EXPECT_EQ(progres, shown.end());
            EXPECT_EQ(pdfPages(cale), total);
            continue;
        }
        ASSERT_NE(progres, shown.end());
        EXPECT_EQ(progres->maximum, total);
        EXPECT_EQ(progres->text, c.imprimanta ? QStringLiteral("Se tiparesc cele %1 ...").arg(paginiNumarate(total))
                                              : QStringLiteral("Se scriu cele %1 in fisierul PDF ...").arg(paginiNumarate(total)));
        if (c.renuntLa == 0) {
            EXPECT_TRUE(tiparit);
            EXPECT_EQ(progres->lastStep, total);
            EXPECT_EQ(pdfPages(cale), total);
            EXPECT_TRUE(pdfText(cale, total, total).contains(QStringLiteral("Popescu Alexandra Maria %1").arg(c.randuri)));
        } else {
            EXPECT_FALSE(tiparit);
            EXPECT_EQ(progres->lastStep, c.renuntLa);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
    }
}

// "Renunt" on a PDF that is being written stops it, and a file of that name
// written before stays as it was.
TEST(Printing, RenuntKeepsTheFileThatWasThere)
{
    test::ScopedUi sui;
    test::TempFolder dir;
    const QString cale = dir.write(QStringLiteral("lista.pdf"), "%PDF de ieri");
    Grid g;
    static_cast<Sheet&>(g) = listaPersoane(2300);
    sui->cancelProgressAt(10);
    EXPECT_FALSE(g.ExportPdf(cale));
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF de ieri"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lista.pdf")});
}

// The program's own progress window over a PDF of thousands of pages:
// "Renunt" clicked on it, early in the pages, stops the writing within a
// second and leaves no file under the name chosen.
TEST(Printing, RenuntOnTheProgressWindowStopsAPdfWithinASecond)
{
    test::TempFolder dir;
    const QString cale = dir.file(QStringLiteral("lista.pdf"));
    // The Qt windows, the save dialog answered with the file's name.
    struct UiCuFisier : QtUi {
        QString fisier;
        QString chooseSaveFile(const QString&, const QString&, const QString&) override { return fisier; }
    };
    auto real = std::make_unique<UiCuFisier>();
    real->fisier = cale;
    std::unique_ptr<Ui> inainte = setUi(std::move(real));

    Grid g;
    static_cast<Sheet&>(g) = listaPersoane(40000);
    const int total = g.PageCount();
    ASSERT_GT(total, 1500);
    // Once the window is up and the pages are under way: "Renunt".
    QElapsedTimer dela;
    int pagina = 0, maxim = 0;
    QString eticheta;
    QTimer panda;
    panda.setInterval(10);
    QObject::connect(&panda, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QProgressDialog*>(w);
            if (!d || !d->isVisible() || d->value() < 100)
                continue;
            auto* renunt = d->findChild<QPushButton*>();
            if (!renunt)
                continue;
            panda.stop();
            pagina = d->value();
            maxim = d->maximum();
            eticheta = d->labelText();
            EXPECT_EQ(renunt->text(), QStringLiteral("Renunt"));
            dela.start();
            QTest::mouseClick(renunt, Qt::LeftButton);
            return;
        }
    });
    panda.start();
    const bool scris = g.SavePdf();
    const qint64 ms = dela.isValid() ? dela.elapsed() : -1;
    panda.stop();
    setUi(std::move(inainte));

    EXPECT_FALSE(scris);
    ASSERT_GE(ms, 0) << "no progress window with its pages under way";
    EXPECT_LT(ms, 1000);
    EXPECT_EQ(maxim, total);
    EXPECT_EQ(eticheta, QStringLiteral("Se scriu cele %1 in fisierul PDF ...").arg(paginiNumarate(total)));
    // Stopped early: the whole file would have taken many times as long.
    EXPECT_LT(pagina, total / 4);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(Printing, WithoutAPrinterThePagesGoToAPdfFile)
{
    if (!InstalledPrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed on this machine";
    test::ScopedUi sui;
    test::TempFolder dir;
    Grid g;
    g.window()->setWindowTitle(QStringLiteral("Lista: beneficiari/luna"));
    static_cast<Sheet&>(g) = sized(120);
    EXPECT_EQ(CurrentPrinter(), QString());
    EXPECT_FALSE(SetCurrentPrinter("Imprimanta inexistenta"));
    EXPECT_TRUE(PrintsToPdf());
    EXPECT_EQ(PrinterChoices(), QStringList{QStringLiteral("Fisier PDF...")});

    // Cancel in the save dialog: nothing written, nothing said.
    sui->reply(std::optional<QString>());
    EXPECT_FALSE(g.PrintAll());
    ASSERT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(sui->shown()[0].kind, ScriptedUi::Kind::SaveFile);
    // The window's title, made fit for a file name, is proposed.
    EXPECT_TRUE(sui->shown()[0].arguments.value(0).endsWith(QStringLiteral("Lista- beneficiari-luna.pdf")))
        << sui->shown()[0].arguments.value(0).toStdString();

    // A name without its extension gets ".pdf"; all pages, then one page.
    sui->clear();
    sui->text(dir.file(QStringLiteral("toate")));
    EXPECT_TRUE(g.PrintAll());
    const QString toate = dir.file(QStringLiteral("toate.pdf"));
    EXPECT_EQ(pdfPages(toate), 3);
    const QString a2Cale = dir.file(QStringLiteral("a2.pdf"));
    sui->text(a2Cale);
    EXPECT_TRUE(g.PrintPage(2));
    const QString a2 = run("pdftotext", {dir.file(QStringLiteral("a2.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(a2.contains("Rand 60")) << a2.toStdString();
    EXPECT_FALSE(a2.contains("Rand 10\n"));
    // Each file written is named with its pages, as the form windows name theirs.
    EXPECT_EQ(sui->messages(), (QStringList{"Cele 3 pagini au fost salvate in fisierul PDF:\n" + QDir::toNativeSeparators(toate),
                                            "Pagina a fost salvata in fisierul PDF:\n" + QDir::toNativeSeparators(a2Cale)}));
    sui->clear();

    // A page that does not exist is told before any dialog; a file that
    // cannot be written is told.
    EXPECT_FALSE(g.PrintPage(9));
    sui->text(dir.file(QStringLiteral("nu/exista/folderul.pdf")));
    EXPECT_FALSE(g.PrintAll());
    ASSERT_EQ(sui->messages().size(), 2);
    EXPECT_EQ(sui->messages()[0], QStringLiteral("Pagina 9 nu exista. Grila are 3 pagini."));
    EXPECT_TRUE(sui->messages()[1].startsWith(QStringLiteral("Fisierul ") + QDir::toNativeSeparators(dir.file("nu/exista/folderul.pdf"))
                                              + QStringLiteral(" nu a putut fi scris:\nFolderul ")))
        << sui->messages()[1].toStdString();

    // A grid of one page has "1 pagina".
    sui->clear();
    static_cast<Sheet&>(g) = sized(10);
    ASSERT_EQ(g.PageCount(), 1);
    EXPECT_FALSE(g.PrintPage(99));
    EXPECT_EQ(sui->messages(), QStringList{QStringLiteral("Pagina 99 nu exista. Grila are 1 pagina.")});
}

TEST(Printing, TheFilePdfChoiceStandsBesideThePrintersAndInThePreview)
{
    test::ScopedUi sui;
    test::TempFolder dir;
    const QStringList alegeri = PrinterChoices();
    ASSERT_EQ(alegeri.size(), InstalledPrinters().size() + 1);
    EXPECT_EQ(alegeri.last(), FisierPdf());
    const QString inainte = CurrentPrinter();
    ASSERT_TRUE(SetCurrentPrinter(FisierPdf()));
    EXPECT_TRUE(PrintsToPdf());

    // The preview's own action writes the pages it shows and closes it.
    Grid g;
    static_cast<Sheet&>(g) = sized(120);
    bool inchisa = false;
    sui->onDialog("PrintPreview", [&](QDialog& d) {
        auto* pdf = d.findChild<QAction*>(QStringLiteral("actFisierPdf"));
        EXPECT_NE(pdf, nullptr);
        if (pdf)
            pdf->trigger();
        inchisa = d.result() == QDialog::Accepted;
        return d.result();
    });
    sui->text(dir.file(QStringLiteral("previzualizare.pdf")));
    g.PrintPreview(100);
    EXPECT_TRUE(inchisa);
    EXPECT_EQ(pdfPages(dir.file(QStringLiteral("previzualizare.pdf"))), 3);
    if (!inainte.isEmpty())
        SetCurrentPrinter(inainte);
}

// The preview's print and PDF buttons are reached as every button is: Tab
// stops on them, and Ctrl+P prints (here to the PDF choice) and Alt+F
// writes the PDF file, each closing the preview with its pages written.
TEST(Printing, ThePreviewsPrintAndPdfButtonsAreReachedByTabAndByTheirKeys)
{
    test::ScopedUi sui;
    test::TempFolder dir;
    const QString inainte = CurrentPrinter();
    ASSERT_TRUE(SetCurrentPrinter(FisierPdf()));
    for (const QKeyCombination tasta : {QKeyCombination(Qt::ControlModifier, Qt::Key_P),
                                        QKeyCombination(Qt::AltModifier, Qt::Key_F)}) {
        SCOPED_TRACE(QKeySequence(tasta).toString().toStdString());
        Grid g;
        static_cast<Sheet&>(g) = sized(120);
        bool inchisa = false;
        sui->onDialog("PrintPreview", [&](QDialog& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            auto* pdf = d.findChild<QAction*>(QStringLiteral("actFisierPdf"));
            QAction* tiparire = nullptr;
            for (QAction* a : d.findChildren<QAction*>())
                if (a->shortcut() == QKeySequence(QKeySequence::Print))
                    tiparire = a;
            EXPECT_NE(pdf, nullptr);
            EXPECT_NE(tiparire, nullptr);
            if (!pdf || !tiparire)
                return int(QDialog::Rejected);
            std::set<QWidget*> atinse;
            for (int i = 0; i < 60 && QApplication::focusWidget(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                atinse.insert(QApplication::focusWidget());
            }
            for (QAction* a : {tiparire, pdf}) {
                QWidget* buton = nullptr;
                for (QWidget* w : a->associatedObjects().isEmpty() ? QList<QWidget*>{} : d.findChildren<QWidget*>())
                    if (auto* b = qobject_cast<QToolButton*>(w); b && b->defaultAction() == a)
                        buton = b;
                EXPECT_TRUE(buton && atinse.count(buton)) << a->text().toStdString();
            }
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, tasta.key(),
                            tasta.keyboardModifiers());
            inchisa = d.result() == QDialog::Accepted;
            return d.result();
        });
        const QString fisier = dir.file(QStringLiteral("previzualizare%1.pdf").arg(int(tasta.key())));
        sui->text(fisier);
        g.PrintPreview(100);
        EXPECT_TRUE(inchisa);
        EXPECT_EQ(pdfPages(fisier), 3);
    }
    if (!inainte.isEmpty())
        SetCurrentPrinter(inainte);
}

// A grid whose printed cells hold no text would print a blank page: the
// preview, the printing of every page or of one, and the PDF file (the
// preview's "Fisier PDF..." too) say there is nothing to print before they
// ask anything, and no file is written. A text in a printed cell, the
// column titles alone included, is something to print.
TEST(Printing, AGridWithNothingOnItPrintsAndWritesNothing)
{
    test::ScopedUi sui;
    test::TempFolder dir;
    const QString inainte = CurrentPrinter();
    ASSERT_TRUE(SetCurrentPrinter(FisierPdf()));
    struct Caz {
        const char* nume;
        std::function<void(Sheet&)> umple;
        bool nimic;
    };
    const Caz cazuri[] = {
        {"no rows", [](Sheet& s) { s.SetRows(1); }, true},
        {"rows of blanks", [](Sheet& s) { s.AddItem(QStringLiteral("  \t \t")); s.AddItem(QStringLiteral("\t\t ")); }, true},
        {"a text in the unprinted column 0 and in a hidden column",
         [](Sheet& s) {
             s.AddItem(QStringLiteral("\t\tascuns"));
             s.Cell(1, 0).SetText(QStringLiteral("1"));
             s.Column(3).SetWidth(0);
         }, true},
        {"a text in a hidden row", [](Sheet& s) { s.AddItem(QStringLiteral("Ion")); s.SetRowHeight(1, 0); }, true},
        {"the column titles alone", [](Sheet& s) { s.Cell(0, 2).SetText(QStringLiteral("Nume")); }, false},
        {"one text", [](Sheet& s) { s.AddItem(QStringLiteral("\tIon")); }, false},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        Grid g;
        g.SetRows(1);
        g.SetCols(4);
        c.umple(g);
        EXPECT_EQ(g.NothingToPrint(), c.nimic);
        if (!c.nimic)
            continue;
        sui->clear();
        const QString pdf = dir.file(QStringLiteral("gol.pdf"));
        sui->text(pdf);
        EXPECT_FALSE(g.PrintAll());
        EXPECT_FALSE(g.PrintPage(1));
        EXPECT_FALSE(g.SavePdf());
        g.PrintPreview(100);
        EXPECT_EQ(sui->messages(), QStringList(4, MesajNimicDeTiparit()));
        EXPECT_EQ(sui->shown().size(), 4) << "no file, page or preview asked";
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // The preview of a grid emptied while it was shown writes nothing
    // either.
    Grid g;
    static_cast<Sheet&>(g) = sized(3);
    sui->clear();
    sui->onDialog("PrintPreview", [&](QDialog& d) {
        g.SetRows(1);
        if (auto* pdf = d.findChild<QAction*>(QStringLiteral("actFisierPdf")))
            pdf->trigger();
        return d.result();
    });
    sui->text(dir.file(QStringLiteral("golita.pdf")));
    g.PrintPreview(100);
    EXPECT_EQ(sui->messages(), QStringList{MesajNimicDeTiparit()});
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("golita.pdf"))));
    if (!inainte.isEmpty())
        SetCurrentPrinter(inainte);
}

// A PDF counts as written only when read back whole: a file cut short, or
// with bytes lost before its cross-reference table, is found.
TEST(Printing, ThePdfCheckFindsCutFiles)
{
    test::TempFolder dir;
    const QString whole = dir.file(QStringLiteral("intreg.pdf"));
    ASSERT_TRUE(renderPdf(whole, sized(300)));
    QFile f(whole);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_GT(bytes.size(), 2000);
    EXPECT_EQ(VerificaPdf(whole), QString());
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"the end mark cut", bytes.left(bytes.size() - 8)},
        {"cut in half", bytes.left(bytes.size() / 2)},
        {"bytes lost in the middle", bytes.left(1000) + bytes.mid(1200)},
        {"no PDF at all", QByteArray("PK\x03\x04 nu e pdf")},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(VerificaPdf(dir.write(QStringLiteral("taiat.pdf"), c.bytes)).isEmpty());
    }
}

// "Fisier PDF..." proposes its file in the folder the clerk last chose one
// in, not in her Documents each time; a name typed without ".pdf" gets it.
TEST(Printing, ThePdfDialogOpensWhereTheLastPdfWasSaved)
{
    test::ScopedUi sui;
    test::TempFolder unu, doi;
    Grid g;
    static_cast<Sheet&>(g) = listaPersoane(5);
    const auto propus = [&] {
        QString p;
        for (const auto& s : sui->shown())
            if (s.kind == ScriptedUi::Kind::SaveFile)
                p = s.arguments.value(0);
        return p;
    };
    sui->text(unu.file(QStringLiteral("lista.pdf")));
    ASSERT_TRUE(g.SavePdf());
    sui->text(doi.file(QStringLiteral("a doua")));
    ASSERT_TRUE(g.SavePdf());
    EXPECT_EQ(QFileInfo(propus()).absolutePath(), QFileInfo(unu.path()).absoluteFilePath());
    EXPECT_TRUE(QFile::exists(doi.file(QStringLiteral("a doua.pdf"))));
    // Given up: nothing written, the next one still proposed where the last was saved.
    sui->text(QString());
    EXPECT_FALSE(g.SavePdf());
    EXPECT_EQ(QFileInfo(propus()).absolutePath(), QFileInfo(doi.path()).absoluteFilePath());
}
