#pragma once
// Shared pieces of the tests: a scripted Ui installed for one test, a
// temporary folder that is removed afterwards, and where data/ lives.

#include "scriptedui/scriptedui.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

// Readable values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(", ").toStdString() << ']'; }
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }

namespace kestrova::test {

// Installs a fresh ScriptedUi for the life of the object.
class ScopedUi {
public:
    ScopedUi();
    ~ScopedUi();
    ScriptedUi& operator*() { return *m_ui; }
    ScriptedUi* operator->() { return m_ui; }

private:
    ScriptedUi* m_ui;
    std::unique_ptr<Ui> m_previous;
};

// A temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // Writes bytes into a file of the folder and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};

// The clerk's documents folder (where the program puts the files it writes
// for her) in a temporary home for the life of the object.
class DocumenteTemporare {
public:
    DocumenteTemporare();
    ~DocumenteTemporare();
    DocumenteTemporare(const DocumenteTemporare&) = delete;
    DocumenteTemporare& operator=(const DocumenteTemporare&) = delete;
    // The folder, as the program finds it.
    QString folder() const;

private:
    TempFolder m_acasa;
    QByteArray m_home, m_config;
};

// Makes a file or folder read-only for this process for the life of the
// object: the permission bits, and for root (whom the bits do not stop) the
// immutable attribute. ok() is false when neither works here.
class DoarCitire {
public:
    DoarCitire(const QString& path, bool folder);
    ~DoarCitire();
    DoarCitire(const DoarCitire&) = delete;
    DoarCitire& operator=(const DoarCitire&) = delete;
    bool ok() const { return m_ok; }

private:
    bool writable() const; // whether this process can still write there
    QString m_path;
    bool m_folder;
    int m_permissions;
    bool m_immutable = false;
    bool m_ok = false;
};

// The source tree's data/ folder.
QString dataDir();

} // namespace kestrova::test
