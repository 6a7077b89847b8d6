#pragma once
// What both spreadsheet writers put into a file, worked out once from a grid
// sheet: the effective look of every cell as a style (cached by its
// properties, so equal looks share one format), the value and its kind, and
// the merged ranges with the text they show.
//
// Grid cell (r, c), r and c from 1, is sheet cell (r, c) with column 1 = A;
// the grid's fixed row 0 and column 0 are left out.

#include "platform/grid/sheet.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace kestrova::sheetfile {

// The look of one cell in a file.
struct CellStyle {
    grid::FontSpec font;
    int horizontal = grid::Align::General; // 0 general, 5 left, 9 centre, 13 right
    int vertical = grid::Align::Middle;    // 0 top, 1 middle, 2 bottom
    bool wrap = false;
    std::int64_t back = -1;                // RGB of the background, -1 none
    std::uint8_t top = 0, bottom = 0, left = 0, right = 0; // 0 none, 1 thin, 2 thick
    std::uint8_t diagonalUp = 0, diagonalDown = 0;
    int decimals = -1;                     // numbers: decimals shown; -1 for texts
    bool operator==(const CellStyle&) const = default;
};

struct CellStyleHash {
    std::size_t operator()(const CellStyle& s) const;
};

// One cell as a writer puts it into the file.
struct OutCell {
    enum class Kind { Empty, Text, Number };
    int row = 1, col = 1;       // sheet row and column, from 1
    Kind kind = Kind::Empty;
    QString text;               // a text (line breaks as "\n")
    double number = 0;
    // A formula cell (kind Number): its formula in A1 form with its "=";
    // `number` is the value it computes to.
    QString formula;
    int style = 0;              // index into SheetCells::styles()
    // A merged range's first cell: its size. Every cell of the range has the
    // range's look: the first cell's format with the range's outer lines.
    int rowSpan = 1, colSpan = 1;
    // A cell under a merged range other than its first (kind Empty).
    bool covered = false;
};

class SheetCells {
public:
    explicit SheetCells(const grid::Sheet& sheet);

    // Sheet rows and columns (the grid's minus the fixed ones).
    int rows() const { return m_sheet.Rows() - 1; }
    int cols() const { return m_sheet.Cols() - 1; }

    // The cells of one sheet row, in column order. Cells that hold nothing and
    // show no line or background are left out.
    void row(int r, std::vector<OutCell>& out);

    // Every style handed out so far, by index.
    const std::vector<CellStyle>& styles() const { return m_styles; }

    // Column width and row height in pixels, 0 for a hidden one; a column
    // is at least as wide as its widest number (grid::fittedColumnWidths).
    // A row has the height it prints at in the grid (its own, or the grid's
    // default), grown to hold its wrapped texts as the office program prints
    // them (`officeRowHeights`): the file gives every row its height, since
    // the office program fits a row to its text only near the top of a long
    // sheet and prints the rest at the height stored.
    int columnWidth(int c) const { return c >= 0 && c < int(m_widths.size()) ? m_widths[c] : 0; }
    int rowHeight(int r) const { return r >= 0 && r < int(m_heights.size()) ? m_heights[r] : 0; }
    const grid::PageSettings& page() const { return m_sheet.PageSetup(); }
    const grid::Sheet& sheet() const { return m_sheet; }

    // The number a Number cell's text holds ("1234.50" or "1234,50") and the
    // decimals it shows; false when the text is no plain number (it is then
    // written as text).
    static bool parseNumber(const QString& text, double& value, int& decimals);

    // An A1 formula ("=SUM(G13:G15)") in OpenDocument form
    // ("of:=SUM([.G13:.G15])"): cell references and ranges outside quoted
    // texts put in brackets.
    static QString odfFormula(const QString& a1);

    // The height each grid row prints at in a workbook: its height in the
    // grid (hidden rows stay hidden), or more where a cell's text wraps
    // (the cell wraps, or the text holds a line break) into more lines than
    // that holds in the office program's layout: the column's width (a
    // merged range of one row: its columns' widths) less margins of 20
    // twips and half of each line beside it, the text's advances a little
    // wider than ours (1.5 %), every line as high as the font's ascent and
    // descent, and margins of 20 twips above and below. A number never
    // wraps; a text in a hidden column or a range over several rows grows
    // nothing.
    static std::vector<int> officeRowHeights(const grid::Sheet& sheet, const std::vector<int>& widths);

private:
    int styleIndex(const CellStyle& s);
    CellStyle baseStyle(int r, int c) const;

    const grid::Sheet& m_sheet;
    std::vector<int> m_widths;
    int m_defaultHeight = 0;
    std::vector<int> m_heights; // by grid row
    std::vector<CellStyle> m_styles;
    std::unordered_map<CellStyle, int, CellStyleHash> m_index;
    // Per grid cell (r * Cols + c): the index of the merged range holding it, -1 none.
    std::vector<int> m_mergeOf;
    struct Merge {
        grid::CellRange range;
        OutCell value; // kind, text and number of the range's first cell
        int style = -1; // -1 until first asked for
    };
    std::vector<Merge> m_merges;
    const Merge& mergeLook(int index);
};

} // namespace kestrova::sheetfile
