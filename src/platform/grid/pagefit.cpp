#include "platform/grid/pagefit.h"

#include "platform/grid/sheetrender.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <map>

namespace kestrova::grid {

namespace {

// The blank a cell keeps inside its edges, as the painting leaves it.
constexpr double kPad = 2.0;
// What a one-line text keeps beyond its own width, in grid pixels.
constexpr int OneLineRoom = 8;
// What a word printed by an office program takes beyond the grid's width
// (textWidth): the office program's cell keeps narrower margins than the
// grid's padding, and its letters at the font's size are a little narrower
// than the grid's whole-pixel font (a heading word of a bold 8 pt font
// prints whole in a column this wide, from a .xlsx and a .ods alike).
constexpr int OfficeWordRoom = -2;

// Whether a one-line text may take more lines: a blank in it.
bool mayWrap(const QString& text)
{
    return text.trimmed().contains(u' ');
}

// Tells the caller of a fitting how far it is: after each pass over the
// rows, and again every few thousand rows within one.
class Passes {
public:
    explicit Passes(const FitProgress& told) : m_told(told) {}
    void pass()
    {
        ++m_done;
        tell();
    }
    void atRow(int r)
    {
        if (r % FitRowsBetweenTells == 0)
            tell();
    }
    void tell() const
    {
        if (m_told)
            m_told(m_done);
    }

private:
    const FitProgress& m_told;
    int m_done = 0;
};

// The key of a font for the measures kept.
QString keyOf(const FontSpec& font)
{
    return QStringLiteral("%1|%2|%3%4").arg(font.name).arg(font.size).arg(font.bold).arg(font.italic);
}

// The least width each column can take (hidden columns 0), never more than
// the width `widths` gives it. A wrapped text's column is at least as wide
// as the widest piece a line never breaks inside, as the sheet is printed
// (widestUnbreakable in the grid, widestWord by an office program);
// with `brokenWords` (a number of letters), a word wider than its column
// may break inside itself, after that many of its first letters. `byOffice`: the
// sheet is printed by an office program. `passes` is told how far it is.
std::vector<int> leastWidths(Sheet& s, const std::vector<int>& widths, int brokenWords, bool byOffice,
                             Passes& passes)
{
    const int rows = s.Rows(), cols = s.Cols();
    // Numbers whole: the widths the sheet's own fitting gives columns of no
    // width of their own that measure no words.
    std::vector<int> own(size_t(cols), 0);
    std::vector<char> broke(size_t(cols), 0);
    for (int c = 1; c < cols; ++c) {
        own[c] = s.columnWidth(c);
        if (own[c] > 0)
            s.Column(c).SetWidth(1);
        broke[c] = s.columnBreaksWords(c);
        s.Column(c).SetBreaksWords(true);
    }
    std::vector<int> least = fittedColumnWidths(s);
    passes.pass();
    for (int c = 1; c < cols; ++c) {
        if (own[c] > 0)
            s.Column(c).SetWidth(own[c]);
        s.Column(c).SetBreaksWords(broke[c] != 0);
    }
    least[0] = widths[0];
    // The rows repeated on every page head the columns, and the labels of
    // the rows above them (a box's "PRIMARIA"): their words never break,
    // where the rows below may.
    const PageSettings& page = s.PageSetup();
    if (page.HasRepeatRows())
        for (int r = 1; r <= std::min(page.RepeatLastRow, rows - 1); ++r)
            for (int c = 1; c < cols; ++c) {
                const std::optional<CellRange> m = s.mergeAt(r, c);
                if (widths[c] <= 0 || (m && (m->c1 != m->c2 || m->r1 != r)))
                    continue;
                const QString text = s.text(r, c);
                const FontSpec font = s.cellFont(r, c);
                const int need = byOffice ? widestWord(text, font) : widestUnbreakable(text, font);
                least[c] = std::max(least[c], std::min(widths[c], need));
            }

    // A wrapped text's pieces: whole, or the first letters of each word. A
    // one-line text keeps the width it was shown in, up to its own, and
    // some room beyond: an office program measures it a little wider than
    // the grid does. A text that needs no more than the column's least
    // even in its widest letters is not measured; a text that comes again
    // (a name, a kind) is measured once.
    struct Measure {
        double widest = 0;
        QHash<QString, int> wrapped, oneLine;
    };
    std::map<QString, Measure> byFont; // its values stay where they are
    const FontSpec defaultFont = s.DefaultFont();
    FontSpec lastFont = defaultFont;
    Measure* lastMeasure = nullptr;
    const auto measureOf = [&](const FontSpec& font) -> Measure& {
        if (lastMeasure && font == lastFont)
            return *lastMeasure;
        Measure& m = byFont[keyOf(font)];
        if (m.widest <= 0) {
            const QFontMetricsF fm(paintFont(font, 96));
            for (const QChar ch : QStringLiteral("WMmw@%\u015e"))
                m.widest = std::max(m.widest, fm.horizontalAdvance(ch));
        }
        lastFont = font;
        lastMeasure = &m;
        return m;
    };
    for (int r = 1; r < rows; ++r) {
        passes.atRow(r);
        for (int c = 1; c < cols; ++c) {
            if (widths[c] <= 0 || least[c] >= widths[c])
                continue;
            const bool wraps = s.wrap(r, c);
            if (wraps && broke[c] && brokenWords <= 0)
                continue;
            const QStringView text = s.textView(r, c);
            if (text.isEmpty() || isNumberText(text) || s.mergeAt(r, c))
                continue;
            const CellFormat& format = s.format(r, c);
            const bool ownFont = format.fontName || format.fontSize || format.bold || format.italic || format.underline;
            const FontSpec font = ownFont ? s.cellFont(r, c) : defaultFont;
            Measure& m = measureOf(font);
            qsizetype longest = text.size();
            if (wraps) {
                qsizetype run = 0;
                longest = 0;
                for (const QChar ch : text) {
                    run = ch.isSpace() ? 0 : run + 1;
                    longest = std::max(longest, run);
                }
                if (brokenWords > 0)
                    longest = std::min<qsizetype>(longest, brokenWords);
            }
            if (double(longest) * m.widest + 2 * kPad + 2 + (wraps ? 0 : OneLineRoom) <= least[c])
                continue;
            QHash<QString, int>& known = wraps ? m.wrapped : m.oneLine;
            const QString key = QString::fromRawData(text.data(), text.size());
            auto it = known.constFind(key);
            if (it == known.constEnd()) {
                int need = 0;
                if (!wraps) {
                    need = textWidth(key, font) + OneLineRoom;
                } else if (brokenWords > 0) {
                    for (const QStringView word : text.split(u' ', Qt::SkipEmptyParts))
                        need = std::max(need, textWidth(word.left(brokenWords).toString(), font));
                } else {
                    need = byOffice ? widestWord(key, font) : widestUnbreakable(key, font);
                }
                it = known.insert(text.toString(), need);
            }
            least[c] = std::max(least[c], std::min(widths[c], *it));
        }
    }
    passes.pass();
    QHash<QString, QHash<QString, int>> measured; // by font, by text
    const auto widthOf = [&](const QString& text, const FontSpec& font, bool wraps) {
        QHash<QString, int>& ofFont = measured[keyOf(font) + (wraps ? u'|' : u' ')];
        const auto it = ofFont.constFind(text);
        if (it != ofFont.constEnd())
            return *it;
        const int w = wraps ? widestUnbreakable(text, font) : textWidth(text, font) + OneLineRoom;
        ofFont.insert(text, w);
        return w;
    };
    // A merged range's text within its columns: its longest piece, as it
    // wraps when the range gets narrower than its line (a word alone whole
    // on its line), up to the width it was shown in; the range's columns
    // give back what they lack, the last first.
    for (const CellRange& m : s.merges()) {
        if (m.r1 < 1 || m.r1 >= rows || m.c1 < 1 || m.c2 >= cols)
            continue;
        const QString text = s.mergeText(m);
        if (text.trimmed().isEmpty())
            continue;
        int had = 0, has = 0, last = -1;
        for (int c = m.c1; c <= m.c2; ++c) {
            had += widths[c];
            has += least[c];
            if (widths[c] > 0)
                last = c;
        }
        if (last < 0)
            continue;
        int lack = std::min(had, widthOf(text, s.cellFont(m.r1, m.c1), s.wrap(m.r1, m.c1) || mayWrap(text))) - has;
        // Each column gives back up to the width it had, the last first.
        for (int c = m.c2; c >= m.c1 && lack > 0; --c) {
            const int back = std::min(lack, widths[c] - least[c]);
            if (back > 0) {
                least[c] += back;
                lack -= back;
            }
        }
        if (lack > 0)
            least[last] += lack;
    }
    return least;
}

// What each column's wrapped texts ask below its headings: the length,
// in letters, of its longest (numbers, merged ranges and hidden columns
// aside), 0 for none.
std::vector<double> wrappedLength(const Sheet& s, const std::vector<int>& widths)
{
    const int rows = s.Rows(), cols = s.Cols();
    std::vector<double> longest(size_t(cols), 0);
    const PageSettings& page = s.PageSetup();
    const int first = page.HasRepeatRows() ? std::max(1, page.RepeatLastRow + 1) : 1;
    for (int r = first; r < rows; ++r)
        for (int c = 1; c < cols; ++c) {
            if (widths[c] <= 0 || !s.wrap(r, c))
                continue;
            const QStringView text = s.textView(r, c);
            if (double(text.size()) <= longest[c] || isNumberText(text) || s.mergeAt(r, c))
                continue;
            longest[c] = double(text.size());
        }
    return longest;
}

} // namespace

int widestUnbreakable(const QString& text, const FontSpec& font)
{
    int most = 0;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype from = 0, to = breaks.toNextBoundary(); to > 0; from = to, to = breaks.toNextBoundary())
        if (const QString piece = text.mid(from, to - from).trimmed(); !piece.isEmpty())
            most = std::max(most, textWidth(piece, font));
    return most;
}

int widestWord(const QString& text, const FontSpec& font)
{
    // A line breaks at a blank, and after a hyphen between two letters
    // ("Popescu-|Dumitrescu"), never before a digit.
    static const QRegularExpression pieces(QStringLiteral("\\s+|(?<=\\p{L}-)(?=\\p{L})"));
    int most = 0;
    for (const QString& word : text.split(pieces, Qt::SkipEmptyParts))
        most = std::max(most, textWidth(word, font) + OfficeWordRoom);
    return most;
}

double printedPoints(double size)
{
    return std::round(std::max(1.0, size) * 96.0 / 72.0) * 72.0 / 96.0;
}

int officeLeastZoom(double size)
{
    // The office program's zoom less 2 %, in whole per cent (rounded down).
    const auto afterSaving = [](int zoom) { return int(zoom * 0.98); };
    for (int zoom = 10; zoom < 100; ++zoom)
        if (afterSaving(zoom) * size >= 100 * MinPrintedPoints)
            return zoom;
    return 100;
}

double minimumPrintScale(const Sheet& s, bool byOffice)
{
    if (byOffice)
        return std::min(1.0, officeLeastZoom(s.DefaultFont().size) / 100.0 * (1 + OfficeWidthDoubt));
    const double size = printedPoints(s.DefaultFont().size);
    return size > MinPrintedPoints ? MinPrintedPoints / size : 1.0;
}

bool fitColumnsToPage(Sheet& s, bool mayBreakWords, bool byOffice, const FitProgress& told)
{
    const int cols = s.Cols();
    if (!s.PageSetup().FitToWidth || cols <= 1 || s.Rows() <= 1)
        return false;
    Passes passes(told);
    // The width the columns may take: the page's at the least scale.
    const double room = printableSize(s.PageSetup()).width() / minimumPrintScale(s, byOffice);
    const std::vector<int> widths = fittedColumnWidths(s);
    passes.pass();
    double total = 0;
    for (int c = 1; c < cols; ++c)
        total += widths[c];
    if (total <= room + 1e-6)
        return false;

    // Every column gives room down to its least width (its longest word
    // whole), sharing the page as described below.
    const std::vector<int> wholeWords = leastWidths(s, widths, 0, byOffice, passes);
    std::vector<int> least = wholeWords, most = widths;
    // Only where whole words would take the font below its least size do
    // words break, and only where no column has room to spare: no column
    // is then wider than its longest word, as many columns as the page
    // allows keep theirs whole, and the others give room alike, down to one
    // width, each keeping what never wraps (its numbers, its one-line
    // texts, its headings' words) and the first letter of its words.
    bool toOneWidth = false;
    if (mayBreakWords) {
        double whole = 0;
        for (int c = 1; c < cols; ++c)
            whole += wholeWords[c];
        if (whole > room) {
            const std::vector<int> floor = leastWidths(s, widths, 1, byOffice, passes);
            double spare = room;
            std::vector<int> giving;
            for (int c = 1; c < cols; ++c) {
                least[c] = std::min(floor[c], wholeWords[c]);
                most[c] = wholeWords[c];
                spare -= widths[c] > 0 ? least[c] : 0;
                if (widths[c] > 0 && most[c] > least[c])
                    giving.push_back(c);
            }
            // Each column its longest word whole first, where the page
            // allows it: the narrowest words first (every word one shared
            // width would keep whole stays whole), then any other the room
            // left holds; only the others share what is left, at one width.
            std::stable_sort(giving.begin(), giving.end(), [&](int a, int b) { return most[a] < most[b]; });
            for (const int c : giving) {
                if (most[c] - least[c] > spare)
                    continue;
                spare -= most[c] - least[c];
                least[c] = most[c];
            }
            toOneWidth = true;
        }
    }
    // Otherwise the columns share the page by what they hold: each as wide
    // as its longest wrapped text asks beside the others' (so that the rows
    // grow alike in every column), between its least and its most; a
    // column of no wrapped text keeps its least.
    const std::vector<double> holds = wrappedLength(s, widths);
    const auto widthAt = [&](int c, double x) {
        if (widths[c] <= 0)
            return 0.0;
        const double upTo = double(std::max(least[c], most[c]));
        return std::clamp(toOneWidth ? x : holds[c] * x, double(least[c]), upTo);
    };
    const auto totalAt = [&](double x) {
        double t = 0;
        for (int c = 1; c < cols; ++c)
            t += widthAt(c, x);
        return t;
    };
    double low = 0, high = 1;
    while (totalAt(high) < room && high < 1e6)
        high *= 2;
    if (totalAt(low) < room) {
        for (int i = 0; i < 50; ++i) {
            const double mid = (low + high) / 2;
            (totalAt(mid) <= room ? low : high) = mid;
        }
    }
    std::vector<char> narrowed(size_t(cols), 0);
    for (int c = 1; c < cols; ++c) {
        const int w = int(std::floor(widthAt(c, low)));
        if (widths[c] > 0 && w < widths[c]) {
            s.Column(c).SetWidth(w);
            narrowed[c] = 1;
        }
    }
    if (std::find(narrowed.begin(), narrowed.end(), 1) == narrowed.end())
        return false;
    // A column narrower than a word its sheet would widen it to breaks its
    // lines inside that word only where the word is wider than the column:
    // after a hyphen, or inside a word that had to break.
    std::vector<int> now = fittedColumnWidths(s);
    passes.pass();
    for (int c = 1; c < cols; ++c)
        if (narrowed[c] && now[c] > s.columnWidth(c)) {
            s.Column(c).SetBreaksWords(true);
            now[c] = s.columnWidth(c);
        }
    // A merged text now wider than its range wraps inside it.
    for (const CellRange& m : std::vector<CellRange>(s.merges())) {
        if (m.r1 < 1 || m.r1 >= s.Rows() || m.c1 < 1 || m.c2 >= cols || s.wrap(m.r1, m.c1))
            continue;
        const QString text = s.mergeText(m);
        if (!mayWrap(text))
            continue;
        int width = 0;
        for (int c = m.c1; c <= m.c2; ++c)
            width += now[c];
        if (textWidth(text, s.cellFont(m.r1, m.c1)) > width)
            s.Cell(m.r1, m.c1).SetWrapText(true);
    }
    // A merged cell's wrapping leaves the widths as they are: the columns
    // are measured once for both fittings.
    fitRowHeights(s, 1, s.Rows() - 1, now, [&] { passes.tell(); });
    passes.pass();
    fitMergedRowHeights(s, 1, s.Rows() - 1, now);
    return true;
}

void fitMergedRowHeights(Sheet& s, int r1, int r2)
{
    if (!s.merges().empty())
        fitMergedRowHeights(s, r1, r2, fittedColumnWidths(s));
}

void fitMergedRowHeights(Sheet& s, int r1, int r2, const std::vector<int>& widths)
{
    if (s.merges().empty())
        return;
    const int defaultHeight = effectiveDefaultRowHeight(s);
    const auto heightOf = [&](int r) { return s.RowHasOwnHeight(r) ? s.RowHeight(r) : defaultHeight; };
    const std::vector<CellRange> merges = s.merges();
    for (const CellRange& m : merges) {
        if (m.r1 < std::max(r1, 1) || m.r1 > r2 || m.r2 >= s.Rows() || m.c2 >= s.Cols())
            continue;
        double width = 0;
        for (int c = std::max(m.c1, 1); c <= m.c2; ++c)
            width += widths[c];
        const double need = mergedTextHeight(s, m, width);
        if (need <= 0)
            continue;
        int had = 0, last = -1;
        for (int r = m.r1; r <= m.r2; ++r) {
            if (s.RowHasOwnHeight(r) && s.RowHeight(r) <= 0)
                continue; // a hidden row stays hidden
            had += heightOf(r);
            last = r;
        }
        if (last >= 0 && need > had)
            s.SetRowHeight(last, heightOf(last) + int(std::ceil(need - had)));
    }
}

} // namespace kestrova::grid
