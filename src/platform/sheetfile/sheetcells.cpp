/*
 * Turns a grid sheet into what a spreadsheet writer stores: cells with values, shared styles,
 * merged ranges and pixel sizes. The constructor measures columns and rows and maps merged ranges
 * onto grid cells; row() then yields one sheet row at a time, taking a cell's look from its merged
 * range or from the sheet itself. Looks pass through styleIndex(), so the style table grows while
 * rows are read and is complete only after the last row() call. The sheet is held by reference and
 * must outlive the object.
 */
#include "platform/sheetfile/sheetcells.h"

#include "platform/grid/sheetrender.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace kestrova::sheetfile {

using namespace kestrova::grid;

// Equality compares the whole style, so equal styles must hash alike and only fields that equality
// sees may go in. The line values (0 to 2) are packed two bits apart: a thin top gives 1 and a
// thin bottom gives 4.
std::size_t CellStyleHash::operator()(const CellStyle& s) const
{
    std::size_t h = qHash(s.font.name);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<double>()(s.font.size));
    mix(std::size_t(s.font.bold) | std::size_t(s.font.italic) << 1 | std::size_t(s.font.underline) << 2
        | std::size_t(s.wrap) << 3);
    mix(std::size_t(s.horizontal) << 8 | std::size_t(s.vertical));
    mix(std::size_t(s.back));
    mix(std::size_t(s.top) | std::size_t(s.bottom) << 2 | std::size_t(s.left) << 4 | std::size_t(s.right) << 6
        | std::size_t(s.diagonalUp) << 8 | std::size_t(s.diagonalDown) << 10);
    // Shifted by one so that the -1 of a text becomes 0 before the cast to unsigned.
    mix(std::size_t(s.decimals + 1));
    return h;
}

// Members are initialised in the order the header declares them, so m_widths must stay declared
// before m_heights, which is worked out from it.
SheetCells::SheetCells(const Sheet& sheet)
    : m_sheet(sheet), m_widths(fittedColumnWidths(sheet)), m_defaultHeight(effectiveDefaultRowHeight(sheet)),
      m_heights(officeRowHeights(sheet, m_widths))
{
    // Style 0 is the look of a cell that has none of its own.
    m_styles.push_back(CellStyle{});
    // The font is set before the style enters the index: the map keeps its own copy as the key,
    // which would not follow a later change.
    m_styles[0].font = sheet.DefaultFont();
    m_index.emplace(m_styles[0], 0);

    const int cols = sheet.Cols();
    for (const CellRange& whole : sheet.merges()) {
        // The fixed row and column are not exported: a range reaching into
        // them keeps its part from row and column 1 on.
        CellRange m = whole;
        // Clipping comes before the size test: a range over rows 0 and 1 of column 1 shrinks to
        // the single cell (1, 1) and is then handled as an ordinary cell.
        m.r1 = std::max(m.r1, 1);
        m.c1 = std::max(m.c1, 1);
        if (m.isEmpty() || m.isSingleCell())
            continue;
        // Allocated only when a real merged range turns up; row() reads an empty map as a sheet
        // without merges.
        if (m_mergeOf.empty())
            m_mergeOf.assign(std::size_t(sheet.Rows()) * std::size_t(cols), -1);
        const int index = int(m_merges.size());
        m_merges.push_back(Merge{m, {}, -1});
        // With 10 columns, a range over columns 3 to 5 marks entries 23, 24 and 25 for row 2.
        for (int r = m.r1; r <= m.r2; ++r)
            std::fill_n(m_mergeOf.begin() + std::ptrdiff_t(r) * cols + m.c1, m.c2 - m.c1 + 1, index);
    }
}

// Walks over a sign, digits, one separator and more digits, and refuses anything left over:
// "-12,50" gives -12.5 with 2 decimals, while "1.234,50" stops at the comma and "1e5" at the
// letter. After a failure `decimals` may hold a partial count.
bool SheetCells::parseNumber(const QString& text, double& value, int& decimals)
{
    const QString t = text.trimmed();
    int i = 0;
    const int n = int(t.size());
    if (i < n && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    int digits = 0;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') { ++i; ++digits; }
    decimals = 0;
    if (i < n && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') { ++i; ++digits; ++decimals; }
    }
    if (digits == 0 || i != n)
        return false;
    bool ok = false;
    value = QString(t).replace(u',', u'.').toDouble(&ok);
    return ok;
}

// Styles are only appended, so an index already put into an OutCell keeps its meaning as more are
// added.
int SheetCells::styleIndex(const CellStyle& s)
{
    auto it = m_index.find(s);
    if (it != m_index.end())
        return it->second;
    const int index = int(m_styles.size());
    m_styles.push_back(s);
    m_index.emplace(s, index);
    return index;
}

// Leaves lines, diagonals and decimals at their defaults; the callers fill in what applies before
// they ask for an index.
CellStyle SheetCells::baseStyle(int r, int c) const
{
    CellStyle s;
    s.font = m_sheet.cellFont(r, c);
    const int a = m_sheet.alignment(r, c);
    s.horizontal = Align::horizontal(a);
    s.vertical = Align::vertical(a);
    s.wrap = m_sheet.wrap(r, c);
    const QColor back = m_sheet.backColor(r, c);
    // The mask drops the alpha byte: opaque black, 0xFF000000, is stored as 0 and stays distinct
    // from the -1 of no background.
    if (back.isValid())
        s.back = std::int64_t(back.rgb() & 0xFFFFFF);
    return s;
}

namespace {
// The value of a cell of the given kind into `out`; the decimals shown.
int setValue(OutCell& out, const QString& text, ValueKind kind, const QString& tag = {})
{
    int decimals = -1;
    // Tested before the empty text, so a formula that shows nothing is still written, with the
    // value 0. A Formula cell whose tag lacks the "=" falls through and ends as text or empty.
    if (kind == ValueKind::Formula && tag.startsWith(u'=')) {
        // The value shown with the formula; a value that is no number counts as 0.
        if (!SheetCells::parseNumber(text, out.number, decimals)) {
            // The failed parse may have counted decimals already ("12.5x" leaves 1), so both
            // results are reset.
            out.number = 0;
            decimals = 0;
        }
        out.kind = OutCell::Kind::Number;
        out.formula = tag;
        return decimals;
    }
    if (text.isEmpty()) {
        out.kind = OutCell::Kind::Empty;
        return -1;
    }
    // A Number cell whose text does not parse, such as "12 kg", goes on to be written as text.
    if (kind == ValueKind::Number && SheetCells::parseNumber(text, out.number, decimals)) {
        out.kind = OutCell::Kind::Number;
        return decimals;
    }
    out.kind = OutCell::Kind::Text;
    out.text = displayText(text);
    return -1;
}
} // namespace

// Works out a range's look and value on first request; `style` is set last and marks the entry as
// done. The returned reference stays valid because m_merges grows only in the constructor.
const SheetCells::Merge& SheetCells::mergeLook(int index)
{
    Merge& merge = m_merges[index];
    if (merge.style >= 0)
        return merge;
    const CellRange& m = merge.range;
    CellStyle s = baseStyle(m.r1, m.c1);
    // One style serves the whole range, so the heaviest line found along a side wins: a thick line
    // above a single column gives the range a thick top. The lines after r2 and c2 are its bottom
    // and right edges.
    for (int c = m.c1; c <= m.c2; ++c) {
        s.top = std::uint8_t(std::max<int>(s.top, m_sheet.hLine(m.r1, c)));
        s.bottom = std::uint8_t(std::max<int>(s.bottom, m_sheet.hLine(m.r2 + 1, c)));
    }
    for (int r = m.r1; r <= m.r2; ++r) {
        s.left = std::uint8_t(std::max<int>(s.left, m_sheet.vLine(r, m.c1)));
        s.right = std::uint8_t(std::max<int>(s.right, m_sheet.vLine(r, m.c2 + 1)));
    }
    // The text the grid shows for the range; its kind is that of the cell holding it.
    const QString text = m_sheet.mergeText(m);
    ValueKind kind = ValueKind::Text;
    QString tag;
    bool found = false;
    // The first cell with text, row by row, decides the kind and tag, and finding it ends both
    // loops.
    for (int r = m.r1; r <= m.r2 && !found; ++r)
        for (int c = m.c1; c <= m.c2 && !found; ++c)
            if ((found = !m_sheet.textView(r, c).isEmpty())) {
                kind = m_sheet.kind(r, c);
                tag = m_sheet.tag(r, c);
            }
    s.decimals = setValue(merge.value, text, kind, tag);
    // A line break turns wrapping on whatever the cell's own setting, and must do so before
    // styleIndex() fixes the look.
    if (merge.value.kind == OutCell::Kind::Text && merge.value.text.contains(u'\n'))
        s.wrap = true;
    merge.style = styleIndex(s);
    return merge;
}

namespace {
// The office program's margins around a cell's text: 20 twips.
constexpr double kOfficeMargin = 20.0 / 15.0;
// Its advances beside ours, at most (measured: within 1.2 %).
constexpr double kOfficeAdvance = 1.015;
// The width a line takes, in grid pixels: thin 0.75 pt, thick 2.5 pt.
double lineWidth(int line)
{
    return line == grid::Thick ? 2.5 * 4 / 3 : line == grid::Thin ? 1.0 : 0.0;
}
} // namespace

// Each row gets the height its most demanding cell needs, and is never made lower than it was. It
// works from its arguments alone, as the constructor calls it while the object is still being
// built. Entry 0, the fixed row, stays 0.
std::vector<int> SheetCells::officeRowHeights(const Sheet& sheet, const std::vector<int>& widths)
{
    const int rows = sheet.Rows(), cols = sheet.Cols();
    const int defaultHeight = effectiveDefaultRowHeight(sheet);
    std::vector<int> heights(std::size_t(std::max(rows, 0)), 0);
    // The merged ranges of one row, by their first cell; the other cells of
    // every range grow nothing.
    std::vector<char> covered;
    std::unordered_map<std::int64_t, CellRange> firstOf;
    for (const CellRange& m : sheet.merges()) {
        if (m.isEmpty() || m.isSingleCell())
            continue;
        if (covered.empty())
            covered.assign(std::size_t(rows) * std::size_t(cols), 0);
        for (int r = std::max(m.r1, 0); r <= std::min(m.r2, rows - 1); ++r)
            for (int c = std::max(m.c1, 0); c <= std::min(m.c2, cols - 1); ++c)
                covered[std::size_t(r) * cols + c] = 1;
        // With 10 columns, a range on row 3 over columns 2 to 4 is filed under 32; cells 33 and 34
        // are covered but have no entry, so the loop below passes over them.
        if (m.r1 == m.r2 && m.r1 >= 1 && m.c1 >= 1)
            firstOf.emplace(std::int64_t(m.r1) * cols + m.c1, m);
    }
    std::vector<PrintedLines> fonts;
    // Keeps one measurer per distinct font. Adding one may move the others, so a returned
    // reference holds only until the next call.
    const auto linesOf = [&fonts](const FontSpec& font) -> PrintedLines& {
        for (PrintedLines& p : fonts)
            if (p.font() == font)
                return p;
        return fonts.emplace_back(font);
    };
    const auto width = [&widths](int c) { return c >= 0 && c < int(widths.size()) ? widths[c] : 0; };
    for (int r = 1; r < rows; ++r) {
        const int had = sheet.RowHasOwnHeight(r) ? sheet.RowHeight(r) : defaultHeight;
        heights[r] = std::max(had, 0);
        if (had <= 0)
            continue; // a hidden row stays hidden
        double need = 0;
        for (int c = 1; c < cols; ++c) {
            QStringView text;
            // `text` is a view that owns no characters, so `merged` must live until the lines are
            // counted.
            QString merged;
            int c2 = c, room = width(c);
            if (!covered.empty() && covered[std::size_t(r) * cols + c]) {
                const auto it = firstOf.find(std::int64_t(r) * cols + c);
                if (it == firstOf.end())
                    continue;
                c2 = std::min(it->second.c2, cols - 1);
                for (int k = c + 1; k <= c2; ++k)
                    room += std::max(width(k), 0);
                merged = sheet.mergeText(it->second);
                text = merged;
            } else {
                text = sheet.textView(r, c);
            }
            if (text.isEmpty() || width(c) <= 0 || room <= 0)
                continue;
            const bool breaks = text.contains(u'\n') || text.contains(u'\r');
            // A text with a line break counts even where the cell does not wrap; without one, it
            // counts only if the cell wraps and it is no number.
            if (!breaks && (!sheet.wrap(r, c) || isNumberText(text)))
                continue;
            const FontSpec font = sheet.cellFont(r, c);
            PrintedLines& measure = linesOf(font);
            // A room of 100 pixels between two thin lines leaves 100 - 2.67 - 1 = 96.33, and
            // divided by 1.015 about 94.9 for the text.
            const double textRoom = (room - 2 * kOfficeMargin - (lineWidth(sheet.vLine(r, c)) + lineWidth(sheet.vLine(r, c2 + 1))) / 2)
                                    / kOfficeAdvance;
            const int lines = measure.lines(text, textRoom);
            const double line = std::ceil(measure.lineHeight() * 1.006);
            const double lines1 = lineWidth(sheet.hLine(r, c)), lines2 = lineWidth(sheet.hLine(r + 1, c));
            // Three lines of 17 pixels between thin lines need 51 + 2.67 + 1 = 54.67, which makes
            // a 20 pixel row 55 high.
            need = std::max(need, lines * line + 2 * kOfficeMargin + (lines1 + lines2) / 2);
        }
        if (need > had)
            heights[r] = int(std::ceil(need));
    }
    return heights;
}

// `r` runs from 1 to rows(), since it indexes the merge map directly. `out` is emptied first, so
// one vector can serve all rows.
void SheetCells::row(int r, std::vector<OutCell>& out)
{
    out.clear();
    const int cols = m_sheet.Cols();
    for (int c = 1; c < cols; ++c) {
        const int mi = m_mergeOf.empty() ? -1 : m_mergeOf[std::size_t(r) * cols + c];
        if (mi >= 0) {
            const Merge& m = mergeLook(mi);
            OutCell cell;
            cell.row = r;
            cell.col = c;
            cell.style = m.style;
            // Only the first cell carries the value and the span. The others are still put out,
            // marked covered, so that each has the range's style.
            if (r == m.range.r1 && c == m.range.c1) {
                cell.kind = m.value.kind;
                cell.text = m.value.text;
                cell.number = m.value.number;
                cell.formula = m.value.formula;
                cell.rowSpan = m.range.r2 - m.range.r1 + 1;
                cell.colSpan = m.range.c2 - m.range.c1 + 1;
            } else {
                cell.covered = true;
            }
            out.push_back(std::move(cell));
            continue;
        }

        const QString& text = m_sheet.text(r, c);
        const bool formula = m_sheet.kind(r, c) == ValueKind::Formula && !m_sheet.tag(r, c).isEmpty();
        // Neighbours share a line: the bottom of row r is the top of row r + 1, and both cells
        // carry it in their styles.
        const int top = m_sheet.hLine(r, c), bottom = m_sheet.hLine(r + 1, c);
        const int left = m_sheet.vLine(r, c), right = m_sheet.vLine(r, c + 1);
        const int up = m_sheet.diagonal(r, c, true), down = m_sheet.diagonal(r, c, false);
        const bool hasBack = m_sheet.format(r, c).backColor.has_value();
        // A font or an alignment alone does not keep an empty cell.
        if (text.isEmpty() && !formula && !(top | bottom | left | right | up | down) && !hasBack)
            continue;
        OutCell cell;
        cell.row = r;
        cell.col = c;
        CellStyle s = baseStyle(r, c);
        s.top = std::uint8_t(top);
        s.bottom = std::uint8_t(bottom);
        s.left = std::uint8_t(left);
        s.right = std::uint8_t(right);
        s.diagonalUp = std::uint8_t(up);
        s.diagonalDown = std::uint8_t(down);
        // The decimals belong to the style, so "1,5" and "1,50" in otherwise equal cells get two
        // styles.
        s.decimals = setValue(cell, text, m_sheet.kind(r, c), m_sheet.tag(r, c));
        if (cell.kind == OutCell::Kind::Text && cell.text.contains(u'\n'))
            s.wrap = true;
        cell.style = styleIndex(s);
        out.push_back(std::move(cell));
    }
}

QString SheetCells::odfFormula(const QString& a1)
{
    // The checks on both sides keep a match from starting or ending inside a longer name: LOG10(
    // is not taken for a cell, nor is its shorter part LOG1, as a digit follows.
    static const QRegularExpression ref(
        QStringLiteral("(?<![A-Za-z0-9_.$\\]])(\\$?[A-Za-z]{1,3}\\$?[0-9]+)(?::(\\$?[A-Za-z]{1,3}\\$?[0-9]+))?(?![A-Za-z0-9_(])"));
    QString body = a1.startsWith(u'=') ? a1.mid(1) : a1;
    QString out;
    // Texts between quotes are copied as they are.
    const QStringList parts = body.split(u'"');
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += u'"';
        // Splitting at the quotes puts quoted text at the odd places: =G1&"G2" becomes
        // of:=[.G1]&"G2". A doubled quote inside a text adds an empty even part, so the count
        // stays right.
        if (i % 2 == 1) {
            out += parts[i];
            continue;
        }
        QString piece = parts[i];
        QString done;
        qsizetype from = 0;
        auto it = ref.globalMatch(piece);
        while (it.hasNext()) {
            const auto m = it.next();
            done += piece.mid(from, m.capturedStart() - from);
            done += m.captured(2).isEmpty() ? QStringLiteral("[.%1]").arg(m.captured(1))
                                            : QStringLiteral("[.%1:.%2]").arg(m.captured(1), m.captured(2));
            from = m.capturedEnd();
        }
        done += piece.mid(from);
        out += done;
    }
    return QStringLiteral("of:=") + out;
}

} // namespace kestrova::sheetfile
