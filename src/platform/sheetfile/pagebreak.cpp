// Where the office program breaks a workbook's pages, and the one break the
// file asks for so that a list's closing rows never print alone.

#include "platform/sheetfile/sheetcells.h"
#include "platform/sheetfile/writing.h"

#include <algorithm>
#include <cmath>

namespace kestrova::sheetfile::detail {

namespace {

constexpr double kTwipsPerMm = 1440.0 / 25.4;
constexpr long kTwipsPerPixel = 15; // a grid pixel is 1/96 inch
constexpr int kSmallestZoom = 10;
// The width the office program gives the columns of a file, to the
// grid's, and how far off that may be. A .xlsx gives widths in characters,
// which the writer sizes to the office program's character (its columns
// within about 1.5 % of the grid's); a .ods gives them in inches.
struct WidthRatio {
    double ratio, doubt;
};
WidthRatio widthRatio(Format format)
{
    return format == Format::Xlsx ? WidthRatio{1.0, 0.015} : WidthRatio{1.0, 0.005};
}

long pixelTwips(int pixels)
{
    return pixels > 0 ? long(pixels) * kTwipsPerPixel : 0;
}

// The printable width and height of a page at 100 %, in twips.
struct Printable {
    long width = 0, height = 0;
};

Printable printable(const grid::PageSettings& page)
{
    const PaperMm paper = paperMm(page.PaperSize);
    const bool landscape = page.Orientation == grid::Landscape;
    const auto twips = [](double mm) { return std::lround(mm * kTwipsPerMm); };
    const auto margin = [&](double cm) { return twips(std::max(cm, 0.0) * 10.0); };
    const long width = twips(landscape ? paper.height : paper.width);
    const long height = twips(landscape ? paper.width : paper.height);
    return {width - margin(page.LeftMargin) - margin(page.RightMargin),
            height - margin(page.TopMargin) - margin(page.BottomMargin)};
}

// The repeated rows inside the sheet, or {0, -1}.
std::pair<int, int> repeated(const SheetCells& cells)
{
    const grid::PageSettings& page = cells.page();
    if (!page.HasRepeatRows() || page.RepeatFirstRow > cells.rows())
        return {0, -1};
    return {page.RepeatFirstRow, std::min(page.RepeatLastRow, cells.rows())};
}

long rowsHeight(const SheetCells& cells, int first, int last)
{
    long sum = 0;
    for (int r = first; r <= last; ++r)
        sum += pixelTwips(cells.rowHeight(r));
    return sum;
}

// The rows that start the second and later pages at the zoom, with the
// file's page break before `breakBefore` (0: none).
std::vector<int> pageStarts(const SheetCells& cells, int zoom, int breakBefore)
{
    long pageHeight = printable(cells.page()).height * 100 / std::max(zoom, 1);
    const auto [repeatFirst, repeatLast] = repeated(cells);
    bool repeatTaken = false;
    std::vector<int> starts;
    long used = 0;
    for (int r = 1; r <= cells.rows(); ++r) {
        const long height = pixelTwips(cells.rowHeight(r));
        bool pageStart = r == 1;
        if (r > 1 && (used + height > pageHeight || r == breakBefore)) {
            starts.push_back(r);
            used = 0;
            pageStart = true;
        }
        if (pageStart && repeatFirst > 0 && r > repeatFirst && !repeatTaken) {
            pageHeight -= rowsHeight(cells, repeatFirst, repeatLast);
            repeatTaken = true;
        }
        used += height;
    }
    return starts;
}

// The pages that print: those holding a text.
int printedPages(const SheetCells& cells, const std::vector<int>& starts)
{
    const grid::Sheet& sheet = cells.sheet();
    int pages = 0;
    int first = 1;
    for (size_t i = 0; i <= starts.size(); ++i) {
        const int end = i < starts.size() ? starts[i] : cells.rows() + 1;
        for (int r = first; r < end; ++r)
            if (cells.rowHeight(r) > 0 && sheet.rowHasText(r)) {
                ++pages;
                break;
            }
        first = end;
    }
    return pages;
}

// The largest whole zoom at which the columns, `widthFactor` times their
// width, fit the page width.
int widthZoom(const SheetCells& cells, double widthFactor)
{
    long width = 0;
    for (int c = 1; c <= cells.cols(); ++c)
        width += pixelTwips(cells.columnWidth(c));
    width = std::lround(double(width) * widthFactor);
    const long room = printable(cells.page()).width;
    for (int zoom = 100; zoom > kSmallestZoom; --zoom)
        if (width <= room * 100 / zoom)
            return zoom;
    return kSmallestZoom;
}

} // namespace

OfficePages officePages(const SheetCells& cells, int breakBefore, double widthFactor)
{
    const grid::PageSettings& page = cells.page();
    OfficePages result;
    if (!page.FitToWidth) {
        result.zoom = printScale(cells.sheet());
        result.starts = pageStarts(cells, result.zoom, breakBefore);
        return result;
    }
    result.zoom = widthZoom(cells, widthFactor);
    result.starts = pageStarts(cells, result.zoom, breakBefore);
    // Fitted to the width alone, a zoom 2 % smaller is taken when it saves
    // a page.
    const int pages = printedPages(cells, result.starts);
    const int smaller = result.zoom * 98 / 100;
    if (pages > 1 && smaller >= kSmallestZoom && smaller < result.zoom) {
        std::vector<int> starts = pageStarts(cells, smaller, breakBefore);
        if (printedPages(cells, starts) < pages) {
            result.zoom = smaller;
            result.starts = std::move(starts);
        }
    }
    return result;
}

double officeWidthRatio(Format format)
{
    return widthRatio(format).ratio;
}

int footerBreak(const SheetCells& cells, Format format)
{
    const int footer = cells.page().FooterRow;
    const int last = cells.rows();
    if (footer < 2 || footer > last)
        return 0;
    int before = footer - 1;
    while (before >= 1 && cells.rowHeight(before) <= 0)
        --before;
    const auto [repeatFirst, repeatLast] = repeated(cells);
    if (before < 1 || before <= repeatLast)
        return 0; // no record above the closing rows
    // A page starting after the last record, within the closing rows, at
    // any width the office program may give the columns.
    bool alone = false;
    int largest = 0;
    const WidthRatio width = widthRatio(format);
    for (const double doubt : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
        const OfficePages pages = officePages(cells, 0, width.ratio * (1.0 + doubt * width.doubt));
        largest = std::max(largest, pages.zoom);
        const auto after = std::upper_bound(pages.starts.begin(), pages.starts.end(), before);
        alone = alone || (after != pages.starts.end() && *after <= last);
    }
    if (!alone)
        return 0;
    // The last record and the closing rows must fit one page under the
    // repeated rows, or the break would not keep them together.
    const long body = printable(cells.page()).height * 100 / std::max(largest, 1)
                      - (repeatFirst > 0 && before > repeatLast ? rowsHeight(cells, repeatFirst, repeatLast) : 0);
    if (rowsHeight(cells, before, last) > body)
        return 0;
    return before;
}

} // namespace kestrova::sheetfile::detail
