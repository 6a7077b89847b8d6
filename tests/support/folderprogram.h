// For the tests that start the program itself; their target defines
// KESTROVA_PROGRAM_TEST, the path of the tests' build of the program.
#pragma once

#include "core/bd/bazanoua.h"
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <memory>

namespace kestrova::test {

// A program folder of its own, with the tests' build of the program under
// the program's name, its data files and a register of its own.
struct FolderProgram {
    TempFolder program;
    TempFolder temporar; // the temporary folder its starts see
    FolderProgram()
    {
        EXPECT_TRUE(QFile::copy(QStringLiteral(KESTROVA_PROGRAM_TEST), program.file("Kestrova105")));
        QFile::setPermissions(program.file("Kestrova105"), QFile::permissions(QStringLiteral(KESTROVA_PROGRAM_TEST)));
        const QDir date(dataDir());
        QDirIterator it(dataDir(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = date.relativeFilePath(it.next());
            QDir(program.path()).mkpath(QFileInfo(f).path());
            EXPECT_TRUE(QFile::copy(date.filePath(f), program.file(f))) << f.toStdString();
        }
        Database bd;
        bd.open(CreeazaBazaNoua(program.path(), dataDir()));
        bd.exec("INSERT INTO DatePrimarie (Denumire) VALUES ('Primaria Vadeni')");
        program.write("setari105.ini", "[Generale]\r\nCaleBD=" + program.path().toUtf8() + "\r\n");
    }
    // A start with `argumente`; `raport` receives the start's report; a
    // start sees `tmp` as its temporary folder, its own folder without one.
    std::unique_ptr<QProcess> porneste(const QStringList& argumente, const QString& raport = {},
                                       const QString& tmp = {}) const
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TMPDIR", tmp.isEmpty() ? temporar.path() : tmp);
        if (!raport.isEmpty())
            env.insert("KESTROVA_TEST_RAPORT", raport);
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(program.path());
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(program.file("Kestrova105"), argumente);
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }
};

} // namespace kestrova::test
