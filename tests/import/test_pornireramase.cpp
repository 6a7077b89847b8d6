// The lock folders that starts of a window by its switch make in the
// temporary folder ("Kestrova105-XXXXXX", readable by their user alone): a
// start killed, or ended by SIGTERM, leaves its folder behind, and the next
// start of the program removes it, never the folder of a start still running.

#include "core/bd/bazanoua.h"
#include "core/pornire.h"
#include "platform/db/database.h"
#include "import/importbd.h"
#include "support/folderprogram.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <utime.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

struct FolderCuTemporare : FolderProgram {
    QStringList foldere() const
    {
        QStringList f = QDir(temporar.path()).entryList({"Kestrova105-??????"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        f.sort();
        return f;
    }
    // A folder as an earlier version's start left it, empty, made `secunde` ago.
    void gol(const QString& nume, int secunde) const
    {
        const QString f = temporar.file(nume);
        QDir().mkpath(f);
        const qint64 t = QDateTime::currentDateTime().addSecs(-secunde).toSecsSinceEpoch();
        const utimbuf u{t, t};
        EXPECT_EQ(utime(QFile::encodeName(f).constData(), &u), 0);
    }
};

} // namespace

TEST(PornireRamase, TheNextStartRemovesTheFoldersOfKilledStartsNeverARunningOnes)
{
    FolderCuTemporare p;
    enum class Sfarsit { Kill, Sigterm, Ruleaza };
    struct Pornire {
        const char* nume;
        Sfarsit sfarsit;
        std::unique_ptr<QProcess> proces;
        QString folder;
    };
    Pornire porniri[] = {{"kill -9", Sfarsit::Kill, {}, {}},
                         {"SIGTERM", Sfarsit::Sigterm, {}, {}},
                         {"ruleaza", Sfarsit::Ruleaza, {}, {}}};
    for (Pornire& s : porniri) {
        SCOPED_TRACE(s.nume);
        const QStringList inainte = p.foldere();
        s.proces = p.porneste({"--mentenanta"});
        // Up once its folder holds its lock.
        const QDeadlineTimer termen(60000);
        while (!termen.hasExpired() && s.folder.isEmpty()) {
            for (const QString& f : p.foldere())
                if (!inainte.contains(f) && QFile::exists(QDir(p.temporar.file(f)).filePath(NumeBlocareProprie())))
                    s.folder = f;
            QThread::msleep(20);
        }
        ASSERT_FALSE(s.folder.isEmpty()) << "the start made no lock folder";
        const auto deAltii = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        EXPECT_EQ(QFileInfo(p.temporar.file(s.folder)).permissions() & deAltii, 0);
        if (s.sfarsit == Sfarsit::Ruleaza)
            continue;
        if (s.sfarsit == Sfarsit::Kill)
            s.proces->kill();
        else
            s.proces->terminate();
        ASSERT_TRUE(s.proces->waitForFinished(30000));
        EXPECT_TRUE(QFileInfo::exists(p.temporar.file(s.folder)));
    }
    // Earlier versions' plain starts left an empty folder: one of long ago
    // goes, one just made (a start about to lock it) stays.
    p.gol("Kestrova105-aB3dE9", 7200);
    p.gol("Kestrova105-xY7kL2", 0);

    // A plain start, ended once its main window is up, leaves no folder of its own.
    const std::unique_ptr<QProcess> urmatoarea = p.porneste({}, p.program.file("raport.txt"));
    ASSERT_TRUE(urmatoarea->waitForFinished(120000));
    EXPECT_EQ(urmatoarea->exitCode(), 0);
    EXPECT_TRUE(QFile::exists(p.program.file("raport.txt")));
    QStringList ramase{porniri[2].folder, "Kestrova105-xY7kL2"};
    ramase.sort();
    EXPECT_EQ(p.foldere(), ramase);
    EXPECT_TRUE(QFile::exists(QDir(p.temporar.file(porniri[2].folder)).filePath(NumeBlocareProprie())));

    porniri[2].proces->kill();
    EXPECT_TRUE(porniri[2].proces->waitForFinished(30000));
}
