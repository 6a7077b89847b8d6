/*
 * Drives LibreOffice and the pdfinfo, pdftotext and pdftoppm tools as child processes and turns
 * their output into values a test can compare. convertWithCalc writes the converted files into a
 * work folder; readFods then parses a flat ODS file into a CalcSheet, and the pdf functions read
 * pages, text, words and font sizes out of a PDF. clippedWord joins two views of one PDF: the word
 * boxes pdfWords gives and the page pictures pdftoppm draws, which wordCut inspects pixel by
 * pixel. The functions that hand back a reason as text return an empty string on success. They
 * share no state beyond the files on disk, so a conversion has to finish before its result is
 * read.
 */
#include "support/calcreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <cmath>
#include <vector>

namespace kestrova::test {

namespace {

// The unit is found by suffix and cut off before the number is read: "2.54cm" becomes 2.54 * (1 /
// 2.54) = 1. An empty string or a unit missing from the table gives 0, which callers cannot tell
// from a real zero length.
double toInches(const QString& length)
{
    static const QList<QPair<QString, double>> units = {{"in", 1.0}, {"cm", 1 / 2.54}, {"mm", 1 / 25.4}, {"pt", 1 / 72.0}};
    for (const auto& [unit, factor] : units)
        if (length.endsWith(unit))
            return length.chopped(unit.size()).toDouble() * factor;
    return 0;
}

// "0.74pt solid #000000" gives 0.74; "none" gives 0.
double lineWidth(const QString& border)
{
    if (border.isEmpty() || border == u"none")
        return 0;
    // The width is the first word of the border. toInches divides points by 72, so the factor 72
    // brings the result back to points whatever unit the file used.
    return toInches(border.section(u' ', 0, 0)) * 72.0;
}

// Looks the attribute up by its qualified name, prefix included. A missing attribute gives an
// empty string, which toInt turns into 0; callers reading a repeat or span count raise that to 1
// with std::max.
QString attr(const QXmlStreamReader& x, const char* name)
{
    return x.attributes().value(QLatin1String(name)).toString();
}

// The text of a text:p up to its end, blanks and tabs spelt out.
QString paragraph(QXmlStreamReader& x)
{
    QString text;
    // The reader already stands on the text:p start, which is the 1 counted here. Nested spans
    // raise and lower the depth, so their text is gathered too, and the loop leaves the reader on
    // the paragraph's own end element, where readFods goes on.
    int depth = 1;
    while (depth > 0 && !x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++depth;
            if (x.qualifiedName() == u"text:s")
                text += QString(std::max(1, attr(x, "text:c").toInt()), u' ');
            else if (x.qualifiedName() == u"text:tab")
                text += u'\t';
            else if (x.qualifiedName() == u"text:line-break")
                text += u'\n';
        } else if (x.isEndElement()) {
            --depth;
        } else if (x.isCharacters()) {
            text += x.text();
        }
    }
    return text;
}

} // namespace

// Column letters have no zero digit, hence the c - 1 at each step. Column 28 gives 27 % 26 = 1,
// "B", then c = 27 / 26 = 1, "A", so "AB"; column 26 gives "Z" and stops. Columns count from 1; 0
// would give no letters.
QString cellName(int row, int col)
{
    QString letters;
    for (int c = col; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

// Names each merged range once, from its top left cell: a cell at row 2, column 3 spanning two
// columns gives "C2:D2". Covered cells are the ones hidden under a merge and are passed over.
QStringList CalcSheet::merges() const
{
    QStringList out;
    for (auto r = cells.begin(); r != cells.end(); ++r)
        for (auto c = r->begin(); c != r->end(); ++c)
            if (!c->covered && (c->colSpan > 1 || c->rowSpan > 1))
                out << cellName(r.key(), c.key()) + u':' + cellName(r.key() + c->rowSpan - 1, c.key() + c->colSpan - 1);
    return out;
}

// Converts the whole batch in one run of Calc. `format` serves both as the target given to Calc
// and as the extension looked for afterwards, so it has to be a bare extension such as "pdf".
// Files sharing a base name would land on the same output.
QString convertWithCalc(const QStringList& files, const QString& work, const QString& format)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return QStringLiteral("soffice is not installed (scripts/install-deps.sh installs libreoffice-calc)");
    QProcess p;
    // A user profile inside the work folder keeps this run apart from the user's own settings and
    // from an office already open on the desktop, whose profile would be locked.
    QStringList args = {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(QDir(work).filePath("profile")).toString(),
                        QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), work};
    args += files;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(soffice, args);
    // A ceiling for a hung Calc only: a batch of lists takes minutes on two
    // busy cores.
    if (!p.waitForFinished(900000)) {
        // The second wait lets the killed process end before the function returns.
        p.kill();
        p.waitForFinished();
        return QStringLiteral("soffice did not finish");
    }
    // Success is judged by the output file being there, not by the exit code. completeBaseName
    // drops only the last suffix, so "a.b.xls" is expected as "a.b.pdf". The merged channels put
    // Calc's error output into the message.
    for (const QString& f : files) {
        const QString out = QDir(work).filePath(QFileInfo(f).completeBaseName() + u'.' + format);
        if (!QFileInfo::exists(out))
            return QStringLiteral("Calc wrote no %1: %2").arg(out, QString::fromLocal8Bit(p.readAll()));
    }
    return {};
}

namespace {

// Gives an empty string when the program cannot be started or runs past two minutes. The exit code
// is not looked at, so callers meet a failed tool as text without what they search for.
QString output(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Reads the number after the six characters of "Pages:". The result is -1 when no such line came,
// for instance because pdfinfo could not run, so it differs from any real count.
int pdfPages(const QString& path)
{
    for (const QString& line : output(QStringLiteral("pdfinfo"), {path}).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// A `last` of 0 or less leaves the upper limit out and reads to the end of the document. The final
// "-" sends the text to standard output, where output() picks it up.
QString pdfText(const QString& path, int first, int last)
{
    QStringList args = {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(first)};
    if (last > 0)
        args << QStringLiteral("-l") << QString::number(last);
    return output(QStringLiteral("pdftotext"), args << path << QStringLiteral("-"));
}

QList<PdfWord> pdfWords(const QString& path)
{
    const QString html = output(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // One pattern matches either a page tag (groups 1 and 2) or a word (groups 3 to 7), so matches
    // come in document order and a word belongs to the last page tag before it.
    static const QRegularExpression element(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
        "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    double width = 0, height = 0;
    for (auto it = element.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            width = m.captured(1).toDouble();
            height = m.captured(2).toDouble();
            continue;
        }
        QString w = m.captured(7);
        w.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&apos;"), QLatin1String("'"));
        w.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        // The ampersand has to be decoded last: a printed "&lt;" arrives as "&amp;lt;", and
        // decoding "&amp;" first would turn it into "<".
        w.replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.append({page, m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5).toDouble(),
                      m.captured(6).toDouble(), w, width, height});
    }
    return words;
}

// Searches the raw bytes of the file instead of parsing its structure, so it relies on page
// objects standing in the file uncompressed and in page order. An unreadable file gives an empty
// list, and a page whose stream is not found adds no sizes but still keeps its number.
QList<PdfTextSize> pdfTextSizes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = f.readAll();
    // The pages in order, each with its content stream's object number.
    QList<int> pages;
    {
        // The word boundary after "Page" keeps the "/Pages" tree nodes out. Latin-1 maps one byte
        // to one character, so binary data in between does no harm to the search.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b[^>]*?/Contents\\s+(\\d+)\\s+0\\s+R"));
        const QString text = QString::fromLatin1(pdf);
        for (auto it = page.globalMatch(text); it.hasNext();)
            pages << it.next().captured(1).toInt();
    }
    // A font size counts only when a string or an array of strings follows the Tf operator
    // directly, so a font chosen without text being shown right after it is left out.
    static const QRegularExpression run(QStringLiteral("/F\\d+\\s+([\\d.]+)\\s+Tf\\s*(?:<|\\[|\\()"));
    QList<PdfTextSize> sizes;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // "N 0 obj << ... /Filter/FlateDecode ... >> stream ... endstream".
        const QByteArray head = QByteArray::number(pages[i]) + " 0 obj";
        // The line break in front keeps object 2 from being found inside "12 0 obj".
        qsizetype at = pdf.indexOf("\n" + head);
        if (at < 0)
            continue;
        const qsizetype dict = at + head.size() + 1;
        qsizetype start = pdf.indexOf("stream", dict);
        if (start < 0)
            continue;
        // Only the bytes between the object's header and its "stream" keyword are searched, so a
        // filter named by another object does not count.
        const bool deflated = pdf.mid(dict, start - dict).contains("FlateDecode");
        start += 6;
        while (start < pdf.size() && (pdf[start] == '\r' || pdf[start] == '\n'))
            ++start;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            continue;
        QByteArray stream = pdf.mid(start, end - start);
        if (deflated) {
            // qUncompress takes zlib data after its expected size (a hint).
            const quint32 hint = quint32(stream.size()) * 8;
            QByteArray sized(4, '\0');
            // The size goes in front as four bytes, highest first: a stream of 1000 bytes gives
            // the hint 8000, written 00 00 1F 40. Data that cannot be unpacked comes back empty
            // and yields no sizes.
            sized[0] = char(hint >> 24);
            sized[1] = char(hint >> 16);
            sized[2] = char(hint >> 8);
            sized[3] = char(hint);
            stream = qUncompress(sized + stream);
        }
        const QString text = QString::fromLatin1(stream);
        for (auto it = run.globalMatch(text); it.hasNext();)
            sizes.append({int(i) + 1, it.next().captured(1).toDouble()});
    }
    return sizes;
}

namespace {

// Why a word does not print whole on the page's picture, or "".
QString wordCut(const QImage& page, double dotsPerPoint, const PdfWord& w)
{
    // A rule is drawn solid; a letter's thin stroke at a small size may come
    // out grey.
    const auto darker = [&page](int x, int y, int than) {
        // A point off the page counts as not dark, so the probes that reach past a word's box need
        // no bounds check of their own.
        return x >= 0 && y >= 0 && x < page.width() && y < page.height() && qGray(page.pixel(x, y)) < than;
    };
    const auto dark = [&](int x, int y) { return darker(x, y, 128); };
    // Points become pixels, rounded outwards, with both ends inclusive. At 200 dpi a word from
    // 10.2 to 30.1 points covers 28.3 to 83.6, so columns 28 to 83.
    const int x1 = int(std::floor(w.x1 * dotsPerPoint)), x2 = int(std::ceil(w.x2 * dotsPerPoint)) - 1;
    const int y1 = int(std::floor(w.y1 * dotsPerPoint)), y2 = int(std::ceil(w.y2 * dotsPerPoint)) - 1;
    const int h = y2 - y1 + 1;
    // A horizontal rule: a row dark from before the word to after it, inside
    // the word's letters (not at its box's edges, where the cell's own
    // lines may run).
    std::vector<char> ruleRow(std::size_t(h), 0), ruleColumn(std::size_t(x2 - x1 + 1), 0);
    // The row must be dark two pixels beyond the word on both sides, which a letter's own bar
    // inside the box does not reach.
    for (int y = y1; y <= y2; ++y) {
        bool all = true;
        for (int x = x1 - 2; x <= x2 + 2 && all; ++x)
            all = dark(x, y);
        if (!all)
            continue;
        // Marked even when the rule is near the edge and accepted, so that ink() does not take a
        // cell's line for part of a letter. With h = 32, rows y1 + 9 to y2 - 9 count as inside the
        // letters.
        ruleRow[std::size_t(y - y1)] = 1;
        if (y > y1 + h / 4 && y < y2 - h / 4)
            return QStringLiteral("a rule runs through it");
    }
    // A vertical rule: a column dark over the word's whole height.
    for (int x = x1; x <= x2; ++x) {
        bool all = true;
        for (int y = y1; y <= y2 && all; ++y)
            all = dark(x, y);
        if (!all)
            continue;
        // Marked for ink() as the rows are. A dark column among the two outermost on either side
        // is accepted as the cell's own line.
        ruleColumn[std::size_t(x - x1)] = 1;
        if (x > x1 + 1 && x < x2 - 1)
            return QStringLiteral("a rule runs down through it");
    }
    // Ink, rules aside, in the upper and lower half of the letters' body
    // (from the baseline up to about the height of an "x") and at both ends.
    const double em = h / 1.12;
    // The baseline and the bands below are fractions of the box height. For h = 28, em is 25 and
    // the baseline lies 5.25 pixels above y2; the upper band then runs from 12.5 to 6.75 pixels
    // above the baseline and the lower one from 5.75 down to it.
    const double base = y2 - 0.21 * em;
    // One pixel darker than 192 outside the marked rules is enough. The box limits are tested
    // before the two vectors are indexed, because the rounded band may reach past the box.
    const auto ink = [&](int left, int right, double top, double bottom) {
        for (int y = int(std::floor(top)); y <= int(std::ceil(bottom)); ++y)
            for (int x = left; x <= right; ++x)
                if (y >= y1 && y <= y2 && x >= x1 && x <= x2 && !ruleRow[std::size_t(y - y1)]
                    && !ruleColumn[std::size_t(x - x1)] && darker(x, y, 192))
                    return true;
        return false;
    };
    // An end: a third of the box and more (a box runs past its last
    // letter's ink by the letter's side bearing).
    const int end = std::max((x2 - x1 + 1) * 7 / 20, 1);
    if (!ink(x1, x2, base - 0.5 * em, base - 0.27 * em))
        return QStringLiteral("its upper half is cut off");
    if (!ink(x1, x2, base - 0.23 * em, base))
        return QStringLiteral("its lower half is cut off");
    // The ends are probed over a taller band than the halves, so ink at either height will do for
    // the first or last letter.
    if (!ink(x1, x1 + end, base - 0.7 * em, base))
        return QStringLiteral("its start is cut off");
    if (!ink(x2 - end, x2, base - 0.7 * em, base))
        return QStringLiteral("its end is cut off");
    return {};
}

} // namespace

// Returns a description of the first word that does not print whole, or an empty string. Failing
// to render also gives a message, so a non-empty result is not proof of a cut word. `words` has to
// come from the same PDF, since page numbers and boxes are used as they are.
QString clippedWord(const QString& path, const QList<PdfWord>& words, const QString& work)
{
    constexpr int dpi = 200;
    const QString prefix = QDir(work).filePath(QFileInfo(path).completeBaseName() + QStringLiteral("-ink"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi), path, prefix});
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        return QStringLiteral("pdftoppm could not render %1").arg(path);
    // pdftoppm numbers the pages with as many digits as the last one has.
    QStringList pages = QDir(work).entryList({QFileInfo(prefix).fileName() + QStringLiteral("-*.pgm")}, QDir::Files,
                                             QDir::Name);
    // Page numbers start at 1, so 0 means that no picture is loaded yet. A picture is loaded only
    // when the page changes, which is cheap as long as the words are grouped by page.
    int shown = 0;
    QImage page;
    for (const PdfWord& w : words) {
        int letters = 0;
        for (const QChar ch : w.text)
            letters += ch.isLetterOrNumber() ? 1 : 0;
        // Words with fewer than two letters or digits, such as "-" or "5.", are passed over:
        // wordCut expects ink in both halves and at both ends, which a lone mark need not have.
        if (letters < 2)
            continue;
        if (w.page != shown) {
            if (w.page < 1 || w.page > pages.size() || !page.load(QDir(work).filePath(pages[w.page - 1])))
                return QStringLiteral("page %1 of %2 was not rendered").arg(w.page).arg(path);
            shown = w.page;
        }
        if (const QString why = wordCut(page, dpi / 72.0, w); !why.isEmpty())
            return QStringLiteral("\"%1\" on page %2 at (%3, %4): %5")
                .arg(w.text)
                .arg(w.page)
                .arg(w.x1, 0, 'f', 1)
                .arg(w.y1, 0, 'f', 1)
                .arg(why);
    }
    return {};
}

// Reads the first table of the file, its styles and its page layout. The sheet is filled without
// being cleared, so callers should pass a fresh one. Column widths and row heights are looked up
// as soon as the table names them, which relies on the styles standing before the table, as they
// do in flat ODS.
bool readFods(const QString& path, CalcSheet& sheet, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    QXmlStreamReader x(&file);
    // The first two maps lead from a table's style to its master page and on to its page layout.
    // They are followed only after the whole file is read, so the order of those elements does not
    // matter.
    QMap<QString, QString> tableMasterPage, masterLayout, columnStyleWidth, rowStyleHeight;
    struct Layout {
        QString orientation, scale, pagesWide;
        double width = 0, height = 0, left = 0, top = 0;
    };
    QMap<QString, Layout> layouts;
    QString currentStyle, currentFamily, currentLayout, firstTableStyle;
    std::vector<QString> columnDefaults; // default cell style per column, from 1
    int tables = 0, row = 0, col = 0, rowRepeat = 1;
    bool inFirstTable = false;

    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement()) {
            // A repeated row is stored once, under its first number, and the counter then jumps
            // over the rest: row 5 repeated three times leaves 7 here, so the next row is 8.
            if (x.qualifiedName() == u"table:table")
                inFirstTable = false;
            else if (inFirstTable && x.qualifiedName() == u"table:table-row")
                row += rowRepeat - 1;
            continue;
        }
        if (!x.isStartElement())
            continue;
        const auto name = x.qualifiedName();
        if (name == u"style:style") {
            // Remembered because the property elements that follow are children of this style and
            // do not name it. The family test on them keeps the text properties of other kinds of
            // style out of the cell styles.
            currentStyle = attr(x, "style:name");
            currentFamily = attr(x, "style:family");
            if (currentFamily == u"table")
                tableMasterPage[currentStyle] = attr(x, "style:master-page-name");
        } else if (name == u"style:table-cell-properties" && currentFamily == u"table-cell") {
            CalcStyle& s = sheet.styles[currentStyle];
            const QString all = attr(x, "fo:border");
            // The shorthand goes first and the single sides override it. They are tested by
            // presence, not by value, so that a side set to "none" becomes 0 instead of keeping
            // the shorthand's width.
            if (!all.isEmpty())
                s.top = s.bottom = s.left = s.right = lineWidth(all);
            if (x.attributes().hasAttribute(QLatin1String("fo:border-top"))) s.top = lineWidth(attr(x, "fo:border-top"));
            if (x.attributes().hasAttribute(QLatin1String("fo:border-bottom"))) s.bottom = lineWidth(attr(x, "fo:border-bottom"));
            if (x.attributes().hasAttribute(QLatin1String("fo:border-left"))) s.left = lineWidth(attr(x, "fo:border-left"));
            if (x.attributes().hasAttribute(QLatin1String("fo:border-right"))) s.right = lineWidth(attr(x, "fo:border-right"));
            s.wrap = attr(x, "fo:wrap-option") == u"wrap";
            const QString back = attr(x, "fo:background-color");
            s.background = back == u"transparent" ? QString() : back;
        } else if (name == u"style:paragraph-properties" && currentFamily == u"table-cell") {
            sheet.styles[currentStyle].horizontal = attr(x, "fo:text-align");
        } else if (name == u"style:text-properties" && currentFamily == u"table-cell") {
            CalcStyle& s = sheet.styles[currentStyle];
            s.bold = attr(x, "fo:font-weight") == u"bold";
            // Cuts off a two-letter unit, so "8pt" gives 8; a missing size gives 0.
            s.fontSize = attr(x, "fo:font-size").chopped(2).toDouble();
        } else if (name == u"style:table-column-properties") {
            columnStyleWidth[currentStyle] = attr(x, "style:column-width");
        } else if (name == u"style:table-row-properties") {
            rowStyleHeight[currentStyle] = attr(x, "style:row-height");
        } else if (name == u"style:page-layout") {
            currentLayout = attr(x, "style:name");
        } else if (name == u"style:page-layout-properties") {
            Layout& l = layouts[currentLayout];
            l.orientation = attr(x, "style:print-orientation");
            l.scale = attr(x, "style:scale-to");
            l.pagesWide = attr(x, "style:scale-to-X");
            // The same setting may come under either of two prefixes; the second is read only when
            // the first is absent or empty.
            if (l.pagesWide.isEmpty())
                l.pagesWide = attr(x, "loext:scale-to-X");
            l.width = toInches(attr(x, "fo:page-width"));
            l.height = toInches(attr(x, "fo:page-height"));
            l.left = toInches(attr(x, "fo:margin-left"));
            l.top = toInches(attr(x, "fo:margin-top"));
        } else if (name == u"style:master-page") {
            masterLayout[attr(x, "style:name")] = attr(x, "style:page-layout-name");
        } else if (name == u"table:table") {
            inFirstTable = ++tables == 1;
            if (inFirstTable)
                firstTableStyle = attr(x, "table:style-name");
        } else if (inFirstTable && name == u"table:table-column") {
            const int repeat = std::max(1, attr(x, "table:number-columns-repeated").toInt());
            // One element can stand for a very long run of identical columns; the limit of 1024
            // keeps such a run from filling the maps.
            for (int i = 0; i < repeat && columnDefaults.size() < 1024; ++i) {
                columnDefaults.push_back(attr(x, "table:default-cell-style-name"));
                const int c = int(columnDefaults.size());
                if (attr(x, "table:visibility") == u"collapse")
                    sheet.hiddenColumns[c] = true;
                sheet.columnWidthIn[c] = toInches(columnStyleWidth.value(attr(x, "table:style-name")));
            }
        } else if (inFirstTable && name == u"table:table-row") {
            ++row;
            col = 0;
            sheet.rowHeightIn[row] = toInches(rowStyleHeight.value(attr(x, "table:style-name")));
            if (attr(x, "table:visibility") == u"collapse")
                sheet.hiddenRows[row] = true;
            // Kept until the row's end element, where the row counter is moved on by it.
            rowRepeat = std::max(1, attr(x, "table:number-rows-repeated").toInt());
        } else if (inFirstTable && (name == u"table:table-cell" || name == u"table:covered-table-cell")) {
            const int repeat = std::max(1, attr(x, "table:number-columns-repeated").toInt());
            CalcCell cell;
            cell.covered = name == u"table:covered-table-cell";
            cell.type = attr(x, "office:value-type");
            cell.value = attr(x, "office:value");
            cell.formula = attr(x, "table:formula");
            cell.style = attr(x, "table:style-name");
            cell.colSpan = std::max(1, attr(x, "table:number-columns-spanned").toInt());
            cell.rowSpan = std::max(1, attr(x, "table:number-rows-spanned").toInt());
            // The cell's text: its paragraphs up to the cell's end.
            QStringList paragraphs;
            // This loop uses up the cell's whole content, its end element included, so the outer
            // loop goes on with the next cell. Comparing with `name` closes ordinary and covered
            // cells alike.
            while (!x.atEnd()) {
                x.readNext();
                if (x.isEndElement() && x.qualifiedName() == name)
                    break;
                if (x.isStartElement() && x.qualifiedName() == u"text:p")
                    paragraphs << paragraph(x);
            }
            cell.text = paragraphs.join(u'\n');
            for (int i = 0; i < repeat; ++i) {
                ++col;
                if (col > 1024)
                    break;
                CalcCell c = cell;
                // A cell without a style of its own takes its column's default. Columns count from
                // 1 and the vector from 0, so column 3 reads entry 2.
                if (c.style.isEmpty() && col <= int(columnDefaults.size()))
                    c.style = columnDefaults[col - 1];
                // Tested after the default style is filled in, so an empty cell is stored if its
                // column gives it a style. A cell missing from the map had no type, span or style
                // and was not covered.
                if (!c.type.isEmpty() || c.covered || c.colSpan > 1 || c.rowSpan > 1 || !c.style.isEmpty())
                    sheet.cells[row][col] = c;
            }
        }
    }
    // A parse error also ends the loops above, so it shows only here; by then the sheet may be
    // partly filled and should not be used.
    if (x.hasError()) {
        error = x.errorString();
        return false;
    }
    // A link missing from the chain gives a default Layout: empty texts and zero sizes, not an
    // error.
    const Layout l = layouts.value(masterLayout.value(tableMasterPage.value(firstTableStyle)));
    sheet.orientation = l.orientation;
    sheet.scale = l.scale;
    sheet.pagesWide = l.pagesWide;
    sheet.pageWidthIn = l.width;
    sheet.pageHeightIn = l.height;
    sheet.marginLeftIn = l.left;
    sheet.marginTopIn = l.top;
    return true;
}

// Keeps a PDF in `folder` together with a PNG of each page at 100 dpi, named after the PDF. An
// empty result means success.
QString keepPages(const QString& path, const QString& folder)
{
    QDir().mkpath(folder);
    const QString kept = QDir(folder).filePath(QFileInfo(path).fileName());
    // A PDF written into the folder itself stays as it is.
    if (QFileInfo(kept).absoluteFilePath() != QFileInfo(path).absoluteFilePath()) {
        // QFile::copy does not overwrite, so an earlier copy has to go first. The path comparison
        // above matters for this line: with source and target the same file, it would delete the
        // PDF itself.
        QFile::remove(kept);
        if (!QFile::copy(path, kept))
            return QStringLiteral("%1 could not be copied to %2").arg(path, folder);
    }
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), path,
                                           QDir(folder).filePath(QFileInfo(path).completeBaseName())});
    // The wait also fails when pdftoppm could not be started, so a missing tool is reported in the
    // same way as a failed rendering.
    if (!ppm.waitForFinished(120000) || ppm.exitCode() != 0)
        return QStringLiteral("pdftoppm could not render %1").arg(path);
    return {};
}

} // namespace kestrova::test
