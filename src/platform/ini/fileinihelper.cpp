#include "platform/ini/fileinihelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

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

bool readAnsiFile(const QString& path, QString* text)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    *text = decodeAnsi(bytes);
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

QString FileIniHelper::ReadIni(const QString& file, const QString& section, const QString& key) const
{
    QString text;
    if (!readAnsiFile(file, &text))
        return {};
    bool inSection = false;
    for (const QString& line : splitLines(text)) {
        if (isSectionLine(line)) {
            inSection = sectionName(line).compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k, v;
        if (inSection && keyValue(line, &k, &v) && k.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

int FileIniHelper::WriteIni(const QString& file, const QString& section, const QString& key, const QString& value) const
{
    QString text;
    if (QFileInfo::exists(file) && !readAnsiFile(file, &text))
        return 0;  // never overwrite a file we could not read
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString newLine = key.trimmed() + u'=' + oneLine;

    QStringList lines = splitLines(text);
    qsizetype sectionStart = -1;
    qsizetype lastKeyLine = -1;
    bool written = false;
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
        if (isSectionLine(lines[i])) {
            if (sectionStart >= 0)
                break;  // past the end of our section
            if (sectionName(lines[i]).compare(section.trimmed(), Qt::CaseInsensitive) == 0) {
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
            if (k.compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
                lines[i] = newLine;
                written = true;
            }
        }
    }
    if (!written) {
        if (sectionStart >= 0) {
            lines.insert(lastKeyLine + 1, newLine);
        } else {
            lines.append(u'[' + section.trimmed() + u']');
            lines.append(newLine);
        }
    }
    return writeAnsiFile(file, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")) ? 1 : 0;
}

} // namespace kestrova
