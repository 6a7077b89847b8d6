#include "platform/grid/sheetrender.h"

#include "platform/grid/pagefit.h"
#include "platform/ini/jurnal.h"
#include "platform/ui/redamemoria.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace kestrova::grid {

namespace {
constexpr double kPad = 2.0;

QPageSize::PageSizeId paperId(int code)
{
    switch (code) {
    case PaperA3: return QPageSize::A3;
    case PaperA5: return QPageSize::A5;
    default: return QPageSize::A4;
    }
}

QString fontKey(const FontSpec& f)
{
    return QStringLiteral("%1|%2|%3%4%5").arg(f.name).arg(f.size).arg(f.bold).arg(f.italic).arg(f.underline);
}

// Which merged range each cell of a block belongs to (-1 none).
class MergeMap {
public:
    MergeMap(const Sheet& s, int r1, int r2, int c1, int c2)
        : m_r1(r1), m_r2(r2), m_c1(c1), m_c2(c2), m_w(c2 - c1 + 1)
    {
        CellRange block{r1, c1, r2, c2};
        for (const CellRange& m : s.merges())
            if (m.intersects(block))
                m_list.push_back(m);
        if (m_list.empty() || r2 < r1 || c2 < c1)
            return;
        m_ids.assign(size_t(r2 - r1 + 1) * m_w, -1);
        for (int i = 0; i < int(m_list.size()); ++i) {
            const CellRange& m = m_list[i];
            for (int r = std::max(m.r1, r1); r <= std::min(m.r2, r2); ++r)
                for (int c = std::max(m.c1, c1); c <= std::min(m.c2, c2); ++c)
                    m_ids[size_t(r - r1) * m_w + (c - c1)] = i;
        }
    }
    int id(int r, int c) const
    {
        if (m_ids.empty() || r < m_r1 || r > m_r2 || c < m_c1 || c > m_c2)
            return -1;
        return m_ids[size_t(r - m_r1) * m_w + (c - m_c1)];
    }
    const std::vector<CellRange>& list() const { return m_list; }

private:
    int m_r1, m_r2, m_c1, m_c2, m_w;
    std::vector<CellRange> m_list;
    std::vector<int> m_ids;
};

Qt::Alignment qtAlignment(int code, bool number)
{
    Qt::Alignment a;
    switch (Align::horizontal(code)) {
    case Align::Left: a = Qt::AlignLeft; break;
    case Align::Center: a = Qt::AlignHCenter; break;
    case Align::Right: a = Qt::AlignRight; break;
    default: a = number ? Qt::AlignRight : Qt::AlignLeft; break;
    }
    switch (Align::vertical(code)) {
    case Align::Middle: a |= Qt::AlignVCenter; break;
    case Align::Bottom: a |= Qt::AlignBottom; break;
    default: a |= Qt::AlignTop; break;
    }
    return a;
}

// Whether a text fits on one line of a width, and how many lines it takes
// word-wrapped into a narrower one, as Qt's layout tells, without shaping
// every text whole: the texts of a list are many, their words far fewer.
// The advance is taken as the sum of its words' advances (each word shaped
// once), the spaces' and the kerning of each character beside a space
// (probed once per character). When that sum lies clearly away from the
// room it answers; near the room, and for a text with a character a
// word-by-word sum could get wrong (a control such as a tab, whose advance
// depends on where it falls, or anything past the Latin letters, such as
// combining marks and other scripts), the text is shaped whole.
class OneLineWidth {
public:
    explicit OneLineWidth(const QFontMetricsF& fm)
        : m_fm(fm), m_space(fm.horizontalAdvance(QStringLiteral(" "))),
          m_overhang(std::max(0.0, -fm.minRightBearing())), m_kernBefore(kLatin, kUnknown),
          m_kernAfter(kLatin, kUnknown), m_inFont(kLatin, -1)
    {
    }
    bool fits(const QString& text, double room)
    {
        const std::optional<double> sum = wordSum(text);
        if (sum && *sum <= room - kBand)
            return true;
        if (sum && *sum > room + kBand)
            return false;
        return m_fm.horizontalAdvance(text) <= room;
    }

    // The lines the text takes word-wrapped into a width, broken as Qt's
    // layout breaks them: greedily, before each word that follows spaces
    // and at each other break opportunity inside a word (after a hyphen, a
    // slash), a line's trailing spaces not counted, its first word taken
    // whatever its width. A line's width is the sum of its pieces' advances,
    // each with the kerning against the character after it. Nothing when a
    // decision lies near the width, a word does not fit a line of its own,
    // or the text holds a character the sums may get wrong or the font
    // lacks (its lines would be of another height): the caller shapes those
    // whole.
    std::optional<int> wrappedLines(const QString& text, double width)
    {
        const qsizetype n = text.size();
        const QChar* d = text.constData();
        bool opportunities = false;
        for (qsizetype i = 0; i < n; ++i) {
            if (!simple(d[i]) || !inFont(d[i]))
                return std::nullopt;
            if (!opportunities && d[i] != u' ' && !unbreakable(d, i, n))
                opportunities = true;
        }
        // Break opportunities between two characters of a word.
        QVarLengthArray<qsizetype, 8> inside;
        if (opportunities) {
            QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
            for (qsizetype p = finder.toNextBoundary(); p > 0 && p < n; p = finder.toNextBoundary())
                if (d[p - 1] != u' ' && d[p] != u' ')
                    inside.push_back(p);
        }
        int lines = 1;
        double used = 0;    // the line through its last piece
        double pending = 0; // the spaces after it, counted once a piece follows them
        bool empty = true;
        qsizetype next = 0; // the next opportunity inside a word
        for (qsizetype i = 0; i < n;) {
            if (d[i] == u' ') {
                pending += m_space;
                if (i + 1 < n)
                    pending += kern(m_kernBefore, d[i + 1], true);
                ++i;
                continue;
            }
            while (next < inside.size() && inside[next] <= i)
                ++next;
            const qsizetype end = next < inside.size() ? std::min(inside[next], wordEnd(d, i, n)) : wordEnd(d, i, n);
            double piece = advance(d + i, end - i);
            if (end < n)
                piece += d[end] == u' ' ? kern(m_kernAfter, d[end - 1], false) : kernPair(d[end - 1], d[end]);
            i = end;
            if (!empty) {
                const double wide = used + pending + piece;
                if (wide + m_overhang <= width - kBand) {
                    used = wide;
                    pending = 0;
                    continue;
                }
                if (wide <= width + kBand)
                    return std::nullopt;
                ++lines;
                pending = 0;
            }
            used = pending + piece;
            pending = 0;
            empty = false;
            if (used + m_overhang > width - kBand)
                return std::nullopt;
        }
        return lines;
    }

private:
    static constexpr char16_t kLatin = 0x250; // the Latin letters end here
    static constexpr double kUnknown = -1e9;
    // Wider than the rounding of the sums of fractional advances.
    static constexpr double kBand = 1.0;

    static bool simple(QChar ch)
    {
        const char16_t u = ch.unicode();
        return u >= 0x20 && u < kLatin && (u < 0x7F || u > 0x9F);
    }
    static bool letterOrDigit(QChar ch) { return ch.isLetter() || (ch >= u'0' && ch <= u'9'); }
    // Whether the line may not break after d[i] within its word: letters
    // and digits hold together, and a full stop or comma holds to the
    // letter or digit after it.
    static bool unbreakable(const QChar* d, qsizetype i, qsizetype n)
    {
        if (letterOrDigit(d[i]))
            return true;
        if (d[i] != u'.' && d[i] != u',')
            return false;
        return i + 1 == n || d[i + 1] == u' ' || letterOrDigit(d[i + 1]) || d[i + 1] == u'.' || d[i + 1] == u',';
    }
    static qsizetype wordEnd(const QChar* d, qsizetype i, qsizetype n)
    {
        while (i < n && d[i] != u' ')
            ++i;
        return i;
    }
    bool inFont(QChar ch)
    {
        signed char& known = m_inFont[ch.unicode()];
        if (known < 0)
            known = m_fm.inFont(ch) ? 1 : 0;
        return known == 1;
    }
    // What a space beside ch adds or takes beyond the two advances.
    double kern(std::vector<double>& table, QChar ch, bool spaceFirst)
    {
        double& k = table[ch.unicode()];
        if (k == kUnknown) {
            const QString pair = spaceFirst ? QString(u' ') + ch : QString(ch) + u' ';
            k = m_fm.horizontalAdvance(pair) - m_fm.horizontalAdvance(QString(ch)) - m_space;
        }
        return k;
    }
    // What b after a adds or takes beyond the two advances.
    double kernPair(QChar a, QChar b)
    {
        const quint32 key = (quint32(a.unicode()) << 16) | b.unicode();
        auto it = m_pairs.constFind(key);
        if (it == m_pairs.constEnd())
            it = m_pairs.insert(key, m_fm.horizontalAdvance(QString(a) + b) - m_fm.horizontalAdvance(QString(a)) -
                                         m_fm.horizontalAdvance(QString(b)));
        return *it;
    }
    // A word's advance, shaped once.
    double advance(const QChar* d, qsizetype n)
    {
        const QString word = QString::fromRawData(d, n);
        auto it = m_words.constFind(word);
        if (it == m_words.constEnd())
            it = m_words.insert(QString(d, n), m_fm.horizontalAdvance(word));
        return *it;
    }
    std::optional<double> wordSum(const QString& text)
    {
        const qsizetype n = text.size();
        const QChar* d = text.constData();
        double sum = 0;
        for (qsizetype i = 0; i < n;) {
            if (d[i] == u' ') {
                sum += m_space;
                if (i > 0)
                    sum += kern(m_kernAfter, d[i - 1], false);
                if (i + 1 < n && d[i + 1] != u' ') {
                    if (!simple(d[i + 1]))
                        return std::nullopt;
                    sum += kern(m_kernBefore, d[i + 1], true);
                }
                ++i;
                continue;
            }
            qsizetype end = i;
            for (; end < n && d[end] != u' '; ++end)
                if (!simple(d[end]))
                    return std::nullopt;
            sum += advance(d + i, end - i);
            i = end;
        }
        return sum;
    }

    QFontMetricsF m_fm;
    double m_space;
    double m_overhang; // the most a glyph's ink may reach past its advance
    std::vector<double> m_kernBefore, m_kernAfter; // by character: space then it, it then space
    std::vector<signed char> m_inFont;             // by character: -1 not yet asked
    QHash<quint32, double> m_pairs;
    QHash<QString, double> m_words;
};
} // namespace

// ---------------------------------------------------------------- widths

bool isNumberText(QStringView text)
{
    bool digit = false;
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i] == u' ')
        ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    for (; i < n; ++i) {
        const QChar ch = text[i];
        if (ch >= u'0' && ch <= u'9')
            digit = true;
        else if (ch != u'.' && ch != u',' && ch != u' ' && ch != QChar(0xA0) && ch != u'-' && ch != u'/')
            return false;
    }
    return digit;
}

namespace {
// The width a column needs for a text in a font: the widest of the screen's
// hinted advance and the unhinted one the printer and the PDF use. Made once
// per font where many texts are measured.
class PrintedWidth {
public:
    explicit PrintedWidth(const FontSpec& font) : m_screen(paintFont(font, 96)), m_paper(unhinted(font)) {}
    int operator()(const QString& text) const
    {
        const double advance = std::max(m_screen.horizontalAdvance(text), m_paper.horizontalAdvance(text));
        constexpr double slack = 2.0;
        return int(std::ceil(advance + 2 * kPad + slack));
    }

private:
    static QFont unhinted(const FontSpec& font)
    {
        QFont paper = paintFont(font, 96);
        paper.setHintingPreference(QFont::PreferNoHinting);
        return paper;
    }
    QFontMetricsF m_screen, m_paper;
};
} // namespace

int textWidth(const QString& text, const FontSpec& font)
{
    return PrintedWidth(font)(text);
}

namespace {
// The widths fittedColumnWidths gives, measured over every row.
std::vector<int> measureColumnWidths(const Sheet& s);
} // namespace

std::vector<int> fittedColumnWidths(const Sheet& s)
{
    // Measured once until the sheet changes: a painting, a fitting and the
    // list that built the sheet share one measure.
    if (const std::vector<int>* kept = s.keptColumnWidths())
        return *kept;
    std::vector<int> widths = measureColumnWidths(s);
    s.keepColumnWidths(widths);
    return widths;
}

namespace {

std::vector<int> measureColumnWidths(const Sheet& s)
{
    const int rows = s.Rows(), cols = s.Cols();
    std::vector<int> widths(size_t(std::max(cols, 0)));
    for (int c = 0; c < cols; ++c)
        widths[c] = s.columnWidth(c);
    if (rows <= 1 || cols <= 1)
        return widths;

    std::vector<char> merged;
    if (!s.merges().empty()) {
        merged.assign(size_t(rows) * cols, 0);
        for (const CellRange& m : s.merges())
            for (int r = std::max(m.r1, 0); r <= std::min(m.r2, rows - 1); ++r)
                for (int c = std::max(m.c1, 0); c <= std::min(m.c2, cols - 1); ++c)
                    merged[size_t(r) * cols + c] = 1;
    }
    // Per column and font the longest numbers (digits are equally wide in
    // the fonts the lists use, so a shorter number in the same font is never
    // the wider), each shape (digits as 0) measured once.
    struct Longest {
        FontSpec font;
        int length = 0;
        QString last; // the shape met last: most rows repeat it
        QSet<QString> shapes;
        void add(QStringView text, const FontSpec& f)
        {
            const int n = int(text.size());
            if (n < length)
                return;
            if (n > length) {
                font = f;
                length = n;
                shapes.clear();
                last.clear();
            } else if (last.size() == n) {
                int i = 0;
                for (; i < n; ++i) {
                    const QChar ch = text[i];
                    if ((ch.isDigit() ? QChar(u'0') : ch) != last[i])
                        break;
                }
                if (i == n)
                    return;
            }
            last = text.toString();
            for (QChar& ch : last)
                if (ch.isDigit())
                    ch = u'0';
            shapes.insert(last);
        }
        // The same for a text of the sheet's own font, told whether it is a
        // number (isNumberText) in the one look at its characters that
        // compares it with the shape met last; false, adding nothing, for
        // any other text.
        bool addIfNumber(QStringView text, const FontSpec& f)
        {
            const int n = int(text.size());
            bool same = n == length && last.size() == n;
            const QChar* shape = last.constData();
            bool digit = false;
            int i = 0;
            for (; i < n && text[i] == u' '; ++i)
                same = same && shape[i] == u' ';
            if (i < n && (text[i] == u'-' || text[i] == u'+')) {
                same = same && shape[i] == text[i];
                ++i;
            }
            for (; i < n; ++i) {
                const QChar ch = text[i];
                if (ch >= u'0' && ch <= u'9') {
                    digit = true;
                    same = same && shape[i] == u'0';
                } else if (ch == u'.' || ch == u',' || ch == u' ' || ch == QChar(0xA0) || ch == u'-' || ch == u'/') {
                    same = same && shape[i] == ch;
                } else {
                    return false;
                }
            }
            if (!digit)
                return false;
            if (n >= length && !same)
                add(text, f);
            return true;
        }
    };
    struct Column {
        Longest ofDefault;               // cells in the sheet's font
        QHash<QString, Longest> ofOwn;   // cells with a font of their own
    };
    const FontSpec defaultFont = s.DefaultFont();
    std::vector<Column> longest(static_cast<size_t>(cols));
    // A wrapped text breaks between its words, never inside one: its column
    // is at least as wide as its longest word ("Membri" of a "Nr Membri"
    // title), unless the column breaks its words (ColumnRef::BreaksWords). A word that fits the column even in its widest letters is not
    // measured.
    struct Measure {
        double widest;
        PrintedWidth width;
    };
    QHash<QString, Measure> byFont;
    const QString defaultKey = fontKey(defaultFont);
    // The cells of a font of their own mostly share one: its key is made
    // again only when the font changes.
    FontSpec lastFont = defaultFont;
    QString lastKey = defaultKey;
    const auto keyOf = [&](const FontSpec& font) -> const QString& {
        if (!(font == lastFont)) {
            lastFont = font;
            lastKey = fontKey(font);
        }
        return lastKey;
    };
    // Per column and font, the texts already seen (the column only widens,
    // so a text met again changes nothing) and the words measured.
    struct Seen {
        QSet<QString> texts, words;
    };
    std::vector<QHash<QString, Seen>> measured(static_cast<size_t>(cols));
    // Looked up over the sheet's own characters; only a text or word met
    // for the first time is copied to be kept.
    const auto inPlace = [](QStringView v) { return QString::fromRawData(v.data(), v.size()); };
    // The sheet's own font, which most cells have, is measured once beside
    // the others.
    std::optional<Measure> ofDefault;
    const auto measureOf = [](const FontSpec& font) {
        const QFontMetricsF fm(paintFont(font, 96));
        double most = 0;
        for (const QChar ch : QStringLiteral("WMmw@%\u015e"))
            most = std::max(most, fm.horizontalAdvance(ch));
        return Measure{most, PrintedWidth(font)};
    };
    auto widenToWords = [&](int r, int c, QStringView text, const CellFormat& own) {
        const bool ownFont = own.fontName || own.fontSize || own.bold || own.italic || own.underline;
        const Measure* it = nullptr;
        QString key = defaultKey;
        if (ownFont) {
            const FontSpec font = s.cellFont(r, c);
            key = keyOf(font);
            auto found = byFont.find(key);
            if (found == byFont.end())
                found = byFont.insert(key, measureOf(font));
            it = &*found;
        } else {
            if (!ofDefault)
                ofDefault = measureOf(defaultFont);
            it = &*ofDefault;
        }
        // A text that fits whole even in its widest letters holds no word
        // wider than the column.
        if (double(text.size()) * it->widest + 2 * kPad + 2 <= widths[c])
            return;
        qsizetype longestWord = 0, run = 0;
        for (const QChar ch : text) {
            run = ch.isSpace() ? 0 : run + 1;
            longestWord = std::max(longestWord, run);
        }
        if (double(longestWord) * it->widest + 2 * kPad + 2 <= widths[c])
            return;
        Seen& seen = measured[c][key];
        if (seen.texts.contains(inPlace(text)))
            return;
        seen.texts.insert(text.toString());
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n;) {
            while (i < n && text[i].isSpace())
                ++i;
            qsizetype end = i;
            while (end < n && !text[end].isSpace())
                ++end;
            if (end > i) {
                const QStringView found = text.mid(i, end - i);
                if (!seen.words.contains(inPlace(found))) {
                    QString word = found.toString();
                    widths[c] = std::max(widths[c], it->width(word));
                    seen.words.insert(std::move(word));
                }
            }
            i = end;
        }
    };
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c < cols; ++c) {
            if (widths[c] <= 0)
                continue;
            const QStringView text = s.textView(r, c);
            if (text.isEmpty())
                continue;
            if (!merged.empty() && merged[size_t(r) * cols + c])
                continue;
            const CellFormat& own = s.format(r, c);
            const bool ownFont = own.fontName || own.fontSize || own.bold || own.italic || own.underline;
            if (ownFont ? isNumberText(text) : longest[c].ofDefault.addIfNumber(text, defaultFont)) {
                if (ownFont) {
                    const FontSpec font = s.cellFont(r, c);
                    longest[c].ofOwn[keyOf(font)].add(text, font);
                }
                continue;
            }
            if (own.wrap.value_or(false) && !s.columnBreaksWords(c))
                widenToWords(r, c, text, own);
        }
    for (int c = 1; c < cols; ++c) {
        for (const QString& shape : longest[c].ofDefault.shapes)
            widths[c] = std::max(widths[c], textWidth(shape, defaultFont));
        for (const Longest& l : longest[c].ofOwn)
            for (const QString& shape : l.shapes)
                widths[c] = std::max(widths[c], textWidth(shape, l.font));
    }
    return widths;
}

} // namespace

namespace {

// The Latin letters end here: the characters whose advances are kept.
constexpr char16_t kLatinEnd = 0x250;
// The longest text whose height a fitting keeps for the rows after.
constexpr qsizetype kKeptText = 40;

// Whether a text may take more than one line when it wraps: a line break in
// it, or a place a line may break (a blank, a hyphen, a slash, any mark but
// a full stop or a comma). A number never does: its column is at least as
// wide as its widest number.
bool canWrap(QStringView text)
{
    if (isNumberText(text))
        return false;
    for (const QChar ch : text)
        if (!ch.isLetterOrNumber() && ch != u'.' && ch != u',')
            return true;
    return false;
}

} // namespace

int wrappedLines(const QFont& font, double width, const QString& text)
{
    QString lines = displayText(text);
    lines.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int n = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++n;
    }
    layout.endLayout();
    return std::max(n, 1);
}

double linesHeight(const QFontMetricsF& fm, int lines)
{
    // Words each too wide for a line of their own.
    QString words(2 * std::max(lines, 1) - 1, u'x');
    for (qsizetype i = 1; i < words.size(); i += 2)
        words[i] = u' ';
    return fm.boundingRect(QRectF(0, 0, 1, 1e6), Qt::TextWordWrap, words).height();
}

double mergedTextHeight(const Sheet& s, const CellRange& m, double width)
{
    if (m.r1 < 0 || m.c1 < 0 || m.r1 >= s.Rows() || m.c1 >= s.Cols() || !s.wrap(m.r1, m.c1))
        return 0;
    const double room = width - 2 * kPad;
    if (room <= 0)
        return 0;
    const QString text = s.mergeText(m);
    if (text.trimmed().isEmpty())
        return 0;
    // A little narrower than the range: the unhinted print may break a line
    // earlier than the screen.
    const QFont font = paintFont(s.cellFont(m.r1, m.c1), 96);
    return linesHeight(QFontMetricsF(font), wrappedLines(font, room * 0.96, text)) + 2 + 2 * kPad;
}

void fitRowHeights(Sheet& s, int r1, int r2)
{
    if (std::min(r2, s.Rows() - 1) >= std::max(r1, 1))
        fitRowHeights(s, r1, r2, fittedColumnWidths(s));
}

void fitRowHeights(Sheet& s, int r1, int r2, const std::vector<int>& widths, const std::function<void()>& everyFewRows)
{
    r1 = std::max(r1, 1);
    r2 = std::min(r2, s.Rows() - 1);
    if (r2 < r1)
        return;
    const int defaultHeight = effectiveDefaultRowHeight(s);
    // The height each text needs, per font and column width: a list repeats
    // its names, kinds and reasons on many rows, and each is measured once.
    struct Measured {
        FontSpec font;
        int width;
        QFont font96;
        QFontMetricsF fm;
        QHash<QString, double> need; // 0: fits on one line
        OneLineWidth oneLine;
        std::vector<double> linesHigh; // by number of lines less one, the wrapped box's height
        std::vector<double> charAdvance = std::vector<double>(kLatinEnd, -1); // by character, -1 not yet asked
        // Whether a text surely takes one line: the advances of its
        // characters, each with room for a kerning or rounding, fit the
        // width. Texts near the width, or with other characters, are
        // measured whole.
        bool surelyFits(QStringView text, double room)
        {
            constexpr double perCharacter = 0.25, band = 1.0;
            double sum = 0;
            for (const QChar ch : text) {
                const char16_t u = ch.unicode();
                if (u < 0x20 || u >= kLatinEnd || (u >= 0x7F && u <= 0x9F))
                    return false;
                double& a = charAdvance[u];
                if (a < 0)
                    a = fm.horizontalAdvance(ch);
                sum += a + perCharacter;
                if (sum > room - band)
                    return false;
            }
            return true;
        }
        // What Qt's layout gives a text of that many lines in this font:
        // words each too wide for a line of their own.
        double heightOf(int lines)
        {
            while (int(linesHigh.size()) < lines)
                linesHigh.push_back(linesHeight(fm, int(linesHigh.size()) + 1));
            return linesHigh[size_t(lines) - 1];
        }
    };
    std::vector<Measured> measured;
    auto measuredFor = [&](const FontSpec& font, int width) -> std::size_t {
        for (std::size_t i = 0; i < measured.size(); ++i)
            if (measured[i].width == width && measured[i].font == font)
                return i;
        const QFont f = paintFont(font, 96);
        const QFontMetricsF fm(f);
        measured.emplace_back(Measured{font, width, f, fm, {}, OneLineWidth(fm), {}});
        return measured.size() - 1;
    };
    const int cols = s.Cols();
    // The measure of the sheet's own font in each column, which most cells
    // have, found once.
    const FontSpec defaultFont = s.DefaultFont();
    std::vector<std::optional<std::size_t>> ofDefault(std::size_t(std::max(cols, 0)));
    // The merged cells of the rows: their texts grow nothing.
    std::vector<char> merged;
    for (const CellRange& m : s.merges()) {
        if (m.isEmpty() || m.r2 < r1 || m.r1 > r2)
            continue;
        if (merged.empty())
            merged.assign(std::size_t(r2 - r1 + 1) * std::size_t(cols), 0);
        for (int r = std::max(m.r1, r1); r <= std::min(m.r2, r2); ++r)
            for (int c = std::max(m.c1, 0); c <= std::min(m.c2, cols - 1); ++c)
                merged[std::size_t(r - r1) * cols + c] = 1;
    }
    for (int r = r1; r <= r2; ++r) {
        if (everyFewRows && (r - r1) % FitRowsBetweenTells == FitRowsBetweenTells - 1)
            everyFewRows();
        if (s.RowHasOwnHeight(r) && s.RowHeight(r) <= 0)
            continue; // a hidden row stays hidden
        const int had = s.RowHasOwnHeight(r) ? s.RowHeight(r) : defaultHeight;
        double need = 0;
        for (int c = 1; c < cols; ++c) {
            if (widths[c] <= 0)
                continue;
            const QStringView stored = s.textView(r, c);
            if (stored.isEmpty())
                continue;
            const CellFormat& own = s.format(r, c);
            // A word wider than its column takes more lines only where the
            // column breaks its words.
            if (!own.wrap.value_or(false) || (!merged.empty() && merged[std::size_t(r - r1) * cols + c])
                || (!canWrap(stored) && (isNumberText(stored) || !s.columnBreaksWords(c))))
                continue;
            const double room = widths[c] - 2 * kPad;
            if (room <= 0)
                continue;
            std::size_t index;
            if (own.fontName || own.fontSize || own.bold || own.italic || own.underline) {
                index = measuredFor(s.cellFont(r, c), widths[c]);
            } else {
                std::optional<std::size_t>& known = ofDefault[std::size_t(c)];
                if (!known)
                    known = measuredFor(defaultFont, widths[c]);
                index = *known;
            }
            Measured& m = measured[index];
            if (m.surelyFits(stored, room))
                continue;
            // A short text (a name, a kind, a reason) comes again on many
            // rows and is measured once: looked up over the sheet's own
            // characters, copied to be kept when met for the first time. A
            // long one (an address) seldom comes again and is measured on
            // the spot.
            const QString view = QString::fromRawData(stored.data(), stored.size());
            const bool kept = stored.size() <= kKeptText;
            if (kept) {
                const auto it = m.need.constFind(view);
                if (it != m.need.constEnd()) {
                    need = std::max(need, *it);
                    continue;
                }
            }
            double height = 0;
            if (stored.contains(u'\n') || !m.oneLine.fits(view, room)) {
                // A little narrower than the cell: the unhinted print may
                // break a line earlier than the screen.
                const double wrapAt = room * 0.96;
                const std::optional<int> lines = m.oneLine.wrappedLines(view, wrapAt);
                const double box =
                    lines                      ? m.heightOf(*lines)
                    : s.columnBreaksWords(c) ? m.heightOf(wrappedLines(m.font96, wrapAt, view))
                          : m.fm.boundingRect(QRectF(0, 0, wrapAt, 1e6), Qt::TextWordWrap, displayText(view)).height();
                height = box + 2 + 2 * kPad;
            }
            if (kept)
                m.need.insert(stored.toString(), height);
            need = std::max(need, height);
        }
        if (need > had)
            s.SetRowHeight(r, int(std::ceil(need)));
    }
}

// ---------------------------------------------------------------- printed lines

namespace {
// Advances are taken from the font at this many times its size, where a
// rounding to whole pixels is negligible; widths are compared in its units.
constexpr double kTrueSize = 16.0;
} // namespace

struct PrintedLines::Impl {
    explicit Impl(const FontSpec& spec) : spec(spec), font(trueFont(spec)), fm(font), oneLine(fm)
    {
        height = (fm.ascent() + fm.descent()) / kTrueSize;
    }
    static QFont trueFont(const FontSpec& spec)
    {
        QFont f = paintFont(spec, 96.0 / kTrueSize);
        f.setKerning(false);
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }
    // Whether a text surely fits: its characters' advances, each with room
    // for a rounding, within the room. Texts near it, or with other
    // characters, are measured whole.
    bool surelyFits(QStringView text, double room)
    {
        constexpr double perCharacter = 0.02 * kTrueSize;
        double sum = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u < 0x20 || u >= kLatinEnd || (u >= 0x7F && u <= 0x9F))
                return false;
            double& a = advances[u];
            if (a < 0)
                a = fm.horizontalAdvance(ch);
            sum += a + perCharacter;
            if (sum > room - kTrueSize)
                return false;
        }
        return true;
    }
    // One paragraph (no line break in it).
    int paragraphLines(const QString& text, double room)
    {
        if (text.isEmpty() || oneLine.fits(text, room))
            return 1;
        if (const std::optional<int> n = oneLine.wrappedLines(text, room))
            return *n;
        // A word wider than a line, or a decision near the width: laid out
        // whole, a word too wide broken inside itself. Where a word breaks
        // the office program may carry a letter more or less to the next
        // line: one line more is counted for it.
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int n = 0;
        bool inWord = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            const qsizetype end = line.textStart() + line.textLength();
            inWord = inWord || (end > 0 && end < text.size() && text[end - 1].isLetterOrNumber() && text[end].isLetterOrNumber());
            ++n;
        }
        layout.endLayout();
        return std::max(n, 1) + (inWord ? 1 : 0);
    }

    FontSpec spec;
    QFont font;
    QFontMetricsF fm;
    OneLineWidth oneLine;
    double height = 0;
    std::vector<double> advances = std::vector<double>(kLatinEnd, -1); // by character, -1 not yet asked
    // The lines of each text measured, per width.
    std::vector<std::pair<double, QHash<QString, int>>> known;
};

PrintedLines::PrintedLines(const FontSpec& font) : d(std::make_unique<Impl>(font)) {}
PrintedLines::~PrintedLines() = default;
PrintedLines::PrintedLines(PrintedLines&&) noexcept = default;
PrintedLines& PrintedLines::operator=(PrintedLines&&) noexcept = default;

const FontSpec& PrintedLines::font() const
{
    return d->spec;
}

double PrintedLines::lineHeight() const
{
    return d->height;
}

int PrintedLines::lines(QStringView text, double width)
{
    const double room = width * kTrueSize;
    if (room <= 0 || text.isEmpty())
        return 1;
    if (d->surelyFits(text, room))
        return 1;
    QHash<QString, int>* known = nullptr;
    for (auto& [w, texts] : d->known)
        if (w == width)
            known = &texts;
    if (!known)
        known = &d->known.emplace_back(width, QHash<QString, int>()).second;
    // Looked up over the caller's characters; a text measured for the first
    // time is copied to be kept.
    const auto it = known->constFind(QString::fromRawData(text.data(), text.size()));
    if (it != known->constEnd())
        return *it;
    const QString whole = displayText(text.toString());
    int n = 0;
    for (const QString& paragraph : whole.split(u'\n'))
        n += d->paragraphLines(paragraph, room);
    known->insert(text.toString(), n);
    return n;
}

// ---------------------------------------------------------------- geometry

void SheetGeometry::build(const Sheet& s)
{
    const int def = effectiveDefaultRowHeight(s);
    colLeft.resize(size_t(s.Cols()) + 1);
    const std::vector<int> widths = fittedColumnWidths(s);
    double x = 0;
    for (int c = 0; c < s.Cols(); ++c) {
        colLeft[c] = x;
        x += widths[c];
    }
    colLeft[s.Cols()] = x;
    std::vector<double> heights(size_t(s.Rows()));
    for (int r = 0; r < s.Rows(); ++r)
        heights[size_t(r)] = s.RowHasOwnHeight(r) ? s.RowHeight(r) : def;
    // A wrapped merged range's last shown row takes what its lines lack.
    for (const CellRange& m : s.merges()) {
        if (m.r1 < 0 || m.c1 < 0 || m.r2 >= s.Rows() || m.c2 >= s.Cols() || m.r2 < m.r1)
            continue;
        const double need = mergedTextHeight(s, m, colLeft[m.c2 + 1] - colLeft[m.c1]);
        double had = 0;
        int last = -1;
        for (int r = m.r1; r <= m.r2; ++r)
            if (heights[size_t(r)] > 0) {
                had += heights[size_t(r)];
                last = r;
            }
        if (last >= 0 && need > had)
            heights[size_t(last)] += std::ceil(need - had);
    }
    rowTop.resize(size_t(s.Rows()) + 1);
    double y = 0;
    for (int r = 0; r < s.Rows(); ++r) {
        rowTop[r] = y;
        y += heights[size_t(r)];
    }
    rowTop[s.Rows()] = y;
}

int SheetGeometry::rowAt(double y) const
{
    auto it = std::upper_bound(rowTop.begin(), rowTop.end(), y);
    int r = int(it - rowTop.begin()) - 1;
    return std::clamp(r, 0, std::max(rows() - 1, 0));
}

int SheetGeometry::colAt(double x) const
{
    auto it = std::upper_bound(colLeft.begin(), colLeft.end(), x);
    int c = int(it - colLeft.begin()) - 1;
    return std::clamp(c, 0, std::max(cols() - 1, 0));
}

int normalRowHeight(const FontSpec& font)
{
    QFontMetricsF fm(paintFont(font, 96));
    return int(std::ceil(fm.height() + 2 * kPad));
}

int effectiveDefaultRowHeight(const Sheet& s)
{
    return s.DefaultRowHeight() > 0 ? s.DefaultRowHeight() : normalRowHeight(s.DefaultFont());
}

QFont paintFont(const FontSpec& spec, qreal deviceDpi)
{
    QFont f(spec.name);
    // Sized so that, drawn in grid pixels scaled to the device, the text has
    // its size in points.
    f.setPointSizeF(std::max(1.0, spec.size) * 96.0 / deviceDpi);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    return f;
}

// ---------------------------------------------------------------- painting

void paintCells(QPainter& p, const Sheet& s, const SheetGeometry& g, int r1, int r2, int c1, int c2,
                const PaintOptions& opt)
{
    r1 = std::max(r1, 0);
    c1 = std::max(c1, 0);
    r2 = std::min(r2, s.Rows() - 1);
    c2 = std::min(c2, s.Cols() - 1);
    if (r2 < r1 || c2 < c1)
        return;
    MergeMap mm(s, r1, r2, c1, c2);
    QHash<QString, QFont> fonts;
    auto fontFor = [&](const FontSpec& spec) -> const QFont& {
        QString key = fontKey(spec);
        auto it = fonts.find(key);
        if (it == fonts.end())
            it = fonts.insert(key, paintFont(spec, opt.deviceDpi));
        return *it;
    };
    // The fonts of the texts with their metrics on the painter's device; the
    // painter's font changes only when a text's font does (a change costs a
    // PDF or a printer as much as a short text).
    struct TextFont {
        FontSpec spec;
        QFont font;
        QFontMetricsF fm;
        OneLineWidth oneLine;
    };
    std::vector<std::unique_ptr<TextFont>> textFonts;
    const TextFont* painterFont = nullptr;
    auto textFontFor = [&](const FontSpec& spec) -> TextFont& {
        for (const auto& f : textFonts)
            if (f->spec == spec)
                return *f;
        const QFont font = fontFor(spec);
        const QFontMetricsF fm(font, p.device());
        return *textFonts.emplace_back(std::make_unique<TextFont>(TextFont{spec, font, fm, OneLineWidth(fm)}));
    };
    auto usePainterFont = [&](const TextFont& f) {
        if (painterFont != &f) {
            p.setFont(f.font);
            painterFont = &f;
        }
    };
    auto cellRect = [&](int r, int c) {
        return QRectF(g.colLeft[c], g.rowTop[r], g.colWidth(c), g.rowHeight(r));
    };
    auto mergeRect = [&](const CellRange& m) {
        return QRectF(QPointF(g.colLeft[m.c1], g.rowTop[m.r1]), QPointF(g.colLeft[m.c2 + 1], g.rowTop[m.r2 + 1]));
    };
    auto isFixed = [&](int r, int c) { return !opt.printing && (r == 0 || c == 0); };
    auto background = [&](int r, int c) -> QColor {
        QColor own = s.backColor(r, c);
        if (opt.selection && opt.selection->contains(r, c) && !isFixed(r, c))
            return opt.selectionColor;
        if (own.isValid())
            return own;
        if (isFixed(r, c) && opt.fixedColor.isValid())
            return opt.fixedColor;
        return opt.printing ? QColor() : QColor(Qt::white);
    };

    // 1. Backgrounds.
    p.setPen(Qt::NoPen);
    for (int r = r1; r <= r2; ++r) {
        if (g.rowHeight(r) <= 0)
            continue;
        for (int c = c1; c <= c2; ++c) {
            if (g.colWidth(c) <= 0 || mm.id(r, c) >= 0)
                continue;
            QColor bg = background(r, c);
            if (bg.isValid())
                p.fillRect(cellRect(r, c), bg);
        }
    }
    for (const CellRange& m : mm.list()) {
        QColor bg = background(m.r1, m.c1);
        if (bg.isValid())
            p.fillRect(mergeRect(m), bg);
    }

    // 2. Screen grid lines, not inside merged ranges.
    if (opt.gridLines) {
        QPen pen(opt.gridColor.isValid() ? opt.gridColor : QColor(Qt::lightGray));
        pen.setWidthF(0);
        p.setPen(pen);
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) {
                if (g.rowHeight(r) <= 0 || g.colWidth(c) <= 0)
                    continue;
                const int id = mm.id(r, c);
                const double x2 = g.colLeft[c + 1] - 0.5, y2 = g.rowTop[r + 1] - 0.5;
                if (id < 0 || id != mm.id(r + 1, c) || r == r2)
                    if (!(id >= 0 && r < mm.list()[id].r2))
                        p.drawLine(QPointF(g.colLeft[c], y2), QPointF(x2, y2));
                if (!(id >= 0 && c < mm.list()[id].c2))
                    p.drawLine(QPointF(x2, g.rowTop[r]), QPointF(x2, y2));
            }
    }

    // 3. Texts. A text larger than its box is cut at the box by the
    // painter's own layout (no clip of ours: a clip costs a PDF or a
    // printer several times the text).
    p.setPen(Qt::black);
    auto drawText = [&](const QRectF& area, const QString& text, int r, int c) {
        if (text.isEmpty() || area.width() <= 0 || area.height() <= 0)
            return;
        const bool number = s.kind(r, c) != ValueKind::Text;
        Qt::Alignment al = qtAlignment(s.alignment(r, c), number);
        usePainterFont(textFontFor(s.cellFont(r, c)));
        const QRectF inside = area.adjusted(kPad, 1, -kPad, -1);
        if (s.wrap(r, c)) {
            // Broken between words, a word wider than the line inside itself
            // (as wrappedLines counts the lines).
            QTextOption option(al);
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            p.drawText(inside, displayText(text), option);
        } else {
            p.drawText(inside, int(al), displayText(text));
        }
    };
    for (int r = r1; r <= r2; ++r) {
        if (g.rowHeight(r) <= 0)
            continue;
        for (int c = c1; c <= c2; ++c) {
            if (g.colWidth(c) <= 0 || mm.id(r, c) >= 0)
                continue;
            QString text = s.text(r, c);
            if (opt.printing == false && text.isEmpty()) {
                const GridStyle& st = s.Style();
                if (c == 0 && r > 0 && st.DisplayRowNumbers)
                    text = QString::number(r);
                else if (r == 0 && c > 0 && st.DisplayColumnLetters) {
                    QString letters;
                    for (int n = c; n > 0; n = (n - 1) / 26)
                        letters.prepend(QChar(u'A' + (n - 1) % 26));
                    text = letters;
                }
                if (!text.isEmpty()) {
                    QRectF rc = cellRect(r, c);
                    usePainterFont(textFontFor(s.DefaultFont()));
                    p.drawText(rc, Qt::AlignCenter, text);
                    continue;
                }
            }
            if (text.isEmpty())
                continue;
            QRectF rc = cellRect(r, c);
            QRectF area = rc;
            // A one-line, left-placed text flows over empty cells to its right.
            const int h = Align::horizontal(s.alignment(r, c));
            if (!s.wrap(r, c) && (h == Align::Left || (h == Align::General && s.kind(r, c) == ValueKind::Text))
                && !text.contains(u'\n') && !text.contains(u'\r')) {
                TextFont& f = textFontFor(s.cellFont(r, c));
                if (!f.oneLine.fits(text, area.width() - 2 * kPad)) {
                    const double need = f.fm.horizontalAdvance(text) + 2 * kPad;
                    int next = c + 1;
                    while (area.width() < need && next < s.Cols() && s.text(r, next).isEmpty()
                           && !s.mergeAt(r, next)) {
                        area.setRight(g.colLeft[next + 1]);
                        ++next;
                    }
                }
            }
            drawText(area, text, r, c);
        }
    }
    for (const CellRange& m : mm.list()) {
        QRectF rc = mergeRect(m);
        drawText(rc, s.mergeText(m), m.r1, m.c1);
    }

    // 4. Lines set on the sheet.
    auto penFor = [](int style) {
        QPen pen(Qt::black);
        pen.setWidthF(style == Thick ? 2.0 : 1.0);
        pen.setCapStyle(Qt::SquareCap);
        return pen;
    };
    for (int lr = r1; lr <= r2 + 1; ++lr)
        for (int c = c1; c <= c2; ++c) {
            const int style = s.hLine(lr, c);
            if (!style || g.colWidth(c) <= 0)
                continue;
            const int above = mm.id(lr - 1, c);
            if (above >= 0 && above == mm.id(lr, c))
                continue;
            p.setPen(penFor(style));
            const double y = g.rowTop[lr];
            p.drawLine(QPointF(g.colLeft[c], y), QPointF(g.colLeft[c + 1], y));
        }
    for (int r = r1; r <= r2; ++r) {
        if (g.rowHeight(r) <= 0)
            continue;
        for (int lc = c1; lc <= c2 + 1; ++lc) {
            const int style = s.vLine(r, lc);
            if (!style)
                continue;
            const int left = mm.id(r, lc - 1);
            if (left >= 0 && left == mm.id(r, lc))
                continue;
            p.setPen(penFor(style));
            const double x = g.colLeft[lc];
            p.drawLine(QPointF(x, g.rowTop[r]), QPointF(x, g.rowTop[r + 1]));
        }
        for (int c = c1; c <= c2; ++c) {
            for (bool up : {true, false}) {
                const int style = s.diagonal(r, c, up);
                if (!style)
                    continue;
                const int id = mm.id(r, c);
                if (id >= 0 && (mm.list()[id].r1 != r || mm.list()[id].c1 != c))
                    continue;
                QRectF rc = id >= 0 ? mergeRect(mm.list()[id]) : cellRect(r, c);
                p.setPen(penFor(style));
                if (up)
                    p.drawLine(rc.bottomLeft(), rc.topRight());
                else
                    p.drawLine(rc.topLeft(), rc.bottomRight());
            }
        }
    }
}

// ---------------------------------------------------------------- pages

QPageLayout pageLayoutFor(const PageSettings& page)
{
    const double cmToMm = 10.0;
    QMarginsF margins(std::max(0.0, page.LeftMargin) * cmToMm, std::max(0.0, page.TopMargin) * cmToMm,
                      std::max(0.0, page.RightMargin) * cmToMm, std::max(0.0, page.BottomMargin) * cmToMm);
    QPageLayout layout(QPageSize(paperId(page.PaperSize)),
                       page.Orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
    return layout;
}

QSizeF printableSize(const PageSettings& page)
{
    QRectF mm = pageLayoutFor(page).paintRect(QPageLayout::Millimeter);
    return QSizeF(mm.width() / 25.4 * 96.0, mm.height() / 25.4 * 96.0);
}

namespace {

// Splits the units 1 .. count - 1 (columns or rows) into runs of whole units
// that fit the length; units of size 0 are hidden and skipped. A unit larger
// than the length gets a run of its own.
template <typename SizeOf>
std::vector<std::pair<int, int>> splitIntoRuns(int count, SizeOf sizeOf, double length)
{
    std::vector<std::pair<int, int>> runs;
    int start = -1;
    int last = -1;
    double used = 0;
    for (int i = 1; i < count; ++i) {
        const double size = sizeOf(i);
        if (size <= 0)
            continue;
        if (start >= 0 && used + size > length + 1e-6) {
            runs.emplace_back(start, last);
            start = -1;
        }
        if (start < 0) {
            start = i;
            used = 0;
        }
        used += size;
        last = i;
    }
    if (start >= 0)
        runs.emplace_back(start, last);
    return runs;
}

} // namespace

namespace {

// The printed width of the columns, column 0 left out.
double printedWidth(const SheetGeometry& g)
{
    return g.cols() > 0 ? g.width() - g.colWidth(0) : 0;
}

// The repeated rows of the page setup inside the sheet, or an empty range.
std::pair<int, int> repeatRows(const Sheet& s)
{
    const PageSettings& page = s.PageSetup();
    if (!page.HasRepeatRows() || page.RepeatFirstRow >= s.Rows())
        return {1, 0};
    return {page.RepeatFirstRow, std::min(page.RepeatLastRow, s.Rows() - 1)};
}

// The first of the rows at the sheet's end that print no text (hidden
// rows print none); Rows() when the last shown row prints one. Row 0, the
// heading on every page, is not one of them.
int firstOfTextlessTail(const Sheet& s, const SheetGeometry& g)
{
    int r = s.Rows();
    while (r > 1) {
        const int row = r - 1;
        if (g.rowHeight(row) > 0)
            for (int c = 1; c < s.Cols(); ++c)
                if (g.colWidth(c) > 0 && !s.text(row, c).isEmpty())
                    return r;
        r = row;
    }
    return r;
}

} // namespace

double printScale(const Sheet& s, const SheetGeometry& g, QSizeF printable)
{
    const double width = printedWidth(g);
    if (!s.PageSetup().FitToWidth || width <= printable.width() || width <= 0)
        return 1.0;
    return printable.width() / width;
}

std::vector<PageSpan> paginate(const Sheet& s, const SheetGeometry& g, QSizeF printable)
{
    printable /= printScale(s, g, printable);
    const double header = s.rowHasText(0) ? g.rowHeight(0) : 0;
    const double bodyHeight = std::max(1.0, printable.height() - header);
    const auto [repeatFirst, repeatLast] = repeatRows(s);
    const double repeatHeight = repeatLast >= repeatFirst ? g.rowTop[repeatLast + 1] - g.rowTop[repeatFirst] : 0;
    // Bands of whole columns (one, when fitted to the width), pages of whole rows.
    const auto bands = splitIntoRuns(s.Cols(), [&](int c) { return g.colWidth(c); }, printable.width());
    struct RowPage {
        int first, last;
        bool repeat;
    };
    std::vector<RowPage> rowPages;
    double used = 0, room = 0;
    // Whether a page starting at row r has the repeated rows above it: when
    // it starts below them and they leave room for a row of `size`.
    const int repeatUntil = s.PageSetup().RepeatUntilRow;
    const auto repeatsAt = [&](int r, double size) {
        return repeatHeight > 0 && r > repeatLast && (repeatUntil <= 0 || r <= repeatUntil)
               && repeatHeight + size <= bodyHeight + 1e-6;
    };
    // Rows at the sheet's end that print no text (a table's empty closing
    // row) close the list as its closing rows do: they never start a page
    // of their own under the repeated headings, but take the last row with
    // a text along with them.
    const int tail = firstOfTextlessTail(s, g);
    int footer = s.PageSetup().FooterRow;
    if (tail < s.Rows() && (footer < 1 || footer > tail))
        footer = tail;
    bool footerSeen = footer < 1;
    for (int r = 1; r < s.Rows(); ++r) {
        const double size = g.rowHeight(r);
        if (size <= 0)
            continue;
        if (!footerSeen && r >= footer) {
            footerSeen = true;
            // The closing rows that would not fit under the page's rows start
            // a page with the last shown row before them; when even that page
            // cannot hold them all (or the row is the page's only one) they
            // run on as any rows.
            const double footerHeight = g.rowTop[s.Rows()] - g.rowTop[r];
            if (!rowPages.empty() && used + footerHeight > room + 1e-6) {
                RowPage& page = rowPages.back();
                int before = r - 1;
                while (before > page.first && g.rowHeight(before) <= 0)
                    --before;
                const double moved = g.rowHeight(before) + footerHeight;
                const bool repeat = repeatsAt(before, g.rowHeight(before));
                if (before > page.first && moved <= bodyHeight - (repeat ? repeatHeight : 0) + 1e-6) {
                    page.last = before - 1;
                    rowPages.push_back(RowPage{before, r, repeat});
                    room = bodyHeight - (repeat ? repeatHeight : 0);
                    used = g.rowTop[r + 1] - g.rowTop[before];
                    continue;
                }
            }
        }
        if (!rowPages.empty() && used + size > room + 1e-6) {
            // The repeated rows head the rows under them: a page never ends
            // inside them or right after them, they go to the next page
            // with the first row below them.
            int start = r;
            if (r > repeatFirst && r <= repeatLast + 1 && repeatFirst > rowPages.back().first)
                start = repeatFirst;
            rowPages.back().last = start - 1;
            rowPages.push_back(RowPage{start, r, false});
            if (start < r) {
                RowPage& page = rowPages.back();
                page.repeat = false;
                room = bodyHeight;
                used = g.rowTop[r + 1] - g.rowTop[start];
                continue;
            }
        } else if (rowPages.empty()) {
            rowPages.push_back(RowPage{r, r, false});
        } else {
            rowPages.back().last = r;
            used += size;
            continue;
        }
        // A new page: the repeated rows go above it when it starts below
        // them and they leave room for a row.
        RowPage& page = rowPages.back();
        page.repeat = repeatsAt(r, size);
        room = bodyHeight - (page.repeat ? repeatHeight : 0);
        used = size;
    }
    // A page's last row is the last shown row before the next page.
    for (RowPage& page : rowPages)
        while (page.last > page.first && g.rowHeight(page.last) <= 0)
            --page.last;
    // Where the closing rows could not take a row along (a page's only
    // row), a last page that prints no text is left out: no page holds
    // headings alone.
    while (rowPages.size() > 1 && rowPages.back().first >= tail)
        rowPages.pop_back();

    std::vector<PageSpan> pages;
    for (const auto& band : bands)
        for (const RowPage& rows : rowPages)
            pages.push_back(PageSpan{rows.first, rows.last, band.first, band.second, rows.repeat});
    if (pages.empty())
        pages.push_back(PageSpan{});
    return pages;
}

void orientByShape(Sheet& s)
{
    PageSettings portrait = s.PageSetup();
    portrait.Orientation = Portrait;
    SheetGeometry g;
    g.build(s);
    s.PageSetup().Orientation = printedWidth(g) > printableSize(portrait).width() + 1e-6 ? Landscape : Portrait;
}

namespace {
void paintPage(QPainter& p, const Sheet& s, const SheetGeometry& g, const PageSpan& page)
{
    PaintOptions opt;
    // The fonts are made for the device the painter draws on, whatever its
    // transform (a printer, a preview's screen).
    opt.deviceDpi = p.device() ? p.device()->logicalDpiY() : 96;
    opt.printing = true;
    if (page.lastRow < page.firstRow || page.lastCol < page.firstCol)
        return;
    const double x0 = g.colLeft[page.firstCol];
    const double bandWidth = g.colLeft[page.lastCol + 1] - x0;
    double top = 0;
    constexpr double slack = 1.5; // room for the thick lines on the edges
    auto paintRows = [&](int r1, int r2) {
        const double y = g.rowTop[r1];
        const double h = g.rowTop[r2 + 1] - y;
        p.save();
        p.translate(-x0, top - y);
        p.setClipRect(QRectF(x0 - slack, y - slack, bandWidth + 2 * slack, h + 2 * slack), Qt::IntersectClip);
        paintCells(p, s, g, r1, r2, page.firstCol, page.lastCol, opt);
        p.restore();
        top += h;
    };
    if (s.rowHasText(0))
        paintRows(0, 0);
    if (page.repeat) {
        const auto [repeatFirst, repeatLast] = repeatRows(s);
        paintRows(repeatFirst, repeatLast);
    }
    paintRows(page.firstRow, page.lastRow);
}
} // namespace

PrintedPages::PrintedPages(const Sheet& s, const FitProgress& fitting)
    : m_sheet(&s), m_layout(pageLayoutFor(s.PageSetup()))
{
    m_geo.build(s);
    const QSizeF printable = printableSize(s.PageSetup());
    // A sheet too wide for the page at a legible size prints from a copy
    // whose columns share the page.
    if (s.PageSetup().FitToWidth && printedWidth(m_geo) > printable.width() / minimumPrintScale(s) + 1e-6) {
        if (fitting)
            fitting(0);
        auto copy = std::make_shared<Sheet>(s);
        if (fitColumnsToPage(*copy, true, false, fitting)) {
            m_fitted = copy;
            m_sheet = m_fitted.get();
            m_geo.build(*m_sheet);
        }
    }
    m_scale = printScale(*m_sheet, m_geo, printable);
    m_pages = paginate(*m_sheet, m_geo, printable);
}

void PrintedPages::paint(QPainter& p, int page, qreal dotsPerInch) const
{
    p.save();
    p.scale(dotsPerInch / 96.0 * m_scale, dotsPerInch / 96.0 * m_scale);
    paintPage(p, *m_sheet, m_geo, span(page));
    p.restore();
}

bool renderPages(QPagedPaintDevice& device, const PrintedPages& pages, int first, int last, const PageDrawn& drawn)
{
    device.setPageLayout(pages.layout());
    const int count = pages.count();
    first = std::clamp(first, 1, count);
    last = last <= 0 ? count : std::clamp(last, first, count);
    QPainter p;
    if (!p.begin(&device))
        return false;
    // The painter starts at the corner of the margins.
    const qreal dpi = device.logicalDpiX();
    bool whole = true;
    for (int i = first; i <= last; ++i) {
        if (i > first)
            device.newPage();
        pages.paint(p, i, dpi);
        if (drawn && !drawn(i - first + 1)) {
            whole = false;
            break;
        }
    }
    return p.end() && whole;
}

bool renderPages(QPagedPaintDevice& device, const Sheet& s, int first, int last)
{
    return renderPages(device, PrintedPages(s), first, last);
}

RezultatScriere renderPdf(const QString& path, const PrintedPages& pages, int first, int last, const PageDrawn& drawn)
{
    return ScrieIntreg(path, [&](const QString& temporar) {
        QFile file(temporar);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            JurnalizeazaEroare(QStringLiteral("%1: %2").arg(temporar, file.errorString()));
            return RezultatScriere::Esuat(QStringLiteral("Fisierul nu a putut fi facut."));
        }
        bool whole = false;
        bool oprit = false;
        {
            // Each page's content passes through buffers of its own size: they
            // stay in the process from page to page.
            const PastreazaMemoria pastreaza;
            QPdfWriter writer(&file);
            writer.setResolution(600);
            writer.setCreator(QStringLiteral("Kestrova105"));
            whole = renderPages(writer, pages, first, last, [&](int gata) {
                oprit = drawn && !drawn(gata);
                return !oprit;
            });
        }
        if (oprit)
            return RezultatScriere::Anulat();
        // The PDF writer does not report a failed write of its device.
        const bool scris = file.flush() && file.error() == QFileDevice::NoError;
        if (!scris)
            JurnalizeazaEroare(QStringLiteral("%1: %2").arg(temporar, file.errorString()));
        file.close();
        if (!whole || !scris)
            return RezultatScriere::Esuat();
        const QString verificare = VerificaPdf(temporar);
        return verificare.isEmpty() ? RezultatScriere::Reusit() : RezultatScriere::Esuat(verificare);
    });
}

RezultatScriere renderPdf(const QString& path, const Sheet& s, int first, int last)
{
    return renderPdf(path, PrintedPages(s), first, last);
}

int pageCount(const Sheet& s)
{
    return PrintedPages(s).count();
}

} // namespace kestrova::grid
