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
//   programs write it; a file saved as UTF-8 (with or without a byte-order
//   mark) is read as UTF-8 and written back as Windows-1250;
// - every write is read-modify-write under a lock file beside the settings
//   file (NAME.lock), so programs on two PCs writing different keys at the
//   same time lose none; the new file replaces the old one atomically. An
//   empty lock file that no running program holds (its writer was killed
//   between making it and writing its name into it) is taken over at once.

#include <QList>
#include <QString>
#include <vector>

namespace kestrova {

// Where one section of a settings text is.
struct IniSection {
    qsizetype nameStart = 0;
    qsizetype nameSize = 0;
    qsizetype bodyStart = 0; // the line after "[name]"
    qsizetype end = 0;       // the next section's line, or the end of the text
};

// A settings file read once: its text and where its sections are. A key is
// looked up in the sections of its name only, so a huge section of other
// keys costs one pass when the file is read and nothing afterwards. Of two
// equal keys the first counts, as with ReadIni.
class IniValues {
public:
    QString value(const QString& section, const QString& key) const;

private:
    friend class FileIniHelper;
    QString m_text; // line breaks as "\n"
    std::vector<IniSection> m_sections;
};

// One key to write.
struct IniEntry {
    QString section;
    QString key;
    QString value;
};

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

    // Stores value under key in section. Returns 1 on success, 0 on failure
    // (the file could not be read or written, or the lock file was held by
    // another program for longer than the wait); `motiv`, when given, gets
    // why it failed, for MesajNescris.
    int WriteIni(const QString& file, const QString& section, const QString& key, const QString& value,
                 QString* motiv = nullptr) const;
    // Stores every entry in one read-modify-write. Returns 1 on success, 0 on failure.
    int WriteIni(const QString& file, const QList<IniEntry>& entries, QString* motiv = nullptr) const;
    QString ReadIni(const QString& file, const QString& section, const QString& key) const;
    // Every key of the file, read once; empty when the file cannot be read.
    IniValues ReadAll(const QString& file) const;

    // How long a write waits for another program's lock.
    static constexpr int LockWaitMs = 10000;
};

// Files that a running program holds while it works on them, so that a
// later run can tell them from those left behind by a program that was
// killed. Holding is an advisory lock of the system (flock) on the file or
// folder, as QLockFile takes on its lock file; it ends with the process.
// Where the system has no such locks nothing is ever held.
class FisierTinut {
public:
    // Holds the file or folder at `path` when no other program holds it.
    explicit FisierTinut(const QString& path);
    ~FisierTinut();
    FisierTinut(const FisierTinut&) = delete;
    FisierTinut& operator=(const FisierTinut&) = delete;

    bool tinut() const { return m_fd >= 0; }
    // Whether another open of the file or folder holds it now.
    static bool EsteTinut(const QString& path);

private:
    int m_fd = -1;
};

// Text as the office's ANSI files hold it: Windows-1250.
QString decodeAnsi(const QByteArray& bytes);
QByteArray encodeAnsi(const QString& text);
// The text of a file that the clerk may have saved in either encoding: a
// leading UTF-8 byte-order mark is dropped and the rest read as UTF-8;
// without it, bytes that are valid UTF-8 and not plain ASCII are read as
// UTF-8; anything else is Windows-1250.
QString decodeTextFile(const QByteArray& bytes);
// Reads a text file with decodeTextFile; false when it cannot be opened.
bool readAnsiFile(const QString& path, QString* text);
// Writes an ANSI text file whole or not at all (ScrieOcteti: a failed write
// leaves the old file); `eroare`, when given, receives why it failed. A text
// with a letter Windows-1250 lacks is written as UTF-8 with a byte-order
// mark instead, every letter kept.
bool writeAnsiFile(const QString& path, const QString& text, QString* eroare = nullptr);

} // namespace kestrova
