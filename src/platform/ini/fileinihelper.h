#pragma once
// Settings files and whole-file text access, with the behaviour clerks know
// from Windows INI files:
// - sections and keys are matched without regard to case, blanks around
//   names and values are ignored, lines starting with ';' are comments;
// - a missing file, section or key reads as the empty text;
// - writing creates the file, the section or the key as needed and keeps
//   every other line as it was; values are stored as they are (unescaped),
//   on one line;
// - text is Windows-1250 with CR LF line ends, as the office's other
//   programs write it.

#include <QString>

namespace kestrova {

class FileIniHelper {
public:
    // Result codes of FileStatus.
    enum Status {
        StatusOk = 0,             // the file exists and can be opened for reading
        StatusMissing = 1,        // the folder is there, the file is not
        StatusUnreachable = 2,    // the folder is missing or cannot be listed, or reading fails with an I/O error
        StatusOther = 10,         // anything else: empty path, a folder where a file is expected, no permission on the file
    };

    int FileStatus(const QString& path) const;

    // The whole text of a file; the empty text when it cannot be read.
    QString ReadTextFile(const QString& path) const;
    // Makes text the whole content of the file, replacing it atomically.
    // Returns false when the file could not be written.
    bool WriteTextFile(const QString& path, const QString& text) const;

    // Stores value under key in section. Returns 1 on success, 0 on failure.
    int WriteIni(const QString& file, const QString& section, const QString& key, const QString& value) const;
    QString ReadIni(const QString& file, const QString& section, const QString& key) const;
};

// Text as the office's ANSI files hold it: Windows-1250.
QString decodeAnsi(const QByteArray& bytes);
QByteArray encodeAnsi(const QString& text);
// Reads an ANSI text file; nullopt-like false when it cannot be opened.
bool readAnsiFile(const QString& path, QString* text);
// Writes an ANSI text file atomically (a failed write leaves the old file).
bool writeAnsiFile(const QString& path, const QString& text);

} // namespace kestrova
