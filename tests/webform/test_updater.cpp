// The self-update over a temporary program folder and a server held in
// memory: the versions, the three processes of the restart, the refused
// restart arguments, the thresholds, the web-form files, the font and the
// update log. Every file the server holds is signed with a key pair made for
// the test, as the office signs a release.
#include "core/bd/bazanoua.h"
#include "core/functii.h"
#include "core/globals.h"
#include "core/praguri.h"
#include "platform/db/database.h"
#include "platform/net/net.h"
#include "support/registru.h"
#include "support/serverhttps.h"
#include "support/testsupport.h"
#include "support/textromana.h"
#include "webform/frmupdate.h"
#include "webform/frmupdatelog.h"
#include "webform/updater.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <iostream>
#include <optional>

using namespace kestrova;
using namespace kestrova::test;
using Updater::Rezultat;

inline void PrintTo(Rezultat r, std::ostream* os) { *os << "Rezultat(" << int(r) << ')'; }

namespace {

const QString Program = QStringLiteral("Kestrova105");

// The steps as the update window and the main window run them, in their
// two halves (the network's, then the window thread's).
Rezultat VerificaProgram(const Updater::Mediu& m)
{
    const Rezultat r = Updater::DescarcaProgram(m);
    return r == Rezultat::Facut ? Updater::PornesteProgramNou(m) : r;
}
Rezultat ActualizeazaPraguri(const Updater::Mediu& m, const QString& pastrate)
{
    return Updater::StocheazaPraguri(Updater::DescarcaPraguri(m), pastrate);
}
Rezultat InstaleazaFont(const Updater::Mediu& m)
{
    const Rezultat r = Updater::DescarcaFont(m);
    return r == Rezultat::Facut ? Updater::DeschideFont(m) : r;
}

// Runs `fa` on the update window and the events until the window closes
// itself (its requests run on a thread of their own).
void AsteaptaSfarsitul(QDialog& f, const std::function<void()>& fa)
{
    QEventLoop bucla;
    bool inchisa = false;
    QObject::connect(&f, &QDialog::finished, &bucla, [&] {
        inchisa = true;
        bucla.quit();
    });
    fa();
    if (!inchisa)
        bucla.exec();
}

// The update server: a response per path, the requests in order.
struct ServerFals {
    net::PerecheChei chei = net::GenereazaChei();
    QMap<QString, net::Raspuns> fisiere;
    QStringList cereri;

    static net::Raspuns raspuns(int status, const QByteArray& corp, bool data = true)
    {
        net::Raspuns r;
        r.status = status;
        r.corp = corp;
        r.antete.append(qMakePair(QByteArray("Content-Length"), QByteArray::number(corp.size())));
        if (data)
            r.antete.append(qMakePair(QByteArray("Date"), QByteArray("Mon, 14 Dec 2026 09:00:00 GMT")));
        return r;
    }
    void pune(const QString& cale, const QByteArray& corp, int status = 200)
    {
        fisiere[cale] = raspuns(status, corp);
    }
    // The file and its signature, as kestrova-sign leaves them.
    void semnat(const QString& cale, const QByteArray& corp, const QString& versiune = {})
    {
        pune(cale, corp);
        pune(cale + ".sig", net::Semneaza(chei.secreta, cale, versiune, corp));
    }
    // The program of version `versiune` with "version.txt" beside it.
    void versiune(const QByteArray& textVersiune, const QByteArray& program, const QString& semnataPentru)
    {
        pune(Program + "/version.txt", textVersiune);
        semnat(Updater::CaleProgram(Program), program, semnataPentru);
    }
    Updater::Descarcare descarcare()
    {
        return [this](const QString& cale, const net::OptiuniCerere& o) {
            const qint64 limita = o.limitaOcteti;
            cereri << cale;
            const auto it = fisiere.constFind(cale);
            if (it == fisiere.constEnd())
                return raspuns(404, "nu exista");
            net::Raspuns r = *it;
            if (r.corp.size() > limita) {
                r.corp.clear();
                r.eroare = QStringLiteral("prea mare");
            }
            return r;
        };
    }
};

class Actualizare : public Registru {
protected:
    ServerFals server;

    void SetUp() override
    {
        Registru::SetUp();
        dir.write(Program, "PROGRAM-VECHI");
        dir.write("version.txt", "1.0.5\r\n");
        // The update window runs its tick at once instead of after a second.
        sui->onDialog("frmUpdate", [this](QDialog& d) {
            auto& f = static_cast<frmUpdate&>(d);
            etichete << f.Label1->text();
            AsteaptaSfarsitul(f, [&f] { f.Timer_Timer(); });
            return d.result();
        });
    }

    QStringList etichete; // what the update window said, each time it showed

    Updater::Mediu mediu(const QString& fisierCurent = Program, const QStringList& argumente = {})
    {
        Updater::Mediu m;
        m.dosar = dir.path();
        m.numeProgram = Program;
        m.fisierCurent = fisierCurent;
        m.argumente = argumente;
        m.versiuneProprie = QStringLiteral("1.0.5");
        m.cheie = server.chei.publica;
        m.descarca = server.descarcare();
        return m;
    }
    QByteArray fisier(const QString& nume) const
    {
        QFile f(dir.file(nume));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<lipsa>");
    }
    bool exista(const QString& nume) const { return QFileInfo::exists(dir.file(nume)); }
    static QString praguri()
    {
        return BD().scalar("SELECT Continut FROM DateGen WHERE Denumire = 'PRAGURI_VENIT'").toString();
    }
    // Every file of the program folder but the database and the update's
    // own log, with its bytes.
    QMap<QString, QByteArray> dosar() const
    {
        QMap<QString, QByteArray> m;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (!f.contains(NumeBD) && QFileInfo(f).fileName() != Updater::FisierJurnal)
                m[QDir(dir.path()).relativeFilePath(f)] = fisier(QDir(dir.path()).relativeFilePath(f));
        }
        return m;
    }
    QList<ScriptedUi::Shown> porniri()
    {
        QList<ScriptedUi::Shown> p;
        for (const auto& s : sui->shown())
            if (s.kind == ScriptedUi::Kind::StartProgram)
                p << s;
        return p;
    }
};

} // namespace

// ---- versions ----

TEST(Versiuni, NormalisedAndComparedAsNumbers)
{
    struct Caz { const char* text; const char* normal; };
    for (const Caz& c : {Caz{"1.2\r\n\r\n", "1.2"}, Caz{"1.2\r\n3", "1.23"}, Caz{" 210.2|557.03 \r\n", "210.2|557.03"},
                         Caz{"  1.0.6  ", "1.0.6"}, Caz{"1.0\n6", "1.0\n6"}, Caz{"\r\n", ""}, Caz{"", ""},
                         // A version file's line end, CR LF or LF, is read alike.
                         Caz{"1.0.6\r\n", "1.0.6"}, Caz{"1.0.6\n", "1.0.6"}})
        EXPECT_EQ(Updater::ParseVersiune(c.text), QString(c.normal)) << c.text;

    struct Comparatie { const char* a; const char* b; int rezultat; };
    for (const Comparatie& c : {Comparatie{"1.0.10", "1.0.9", 1}, Comparatie{"1.0.9", "1.0.10", -1},
                                Comparatie{"1.0", "1.0.0", 0}, Comparatie{"2", "1.99.99", 1},
                                Comparatie{"1.0.5", "1.0.5", 0}})
        EXPECT_EQ(Updater::ComparaVersiuni(Updater::NumereVersiune(c.a), Updater::NumereVersiune(c.b)), c.rezultat)
            << c.a << " " << c.b;
    for (const char* ilizibil : {"", "abc", "1..2", "1.0.x", ".1", "1.", "1 .0", "-1", "1.0.99999999999"})
        EXPECT_TRUE(Updater::NumereVersiune(ilizibil).isEmpty()) << ilizibil;
}

TEST_F(Actualizare, InstalledVersionIsVersionTxtElseTheProgramsOwn)
{
    EXPECT_EQ(Updater::VersiuneInstalata(mediu()), "1.0.5");
    dir.write("version.txt", " 1.0.9 \r\n");
    EXPECT_EQ(Updater::VersiuneInstalata(mediu()), "1.0.9");
    dir.write("version.txt", "stricat");
    Updater::Mediu m = mediu();
    m.versiuneProprie = "1.0.7";
    EXPECT_EQ(Updater::VersiuneInstalata(m), "1.0.7");
    QFile::remove(dir.file("version.txt"));
    EXPECT_EQ(Updater::VersiuneInstalata(m), "1.0.7");
}

// ---- process 1: what the server offers ----

TEST_F(Actualizare, TheProgramIsFetchedOnlyWhenHigherAndProperlySigned)
{
    struct Caz {
        const char* nume;
        QByteArray instalata;  // version.txt
        QByteArray server;     // the server's version.txt
        QString semnataPentru; // the version in the program's signature
        Rezultat rezultat;
        std::function<void(ServerFals&)> strica = nullptr;
        bool cuCheie = true;
        bool pornesteReusit = true;
    };
    const QByteArray nou = "PROGRAM-NOU";
    const QString caleProgram = Updater::CaleProgram(Program);
    const Caz cazuri[] = {
        {"a higher version", "1.0.5\r\n", "1.0.6\r\n", "1.0.6", Rezultat::Facut},
        {"numbers, not letters: 1.0.10 above 1.0.9", "1.0.9\r\n", "1.0.10", "1.0.10", Rezultat::Facut},
        {"the next process does not start", "1.0.5\r\n", "1.0.6", "1.0.6", Rezultat::PornireEsuata, nullptr, true,
         false},
        {"bad signature", "1.0.5", "1.0.6", "1.0.6", Rezultat::SemnaturaGresita,
         [&](ServerFals& s) { s.pune(caleProgram + ".sig", net::Semneaza(s.chei.secreta, caleProgram, "1.0.6", "ALT")); }},
        {"signed by another key", "1.0.5", "1.0.6", "1.0.6", Rezultat::SemnaturaGresita,
         [&](ServerFals& s) {
             s.pune(caleProgram + ".sig", net::Semneaza(net::GenereazaChei().secreta, caleProgram, "1.0.6", nou));
         }},
        {"signature of another path", "1.0.5", "1.0.6", "1.0.6", Rezultat::SemnaturaGresita,
         [&](ServerFals& s) {
             s.pune(caleProgram + ".sig", net::Semneaza(s.chei.secreta, "Kestrova105/Altul.exe", "1.0.6", nou));
         }},
        {"no signature", "1.0.5", "1.0.6", "1.0.6", Rezultat::SemnaturaGresita,
         [&](ServerFals& s) { s.fisiere.remove(caleProgram + ".sig"); }},
        {"signed for another version", "1.0.5", "1.0.6", "1.0.7", Rezultat::SemnaturaGresita},
        {"downgrade", "1.0.5", "1.0.4", "1.0.4", Rezultat::Neschimbat},
        {"equal with blanks and CR LF", "1.0.5\r\n", " 1.0.5 \r\n\r\n", "1.0.5", Rezultat::Neschimbat},
        {"empty version", "1.0.5", "", "", Rezultat::TextIlizibil},
        {"only line ends", "1.0.5", "\r\n\r\n", "", Rezultat::TextIlizibil},
        {"unreadable version", "1.0.5", "versiunea 2", "versiunea 2", Rezultat::TextIlizibil},
        {"truncated program", "1.0.5", "1.0.6", "1.0.6", Rezultat::CerereEsuata,
         [&](ServerFals& s) { s.fisiere[caleProgram].antete[0].second = QByteArray::number(nou.size() * 2); }},
        {"version answered 500", "1.0.5", "1.0.6", "1.0.6", Rezultat::CerereEsuata,
         [&](ServerFals& s) { s.pune(Program + "/version.txt", "1.0.6", 500); }},
        {"program answered 404", "1.0.5", "1.0.6", "1.0.6", Rezultat::CerereEsuata,
         [&](ServerFals& s) { s.fisiere.remove(caleProgram); }},
        {"no key", "1.0.5", "1.0.6", "1.0.6", Rezultat::FaraCheie, nullptr, false},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        etichete.clear();
        server.fisiere.clear();
        server.cereri.clear();
        dir.write("version.txt", c.instalata);
        server.versiune(c.server, nou, c.semnataPentru);
        if (c.strica)
            c.strica(server);
        sui->externalSucceeds = c.pornesteReusit;
        Updater::Mediu m = mediu();
        if (!c.cuCheie)
            m.cheie.clear();
        const QMap<QString, QByteArray> inainte = dosar();

        const Updater::Desfasurare d = Updater::PornireActualizare(m);

        EXPECT_EQ(d.program, c.rezultat);
        EXPECT_TRUE(d.fereastra);
        EXPECT_EQ(etichete, QStringList{"Actualizare aplicatie . . ."});
        EXPECT_TRUE(sui->messages().isEmpty());
        if (c.rezultat == Rezultat::Facut) {
            // new.exe and its signature beside the program, started as the
            // second process; this one ends before the thresholds.
            EXPECT_FALSE(d.continua);
            EXPECT_EQ(fisier("new.exe"), nou);
            EXPECT_TRUE(QFileInfo(dir.file("new.exe")).isExecutable());
            EXPECT_TRUE(net::VerificaSemnatura(server.chei.publica, fisier("new.exe.sig"), caleProgram,
                                               c.semnataPentru, nou));
            EXPECT_EQ(fisier("version.txt"), c.instalata);
            EXPECT_EQ(fisier(Program), "PROGRAM-VECHI");
            ASSERT_EQ(porniri().size(), 1);
            EXPECT_EQ(porniri()[0].text, dir.file("new.exe"));
            EXPECT_EQ(porniri()[0].arguments, QStringList{"--clone@Kestrova105"});
            EXPECT_FALSE(server.cereri.contains(Updater::CalePraguri));
            QFile::remove(dir.file("new.exe"));
            QFile::remove(dir.file("new.exe.sig"));
            continue;
        }
        // No failure changes a file, and start-up goes on to the thresholds.
        EXPECT_TRUE(d.continua);
        EXPECT_EQ(dosar(), inainte);
        EXPECT_EQ(praguri(), "210.2|557.03");
        EXPECT_EQ(server.cereri.contains(Updater::CalePraguri), c.cuCheie);
        if (!c.cuCheie) {
            EXPECT_TRUE(server.cereri.isEmpty());
        }
        if (c.rezultat != Rezultat::PornireEsuata) {
            EXPECT_TRUE(porniri().isEmpty());
        }
    }
}

TEST_F(Actualizare, AnHttpAddressIsNeverAsked)
{
    server.versiune("1.0.6", "PROGRAM-NOU", "1.0.6");
    Updater::Mediu m = mediu();
    m.descarca = Updater::DescarcareDe(QStringLiteral("http://127.0.0.1:1/"));
    const QMap<QString, QByteArray> inainte = dosar();
    const Updater::Desfasurare d = Updater::PornireActualizare(m);
    EXPECT_EQ(d.program, Rezultat::CerereEsuata);
    EXPECT_EQ(d.praguri, Rezultat::CerereEsuata);
    EXPECT_TRUE(d.continua);
    EXPECT_EQ(dosar(), inainte);
}

// ---- the three processes ----

TEST_F(Actualizare, AGoodUpdateThroughTheThreeProcesses)
{
    server.versiune("1.0.6\r\n", "PROGRAM-NOU", "1.0.6");
    server.semnat(Updater::CalePraguri, "300|600\r\n");

    // 1. Kestrova105 with no arguments.
    Updater::Desfasurare d = Updater::PornireActualizare(mediu());
    ASSERT_EQ(d.program, Rezultat::Facut);
    EXPECT_FALSE(d.continua);

    // 2. new.exe --clone@Kestrova105: no window, the program replaced, the
    // old one kept, the third process started.
    sui->clear();
    etichete.clear();
    d = Updater::PornireActualizare(mediu("new.exe", {"--clone@Kestrova105"}));
    EXPECT_EQ(d.repornire, Updater::Repornire::Clone);
    EXPECT_EQ(d.instalare.rezultat, Rezultat::Facut);
    EXPECT_FALSE(d.continua);
    EXPECT_FALSE(d.fereastra);
    EXPECT_TRUE(etichete.isEmpty());
    EXPECT_EQ(fisier(Program), "PROGRAM-NOU");
    EXPECT_TRUE(QFileInfo(dir.file(Program)).isExecutable());
    EXPECT_EQ(fisier(Program + ".old"), "PROGRAM-VECHI");
    EXPECT_EQ(fisier("version.txt"), "1.0.5\r\n");
    ASSERT_EQ(porniri().size(), 1);
    EXPECT_EQ(porniri()[0].text, dir.file(Program));
    EXPECT_EQ(porniri()[0].arguments, QStringList{"--delete@new"});
    EXPECT_TRUE(sui->messages().isEmpty());

    // 3. Kestrova105 --delete@new: version.txt from the signature, the
    // leftovers gone, the versions now equal, the thresholds refreshed.
    sui->clear();
    server.cereri.clear();
    d = Updater::PornireActualizare(mediu(Program, {"--delete@new"}));
    EXPECT_EQ(d.repornire, Updater::Repornire::Delete);
    EXPECT_EQ(d.finalizare, Rezultat::Facut);
    EXPECT_EQ(etichete, QStringList{"Aplicatie actualizata."});
    EXPECT_EQ(fisier("version.txt"), "1.0.6\r\n");
    for (const QString& f : {QStringLiteral("new.exe"), QStringLiteral("new.exe.sig"), Program + ".old"})
        EXPECT_FALSE(exista(f)) << f.toStdString();
    EXPECT_EQ(fisier(Program), "PROGRAM-NOU");
    EXPECT_EQ(d.program, Rezultat::Neschimbat);
    EXPECT_FALSE(server.cereri.contains(Updater::CaleProgram(Program)));
    EXPECT_EQ(d.praguri, Rezultat::Facut);
    EXPECT_EQ(praguri(), "300|600");
    EXPECT_TRUE(d.continua);
    EXPECT_TRUE(porniri().isEmpty());
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(Actualizare, AFailingSecondProcessPutsTheOldProgramBackAndSaysWhy)
{
    struct Caz {
        const char* nume;
        std::function<void(Updater::Mediu&)> pregateste;
        bool pornesteReusit;
        const char* motiv;
    };
    const Caz cazuri[] = {
        {"the rename fails", [](Updater::Mediu& m) { m.redenumeste = [](const QString&, const QString&) { return false; }; },
         true, "programul nu a putut fi inlocuit"},
        {"the third process does not start", nullptr, false, "noul program nu a putut fi pornit"},
        {"new.exe changed since it was checked",
         [this](Updater::Mediu&) { dir.write("new.exe", "PROGRAM-NOU!"); }, true,
         "semnatura programului descarcat nu este valida"},
        {"new.exe is gone", [this](Updater::Mediu&) { QFile::remove(dir.file("new.exe")); }, true,
         "programul descarcat nu mai este in dosarul programului"},
        {"no key", [](Updater::Mediu& m) { m.cheie.clear(); }, true, "semnatura programului descarcat nu este valida"},
    };
    server.versiune("1.0.6", "PROGRAM-NOU", "1.0.6");
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        sui->externalSucceeds = true;
        ASSERT_EQ(VerificaProgram(mediu()), Rezultat::Facut);
        sui->clear();
        etichete.clear();
        sui->externalSucceeds = c.pornesteReusit;
        Updater::Mediu m = mediu("new.exe", {"--clone@Kestrova105"});
        if (c.pregateste)
            c.pregateste(m);

        const Updater::Desfasurare d = Updater::PornireActualizare(m);

        EXPECT_NE(d.instalare.rezultat, Rezultat::Facut);
        EXPECT_EQ(fisier(Program), "PROGRAM-VECHI");
        for (const QString& f : {QStringLiteral("new.exe"), QStringLiteral("new.exe.sig"), Program + ".old",
                                 Program + ".nou"})
            EXPECT_FALSE(exista(f)) << f.toStdString();
        EXPECT_EQ(fisier("version.txt"), "1.0.5\r\n");
        EXPECT_EQ(sui->messages(), QStringList{QString("Actualizarea nu a putut fi instalata: ") + c.motiv
                                               + ". Programul ramane la versiunea 1.0.5."});
        // This process is the downloaded program: it hands the session to
        // the installed one and ends, without the update window.
        EXPECT_FALSE(d.continua);
        EXPECT_FALSE(d.fereastra);
        ASSERT_FALSE(porniri().isEmpty());
        EXPECT_EQ(porniri().last().text, dir.file(Program));
        EXPECT_EQ(porniri().last().arguments, QStringList{"--delete@new"});
    }
}

// The folder turned read-only after the download: the swap fails and
// "new.exe" cannot be removed by the process that runs from it. The session
// goes on as the installed program, which removes the leftovers, says nothing
// of an update and does not fetch the same program again.
TEST_F(Actualizare, AfterAFailedSwapTheSessionIsTheInstalledProgramsAndNothingIsLeftBehind)
{
    server.versiune("1.0.6", "PROGRAM-NOU", "1.0.6");
    server.semnat(Updater::CalePraguri, "300|600\r\n");
    ASSERT_EQ(VerificaProgram(mediu()), Rezultat::Facut);
    sui->clear();
    Updater::Mediu clona = mediu("new.exe", {"--clone@Kestrova105"});
    // Nothing can be written or removed in the folder now.
    clona.redenumeste = [](const QString&, const QString&) { return false; };
    const QByteArray nou = fisier("new.exe");
    const QByteArray sig = fisier("new.exe.sig");
    Updater::Desfasurare d = Updater::PornireActualizare(clona);
    ASSERT_EQ(d.instalare.rezultat, Rezultat::ScriereEsuata);
    EXPECT_FALSE(d.continua);
    ASSERT_EQ(porniri().size(), 1);
    EXPECT_EQ(porniri()[0].text, dir.file(Program));
    dir.write("new.exe", nou); // as the read-only folder kept them
    dir.write("new.exe.sig", sig);

    sui->clear();
    etichete.clear();
    server.cereri.clear();
    d = Updater::PornireActualizare(mediu(Program, {"--delete@new"}));
    EXPECT_EQ(d.finalizare, Rezultat::SemnaturaGresita);
    EXPECT_EQ(etichete, QStringList{"Actualizare aplicatie . . ."});
    EXPECT_EQ(fisier(Program), "PROGRAM-VECHI");
    EXPECT_EQ(fisier("version.txt"), "1.0.5\r\n");
    for (const QString& f : {QStringLiteral("new.exe"), QStringLiteral("new.exe.sig"), Program + ".old"})
        EXPECT_FALSE(exista(f)) << f.toStdString();
    EXPECT_FALSE(server.cereri.contains(Updater::CaleVersiune(Program)));
    EXPECT_FALSE(server.cereri.contains(Updater::CaleProgram(Program)));
    EXPECT_EQ(d.praguri, Rezultat::Facut);
    EXPECT_TRUE(d.continua);
    EXPECT_TRUE(porniri().isEmpty());
    EXPECT_TRUE(sui->messages().isEmpty());
}

// The program ended (kill -9) at a point of the restart: the next start, with
// no argument, brings version.txt in line with the program in place and
// removes what the restart left, so the version shown is the one running.
TEST_F(Actualizare, ARestartCutShortIsFinishedByTheNextStart)
{
    struct Caz {
        const char* nume;
        bool schimbat; // the swap was done before the program ended
        const char* versiune;
        const char* program;
    };
    const Caz cazuri[] = {
        {"between the download and the swap", false, "1.0.5\r\n", "PROGRAM-VECHI"},
        {"between the swap and the last step", true, "1.0.6\r\n", "PROGRAM-NOU"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        dir.write(Program, "PROGRAM-VECHI");
        dir.write("version.txt", "1.0.5\r\n");
        server.fisiere.clear();
        server.versiune("1.0.6", "PROGRAM-NOU", "1.0.6");
        ASSERT_EQ(VerificaProgram(mediu()), Rezultat::Facut);
        if (c.schimbat) {
            ASSERT_EQ(Updater::InstaleazaProgram(mediu("new.exe", {"--clone@Kestrova105"})).rezultat, Rezultat::Facut);
            ASSERT_TRUE(exista("new.exe.sig"));
        }
        // No server now: the version comes from the signature kept.
        server.fisiere.clear();
        sui->clear();
        etichete.clear();

        const Updater::Desfasurare d = Updater::PornireActualizare(mediu());

        EXPECT_EQ(fisier("version.txt"), c.versiune);
        EXPECT_EQ(Updater::VersiuneInstalata(mediu()), Updater::ParseVersiune(c.versiune));
        EXPECT_EQ(fisier(Program), c.program);
        for (const QString& f : {QStringLiteral("new.exe"), QStringLiteral("new.exe.sig"), Program + ".old"})
            EXPECT_FALSE(exista(f)) << f.toStdString();
        EXPECT_EQ(etichete, QStringList{"Actualizare aplicatie . . ."});
        EXPECT_TRUE(d.continua);
        EXPECT_TRUE(sui->messages().isEmpty());
    }
}

TEST_F(Actualizare, ThirdProcessWritesTheVersionOnlyForTheSignedProgram)
{
    server.versiune("1.0.6", "PROGRAM-NOU", "1.0.6");
    ASSERT_EQ(VerificaProgram(mediu()), Rezultat::Facut);
    // The program file is not the one signed: version.txt stays, the
    // leftovers still go.
    EXPECT_EQ(Updater::FinalizeazaActualizarea(mediu(Program, {"--delete@new"})), Rezultat::SemnaturaGresita);
    EXPECT_EQ(fisier("version.txt"), "1.0.5\r\n");
    EXPECT_FALSE(exista("new.exe"));
    EXPECT_FALSE(exista("new.exe.sig"));
    // Nothing left over: nothing written.
    EXPECT_EQ(Updater::FinalizeazaActualizarea(mediu(Program, {"--delete@new"})), Rezultat::SemnaturaGresita);
    EXPECT_EQ(fisier("version.txt"), "1.0.5\r\n");
}

TEST_F(Actualizare, OtherRestartArgumentsAreIgnored)
{
    struct Caz { QString fisier; QStringList argumente; Updater::Repornire repornire; };
    using R = Updater::Repornire;
    const Caz cazuri[] = {
        {"new.exe", {"--clone@Kestrova105"}, R::Clone},
        {Program, {"--delete@new"}, R::Delete},
        {"new.exe", {"--clone@/tmp/Kestrova105"}, R::Niciuna},
        {"new.exe", {"--clone@../Kestrova105"}, R::Niciuna},
        {"new.exe", {"--clone@Altul"}, R::Niciuna},
        {"new.exe", {"--clone@kestrova105"}, R::Niciuna},
        {"new.exe", {"--clone@Kestrova105", "x"}, R::Niciuna},
        {Program, {"--clone@Kestrova105"}, R::Niciuna},   // only new.exe puts itself in place
        {"altul.exe", {"--clone@Kestrova105"}, R::Niciuna},
        {dir.file("alt/new.exe"), {"--clone@Kestrova105"}, R::Niciuna},
        {Program, {"--delete@x"}, R::Niciuna},
        {Program, {"--delete@../new"}, R::Niciuna},
        {Program, {"--delete@/tmp/new"}, R::Niciuna},
        {Program, {"--delete@Kestrova105"}, R::Niciuna},
        {"new.exe", {"--delete@new"}, R::Niciuna},
        {Program, {"--delete", "new"}, R::Niciuna},
        {Program, {}, R::Niciuna},
    };
    for (const Caz& c : cazuri) {
        const Updater::Mediu m = mediu(c.fisier, c.argumente);
        EXPECT_EQ(Updater::CitesteRepornire(m), c.repornire) << c.fisier.toStdString() << " " << c.argumente.join(' ').toStdString();
        EXPECT_EQ(Updater::EsteRepornire(c.argumente, c.fisier, Program), c.repornire != R::Niciuna);
    }

    // A refused argument deletes nothing: the update window shows its
    // design text and the files stay.
    dir.write("x", "X");
    dir.write("new.exe", "N");
    const QMap<QString, QByteArray> inainte = dosar();
    for (const QStringList& a : {QStringList{"--delete@x"}, QStringList{"--delete@../new"}, QStringList{"--clone@x"}}) {
        etichete.clear();
        const Updater::Desfasurare d = Updater::PornireActualizare(mediu(Program, a));
        EXPECT_EQ(d.repornire, R::Niciuna);
        EXPECT_EQ(etichete, QStringList{"Actualizare aplicatie . . ."});
        EXPECT_TRUE(d.continua);
    }
    EXPECT_EQ(dosar(), inainte);
}

// ---- thresholds ----

TEST_F(Actualizare, ThresholdsAreStoredOnlyWhenValidSignedAndDifferent)
{
    struct Caz { const char* nume; QByteArray text; bool semnat; Rezultat rezultat; const char* stocat; };
    const Caz cazuri[] = {
        {"valid and different", "300|600.5\r\n", true, Rezultat::Facut, "300|600.5"},
        {"equal after normalising", " 210.2|557.03 \r\n\r\n", true, Rezultat::Neschimbat, "210.2|557.03"},
        {"empty", "", true, Rezultat::TextIlizibil, "210.2|557.03"},
        {"only line ends", "\r\n", true, Rezultat::TextIlizibil, "210.2|557.03"},
        {"no bar", "210.2", true, Rezultat::TextIlizibil, "210.2|557.03"},
        {"not numbers", "a|b", true, Rezultat::TextIlizibil, "210.2|557.03"},
        {"a quotation mark", "1|2'", true, Rezultat::TextIlizibil, "210.2|557.03"},
        {"statement text", "1|2'); DELETE FROM DateGen; --", true, Rezultat::TextIlizibil, "210.2|557.03"},
        {"badly signed", "300|600", false, Rezultat::SemnaturaGresita, "210.2|557.03"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        BD().exec("UPDATE DateGen SET Continut = '210.2|557.03' WHERE Denumire = 'PRAGURI_VENIT'");
        server.fisiere.clear();
        server.semnat(Updater::CalePraguri, c.semnat ? c.text : QByteArray("altceva"));
        server.pune(Updater::CalePraguri, c.text);
        EXPECT_EQ(ActualizeazaPraguri(mediu(), "210.2|557.03"), c.rezultat);
        EXPECT_EQ(praguri(), c.stocat);
    }
    // The text compared is the one the database held when the window opened.
    server.semnat(Updater::CalePraguri, "300|600");
    BD().exec("UPDATE DateGen SET Continut = '300|600' WHERE Denumire = 'PRAGURI_VENIT'");
    frmUpdate f(mediu(), false);
    BD().exec("UPDATE DateGen SET Continut = '1|2' WHERE Denumire = 'PRAGURI_VENIT'");
    AsteaptaSfarsitul(f, [&f] { f.Timer_Timer(); });
    EXPECT_EQ(f.RezultatPraguri, Rezultat::Neschimbat);
    EXPECT_EQ(praguri(), "1|2");
}

// ---- web-form files ----

namespace {

class FormularWeb : public Actualizare {
protected:
    QPushButton cerere, select;
    void SetUp() override
    {
        Actualizare::SetUp();
        cerere.setEnabled(false);
        select.setEnabled(false);
        server.semnat(Updater::CalePagina, "<html>pagina</html>");
        server.semnat(Updater::CaleInterogari, "SELECT 1;\r\nSELECT 2;\r\n");
    }
    Updater::RezultatFormular verifica(int nrCereri, const Updater::Mediu& m)
    {
        server.cereri.clear();
        // The check as the main window runs it, beside this thread.
        QObject fereastra;
        auto* v = new Updater::VerificareFormularWeb(&cerere, &select, nrCereri, false, m, &fereastra);
        QEventLoop bucla;
        QObject::connect(v, &Updater::VerificareFormularWeb::gata, &bucla, &QEventLoop::quit);
        if (!v->terminata())
            bucla.exec();
        return v->rezultat();
    }
    Updater::RezultatFormular verifica(int nrCereri) { return verifica(nrCereri, mediu()); }
};

} // namespace

TEST_F(FormularWeb, MissingFilesAreFetchedIntoANewActeFolder)
{
    ASSERT_FALSE(exista("Acte"));
    Updater::RezultatFormular r = verifica(0);
    EXPECT_EQ(r.statusPagina, 200);
    EXPECT_EQ(r.statusInterogari, 200);
    EXPECT_EQ(fisier("StartCerereWeb.html"), "<html>pagina</html>");
    EXPECT_EQ(fisier("Acte/sql_cerere.txt"), "SELECT 1;\r\nSELECT 2;\r\n");
    // No rows: the buttons stay as they were.
    EXPECT_FALSE(cerere.isEnabled());
    EXPECT_FALSE(r.butoane);

    QFile::remove(dir.file("Acte/sql_cerere.txt"));
    r = verifica(3);
    EXPECT_TRUE(r.butoane);
    EXPECT_TRUE(cerere.isEnabled());
    EXPECT_TRUE(select.isEnabled());
    // The page was there: never asked again.
    EXPECT_FALSE(server.cereri.contains(Updater::CalePagina));
}

TEST_F(FormularWeb, APresentPageIsNeverFetchedAndAPresentQueryFileIsReplacedOnlyWhenReallyDifferent)
{
    dir.write("StartCerereWeb.html", "<html>locala</html>");
    struct Caz {
        const char* nume;
        QByteArray local;
        std::function<void(ServerFals&)> server;
        Rezultat rezultat;
        bool inlocuit;
    };
    const QString q = Updater::CaleInterogari;
    const Caz cazuri[] = {
        {"different", "SELECT 0;", nullptr, Rezultat::Facut, true},
        {"the same", "SELECT 1;\r\nSELECT 2;\r\n", nullptr, Rezultat::Neschimbat, false},
        {"only line ends differ", "SELECT 1;SELECT 2;", nullptr, Rezultat::Neschimbat, false},
        // The office's signature says what the Date header stood for: a
        // server set up as the README says sends none.
        {"no Date header", "SELECT 0;",
         [&](ServerFals& s) { s.fisiere[q].antete.removeLast(); }, Rezultat::Facut, true},
        {"badly signed", "SELECT 0;",
         [&](ServerFals& s) { s.pune(q, "SELECT 9;"); }, Rezultat::SemnaturaGresita, false},
        {"signature of another path", "SELECT 0;",
         [&](ServerFals& s) { s.pune(q + ".sig", net::Semneaza(s.chei.secreta, "Acte/sql_cerere.txt", "", s.fisiere[q].corp)); },
         Rezultat::SemnaturaGresita, false},
        {"empty on the server", "SELECT 0;",
         [&](ServerFals& s) { s.semnat(q, "\r\n"); }, Rezultat::CerereEsuata, false},
        {"answered 500", "SELECT 0;",
         [&](ServerFals& s) { s.pune(q, "SELECT 9;", 500); }, Rezultat::CerereEsuata, false},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        server.fisiere.clear();
        server.semnat(Updater::CalePagina, "<html>pagina</html>");
        server.semnat(q, "SELECT 1;\r\nSELECT 2;\r\n");
        if (c.server)
            c.server(server);
        dir.write("Acte/sql_cerere.txt", c.local);
        const Updater::RezultatFormular r = verifica(1);
        EXPECT_EQ(r.interogari, c.rezultat);
        EXPECT_EQ(fisier("Acte/sql_cerere.txt"), c.inlocuit ? server.fisiere[q].corp : c.local);
        EXPECT_EQ(fisier("StartCerereWeb.html"), "<html>locala</html>");
        EXPECT_FALSE(server.cereri.contains(Updater::CalePagina));
        // One request for the query file itself.
        EXPECT_EQ(server.cereri.count(q), 1);
        EXPECT_TRUE(cerere.isEnabled());
    }
}

TEST_F(FormularWeb, ButtonsOnlyWithRowsAlsoWithNoServerAndNeverDisabled)
{
    dir.write("StartCerereWeb.html", "<html></html>");
    dir.write("Acte/sql_cerere.txt", "SELECT 1;");
    Updater::Mediu faraServer = mediu();
    faraServer.cheie.clear();
    EXPECT_FALSE(verifica(0, faraServer).butoane);
    EXPECT_FALSE(cerere.isEnabled());
    EXPECT_TRUE(server.cereri.isEmpty());
    const Updater::RezultatFormular r = verifica(1, faraServer);
    EXPECT_TRUE(r.butoane);
    EXPECT_EQ(r.interogari, Rezultat::FaraCheie);
    EXPECT_TRUE(cerere.isEnabled() && select.isEnabled());
    EXPECT_TRUE(server.cereri.isEmpty());
    EXPECT_EQ(fisier("Acte/sql_cerere.txt"), "SELECT 1;");
    // Enabled already, no rows now: left enabled.
    verifica(0, faraServer);
    EXPECT_TRUE(cerere.isEnabled());
}

TEST_F(FormularWeb, AFailedSaveDoesNotCountAs200)
{
    dir.write("Acte", "un fisier, nu un dosar");
    const Updater::RezultatFormular r = verifica(5);
    EXPECT_EQ(r.statusPagina, 200);
    EXPECT_EQ(r.statusInterogari, 0);
    EXPECT_FALSE(r.butoane);
    EXPECT_FALSE(cerere.isEnabled());
    EXPECT_EQ(fisier("Acte"), "un fisier, nu un dosar");
}

// ---- font and log ----

TEST_F(Actualizare, TheFontFileIsFetchedSignedWhenMissingThenOpened)
{
    // Badly signed: nothing saved, nothing opened.
    server.semnat(Updater::CaleFont, "ALT");
    server.pune(Updater::CaleFont, "FONT");
    EXPECT_EQ(InstaleazaFont(mediu()), Rezultat::SemnaturaGresita);
    EXPECT_FALSE(exista("Acte"));
    EXPECT_TRUE(sui->shown().isEmpty());

    server.semnat(Updater::CaleFont, "FONT");
    EXPECT_EQ(InstaleazaFont(mediu()), Rezultat::Facut);
    EXPECT_EQ(fisier("Acte/MTCORSVA.TTF"), "FONT");
    ASSERT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(sui->shown()[0].kind, ScriptedUi::Kind::OpenExternal);
    EXPECT_EQ(sui->shown()[0].text, dir.file("Acte/MTCORSVA.TTF"));

    // Present: opened at once, without a request.
    server.cereri.clear();
    Updater::Mediu faraCheie = mediu();
    faraCheie.cheie.clear();
    EXPECT_EQ(InstaleazaFont(faraCheie), Rezultat::Facut);
    EXPECT_TRUE(server.cereri.isEmpty());
    EXPECT_EQ(sui->shown().size(), 2);
}

TEST(FontFormular, TheFamilyThePageUses)
{
    const QString f = Updater::FontFormular();
    if (Functii::FontInstalat("Monotype Corsiva"))
        EXPECT_EQ(f, "Monotype Corsiva");
    else
        EXPECT_EQ(f, Functii::FontInstalat("Z003") ? QString("Z003") : QString());
    // The install script brings Z003: a desktop set up by it has a font.
    EXPECT_FALSE(f.isEmpty());
}

TEST_F(Actualizare, TheUpdateLogIsPlainTextAndAFailureIsSaidInTheBox)
{
    struct Caz { const char* nume; std::function<void(ServerFals&)> server; bool cuCheie; QString text; };
    const QString cale = Updater::CaleIstoric(Program);
    const Caz cazuri[] = {
        {"the log", [&](ServerFals& s) { s.pune(cale, "1.0.6: <b>nou</b>\r\nIstoric \xe2 \xba"); }, true,
         QString::fromUtf8("1.0.6: <b>nou</b>\r\nIstoric â ş")},
        {"an error answer as it came", [&](ServerFals& s) { s.pune(cale, "Eroare interna", 500); }, true,
         "Eroare interna"},
        {"no answer", [&](ServerFals& s) { s.fisiere[cale] = net::Raspuns{0, {}, {}, "Conexiune refuzata"}; }, true,
         "Istoricul actualizarilor nu a putut fi descarcat. Verificati legatura la internet si incercati din nou."},
        {"no key", nullptr, false,
         "Istoricul actualizarilor nu poate fi cerut: programul nu are cheia serverului de actualizare."},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        if (c.server)
            c.server(server);
        Updater::Mediu m = mediu();
        if (!c.cuCheie)
            m.cheie.clear();
        frmUpdateLog f(m);
        EXPECT_EQ(f.windowTitle(), "Istoric actualizari");
        EXPECT_TRUE(f.Txt->isReadOnly());
        EXPECT_EQ(f.Txt->font().family(), "Tahoma");
        EXPECT_EQ(f.Txt->toPlainText(), QString(c.text).replace("\r\n", "\n"));
    }
}

// ---- over HTTPS ----

TEST_F(Actualizare, OverHttpsOnlyAWholeSignedAnswerUpdatesAndNoAnswerEndsWithinTheLimit)
{
    using Fel = ServerHttps::Raspuns::Fel;
    const QByteArray nou = "PROGRAM-NOU";
    const QString caleProgram = Updater::CaleProgram(Program);
    struct Caz {
        const char* nume;
        Fel fel;
        int status;
        Rezultat rezultat;
    };
    const Caz cazuri[] = {
        {"whole and signed", Fel::Normal, 200, Rezultat::Facut},
        {"closed mid-body", Fel::InchideLaMijloc, 200, Rezultat::CerereEsuata},
        {"answered 500", Fel::Normal, 500, Rezultat::CerereEsuata},
        {"never answered", Fel::FaraRaspuns, 200, Rezultat::CerereEsuata},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        ServerHttps https;
        ASSERT_TRUE(https.ok()) << https.eroare().toStdString();
        https.raspunde(Program + "/version.txt", 200, "1.0.6\r\n");
        ServerHttps::Raspuns program;
        program.status = c.status;
        program.corp = nou;
        program.fel = c.fel;
        https.raspunde(caleProgram, program);
        https.raspunde(caleProgram + ".sig", 200, net::Semneaza(server.chei.secreta, caleProgram, "1.0.6", nou));
        Updater::Mediu m = mediu();
        m.descarca = Updater::DescarcareDe(https.adresa().toString(), https.autoritati());
        const QMap<QString, QByteArray> inainte = dosar();

        QElapsedTimer ceas;
        ceas.start();
        EXPECT_EQ(VerificaProgram(m), c.rezultat);
        EXPECT_LT(ceas.elapsed(), 30000);
        if (c.rezultat == Rezultat::Facut) {
            EXPECT_EQ(fisier("new.exe"), nou);
            QFile::remove(dir.file("new.exe"));
            QFile::remove(dir.file("new.exe.sig"));
        } else {
            EXPECT_EQ(dosar(), inainte);
        }
    }
    // The server's authority is trusted only when given: the system's own
    // store does not know it.
    ServerHttps https;
    https.raspunde(Program + "/version.txt", 200, "1.0.6\r\n");
    Updater::Mediu m = mediu();
    m.descarca = Updater::DescarcareDe(https.adresa().toString());
    EXPECT_EQ(VerificaProgram(m), Rezultat::CerereEsuata);
}

// A server that answers "Content-Length: 60000" and sends a byte now and then
// would keep the start waiting for hours: each exchange ends by its deadline
// (made short here) and the start goes on with what is installed, as for a
// server that is down; so does the main window's check of the query file.
TEST_F(FormularWeb, ATricklingServerEndsEachExchangeByItsDeadline)
{
    ServerHttps https;
    ASSERT_TRUE(https.ok()) << https.eroare().toStdString();
    ServerHttps::Raspuns picurat;
    picurat.corp = "1.0.6\r\n" + QByteArray(60000 - 7, ' ');
    picurat.fel = ServerHttps::Raspuns::Fel::Picura;
    picurat.pasMs = 20;
    for (const QString& cale : {Program + "/version.txt", Updater::CalePraguri, Updater::CaleInterogari})
        https.raspunde(cale, picurat);
    Updater::Mediu m = mediu();
    // Short, yet with room for the connection and its handshake on a busy
    // machine: each exchange must reach the server before its deadline.
    m.descarca = Updater::DescarcareDe(https.adresa().toString(), https.autoritati(), net::Termen{1500, 1000000});
    dir.write("StartCerereWeb.html", "<html>locala</html>");
    dir.write("Acte/sql_cerere.txt", "SELECT 0;");
    const QMap<QString, QByteArray> inainte = dosar();

    QElapsedTimer ceas;
    ceas.start();
    const Updater::Desfasurare d = Updater::PornireActualizare(m);
    EXPECT_EQ(d.program, Rezultat::CerereEsuata);
    EXPECT_EQ(d.praguri, Rezultat::CerereEsuata);
    EXPECT_TRUE(d.continua);
    EXPECT_TRUE(sui->messages().isEmpty());
    EXPECT_TRUE(porniri().isEmpty());
    EXPECT_EQ(praguri(), "210.2|557.03");

    const Updater::RezultatFormular r = verifica(2, m);
    EXPECT_EQ(r.interogari, Rezultat::CerereEsuata);
    EXPECT_TRUE(cerere.isEnabled() && select.isEnabled());
    // Three exchanges cut at about 1.5 s each; the trickle would take 20 minutes.
    EXPECT_LT(ceas.elapsed(), 15000);
    EXPECT_EQ(dosar(), inainte);
    EXPECT_EQ(https.caiCerute(), (QStringList{Program + "/version.txt", Updater::CalePraguri, Updater::CaleInterogari}));
}

// ---- how long the start waits for a server that misbehaves ----

namespace {

using Fel = ServerHttps::Raspuns::Fel;

ServerHttps::Raspuns Raspuns(Fel fel, const QByteArray& corp, int pasMs = 50, int octetiPePas = 1, bool lungime = true)
{
    ServerHttps::Raspuns r;
    r.fel = fel;
    r.corp = corp;
    r.pasMs = pasMs;
    r.octetiPePas = octetiPePas;
    r.contentLength = lungime;
    return r;
}

// The update window shown as at start, over a real HTTPS server; `inTimp`
// runs every 20 ms while it is up (a test's hand on it) until it answers true.
struct StartPeServer {
    ServerHttps https;
    qint64 ms = 0; // from the tick to the window closing

    Updater::Mediu mediu(Updater::Mediu m) const
    {
        m.descarca = Updater::DescarcareDe(https.adresa().toString(), https.autoritati());
        return m;
    }
    void ruleaza(frmUpdate& f, const std::function<bool()>& inTimp = {})
    {
        f.show();
        QTimer mana;
        mana.setInterval(20);
        QObject::connect(&mana, &QTimer::timeout, &f, [&] {
            if (inTimp && inTimp())
                mana.stop();
        });
        QElapsedTimer ceas;
        ceas.start();
        AsteaptaSfarsitul(f, [&] {
            mana.start();
            f.Timer_Timer();
        });
        ms = ceas.elapsed();
    }
};

} // namespace

// The questions at start (version, thresholds, their signatures) share one
// deadline: whatever the server does, the window is gone soon after it, the
// start goes on with what is installed and nothing changed.
TEST_F(Actualizare, TheStartsQuestionsShareOneShortDeadline)
{
    struct Caz {
        const char* nume;
        ServerHttps::Raspuns versiune;
        ServerHttps::Raspuns praguri;
        Rezultat program;
        bool panaLaTermen = true; // the server holds the questions until the deadline
    };
    const QByteArray lung = "1.0.5\r\n" + QByteArray(60000, ' ');
    const auto ok = [](const QByteArray& corp) { return Raspuns(Fel::Normal, corp); };
    const Caz cazuri[] = {
        {"accepts and never answers", Raspuns(Fel::FaraRaspuns, {}), ok("300|600"), Rezultat::CerereEsuata},
        {"its headers a byte every 2 s", Raspuns(Fel::AntetePicurate, "1.0.6", 2000), ok("300|600"), Rezultat::CerereEsuata},
        {"a long version a byte every 20 ms", Raspuns(Fel::Picura, lung, 20), ok("300|600"), Rezultat::CerereEsuata},
        {"closes after the headers", Raspuns(Fel::InchideDupaAntete, "1.0.6"), Raspuns(Fel::InchideDupaAntete, "300|600"),
         Rezultat::CerereEsuata, false},
        {"the version in bursts with long pauses", Raspuns(Fel::Picura, lung, 3000, 4096), ok("300|600"),
         Rezultat::CerereEsuata},
        // The version in time: the thresholds have what is left.
        {"the thresholds never answered", ok("1.0.5"), Raspuns(Fel::FaraRaspuns, {}), Rezultat::Neschimbat},
        {"the thresholds trickled", ok("1.0.5"), Raspuns(Fel::Picura, "300|600" + QByteArray(60000, ' '), 20),
         Rezultat::Neschimbat},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        StartPeServer start;
        ASSERT_TRUE(start.https.ok()) << start.https.eroare().toStdString();
        start.https.raspunde(Program + "/version.txt", c.versiune);
        start.https.raspunde(Updater::CalePraguri, c.praguri);
        start.https.raspunde(Updater::CalePraguri + ".sig", 200, net::Semneaza(server.chei.secreta, Updater::CalePraguri, {}, "300|600"));
        const QMap<QString, QByteArray> inainte = dosar();

        frmUpdate f(start.mediu(mediu()), false);
        start.ruleaza(f);
        EXPECT_EQ(f.RezultatProgram, c.program);
        EXPECT_EQ(f.RezultatPraguri, Rezultat::CerereEsuata);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        if (c.panaLaTermen) {
            EXPECT_GE(start.ms, Updater::TermenIntrebariMs - 300);
        }
        EXPECT_LT(start.ms, Updater::TermenIntrebariMs + 1500);
        EXPECT_FALSE(f.cmdRenunt->isVisible()); // no download began
        // A server that let the deadline pass on the version is asked nothing more.
        if (c.panaLaTermen && c.program == Rezultat::CerereEsuata) {
            EXPECT_EQ(start.https.caiCerute(), QStringList{Program + "/version.txt"});
        }
        EXPECT_EQ(dosar(), inainte);
        EXPECT_EQ(praguri(), "210.2|557.03");
    }
}

// The program's download shows what came of the announced size (or, with
// none announced, what came) with "Renunt"; pressing it ends the download
// at once, asks nothing more and lets the start go on with the installed
// program. The body trickles fast enough never to stand still.
TEST_F(Actualizare, TheDownloadShowsItsProgressAndRenuntEndsItAtOnce)
{
    const QByteArray nou(8 * 1024 * 1024, 'N');
    const QString caleProgram = Updater::CaleProgram(Program);
    for (const bool lungime : {true, false}) {
        SCOPED_TRACE(lungime ? "length announced" : "no length");
        sui->clear();
        StartPeServer start;
        ASSERT_TRUE(start.https.ok()) << start.https.eroare().toStdString();
        start.https.raspunde(Program + "/version.txt", 200, "1.0.6\r\n");
        start.https.raspunde(caleProgram, Raspuns(Fel::Picura, nou, 40, 2048, lungime));
        start.https.raspunde(caleProgram + ".sig", 200, net::Semneaza(server.chei.secreta, caleProgram, "1.0.6", nou));
        start.https.raspunde(Updater::CalePraguri, 200, "300|600");
        const QMap<QString, QByteArray> inainte = dosar();

        frmUpdate f(start.mediu(mediu()), false);
        QString aratat;
        QElapsedTimer dupaClic;
        start.ruleaza(f, [&] {
            // Some kilobytes shown: the clerk presses "Renunt".
            if (!f.cmdRenunt->isVisible() || !f.Progres->isVisible() || f.LabelProgres->text().startsWith("0 "))
                return false;
            EXPECT_EQ(f.Progres->maximum(), lungime ? 8192 : 0);
            if (lungime) {
                EXPECT_GT(f.Progres->value(), 0);
            }
            aratat = f.LabelProgres->text();
            dupaClic.start();
            QTest::mouseClick(f.cmdRenunt, Qt::LeftButton);
            return true;
        });
        ASSERT_TRUE(dupaClic.isValid()) << "the progress was never shown";
        EXPECT_LT(dupaClic.elapsed(), 1000);
        const QRegularExpression forma(lungime ? QStringLiteral("^[1-9][0-9.]* KB din 8\\.192 KB$")
                                               : QStringLiteral("^[1-9][0-9.]* KB$"));
        EXPECT_TRUE(forma.match(aratat).hasMatch()) << aratat.toStdString();
        EXPECT_EQ(f.RezultatProgram, Rezultat::Renuntat);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_FALSE(start.https.caiCerute().contains(Updater::CalePraguri));
        EXPECT_FALSE(start.https.caiCerute().contains(caleProgram + ".sig"));
        EXPECT_EQ(dosar(), inainte);
        EXPECT_TRUE(porniri().isEmpty());
        EXPECT_TRUE(sui->messages().isEmpty());
    }

    // Through the start's hook: "Renunt" and the start goes on.
    StartPeServer start;
    start.https.raspunde(Program + "/version.txt", 200, "1.0.6\r\n");
    start.https.raspunde(caleProgram, Raspuns(Fel::Picura, nou, 40, 2048));
    sui->onDialog("frmUpdate", [&](QDialog& d) {
        auto& f = static_cast<frmUpdate&>(d);
        start.ruleaza(f, [&f] {
            if (!f.cmdRenunt->isVisible())
                return false;
            QTest::mouseClick(f.cmdRenunt, Qt::LeftButton);
            return true;
        });
        return d.result();
    });
    const Updater::Desfasurare d = Updater::PornireActualizare(start.mediu(mediu()));
    EXPECT_EQ(d.program, Rezultat::Renuntat);
    EXPECT_TRUE(d.continua);
}

// The window stays where it opened, in the middle of the screen, when the
// download's bar and "Renunt" make it grow: the real window, shown as the
// start shows it, its frame's place read before and after.
TEST_F(Actualizare, TheWindowStaysInTheMiddleWhenTheDownloadMakesItGrow)
{
    const QByteArray nou(8 * 1024 * 1024, 'N');
    const QString caleProgram = Updater::CaleProgram(Program);
    StartPeServer start;
    ASSERT_TRUE(start.https.ok()) << start.https.eroare().toStdString();
    start.https.raspunde(Program + "/version.txt", 200, "1.0.6\r\n");
    start.https.raspunde(caleProgram, Raspuns(Fel::Picura, nou, 40, 2048));
    frmUpdate f(start.mediu(mediu()), false);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QRect inainte = f.frameGeometry();
    QRect dupa;
    start.ruleaza(f, [&] {
        if (!f.cmdRenunt->isVisible())
            return false;
        dupa = f.frameGeometry();
        QTest::mouseClick(f.cmdRenunt, Qt::LeftButton);
        return true;
    });
    ASSERT_TRUE(dupa.isValid()) << "the download's bar was never shown";
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    EXPECT_GT(dupa.height(), inainte.height()) << text(inainte) << " " << text(dupa); // it grew
    EXPECT_LE((dupa.center() - inainte.center()).manhattanLength(), 2) << text(inainte) << " " << text(dupa);
}

// A download that stands still ends by itself as for a server that is down:
// a burst and then a long pause, a trickle of less than a kilobyte in the
// wait, or a close after the headers; the window then closes on its own.
TEST_F(Actualizare, ADownloadThatStandsStillEndsByItself)
{
    const QByteArray nou(2 * 1024 * 1024, 'N');
    const QString caleProgram = Updater::CaleProgram(Program);
    struct Caz {
        const char* nume;
        ServerHttps::Raspuns program;
        int cel_putin_ms;
    };
    const Caz cazuri[] = {
        {"bursts with long pauses", Raspuns(Fel::Picura, nou, Updater::AsteptareProgramMs * 3, 64 * 1024),
         Updater::AsteptareProgramMs - 300},
        {"a byte a second", Raspuns(Fel::Picura, nou, 1000, 1), Updater::AsteptareProgramMs - 300},
        {"closes after the headers", Raspuns(Fel::InchideDupaAntete, nou), 0},
        {"closes mid-body", Raspuns(Fel::InchideLaMijloc, nou), 0},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        StartPeServer start;
        ASSERT_TRUE(start.https.ok()) << start.https.eroare().toStdString();
        start.https.raspunde(Program + "/version.txt", 200, "1.0.6\r\n");
        start.https.raspunde(caleProgram, c.program);
        start.https.raspunde(caleProgram + ".sig", 200, net::Semneaza(server.chei.secreta, caleProgram, "1.0.6", nou));
        const QMap<QString, QByteArray> inainte = dosar();
        frmUpdate f(start.mediu(mediu()), false);
        start.ruleaza(f);
        EXPECT_EQ(f.RezultatProgram, Rezultat::CerereEsuata);
        EXPECT_GE(start.ms, c.cel_putin_ms);
        EXPECT_LT(start.ms, Updater::AsteptareProgramMs + Updater::TermenIntrebariMs + 1500);
        EXPECT_EQ(dosar(), inainte);
        EXPECT_TRUE(porniri().isEmpty());
    }
}

// A program's download takes as long as it comes, past the questions'
// deadline, and may then fail (here its signature is refused after 5 s of
// download): the server answered at once, so the thresholds are still
// asked, with a deadline of their own, and stored; the log names the
// program's failure and nothing of the thresholds.
TEST_F(Actualizare, AFailedDownloadThatTookTheQuestionsTimeStillAsksTheThresholds)
{
    const QByteArray nou(10 * 1024, 'N');
    const QString caleProgram = Updater::CaleProgram(Program);
    StartPeServer start;
    ASSERT_TRUE(start.https.ok()) << start.https.eroare().toStdString();
    start.https.raspunde(Program + "/version.txt", 200, "1.0.6\r\n");
    start.https.raspunde(caleProgram, Raspuns(Fel::Picura, nou, 1000, 2048));
    start.https.raspunde(caleProgram + ".sig", 200, net::Semneaza(net::GenereazaChei().secreta, caleProgram, "1.0.6", nou));
    start.https.raspunde(Updater::CalePraguri, 200, "300|600");
    start.https.raspunde(Updater::CalePraguri + ".sig", 200,
                         net::Semneaza(server.chei.secreta, Updater::CalePraguri, {}, "300|600"));
    QFile::remove(dir.file(Updater::FisierJurnal));

    frmUpdate f(start.mediu(mediu()), false);
    bool renunt = false;
    start.ruleaza(f, [&] {
        renunt = renunt || f.cmdRenunt->isVisible();
        return false;
    });
    EXPECT_TRUE(renunt); // the clerk could end the download
    EXPECT_GT(start.ms, Updater::TermenIntrebariMs);
    EXPECT_EQ(f.RezultatProgram, Rezultat::SemnaturaGresita);
    EXPECT_EQ(f.RezultatPraguri, Rezultat::Facut);
    EXPECT_EQ(praguri(), "300|600");
    EXPECT_TRUE(start.https.caiCerute().contains(Updater::CalePraguri));
    const QByteArray jurnal = fisier(Updater::FisierJurnal);
    EXPECT_EQ(jurnal.count('\n'), 1) << jurnal.toStdString();
    EXPECT_TRUE(jurnal.contains(caleProgram.toUtf8() + ": Semnatura a fost refuzata")) << jurnal.toStdString();
    EXPECT_FALSE(jurnal.contains(Updater::CalePraguri.toUtf8())) << jurnal.toStdString();
    EXPECT_FALSE(exista("new.exe"));
}

// The program's download stands still as the README says, "less than 1 KB
// in 5 seconds" over any 5 seconds: a trickle that brings a little more than
// that in every window goes on past the whole deadline the other exchanges
// keep (made short here) and is saved; one a little under it ends by itself.
// The window is made a fifth as long for the test.
TEST_F(Actualizare, TheDownloadGoesOnWhileEveryWindowBringsAKilobyte)
{
    const QString caleProgram = Updater::CaleProgram(Program);
    const QByteArray nou(10 * 1100, 'N');
    const int fereastraMs = Updater::AsteptareProgramMs / 5;
    const struct {
        const char* nume;
        int octeti, pasMs;
        Rezultat rezultat;
    } cazuri[] = {
        {"1.1 KB every 0.3 of the window", 1100, fereastraMs * 3 / 10, Rezultat::Facut},
        {"0.3 KB every 0.4 of the window", 300, fereastraMs * 4 / 10, Rezultat::CerereEsuata},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        ServerHttps https;
        ASSERT_TRUE(https.ok()) << https.eroare().toStdString();
        https.raspunde(Program + "/version.txt", 200, "1.0.6\r\n");
        https.raspunde(caleProgram, Raspuns(Fel::Picura, nou, c.pasMs, c.octeti));
        https.raspunde(caleProgram + ".sig", 200, net::Semneaza(server.chei.secreta, caleProgram, "1.0.6", nou));
        const Updater::Descarcare descarca =
            Updater::DescarcareDe(https.adresa().toString(), https.autoritati(), net::Termen{1500, 1000000});
        QString motiv;
        Updater::Mediu m = mediu();
        m.descarca = [&](const QString& cale, const net::OptiuniCerere& o) {
            net::OptiuniCerere scurt = o;
            if (cale == caleProgram)
                scurt.asteptareMs = fereastraMs;
            const net::Raspuns r = descarca(cale, scurt);
            if (cale == caleProgram)
                motiv = r.eroare;
            return r;
        };
        const QMap<QString, QByteArray> inainte = dosar();
        EXPECT_EQ(Updater::DescarcaProgram(m), c.rezultat) << motiv.toStdString();
        if (c.rezultat == Rezultat::Facut) {
            EXPECT_EQ(fisier("new.exe"), nou);
            Updater::StergeProgramNou(m);
        } else {
            EXPECT_TRUE(motiv.startsWith("Serverul a trimis mai putin de 1024 octeti")) << motiv.toStdString();
            EXPECT_EQ(dosar(), inainte);
        }
    }
}

// The main window's check of the web-form files runs beside it: the
// buttons come on at once when the files are on disk, the window's thread
// never waits, a file not fetched whole leaves the one on disk as it was,
// and the window closing ends the requests at once.
TEST_F(FormularWeb, TheFilesCheckRunsBesideTheWindow)
{
    ServerHttps https;
    ASSERT_TRUE(https.ok()) << https.eroare().toStdString();
    Updater::Mediu m = mediu();
    m.descarca = Updater::DescarcareDe(https.adresa().toString(), https.autoritati());
    dir.write("StartCerereWeb.html", "<html>locala</html>");
    dir.write("Acte/sql_cerere.txt", "SELECT 0;");
    const QByteArray nou = "SELECT 9;\r\n";
    const QByteArray semnatura = net::Semneaza(server.chei.secreta, Updater::CaleInterogari, {}, nou);

    struct Caz {
        const char* nume;
        ServerHttps::Raspuns interogari;
    };
    const Caz cazuri[] = {
        {"trickled for minutes", Raspuns(Fel::Picura, nou + QByteArray(60000, ' '), 20)},
        {"never answered", Raspuns(Fel::FaraRaspuns, {})},
        {"headers a byte every 2 s", Raspuns(Fel::AntetePicurate, nou, 2000)},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        https.raspunde(Updater::CaleInterogari, c.interogari);
        https.raspunde(Updater::CaleInterogari + ".sig", 200, semnatura);
        cerere.setEnabled(false);
        select.setEnabled(false);
        QObject fereastra;
        QElapsedTimer ceas;
        ceas.start();
        auto* v = new Updater::VerificareFormularWeb(&cerere, &select, 3, false, m, &fereastra);
        EXPECT_LT(ceas.elapsed(), 500);
        EXPECT_TRUE(cerere.isEnabled() && select.isEnabled());
        // The request is under way on its own thread while this one goes on.
        QElapsedTimer asteptare;
        asteptare.start();
        while (!https.caiCerute().contains(Updater::CaleInterogari) && asteptare.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(v->terminata());
        // The window closes: the requests stop at once.
        ceas.restart();
        delete v;
        EXPECT_LT(ceas.elapsed(), 1000);
        EXPECT_EQ(fisier("Acte/sql_cerere.txt"), "SELECT 0;");
    }

    // A whole, signed, different file replaces the one on disk; one closed
    // mid-body or after its headers leaves it as it was.
    for (const Fel fel : {Fel::InchideLaMijloc, Fel::InchideDupaAntete, Fel::Normal}) {
        https.raspunde(Updater::CaleInterogari, Raspuns(fel, nou));
        QObject fereastra;
        auto* v = new Updater::VerificareFormularWeb(&cerere, &select, 3, false, m, &fereastra);
        QEventLoop bucla;
        QObject::connect(v, &Updater::VerificareFormularWeb::gata, &bucla, &QEventLoop::quit);
        if (!v->terminata())
            bucla.exec();
        EXPECT_EQ(fisier("Acte/sql_cerere.txt"), fel == Fel::Normal ? nou : QByteArray("SELECT 0;")) << int(fel);
        EXPECT_EQ(v->rezultat().interogari, fel == Fel::Normal ? Rezultat::Facut : Rezultat::CerereEsuata);
    }
}

// With the files missing, the buttons wait for them and come on once they
// are saved; the font file comes the same way and is then opened.
TEST_F(FormularWeb, MissingFilesComeBesideTheWindowAndTurnTheButtonsOn)
{
    server.semnat(Updater::CaleFont, "FONT");
    QObject fereastra;
    auto* v = new Updater::VerificareFormularWeb(&cerere, &select, 2, true, mediu(), &fereastra);
    EXPECT_FALSE(cerere.isEnabled());
    QEventLoop bucla;
    QObject::connect(v, &Updater::VerificareFormularWeb::gata, &bucla, &QEventLoop::quit);
    if (!v->terminata())
        bucla.exec();
    EXPECT_TRUE(cerere.isEnabled() && select.isEnabled());
    EXPECT_EQ(fisier("StartCerereWeb.html"), "<html>pagina</html>");
    EXPECT_EQ(fisier("Acte/sql_cerere.txt"), "SELECT 1;\r\nSELECT 2;\r\n");
    EXPECT_EQ(fisier(Updater::FisierFont), "FONT");
    EXPECT_EQ(v->rezultatFont(), Rezultat::Facut);
    ASSERT_FALSE(sui->shown().isEmpty());
    EXPECT_EQ(sui->shown().last().kind, ScriptedUi::Kind::OpenExternal);
    EXPECT_EQ(sui->shown().last().text, dir.file(Updater::FisierFont));
}

// ---- the update's own log ----

// Every update not made for another reason than "no newer version" leaves
// one line beside the program, with the time and the cause, and the clerk
// is told nothing; a server with nothing newer leaves none.
TEST_F(Actualizare, AFailedUpdateLeavesALineWithItsCause)
{
    const QByteArray nou = "PROGRAM-NOU";
    const QString caleProgram = Updater::CaleProgram(Program);
    const QString versiune = Program + "/version.txt";
    const auto picurat = [] {
        ServerHttps::Raspuns r;
        r.corp = QByteArray(60000, 'p');
        r.fel = Fel::Picura;
        r.pasMs = 2000;
        return r;
    };
    const auto prea_mare = [] {
        ServerHttps::Raspuns r;
        r.corp = "P";
        r.lungimeGenerata = Updater::LimitaProgram + 1;
        return r;
    };
    const auto taiat = [&] { return Raspuns(Fel::InchideLaMijloc, nou); };
    const struct {
        const char* nume;
        std::function<void(ServerHttps&)> pregateste; // empty: the server is down
        bool autoritate;                             // the test's authority trusted
        QString cale;                                // the server path the line names
        const char* cauza;                           // what the line says after it
    } cazuri[] = {
        {"the server down", {}, true, versiune, "Serverul nu poate fi contactat"},
        {"its certificate refused", [](ServerHttps&) {}, false, versiune, "Certificatul serverului a fost refuzat"},
        {"the signature refused",
         [&](ServerHttps& s) { s.raspunde(caleProgram + ".sig", 200, net::Semneaza(net::GenereazaChei().secreta, caleProgram, "1.0.6", nou)); },
         true, caleProgram, "Semnatura a fost refuzata"},
        {"the download stalled", [&](ServerHttps& s) { s.raspunde(caleProgram, picurat()); }, true, caleProgram,
         "Serverul a trimis mai putin de 1024 octeti in 5000 ms"},
        {"the download cut", [&](ServerHttps& s) { s.raspunde(caleProgram, taiat()); }, true, caleProgram,
         "Raspunsul a fost intrerupt"},
        {"the program too large", [&](ServerHttps& s) { s.raspunde(caleProgram, prea_mare()); }, true, caleProgram,
         "Raspunsul depaseste 209715200 octeti"},
        {"nothing newer", [&](ServerHttps& s) { s.raspunde(versiune, 200, "1.0.5\r\n"); }, true, {}, ""},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        QFile::remove(dir.file(Updater::FisierJurnal));
        sui->clear();
        std::optional<ServerHttps> https(std::in_place);
        ASSERT_TRUE(https->ok()) << https->eroare().toStdString();
        https->raspunde(versiune, 200, "1.0.6\r\n");
        https->raspunde(caleProgram, 200, nou);
        https->raspunde(caleProgram + ".sig", 200, net::Semneaza(server.chei.secreta, caleProgram, "1.0.6", nou));
        if (c.pregateste)
            c.pregateste(*https);
        Updater::Mediu m = mediu();
        m.descarca = Updater::DescarcareDe(https->adresa().toString(),
                                           c.autoritate ? https->autoritati() : QList<QSslCertificate>{});
        if (!c.pregateste)
            https.reset(); // its port closed

        Updater::DescarcaProgram(m);
        EXPECT_TRUE(sui->messages().isEmpty());
        EXPECT_FALSE(exista("new.exe"));
        const QStringList linii = QString::fromUtf8(fisier(Updater::FisierJurnal)).split(u'\n', Qt::SkipEmptyParts);
        if (c.cale.isEmpty()) {
            EXPECT_FALSE(exista(Updater::FisierJurnal));
            continue;
        }
        ASSERT_EQ(linii.size(), 1) << fisier(Updater::FisierJurnal).toStdString();
        const QRegularExpression forma(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d (.+?): (.+)$"));
        const QRegularExpressionMatch linie = forma.match(linii[0]);
        ASSERT_TRUE(linie.hasMatch()) << linii[0].toStdString();
        EXPECT_EQ(linie.captured(1), c.cale);
        EXPECT_TRUE(linie.captured(2).startsWith(QString::fromUtf8(c.cauza))) << linii[0].toStdString();
    }
}

// What the server sends reaches the log as one short plain line, whatever
// it holds: escape sequences, bells, line and paragraph separators, 64 KB,
// bytes that are no UTF-8. The text comes back where the program quotes it
// (the version, the path a signature names) and where a failed exchange's
// own words hold it.
TEST_F(Actualizare, TheLogTakesHostileServerTextAsOneShortPlainLine)
{
    const QString caleProgram = Updater::CaleProgram(Program);
    const QByteArray nou = "PROGRAM-NOU";
    const struct {
        const char* nume;
        QByteArray text;
    } texte[] = {
        {"a terminal's escape sequences", "\x1b]0;preluat\x07\x1b[2J\x1b[31mROSU"},
        {"BEL, VT, FF, BS", "a\x07b\x0b" "c\x0c" "d\x08" "e"},
        {"a line separator and NEL", "1.0\xe2\x80\xa8" "6\xc2\x85" "7"},
        {"64 KB", QByteArray(64 * 1024, 'A')},
        {"64 KB of escapes", QByteArray("\x1b[2J").repeated(16 * 1024)},
        {"bytes that are no UTF-8", "1.0.\xff\xfe\xc3(\xed\xa0\x80"},
    };
    // Where the program quotes the server's bytes, a byte that is no UTF-8
    // is written \xHH, never as the replacement character a decoding gives.
    const QString octetiScrisi = QStringLiteral("1.0.\\xff\\xfe\\xc3(\\xed\\xa0\\x80");
    // Where the text goes: the version, the path a signature names, a
    // failed exchange's own words.
    const struct {
        const char* nume;
        std::function<void(ServerFals&, const QByteArray&)> pune;
        bool octeti; // the program quotes the bytes themselves
    } locuri[] = {
        {"as the version", [&](ServerFals& s, const QByteArray& t) { s.pune(Program + "/version.txt", t); }, true},
        {"as the path of the program's signature",
         [&](ServerFals& s, const QByteArray& t) {
             s.versiune("1.0.6", nou, "1.0.6");
             s.pune(caleProgram + ".sig", t + "\n1.0.6\n" + QByteArray(64, 's').toBase64() + "\n");
         },
         true},
        {"in the words of a failed exchange",
         [&](ServerFals& s, const QByteArray& t) {
             s.fisiere[Program + "/version.txt"] = net::Raspuns{0, {}, {}, QString::fromUtf8(t)};
         },
         false},
    };
    for (const auto& loc : locuri) {
        for (const auto& t : texte) {
            SCOPED_TRACE(std::string(loc.nume) + ": " + t.nume);
            QFile::remove(dir.file(Updater::FisierJurnal));
            server.fisiere.clear();
            loc.pune(server, t.text);
            Updater::DescarcaProgram(mediu());
            const QByteArray jurnal = fisier(Updater::FisierJurnal);
            ASSERT_TRUE(jurnal.endsWith('\n')) << jurnal.left(200).toStdString();
            ASSERT_EQ(jurnal.count('\n'), 1);
            const QString linie = QString::fromUtf8(jurnal.chopped(1));
            EXPECT_EQ(linie.toUtf8(), jurnal.chopped(1)); // UTF-8 throughout
            EXPECT_LE(linie.size(), Updater::LungimeLinieJurnal);
            for (const QChar c : linie) {
                EXPECT_TRUE(c.isPrint() && c.category() != QChar::Other_Format) << "U+" << std::hex << int(c.unicode());
            }
            EXPECT_FALSE(linie.contains(u'\x1b'));
            if (loc.octeti && t.text.startsWith("1.0.\xff")) {
                EXPECT_TRUE(linie.contains(octetiScrisi)) << linie.toStdString();
                EXPECT_FALSE(linie.contains(QChar::ReplacementCharacter)) << linie.toStdString();
            }
        }
    }
}

// The log keeps a bounded size: a line that would take it past its bound
// leaves the newest lines, half the bound of them, and itself; the next
// line is added after them.
TEST_F(Actualizare, TheLogKeepsItsNewestLinesWithinItsBound)
{
    QByteArray vechi;
    for (int i = 0; vechi.size() < Updater::LimitaJurnal - 100; ++i)
        vechi += "2026-01-01 00:00:00 Kestrova105/version.txt: rand vechi " + QByteArray::number(i) + '\n';
    const QByteArray primul = vechi.left(vechi.indexOf('\n') + 1);
    const QByteArray ultimul = vechi.mid(vechi.lastIndexOf('\n', vechi.size() - 2) + 1);
    dir.write(Updater::FisierJurnal, vechi);
    const QByteArray cauza(300, 'x');
    server.fisiere[Program + "/version.txt"] = net::Raspuns{0, {}, {}, QString::fromLatin1(cauza)};

    Updater::DescarcaProgram(mediu());
    const QByteArray jurnal = fisier(Updater::FisierJurnal);
    EXPECT_LE(jurnal.size(), Updater::LimitaJurnal / 2);
    EXPECT_TRUE(jurnal.startsWith("2026-01-01 00:00:00 Kestrova105/version.txt: rand vechi "));
    EXPECT_FALSE(jurnal.contains(primul));
    EXPECT_TRUE(jurnal.contains(ultimul));
    EXPECT_TRUE(jurnal.endsWith(cauza + '\n'));

    Updater::DescarcaProgram(mediu());
    const QByteArray apoi = fisier(Updater::FisierJurnal);
    EXPECT_TRUE(apoi.startsWith(jurnal));
    EXPECT_EQ(apoi.count('\n'), jurnal.count('\n') + 1);
}

// The log is the program's own file: whatever else stands at its name (a
// folder, a symbolic link to a file or to nothing, a pipe) is neither
// followed nor written into, and that the log could not be written is said
// once, in the update log window, and never to the clerk at start.
TEST_F(Actualizare, ALogThatCannotBeWrittenIsSaidOnceInTheLogWindow)
{
    const QString jurnal = dir.file(Updater::FisierJurnal);
    const QString tinta = dir.file("altul.txt");
    const QByteArray continutTinta = "continutul altui fisier\n";
    const struct {
        const char* nume;
        std::function<bool()> pune; // what stands at the log's name
        const char* cauza;
        bool tintaExista; // the file a link names exists, and is kept as it was
    } cazuri[] = {
        {"a folder", [&] { return QDir(dir.path()).mkdir(Updater::FisierJurnal); }, "in locul lui este un folder.", false},
        {"a link to a file",
         [&] {
             dir.write("altul.txt", continutTinta);
             return QFile::link(tinta, jurnal);
         },
         "in locul lui este o legatura simbolica.", true},
        {"a link to a file of a full log",
         [&] {
             dir.write("altul.txt", QByteArray(Updater::LimitaJurnal, 'x'));
             return QFile::link(tinta, jurnal);
         },
         "in locul lui este o legatura simbolica.", true},
        {"a link to nothing", [&] { return QFile::link(tinta, jurnal); }, "in locul lui este o legatura simbolica.", false},
        {"a pipe", [&] { return ::mkfifo(QFile::encodeName(jurnal).constData(), 0600) == 0; },
         "in locul lui este altceva decat un fisier.", false},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        QDir(jurnal).removeRecursively();
        QFile::remove(jurnal);
        QFile::remove(tinta);
        sui->clear();
        ASSERT_TRUE(c.pune());
        const QByteArray inainte = c.tintaExista ? fisier("altul.txt") : QByteArray();
        server.fisiere.clear();
        server.fisiere[Program + "/version.txt"] = net::Raspuns{0, {}, {}, "Conexiune refuzata"};
        server.fisiere[Updater::CalePraguri] = net::Raspuns{0, {}, {}, "Conexiune refuzata"};
        server.pune(Updater::CaleIstoric(Program), "1.0.6: nou");
        const Updater::Desfasurare d = Updater::PornireActualizare(mediu());
        EXPECT_TRUE(d.continua);
        EXPECT_TRUE(sui->messages().isEmpty());
        {
            frmUpdateLog f(mediu());
            const QString text = f.Txt->toPlainText();
            EXPECT_TRUE(text.startsWith("Jurnalul actualizarilor " + QDir::toNativeSeparators(jurnal)
                                        + " nu a putut fi scris: " + c.cauza))
                << text.toStdString();
            EXPECT_EQ(text.count("nu a putut fi scris"), 1);
            EXPECT_TRUE(text.endsWith("1.0.6: nou"));
            EXPECT_TRUE(MotivNeromanesc(text.section(u'\n', 0, 0)).isEmpty()) << text.toStdString();
        }
        frmUpdateLog iar(mediu());
        EXPECT_EQ(iar.Txt->toPlainText(), "1.0.6: nou");
        EXPECT_TRUE(sui->messages().isEmpty());
        // What a link names is neither written nor made.
        EXPECT_EQ(QFileInfo::exists(tinta), c.tintaExista);
        if (c.tintaExista) {
            EXPECT_EQ(fisier("altul.txt"), inainte);
        }
    }
    QFile::remove(jurnal);
}

// A name the name server never answers (tests/support/numemut.cpp): the
// update window goes once the questions' deadline passes, and at once on
// Esc, whatever the resolver still does; the start goes on with what is
// installed and the log names what the server did.
TEST_F(Actualizare, ANameThatGetsNoAnswerHoldsTheWindowOnlyToTheDeadlineAndEscEndsItAtOnce)
{
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "the deadline");
        QFile::remove(dir.file(Updater::FisierJurnal));
        Updater::Mediu m = mediu();
        m.descarca = Updater::DescarcareDe(QStringLiteral("https://actualizari.nu-raspunde.invalid/"));
        const QMap<QString, QByteArray> inainte = dosar();
        frmUpdate f(m, false);
        StartPeServer start;
        QElapsedTimer pornit, dupaEsc;
        pornit.start();
        start.ruleaza(f, [&] {
            if (!esc)
                return true;
            // The question under way for a moment: the clerk presses Esc.
            if (pornit.elapsed() < 500)
                return false;
            dupaEsc.start();
            QTest::keyClick(&f, Qt::Key_Escape);
            return true;
        });
        if (esc) {
            ASSERT_TRUE(dupaEsc.isValid());
            // Bounds with room for a busy machine: the fault they catch held
            // the window for the resolver's whole try (about 10 s).
            EXPECT_LT(dupaEsc.elapsed(), 2000);
            EXPECT_LT(start.ms, 3000);
            EXPECT_EQ(f.RezultatProgram, Rezultat::Renuntat);
        } else {
            EXPECT_GE(start.ms, Updater::TermenIntrebariMs - 300);
            EXPECT_LT(start.ms, Updater::TermenIntrebariMs + 2500);
            EXPECT_EQ(f.RezultatProgram, Rezultat::CerereEsuata);
            EXPECT_TRUE(fisier(Updater::FisierJurnal)
                            .split('\n')
                            .first()
                            .endsWith("Kestrova105/version.txt: Termenul schimburilor a trecut: numele serverului nu "
                                      "primise raspuns"))
                << fisier(Updater::FisierJurnal).toStdString();
        }
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(dosar(), inainte);
        EXPECT_TRUE(sui->messages().isEmpty());
    }
}

// ---- a program of the largest size ----

namespace {

// The highest resident size of this process since the last reset, in bytes.
qint64 VarfMemorie()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linie : f.readAll().split('\n'))
        if (linie.startsWith("VmHWM:"))
            return linie.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

bool ReseteazaVarf()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1 && f.flush();
}

} // namespace

// A program of the largest size allowed is held once: it comes into the
// buffer its signature is checked in, and is saved from there. Two copies
// (the body, then the message signed) would take twice its size.
TEST_F(Actualizare, AProgramOfTheLargestSizeIsHeldOnce)
{
    const QString caleProgram = Updater::CaleProgram(Program);
    const QByteArray model = "KESTROVA-PROGRAM-200MB|";
    const qint64 marime = Updater::LimitaProgram;
    ServerHttps https;
    ASSERT_TRUE(https.ok()) << https.eroare().toStdString();
    https.raspunde(Program + "/version.txt", 200, "1.0.6\r\n");
    ServerHttps::Raspuns program;
    program.corp = model;
    program.lungimeGenerata = marime;
    https.raspunde(caleProgram, program);
    {
        const QByteArray corp = model.repeated(int(marime / model.size()) + 1).left(marime);
        https.raspunde(caleProgram + ".sig", 200, net::Semneaza(server.chei.secreta, caleProgram, "1.0.6", corp));
    }
    Updater::Mediu m = mediu();
    m.descarca = Updater::DescarcareDe(https.adresa().toString(), https.autoritati());

    ASSERT_TRUE(ReseteazaVarf());
    const qint64 inainte = VarfMemorie();
    EXPECT_EQ(Updater::DescarcaProgram(m), Rezultat::Facut);
    const qint64 crestere = VarfMemorie() - inainte;
    RecordProperty("varf_mb", int(crestere / (1024 * 1024)));
    std::cout << "peak resident growth: " << crestere / (1024 * 1024) << " MB for a " << marime / (1024 * 1024)
              << " MB program\n";
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps freed blocks aside (its quarantine) and pads
    // every block: the peak then says nothing of the copies the update holds.
    EXPECT_LT(crestere, marime * 13 / 10);
#endif
    EXPECT_EQ(QFileInfo(dir.file("new.exe")).size(), marime);
    Updater::StergeProgramNou(m);
}
