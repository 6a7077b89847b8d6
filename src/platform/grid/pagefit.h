#pragma once
// A sheet one page wide at a legible size. A sheet fitted to the page width
// (PageSettings::FitToWidth) is scaled down until its columns fit the page;
// before the scale would take the sheet's own font below MinPrintedPoints,
// the columns share the page's width instead by what they hold (each as
// wide as its longest wrapped text asks beside the others', so the rows
// grow alike), each down to the least its values need (its widest number, the longest
// word of a wrapped text, a one-line text as wide as it was shown, a merged
// range's text within the columns it spans), and the rows grow to hold the
// texts that now wrap. The printed pages (PrintedPages) fit a copy of the
// sheet this way; a workbook's sheet is fitted before it is written, so the
// office program scales it no further.

#include "platform/grid/sheet.h"
#include "platform/grid/sheetrender.h"

#include <functional>

namespace kestrova::grid {

// The smallest size, in points, a sheet's own font is printed at while its
// columns can still give room.
inline constexpr double MinPrintedPoints = 7.0;

// The size, in points, a font of `size` points prints at: the grid draws
// its letters in whole pixels of its own (a 10 pt font in 13 of them, 9.75
// pt; an 8 pt one in 11, 8.25 pt).
double printedPoints(double size);

// The least zoom, in whole per cent, at which an office program prints a
// workbook fitted to the page width with its font of `size` points at
// MinPrintedPoints or more. The office program (LibreOffice Calc) prints
// such a sheet at the largest whole zoom at which its columns fit the
// page's width, and then at 2 % less, rounded down to a whole per cent,
// where that saves a page: an 8 pt font needs 90 % (88 % after the step, 7.04
// pt); 100 for a font of 7 pt or less.
int officeLeastZoom(double size);
// How much wider than the grid's widths the office program may lay out a
// workbook's columns (a .xlsx's widths in characters of its own font). No
// more than that: each per cent more leaves the office program a per cent
// of the page unused, while the widest columns break their words for the
// want of it (annex 3's streets at 7.3 pt with 2 %).
inline constexpr double OfficeWidthDoubt = 0.01;

// The scale below which the sheet's own font would print smaller than
// MinPrintedPoints, as the grid prints it (printedPoints) or, `byOffice`,
// as an office program does (officeLeastZoom, with room for its columns'
// widths: OfficeWidthDoubt); 1 for a font that small already.
double minimumPrintScale(const Sheet& sheet, bool byOffice = false);

// Narrows the columns of a sheet fitted to the page width, as above, when
// scaling alone would go below minimumPrintScale; the rows then grow to
// their wrapped texts (merged ranges included). Each column keeps at least
// its widest piece of a wrapped text that a line never breaks inside (a
// word, or the part of a word before or after a hyphen), the rest of the
// page shared out. With `mayBreakWords`, where those pieces of all the
// columns together would still take the font below MinPrintedPoints, no
// column keeps more width than its widest piece needs; the columns get
// their widest pieces whole first as far as the page allows (the narrowest
// first, so that every piece one shared width would keep whole stays so),
// and the others give room below
// them, all down to one width, and break those words inside themselves, as an office program breaks a word wider than its cell; each
// keeps what never wraps (its numbers, one-line texts, and the words of its
// column titles and of the labels above them) and the first letter of its
// words, so the font never prints below MinPrintedPoints for the sake of a
// wrapped text. A word is thus broken only where no column of the page has
// width to spare. A column narrower than a word of it breaks its lines inside words
// where it must (ColumnRef::BreaksWords). The words of the page setup's
// repeated rows (the column titles) and of the single cells above them (a
// box's labels) never break: their columns stay as wide as their longest word, as the grid breaks its lines or, `byOffice` (a
// workbook), as an office program does (widestWord). False when the sheet
// is left as it was. `told`, when given, is told how far the fitting is
// (FitProgress), so that a long fitting can show its progress; an exception
// it throws stops the fitting there.
bool fitColumnsToPage(Sheet& sheet, bool mayBreakWords = false, bool byOffice = false,
                      const FitProgress& told = {});

// The most passes over its rows a fitting makes.
inline constexpr int FitPasses = 10;

// The width, padding included, of the widest piece of a text that a wrapped
// line may not break (between the line break opportunities: a blank, after
// a hyphen or a slash), in the font.
int widestUnbreakable(const QString& text, const FontSpec& font);
// The width, padding included, of the widest word of a text as an office
// program prints it in a wrapped cell: it breaks lines at blanks and after
// a hyphen between two letters (not after a slash), and keeps narrower
// margins around a word than the grid.
int widestWord(const QString& text, const FontSpec& font);

// Rows r1..r2 grow so that each wrapped merged range that starts in them
// holds its text in the width of the columns it spans (the range's last
// row takes what is missing); they never shrink.
void fitMergedRowHeights(Sheet& sheet, int r1, int r2);
// The same in the widths fittedColumnWidths gave the sheet as it is now.
void fitMergedRowHeights(Sheet& sheet, int r1, int r2, const std::vector<int>& widths);

} // namespace kestrova::grid
