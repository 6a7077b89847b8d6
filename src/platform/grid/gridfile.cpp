/*
 * Turns a sheet into a JSON document and back, and opens and saves such documents on disk. Saving
 * goes from SaveFile through GridFile::write, which builds the whole text in memory, to
 * ScrieOcteti; opening goes from OpenFile through existingPath to GridFile::read. Both directions
 * work on the sheet's stored fields directly, so a key, a bit position or a meaning of "not set"
 * changed in write needs the same change in read. Failures come back as false, with the reason in
 * the sheet's m_lastError, and a failed read leaves the target sheet's contents as they were.
 */
#include "platform/grid/gridfile.h"
#include "platform/ini/scriereintreaga.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kestrova::grid {

namespace {
const QString kFormat = QStringLiteral("kestrova-grid");
// Written into each file and used by read as the highest version it takes. Raising it makes read
// accept the new number and still take the lower ones down to 1.
constexpr int kVersion = 1;
constexpr int kMaxCount = 10'000'000;

// Six hex digits only: the alpha part of a colour is not kept.
QString colorText(const QColor& c) { return c.name(QColor::HexRgb); }

// A missing, non-string or unparsable colour gives the fallback, so one bad entry does not make
// the file unreadable.
QColor colorFrom(const QJsonValue& v, const QColor& fallback)
{
    QColor c(v.toString());
    return c.isValid() ? c : fallback;
}

// Writes all five items, whereas a cell's own font in write lists only the items set for that
// cell.
QJsonObject fontObject(const FontSpec& f)
{
    return QJsonObject{{"name", f.name}, {"size", f.size}, {"bold", f.bold}, {"italic", f.italic},
                       {"underline", f.underline}};
}

// Filters what a file may bring in: a number other than Thin or Thick counts as no line, and so
// does a missing or non-numeric value. Without this, arbitrary numbers would get into the packed
// line bits of a cell.
int styleFrom(const QJsonValue& v)
{
    int s = v.toInt();
    return (s == Thin || s == Thick) ? s : LineNone;
}
} // namespace

QByteArray GridFile::write(const Sheet& s)
{
    QJsonObject root;
    root["format"] = kFormat;
    root["version"] = kVersion;
    root["rows"] = s.Rows();
    root["cols"] = s.Cols();
    root["defaultFont"] = fontObject(s.m_defaultFont);
    root["defaultRowHeight"] = s.m_defaultRowHeight;
    root["frozenCols"] = s.m_frozenCols;
    const GridStyle& st = s.m_style;
    root["style"] = QJsonObject{{"displayRowNumbers", st.DisplayRowNumbers},
                                {"displayColumnLetters", st.DisplayColumnLetters},
                                {"showGridLines", st.ShowGridLines},
                                {"appearance", st.Appearance},
                                {"backColorFixed", colorText(st.BackColorFixed)},
                                {"backColorFixedSel", colorText(st.BackColorFixedSel)},
                                {"backColorBkg", colorText(st.BackColorBkg)},
                                {"backColorSel", colorText(st.BackColorSel)},
                                {"gridColor", colorText(st.GridColor)},
                                {"showFocusRect", st.ShowFocusRect}};
    const PageSettings& p = s.m_page;
    root["page"] = QJsonObject{{"paperSize", p.PaperSize}, {"orientation", p.Orientation}, {"zoom", p.Zoom},
                               {"margins", QJsonArray{p.LeftMargin, p.RightMargin, p.TopMargin, p.BottomMargin}},
                               {"fitToWidth", p.FitToWidth},
                               {"repeatRows", QJsonArray{p.RepeatFirstRow, p.RepeatLastRow}},
                               {"repeatUntil", p.RepeatUntilRow},
                               {"footerRow", p.FooterRow}};

    QJsonArray columns;
    for (int c = 0; c < s.Cols(); ++c) {
        const auto& cd = s.m_cols[c];
        // A negative value means not set. A width of 0 is a setting of its own and is written.
        if (cd.width < 0 && cd.alignment < 0)
            continue;
        QJsonObject o{{"c", c}};
        if (cd.width >= 0) o["width"] = cd.width;
        if (cd.alignment >= 0) o["alignment"] = cd.alignment;
        columns.append(o);
    }
    root["columns"] = columns;

    QJsonArray heights, cells, rightLines;
    for (int r = 0; r < s.Rows(); ++r) {
        const auto& row = s.m_rows[r];
        if (row.height >= 0)
            heights.append(QJsonObject{{"r", r}, {"height", row.height}});
        if (row.rightLine)
            rightLines.append(QJsonObject{{"r", r}, {"style", row.rightLine}});
        // Runs to the number of cells the row holds, not to Cols(), since a row's cell list can be
        // shorter than the sheet is wide.
        for (int c = 0; c < int(row.cells.size()); ++c) {
            const auto& d = row.cells[c];
            const bool hasFormat = d.fmt != 0;
            const QString& tag = row.tags.get(c);
            // A cell is left out only when it has no text, tag, format, lines or kind. An empty
            // cell with just a back colour is therefore still written. A new cell property needs
            // its own test here, or cells holding nothing else would be lost on saving.
            if (d.size == 0 && tag.isEmpty() && !hasFormat && d.lines == 0 && d.kind == 0)
                continue;
            QJsonObject o{{"r", r}, {"c", c}};
            if (d.size > 0) o["text"] = row.text(c).toString();
            if (!tag.isEmpty()) o["tag"] = tag;
            if (d.kind == int(ValueKind::Number)) o["kind"] = "number";
            if (d.kind == int(ValueKind::Formula)) o["kind"] = "formula";
            // Format index 0 stands for no format of its own. Each optional item is written when
            // it is set, whatever its value: bold set to false appears as false, which differs
            // from bold left out.
            if (hasFormat) {
                const CellFormat& f = s.m_formats[d.fmt];
                QJsonObject font;
                if (f.fontName) font["name"] = *f.fontName;
                if (f.fontSize) font["size"] = *f.fontSize;
                if (f.bold) font["bold"] = *f.bold;
                if (f.italic) font["italic"] = *f.italic;
                if (f.underline) font["underline"] = *f.underline;
                if (!font.isEmpty()) o["font"] = font;
                if (f.alignment >= 0) o["alignment"] = f.alignment;
                if (f.wrap) o["wrap"] = *f.wrap;
                if (f.backColor) o["backColor"] = colorText(*f.backColor);
            }
            if (d.lines) {
                QJsonObject lines;
                // Four line styles share one byte, two bits each, and a zero style is left out.
                // For lines = 86: top is 86 & 3 = 2, left is (86 >> 2) & 3 = 1, diagonalUp is (86
                // >> 4) & 3 = 1 and diagonalDown is (86 >> 6) & 3 = 1.
                auto put = [&](const char* name, int shift) {
                    int v = (d.lines >> shift) & 3;
                    if (v) lines[name] = v;
                };
                put("top", 0);
                put("left", 2);
                put("diagonalUp", 4);
                put("diagonalDown", 6);
                o["lines"] = lines;
            }
            cells.append(o);
        }
    }
    // These lists are written even when empty; read treats an empty list and a missing one alike.
    root["rowHeights"] = heights;
    root["cells"] = cells;
    root["rightLines"] = rightLines;
    QJsonArray bottom;
    for (int c = 0; c < s.Cols(); ++c)
        if (s.m_bottomLines[c])
            bottom.append(QJsonObject{{"c", c}, {"style", s.m_bottomLines[c]}});
    root["bottomLines"] = bottom;
    QJsonArray merges;
    for (const CellRange& m : s.m_merges)
        merges.append(QJsonArray{m.r1, m.c1, m.r2, m.c2});
    root["merges"] = merges;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool GridFile::read(const QByteArray& bytes, Sheet& into, QString& error)
{
    // The checks run from the outside in: JSON syntax, format name, version, then size. Each one
    // that fails sets error and returns before any sheet is built.
    QJsonParseError pe;
    QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
    if (doc.isNull() || !doc.isObject()) {
        error = QStringLiteral("not a grid file (%1)").arg(pe.errorString());
        return false;
    }
    QJsonObject root = doc.object();
    if (root.value("format").toString() != kFormat) {
        error = QStringLiteral("not a grid file");
        return false;
    }
    // A missing or non-integer version reads as 0 and is refused.
    if (root.value("version").toInt(0) < 1 || root.value("version").toInt() > kVersion) {
        error = QStringLiteral("grid file version %1 is not supported").arg(root.value("version").toInt());
        return false;
    }
    const int rows = root.value("rows").toInt(-1);
    const int cols = root.value("cols").toInt(-1);
    // Checked before the assigns below reserve memory for these counts. The product is taken in 64
    // bits because 10,000,000 rows times 16,384 columns is 163,840,000,000, beyond a 32-bit int.
    // At 16,384 columns the cell limit leaves room for 3,051 rows. Missing counts read as -1 and
    // fail here too.
    if (rows < 1 || cols < 1 || rows > kMaxCount || cols > 16384 || qint64(rows) * cols > 50'000'000) {
        error = QStringLiteral("grid file has no valid size");
        return false;
    }

    // Everything is read into a fresh sheet, so items the file leaves out keep that sheet's
    // defaults and not those of the sheet being replaced.
    Sheet s;
    s.m_rows.assign(rows, {});
    s.m_cols.assign(cols, {});
    s.m_bottomLines.assign(cols, 0);
    if (root.contains("defaultFont")) {
        QJsonObject f = root.value("defaultFont").toObject();
        s.m_defaultFont.name = f.value("name").toString(s.m_defaultFont.name);
        s.m_defaultFont.size = f.value("size").toDouble(s.m_defaultFont.size);
        // Unlike name and size, these three become false when left out, whatever the default font
        // says.
        s.m_defaultFont.bold = f.value("bold").toBool();
        s.m_defaultFont.italic = f.value("italic").toBool();
        s.m_defaultFont.underline = f.value("underline").toBool();
    }
    s.m_defaultRowHeight = std::max(0, root.value("defaultRowHeight").toInt(0));
    // One frozen column when the file names none; the clamp keeps the count within the sheet's
    // columns.
    s.m_frozenCols = std::clamp(root.value("frozenCols").toInt(1), 0, cols);
    if (root.contains("style")) {
        QJsonObject o = root.value("style").toObject();
        GridStyle& st = s.m_style;
        st.DisplayRowNumbers = o.value("displayRowNumbers").toBool(st.DisplayRowNumbers);
        st.DisplayColumnLetters = o.value("displayColumnLetters").toBool(st.DisplayColumnLetters);
        st.ShowGridLines = o.value("showGridLines").toBool(st.ShowGridLines);
        st.Appearance = o.value("appearance").toInt(st.Appearance);
        st.BackColorFixed = colorFrom(o.value("backColorFixed"), st.BackColorFixed);
        st.BackColorFixedSel = colorFrom(o.value("backColorFixedSel"), st.BackColorFixedSel);
        st.BackColorBkg = colorFrom(o.value("backColorBkg"), st.BackColorBkg);
        st.BackColorSel = colorFrom(o.value("backColorSel"), st.BackColorSel);
        st.GridColor = colorFrom(o.value("gridColor"), st.GridColor);
        st.ShowFocusRect = o.value("showFocusRect").toBool(st.ShowFocusRect);
    }
    if (root.contains("page")) {
        QJsonObject o = root.value("page").toObject();
        PageSettings& p = s.m_page;
        p.PaperSize = o.value("paperSize").toInt(p.PaperSize);
        p.Orientation = o.value("orientation").toInt(p.Orientation);
        p.Zoom = o.value("zoom").toInt(p.Zoom);
        // Margins count only as a full set of four, in the order write lists them: left, right,
        // top, bottom. Any other length leaves the defaults, and the pair of repeated rows below
        // is handled the same way.
        QJsonArray m = o.value("margins").toArray();
        if (m.size() == 4)
            p.SetMargins(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
        p.FitToWidth = o.value("fitToWidth").toBool(p.FitToWidth);
        QJsonArray rr = o.value("repeatRows").toArray();
        if (rr.size() == 2)
            p.SetRepeatRows(rr[0].toInt(), rr[1].toInt());
        p.RepeatUntilRow = std::max(0, o.value("repeatUntil").toInt(p.RepeatUntilRow));
        p.FooterRow = std::max(0, o.value("footerRow").toInt(p.FooterRow));
    }
    for (const QJsonValue& v : root.value("columns").toArray()) {
        QJsonObject o = v.toObject();
        // Entries without a usable index, or with one outside the sheet, are skipped and the rest
        // of the file is still read. The other indexed lists below do the same.
        int c = o.value("c").toInt(-1);
        if (c < 0 || c >= cols)
            continue;
        // The contains test keeps a left-out width unset; without it, toInt() would give 0 and the
        // column would get a width of 0.
        if (o.contains("width")) s.m_cols[c].width = std::max(0, o.value("width").toInt());
        if (o.contains("alignment")) s.m_cols[c].alignment = o.value("alignment").toInt(-1);
    }
    for (const QJsonValue& v : root.value("rowHeights").toArray()) {
        QJsonObject o = v.toObject();
        int r = o.value("r").toInt(-1);
        if (r >= 0 && r < rows)
            s.m_rows[r].height = std::max(0, o.value("height").toInt());
    }
    for (const QJsonValue& v : root.value("cells").toArray()) {
        QJsonObject o = v.toObject();
        int r = o.value("r").toInt(-1), c = o.value("c").toInt(-1);
        if (r < 0 || r >= rows || c < 0 || c >= cols)
            continue;
        // d is used again after setText, tags.set and formatIndex, so this relies on none of them
        // moving the row's cells. Text, tag, kind, format and lines are all assigned for each
        // entry, so when a cell is listed twice the last entry replaces the earlier one
        // completely.
        Sheet::CellData* d = s.cellData(r, c);
        s.m_rows[r].setText(c, o.value("text").toString());
        s.m_rows[r].tags.set(c, o.value("tag").toString());
        const QString kind = o.value("kind").toString();
        // These literals must agree with the ValueKind numbers that write compares against. An
        // unknown kind becomes 0, which write leaves out.
        d->kind = kind == QLatin1String("number") ? 1 : kind == QLatin1String("formula") ? 2 : 0;
        CellFormat f;
        if (o.contains("font")) {
            QJsonObject fo = o.value("font").toObject();
            // Each item is tested for presence so that a left-out one stays unset; reading it
            // anyway would make a false or a 0 the cell's own value.
            if (fo.contains("name")) f.fontName = fo.value("name").toString();
            if (fo.contains("size")) f.fontSize = fo.value("size").toDouble();
            if (fo.contains("bold")) f.bold = fo.value("bold").toBool();
            if (fo.contains("italic")) f.italic = fo.value("italic").toBool();
            if (fo.contains("underline")) f.underline = fo.value("underline").toBool();
        }
        if (o.contains("alignment")) f.alignment = o.value("alignment").toInt(-1);
        if (o.contains("wrap")) f.wrap = o.value("wrap").toBool();
        if (o.contains("backColor")) {
            QColor bc(o.value("backColor").toString());
            if (bc.isValid()) f.backColor = bc;
        }
        // Cells store an index, not the format; write follows it back through m_formats.
        d->fmt = s.formatIndex(f);
        QJsonObject lines = o.value("lines").toObject();
        // The shifts must match those in write. Since << binds tighter than |, each style is moved
        // to its place before the four are joined: top 2 and left 1 give 2 | 4 = 6.
        d->lines = std::uint8_t(styleFrom(lines.value("top")) | styleFrom(lines.value("left")) << 2
                                | styleFrom(lines.value("diagonalUp")) << 4
                                | styleFrom(lines.value("diagonalDown")) << 6);
    }
    for (const QJsonValue& v : root.value("rightLines").toArray()) {
        QJsonObject o = v.toObject();
        int r = o.value("r").toInt(-1);
        if (r >= 0 && r < rows)
            s.m_rows[r].rightLine = std::uint8_t(styleFrom(o.value("style")));
    }
    for (const QJsonValue& v : root.value("bottomLines").toArray()) {
        QJsonObject o = v.toObject();
        int c = o.value("c").toInt(-1);
        if (c >= 0 && c < cols)
            s.m_bottomLines[c] = std::uint8_t(styleFrom(o.value("style")));
    }
    for (const QJsonValue& v : root.value("merges").toArray()) {
        QJsonArray a = v.toArray();
        if (a.size() == 4)
            s.mergeRange(CellRange{a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()});
    }
    // Reached only once all checks have passed, and nothing after it can fail, so the caller's
    // sheet is replaced whole or not at all.
    into = s;
    return true;
}

namespace {
// The path itself, or a file of the same folder whose name differs only in
// letter case.
QString existingPath(const QString& path)
{
    QFileInfo fi(path);
    // An exact match wins over names that differ in case, and the folder is listed only when there
    // is none.
    if (fi.exists())
        return path;
    QDir dir = fi.absoluteDir();
    if (!dir.exists())
        return path;
    // Directories are not considered. If several names differ only in case, the first one listed
    // is taken.
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    // With no match the path comes back unchanged, so OpenFile then fails on the name it was asked
    // for.
    return path;
}
} // namespace

QString Sheet::FoundPath(const QString& path)
{
    const QString gasit = existingPath(path);
    // existingPath gives its argument back when it finds nothing, so the result has to be tested
    // again; a null string means no such file.
    return QFileInfo::exists(gasit) ? gasit : QString();
}

bool Sheet::OpenFile(const QString& path)
{
    QFile f(existingPath(path));
    if (!f.open(QIODevice::ReadOnly)) {
        // Messages name the path the caller gave, even when a file with different letter case was
        // opened.
        m_lastError = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    QString error;
    if (!GridFile::read(f.readAll(), *this, error)) {
        m_lastError = QStringLiteral("%1: %2").arg(path, error);
        return false;
    }
    m_lastError.clear();
    return true;
}

bool Sheet::SaveFile(const QString& path) const
{
    // The sheet is const here, yet m_lastError is still set, as it also is on success, when it is
    // cleared. The writer's message is stored as it comes, with no path put before it.
    const RezultatScriere r = ScrieOcteti(path, GridFile::write(*this));
    if (!r.ok) {
        m_lastError = r.eroare;
        return false;
    }
    m_lastError.clear();
    return true;
}

} // namespace kestrova::grid
