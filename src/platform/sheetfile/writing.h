#pragma once
// Shared steps of the two writers.

#include "platform/sheetfile/sheetfile.h"

#include <functional>
#include <vector>

namespace kestrova::sheetfile {
class SheetCells;
}

namespace kestrova::sheetfile::detail {

// Reads a finished zip package back whole: every entry complete (its CRC
// checked) and every XML part ending with the end tag of its root. The
// error text is empty when the package is sound.
QString checkPackage(const QString& path);

// Sheet rows between two progress reports.
constexpr int kProgressRows = 256;

// Paper sizes in millimetres (A4 for codes other than A3 and A5), portrait.
struct PaperMm {
    double width, height;
};
PaperMm paperMm(int paperCode);
int paperCode(int code); // 8, 9 or 11
// The print zoom of a sheet not fitted to the page width: its own, 10 to
// 400, but never below the zoom at which its font prints at
// grid::MinPrintedPoints (a whole per cent).
int printScale(const grid::Sheet& sheet);

// How the office program paginates the written sheet when it prints it
// itself: the printable area of the page setup in twips, scaled by the print
// zoom, filled row by row with the rows' heights (a grid pixel is 15 twips);
// a row that does not fit under the rows before it, or that the file breaks
// before, starts a page, and the repeated rows take their height off every
// page after the first that starts below them. A sheet fitted to the page
// width prints at the largest whole zoom at which its columns fit the width,
// or at 98 % of it when that saves a page.
struct OfficePages {
    int zoom = 100;
    std::vector<int> starts; // the sheet rows (from 1) starting the second and later pages
};
// `breakBefore`: the row the file breaks before, 0 for none; the columns'
// width taken `widthFactor` times.
OfficePages officePages(const SheetCells& cells, int breakBefore = 0, double widthFactor = 1.0);
// The width the office program gives the columns of a file of the format,
// to the grid's width (the `widthFactor` above).
double officeWidthRatio(Format format);

// The sheet row (from 1) before which the file asks for a page break so
// that the closing rows of the page setup (FooterRow) print on one page with
// the last record above them, or 0 when the office program's own breaks
// keep them together. The columns' width in the format, a little over or
// under, counts too: a break is asked for when any such width would leave
// the closing rows alone or split them.
int footerBreak(const SheetCells& cells, Format format);

} // namespace kestrova::sheetfile::detail
