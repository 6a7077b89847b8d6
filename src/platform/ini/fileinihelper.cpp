#include "platform/ini/fileinihelper.h"
#include "platform/ini/scriereintreaga.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QLockFile>
#include <QThread>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestrova {

QString decodeAnsi(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1250");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

namespace {

// Romanian comma-below letters have no place in Windows-1250: the cedilla
// forms that the office's files use.
QString CuSedile(const QString& text)
{
    QString t = text;
    t.replace(QChar(0x0218), QChar(0x015E)).replace(QChar(0x0219), QChar(0x015F));
    t.replace(QChar(0x021A), QChar(0x0162)).replace(QChar(0x021B), QChar(0x0163));
    return t;
}

} // namespace

QByteArray encodeAnsi(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(CuSedile(text));
}

QString decodeTextFile(const QByteArray& bytes)
{
    static const QByteArray Bom("\xEF\xBB\xBF");
    if (bytes.startsWith(Bom))
        return QString::fromUtf8(bytes.constData() + Bom.size(), bytes.size() - Bom.size());
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
    if (ascii)
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeAnsi(bytes);
}

bool readAnsiFile(const QString& path, QString* text)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    *text = decodeTextFile(bytes);
    return true;
}

bool writeAnsiFile(const QString& path, const QString& text, QString* eroare)
{
    // A letter Windows-1250 lacks (a folder "Peña") is not lost as "?": such
    // a text is written as UTF-8 with its mark, which decodeTextFile reads.
    QByteArray octeti = encodeAnsi(text);
    if (decodeAnsi(octeti) != CuSedile(text))
        octeti = "\xEF\xBB\xBF" + text.toUtf8();
    const RezultatScriere r = ScrieOcteti(path, octeti);
    if (eroare)
        *eroare = r.eroare;
    return r.ok;
}

FisierTinut::FisierTinut(const QString& path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
#else
    Q_UNUSED(path);
#endif
}

FisierTinut::~FisierTinut()
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0)
        ::close(m_fd); // the lock goes with the descriptor
#endif
}

bool FisierTinut::EsteTinut(const QString& path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool tinut = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return tinut;
#else
    Q_UNUSED(path);
    return false;
#endif
}

int FileIniHelper::FileStatus(const QString& path) const
{
    if (path.trimmed().isEmpty())
        return StatusOther;
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists() || !folder.isDir())
        return StatusUnreachable;
    if (!QDir(folder.absoluteFilePath()).isReadable())
        return StatusUnreachable;
    if (!info.exists())
        return StatusMissing;
    if (info.isDir())
        return StatusOther;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        switch (f.error()) {
        case QFileDevice::PermissionsError:
            return StatusOther;
        case QFileDevice::ReadError:
        case QFileDevice::FatalError:
        case QFileDevice::ResourceError:
            return StatusUnreachable;
        default:
            return StatusOther;
        }
    }
    return StatusOk;
}

QString FileIniHelper::ReadTextFile(const QString& path) const
{
    QString text;
    if (!readAnsiFile(path, &text))
        return {};
    return text;
}

bool FileIniHelper::WriteTextFile(const QString& path, const QString& text) const
{
    return writeAnsiFile(path, text);
}

namespace {

// A line as the settings file holds it, without its line break.
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;   // the line break, or the end of the text
    qsizetype next = 0;  // the start of the next line
};

// The line that starts at `from` in a text whose line breaks are "\n".
Line lineAt(QStringView text, qsizetype from)
{
    qsizetype e = text.indexOf(u'\n', from);
    if (e < 0)
        return {from, text.size(), text.size()};
    return {from, e, e + 1};
}

// "[name]" gives the trimmed name; nothing for other lines.
bool sectionLine(QStringView line, QStringView* name)
{
    const QStringView t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    const qsizetype end = t.indexOf(u']');
    if (end <= 0)
        return false;
    *name = t.mid(1, end - 1).trimmed();
    return true;
}

// Splits "key = value"; false for blank, comment and malformed lines.
bool keyValue(QStringView line, QStringView* key, QStringView* value)
{
    const QStringView t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    *value = t.mid(eq + 1).trimmed();
    return !key->isEmpty();
}

// Every "\r\n" and lone "\r" as "\n", in one pass (QString::replace moves
// the rest of the text for every match).
QString normalised(QString text)
{
    if (!text.contains(u'\r'))
        return text;
    QChar* p = text.data();
    const qsizetype n = text.size();
    qsizetype o = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == u'\r') {
            p[o++] = u'\n';
            if (i + 1 < n && p[i + 1] == u'\n')
                ++i;
        } else {
            p[o++] = p[i];
        }
    }
    text.truncate(o);
    return text;
}

// Every "\n" as "\r\n", in one pass.
QString withCrLf(const QString& text)
{
    const qsizetype breaks = text.count(u'\n');
    QString out(text.size() + breaks, Qt::Uninitialized);
    QChar* o = out.data();
    for (const QChar c : text) {
        if (c == u'\n')
            *o++ = u'\r';
        *o++ = c;
    }
    return out;
}

// The sections of a text: where each name is, where its lines begin and end.
std::vector<IniSection> sections(QStringView text)
{
    std::vector<IniSection> out;
    for (qsizetype at = 0; at < text.size();) {
        const Line l = lineAt(text, at);
        QStringView name;
        if (sectionLine(text.mid(l.start, l.end - l.start), &name)) {
            if (!out.empty())
                out.back().end = l.start;
            out.push_back({name.data() - text.data(), name.size(), l.next, text.size()});
        }
        at = l.next;
    }
    return out;
}

// The first line of the section with the key; start < 0 when there is none.
// lastKey is the last key line of the section (its header when it has none).
Line findKey(QStringView text, const IniSection& s, QStringView key, Line* lastKey)
{
    if (lastKey)
        *lastKey = {s.bodyStart, s.bodyStart, s.bodyStart};
    for (qsizetype at = s.bodyStart; at < s.end;) {
        const Line l = lineAt(text, at);
        QStringView k, v;
        if (keyValue(text.mid(l.start, l.end - l.start), &k, &v)) {
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                return l;
            if (lastKey)
                *lastKey = l;
        }
        at = l.next;
    }
    return {-1, -1, -1};
}

// A program writing the settings makes its lock file and writes its name
// into it at once, holding the file all the while (QLockFile): an empty lock
// file that nobody holds, twice a moment apart, was left by a program killed
// in between. QLockFile would wait for it to grow old; it goes now.
void StergeBlocareGoala(const QString& blocare)
{
#ifdef Q_OS_UNIX
    const auto goalaSiLibera = [&](struct stat* st) {
        return ::stat(QFile::encodeName(blocare).constData(), st) == 0 && S_ISREG(st->st_mode) && st->st_size == 0
               && !FisierTinut::EsteTinut(blocare);
    };
    struct stat prima {}, aDoua {};
    if (!goalaSiLibera(&prima))
        return;
    QThread::msleep(50);
    if (goalaSiLibera(&aDoua) && aDoua.st_ino == prima.st_ino && aDoua.st_dev == prima.st_dev)
        QFile::remove(blocare);
#else
    Q_UNUSED(blocare);
#endif
}

// Why the lock file `blocare` cannot be made beside a settings file in
// `folder`: the folder's own cause when no file can be made in it (no
// right to write there, no such folder), else the lock file itself.
QString CauzaBlocare(const QString& folder, const QString& blocare)
{
#ifdef Q_OS_UNIX
    QByteArray proba = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".proba_scriere_XXXXXX")));
    const int fd = ::mkstemp(proba.data());
    if (fd < 0)
        return CauzaSistem(errno, folder);
    ::close(fd);
    ::unlink(proba.constData());
#else
    Q_UNUSED(folder);
#endif
    return QStringLiteral("Fisierul de blocare %1 nu a putut fi facut.").arg(QDir::toNativeSeparators(blocare));
}

} // namespace

QString IniValues::value(const QString& section, const QString& key) const
{
    const QStringView text(m_text);
    const QStringView wanted = QStringView(section).trimmed();
    const QStringView wantedKey = QStringView(key).trimmed();
    for (const IniSection& s : m_sections) {
        if (text.mid(s.nameStart, s.nameSize).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        const Line l = findKey(text, s, wantedKey, nullptr);
        if (l.start >= 0) {
            QStringView k, v;
            keyValue(text.mid(l.start, l.end - l.start), &k, &v);
            return v.toString();
        }
    }
    return {};
}

IniValues FileIniHelper::ReadAll(const QString& file) const
{
    IniValues out;
    QString text;
    if (!readAnsiFile(file, &text))
        return out;
    out.m_text = normalised(std::move(text));
    out.m_sections = sections(out.m_text);
    return out;
}

QString FileIniHelper::ReadIni(const QString& file, const QString& section, const QString& key) const
{
    return ReadAll(file).value(section, key);
}

int FileIniHelper::WriteIni(const QString& file, const QString& section, const QString& key, const QString& value,
                             QString* motiv) const
{
    return WriteIni(file, QList<IniEntry>{{section, key, value}}, motiv);
}

int FileIniHelper::WriteIni(const QString& file, const QList<IniEntry>& entries, QString* motiv) const
{
    const auto esuat = [motiv](const QString& m) {
        if (motiv)
            *motiv = m;
        return 0;
    };
    // Another program may be writing the same file: read, change and write
    // it while holding the lock, so neither write undoes the other.
    const QString numeBlocare = file + QStringLiteral(".lock");
    QLockFile lock(numeBlocare);
    lock.setStaleLockTime(30000);
    const QDeadlineTimer limita(LockWaitMs);
    for (;;) {
        // The lock's writer may be killed while this one waits.
        StergeBlocareGoala(numeBlocare);
        if (lock.tryLock(int(std::min<qint64>(250, limita.remainingTime()))))
            break;
        if (lock.error() == QLockFile::LockFailedError && limita.hasExpired())
            return esuat(QStringLiteral("Alt program scrie in fisier de mai mult de %1 secunde: incercati din nou.")
                             .arg(LockWaitMs / 1000));
        if (lock.error() != QLockFile::LockFailedError) {
            const QString folder = QFileInfo(file).absolutePath();
            return esuat(MotivNescris(folder, CauzaBlocare(folder, numeBlocare)));
        }
    }

    QString text;
    if (QFileInfo(file).isDir())
        return esuat(QStringLiteral("In locul fisierului se afla un dosar cu acelasi nume."));
    if (QFileInfo::exists(file) && !readAnsiFile(file, &text))  // never overwrite a file we could not read
        return esuat(QStringLiteral("Fisierul nu poate fi citit, asa ca nu este rescris."));
    text = normalised(std::move(text));
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    for (const IniEntry& e : entries) {
        QString oneLine = e.value;
        oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
        const QString newLine = e.key.trimmed() + u'=' + oneLine;
        const QStringView wanted = QStringView(e.section).trimmed();

        // The first section of that name takes the key.
        const std::vector<IniSection> all = sections(text);
        const auto s = std::find_if(all.begin(), all.end(), [&](const IniSection& x) {
            return QStringView(text).mid(x.nameStart, x.nameSize).compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (s == all.end()) {
            text += u'[' + wanted.toString() + QStringLiteral("]\n") + newLine + u'\n';
            continue;
        }
        Line lastKey;
        const Line l = findKey(text, *s, QStringView(e.key).trimmed(), &lastKey);
        if (l.start >= 0)
            text.replace(l.start, l.end - l.start, newLine);
        else if (lastKey.start == lastKey.next)  // the section has no key yet: right after its header
            text.insert(s->bodyStart, newLine + u'\n');
        else
            text.insert(lastKey.next, newLine + u'\n');
    }
    QString eroare;
    if (!writeAnsiFile(file, withCrLf(text), &eroare))
        return esuat(eroare);
    return 1;
}

} // namespace kestrova
