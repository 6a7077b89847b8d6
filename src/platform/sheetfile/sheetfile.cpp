/*
 * Serves the steps around writing a spreadsheet: it picks the writer for a format, turns
 * characters and points into grid pixels, settles paper and print zoom, and reads a finished zip
 * package back to see that it is whole. For a new file it cleans the title, adds the time and
 * tries names until neither a file nor an office lock file is in the way. The functions keep no
 * state between calls.
 */
#include "platform/sheetfile/sheetfile.h"
#include "platform/sheetfile/writing.h"
#include "platform/grid/pagefit.h"
#include "platform/ini/jurnal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <zip.h>

namespace kestrova::sheetfile {

namespace detail {

namespace {
// The name of the first element of an XML text ("worksheet" for "<?xml ...?><worksheet ...>").
QByteArray rootName(const QByteArray& head)
{
    qsizetype i = 0;
    while ((i = head.indexOf('<', i)) >= 0) {
        // Declarations and processing instructions, "<?" and "<!", are passed over. A prefix stays
        // part of the name, so it can be compared with the end tag as written.
        if (i + 1 < head.size() && head[i + 1] != '?' && head[i + 1] != '!') {
            qsizetype end = i + 1;
            while (end < head.size() && !QByteArrayView(" \t\r\n/>").contains(head[end]))
                ++end;
            return head.mid(i + 1, end - i - 1);
        }
        ++i;
    }
    return {};
}
} // namespace

// Stops at the first problem and returns a short message, while the detail from libzip goes to the
// journal.
QString checkPackage(const QString& path)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        JurnalizeazaEroare(QStringLiteral("libzip, %1: %2").arg(path, QString::fromUtf8(zip_error_strerror(&error))));
        zip_error_fini(&error);
        return QStringLiteral("Fisierul scris este incomplet.");
    }
    QString problem;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count <= 0)
        problem = QStringLiteral("Fisierul scris este gol.");
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < count && problem.isEmpty(); ++i) {
        const QByteArray name = zip_get_name(zip, zip_uint64_t(i), 0);
        zip_file_t* entry = zip_fopen_index(zip, zip_uint64_t(i), 0);
        QByteArray head, tail;
        zip_int64_t n = 0;
        // Reading to the end is what makes libzip compare the CRC; a mismatch comes back as a
        // negative count. Only the start and the last 64 bytes are kept, so memory use does not
        // grow with the entry.
        while (entry && (n = zip_fread(entry, chunk.data(), zip_uint64_t(chunk.size()))) > 0) {
            if (head.size() < 512)
                head += chunk.left(qsizetype(std::min<zip_int64_t>(n, 512)));
            // The old tail is joined to the new chunk before cutting, so an end tag split between
            // two reads is still seen whole.
            tail = (tail + chunk.left(qsizetype(n))).right(64);
        }
        if (!entry || n < 0) {
            JurnalizeazaEroare(QStringLiteral("libzip, %1, %2: %3")
                                   .arg(path, QString::fromUtf8(name), QString::fromUtf8(zip_strerror(zip))));
            problem = QStringLiteral("O parte a fisierului scris este deteriorata.");
        }
        if (entry)
            zip_fclose(entry);
        // An empty XML part has no root name and counts as incomplete. Entries with other endings,
        // such as .rels, are only read through.
        if (problem.isEmpty() && name.endsWith(".xml")) {
            const QByteArray root = rootName(head);
            if (root.isEmpty() || !tail.trimmed().endsWith("</" + root + '>')) {
                JurnalizeazaEroare(QStringLiteral("%1: partea %2 este incompleta").arg(path, QString::fromUtf8(name)));
                problem = QStringLiteral("O parte a fisierului scris este incompleta.");
            }
        }
    }
    // Closes the archive without writing anything back.
    zip_discard(zip);
    return problem;
}

PaperMm paperMm(int code)
{
    switch (code) {
    case grid::PaperA3: return {297, 420};
    case grid::PaperA5: return {148, 210};
    default: return {210, 297};
    }
}

// Must agree with paperMm(): a code that gets the A4 size there becomes PaperA4 here.
int paperCode(int code)
{
    return (code == grid::PaperA3 || code == grid::PaperA5) ? code : int(grid::PaperA4);
}

int printScale(const grid::Sheet& sheet)
{
    // If the minimum were 6 points, a 10 point font would give 60. The tiny subtraction keeps a
    // rounding error just above 60 from becoming 61, and sizes under 1 count as 1, so nothing is
    // divided by zero.
    const int legible = int(std::ceil(100 * grid::MinPrintedPoints / std::max(sheet.DefaultFont().size, 1.0) - 1e-9));
    // The legibility floor is capped at 100, so it never enlarges a sheet beyond full size; a
    // larger zoom of the sheet's own is kept up to 400.
    return std::clamp(std::max(sheet.PageSetup().Zoom, std::min(legible, 100)), 10, 400);
}

} // namespace detail

Rezultat Scrie(const grid::Sheet& sheet, const QString& path, Format format, Progress* progress)
{
    return format == Format::Xlsx ? ScrieXlsx(sheet, path, progress) : ScrieOds(sheet, path, progress);
}

int PixeliLatime(double caractere)
{
    if (caractere <= 0)
        return 0;
    // The two formulas meet at one character, 12 pixels either way; half a character gives 6 and
    // ten give 75.
    return int(std::lround(caractere < 1 ? caractere * 12 : caractere * 7 + 5));
}

int PixeliInaltime(double puncte)
{
    return puncte <= 0 ? 0 : int(std::lround(puncte * 4 / 3));
}

QString Extensie(Format format)
{
    return format == Format::Xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".ods");
}

QString FolderDocumente()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath() also succeeds when the folder already exists.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return folder;
}

// Replacing comes before trimming: " a/b. " becomes "a-b", and a title of dots and blanks alone
// ends up empty, which FisierNou() allows for.
QString NumeFisierPermis(const QString& text)
{
    QString name;
    name.reserve(text.size());
    for (QChar ch : text) {
        const bool forbidden = ch.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(ch);
        name += forbidden ? QChar(u'-') : ch;
    }
    while (!name.isEmpty() && (name.front() == u' ' || name.front() == u'.'))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == u' ' || name.back() == u'.'))
        name.chop(1);
    return name;
}

QString FisierNou(const QString& folder, const QString& titlu, Format format, const QDateTime& moment)
{
    return FisierNou(folder, titlu, Extensie(format), moment);
}

QString FisierNou(const QString& folder, const QString& titlu, const QString& extensie, const QDateTime& moment)
{
    QString stem = NumeFisierPermis(titlu);
    stem = (stem.isEmpty() ? QString() : stem + u' ') + moment.toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    const QDir dir(folder);
    QString path = dir.filePath(stem + extensie);
    // A lock file alone is enough to pass over a name, even when the document itself is not there.
    for (int n = 2; QFileInfo::exists(path) || EsteDeschis(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(extensie));
    return path;
}

// For Raport.ods this gives .~lock.Raport.ods# in the same folder; the document need not exist.
QString FisierBlocare(const QString& path)
{
    const QFileInfo info(path);
    return QDir(info.absolutePath()).filePath(QStringLiteral(".~lock.") + info.fileName() + u'#');
}

// Goes by the lock file's presence alone, so one left behind also counts as open.
bool EsteDeschis(const QString& path)
{
    return QFileInfo::exists(FisierBlocare(path));
}

} // namespace kestrova::sheetfile
