#pragma once
// The report grid's sheet: the cells, their formats, merges, lines, sizes and
// page setup, independent of any widget. `Grid` (grid.h) shows a sheet on
// screen, prints it and renders it to PDF; a `Sheet` alone serves as scratch
// space or as a grid file read or written without a window.
//
// Coordinates: rows and columns count from 0. Row 0 and column 0 are the fixed
// header row and column: they exist in every grid, reports leave them empty,
// and printing leaves column 0 out (row 0 prints only when it holds a text).
//
// Units: column widths and row heights in pixels at 96 per inch (0 hides the
// column or row), font sizes in points, page margins in centimetres.
//
// Alignment code = horizontal part + vertical part:
//   horizontal: 0 general (numbers right, texts left), 5 left, 9 centre, 13 right
//   vertical:   0 top, 1 middle, 2 bottom
// so 6 is left-middle, 10 centre-middle, 14 right-middle, 9 centre-top.
// A cell without its own alignment takes its column's; a column without one
// takes general-middle (1).
//
// Lines: a line belongs to a position on the sheet, not to a cell, so the
// bottom line of a cell and the top line of the cell below are one line and
// whichever was set last wins. Edge codes: 0 left, 1 right, 2 top, 3 bottom,
// 4 inside vertical, 5 inside horizontal, 6 diagonal up, 7 diagonal down;
// styles 0 none, 1 thin, 2 thick. Lines inside a merged range are not drawn.
//
// Merges: a merged range shows as one cell with the format of its top-left
// cell and the text of its top-left cell (when that is empty, the first
// non-empty text of the range, row by row). The other cells keep their own
// texts, readable through Cell(). A merge that overlaps earlier merged ranges
// replaces them; a one-cell range merges nothing.
//
// Out-of-range rows or columns: setters ignore the cells outside the sheet
// (ranges are clipped to it), getters give an empty cell.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrova::grid {

// Alignment codes and their parts.
namespace Align {
constexpr int General = 0, Left = 5, Center = 9, Right = 13;
constexpr int Top = 0, Middle = 1, Bottom = 2;
constexpr int LeftMiddle = 6, CenterMiddle = 10, RightMiddle = 14, CenterTop = 9;
// 0, 5, 9 or 13 of a code (codes outside 0..15 count as general-top).
int horizontal(int code);
// 0, 1 or 2 of a code.
int vertical(int code);
} // namespace Align

enum Edge { EdgeLeft = 0, EdgeRight = 1, EdgeTop = 2, EdgeBottom = 3, InsideVertical = 4,
            InsideHorizontal = 5, DiagonalUp = 6, DiagonalDown = 7 };
enum LineStyle { LineNone = 0, Thin = 1, Thick = 2 };

// Page setup codes.
enum PaperCode { PaperA3 = 8, PaperA4 = 9, PaperA5 = 11 };
enum OrientationCode { Portrait = 1, Landscape = 2 };

// What a cell holds, for exports: a text (the default), a number, or a
// formula. A Formula cell shows its computed value as its text (a plain
// number, as a Number cell) and keeps the formula itself, in A1 form with
// its "=" ("=SUM(G13:G15)"), as its tag; the files carry both, so a
// program that does not recalculate still shows the value.
enum class ValueKind { Text = 0, Number = 1, Formula = 2 };

// A colour given as a packed RGB value, red + 256 × green + 65536 × blue
// (65535 is yellow).
QColor RgbValue(quint32 value);

struct FontSpec {
    QString name = QStringLiteral("Arial");
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

// The format a cell has of its own; an unset item falls back to the column
// (alignment) or to the sheet's defaults (font).
struct CellFormat {
    std::optional<QString> fontName;
    std::optional<double> fontSize;
    std::optional<bool> bold, italic, underline;
    int alignment = -1; // -1: the column's
    std::optional<bool> wrap;
    std::optional<QColor> backColor;
    bool operator==(const CellFormat&) const = default;
    bool isDefault() const { return *this == CellFormat{}; }
};

// A block of cells, first row/column to last row/column, both included.
struct CellRange {
    int r1 = 0, c1 = 0, r2 = -1, c2 = -1;
    bool isEmpty() const { return r2 < r1 || c2 < c1; }
    bool isSingleCell() const { return r1 == r2 && c1 == c2; }
    bool contains(int r, int c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
    bool intersects(const CellRange& o) const
    {
        return !isEmpty() && !o.isEmpty() && r1 <= o.r2 && o.r1 <= r2 && c1 <= o.c2 && o.c1 <= c2;
    }
    bool operator==(const CellRange&) const = default;
};

// Page setup used by preview, printing and PDF output.
struct PageSettings {
    int PaperSize = PaperA4;      // 8 A3, 9 A4, 11 A5 (other codes print on A4)
    int Orientation = Portrait;   // 1 portrait, 2 landscape
    // The four margins in centimetres, in this order: left, right, top, bottom
    // (the same order as the edge codes 0 to 3).
    double LeftMargin = 1.0, RightMargin = 1.0, TopMargin = 1.0, BottomMargin = 1.0;
    // Print scale in per cent, as spreadsheet files carry it (10 to 400);
    // used only when the sheet is not fitted to the page width.
    int Zoom = 100;
    // Printed (and set in a workbook) scaled down to one page wide, never up;
    // the rows run on over as many pages as they need.
    bool FitToWidth = true;
    // Rows printed again at the top of every page that starts below them
    // (the title and the column titles of a list); 0 for none.
    int RepeatFirstRow = 0, RepeatLastRow = 0;
    void SetRepeatRows(int first, int last) { RepeatFirstRow = first; RepeatLastRow = last; }
    bool HasRepeatRows() const { return RepeatFirstRow >= 1 && RepeatLastRow >= RepeatFirstRow; }
    // The last row of the table the repeated rows head: a page that starts
    // below it (other tables, a closing) has none above it; 0 for a table
    // that runs to the sheet's end.
    int RepeatUntilRow = 0;
    // The first of a list's closing rows (totals, signatures: every row from
    // it to the end). They print together on one page, with at least the row
    // above them; 0 for none.
    int FooterRow = 0;
    void SetMargins(double left, double right, double top, double bottom)
    {
        LeftMargin = left; RightMargin = right; TopMargin = top; BottomMargin = bottom;
    }
    bool operator==(const PageSettings&) const = default;
};

// The grid's look on screen (none of it is printed):
// - DisplayRowNumbers: the fixed column shows the row numbers of rows without a text there;
// - DisplayColumnLetters: the fixed row shows A, B, C... over columns without a text there;
// - ShowGridLines: thin lines in GridColor between the cells;
// - Appearance: 0 flat, 1 raised (3-D) fixed row and column;
// - BackColorFixed: the fixed row and column; BackColorFixedSel: their cells beside
//   the selection; BackColorBkg: the area beyond the last row and column;
//   BackColorSel: the selected cells; GridColor: the grid lines;
// - ShowFocusRect: a frame around the current cell.
struct GridStyle {
    bool DisplayRowNumbers = true;
    bool DisplayColumnLetters = true;
    bool ShowGridLines = true;
    int Appearance = 0;
    QColor BackColorFixed = QColor(224, 224, 224);
    QColor BackColorFixedSel = QColor(200, 200, 200);
    QColor BackColorBkg = QColor(128, 128, 128);
    QColor BackColorSel = QColor(204, 224, 255);
    QColor GridColor = QColor(192, 192, 192);
    bool ShowFocusRect = false;
    bool operator==(const GridStyle&) const = default;
};

class Sheet;

// The font of one cell: reads give the effective value, writes give the cell
// its own.
class CellFontRef {
public:
    CellFontRef(Sheet* s, int r, int c) : m_s(s), m_r(r), m_c(c) {}
    QString Name() const;
    double Size() const;
    bool Bold() const;
    bool Italic() const;
    bool Underline() const;
    void SetName(const QString& name);
    void SetSize(double size);
    void SetBold(bool on);
    void SetItalic(bool on);
    void SetUnderline(bool on);

private:
    Sheet* m_s;
    int m_r, m_c;
};

class CellRef {
public:
    CellRef(Sheet* s, int r, int c) : m_s(s), m_r(r), m_c(c) {}
    int Row() const { return m_r; }
    int Col() const { return m_c; }
    QString Text() const;
    void SetText(const QString& text);
    // The cell's own alignment code, -1 when it has none.
    int Alignment() const;
    void SetAlignment(int code);
    bool WrapText() const;
    void SetWrapText(bool on);
    CellFontRef Font() const { return CellFontRef(m_s, m_r, m_c); }
    // Invalid colour when the cell has no background of its own.
    QColor BackColor() const;
    void SetBackColor(const QColor& color);
    // A hidden value carried with the cell, never shown or printed.
    QString Tag() const;
    void SetTag(const QString& tag);
    ValueKind Kind() const;
    void SetKind(ValueKind kind);
    // Makes the cell a Formula cell: the formula (A1 form, "=SUM(G13:G15)")
    // and the value it computes to, shown as the cell's text.
    void SetFormula(const QString& formula, const QString& value);
    // The formula of a Formula cell; empty for other cells.
    QString Formula() const;
    // The number at the start of the text ("." decimal point), 0 when none.
    double DoubleValue() const;

private:
    Sheet* m_s;
    int m_r, m_c;
};

class RangeRef {
public:
    RangeRef(Sheet* s, CellRange r) : m_s(s), m_range(r) {}
    const CellRange& range() const { return m_range; }
    void Merge();
    // Texts, hidden values, formats, lines and merges of the cells go; rows
    // whose every cell from column 1 on is in the range get the default
    // height, columns whose every cell from row 1 on is in it the default
    // width and no alignment.
    void Clear();
    void SetAlignment(int code);
    void SetWrapText(bool on);
    void SetFontName(const QString& name);
    void SetFontSize(double size);
    void SetFontBold(bool on);
    void SetFontItalic(bool on);
    void SetFontUnderline(bool on);
    void SetBackColor(const QColor& color);
    // A line of the style along one edge of the range (edge codes above).
    void SetBorders(int edge, int style);

private:
    Sheet* m_s;
    CellRange m_range;
};

class ColumnRef {
public:
    ColumnRef(Sheet* s, int c) : m_s(s), m_c(c) {}
    int Width() const;
    void SetWidth(int width);
    // -1 when the column has no alignment of its own.
    int Alignment() const;
    void SetAlignment(int code);
    // Whether the column's wrapped texts may break a word wider than the
    // column inside itself; otherwise the column is at least as wide as its
    // longest word.
    bool BreaksWords() const;
    void SetBreaksWords(bool breaks);

private:
    Sheet* m_s;
    int m_c;
};

class Sheet {
public:
    // What a change touched, for the widget showing the sheet.
    enum class Change { Cells, Geometry, Style };

    Sheet();
    Sheet(const Sheet& other);
    // Takes the other sheet's content with its storage; the other is left
    // as a new sheet.
    Sheet(Sheet&& other);
    Sheet& operator=(const Sheet& other);
    virtual ~Sheet();
    // Same content, formats, sizes, merges, lines, page setup and style.
    bool operator==(const Sheet& other) const;

    int Rows() const { return int(m_rows.size() - m_kept); }
    int Cols() const { return int(m_cols.size()); }
    // Cuts or adds empty rows/columns; at least the fixed row/column remains.
    void SetRows(int rows);
    void SetCols(int cols);
    // Appends a row after the last: field k of the tab-separated text goes to
    // column k (k from 1); fields beyond the last column are dropped.
    void AddItem(const QString& tabSeparated);
    // The same with the fields given one by one: a tab inside a field stays
    // in that field's cell and shifts nothing.
    void AddItem(const QStringList& fields);
    // The same from views of the fields (good for the call only).
    void AddItem(std::span<const QStringView> fields);
    // Inserts empty rows before `row` (at the end when row >= Rows(), before
    // row 1 when row < 1); the
    // rows from `row` on move down with their formats; merges move or grow.
    void InsertRowsAt(int row, int count);
    // Removes one row (never the fixed row 0).
    void RemoveItem(int row);
    // Orders rows 1 to Rows()-1 by the text of a column (merges stay put).
    void SortRows(int column, bool descending);

    CellRef Cell(int r, int c) { return CellRef(this, r, c); }
    RangeRef Range(int r1, int c1, int r2, int c2);
    ColumnRef Column(int c) { return ColumnRef(this, c); }

    // The row's own height, or DefaultRowHeight() when it has none.
    int RowHeight(int r) const;
    bool RowHasOwnHeight(int r) const;
    void SetRowHeight(int r, int height);
    // 0: the grid's normal height for its default font.
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int height);
    const FontSpec& DefaultFont() const { return m_defaultFont; }
    void SetDefaultFont(const QString& name, double size, bool bold);
    void SetDefaultFontName(const QString& name);
    void SetDefaultFontSize(double size);
    void SetDefaultFontBold(bool on);
    void SetDefaultFontItalic(bool on);
    void SetDefaultFontUnderline(bool on);
    // Width of a column without its own: 72 (column 0: 20).
    static int defaultColumnWidth(int c) { return c == 0 ? 20 : 72; }

    // While off, changes are kept but not shown; Refresh() shows them.
    bool AutoRedraw() const { return m_autoRedraw; }
    void SetAutoRedraw(bool on);
    void Refresh();

    PageSettings& PageSetup() { return m_page; }
    const PageSettings& PageSetup() const { return m_page; }

    const GridStyle& Style() const { return m_style; }
    void SetStyle(const GridStyle& style);
    void SetDisplayRowNumbers(bool on);
    void SetDisplayColumnLetters(bool on);
    void SetShowGridLines(bool on);
    void SetAppearance(int code);
    void SetBackColorFixed(const QColor& c);
    void SetBackColorFixedSel(const QColor& c);
    void SetBackColorBkg(const QColor& c);
    void SetBackColorSel(const QColor& c);
    void SetGridColor(const QColor& c);
    void SetShowFocusRect(bool on);
    // Columns 0 to FrozenCols()-1 stay in view when the grid scrolls sideways,
    // cannot be edited and never hold the current cell (default 1).
    int FrozenCols() const { return m_frozenCols; }
    void SetFrozenCols(int n);

    // Grid files (gridfile.h describes the format). On failure the sheet is
    // unchanged and LastError() says why. A missing file is also looked for
    // under the same name in another letter case in its folder.
    bool OpenFile(const QString& path);
    // The file OpenFile opens for `path`: the path itself, or a file of its
    // folder whose name differs only in letter case; empty when there is
    // none (a file that failed to open though found is damaged or unreadable).
    static QString FoundPath(const QString& path);
    bool SaveFile(const QString& path) const;
    QString LastError() const { return m_lastError; }

    // --- read access for painting, printing and files -------------------
    QString text(int r, int c) const;
    // The same text without a copy, good until the sheet next changes.
    QStringView textView(int r, int c) const;
    const QString& tag(int r, int c) const;
    ValueKind kind(int r, int c) const;
    // The cell's own format (a shared empty one when it has none).
    const CellFormat& format(int r, int c) const;
    // Effective font and alignment, after column and sheet defaults.
    FontSpec cellFont(int r, int c) const;
    int alignment(int r, int c) const;
    bool wrap(int r, int c) const;
    QColor backColor(int r, int c) const;
    int columnWidth(int c) const;
    int columnAlignment(int c) const;
    bool columnHasOwnWidth(int c) const;
    bool columnBreaksWords(int c) const;
    const std::vector<CellRange>& merges() const { return m_merges; }
    // The merged range holding the cell, if any.
    std::optional<CellRange> mergeAt(int r, int c) const;
    // The text a merged range shows.
    QString mergeText(const CellRange& m) const;
    // Horizontal line above row `lineRow` (0..Rows()) over column c.
    int hLine(int lineRow, int c) const;
    // Vertical line left of column `lineCol` (0..Cols()) beside row r.
    int vLine(int r, int lineCol) const;
    int diagonal(int r, int c, bool up) const;
    // Whether any cell of the row has a text.
    bool rowHasText(int r) const;
    // The column widths fittedColumnWidths (sheetrender.h) gave the sheet,
    // kept until a change that can widen or narrow a column (a text, a
    // format, a merge, a column's width, the font, rows taken away): null
    // when the sheet changed so since. A row's height, a line, the look, a
    // row added empty keep them.
    const std::vector<int>* keptColumnWidths() const
    {
        return m_widthsAt == m_revision ? &m_keptWidths : nullptr;
    }
    void keepColumnWidths(const std::vector<int>& widths) const
    {
        m_keptWidths = widths;
        m_widthsAt = m_revision;
    }

protected:
    // Called after every change; the widget repaints from here.
    virtual void changed(Change) {}

private:
    friend class CellRef;
    friend class CellFontRef;
    friend class RangeRef;
    friend class ColumnRef;
    friend class GridFile;

    // A hidden value is rare, so a row carries only a pointer to the list
    // of its cells' ones (by column, in column order).
    class RowTags {
    public:
        RowTags() = default;
        RowTags(const RowTags& o) : m_p(o.m_p ? std::make_unique<List>(*o.m_p) : nullptr) {}
        RowTags(RowTags&&) noexcept = default;
        RowTags& operator=(const RowTags& o)
        {
            if (this != &o)
                m_p = o.m_p ? std::make_unique<List>(*o.m_p) : nullptr;
            return *this;
        }
        RowTags& operator=(RowTags&&) noexcept = default;
        const QString& get(int c) const;
        void set(int c, const QString& tag);
        // Drops the hidden values of columns c1 to c2.
        void clear(int c1, int c2);
        // Whether every hidden value is in columns c1 to c2.
        bool within(int c1, int c2) const;
        bool operator==(const RowTags& o) const;

    private:
        using List = std::vector<std::pair<int, QString>>;
        std::unique_ptr<List> m_p;
    };
    // A list of 140,000 rows holds a million cells or more: a cell is where
    // its text stands in its row's texts, the number of its format in
    // m_formats, its lines and its kind; an empty cell holds no text at all.
    struct CellData {
        std::uint32_t start = 0; // in RowData::texts
        std::uint32_t size = 0;  // 0: no text
        std::uint32_t fmt = 0;   // 0: no format of its own
        // bits 0-1 top line, 2-3 left line, 4-5 diagonal up, 6-7 diagonal down
        std::uint8_t lines = 0;
        std::uint8_t kind = 0;
    };
    struct FormatHash {
        std::size_t operator()(const CellFormat& f) const;
    };
    struct RowData {
        std::vector<CellData> cells; // may be shorter than Cols(): the rest is empty
        // The texts of the row's cells, one after the other in one buffer; a
        // text changed to a longer one goes to the end, and the buffer is
        // packed again when it would have to grow.
        std::vector<char16_t> texts;
        RowTags tags;
        int height = -1;
        std::uint8_t rightLine = 0; // the line right of the last column
        QStringView text(int c) const;
        // The text of cell c (c < cells.size()).
        void setText(int c, QStringView text);
        // Room for `more` characters beyond the texts the cells hold.
        void pack(std::size_t more);
    };
    struct ColData {
        int width = -1;
        int alignment = -1;
        bool breaksWords = false;
    };

    bool valid(int r, int c) const { return r >= 0 && c >= 0 && r < Rows() && c < Cols(); }
    CellData* cellData(int r, int c);          // creates it
    const CellData* findCell(int r, int c) const;
    CellRange clip(CellRange r) const;
    template <typename F> void editFormats(const CellRange& r, F edit);
    void setHLine(int lineRow, int c, int style);
    void setVLine(int r, int lineCol, int style);
    void setDiagonal(int r, int c, bool up, int style);
    void clearRange(CellRange r);
    // Whether everything the row holds lies in columns c1 to c2.
    static bool onlyWithin(const RowData& rd, int c1, int c2);
    void mergeRange(CellRange r);
    void notify(Change ch)
    {
        if (ch != Change::Style)
            ++m_revision;
        changed(ch);
    }
    // A change that leaves every column's width as it was.
    void notifyKeepingWidths(Change ch) { changed(ch); }
    // The number of the format in m_formats, added when new.
    std::uint32_t formatIndex(const CellFormat& f);

    std::vector<RowData> m_rows;
    std::vector<ColData> m_cols;
    std::vector<std::uint8_t> m_bottomLines; // the line under the last row, per column
    std::vector<CellRange> m_merges;
    // Every format cells have had, each once; 0 is the empty one. A deque, so
    // that a reference given out stays good while formats are added.
    std::deque<CellFormat> m_formats{CellFormat{}};
    std::unordered_map<CellFormat, std::uint32_t, FormatHash> m_formatIndex{{CellFormat{}, 0}};
    FontSpec m_defaultFont;
    int m_defaultRowHeight = 0;
    bool m_autoRedraw = true;
    PageSettings m_page;
    GridStyle m_style;
    int m_frozenCols = 1;
    mutable QString m_lastError;
    // Rows cut off by SetRows stay at the end of m_rows, with their storage,
    // for the rows added next: a list built again over the one it replaces
    // writes into the same buffers, row for row. They are given back when
    // redrawing is switched on again, and before rows are inserted, removed
    // or sorted.
    std::size_t m_kept = 0;
    void dropKeptRows();
    // Counts the changes that can change a column's width; the widths kept
    // were measured at m_widthsAt.
    std::uint64_t m_revision = 0;
    mutable std::uint64_t m_widthsAt = ~std::uint64_t(0);
    mutable std::vector<int> m_keptWidths;
};

// The number at the start of a text, "." as decimal point, 0 when none.
double leadingNumber(const QString& text);
// A cell's text as shown: every line break ("\r\n", "\r") as "\n".
QString displayText(const QString& text);

} // namespace kestrova::grid
