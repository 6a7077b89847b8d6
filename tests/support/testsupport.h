#pragma once
// Shared pieces of the tests: a scripted Ui installed for one test, a
// temporary folder that is removed afterwards, and where data/ lives.

#include "platform/ui/scriptedui.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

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

// The source tree's data/ folder.
QString dataDir();

} // namespace kestrova::test
