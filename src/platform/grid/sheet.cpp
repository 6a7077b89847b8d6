/*
 * Holds a grid's texts, formats, lines and merged ranges in compact rows. The cell, font, range
 * and column references carry a sheet and a position, and their setters write back into the sheet,
 * which then notifies of most changes. A row's texts share one buffer that its cells point into,
 * and equal formats are stored once and named by index. A line between two cells is kept once, as
 * the top or left line of the later one. Rows cut by SetRows may stay behind the sheet's own as
 * spare storage, so code that works on the whole row vector drops them first.
 */
#include "platform/grid/sheet.h"

#include <QVarLengthArray>

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <unordered_map>

namespace kestrova::grid {

namespace {
// Returned by reference for cells that have no tag or no format, so both must live as long as the
// program does.
const QString kEmpty;
const CellFormat kNoFormat;
constexpr int kInitialRows = 30;
constexpr int kInitialCols = 5;

// Four line styles of two bits share one byte, at the shifts kTop, kLeft, kDiagUp and kDiagDown. A
// byte of 9 (binary 1001) holds style 1 on top and 2 on the left.
int lineBits(std::uint8_t lines, int shift) { return (lines >> shift) & 3; }
void setLineBits(std::uint8_t& lines, int shift, int style)
{
    // The old two bits are cleared before the new ones go in: setting the left line of 9 to 1
    // gives 9 & ~12 = 1, then 1 | 4 = 5, and the top line stays 1.
    lines = std::uint8_t((lines & ~(3 << shift)) | ((style & 3) << shift));
}
constexpr int kTop = 0, kLeft = 2, kDiagUp = 4, kDiagDown = 6;

// A style other than Thin or Thick becomes no line, so an unknown code erases the line it is set
// on.
int clampStyle(int style) { return (style == Thin || style == Thick) ? style : LineNone; }
// Cuts the merged ranges at `limit` rows or columns (`first` and `last` the
// range's bounds along them): those starting beyond go, the others end
// before it, and one left a single cell is no longer merged.
void cutMerges(std::vector<CellRange>& merges, int CellRange::*first, int CellRange::*last, int limit)
{
    // With a limit of 5, a range over rows 3..7 becomes 3..4, one that starts at row 5 goes, and
    // 4..7 in one column shrinks to a single cell and goes too. The member pointers let SetRows
    // and SetCols share this.
    std::vector<CellRange> kept;
    for (CellRange m : merges) {
        if (m.*first >= limit)
            continue;
        m.*last = std::min(m.*last, limit - 1);
        if (!m.isSingleCell())
            kept.push_back(m);
    }
    merges = std::move(kept);
}

} // namespace

int Align::horizontal(int code)
{
    if (code < 0 || code > 15)
        return General;
    // The codes fall into bands: 5..8 are Left, 9..12 Center and 13..15 Right, so 10 is Center;
    // 0..4 are General.
    if (code >= 13) return Right;
    if (code >= 9) return Center;
    if (code >= 5) return Left;
    return General;
}

int Align::vertical(int code)
{
    if (code < 0 || code > 15)
        return Top;
    // A code is the sum of a horizontal and a vertical part, so taking the band's value away
    // leaves the vertical one; a remainder above 2 names none and counts as Top.
    int v = code - horizontal(code);
    return v > 2 ? Top : v;
}

QColor RgbValue(quint32 value)
{
    // Red sits in the lowest byte, the reverse of the usual #RRGGBB order: 0xE6A06E gives red 110,
    // green 160 and blue 230. The top byte is ignored.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Reads the number a text begins with and ignores what follows: "  -12.50 lei" gives -12.5, "1,5"
// gives 1 and "1e3" gives 1, since neither a comma nor an exponent is taken. A text without a
// digit at its start, such as "-" or "abc", gives 0.
double leadingNumber(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    int start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    int digits = 0;
    // isDigit() also accepts digits of other scripts; the limit of 128 keeps to 0..9.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) { ++i; ++digits; }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) { ++i; ++digits; }
    }
    if (digits == 0)
        return 0;
    // The digits are counted on both sides of the point, so ".5" is a number too; a point with
    // nothing after it, as in "12.", is cut off before the conversion.
    QString num = text.mid(start, i - start);
    if (num.endsWith(u'.'))
        num.chop(1);
    return num.toDouble();
}

QString displayText(const QString& text)
{
    if (!text.contains(u'\r'))
        return text;
    QString s = text;
    // The pairs go first; replacing the single returns first would turn one "\r\n" into two line
    // breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

// ---------------------------------------------------------------- Sheet

Sheet::Sheet()
{
    // m_bottomLines holds one entry per column from the start, and SetCols keeps it so; hLine and
    // SetRows index it by column without a check.
    m_rows.resize(kInitialRows);
    m_cols.resize(kInitialCols);
    m_bottomLines.assign(kInitialCols, 0);
}

Sheet::Sheet(const Sheet& o) = default;

// Starts as a default sheet and swaps contents, so the source is left a usable sheet of 30 rows
// and 5 columns, not an empty shell. It is the source that gets notified, because its contents
// have just changed.
Sheet::Sheet(Sheet&& o) : Sheet()
{
    using std::swap;
    swap(m_rows, o.m_rows);
    swap(m_cols, o.m_cols);
    swap(m_bottomLines, o.m_bottomLines);
    swap(m_merges, o.m_merges);
    swap(m_formats, o.m_formats);
    swap(m_formatIndex, o.m_formatIndex);
    swap(m_defaultFont, o.m_defaultFont);
    swap(m_defaultRowHeight, o.m_defaultRowHeight);
    swap(m_autoRedraw, o.m_autoRedraw);
    swap(m_page, o.m_page);
    swap(m_style, o.m_style);
    swap(m_frozenCols, o.m_frozenCols);
    swap(m_lastError, o.m_lastError);
    swap(m_kept, o.m_kept);
    o.notify(Change::Geometry);
}

// Copies the content and the look; redraw and the last error stay the target's own, so assigning
// to a grid that is being filled does not switch its redraw on.
Sheet& Sheet::operator=(const Sheet& o)
{
    if (this == &o)
        return *this;
    // The other sheet's spare rows at the end are left out, and this sheet's own go with the
    // assignment, hence m_kept = 0.
    m_rows.assign(o.m_rows.begin(), o.m_rows.end() - std::ptrdiff_t(o.m_kept));
    m_kept = 0;
    m_cols = o.m_cols;
    m_bottomLines = o.m_bottomLines;
    m_merges = o.m_merges;
    m_formats = o.m_formats;
    m_formatIndex = o.m_formatIndex;
    m_defaultFont = o.m_defaultFont;
    m_defaultRowHeight = o.m_defaultRowHeight;
    m_page = o.m_page;
    m_style = o.m_style;
    m_frozenCols = o.m_frozenCols;
    notify(Change::Geometry);
    return *this;
}

Sheet::~Sheet() = default;

// Compares what the sheets hold, not how they store it: spare rows, redraw and the last error do
// not count, and a cell that was never made equals a blank one.
bool Sheet::operator==(const Sheet& o) const
{
    if (Rows() != o.Rows() || Cols() != o.Cols() || m_defaultFont != o.m_defaultFont
        || m_defaultRowHeight != o.m_defaultRowHeight || !(m_page == o.m_page) || !(m_style == o.m_style)
        || m_frozenCols != o.m_frozenCols || m_bottomLines != o.m_bottomLines)
        return false;
    for (int c = 0; c < Cols(); ++c)
        if (m_cols[c].width != o.m_cols[c].width || m_cols[c].alignment != o.m_cols[c].alignment
            || m_cols[c].breaksWords != o.m_cols[c].breaksWords)
            return false;
    // The order of the merged ranges depends on the order in which they were made, so sorted
    // copies are compared.
    auto sortedMerges = [](std::vector<CellRange> v) {
        std::sort(v.begin(), v.end(), [](const CellRange& a, const CellRange& b) {
            return std::tie(a.r1, a.c1, a.r2, a.c2) < std::tie(b.r1, b.c1, b.r2, b.c2);
        });
        return v;
    };
    if (sortedMerges(m_merges) != sortedMerges(o.m_merges))
        return false;
    for (int r = 0; r < Rows(); ++r) {
        const RowData& a = m_rows[r];
        const RowData& b = o.m_rows[r];
        if (a.height != b.height || a.rightLine != b.rightLine || !(a.tags == b.tags))
            return false;
        for (int c = 0; c < Cols(); ++c) {
            const CellData* x = findCell(r, c);
            const CellData* y = o.findCell(r, c);
            static const CellData none;
            if (!x) x = &none;
            if (!y) y = &none;
            if (x->lines != y->lines || x->kind != y->kind || textView(r, c) != o.textView(r, c))
                return false;
            // The formats themselves are compared, since the same index may name different formats
            // in two sheets.
            if (!(m_formats[x->fmt] == o.m_formats[y->fmt]))
                return false;
        }
    }
    return true;
}

// Tags are rare, so a row keeps them as a list of column and tag pairs, made with the first tag; a
// column without one gives the shared empty string.
const QString& Sheet::RowTags::get(int c) const
{
    if (m_p)
        for (const auto& [col, tag] : *m_p)
            if (col == c)
                return tag;
    return kEmpty;
}

void Sheet::RowTags::set(int c, const QString& tag)
{
    // An empty tag removes the entry, so no empty tag is ever stored through here.
    if (tag.isEmpty()) {
        clear(c, c);
        return;
    }
    if (!m_p)
        m_p = std::make_unique<List>();
    // The insertion keeps the list sorted by column, so two rows with the same tags have equal
    // lists whatever the order in which they were set.
    auto it = std::lower_bound(m_p->begin(), m_p->end(), c, [](const auto& e, int col) { return e.first < col; });
    if (it != m_p->end() && it->first == c)
        it->second = tag;
    else
        m_p->emplace(it, c, tag);
}

void Sheet::RowTags::clear(int c1, int c2)
{
    if (!m_p)
        return;
    std::erase_if(*m_p, [c1, c2](const auto& e) { return e.first >= c1 && e.first <= c2; });
    // The emptied list is dropped because operator== takes a row with a list and a row without one
    // as different.
    if (m_p->empty())
        m_p.reset();
}

// True also for a row without tags; clearRange uses it, through onlyWithin, to learn whether a row
// may be emptied whole.
bool Sheet::RowTags::within(int c1, int c2) const
{
    if (m_p)
        for (const auto& e : *m_p)
            if (e.first < c1 || e.first > c2)
                return false;
    return true;
}

bool Sheet::RowTags::operator==(const RowTags& o) const
{
    if (!m_p || !o.m_p)
        return !m_p && !o.m_p;
    return *m_p == *o.m_p;
}

// The view points into the row's buffer and holds only until the row's texts change. A column past
// the cells made so far reads as empty.
QStringView Sheet::RowData::text(int c) const
{
    if (c < 0 || c >= int(cells.size()) || cells[c].size == 0)
        return {};
    return QStringView(texts.data() + cells[c].start, qsizetype(cells[c].size));
}

// Writes a text over the cell's old one when it fits there, otherwise at the end of the buffer,
// leaving a hole that pack closes later. The cell must already exist: the callers resize the cells
// or call cellData first.
void Sheet::RowData::setText(int c, QStringView t)
{
    const char16_t* data = texts.data();
    if (!t.isEmpty() && t.utf16() >= data && t.utf16() < data + texts.size()) {
        // A text of this row itself: copied first, the buffer may move.
        const QString copy = t.toString();
        setText(c, copy);
        return;
    }
    CellData& d = cells[std::size_t(c)];
    const auto n = std::uint32_t(t.size());
    if (n <= d.size) {
        // A shorter text reuses the old place: "abc" over "hello" at start 10 fills 10..12 and the
        // size drops from 5 to 3, with the start unchanged.
        std::copy(t.utf16(), t.utf16() + n, texts.begin() + d.start);
        d.size = n;
        if (n == 0)
            d.start = 0;
        return;
    }
    d.size = 0; // its old place is no longer kept
    // Packing makes room for n more characters, so the insertion below does not move the buffer
    // again. It comes before the start is taken, because packing changes the buffer's length.
    if (texts.size() + n > texts.capacity())
        pack(n);
    d.start = std::uint32_t(texts.size());
    texts.insert(texts.end(), t.utf16(), t.utf16() + n);
    d.size = n;
}

// Rebuilds the buffer with only the texts still in use, in column order, and points the cells at
// their new places; `more` is the room the caller needs beyond them.
void Sheet::RowData::pack(std::size_t more)
{
    std::size_t live = 0;
    for (const CellData& d : cells)
        live += d.size;
    std::vector<char16_t> packed;
    // Room to spare only when texts are being changed one by one; a row
    // filled at once asks for exactly what it needs.
    packed.reserve(live + more + (live > 0 ? live / 2 : 0));
    for (CellData& d : cells) {
        if (d.size == 0)
            continue;
        const auto start = std::uint32_t(packed.size());
        packed.insert(packed.end(), texts.begin() + d.start, texts.begin() + d.start + d.size);
        d.start = start;
    }
    texts = std::move(packed);
}

// Equal formats must give equal hashes, and a collision is settled by comparing the formats. An
// unset flag mixes in 0, false 2 and true 3, so "not set" and "off" are told apart; an alignment
// of -1, not set, mixes in 0.
std::size_t Sheet::FormatHash::operator()(const CellFormat& f) const
{
    std::size_t h = qHash(f.fontName.value_or(QString()));
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b9 + (h << 6) + (h >> 2); };
    mix(f.fontSize ? qHash(*f.fontSize) : 1);
    mix(f.bold ? 2 + *f.bold : 0);
    mix(f.italic ? 2 + *f.italic : 0);
    mix(f.underline ? 2 + *f.underline : 0);
    mix(std::size_t(f.alignment + 1));
    mix(f.wrap ? 2 + *f.wrap : 0);
    mix(f.backColor ? std::size_t(f.backColor->rgba()) + 1 : 0);
    return h;
}

// Finds or adds a format and gives its place in m_formats. Entries are added and not removed one
// by one, so the indexes held by cells stay good; index 0 is what an untouched cell has.
std::uint32_t Sheet::formatIndex(const CellFormat& f)
{
    auto it = m_formatIndex.find(f);
    if (it != m_formatIndex.end())
        return it->second;
    const auto i = std::uint32_t(m_formats.size());
    m_formats.push_back(f);
    m_formatIndex.emplace(f, i);
    return i;
}

// Reads without making anything: null both for a place outside the sheet and for a cell its row
// has not reached yet. Rows hold cells only up to the last column that needed one.
const Sheet::CellData* Sheet::findCell(int r, int c) const
{
    if (!valid(r, c))
        return nullptr;
    const RowData& row = m_rows[r];
    return c < int(row.cells.size()) ? &row.cells[c] : nullptr;
}

Sheet::CellData* Sheet::cellData(int r, int c)
{
    if (!valid(r, c))
        return nullptr;
    RowData& row = m_rows[r];
    // Makes all the cells up to c: a row with 3 cells asked for column 7 grows to 8. Growing may
    // move the row's cells, so a pointer taken earlier from the same row is no longer good.
    if (c >= int(row.cells.size()))
        row.cells.resize(c + 1);
    return &row.cells[c];
}

// Corners may come in any order and reach outside: rows 5..1 and columns 2..-3 become 1..5 and
// 0..2. A range wholly outside comes out empty, which the callers test before they loop.
CellRange Sheet::clip(CellRange r) const
{
    if (r.r1 > r.r2) std::swap(r.r1, r.r2);
    if (r.c1 > r.c2) std::swap(r.c1, r.c2);
    r.r1 = std::max(r.r1, 0);
    r.c1 = std::max(r.c1, 0);
    r.r2 = std::min(r.r2, Rows() - 1);
    r.c2 = std::min(r.c2, Cols() - 1);
    return r;
}

// m_rows holds the sheet's rows followed by m_kept spare ones. Inserting, erasing and sorting work
// up to the vector's end, so they call this first.
void Sheet::dropKeptRows()
{
    if (m_kept == 0)
        return;
    m_rows.resize(m_rows.size() - m_kept);
    m_kept = 0;
}

void Sheet::SetRows(int rows)
{
    rows = std::max(rows, 1);
    const int old = Rows();
    if (rows == old)
        return;
    // Growing takes spare rows back before it makes new ones; shrinking only counts rows as spare.
    // A list emptied and filled again thus reuses the memory of its cells and texts.
    if (rows > old) {
        // Rows kept from a shrink come back empty, with their storage.
        const int revived = std::min(rows - old, int(m_kept));
        for (int r = old; r < old + revived; ++r) {
            RowData& row = m_rows[std::size_t(r)];
            row.cells.clear();
            row.texts.clear();
            row.tags = RowTags();
            row.height = -1;
            row.rightLine = 0;
        }
        m_kept -= std::size_t(revived);
        // Spare rows left over mean that the vector already holds all the rows asked for; only
        // when they are used up may it have to grow.
        if (m_kept == 0)
            m_rows.resize(std::size_t(rows));
        // The line under the old last row is now the top line of the first new row.
        // The row's cells are made at once: grown one by one, a list's rows
        // would hold room for twice their columns.
        int last = Cols() - 1;
        while (last >= 0 && !m_bottomLines[last])
            --last;
        if (last >= 0) {
            std::vector<CellData>& cells = m_rows[old].cells;
            if (int(cells.size()) <= last)
                cells.resize(last + 1);
            for (int c = 0; c <= last; ++c)
                if (m_bottomLines[c])
                    setLineBits(cells[c].lines, kTop, m_bottomLines[c]);
        }
        m_bottomLines.assign(Cols(), 0);
    } else {
        // The top line of the first row cut becomes the sheet's bottom line, so the border under
        // the last remaining row survives. It is read before m_kept grows, while that row still
        // counts as part of the sheet.
        for (int c = 0; c < Cols(); ++c) {
            const CellData* cell = findCell(rows, c);
            m_bottomLines[c] = cell ? std::uint8_t(lineBits(cell->lines, kTop)) : 0;
        }
        m_kept += std::size_t(old - rows);
        cutMerges(m_merges, &CellRange::r1, &CellRange::r2, rows);
        notify(Change::Geometry);
        return;
    }
    // Empty rows added widen no column.
    notifyKeepingWidths(Change::Geometry);
}

void Sheet::SetCols(int cols)
{
    cols = std::max(cols, 1);
    const int old = Cols();
    if (cols == old)
        return;
    if (cols > old) {
        // The columns are added first, because cellData gives null for a column the sheet does not
        // have yet. The line on the old right edge then becomes the left line of the first new
        // column.
        m_cols.resize(cols);
        for (int r = 0; r < Rows(); ++r) {
            RowData& row = m_rows[r];
            if (row.rightLine) {
                CellData* cell = cellData(r, old);
                setLineBits(cell->lines, kLeft, row.rightLine);
                row.rightLine = 0;
            }
        }
        m_bottomLines.resize(cols, 0);
    } else {
        for (int r = 0; r < Rows(); ++r) {
            RowData& row = m_rows[r];
            // The reverse of growing: the left line of the first column cut is saved as the row's
            // right line before its cells go. Spare rows are passed over, since SetRows empties
            // them before they return.
            const CellData* cell = findCell(r, cols);
            row.rightLine = cell ? std::uint8_t(lineBits(cell->lines, kLeft)) : 0;
            if (int(row.cells.size()) > cols)
                row.cells.resize(cols);
            row.tags.clear(cols, old - 1);
        }
        m_cols.resize(cols);
        m_bottomLines.resize(cols);
        cutMerges(m_merges, &CellRange::c1, &CellRange::c2, cols);
        m_frozenCols = std::min(m_frozenCols, cols);
    }
    notify(Change::Geometry);
}

// Appends a row and puts the fields in the columns from 1 on; column 0 stays empty and fields
// beyond the last column are dropped. "abc\t\t12" fills columns 1 and 3 and leaves 2 as it is.
void Sheet::AddItem(const QString& tabSeparated)
{
    const int r = Rows();
    SetRows(r + 1);
    RowData& row = m_rows[r];
    const int cols = Cols();
    // Room for the columns the fields reach and for their texts, at once.
    const qsizetype n = tabSeparated.size();
    // A first pass only measures: for "abc\t\t12" in 5 columns it ends with a reach of 4 cells and
    // 5 characters, so each buffer is reserved once.
    int reach = 1;
    qsizetype chars = 0;
    for (qsizetype start = 0; reach < cols && n > 0; ++reach) {
        const qsizetype tab = tabSeparated.indexOf(u'\t', start);
        chars += (tab < 0 ? n : tab) - start;
        if (tab < 0) {
            ++reach;
            break;
        }
        start = tab + 1;
    }
    if (int(row.cells.size()) < reach && n > 0)
        row.cells.reserve(reach);
    row.texts.reserve(row.texts.size() + std::size_t(chars));
    int c = 1;
    qsizetype start = 0;
    bool texts = false;
    while (c < cols) {
        qsizetype tab = tabSeparated.indexOf(u'\t', start);
        qsizetype end = tab < 0 ? n : tab;
        // Empty fields make no cell, so a run of tabs at the end leaves the row short.
        if (end > start) {
            if (int(row.cells.size()) <= c)
                row.cells.resize(c + 1);
            row.setText(c, QStringView(tabSeparated).mid(start, end - start));
            texts = true;
        }
        if (tab < 0)
            break;
        start = tab + 1;
        ++c;
    }
    // A row without texts cannot make a column wider, so the widths already worked out are kept.
    if (texts)
        notify(Change::Geometry);
    else
        notifyKeepingWidths(Change::Geometry);
}

void Sheet::AddItem(const QStringList& fields)
{
    // The views point into the strings of `fields`, which live until the call returns; up to 16 of
    // them need no heap memory.
    QVarLengthArray<QStringView, 16> views;
    views.reserve(fields.size());
    for (const QString& f : fields)
        views.append(f);
    AddItem(std::span<const QStringView>(views.constData(), std::size_t(views.size())));
}

// As for the tab-separated text, with the fields already split; a tab inside a field stays part of
// its text.
void Sheet::AddItem(std::span<const QStringView> fields)
{
    const int r = Rows();
    SetRows(r + 1);
    RowData& row = m_rows[r];
    const int cols = Cols();
    const int n = int(fields.size());
    // One more than the fields, for column 0: 3 fields need 4 cells, but never more than the sheet
    // has columns.
    const int reach = std::min(cols, n + 1);
    if (int(row.cells.size()) < reach)
        row.cells.reserve(reach);
    std::size_t chars = 0;
    for (int c = 1; c < reach; ++c)
        chars += std::size_t(fields[std::size_t(c - 1)].size());
    row.texts.reserve(row.texts.size() + chars);
    bool texts = false;
    for (int c = 1; c < cols && c <= n; ++c) {
        const QStringView field = fields[std::size_t(c - 1)];
        if (field.isEmpty())
            continue;
        if (int(row.cells.size()) <= c)
            row.cells.resize(c + 1);
        row.setText(c, field);
        texts = true;
    }
    if (texts)
        notify(Change::Geometry);
    else
        notifyKeepingWidths(Change::Geometry);
}

// Inserts empty rows above `row`; at or past the end it appends them instead.
void Sheet::InsertRowsAt(int row, int count)
{
    if (count <= 0)
        return;
    if (row >= Rows()) {
        SetRows(Rows() + count);
        return;
    }
    row = std::max(row, 1); // the fixed row stays on top
    dropKeptRows();
    m_rows.insert(m_rows.begin() + row, size_t(count), RowData{});
    for (CellRange& m : m_merges) {
        // Inserting 2 rows at 4 moves a range over rows 4..5 to 6..7 and stretches one over 2..4
        // to 2..6; a range that ends at row 3 stays as it is.
        if (m.r1 >= row) {
            m.r1 += count;
            m.r2 += count;
        } else if (m.r2 >= row) {
            m.r2 += count;
        }
    }
    notify(Change::Geometry);
}

// Removes one row below the fixed one; row 0 and rows outside the sheet are left alone.
void Sheet::RemoveItem(int row)
{
    if (row < 1 || row >= Rows())
        return;
    // The last row goes through SetRows, which saves its top line as the sheet's bottom line and
    // cuts the merged ranges.
    if (row == Rows() - 1) {
        SetRows(Rows() - 1);
        return;
    }
    dropKeptRows();
    m_rows.erase(m_rows.begin() + row);
    std::vector<CellRange> kept;
    for (CellRange m : m_merges) {
        // Removing row 3 drops a range lying only in it, moves 4..6 to 3..5 and shortens 2..3 to
        // 2..2, which is dropped as well if it has one column.
        if (m.r1 == row && m.r2 == row)
            continue;
        if (m.r1 > row) { --m.r1; --m.r2; }
        else if (m.r2 >= row) { --m.r2; }
        if (!m.isSingleCell())
            kept.push_back(m);
    }
    m_merges = std::move(kept);
    notify(Change::Geometry);
}

// Sorts whole rows, with their formats, tags and heights, by the text of one column. Row 0 stays
// on top, so below 3 rows there is nothing to order. Texts are compared by character code, so "10"
// comes before "9".
void Sheet::SortRows(int column, bool descending)
{
    if (Rows() < 3 || column < 0 || column >= Cols())
        return;
    dropKeptRows();
    std::stable_sort(m_rows.begin() + 1, m_rows.end(), [column, descending](const RowData& a, const RowData& b) {
        const QStringView ta = a.text(column);
        const QStringView tb = b.text(column);
        // Descending swaps the operands instead of negating the result, which keeps the ordering
        // strict; rows with equal texts stay in their old order both ways.
        return descending ? tb < ta : ta < tb;
    });
    notify(Change::Cells);
}

RangeRef Sheet::Range(int r1, int c1, int r2, int c2)
{
    return RangeRef(this, CellRange{r1, c1, r2, c2});
}

int Sheet::RowHeight(int r) const
{
    if (r < 0 || r >= Rows())
        return 0;
    // A negative height means that the row has none of its own and follows the default; 0 is a
    // height of its own.
    return m_rows[r].height >= 0 ? m_rows[r].height : m_defaultRowHeight;
}

bool Sheet::RowHasOwnHeight(int r) const
{
    return r >= 0 && r < Rows() && m_rows[r].height >= 0;
}

void Sheet::SetRowHeight(int r, int height)
{
    if (r < 0 || r >= Rows())
        return;
    // Clamped to 0, so a negative value does not bring the default height back; clearing the row
    // does (clearRange).
    m_rows[r].height = std::max(height, 0);
    notifyKeepingWidths(Change::Geometry);
}

void Sheet::SetDefaultRowHeight(int height)
{
    m_defaultRowHeight = std::max(height, 0);
    notifyKeepingWidths(Change::Geometry);
}

void Sheet::SetDefaultFont(const QString& name, double size, bool bold)
{
    m_defaultFont.name = name;
    m_defaultFont.size = size;
    m_defaultFont.bold = bold;
    notify(Change::Geometry);
}
void Sheet::SetDefaultFontName(const QString& name) { m_defaultFont.name = name; notify(Change::Geometry); }
void Sheet::SetDefaultFontSize(double size) { m_defaultFont.size = size; notify(Change::Geometry); }
void Sheet::SetDefaultFontBold(bool on) { m_defaultFont.bold = on; notify(Change::Geometry); }
void Sheet::SetDefaultFontItalic(bool on) { m_defaultFont.italic = on; notify(Change::Cells); }
void Sheet::SetDefaultFontUnderline(bool on) { m_defaultFont.underline = on; notify(Change::Cells); }

void Sheet::SetAutoRedraw(bool on)
{
    m_autoRedraw = on;
    // Redraw coming back on marks the end of a filling, so the spare rows kept for it are given
    // up. Turning it off notifies of nothing.
    if (on) {
        dropKeptRows();
        notifyKeepingWidths(Change::Geometry);
    }
}

void Sheet::Refresh()
{
    const bool was = m_autoRedraw;
    // The flag is raised for this one notification and then put back, so a grid being filled is
    // brought up to date without ending the filling. The spare rows stay, unlike with
    // SetAutoRedraw(true).
    m_autoRedraw = true;
    notifyKeepingWidths(Change::Geometry);
    m_autoRedraw = was;
}

void Sheet::SetStyle(const GridStyle& style) { m_style = style; notify(Change::Style); }
void Sheet::SetDisplayRowNumbers(bool on) { m_style.DisplayRowNumbers = on; notify(Change::Style); }
void Sheet::SetDisplayColumnLetters(bool on) { m_style.DisplayColumnLetters = on; notify(Change::Style); }
void Sheet::SetShowGridLines(bool on) { m_style.ShowGridLines = on; notify(Change::Style); }
void Sheet::SetAppearance(int code) { m_style.Appearance = code; notify(Change::Style); }
void Sheet::SetBackColorFixed(const QColor& c) { m_style.BackColorFixed = c; notify(Change::Style); }
void Sheet::SetBackColorFixedSel(const QColor& c) { m_style.BackColorFixedSel = c; notify(Change::Style); }
void Sheet::SetBackColorBkg(const QColor& c) { m_style.BackColorBkg = c; notify(Change::Style); }
void Sheet::SetBackColorSel(const QColor& c) { m_style.BackColorSel = c; notify(Change::Style); }
void Sheet::SetGridColor(const QColor& c) { m_style.GridColor = c; notify(Change::Style); }
void Sheet::SetShowFocusRect(bool on) { m_style.ShowFocusRect = on; notify(Change::Style); }

void Sheet::SetFrozenCols(int n)
{
    // The count may be as large as Cols(); SetCols lowers it again when columns are cut.
    m_frozenCols = std::clamp(n, 0, Cols());
    notify(Change::Geometry);
}

// --- read access

QString Sheet::text(int r, int c) const
{
    return textView(r, c).toString();
}

QStringView Sheet::textView(int r, int c) const
{
    return valid(r, c) ? m_rows[r].text(c) : QStringView();
}

const QString& Sheet::tag(int r, int c) const
{
    return valid(r, c) ? m_rows[r].tags.get(c) : kEmpty;
}

ValueKind Sheet::kind(int r, int c) const
{
    const CellData* d = findCell(r, c);
    return d ? ValueKind(d->kind) : ValueKind::Text;
}

const CellFormat& Sheet::format(int r, int c) const
{
    const CellData* d = findCell(r, c);
    return d ? m_formats[d->fmt] : kNoFormat;
}

FontSpec Sheet::cellFont(int r, int c) const
{
    // Starts from the sheet's font and replaces what the cell sets itself: with a default of Arial
    // 10, a cell that sets only bold gets Arial 10 bold, and follows a later change of the default
    // size.
    FontSpec f = m_defaultFont;
    const CellFormat& fmt = format(r, c);
    if (fmt.fontName) f.name = *fmt.fontName;
    if (fmt.fontSize) f.size = *fmt.fontSize;
    if (fmt.bold) f.bold = *fmt.bold;
    if (fmt.italic) f.italic = *fmt.italic;
    if (fmt.underline) f.underline = *fmt.underline;
    return f;
}

int Sheet::alignment(int r, int c) const
{
    // The cell's own alignment wins, then its column's, then General in the middle; a negative
    // code means not set.
    int a = format(r, c).alignment;
    if (a >= 0)
        return a;
    a = columnAlignment(c);
    return a >= 0 ? a : Align::General + Align::Middle;
}

bool Sheet::wrap(int r, int c) const
{
    return format(r, c).wrap.value_or(false);
}

QColor Sheet::backColor(int r, int c) const
{
    return format(r, c).backColor.value_or(QColor());
}

int Sheet::columnWidth(int c) const
{
    if (c < 0 || c >= Cols())
        return 0;
    // A negative width means that the column has none of its own and takes the one
    // defaultColumnWidth gives.
    return m_cols[c].width >= 0 ? m_cols[c].width : defaultColumnWidth(c);
}

bool Sheet::columnHasOwnWidth(int c) const
{
    return c >= 0 && c < Cols() && m_cols[c].width >= 0;
}

bool Sheet::columnBreaksWords(int c) const
{
    return c >= 0 && c < Cols() && m_cols[c].breaksWords;
}

int Sheet::columnAlignment(int c) const
{
    return (c >= 0 && c < Cols()) ? m_cols[c].alignment : -1;
}

std::optional<CellRange> Sheet::mergeAt(int r, int c) const
{
    // The first match is enough: mergeRange removes the ranges that a new one touches, so two
    // ranges do not share a cell.
    for (const CellRange& m : m_merges)
        if (m.contains(r, c))
            return m;
    return std::nullopt;
}

QString Sheet::mergeText(const CellRange& m) const
{
    // Merging leaves the texts of the covered cells in place, so the first one found, row by row
    // from the top left, speaks for the range.
    for (int r = m.r1; r <= m.r2; ++r)
        for (int c = m.c1; c <= m.c2; ++c) {
            const QStringView t = textView(r, c);
            if (!t.isEmpty())
                return t.toString();
        }
    return {};
}

int Sheet::hLine(int lineRow, int c) const
{
    if (c < 0 || c >= Cols() || lineRow < 0 || lineRow > Rows())
        return 0;
    if (lineRow == Rows())
        return m_bottomLines[c];
    const CellData* d = findCell(lineRow, c);
    return d ? lineBits(d->lines, kTop) : 0;
}

int Sheet::vLine(int r, int lineCol) const
{
    if (r < 0 || r >= Rows() || lineCol < 0 || lineCol > Cols())
        return 0;
    // The line right of the last column has no cell to its right, so the row itself keeps it.
    if (lineCol == Cols())
        return m_rows[r].rightLine;
    const CellData* d = findCell(r, lineCol);
    return d ? lineBits(d->lines, kLeft) : 0;
}

int Sheet::diagonal(int r, int c, bool up) const
{
    const CellData* d = findCell(r, c);
    return d ? lineBits(d->lines, up ? kDiagUp : kDiagDown) : 0;
}

bool Sheet::rowHasText(int r) const
{
    if (r < 0 || r >= Rows())
        return false;
    for (const CellData& d : m_rows[r].cells)
        if (d.size > 0)
            return true;
    return false;
}

void Sheet::setHLine(int lineRow, int c, int style)
{
    if (c < 0 || c >= Cols() || lineRow < 0 || lineRow > Rows())
        return;
    if (lineRow == Rows()) {
        m_bottomLines[c] = std::uint8_t(style);
        return;
    }
    // Erasing a line of a cell that was never made needs no work; going on would make cells up to
    // that column just to store a 0.
    if (style == 0 && !findCell(lineRow, c))
        return;
    setLineBits(cellData(lineRow, c)->lines, kTop, style);
}

void Sheet::setVLine(int r, int lineCol, int style)
{
    if (r < 0 || r >= Rows() || lineCol < 0 || lineCol > Cols())
        return;
    if (lineCol == Cols()) {
        m_rows[r].rightLine = std::uint8_t(style);
        return;
    }
    if (style == 0 && !findCell(r, lineCol))
        return;
    setLineBits(cellData(r, lineCol)->lines, kLeft, style);
}

void Sheet::setDiagonal(int r, int c, bool up, int style)
{
    // As with the other lines, erasing on a missing cell makes none; a place outside the sheet is
    // passed over.
    if (!valid(r, c) || (style == 0 && !findCell(r, c)))
        return;
    setLineBits(cellData(r, c)->lines, up ? kDiagUp : kDiagDown, style);
}

// Applies `edit` to the format of each cell in the range and notifies once at the end. Cells are
// made where missing, since an empty cell must be able to hold a format.
template <typename F>
void Sheet::editFormats(const CellRange& range, F edit)
{
    CellRange r = clip(range);
    if (r.isEmpty())
        return;
    // Each format met is edited once; the cells that had it get the result.
    std::unordered_map<std::uint32_t, std::uint32_t> done;
    for (int row = r.r1; row <= r.r2; ++row)
        for (int col = r.c1; col <= r.c2; ++col) {
            CellData* d = cellData(row, col);
            // Maps the old index to the new one: 100 cells that share a format cost one edit and
            // one search, then 99 lookups here.
            auto it = done.find(d->fmt);
            if (it != done.end()) {
                d->fmt = it->second;
                continue;
            }
            // Worked on as a copy: other cells may still use the old format, and formatIndex may
            // move the vector when it adds one.
            CellFormat f = m_formats[d->fmt];
            edit(f);
            const std::uint32_t nf = formatIndex(f);
            done.emplace(d->fmt, nf);
            d->fmt = nf;
        }
    notify(Change::Cells);
}

// Tells whether the row is blank outside columns c1..c2: no text, format, line, kind or tag there.
// The row's right line is not looked at; clearRange handles it apart.
bool Sheet::onlyWithin(const RowData& rd, int c1, int c2)
{
    if (!rd.tags.within(c1, c2))
        return false;
    const auto blank = [](const CellData& d) { return d.size == 0 && d.fmt == 0 && d.lines == 0 && d.kind == 0; };
    const int n = int(rd.cells.size());
    for (int c = 0; c < std::min(c1, n); ++c)
        if (!blank(rd.cells[std::size_t(c)]))
            return false;
    for (int c = c2 + 1; c < n; ++c)
        if (!blank(rd.cells[std::size_t(c)]))
            return false;
    return true;
}

// Empties the cells of a range and the lines around them, and removes the merged ranges that touch
// it. Where the range covers whole rows or columns, their own sizes go too.
void Sheet::clearRange(CellRange range)
{
    CellRange r = clip(range);
    if (r.isEmpty())
        return;
    for (int row = r.r1; row <= r.r2; ++row) {
        RowData& rd = m_rows[row];
        if (onlyWithin(rd, r.c1, r.c2)) {
            // Nothing of the row lies outside the range: it is emptied whole
            // and keeps its storage for the texts written into it next.
            rd.cells.clear();
            rd.texts.clear();
            rd.tags = RowTags();
            // The cell right of the range is blank or was never made, so the only line left to
            // erase is the one on the sheet's own right edge.
            if (r.c2 == Cols() - 1)
                rd.rightLine = 0;
            continue;
        }
        // Cells past the row's last one do not exist and need no clearing; a row without cells
        // gives -1 here and the loop does not run.
        int last = std::min(r.c2, int(rd.cells.size()) - 1);
        for (int col = r.c1; col <= last; ++col)
            rd.cells[col] = CellData{};
        rd.tags.clear(r.c1, r.c2);
        // Lines on the range's right and bottom edges belong to its cells too.
        setVLine(row, r.c2 + 1, 0);
        // The blank cells at the row's end go; a row left with none gives
        // its storage back (a row emptied whole keeps it, above).
        std::size_t keep = rd.cells.size();
        for (; keep > 0; --keep) {
            const CellData& d = rd.cells[keep - 1];
            if (d.size || d.fmt || d.lines || d.kind || !rd.tags.get(int(keep - 1)).isEmpty())
                break;
        }
        if (keep == 0)
            std::vector<CellData>().swap(rd.cells);
        else
            rd.cells.resize(keep);
        // While other texts remain, the cleared ones leave holes in the buffer until the next
        // pack.
        if (!rowHasText(row))
            std::vector<char16_t>().swap(rd.texts);
    }
    for (int col = r.c1; col <= r.c2; ++col)
        setHLine(r.r2 + 1, col, 0);
    // A merged range that only partly overlaps goes as a whole.
    std::erase_if(m_merges, [&](const CellRange& m) { return m.intersects(r); });
    // Column 0 need not be part of the range: clearing from column 1 to the last is enough to give
    // the rows back the default height. The fixed row keeps its height.
    if (r.c1 <= 1 && r.c2 == Cols() - 1)
        for (int row = std::max(r.r1, 1); row <= r.r2; ++row)
            m_rows[row].height = -1;
    // The same for columns cleared down to the last row: width, alignment and word breaking return
    // to their defaults, while column 0 keeps its own.
    if (r.r1 <= 1 && r.r2 == Rows() - 1)
        for (int col = std::max(r.c1, 1); col <= r.c2; ++col)
            m_cols[col] = ColData{};
    notify(Change::Geometry);
}

void Sheet::mergeRange(CellRange range)
{
    CellRange r = clip(range);
    if (r.isEmpty() || r.isSingleCell())
        return;
    // The newest merge wins: an older range that shares even one cell with it is removed, not cut,
    // which keeps the ranges apart for mergeAt.
    std::erase_if(m_merges, [&](const CellRange& m) { return m.intersects(r); });
    m_merges.push_back(r);
    notify(Change::Cells);
}

// ---------------------------------------------------------------- CellRef

QString CellRef::Text() const { return m_s->text(m_r, m_c); }

void CellRef::SetText(const QString& text)
{
    // cellData both checks the place and makes the cell that setText needs; outside the sheet
    // nothing is written.
    if (m_s->cellData(m_r, m_c)) {
        m_s->m_rows[m_r].setText(m_c, text);
        m_s->notify(Sheet::Change::Cells);
    }
}

int CellRef::Alignment() const { return m_s->format(m_r, m_c).alignment; }
void CellRef::SetAlignment(int code) { m_s->editFormats({m_r, m_c, m_r, m_c}, [code](CellFormat& f) { f.alignment = code; }); }
bool CellRef::WrapText() const { return m_s->wrap(m_r, m_c); }
void CellRef::SetWrapText(bool on) { m_s->editFormats({m_r, m_c, m_r, m_c}, [on](CellFormat& f) { f.wrap = on; }); }
QColor CellRef::BackColor() const { return m_s->backColor(m_r, m_c); }
void CellRef::SetBackColor(const QColor& color)
{
    m_s->editFormats({m_r, m_c, m_r, m_c}, [&color](CellFormat& f) {
        // An invalid colour stands for none, and removes the cell's own background.
        if (color.isValid()) f.backColor = color; else f.backColor.reset();
    });
}
QString CellRef::Tag() const { return m_s->tag(m_r, m_c); }
void CellRef::SetTag(const QString& tag)
{
    // A tag is stored apart from the cells and is set without a notification, unlike a text or a
    // kind.
    if (m_s->cellData(m_r, m_c))
        m_s->m_rows[m_r].tags.set(m_c, tag);
}
ValueKind CellRef::Kind() const { return m_s->kind(m_r, m_c); }
void CellRef::SetKind(ValueKind kind)
{
    if (Sheet::CellData* d = m_s->cellData(m_r, m_c)) {
        d->kind = std::uint8_t(kind);
        m_s->notify(Sheet::Change::Cells);
    }
}
// The cell's text takes the value to show and its tag the formula, so a later SetTag on the same
// cell replaces the formula.
void CellRef::SetFormula(const QString& formula, const QString& value)
{
    if (Sheet::CellData* d = m_s->cellData(m_r, m_c)) {
        d->kind = std::uint8_t(ValueKind::Formula);
        m_s->m_rows[m_r].setText(m_c, value);
        m_s->m_rows[m_r].tags.set(m_c, formula);
        m_s->notify(Sheet::Change::Cells);
    }
}
QString CellRef::Formula() const
{
    // A tag counts as a formula only while the kind says so; setting another kind hides it without
    // deleting it.
    return Kind() == ValueKind::Formula ? Tag() : QString();
}
double CellRef::DoubleValue() const { return leadingNumber(Text()); }

// ---------------------------------------------------------------- CellFontRef

QString CellFontRef::Name() const { return m_s->cellFont(m_r, m_c).name; }
// The getters give the font as it is drawn, defaults included, while the setters store the one
// property in the cell, which then no longer follows the sheet's default.
double CellFontRef::Size() const { return m_s->cellFont(m_r, m_c).size; }
bool CellFontRef::Bold() const { return m_s->cellFont(m_r, m_c).bold; }
bool CellFontRef::Italic() const { return m_s->cellFont(m_r, m_c).italic; }
bool CellFontRef::Underline() const { return m_s->cellFont(m_r, m_c).underline; }
void CellFontRef::SetName(const QString& name) { m_s->editFormats({m_r, m_c, m_r, m_c}, [&](CellFormat& f) { f.fontName = name; }); }
void CellFontRef::SetSize(double size) { m_s->editFormats({m_r, m_c, m_r, m_c}, [&](CellFormat& f) { f.fontSize = size; }); }
void CellFontRef::SetBold(bool on) { m_s->editFormats({m_r, m_c, m_r, m_c}, [&](CellFormat& f) { f.bold = on; }); }
void CellFontRef::SetItalic(bool on) { m_s->editFormats({m_r, m_c, m_r, m_c}, [&](CellFormat& f) { f.italic = on; }); }
void CellFontRef::SetUnderline(bool on) { m_s->editFormats({m_r, m_c, m_r, m_c}, [&](CellFormat& f) { f.underline = on; }); }

// ---------------------------------------------------------------- RangeRef

void RangeRef::Merge() { m_s->mergeRange(m_range); }
void RangeRef::Clear() { m_s->clearRange(m_range); }
void RangeRef::SetAlignment(int code) { m_s->editFormats(m_range, [code](CellFormat& f) { f.alignment = code; }); }
void RangeRef::SetWrapText(bool on) { m_s->editFormats(m_range, [on](CellFormat& f) { f.wrap = on; }); }
void RangeRef::SetFontName(const QString& name) { m_s->editFormats(m_range, [&](CellFormat& f) { f.fontName = name; }); }
void RangeRef::SetFontSize(double size) { m_s->editFormats(m_range, [size](CellFormat& f) { f.fontSize = size; }); }
void RangeRef::SetFontBold(bool on) { m_s->editFormats(m_range, [on](CellFormat& f) { f.bold = on; }); }
void RangeRef::SetFontItalic(bool on) { m_s->editFormats(m_range, [on](CellFormat& f) { f.italic = on; }); }
void RangeRef::SetFontUnderline(bool on) { m_s->editFormats(m_range, [on](CellFormat& f) { f.underline = on; }); }
void RangeRef::SetBackColor(const QColor& color)
{
    m_s->editFormats(m_range, [&color](CellFormat& f) {
        if (color.isValid()) f.backColor = color; else f.backColor.reset();
    });
}

void RangeRef::SetBorders(int edge, int style)
{
    CellRange r = m_s->clip(m_range);
    if (r.isEmpty())
        return;
    style = clampStyle(style);
    switch (edge) {
    case EdgeLeft:
        for (int row = r.r1; row <= r.r2; ++row) m_s->setVLine(row, r.c1, style);
        break;
    case EdgeRight:
        // The right edge is the left line of the next column, so it is the same line as the left
        // edge of the range beside this one; whichever is set last holds.
        for (int row = r.r1; row <= r.r2; ++row) m_s->setVLine(row, r.c2 + 1, style);
        break;
    case EdgeTop:
        for (int col = r.c1; col <= r.c2; ++col) m_s->setHLine(r.r1, col, style);
        break;
    case EdgeBottom:
        for (int col = r.c1; col <= r.c2; ++col) m_s->setHLine(r.r2 + 1, col, style);
        break;
    case InsideVertical:
        for (int row = r.r1; row <= r.r2; ++row)
            for (int col = r.c1 + 1; col <= r.c2; ++col) m_s->setVLine(row, col, style);
        break;
    case InsideHorizontal:
        for (int row = r.r1 + 1; row <= r.r2; ++row)
            for (int col = r.c1; col <= r.c2; ++col) m_s->setHLine(row, col, style);
        break;
    case DiagonalUp:
    case DiagonalDown:
        for (int row = r.r1; row <= r.r2; ++row)
            for (int col = r.c1; col <= r.c2; ++col) m_s->setDiagonal(row, col, edge == DiagonalUp, style);
        break;
    default:
        // An unknown edge changes nothing, so no notification is sent.
        return;
    }
    m_s->notifyKeepingWidths(Sheet::Change::Cells);
}

// ---------------------------------------------------------------- ColumnRef

int ColumnRef::Width() const { return m_s->columnWidth(m_c); }
void ColumnRef::SetWidth(int width)
{
    if (m_c < 0 || m_c >= m_s->Cols())
        return;
    // A negative width becomes 0, an own width too, and does not bring the default back; clearing
    // the column down to the last row does (clearRange).
    m_s->m_cols[m_c].width = std::max(width, 0);
    m_s->notify(Sheet::Change::Geometry);
}
int ColumnRef::Alignment() const { return m_s->columnAlignment(m_c); }
void ColumnRef::SetAlignment(int code)
{
    if (m_c < 0 || m_c >= m_s->Cols())
        return;
    m_s->m_cols[m_c].alignment = code;
    m_s->notify(Sheet::Change::Cells);
}
bool ColumnRef::BreaksWords() const { return m_s->columnBreaksWords(m_c); }
void ColumnRef::SetBreaksWords(bool breaks)
{
    // Setting the value it already has ends here, without a notification for a layout that has not
    // changed.
    if (m_c < 0 || m_c >= m_s->Cols() || m_s->m_cols[m_c].breaksWords == breaks)
        return;
    m_s->m_cols[m_c].breaksWords = breaks;
    m_s->notify(Sheet::Change::Geometry);
}

} // namespace kestrova::grid
