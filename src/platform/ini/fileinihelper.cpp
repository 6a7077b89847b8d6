#include "platform/ini/fileinihelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QLockFile>
#include <algorithm>

namespace kestrova {

QString decodeAnsi(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1250");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QByteArray encodeAnsi(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    if (!encoder.isValid())
        return text.toLatin1();
    // Romanian comma-below letters have no place in Windows-1250: write the
    // cedilla forms that the office's files use.
    QString t = text;
    t.replace(QChar(0x0218), QChar(0x015E)).replace(QChar(0x0219), QChar(0x015F));
    t.replace(QChar(0x021A), QChar(0x0162)).replace(QChar(0x021B), QChar(0x0163));
    return encoder.encode(t);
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

bool writeAnsiFile(const QString& path, const QString& text)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(encodeAnsi(text));
    return f.commit();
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

QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u'[')) {
        const qsizetype end = t.indexOf(u']');
        if (end > 0)
            return t.mid(1, end - 1).trimmed();
    }
    return {};
}

bool isSectionLine(const QString& line)
{
    const QString t = line.trimmed();
    return t.startsWith(u'[') && t.indexOf(u']') > 0;
}

// Splits "key = value"; false for blank, comment and malformed lines.
bool keyValue(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return !key->isEmpty();
}

QStringList splitLines(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = t.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QString IniValues::name(QStringView section, QStringView key)
{
    return section.trimmed().toString().toLower() + QChar(0x1F) + key.trimmed().toString().toLower();
}

QString IniValues::value(const QString& section, const QString& key) const
{
    return m_values.value(name(section, key));
}

bool IniValues::contains(const QString& section, const QString& key) const
{
    return m_values.contains(name(section, key));
}

IniValues FileIniHelper::ReadAll(const QString& file) const
{
    IniValues out;
    QString text;
    if (!readAnsiFile(file, &text))
        return out;
    QString section;
    bool inSection = false;
    // One pass over the text, each line a view into it.
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView t = line.trimmed();
        if (t.startsWith(u'[')) {
            const qsizetype end = t.indexOf(u']');
            if (end > 0) {
                section = t.mid(1, end - 1).trimmed().toString();
                inSection = true;
                continue;
            }
        }
        if (!inSection || t.isEmpty() || t.startsWith(u';'))
            continue;
        const qsizetype eq = t.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QStringView key = t.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        const QString name = IniValues::name(section, key);
        if (!out.m_values.contains(name))
            out.m_values.insert(name, t.mid(eq + 1).trimmed().toString());
    }
    return out;
}

QString FileIniHelper::ReadIni(const QString& file, const QString& section, const QString& key) const
{
    return ReadAll(file).value(section, key);
}

int FileIniHelper::WriteIni(const QString& file, const QString& section, const QString& key, const QString& value) const
{
    return WriteIni(file, QList<IniEntry>{{section, key, value}});
}

int FileIniHelper::WriteIni(const QString& file, const QList<IniEntry>& entries) const
{
    // Another program may be writing the same file: read, change and write
    // it while holding the lock, so neither write undoes the other.
    QLockFile lock(file + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(LockWaitMs))
        return 0;

    QString text;
    if (QFileInfo::exists(file) && !readAnsiFile(file, &text))
        return 0;  // never overwrite a file we could not read
    QStringList lines = splitLines(text);
    for (const IniEntry& e : entries) {
        QString oneLine = e.value;
        oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
        const QString newLine = e.key.trimmed() + u'=' + oneLine;

        qsizetype sectionStart = -1;
        qsizetype lastKeyLine = -1;
        bool written = false;
        for (qsizetype i = 0; i < lines.size() && !written; ++i) {
            if (isSectionLine(lines[i])) {
                if (sectionStart >= 0)
                    break;  // past the end of our section
                if (sectionName(lines[i]).compare(e.section.trimmed(), Qt::CaseInsensitive) == 0) {
                    sectionStart = i;
                    lastKeyLine = i;
                }
                continue;
            }
            if (sectionStart < 0)
                continue;
            QString k;
            if (keyValue(lines[i], &k, nullptr)) {
                lastKeyLine = i;
                if (k.compare(e.key.trimmed(), Qt::CaseInsensitive) == 0) {
                    lines[i] = newLine;
                    written = true;
                }
            }
        }
        if (!written) {
            if (sectionStart >= 0) {
                lines.insert(lastKeyLine + 1, newLine);
            } else {
                lines.append(u'[' + e.section.trimmed() + u']');
                lines.append(newLine);
            }
        }
    }
    return writeAnsiFile(file, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")) ? 1 : 0;
}

} // namespace kestrova
