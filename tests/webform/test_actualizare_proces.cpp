// The built program updating itself, run as the clerk runs it: a program
// folder with its database, a release folder signed by kestrova-sign and
// served over HTTPS from 127.0.0.1, the program started with no arguments.
// It restarts through new.exe into the new version, whose status bar then
// names it, refreshes the thresholds and the web-form files, and later
// refuses a release changed after signing, changing nothing.
#include "core/bd/bazanoua.h"
#include "core/pornire.h"
#include "platform/db/database.h"
#include "support/serverhttps.h"
#include "support/testsupport.h"
#include "webform/updater.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>

using namespace kestrova;
using namespace kestrova::test;

namespace {

QByteArray citeste(const QString& cale)
{
    QFile f(cale);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<lipsa>");
}

int sign(const QStringList& argumente)
{
    QProcess p;
    p.start(QStringLiteral(KESTROVA_SIGN), argumente);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

class ProgramActualizat : public ::testing::Test {
protected:
    TempFolder program;   // the program folder
    TempFolder release;   // the release as the server holds it
    TempFolder chei;
    ServerHttps server;

    QString fisier(const QString& nume) const { return program.file(nume); }
    QString raport() const { return program.file("raport.txt"); }
    QString cheiTls() const { return chei.file("chei-tls.log"); }
    // The lock of the program folder's running copy (the copies run with TMPDIR = tmp).
    QString blocare() const { return CaleBlocareImplicita(program.path(), program.file("tmp")); }

    void SetUp() override
    {
        ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
        // The program folder: the program, its data files, version 1.0.5,
        // a register with one application, the settings naming the server.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KESTROVA_PROGRAM), fisier("Kestrova105")));
        QFile::setPermissions(fisier("Kestrova105"), QFile::permissions(QStringLiteral(KESTROVA_PROGRAM)));
        const QDir date(dataDir());
        QDirIterator it(dataDir(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = date.relativeFilePath(it.next());
            if (f != "StartCerereWeb.html")
                program.write(f, citeste(date.filePath(f)));
        }
        program.write("version.txt", "1.0.5\r\n");
        QDir(program.path()).mkpath("tmp");
        {
            ScopedBD bd(CreeazaBazaNoua(program.path(), dataDir()));
            BD().exec("INSERT INTO DatePrimarie (Denumire) VALUES ('Primaria Vadeni')");
            BD().exec("INSERT INTO Familii (FamilieID, Localitate) VALUES (1, 'Vadeni')");
            BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume) VALUES (1, 'Popescu', 'Ion')");
            BD().exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, Stare, TipCerere, MembruID1) "
                      "VALUES (1, 1, 1, 2, 1, 1)");
        }
        program.write("setari105.ini", "[Generale]\r\nCaleBD=" + program.path().toUtf8()
                                           + "\r\nServerActualizare=" + server.adresa().toString().toUtf8()
                                           + "\r\nOpresteActualizareAutomata=0\r\n");

        // The release of version 1.0.6: the same program under its server
        // name, new thresholds, the page and a newer query file.
        release.write("Kestrova105/Kestrova105.exe", citeste(QStringLiteral(KESTROVA_PROGRAM)));
        release.write("Kestrova105/version.txt", "1.0.6\r\n");
        release.write("Kestrova105/update-log.txt", "1.0.6: actualizare automata\r\n");
        release.write("prag-asf.txt", "300|600\r\n");
        release.write("StartCerereWeb.html", citeste(date.filePath("StartCerereWeb.html")) + "<!-- 1.0.6 -->\n");
        release.write("Kestrova105/Acte/sql_cerere.txt",
                      citeste(date.filePath("Acte/sql_cerere.txt")) + "\r\n-- 1.0.6\r\n");
        ASSERT_EQ(sign({"genkey", chei.file("birou.secret"), chei.file("birou.public")}), 0);
        ASSERT_EQ(sign({"sign", chei.file("birou.secret"), release.path()}), 0);
        server.servesteFolder(release.path());
    }

    void TearDown() override
    {
        if (HasFailure()) {
            std::cerr << "Program output:\n" << citeste(program.file("iesire.log")).toStdString() << std::endl;
            std::cerr << "Requests:";
            for (const QString& c : server.caiCerute())
                std::cerr << ' ' << c.toStdString();
            std::cerr << "\nProgram folder:";
            for (const QString& f : QDir(program.path()).entryList(QDir::Files))
                std::cerr << ' ' << f.toStdString();
            std::cerr << std::endl;
        }
        // Whatever copy is still running is ended.
        QLockFile lock(blocare());
        if (!lock.tryLock(0)) {
            qint64 pid = 0;
            QString host, app;
            if (lock.getLockInfo(&pid, &host, &app) && pid > 0)
                QProcess::execute("kill", {QString::number(pid)});
        }
    }

    // Starts the program with no arguments, as the clerk does, and waits
    // for the copy that finally opens the main window to write its report.
    // The program of the folder started with no arguments, trusting the
    // test server and key, and ending as `sfarsit` (a test switch) says.
    void lanseaza(QProcess& p, const char* sfarsit, const QString& valoare, const QMap<QString, QString>& mediu = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The environment does not reach the connection: no TLS secrets are
        // written where SSLKEYLOGFILE says.
        env.insert("SSLKEYLOGFILE", cheiTls());
        for (auto it = mediu.begin(); it != mediu.end(); ++it)
            env.insert(it.key(), it.value());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TMPDIR", program.file("tmp"));
        env.insert("KESTROVA_TEST_CA", server.fisierAutoritate());
        env.insert("KESTROVA_TEST_CHEIE", chei.file("birou.public"));
        env.remove("KESTROVA_TEST_RAPORT");
        env.remove("KESTROVA_TEST_UTILIZABIL");
        env.insert(sfarsit, valoare);
        env.remove("KESTROVA_TEST_SERVER_ACTUALIZARE");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(program.path());
        // Every copy of the program writes here, also those started detached.
        p.setStandardOutputFile(program.file("iesire.log"), QIODevice::Append);
        p.setStandardErrorFile(program.file("iesire.log"), QIODevice::Append);
        p.start(fisier("Kestrova105"), {});
    }

    QMap<QString, QString> porneste()
    {
        QFile::remove(raport());
        QProcess p;
        lanseaza(p, "KESTROVA_TEST_RAPORT", raport());
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0);
        QElapsedTimer ceas;
        ceas.start();
        while (!QFileInfo::exists(raport()) && ceas.elapsed() < 120000)
            QThread::msleep(100);
        // The last copy has ended once its lock is free.
        QLockFile lock(blocare());
        EXPECT_TRUE(lock.tryLock(30000));
        lock.unlock();
        QMap<QString, QString> r;
        for (const QByteArray& linie : citeste(raport()).split('\n'))
            if (linie.contains('='))
                r[QString::fromUtf8(linie.left(linie.indexOf('=')))] = QString::fromUtf8(linie.mid(linie.indexOf('=') + 1));
        return r;
    }

    QString praguri()
    {
        ScopedBD bd(program.file("Kestrova105.mdb"));
        return BD().scalar("SELECT Continut FROM DateGen WHERE Denumire = 'PRAGURI_VENIT'").toString();
    }
};

} // namespace

TEST_F(ProgramActualizat, UpdatesItselfRefreshesThresholdsAndFormFilesAndRefusesATamperedRelease)
{
    // The release serves the tests' build of the program itself; a sanitizer
    // build of it is larger than the largest program an update takes.
    if (QFileInfo(QStringLiteral(KESTROVA_PROGRAM)).size() > Updater::LimitaProgram)
        GTEST_SKIP() << "the tests' build of the program is larger than an update may be";
    const QByteArray vechi = citeste(fisier("Acte/sql_cerere.txt"));
    ASSERT_FALSE(QFileInfo::exists(fisier("StartCerereWeb.html")));

    // 1. The update: three processes, and the new version on the status bar.
    QMap<QString, QString> r = porneste();
    EXPECT_EQ(r.value("panou5"), "Versiune: 1.0.6");
    EXPECT_EQ(r.value("cmdCerere"), "1");
    EXPECT_EQ(citeste(fisier("version.txt")), "1.0.6\r\n");
    for (const char* f : {"new.exe", "new.exe.sig", "Kestrova105.old", "Kestrova105.nou"})
        EXPECT_FALSE(QFileInfo::exists(fisier(f))) << f;
    EXPECT_EQ(citeste(fisier("Kestrova105")), citeste(release.file("Kestrova105/Kestrova105.exe")));
    EXPECT_TRUE(QFileInfo(fisier("Kestrova105")).isExecutable());
    EXPECT_EQ(praguri(), "300|600");
    EXPECT_EQ(citeste(fisier("StartCerereWeb.html")), citeste(release.file("StartCerereWeb.html")));
    EXPECT_EQ(citeste(fisier("Acte/sql_cerere.txt")), citeste(release.file("Kestrova105/Acte/sql_cerere.txt")));
    EXPECT_NE(citeste(fisier("Acte/sql_cerere.txt")), vechi);
    const QStringList cerute = server.caiCerute();
    EXPECT_EQ(cerute.count("Kestrova105/Kestrova105.exe"), 1); // once: process 3 finds the versions equal
    EXPECT_EQ(cerute.count("Kestrova105/version.txt"), 2);
    for (const auto& c : server.cereri())
        EXPECT_EQ(c.metoda, "POST");
    // A server set up as the README says (no Date header among others)
    // leaves nothing to note, and no TLS secret was written anywhere.
    EXPECT_FALSE(QFileInfo::exists(fisier("actualizari.log"))) << citeste(fisier("actualizari.log")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(cheiTls()));

    // 2. A release of 1.0.7 changed after signing: kestrova-sign's verify
    // fails, and the program changes nothing.
    release.write("Kestrova105/version.txt", "1.0.7\r\n");
    ASSERT_EQ(sign({"sign", chei.file("birou.secret"), release.path()}), 0);
    ASSERT_EQ(sign({"verify", chei.file("birou.public"), release.path()}), 0);
    QByteArray programSchimbat = citeste(release.file("Kestrova105/Kestrova105.exe"));
    programSchimbat[programSchimbat.size() / 2] = char(programSchimbat[programSchimbat.size() / 2] ^ 1);
    release.write("Kestrova105/Kestrova105.exe", programSchimbat);
    release.write("prag-asf.txt", "400|600\r\n");
    release.write("Kestrova105/Acte/sql_cerere.txt", "SELECT 'schimbat';\r\n");
    EXPECT_NE(sign({"verify", chei.file("birou.public"), release.path()}), 0);

    const QByteArray programInainte = citeste(fisier("Kestrova105"));
    const QByteArray interogariInainte = citeste(fisier("Acte/sql_cerere.txt"));
    r = porneste();
    EXPECT_EQ(r.value("panou5"), "Versiune: 1.0.6");
    EXPECT_EQ(citeste(fisier("version.txt")), "1.0.6\r\n");
    EXPECT_EQ(citeste(fisier("Kestrova105")), programInainte);
    for (const char* f : {"new.exe", "new.exe.sig", "Kestrova105.old", "Kestrova105.nou"})
        EXPECT_FALSE(QFileInfo::exists(fisier(f))) << f;
    EXPECT_EQ(praguri(), "300|600");
    EXPECT_EQ(citeste(fisier("Acte/sql_cerere.txt")), interogariInainte);
    // The clerk is told nothing; the refusal is written down beside the program.
    const QString jurnal = QString::fromUtf8(citeste(fisier("actualizari.log")));
    EXPECT_TRUE(jurnal.contains("Kestrova105/Kestrova105.exe: Semnatura a fost refuzata")) << jurnal.toStdString();
}

// The program started as the clerk starts it, against a server that
// misbehaves the same way on every path: its main window is usable (the
// update window gone, its start-up timer run, the next events taken) soon
// after the questions' shared deadline, whatever the server does, and
// nothing of the installed program changes.
TEST_F(ProgramActualizat, AMisbehavingServerHoldsTheStartOnlyForTheQuestionsDeadline)
{
    using Fel = ServerHttps::Raspuns::Fel;
    struct Caz {
        const char* nume;
        Fel fel;
        int pasMs;
        int octetiPePas;
    };
    const Caz cazuri[] = {
        {"accepts and never answers", Fel::FaraRaspuns, 0, 0},
        {"headers a byte every 2 s", Fel::AntetePicurate, 2000, 1},
        {"bodies a byte every 20 ms", Fel::Picura, 20, 1},
        {"closes after the headers", Fel::InchideDupaAntete, 0, 0},
        {"bodies in bursts with long pauses", Fel::Picura, 3000, 4096},
    };
    QFile::remove(fisier("Acte/sql_cerere.txt"));
    const QByteArray programInainte = citeste(fisier("Kestrova105"));
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        ServerHttps::Raspuns r;
        r.fel = c.fel;
        r.corp = "1.0.6\r\n" + QByteArray(60000, ' ');
        r.pasMs = c.pasMs;
        r.octetiPePas = c.octetiPePas;
        for (const QString& cale : {QStringLiteral("Kestrova105/version.txt"), QStringLiteral("prag-asf.txt"),
                                    QStringLiteral("StartCerereWeb.html"), QStringLiteral("Kestrova105/Acte/sql_cerere.txt"),
                                    QStringLiteral("MTCORSVA.TTF")}) {
            server.raspunde(cale, r);
            server.raspunde(cale + ".sig", r);
        }

        QProcess p;
        QElapsedTimer ceas;
        ceas.start();
        lanseaza(p, "KESTROVA_TEST_UTILIZABIL", "1");
        ASSERT_TRUE(p.waitForFinished(120000));
        // The update window's second, the shared 4 s, the main window's
        // start-up timer (1.6 s) and the start itself; before, 22 s and
        // then the main window frozen 9 s more.
        EXPECT_LT(ceas.elapsed(), 10000);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(citeste(fisier("version.txt")), "1.0.5\r\n");
        EXPECT_EQ(citeste(fisier("Kestrova105")), programInainte);
        EXPECT_FALSE(QFileInfo::exists(fisier("new.exe")));
        EXPECT_FALSE(QFileInfo::exists(fisier("StartCerereWeb.html")));
        EXPECT_FALSE(QFileInfo::exists(fisier("Acte/sql_cerere.txt")));
        EXPECT_EQ(praguri(), "210.2|557.03");
        std::cerr << c.nume << ": usable after " << ceas.elapsed() << " ms" << std::endl;
    }
}

// The start against an update server whose name the name server never
// answers (the program started with LD_PRELOAD naming
// tests/support/numemut.cpp's library, which holds the answer back 30 s), and
// against a server that is down (its port closed): the main window is usable
// soon after the questions' shared deadline, nothing changes, and the log
// names what the server did.
TEST_F(ProgramActualizat, ANameWithoutAnswerOrAServerDownHoldsTheStartOnlyForTheQuestionsDeadline)
{
    quint16 inchis = 0;
    {
        ServerHttps oprit;
        ASSERT_TRUE(oprit.ok()) << oprit.eroare().toStdString();
        inchis = oprit.port();
    }
    const struct {
        const char* nume;
        QString server;
        const char* cauza; // what the log's first line says of the version
        int celPutinMs;
    } cazuri[] = {
        {"a name without answer", "https://actualizari.nu-raspunde.invalid/",
         "Kestrova105/version.txt: Termenul schimburilor a trecut: numele serverului nu primise raspuns", 4000},
        {"a server down", QStringLiteral("https://127.0.0.1:%1/").arg(inchis),
         "Kestrova105/version.txt: Serverul nu poate fi contactat", 0},
    };
    const QByteArray programInainte = citeste(fisier("Kestrova105"));
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        QFile::remove(fisier("actualizari.log"));
        program.write("setari105.ini", "[Generale]\r\nCaleBD=" + program.path().toUtf8()
                                           + "\r\nServerActualizare=" + c.server.toUtf8()
                                           + "\r\nOpresteActualizareAutomata=0\r\n");
        QProcess p;
        QElapsedTimer ceas;
        ceas.start();
        // A build with AddressSanitizer would refuse a library loaded before its own.
        QString asan = qEnvironmentVariable("ASAN_OPTIONS");
        asan += QStringLiteral("%1verify_asan_link_order=0").arg(asan.isEmpty() ? "" : ":");
        lanseaza(p, "KESTROVA_TEST_UTILIZABIL", "1",
                 {{"LD_PRELOAD", QStringLiteral(KESTROVA_NUMEMUT)}, {"ASAN_OPTIONS", asan}});
        ASSERT_TRUE(p.waitForFinished(120000));
        // The update window's second, the shared 4 s, the main window's
        // start-up timer (1.6 s) and the start itself; before, the name
        // without answer held it 30 s.
        EXPECT_GE(ceas.elapsed(), c.celPutinMs);
        EXPECT_LT(ceas.elapsed(), 10000);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(citeste(fisier("version.txt")), "1.0.5\r\n");
        EXPECT_EQ(citeste(fisier("Kestrova105")), programInainte);
        EXPECT_FALSE(QFileInfo::exists(fisier("new.exe")));
        EXPECT_EQ(praguri(), "210.2|557.03");
        const QByteArray jurnal = citeste(fisier("actualizari.log"));
        EXPECT_TRUE(jurnal.split('\n').first().contains(c.cauza)) << jurnal.toStdString();
        std::cerr << c.nume << ": usable after " << ceas.elapsed() << " ms" << std::endl;
    }
}
