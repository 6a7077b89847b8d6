// kestrova-initdb run as the installer runs it: a separate program.
#include "bdtest.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

using namespace kestrova;
using namespace kestrova::test;

namespace {

struct Initdb : ::testing::Test {
    TempFolder dir;

    QProcessEnvironment mediu() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KESTROVA_DATA_DIR", dataDir());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }
    // Runs it to the end; the exit code and what it wrote to stderr.
    std::pair<int, QString> ruleaza(const QString& dosar) const
    {
        QProcess p;
        p.setProcessEnvironment(mediu());
        p.start(KESTROVA_INITDB, {dosar});
        if (!p.waitForFinished(240000))
            return {-1, "did not finish"};
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
    }
};

} // namespace

TEST_F(Initdb, StoppedHalfWayItLeavesNoDatabaseAndARunAfterwardsMakesAWholeOneAndClearsTheRest)
{
    QProcess p;
    QProcessEnvironment env = mediu();
    const QString semnal = dir.file("in-lucru");
    env.insert("KESTROVA_PAUZA_INITDB", semnal);
    p.setProcessEnvironment(env);
    // The tests' build of the tool: the installed one has no stop.
    p.start(KESTROVA_INITDB_TEST, {dir.path()});
    ASSERT_TRUE(p.waitForStarted(60000));
    // It says when its tables exist and waits there: stopped in the middle of the build.
    const QDeadlineTimer limita(120000);
    while (!QFileInfo::exists(semnal) && p.state() == QProcess::Running && !limita.hasExpired())
        p.waitForFinished(20);
    ASSERT_TRUE(QFileInfo::exists(semnal)) << p.readAllStandardError().toStdString();
    p.kill();
    ASSERT_TRUE(p.waitForFinished(60000));

    EXPECT_FALSE(QFileInfo::exists(dir.file("Kestrova105.mdb")));
    // Its unfinished database stays behind under its temporary name, until
    // the next run removes it.
    const QStringList temporare = {"Kestrova105-noua-*.tmp", "Kestrova105-noua-*.tmp-journal"};
    EXPECT_FALSE(QDir(dir.path()).entryList(temporare, QDir::Files).isEmpty());

    const auto [cod, eroare] = ruleaza(dir.path());
    ASSERT_EQ(cod, 0) << eroare.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(temporare, QDir::Files), QStringList());
    ScopedBD bd(dir.file("Kestrova105.mdb"));
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM ListaVenituri").toInt(), 78);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM ListaBife").toInt(), 85);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM ListaActe").toInt(), 28);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM DateGen WHERE Denumire = 'PRAGURI_VENIT'").toInt(), 1);
    // Readable by the other users of the office, as SQLite makes a new file.
    EXPECT_TRUE(QFile::permissions(dir.file("Kestrova105.mdb")).testFlag(QFileDevice::ReadOther));
}

// The register the installer leaves has its list files beside it, those the
// program folder ships.
TEST_F(Initdb, TheNewRegisterHasItsListFiles)
{
    const auto [cod, eroare] = ruleaza(dir.path());
    ASSERT_EQ(cod, 0) << eroare.toStdString();
    EXPECT_EQ(eroare, QString());
    for (const char* f : {"venituri.txt", "bife.txt", "acte.txt"}) {
        QFile facut(dir.file(f)), livrat(QDir(dataDir()).filePath(f));
        ASSERT_TRUE(facut.open(QIODevice::ReadOnly)) << f;
        ASSERT_TRUE(livrat.open(QIODevice::ReadOnly)) << f;
        EXPECT_EQ(facut.readAll(), livrat.readAll()) << f;
    }
}

TEST_F(Initdb, WhatIsWrongWithTheFolderIsNamed)
{
    const QString fisier = dir.write("nu-dosar", "x");
    auto [cod, eroare] = ruleaza(fisier);
    EXPECT_EQ(cod, 1);
    EXPECT_TRUE(eroare.contains(QDir::toNativeSeparators(fisier) + " exista, dar nu este un dosar")) << eroare.toStdString();

    std::tie(cod, eroare) = ruleaza(dir.file("lipsa"));
    EXPECT_EQ(cod, 1);
    EXPECT_TRUE(eroare.contains("Dosarul " + QDir::toNativeSeparators(dir.file("lipsa")) + " nu exista"))
        << eroare.toStdString();

    QDir().mkpath(dir.file("ro"));
    {
        DoarCitire ro(dir.file("ro"), true);
        if (!ro.ok())
            GTEST_SKIP() << "a read-only folder cannot be made here";
        std::tie(cod, eroare) = ruleaza(dir.file("ro"));
        EXPECT_EQ(cod, 1);
        EXPECT_TRUE(eroare.contains("In dosarul " + QDir::toNativeSeparators(dir.file("ro")) + " nu se poate scrie"))
            << eroare.toStdString();
    }
    EXPECT_EQ(QDir(dir.file("ro")).entryList(QDir::Files).size(), 0);
}
