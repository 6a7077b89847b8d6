// .ods: the OpenDocument XML written with QXmlStreamWriter, zipped with
// libzip ("mimetype" first and stored, as the format asks).

#include "platform/sheetfile/sheetcells.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/sheetfile/writing.h"
#include "platform/ini/jurnal.h"
#include "platform/ui/ui.h"

#include <zip.h>

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QTemporaryFile>
#include <QXmlStreamWriter>
#include <cstring>
#include <ctime>

namespace kestrova::sheetfile {

using namespace kestrova::grid;

namespace {

// A writer that adds to the end of `bytes` (a writer made on a QByteArray
// would write over it from the start).
class AppendingWriter : public QXmlStreamWriter {
public:
    // The base class is built before m_buffer, so the device cannot be passed to its constructor
    // and is set here, once the buffer exists. The writer only borrows the byte array, which must
    // outlive it.
    explicit AppendingWriter(QByteArray* bytes) : m_buffer(bytes)
    {
        m_buffer.open(QIODevice::WriteOnly | QIODevice::Append);
        setDevice(&m_buffer);
    }
    // Members are destroyed before the base class, so the device is taken away first; otherwise
    // the base would still hold a pointer to a dead buffer.
    ~AppendingWriter() { setDevice(nullptr); }

private:
    QBuffer m_buffer;
};

// The writers emit prefixed names as plain strings and declare no namespace themselves, so a
// prefix used in content.xml or styles.xml has to be declared here. The text starts with a blank
// because it is joined straight onto the root element's name.
const char* const kNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
    " xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\""
    " xmlns:loext=\"urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0\""
    " office:version=\"1.2\"";

// Grid pixels count 96 to the inch: 120 pixels become "1.2500in". QString::number writes a decimal
// point whatever the locale, as the XML needs.
QString inches(double pixels)
{
    return QString::number(pixels / 96.0, 'f', 4) + QStringLiteral("in");
}

QString borderText(int line)
{
    // A value other than Thick or Thin comes out as "none".
    return line == Thick ? QStringLiteral("2.5pt solid #000000")
           : line == Thin ? QStringLiteral("0.75pt solid #000000")
                          : QStringLiteral("none");
}

// A font family as an attribute value: quoted when it holds a blank.
QString familyText(const QString& name)
{
    return name.contains(u' ') ? u'\'' + name + u'\'' : name;
}

// A paragraph's text: runs of blanks that XML would fold, tabs and
// characters XML cannot carry are spelt out.
void writeParagraph(QXmlStreamWriter& w, const QString& line)
{
    w.writeStartElement(QStringLiteral("text:p"));
    const int n = int(line.size());
    QString plain;
    // Plain characters are gathered and written in one go. It must run before an element such as
    // text:s or text:tab is written, or the text before that element would land after it.
    auto flush = [&] {
        if (!plain.isEmpty())
            w.writeCharacters(plain);
        plain.clear();
    };
    // The loop has no step of its own: a run of blanks moves i past the whole run, other
    // characters by one.
    for (int i = 0; i < n;) {
        const QChar ch = line[i];
        if (ch == u' ') {
            int k = 1;
            while (i + k < n && line[i + k] == u' ')
                ++k;
            // A reader drops blanks at the start and end of a paragraph and folds an inner run to
            // one. So an inner run keeps its first blank as plain text and spells out the rest,
            // while a run at either edge is spelt out whole: "a   b" gives "a ", a text:s of 2 and
            // "b"; "  a" gives a text:s of 2 and "a".
            const bool inner = i > 0 && i + k < n;
            if (inner)
                plain += u' ';
            const int spelt = inner ? k - 1 : k;
            if (spelt > 0) {
                flush();
                w.writeEmptyElement(QStringLiteral("text:s"));
                // Without text:c the element stands for one blank, so the count is written from
                // two up.
                if (spelt > 1)
                    w.writeAttribute(QStringLiteral("text:c"), QString::number(spelt));
            }
            i += k;
            continue;
        }
        if (ch == u'\t') {
            flush();
            w.writeEmptyElement(QStringLiteral("text:tab"));
        } else if (ch.unicode() >= 32 && !ch.isNonCharacter()) {
            // Control characters below 32 and Unicode noncharacters are dropped without a trace.
            // The halves of a surrogate pair pass, so characters beyond 16 bits stay whole.
            plain += ch;
        }
        ++i;
    }
    flush();
    w.writeEndElement();
}

// Hands out style names while the table is written and remembers which were asked for, then writes
// just those. write() and fontFaces() must therefore come after the whole table; a style asked for
// later would be named in the table but have no definition.
class OdsStyles {
public:
    explicit OdsStyles(const SheetCells& cells) : m_cells(cells) {}

    QString columnStyle(int width) { return named(m_columns, width, QStringLiteral("co")); }
    // A row that starts a printed page of its own gets a style that says so.
    QString rowStyle(int height, bool pageBreak = false)
    {
        // The two kinds are kept in separate maps because one height may be needed both with and
        // without the break, for example as "ro1" and "rb1".
        return pageBreak ? named(m_breakingRows, height, QStringLiteral("rb")) : named(m_rows, height, QStringLiteral("ro"));
    }
    QString cellStyle(int style)
    {
        // Marks the style as used, so that its definition, its number format and its font are
        // written later. The name is made from the index in the sheet's style list and must match
        // the one writeCell() builds.
        m_usedCells.insert(style, true);
        return QStringLiteral("ce") + QString::number(style);
    }

    // The automatic styles of content.xml and the fonts they use.
    void write(QXmlStreamWriter& w) const;
    QByteArray fontFaces() const;

private:
    // Gives each distinct size one name, numbered in the order first seen: widths 80, 120, 80 give
    // "co1", "co2", "co1". The number is worked out before the insertion, hence the + 1.
    static QString named(QMap<int, QString>& map, int size, const QString& prefix)
    {
        auto it = map.find(size);
        if (it == map.end())
            it = map.insert(size, prefix + QString::number(map.size() + 1));
        return *it;
    }
    void writeCell(QXmlStreamWriter& w, int index) const;

    // Held by reference: the cells must outlive this object, and their style list must keep its
    // indexes between cellStyle() and write().
    const SheetCells& m_cells;
    // Size in pixels to style name.
    QMap<int, QString> m_columns, m_rows, m_breakingRows;
    // Used as a sorted set of style indexes; the value is always true.
    QMap<int, bool> m_usedCells;
};

QByteArray OdsStyles::fontFaces() const
{
    QByteArray out;
    AppendingWriter w(&out);
    // The map folds fonts shared by several cell styles into one declaration, since the cell
    // styles refer to a font by this name.
    QMap<QString, bool> names;
    for (auto it = m_usedCells.begin(); it != m_usedCells.end(); ++it)
        names.insert(m_cells.styles()[it.key()].font.name, true);
    w.writeStartElement(QStringLiteral("office:font-face-decls"));
    for (auto it = names.begin(); it != names.end(); ++it) {
        w.writeEmptyElement(QStringLiteral("style:font-face"));
        w.writeAttribute(QStringLiteral("style:name"), it.key());
        w.writeAttribute(QStringLiteral("svg:font-family"), familyText(it.key()));
    }
    w.writeEndElement();
    return out;
}

// Opens a style of `family` named `name` and writes its empty `properties`
// element, which breaks before as the sheet does ("auto") or, with
// `pageBreak`, always starts a new page.
void beginBreakingStyle(QXmlStreamWriter& w, const QString& name, const QString& family, const QString& properties,
                        bool pageBreak = false)
{
    w.writeStartElement(QStringLiteral("style:style"));
    w.writeAttribute(QStringLiteral("style:name"), name);
    w.writeAttribute(QStringLiteral("style:family"), family);
    // An empty element's tag stays open for attributes until something else is written. That lets
    // the caller add its width or height to these properties; its writeEndElement() then closes
    // the style:style opened above.
    w.writeEmptyElement(properties);
    w.writeAttribute(QStringLiteral("fo:break-before"), pageBreak ? QStringLiteral("page") : QStringLiteral("auto"));
}

void OdsStyles::write(QXmlStreamWriter& w) const
{
    w.writeStartElement(QStringLiteral("office:automatic-styles"));
    for (auto it = m_columns.begin(); it != m_columns.end(); ++it) {
        beginBreakingStyle(w, it.value(), QStringLiteral("table-column"), QStringLiteral("style:table-column-properties"));
        // A hidden column has a width of 0 or less but still gets a real one of 1 pixel,
        // "0.0104in"; it is writeTable() that hides it, with table:visibility.
        w.writeAttribute(QStringLiteral("style:column-width"), inches(std::max(it.key(), 1)));
        w.writeEndElement();
    }
    // The same code writes both maps: first the ordinary row styles, then those that start a page.
    for (const bool pageBreak : {false, true}) {
        const QMap<int, QString>& rows = pageBreak ? m_breakingRows : m_rows;
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            beginBreakingStyle(w, it.value(), QStringLiteral("table-row"), QStringLiteral("style:table-row-properties"),
                               pageBreak);
            // The height given, never one the office program works out: it
            // fits only the rows near the top of a long sheet to their texts.
            w.writeAttribute(QStringLiteral("style:row-height"), inches(std::max(it.key(), 1)));
            w.writeAttribute(QStringLiteral("style:use-optimal-row-height"), QStringLiteral("false"));
            w.writeEndElement();
        }
    }
    w.writeStartElement(QStringLiteral("style:style"));
    // writeTable() names this style, and the master page "Default" is the one stylesXml() writes.
    // Through that pair the sheet gets its paper, margins and scale, so the names must change
    // together.
    w.writeAttribute(QStringLiteral("style:name"), QStringLiteral("ta1"));
    w.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table"));
    w.writeAttribute(QStringLiteral("style:master-page-name"), QStringLiteral("Default"));
    w.writeEmptyElement(QStringLiteral("style:table-properties"));
    w.writeAttribute(QStringLiteral("table:display"), QStringLiteral("true"));
    w.writeEndElement();

    // One number format per count of decimals, shared by the cell styles that use it: two styles
    // with 2 decimals both point to "N2". A negative count means no format of its own.
    QMap<int, bool> decimals;
    for (auto it = m_usedCells.begin(); it != m_usedCells.end(); ++it)
        if (m_cells.styles()[it.key()].decimals >= 0)
            decimals.insert(m_cells.styles()[it.key()].decimals, true);
    for (auto it = decimals.begin(); it != decimals.end(); ++it) {
        w.writeStartElement(QStringLiteral("number:number-style"));
        w.writeAttribute(QStringLiteral("style:name"), QStringLiteral("N") + QString::number(it.key()));
        // Romanian numbers: a decimal comma whatever the locale of the office program.
        w.writeAttribute(QStringLiteral("number:language"), QStringLiteral("ro"));
        w.writeAttribute(QStringLiteral("number:country"), QStringLiteral("RO"));
        w.writeEmptyElement(QStringLiteral("number:number"));
        w.writeAttribute(QStringLiteral("number:decimal-places"), QString::number(it.key()));
        // Keeps the zero before the comma, so a half shows as 0,50 and not ,50.
        w.writeAttribute(QStringLiteral("number:min-integer-digits"), QStringLiteral("1"));
        w.writeEndElement();
    }
    for (auto it = m_usedCells.begin(); it != m_usedCells.end(); ++it)
        writeCell(w, it.key());
    w.writeEndElement();
}

void OdsStyles::writeCell(QXmlStreamWriter& w, int index) const
{
    // The index comes from m_usedCells, so it is one that cellStyle() was given; it is not checked
    // against the list here.
    const CellStyle& s = m_cells.styles()[index];
    w.writeStartElement(QStringLiteral("style:style"));
    w.writeAttribute(QStringLiteral("style:name"), QStringLiteral("ce") + QString::number(index));
    w.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-cell"));
    if (s.decimals >= 0)
        w.writeAttribute(QStringLiteral("style:data-style-name"), QStringLiteral("N") + QString::number(s.decimals));

    w.writeEmptyElement(QStringLiteral("style:table-cell-properties"));
    w.writeAttribute(QStringLiteral("style:vertical-align"), s.vertical == Align::Top      ? QStringLiteral("top")
                                                             : s.vertical == Align::Bottom ? QStringLiteral("bottom")
                                                                                           : QStringLiteral("middle"));
    // General writes neither this nor a text-align, which leaves the side to the office program:
    // numbers to the right, texts to the left. For the other alignments "fix" makes it follow the
    // paragraph properties below.
    if (s.horizontal != Align::General)
        w.writeAttribute(QStringLiteral("style:text-align-source"), QStringLiteral("fix"));
    if (s.wrap)
        w.writeAttribute(QStringLiteral("fo:wrap-option"), QStringLiteral("wrap"));
    // A negative colour means no fill. The name comes out as "#rrggbb", without the alpha part:
    // 0xFFCC00 gives "#ffcc00".
    if (s.back >= 0)
        w.writeAttribute(QStringLiteral("fo:background-color"), QColor::fromRgb(QRgb(s.back)).name());
    // A side whose line is 0 gets no attribute at all.
    if (s.top) w.writeAttribute(QStringLiteral("fo:border-top"), borderText(s.top));
    if (s.bottom) w.writeAttribute(QStringLiteral("fo:border-bottom"), borderText(s.bottom));
    if (s.left) w.writeAttribute(QStringLiteral("fo:border-left"), borderText(s.left));
    if (s.right) w.writeAttribute(QStringLiteral("fo:border-right"), borderText(s.right));
    // "bl-tr" runs from the bottom left up to the top right, "tl-br" from the top left down to the
    // bottom right.
    if (s.diagonalUp) w.writeAttribute(QStringLiteral("style:diagonal-bl-tr"), borderText(s.diagonalUp));
    if (s.diagonalDown) w.writeAttribute(QStringLiteral("style:diagonal-tl-br"), borderText(s.diagonalDown));

    if (s.horizontal != Align::General) {
        w.writeEmptyElement(QStringLiteral("style:paragraph-properties"));
        w.writeAttribute(QStringLiteral("fo:text-align"), s.horizontal == Align::Left     ? QStringLiteral("start")
                                                          : s.horizontal == Align::Center ? QStringLiteral("center")
                                                                                          : QStringLiteral("end"));
    }
    w.writeEmptyElement(QStringLiteral("style:text-properties"));
    // Refers to the style:name of a font face from fontFaces(), so it is the bare name, without
    // the quotes familyText() may add.
    w.writeAttribute(QStringLiteral("style:font-name"), s.font.name);
    w.writeAttribute(QStringLiteral("fo:font-size"), QString::number(s.font.size) + QStringLiteral("pt"));
    if (s.font.bold)
        w.writeAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
    if (s.font.italic)
        w.writeAttribute(QStringLiteral("fo:font-style"), QStringLiteral("italic"));
    if (s.font.underline) {
        w.writeAttribute(QStringLiteral("style:text-underline-style"), QStringLiteral("solid"));
        w.writeAttribute(QStringLiteral("style:text-underline-width"), QStringLiteral("auto"));
        w.writeAttribute(QStringLiteral("style:text-underline-color"), QStringLiteral("font-color"));
    }
    w.writeEndElement();
}

// Builds styles.xml, which holds how the sheet prints: a page layout "pm1" and the master page
// "Default" that uses it. The cell, row and column styles are in content.xml instead.
QByteArray stylesXml(const Sheet& sheet)
{
    const PageSettings& page = sheet.PageSetup();
    const detail::PaperMm paper = detail::paperMm(page.PaperSize);
    const bool landscape = page.Orientation == Landscape;
    auto mm = [](double v) { return QString::number(v, 'f', 1) + QStringLiteral("mm"); };
    // A negative margin is written as 0.
    auto cm = [](double v) { return QString::number(std::max(v, 0.0), 'f', 3) + QStringLiteral("cm"); };

    // The root element is opened and closed by hand, because the writer inside handles only what
    // lies between. Its tags must balance by themselves.
    QByteArray out = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles")
                     + kNamespaces + '>';
    {
        // The block ends the writer before the closing tag is added straight to the same byte
        // array.
        AppendingWriter w(&out);
        w.writeStartElement(QStringLiteral("office:automatic-styles"));
        w.writeStartElement(QStringLiteral("style:page-layout"));
        w.writeAttribute(QStringLiteral("style:name"), QStringLiteral("pm1"));
        w.writeEmptyElement(QStringLiteral("style:page-layout-properties"));
        // The paper is given upright, so width and height change places for landscape. The
        // orientation attribute alone would not turn the page.
        w.writeAttribute(QStringLiteral("fo:page-width"), mm(landscape ? paper.height : paper.width));
        w.writeAttribute(QStringLiteral("fo:page-height"), mm(landscape ? paper.width : paper.height));
        w.writeAttribute(QStringLiteral("style:print-orientation"), landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        w.writeAttribute(QStringLiteral("fo:margin-left"), cm(page.LeftMargin));
        w.writeAttribute(QStringLiteral("fo:margin-right"), cm(page.RightMargin));
        w.writeAttribute(QStringLiteral("fo:margin-top"), cm(page.TopMargin));
        w.writeAttribute(QStringLiteral("fo:margin-bottom"), cm(page.BottomMargin));
        if (page.FitToWidth) {
            // One page wide, the rows running on; the office program reads
            // the attribute of the newer standard or its own older one.
            w.writeAttribute(QStringLiteral("style:scale-to-X"), QStringLiteral("1"));
            w.writeAttribute(QStringLiteral("loext:scale-to-X"), QStringLiteral("1"));
        } else {
            w.writeAttribute(QStringLiteral("style:scale-to"), QString::number(detail::printScale(sheet)) + u'%');
        }
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("office:master-styles"));
        w.writeStartElement(QStringLiteral("style:master-page"));
        w.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Default"));
        w.writeAttribute(QStringLiteral("style:page-layout-name"), QStringLiteral("pm1"));
        // Header and footer are switched off outright, so the office program adds none of its own,
        // such as a sheet name or page number.
        w.writeEmptyElement(QStringLiteral("style:header"));
        w.writeAttribute(QStringLiteral("style:display"), QStringLiteral("false"));
        w.writeEmptyElement(QStringLiteral("style:footer"));
        w.writeAttribute(QStringLiteral("style:display"), QStringLiteral("false"));
        w.writeEndElement();
        w.writeEndElement();
    }
    out += "</office:document-styles>\n";
    return out;
}

// The paths listed here must match the entry names in zipOds(); a part added to the package needs
// a line here too.
const QByteArray kManifest = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
    "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\""
    " manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
    "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
    "</manifest:manifest>\n");

// The same media type stands in the manifest for the path "/"; the two must agree.
const QByteArray kMimeType = QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet");

// The table element; false when the clerk cancelled.
bool writeTable(QXmlStreamWriter& w, SheetCells& cells, OdsStyles& styles, Progress* progress)
{
    // Asks `styles` for each name as it goes, which is how the style lists get filled. On a cancel
    // the elements stay open and the output is unfinished, so the caller must drop it.
    w.writeStartElement(QStringLiteral("table:table"));
    w.writeAttribute(QStringLiteral("table:name"), QStringLiteral("Foaie1"));
    w.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("ta1"));
    for (int c = 1; c <= cells.cols(); ++c) {
        const int width = cells.columnWidth(c);
        w.writeEmptyElement(QStringLiteral("table:table-column"));
        w.writeAttribute(QStringLiteral("table:style-name"), styles.columnStyle(width));
        // Hidden columns are still written, so that the columns after them keep their places.
        if (width <= 0)
            w.writeAttribute(QStringLiteral("table:visibility"), QStringLiteral("collapse"));
    }
    if (cells.cols() == 0) // a table holds at least one column
        w.writeEmptyElement(QStringLiteral("table:table-column"));

    const QString cellTag = QStringLiteral("table:table-cell");
    const QString styleAttr = QStringLiteral("table:style-name");
    const QString typeAttr = QStringLiteral("office:value-type");
    const QString repeatAttr = QStringLiteral("table:number-columns-repeated");
    // The rows printed atop every page are the table's header rows.
    const PageSettings& page = cells.page();
    // Rows count from 1, so 0 here and -1 below match no row and the header group is not opened.
    // The last row is cut to the sheet: rows 1 to 3 repeated on a sheet of 2 rows close the group
    // after row 2. Without that cut the group would stay open.
    const int repeatFirst = page.HasRepeatRows() && page.RepeatFirstRow <= cells.rows() ? page.RepeatFirstRow : 0;
    const int repeatLast = repeatFirst ? std::min(page.RepeatLastRow, cells.rows()) : -1;
    // The closing rows print with the last record.
    const int pageBreak = detail::footerBreak(cells, Format::Ods);
    // One vector serves all rows, which spares an allocation for each.
    std::vector<OutCell> row;
    for (int r = 1; r <= cells.rows(); ++r) {
        // The clerk is asked once every kProgressRows rows, so a cancel takes effect at the next
        // such row.
        if (progress && r % detail::kProgressRows == 0 && !progress->step(r))
            return false;
        if (r == repeatFirst)
            w.writeStartElement(QStringLiteral("table:table-header-rows"));
        const int height = cells.rowHeight(r);
        w.writeStartElement(QStringLiteral("table:table-row"));
        // footerBreak() gives 0 when no break is needed; no row has that number, so each gets a
        // plain style.
        w.writeAttribute(QStringLiteral("table:style-name"), styles.rowStyle(height, r == pageBreak));
        if (height <= 0)
            w.writeAttribute(QStringLiteral("table:visibility"), QStringLiteral("collapse"));
        cells.row(r, row);
        int next = 1; // the next column to write
        // The cells must come in rising column order, since gaps are found by comparing each
        // column with `next`.
        for (const OutCell& cell : row) {
            if (cell.col > next) {
                w.writeEmptyElement(cellTag);
                // A gap is one empty cell with a repeat count: with `next` at 2 and a cell in
                // column 5, columns 2 to 4 become one element repeated 3 times. A gap of one
                // column needs no count.
                if (cell.col - next > 1)
                    w.writeAttribute(repeatAttr, QString::number(cell.col - next));
            }
            // Moves by one even after a merged cell, because the columns under it are written as
            // covered cells of their own.
            next = cell.col + 1;
            if (cell.covered) {
                w.writeEmptyElement(QStringLiteral("table:covered-table-cell"));
                w.writeAttribute(styleAttr, styles.cellStyle(cell.style));
                continue;
            }
            w.writeStartElement(cellTag);
            w.writeAttribute(styleAttr, styles.cellStyle(cell.style));
            if (cell.colSpan > 1)
                w.writeAttribute(QStringLiteral("table:number-columns-spanned"), QString::number(cell.colSpan));
            if (cell.rowSpan > 1)
                w.writeAttribute(QStringLiteral("table:number-rows-spanned"), QString::number(cell.rowSpan));
            if (cell.kind == OutCell::Kind::Number) {
                // The formula goes beside the value, not in place of it, so the last result can be
                // read without working the sheet out again.
                if (!cell.formula.isEmpty())
                    w.writeAttribute(QStringLiteral("table:formula"), SheetCells::odfFormula(cell.formula));
                w.writeAttribute(typeAttr, QStringLiteral("float"));
                // The shortest digits that read back as the same double: 0.1 is written "0.1",
                // with no tail of rounding digits.
                w.writeAttribute(QStringLiteral("office:value"),
                                 QString::number(cell.number, 'g', QLocale::FloatingPointShortest));
            } else if (cell.kind == OutCell::Kind::Text) {
                w.writeAttribute(typeAttr, QStringLiteral("string"));
                // A line break in the text starts a new paragraph. Empty lines are kept: "a", an
                // empty line and "b" give three paragraphs. A cell that is neither number nor text
                // ends up with its style alone.
                for (const QString& line : cell.text.split(u'\n'))
                    writeParagraph(w, line);
            }
            w.writeEndElement();
        }
        if (next == 1)
            w.writeEmptyElement(cellTag); // a row holds at least one cell
        w.writeEndElement();
        // Closed after the row's own end tag, as the group was opened before its row.
        if (r == repeatLast)
            w.writeEndElement(); // table:table-header-rows
    }
    if (cells.rows() == 0) {
        // A table holds at least one row.
        w.writeStartElement(QStringLiteral("table:table-row"));
        w.writeEmptyElement(cellTag);
        w.writeEndElement();
    }
    // Reports the last row, which the check in the loop may have passed over. The answer is
    // ignored, as the table is already complete.
    if (progress)
        progress->step(cells.rows());
    w.writeEndElement();
    return true;
}

// content.xml as the zip library reads it: its head (the declarations and
// automatic styles, known only once the table is written), the table from
// its temporary file, and its tail; never whole in memory.
struct Content {
    QByteArray head;
    // Borrowed from writeOds(), like the whole structure; it must stay open until the package is
    // closed.
    QFile* table;
    QByteArray tail;
    int part = 0;       // 0 head, 1 table, 2 tail, 3 done
    qsizetype used = 0; // of the head or the tail
    // A failure is kept here because libzip asks for it later, in a call of its own with
    // ZIP_SOURCE_ERROR.
    zip_error_t error{};
};

zip_int64_t readContent(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    Content& c = *static_cast<Content*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Starts again from the head, so the source gives the same bytes however often it is
        // opened. The seek is needed because the table's writer left the file at its end.
        c.part = 0;
        c.used = 0;
        if (!c.table->seek(0)) {
            zip_error_set(&c.error, ZIP_ER_SEEK, 0);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_READ: {
        char* out = static_cast<char*>(data);
        zip_uint64_t done = 0;
        // Fills the buffer across the joins between parts: with a head of 700 bytes and room for
        // 1000, one call takes the 700 and then up to 300 from the table.
        while (done < length && c.part < 3) {
            if (c.part == 1) {
                const qint64 n = c.table->read(out + done, qint64(length - done));
                if (n < 0) {
                    zip_error_set(&c.error, ZIP_ER_READ, 0);
                    return -1;
                }
                // Nothing more to read means the table is done and the tail follows. The file's
                // length is not counted here.
                if (n == 0)
                    ++c.part;
                done += zip_uint64_t(n);
                continue;
            }
            const QByteArray& bytes = c.part == 0 ? c.head : c.tail;
            const qsizetype n = std::min<qsizetype>(bytes.size() - c.used, qsizetype(length - done));
            std::memcpy(out + done, bytes.constData() + c.used, std::size_t(n));
            done += zip_uint64_t(n);
            c.used += n;
            // An empty part passes too: nothing is copied, the sizes are equal and the next part
            // begins.
            if (c.used == bytes.size()) {
                ++c.part;
                c.used = 0;
            }
        }
        // The count may be short of `length` on the last call; the next call finds part 3 and
        // returns 0, which tells libzip that the data has ended.
        return zip_int64_t(done);
    }
    // Nothing is released here, since the file and the byte arrays belong to writeOds().
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        if (length < sizeof(zip_stat_t)) {
            zip_error_set(&c.error, ZIP_ER_INVAL, 0);
            return -1;
        }
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        // The size is told before anything is read, so it must equal what the reads deliver. That
        // is why the table must be flushed and no longer change by now.
        st->size = zip_uint64_t(c.head.size() + c.table->size() + c.tail.size());
        st->mtime = std::time(nullptr);
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&c.error, data, length);
    case ZIP_SOURCE_SUPPORTS:
        // The list of commands has no count of its own; the -1 ends it.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&c.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

Rezultat zipOds(const QString& path, Content& content, const QByteArray& styles)
{
    Rezultat result;
    int code = 0;
    // A file already at the path is treated as empty and replaced.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        JurnalizeazaEroare(QStringLiteral("libzip, %1: %2").arg(path, QString::fromUtf8(zip_error_strerror(&error))));
        zip_error_fini(&error);
        result.eroare = QStringLiteral("Fisierul nu a putut fi facut.");
        return result;
    }
    struct Entry {
        const char* name;
        // Not copied by libzip, so these bytes must live until zip_close() has run; the same holds
        // for `content`.
        const QByteArray* bytes; // null: content.xml
        bool stored;
    };
    const Entry entries[] = {{"mimetype", &kMimeType, true},
                             {"META-INF/manifest.xml", &kManifest, false},
                             {"styles.xml", &styles, false},
                             {"content.xml", nullptr, false}};
    for (const Entry& e : entries) {
        zip_source_t* source = e.bytes ? zip_source_buffer(zip, e.bytes->constData(), zip_uint64_t(e.bytes->size()), 0)
                                       : zip_source_function(zip, readContent, &content);
        const zip_int64_t index = source ? zip_file_add(zip, e.name, source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // libzip takes over the source when the entry is added; if adding fails it is still
            // ours to free.
            if (source)
                zip_source_free(source);
            // The message is read before zip_discard(), which frees the archive that holds it.
            JurnalizeazaEroare(QStringLiteral("libzip, %1: %2").arg(path, QString::fromUtf8(zip_strerror(zip))));
            result.eroare = QStringLiteral("Fisierul nu a putut fi scris complet.");
            zip_discard(zip);
            return result;
        }
        zip_set_file_compression(zip, zip_uint64_t(index), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, e.stored ? 0 : 6);
    }
    // The real work happens here: libzip reads the sources, calling readContent() for content.xml,
    // compresses them and writes the package. A full disk or a failed read of the table therefore
    // shows up at this call.
    if (zip_close(zip) != 0) {
        JurnalizeazaEroare(QStringLiteral("libzip, %1: %2").arg(path, QString::fromUtf8(zip_strerror(zip))));
        result.eroare = QStringLiteral("Fisierul nu a putut fi scris complet.");
        // A failed close leaves the archive open, so it has to be discarded to free it.
        zip_discard(zip);
        return result;
    }
    result.ok = true;
    return result;
}

// The table is written first, because only then are the styles known, though they stand before it
// in content.xml. Then the head is put together, and zipOds() joins head, table and tail into the
// package.
Rezultat writeOds(const Sheet& sheet, const QString& path, Progress* progress)
{
    SheetCells cells(sheet);
    OdsStyles styles(cells);

    // The table goes to a file beside the package (a killed write's copy is
    // removed with the package's own leftovers).
    QTemporaryFile table(path + QStringLiteral(".XXXXXX"));
    if (!table.open()) {
        JurnalizeazaEroare(QStringLiteral("%1: %2").arg(table.fileName(), table.errorString()));
        Rezultat failed;
        failed.eroare = QStringLiteral("Fisierul de lucru al tabelului nu a putut fi facut.");
        return failed;
    }
    {
        QXmlStreamWriter w(&table);
        // A cancel sets `anulat` and gives no error text. The unfinished table file is removed
        // when `table` goes out of scope, as on the other early returns.
        if (!writeTable(w, cells, styles, progress)) {
            Rezultat cancelled;
            cancelled.anulat = true;
            return cancelled;
        }
        // Checks both the writer's own failures and the bytes still in the file's buffer; the size
        // told to libzip counts on the flush.
        if (w.hasError() || !table.flush()) {
            JurnalizeazaEroare(QStringLiteral("%1: %2").arg(table.fileName(), table.errorString()));
            Rezultat failed;
            failed.eroare = QStringLiteral("Fisierul de lucru al tabelului nu a putut fi scris.");
            return failed;
        }
    }

    Content content{QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content")
                        + kNamespaces + '>',
                    &table, QByteArrayLiteral("</office:spreadsheet></office:body></office:document-content>\n")};
    zip_error_init(&content.error);
    // The order is fixed by the format: font declarations, then automatic styles, then the body.
    content.head += styles.fontFaces();
    {
        AppendingWriter w(&content.head);
        styles.write(w);
    }
    // The two elements opened here, and the root, are closed by the tail set above, so the two
    // must change together.
    content.head += "<office:body><office:spreadsheet>";
    Rezultat result = zipOds(path, content, stylesXml(sheet));
    zip_error_fini(&content.error);
    return result;
}

} // namespace

Rezultat ScrieOds(const Sheet& sheet, const QString& path, Progress* progress)
{
    // writeOds() gets the temporary path handed in here, so its own table file is made beside that
    // one and not beside `path`.
    return ScrieIntreg(path, [&](const QString& temporary) { return writeOds(sheet, temporary, progress); });
}

} // namespace kestrova::sheetfile
