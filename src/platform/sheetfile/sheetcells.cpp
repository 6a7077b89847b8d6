#include "platform/sheetfile/sheetcells.h"

#include "platform/grid/sheetrender.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace kestrova::sheetfile {

using namespace kestrova::grid;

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
    mix(std::size_t(s.decimals + 1));
    return h;
}

SheetCells::SheetCells(const Sheet& sheet)
    : m_sheet(sheet), m_widths(fittedColumnWidths(sheet)), m_defaultHeight(effectiveDefaultRowHeight(sheet))
{
    // Style 0 is the look of a cell that has none of its own.
    m_styles.push_back(CellStyle{});
    m_styles[0].font = sheet.DefaultFont();
    m_index.emplace(m_styles[0], 0);

    const int cols = sheet.Cols();
    for (const CellRange& whole : sheet.merges()) {
        // The fixed row and column are not exported: a range reaching into
        // them keeps its part from row and column 1 on.
        CellRange m = whole;
        m.r1 = std::max(m.r1, 1);
        m.c1 = std::max(m.c1, 1);
        if (m.isEmpty() || m.isSingleCell())
            continue;
        if (m_mergeOf.empty())
            m_mergeOf.assign(std::size_t(sheet.Rows()) * std::size_t(cols), -1);
        const int index = int(m_merges.size());
        m_merges.push_back(Merge{m, {}, -1});
        for (int r = m.r1; r <= m.r2; ++r)
            std::fill_n(m_mergeOf.begin() + std::ptrdiff_t(r) * cols + m.c1, m.c2 - m.c1 + 1, index);
    }
}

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

CellStyle SheetCells::baseStyle(int r, int c) const
{
    CellStyle s;
    s.font = m_sheet.cellFont(r, c);
    const int a = m_sheet.alignment(r, c);
    s.horizontal = Align::horizontal(a);
    s.vertical = Align::vertical(a);
    s.wrap = m_sheet.wrap(r, c);
    const QColor back = m_sheet.backColor(r, c);
    if (back.isValid())
        s.back = std::int64_t(back.rgb() & 0xFFFFFF);
    return s;
}

namespace {
// The value of a cell of the given kind into `out`; the decimals shown.
int setValue(OutCell& out, const QString& text, ValueKind kind, const QString& tag = {})
{
    int decimals = -1;
    if (kind == ValueKind::Formula && tag.startsWith(u'=')) {
        // The value shown with the formula; a value that is no number counts as 0.
        if (!SheetCells::parseNumber(text, out.number, decimals)) {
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
    if (kind == ValueKind::Number && SheetCells::parseNumber(text, out.number, decimals)) {
        out.kind = OutCell::Kind::Number;
        return decimals;
    }
    out.kind = OutCell::Kind::Text;
    out.text = displayText(text);
    return -1;
}
} // namespace

const SheetCells::Merge& SheetCells::mergeLook(int index)
{
    Merge& merge = m_merges[index];
    if (merge.style >= 0)
        return merge;
    const CellRange& m = merge.range;
    CellStyle s = baseStyle(m.r1, m.c1);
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
    for (int r = m.r1; r <= m.r2 && !found; ++r)
        for (int c = m.c1; c <= m.c2 && !found; ++c)
            if ((found = !m_sheet.textView(r, c).isEmpty())) {
                kind = m_sheet.kind(r, c);
                tag = m_sheet.tag(r, c);
            }
    s.decimals = setValue(merge.value, text, kind, tag);
    if (merge.value.kind == OutCell::Kind::Text && merge.value.text.contains(u'\n'))
        s.wrap = true;
    merge.style = styleIndex(s);
    return merge;
}

bool SheetCells::rowFitsItsText(int r) const
{
    if (!m_sheet.RowHasOwnHeight(r) || m_sheet.RowHeight(r) <= m_defaultHeight)
        return false;
    const PageSettings& page = m_sheet.PageSetup();
    if (page.HasRepeatRows() && r <= page.RepeatLastRow)
        return false;
    const int cols = m_sheet.Cols();
    for (int c = 1; c < cols; ++c) {
        if (columnWidth(c) <= 0 || !m_sheet.wrap(r, c))
            continue;
        if (!m_mergeOf.empty() && m_mergeOf[std::size_t(r) * cols + c] >= 0)
            continue;
        const QStringView text = m_sheet.textView(r, c);
        if (std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isSpace(); }))
            return true;
    }
    return false;
}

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
        const int top = m_sheet.hLine(r, c), bottom = m_sheet.hLine(r + 1, c);
        const int left = m_sheet.vLine(r, c), right = m_sheet.vLine(r, c + 1);
        const int up = m_sheet.diagonal(r, c, true), down = m_sheet.diagonal(r, c, false);
        const bool hasBack = m_sheet.format(r, c).backColor.has_value();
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
        s.decimals = setValue(cell, text, m_sheet.kind(r, c), m_sheet.tag(r, c));
        if (cell.kind == OutCell::Kind::Text && cell.text.contains(u'\n'))
            s.wrap = true;
        cell.style = styleIndex(s);
        out.push_back(std::move(cell));
    }
}

QString SheetCells::odfFormula(const QString& a1)
{
    static const QRegularExpression ref(
        QStringLiteral("(?<![A-Za-z0-9_.$\\]])(\\$?[A-Za-z]{1,3}\\$?[0-9]+)(?::(\\$?[A-Za-z]{1,3}\\$?[0-9]+))?(?![A-Za-z0-9_(])"));
    QString body = a1.startsWith(u'=') ? a1.mid(1) : a1;
    QString out;
    // Texts between quotes are copied as they are.
    const QStringList parts = body.split(u'"');
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += u'"';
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
