#pragma once
// Drawing a sheet: its geometry in pixels, the painting of a block of cells
// (shared by the screen and the printed page), pagination and page output.
//
// Column widths: a column is at least as wide as the widest number it holds
// (a running number, an amount, a CNP, a date), measured in the cell's font,
// on screen, on paper and in a workbook alike; texts keep the set width.
//
// Printed pages: the page is the paper of the page setup (A3, A4, A5; other
// codes A4) in its orientation, less the four margins. One grid pixel is 1/96
// inch on paper, so the grid prints at the size it has on a 96-dpi screen;
// a sheet fitted to the page width (FitToWidth) is scaled down so that its
// columns fill at most one page wide; before the scale would print its font
// below a legible size, its columns share the page (platform/grid/pagefit.h).
// Column 0 is never printed; row 0 is printed at the top of every page when
// one of its cells holds a text, and so are the repeated rows of the page
// setup on every page that starts below them and inside their table
// (PageSettings::RepeatUntilRow). Hidden rows and columns (size
// 0) are left out. Pages hold whole rows; when the columns do not fit the
// page width they are cut into bands of whole columns. Pages run down first,
// then across: every row page of the first band, then every row page of the
// second band, and so on. A row or column larger than the page is clipped on
// its own page. A sheet with nothing to print still gives one (empty) page.

#include "platform/grid/sheet.h"
#include "platform/ini/scriereintreaga.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace kestrova::grid {

// Whether a cell's text is a number as the lists show one: digits with
// decimal and thousands marks, an optional sign, or a date or number pair
// ("34613", "6088409.00", "-1.234,50", "05.03.2013", "5-3-2013",
// "12 / 05.03.2013").
bool isNumberText(QStringView text);
// The width each column takes: its own (0 stays hidden), widened to the
// widest number in it and to the longest word of its wrapped texts (but in a
// column that breaks its words), outside merged ranges, in the cell's font.
std::vector<int> fittedColumnWidths(const Sheet& sheet);
// The width a one-line text needs in a cell of the font, padding included.
int textWidth(const QString& text, const FontSpec& font);
// Rows r1..r2 grow to the height their wrapped texts need in their columns'
// widths (never shrink below the height they have).
void fitRowHeights(Sheet& sheet, int r1, int r2);
// The same in the widths fittedColumnWidths gave the sheet as it is now: a
// caller that fits more than once (the records, then a merged closing)
// measures the columns once. `everyFewRows`, when given, is told after each
// FitRowsBetweenTells rows.
void fitRowHeights(Sheet& sheet, int r1, int r2, const std::vector<int>& widths,
                   const std::function<void()>& everyFewRows = {});

// How far a long fitting of a sheet to its page is (fitColumnsToPage): the
// passes over the sheet's rows done so far, told after each pass and again
// every FitRowsBetweenTells rows within one, so that a window shown
// meanwhile answers. An exception it throws stops the fitting there.
using FitProgress = std::function<void(int passesDone)>;
inline constexpr int FitRowsBetweenTells = 2048;
// The lines a wrapped cell's text takes in a width as the painting lays it
// out: broken between its words, a word wider than the width inside itself,
// and at each of its line breaks.
int wrappedLines(const QFont& font, double width, const QString& text);
// The height Qt's layout gives that many lines of the font.
double linesHeight(const QFontMetricsF& fm, int lines);
// The height, padding included, a merged range's wrapped text takes in the
// width of its columns, in its lines as the painting breaks them (between
// words, a word wider than the range inside itself); 0 for a range that
// does not wrap or holds no text.
double mergedTextHeight(const Sheet& sheet, const CellRange& range, double width);

// The lines the texts of one font take word-wrapped into a width as an
// office program prints a workbook's cell: every advance at the font's true
// size (a font on a 96-dpi screen is rounded to whole pixels, up to 4 % off
// at the small sizes of the lists), without kerning (a cell's text has
// none); a line breaks where Qt's layout breaks one, a word wider than a
// line inside itself, and at every line break of the text. Each word and
// each text are measured once, so a list's many texts cost little.
class PrintedLines {
public:
    explicit PrintedLines(const FontSpec& font);
    ~PrintedLines();
    PrintedLines(PrintedLines&&) noexcept;
    PrintedLines& operator=(PrintedLines&&) noexcept;
    const FontSpec& font() const;
    // `width` in grid pixels; a text that fits takes 1.
    int lines(QStringView text, double width);
    // The font's ascent and descent at its true size, in grid pixels.
    double lineHeight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Positions of rows and columns, in grid pixels from the sheet's top-left.
// A wrapped merged range's last shown row is as high as the range needs to
// hold every line of its text (mergedTextHeight), on screen and on paper,
// whatever height the sheet gave it.
struct SheetGeometry {
    std::vector<double> rowTop;  // Rows()+1 entries
    std::vector<double> colLeft; // Cols()+1 entries
    void build(const Sheet& sheet);
    int rows() const { return int(rowTop.size()) - 1; }
    int cols() const { return int(colLeft.size()) - 1; }
    double rowHeight(int r) const { return rowTop[r + 1] - rowTop[r]; }
    double colWidth(int c) const { return colLeft[c + 1] - colLeft[c]; }
    double height() const { return rowTop.back(); }
    double width() const { return colLeft.back(); }
    // The row or column at a position (clamped to the sheet).
    int rowAt(double y) const;
    int colAt(double x) const;
};

// The height, in grid pixels, of a row of the default font when the sheet's
// default row height is 0.
int normalRowHeight(const FontSpec& font);
// The height rows without their own take.
int effectiveDefaultRowHeight(const Sheet& sheet);

// A Qt font for painting in grid pixels on a device of the given dpi.
QFont paintFont(const FontSpec& spec, qreal deviceDpi);

struct PaintOptions {
    qreal deviceDpi = 96;
    bool gridLines = false;        // screen grid lines
    QColor gridColor;
    std::optional<CellRange> selection;
    QColor selectionColor;
    QColor fixedColor;             // background of row 0 / column 0 (screen)
    bool printing = false;
};

// Paints rows r1..r2 × columns c1..c2 (and the merged ranges crossing them)
// in sheet coordinates; the caller sets the painter's transform and clip.
void paintCells(QPainter& p, const Sheet& sheet, const SheetGeometry& g, int r1, int r2, int c1, int c2,
                const PaintOptions& opt);

// One printed page: data rows and a band of columns, all included; with
// `repeat` the page setup's repeated rows are printed above them.
struct PageSpan {
    int firstRow = 1, lastRow = 0;
    int firstCol = 1, lastCol = 0;
    bool repeat = false;
    bool operator==(const PageSpan&) const = default;
};

// Paper, orientation and margins of the page setup.
QPageLayout pageLayoutFor(const PageSettings& page);
// The printable area of a page, in grid pixels.
QSizeF printableSize(const PageSettings& page);
// The scale the sheet prints at: 1, or less for a sheet fitted to the page
// width whose columns are wider than the printable width.
double printScale(const Sheet& sheet, const SheetGeometry& g, QSizeF printable);
// The pages of the sheet over a printable area of the given size (grid
// pixels at 100 %); a sheet fitted to the page width is paginated at its
// print scale. The page setup's footer rows stay on one page with the last
// shown row above them, moved to the footer's page when needed. Rows at
// the sheet's end that print no text (a table's empty closing row) close
// it the same way: no page holds the repeated headings without a row of
// text under them (a page they alone would make is left out).
std::vector<PageSpan> paginate(const Sheet& sheet, const SheetGeometry& g, QSizeF printable);
// Portrait when the printed columns fit the width of a portrait page of the
// sheet's paper, landscape otherwise.
void orientByShape(Sheet& sheet);

// The printed pages of a sheet with its page setup, laid out from its row
// heights and column widths alone (no text is drawn to know them): how many
// there are and what each holds. Any page is then drawn on its own, so a
// preview draws only the pages it shows. The sheet must outlive the value
// and stay unchanged. A sheet too wide for its page at a legible size is
// printed from a copy whose columns share the page (fitColumnsToPage):
// `fitting`, when given, is told how far that fitting is (first with 0,
// before it starts), and an exception it throws stops the layout.
class PrintedPages {
public:
    explicit PrintedPages(const Sheet& sheet, const FitProgress& fitting = {});
    int count() const { return int(m_pages.size()); }
    // Page 1 .. count().
    const PageSpan& span(int page) const { return m_pages[size_t(page - 1)]; }
    const QPageLayout& layout() const { return m_layout; }
    // Paints a page with the painter's origin at the corner of the margins,
    // `dotsPerInch` of the painter's units to an inch of paper.
    void paint(QPainter& p, int page, qreal dotsPerInch) const;

private:
    std::shared_ptr<const Sheet> m_fitted; // the copy fitted to the page, if any
    const Sheet* m_sheet;
    QPageLayout m_layout;
    SheetGeometry m_geo;
    double m_scale = 1;
    std::vector<PageSpan> m_pages;
};

// Told after each page is drawn how many of the pages asked for are drawn;
// answers false to stop there (the pages already drawn stay on the device).
using PageDrawn = std::function<bool(int drawn)>;

// Sets the device's page layout and paints pages first..last (1-based,
// inclusive; 0 for last means all) on it. False when the device refused the
// painter or `drawn` stopped the pages.
bool renderPages(QPagedPaintDevice& device, const Sheet& sheet, int first = 1, int last = 0);
bool renderPages(QPagedPaintDevice& device, const PrintedPages& pages, int first = 1, int last = 0,
                 const PageDrawn& drawn = {});
// The same pages written to a PDF file, whole or not at all (ScrieIntreg): a
// write that failed or was stopped (`drawn` answering false) leaves nothing
// behind, an earlier file of that name as it was.
RezultatScriere renderPdf(const QString& path, const Sheet& sheet, int first = 1, int last = 0);
RezultatScriere renderPdf(const QString& path, const PrintedPages& pages, int first = 1, int last = 0,
               const PageDrawn& drawn = {});
// The number of pages the sheet prints on with its page setup.
int pageCount(const Sheet& sheet);

} // namespace kestrova::grid
