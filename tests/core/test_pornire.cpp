// The program's start as a table of cases: what the clerk sees and whether
// the program goes on to its main window.
#include "core/bd/bazanoua.h"
#include "core/bd/createbd.h"
#include "core/frmgeneral.h"
#include "core/frmlogin.h"
#include "core/globals.h"
#include "core/parola.h"
#include "core/pornire.h"
#include "core/scriererefuzata.h"
#include "platform/db/database.h"
#include "platform/db/eroarebd.h"
#include "platform/db/identitate.h"
#include "platform/ini/fileinihelper.h"
#include "support/numaratortranzactii.h"
#include "support/tabelastricata.h"
#include "support/testsupport.h"
#include "support/textromana.h"

#include <QDialog>
#include <QDir>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <functional>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

using namespace kestrova;

namespace {

struct Pornire : ::testing::Test {
    test::TempFolder program;   // the program folder with its settings file
    test::TempFolder date;      // a database folder
    test::ScopedUi sui;
    FileIniHelper ini;
    int actualizari = 0;
    int ferestre = 0;

    void SetUp() override { ResetGlobals(); }
    void TearDown() override
    {
        BD().close();
        ElibereazaInstanta();
        ResetGlobals();
    }
    QString setari() const { return QDir(program.path()).filePath("setari105.ini"); }
    void scrie(const char* sectiune, const char* cheie, const QString& valoare)
    {
        ini.WriteIni(setari(), sectiune, cheie, valoare);
    }
    QString citeste(const char* sectiune, const char* cheie) { return ini.ReadIni(setari(), sectiune, cheie); }
    void bazaNoua() { CreeazaBazaNoua(date.path(), test::dataDir()); }
    RezultatPornire porneste(int asteptareBlocareMs = 0, bool dupaActualizare = true)
    {
        OptiuniPornire o;
        o.caleProgram = program.path();
        o.caleBlocare = program.file("instanta.lock");
        o.asteptareBlocareMs = asteptareBlocareMs;
        o.pornireActualizare = [this, dupaActualizare] {
            ++actualizari;
            return dupaActualizare;
        };
        o.arataFereastraPrincipala = [this] { ++ferestre; };
        return Main(o);
    }
};

} // namespace

TEST_F(Pornire, EmptyCaleBDMeansTheProgramFolderAndIsWrittenBack)
{
    scrie("Generale", "CaleBD", QString());
    sui->answer(Answer::No);
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    EXPECT_EQ(citeste("Generale", "CaleBD"), QDir::toNativeSeparators(program.path()));
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_EQ(sui->messages()[0], "Baza de date Kestrova105.mdb nu a fost gasita in locatia "
                                      + QDir::toNativeSeparators(program.path())
                                      + "\r\nDoriti sa selectati o noua locatie?");
    EXPECT_EQ(sui->shown()[0].title, QString("Baza de date negasita"));
    EXPECT_TRUE(sui->dialogsShown().isEmpty());
    // Only CaleBD was written.
    EXPECT_EQ(citeste("Fonturi", "FontSize0"), QString());
}

TEST_F(Pornire, AFirstStartWithoutADatabaseLeavesNoSettingsFile)
{
    // Answered No, or Da with the folder window closed without a choice:
    // the run script's next start still finds a first start.
    for (const Answer a : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(a == Answer::No ? "Nu" : "Da");
        QFile::remove(setari());
        sui->clear();
        sui->answer(a);
        sui->onDialog("frmGeneral", [](QDialog&) { return int(QDialog::Rejected); });
        EXPECT_EQ(porneste(), RezultatPornire::Iesire);
        EXPECT_FALSE(QFileInfo::exists(setari()));
        ElibereazaInstanta();
    }
    // A folder chosen in the window is kept.
    QFile::remove(setari());
    sui->clear();
    sui->answer(Answer::Yes);
    sui->onDialog("frmGeneral", [this](QDialog&) {
        scrie("Generale", "CaleBD", date.path());
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    EXPECT_EQ(citeste("Generale", "CaleBD"), date.path());
}

TEST_F(Pornire, MissingDatabaseOffersTheFolderWindowAndEnds)
{
    scrie("Generale", "CaleBD", date.path());
    for (const bool salveaza : {false, true}) {
        ElibereazaInstanta();
        sui->clear();
        sui->answer(Answer::Yes);
        sui->onDialog("frmGeneral", [&](QDialog& d) {
            auto& w = static_cast<frmGeneral&>(d);
            EXPECT_EQ(w.Tip, 2);
            if (!salveaza) {
                w.reject();
                return d.result();
            }
            w.Txt->setText("  /srv/asf  ");
            w.cmdOK_Click();
            return d.result();
        });
        EXPECT_EQ(porneste(), RezultatPornire::Iesire);
        EXPECT_EQ(sui->dialogsShown(), QStringList{"frmGeneral"});
        EXPECT_EQ(ferestre, 0);
    }
    EXPECT_EQ(citeste("Generale", "CaleBD"), QString("/srv/asf"));
}

TEST_F(Pornire, ProbeFaultsEndTheProgram)
{
    // 2: the folder cannot be reached.
    scrie("Generale", "CaleBD", date.file("nu-exista"));
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    EXPECT_EQ(sui->messages(),
              QStringList{"Reteaua nu functioneaza sau locatia catre baza de date nu e corecta. Verificati!"});
    // 10: a file that cannot be read, or a folder in its place: the clerk is told which and why.
    const QString fisier = QDir::toNativeSeparators(date.file("Kestrova105.mdb"));
    if (geteuid() != 0) { // the administrator reads every file
        ElibereazaInstanta();
        sui->clear();
        date.write("Kestrova105.mdb", "x");
        QFile::setPermissions(date.file("Kestrova105.mdb"), QFileDevice::WriteOwner);
        scrie("Generale", "CaleBD", date.path());
        EXPECT_EQ(porneste(), RezultatPornire::Iesire);
        EXPECT_EQ(sui->messages(),
                  QStringList{"Baza de date " + fisier + " nu poate fi citita (verificati drepturile de acces)."});
        QFile::remove(date.file("Kestrova105.mdb"));
    }
    ElibereazaInstanta();
    sui->clear();
    QDir().mkpath(date.file("Kestrova105.mdb"));
    scrie("Generale", "CaleBD", date.path());
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    EXPECT_EQ(sui->messages(), QStringList{"Baza de date " + fisier + " este un dosar, nu un fisier. Verificati!"});
    EXPECT_EQ(ferestre, 0);
}

// A file the start cannot use is named with its true cause, that nothing
// was changed in it and what the clerk can do; the program ends and the
// file keeps every byte.
TEST_F(Pornire, AFileThatIsNoDatabaseOrIsDamagedIsNamedAndTheProgramEnds)
{
    const QString cale = date.file("Kestrova105.mdb");
    const QString fisier = QDir::toNativeSeparators(cale);
    const auto strica = [&](qint64 pozitie, qint64 n) {
        QFile f(cale);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(pozitie));
        f.write(QByteArray(n, '\xA5'));
    };
    const struct {
        const char* nume;
        std::function<void()> fa;
        QString mesaj;
    } cazuri[] = {
        {"another program's file",
         [&] { date.write("Kestrova105.mdb", QByteArray("Standard Jet DB\0\0\0 not sqlite at all", 36)); },
         "Fisierul " + fisier + " nu este o baza de date a programului. Nu s-a schimbat nimic in fisier. Verificati "
                                "ce fisier se afla in folderul bazei de date sau chemati persoana care se ocupa de "
                                "calculatoare."},
        // The tables' list is the first page the start reads.
        {"a damaged first page",
         [&] {
             bazaNoua();
             strica(100, 64);
         },
         "Baza de date " + fisier + " este deteriorata. Nu s-a schimbat nimic in fisier. Chemati persoana care se "
                                    "ocupa de calculatoare: baza de date se reface din ultima ei copie."},
    };
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        QFile::remove(cale);
        c.fa();
        QFile f(cale);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray inainte = f.readAll();
        f.close();
        ElibereazaInstanta();
        sui->clear();
        EXPECT_EQ(porneste(), RezultatPornire::Iesire);
        EXPECT_EQ(sui->messages(), QStringList{c.mesaj});
        EXPECT_EQ(ferestre, 0);
        EXPECT_FALSE(BD().isOpen());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), inainte);
    }
}

// A settings file with a folder in its place is told as itself: not as a
// database missing from the program folder, and nothing is written.
TEST_F(Pornire, ASettingsFileThatIsAFolderIsToldAsItselfAndTheProgramEnds)
{
    ASSERT_TRUE(QDir().mkdir(setari()));
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    EXPECT_EQ(sui->messages(),
              QStringList{"Fisierul de setari " + QDir::toNativeSeparators(setari())
                          + " nu poate fi citit: in locul lui se afla un dosar cu acelasi nume. Programul nu a schimbat "
                            "nimic si nu porneste. Chemati persoana care se ocupa de calculatoare."});
    EXPECT_EQ(ferestre, 0);
    EXPECT_EQ(QDir(program.path()).entryList(QDir::Files | QDir::Hidden).filter("setari"), QStringList{});
}

TEST_F(Pornire, UpdateAndLoginDecideWhetherTheMainWindowOpens)
{
    bazaNoua();
    const QString hash = HashParola("Corect");
    struct Case {
        const char* nume;
        QString pass;               // stored [Generale] pass
        const char* oprire;         // [Generale] OpresteActualizareAutomata
        QStringList incercari;      // passwords typed, in order; empty: cancel at once
        bool anulare;               // cancel after the attempts
        RezultatPornire rezultat;
        int actualizari;
        int mesaje;                 // "Parola gresita" messages
    };
    const Case cases[] = {
        {"no password", "", "", {}, false, RezultatPornire::Ruleaza, 1, 0},
        {"update off", "", "1", {}, false, RezultatPornire::Ruleaza, 0, 0},
        {"not a number runs the update", "", "abc", {}, false, RezultatPornire::Ruleaza, 1, 0},
        {"right password", hash, "1", {"Corect"}, false, RezultatPornire::Ruleaza, 0, 0},
        {"wrong then cancel", hash, "1", {"corect"}, true, RezultatPornire::Iesire, 0, 1},
        {"wrong then right", hash, "1", {"x", "Corect"}, false, RezultatPornire::Ruleaza, 0, 1},
        {"plain text of an older version", "Vechi", "1", {"Vechi"}, false, RezultatPornire::Ruleaza, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nume);
        ElibereazaInstanta();
        BD().close();
        sui->clear();
        actualizari = ferestre = 0;
        scrie("Generale", "CaleBD", date.path());
        scrie("Generale", "pass", c.pass);
        scrie("Generale", "OpresteActualizareAutomata", c.oprire);
        sui->onDialog("frmLogin", [&](QDialog& d) {
            auto& w = static_cast<frmLogin&>(d);
            for (const QString& p : c.incercari) {
                w.txtPassword->setText(p);
                w.cmdOK_Click();
                if (w.OK)
                    break;
            }
            if (c.anulare || c.incercari.isEmpty())
                w.cmdCancel_Click();
            return d.result();
        });
        EXPECT_EQ(porneste(), c.rezultat);
        EXPECT_EQ(actualizari, c.actualizari);
        EXPECT_EQ(ferestre, c.rezultat == RezultatPornire::Ruleaza ? 1 : 0);
        EXPECT_EQ(sui->dialogsShown().size(), c.pass.isEmpty() ? 0 : 1);
        EXPECT_EQ(sui->messages().count("Parola gresita, mai incercati!"), c.mesaje);
        if (c.rezultat == RezultatPornire::Ruleaza) {
            EXPECT_TRUE(BD().isOpen());
            EXPECT_TRUE(kestrova::setari().FormatAnexaNou);
            EXPECT_EQ(NumeLuni[1], QString("Ianuarie"));
            EXPECT_EQ(NumeLuni[12], QString("Decembrie"));
            // The settings were loaded and their defaults written back.
            EXPECT_EQ(citeste("Fonturi", "FontSize0"), QString("10"));
        }
    }
    // The plain password of the last case is now stored as a hash.
    const QString stocata = citeste("Generale", "pass");
    EXPECT_FALSE(ParolaInClar(stocata));
    EXPECT_TRUE(ParolaCorecta(stocata, "Vechi"));
}

TEST_F(Pornire, ASecondCopyOfTheSameProgramFolderIsToldAndEnds)
{
    bazaNoua();
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    QLockFile primaCopie(program.file("instanta.lock"));
    ASSERT_TRUE(primaCopie.tryLock(0));
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    EXPECT_EQ(sui->messages(), QStringList{"Programul este deja pornit."});
    EXPECT_FALSE(BD().isOpen());
    EXPECT_EQ(ferestre, 0);
    primaCopie.unlock();
    sui->clear();
    EXPECT_EQ(porneste(), RezultatPornire::Ruleaza);
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(Pornire, EachProgramFolderHasItsOwnCopy)
{
    // Two program folders on the PC, each with its register.
    test::TempFolder alt;
    test::TempFolder tmp;
    test::TempFolder dateAlt;
    bazaNoua();
    CreeazaBazaNoua(dateAlt.path(), test::dataDir());
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    ini.WriteIni(alt.file("setari105.ini"), "Generale", "CaleBD", dateAlt.path());
    ini.WriteIni(alt.file("setari105.ini"), "Generale", "OpresteActualizareAutomata", "1");

    const QString blocareProgram = CaleBlocareImplicita(program.path(), tmp.path());
    const QString blocareAlt = CaleBlocareImplicita(alt.path(), tmp.path());
    EXPECT_NE(blocareProgram, blocareAlt);
    EXPECT_EQ(QFileInfo(blocareProgram).absolutePath(), QFileInfo(tmp.path()).absoluteFilePath());
    // The same folder however it is written.
    EXPECT_EQ(CaleBlocareImplicita(program.path() + "/", tmp.path()), blocareProgram);
    EXPECT_EQ(CaleBlocareImplicita(program.path() + "/./x/..", tmp.path()), blocareProgram);
    ASSERT_TRUE(QFile::link(program.path(), tmp.file("legatura")));
    EXPECT_EQ(CaleBlocareImplicita(tmp.file("legatura"), tmp.path()), blocareProgram);

    const auto porneste = [&](const QString& caleProgram) {
        OptiuniPornire o;
        o.caleProgram = caleProgram;
        o.caleBlocare = CaleBlocareImplicita(caleProgram, tmp.path());
        o.arataFereastraPrincipala = [this] { ++ferestre; };
        return Main(o);
    };
    // The copy of the first folder runs (its lock held as a running copy holds it).
    QLockFile primaCopie(blocareProgram);
    ASSERT_TRUE(primaCopie.tryLock(0));
    // The second folder starts beside it, on its own register.
    EXPECT_EQ(porneste(alt.path()), RezultatPornire::Ruleaza);
    EXPECT_TRUE(sui->messages().isEmpty());
    EXPECT_EQ(kestrova::setari().CaleBD, dateAlt.path());
    EXPECT_EQ(ferestre, 1);
    BD().close();
    // A second copy of the first folder is told and ends, while the other folder's copy runs on.
    QLockFile copiaAlt(blocareAlt);
    EXPECT_FALSE(copiaAlt.tryLock(0));
    EXPECT_EQ(porneste(program.path()), RezultatPornire::Iesire);
    EXPECT_EQ(sui->messages(), QStringList{"Programul este deja pornit."});
    EXPECT_EQ(ferestre, 1);
}

TEST_F(Pornire, ARestartWaitsForTheCopyBeforeItAndEndsWithAMessagePastTheWait)
{
    bazaNoua();
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    QLockFile copiaAnterioara(program.file("instanta.lock"));
    ASSERT_TRUE(copiaAnterioara.tryLock(0));
    // The copy before it ends during the wait: this one goes on.
    std::thread inchidere([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        copiaAnterioara.unlock();
    });
    EXPECT_EQ(porneste(5000), RezultatPornire::Ruleaza);
    inchidere.join();
    EXPECT_TRUE(sui->messages().isEmpty());

    // It does not end: past the wait, a message and the end.
    ElibereazaInstanta();
    BD().close();
    ASSERT_TRUE(copiaAnterioara.tryLock(0));
    QElapsedTimer ceas;
    ceas.start();
    EXPECT_EQ(porneste(1000), RezultatPornire::Iesire);
    EXPECT_GE(ceas.elapsed(), 1000);
    EXPECT_LT(ceas.elapsed(), 4000);
    EXPECT_EQ(sui->messages(), QStringList{"Actualizarea nu a putut continua: copia anterioara a programului nu s-a "
                                           "inchis in 1 secunde. Porniti din nou programul."});
    EXPECT_FALSE(BD().isOpen());
    EXPECT_EQ(ferestre, 1);
}

TEST_F(Pornire, AnUpdateThatEndsThisCopyClosesTheDatabaseBeforeTheLogin)
{
    bazaNoua();
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "pass", HashParola("Corect"));
    EXPECT_EQ(porneste(0, false), RezultatPornire::Iesire);
    EXPECT_EQ(actualizari, 1);
    EXPECT_EQ(ferestre, 0);
    EXPECT_TRUE(sui->dialogsShown().isEmpty()); // no login
    EXPECT_FALSE(BD().isOpen());
}

TEST_F(Pornire, AByteOrderMarkBeforeTheSettingsStillAsksThePassword)
{
    bazaNoua();
    const QString hash = HashParola("Corect");
    program.write("setari105.ini", "\xEF\xBB\xBF[Generale]\r\npass=" + hash.toLatin1() + "\r\nCaleBD="
                                       + date.path().toUtf8() + "\r\nOpresteActualizareAutomata=1\r\n");
    sui->onDialog("frmLogin", [&](QDialog& d) {
        static_cast<frmLogin&>(d).cmdCancel_Click();
        return d.result();
    });
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    EXPECT_EQ(sui->dialogsShown(), QStringList{"frmLogin"});
    EXPECT_EQ(ferestre, 0);
    // The file was written back without the mark and with one [Generale].
    QFile f(setari());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes.count("[Generale]"), 1);
}

TEST_F(Pornire, AStoredHashWithAnAbsurdIterationCountIsRefusedAtOnce)
{
    bazaNoua();
    // The salt and hash of a real entry, with the count changed.
    const QStringList parti = HashParola("Corect").split('$');
    struct Caz { QString numar; bool deteriorata; };
    const Caz cazuri[] = {{"50000000", true}, {"10000001", true}, {"9999", true}, {"-5", true}, {"x", true},
                          {"120000", false}};
    for (const Caz& c : cazuri) {
        const QString stocata = parti[0] + '$' + c.numar + '$' + parti[2] + '$' + parti[3];
        EXPECT_EQ(ParolaDeteriorata(stocata), c.deteriorata) << c.numar.toStdString();
    }
    EXPECT_TRUE(ParolaDeteriorata("pbkdf2-sha256$120000$$"));
    EXPECT_FALSE(ParolaDeteriorata(""));
    EXPECT_FALSE(ParolaDeteriorata("Vechi"));

    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    scrie("Generale", "pass", parti[0] + "$50000000$" + parti[2] + '$' + parti[3]);
    sui->onDialog("frmLogin", [&](QDialog& d) {
        auto& w = static_cast<frmLogin&>(d);
        w.txtPassword->setText("Corect");
        w.cmdOK_Click();
        return d.result();
    });
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    EXPECT_LT(t.elapsed(), 20000); // 50,000,000 rounds take over a minute
    EXPECT_EQ(ferestre, 0);
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].contains("deteriorata") && sui->messages()[0].contains("linia pass"))
        << sui->messages()[0].toStdString();
}

// A register another PC found damaged (its mark beside it) does not start
// here either, and keeps every byte, its mark too; replaced by its copy, it
// starts. A register that lacks a table of the program is told naming it,
// before anything is written.
TEST_F(Pornire, ARegisterMarkedDamagedOrLackingATableIsToldBeforeAnythingIsWritten)
{
    bazaNoua();
    const QString cale = date.file("Kestrova105.mdb");
    const QString copie = date.file("copie.mdb");
    ASSERT_TRUE(QFile::copy(cale, copie));
    {
        Database d;
        d.open(cale);
        d.exec("INSERT INTO Motive (MotivID, Denumire) VALUES (90, 'dupa copie')");
    }
    // The other PC meets the damage (a process of its own: this one knows nothing of it).
    const pid_t altPC = fork();
    ASSERT_GE(altPC, 0);
    if (altPC == 0) {
        Database d;
        d.open(cale);
        d.markDamaged();
        _exit(QFile::exists(MarcaDeteriorare(cale)) ? 0 : 1);
    }
    int stare = 0;
    waitpid(altPC, &stare, 0);
    ASSERT_EQ(WEXITSTATUS(stare), 0);
    const auto octeti = [](const QString& f) {
        QFile q(f);
        return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
    };
    const QByteArray inainte = octeti(cale), marca = octeti(MarcaDeteriorare(cale));
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    EXPECT_EQ(ferestre, 0);
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_EQ(sui->messages()[0], "Baza de date " + QDir::toNativeSeparators(cale)
                                      + " este deteriorata. Nu s-a schimbat nimic in fisier. Chemati persoana care se "
                                        "ocupa de calculatoare: baza de date se reface din ultima ei copie.");
    BD().close();
    ElibereazaInstanta();
    EXPECT_EQ(octeti(cale), inainte);
    EXPECT_EQ(octeti(MarcaDeteriorare(cale)), marca);

    ASSERT_TRUE(QFile::remove(cale));
    ASSERT_TRUE(QFile::copy(copie, cale));
    sui->clear();
    EXPECT_EQ(porneste(), RezultatPornire::Ruleaza) << sui->messages().join("\n").toStdString();
    EXPECT_EQ(ferestre, 1);
    BD().close();
    ElibereazaInstanta();
    EXPECT_FALSE(QFile::exists(MarcaDeteriorare(cale)));

    {
        Database d;
        d.open(cale);
        d.exec("DROP TABLE StatePlata");
    }
    const QByteArray faraTabela = octeti(cale);
    sui->clear();
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].startsWith("Baza de date " + QDir::toNativeSeparators(cale)
                                              + " este incompleta: fisierul nu are tabela StatePlata a "
                                                "programului. Nu s-a schimbat nimic in fisier"))
        << sui->messages()[0].toStdString();
    BD().close();
    EXPECT_EQ(octeti(cale), faraTabela);
}

TEST_F(Pornire, AForeignSqliteFileIsRefusedAndLeftUnchanged)
{
    {
        Database strain;
        strain.open(date.file("Kestrova105.mdb"), Database::OpenMode::Create);
        strain.exec("CREATE TABLE Familii (FamilieID INTEGER PRIMARY KEY, Nume TEXT)");
        strain.exec("INSERT INTO Familii VALUES (1, 'alta aplicatie')");
    }
    QFile f(date.file("Kestrova105.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inainte = f.readAll();
    f.close();
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    EXPECT_EQ(ferestre, 0);
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_EQ(sui->messages()[0], "Fisierul " + QDir::toNativeSeparators(date.file("Kestrova105.mdb"))
                                      + " nu este o baza de date a programului: fisierul nu are tabelele Cereri, "
                                        "Membrii, DateGen ale programului. Nu s-a schimbat nimic in fisier. Verificati "
                                        "ce fisier se afla in folderul bazei de date sau chemati persoana care se "
                                        "ocupa de calculatoare.");
    BD().close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), inainte);
}

TEST_F(Pornire, AReadOnlyFolderOrFileIsNamedAndTheProgramEnds)
{
    bazaNoua();
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    const QString fisier = QDir::toNativeSeparators(date.file("Kestrova105.mdb"));
    {
        test::DoarCitire ro(date.path(), true);
        if (!ro.ok())
            GTEST_SKIP() << "a read-only folder cannot be made here";
        EXPECT_EQ(porneste(), RezultatPornire::Iesire);
        EXPECT_EQ(ferestre, 0);
        ASSERT_EQ(sui->messages().size(), 1);
        EXPECT_EQ(sui->messages()[0], "Baza de date " + fisier + " nu poate fi folosita: dosarul "
                                          + QDir::toNativeSeparators(date.path())
                                          + " este doar pentru citire, iar programul trebuie sa scrie in el jurnalul "
                                            "bazei de date. Cereti administratorului dreptul de scriere in dosar.");
        EXPECT_FALSE(BD().isOpen());
    }
    ElibereazaInstanta();
    sui->clear();
    {
        test::DoarCitire ro(date.file("Kestrova105.mdb"), false);
        if (!ro.ok())
            GTEST_SKIP() << "a read-only file cannot be made here";
        EXPECT_EQ(porneste(), RezultatPornire::Iesire);
        ASSERT_EQ(sui->messages().size(), 1);
        EXPECT_EQ(sui->messages()[0], "Baza de date " + fisier + " nu poate fi folosita: fisierul " + fisier
                                          + " este doar pentru citire. Cereti administratorului dreptul de scriere "
                                            "pe fisier.");
    }
    // Writable again, it starts.
    ElibereazaInstanta();
    sui->clear();
    EXPECT_EQ(porneste(), RezultatPornire::Ruleaza);
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join("\n").toStdString();
    EXPECT_FALSE(BD().tableExists("kestrova_proba_scriere"));
}

// A copy of the database that a killed program left half-made beside it is
// gone after the next start; the finished copies stay.
TEST_F(Pornire, AStartRemovesTheLeftoversOfAStoppedBackup)
{
    bazaNoua();
    scrie("Generale", "CaleBD", date.path());
    const QString rest = date.write(".Kestrova105_copie_2025-03-14_153005.mdb.Ab12Cd.part", QByteArray(4096, 'x'));
    const QString copie = date.write("Kestrova105_copie_2025-03-14_153005.mdb", QByteArray(4096, 'x'));
    EXPECT_EQ(porneste(), RezultatPornire::Ruleaza);
    EXPECT_FALSE(QFile::exists(rest));
    EXPECT_TRUE(QFile::exists(copie));
}

// A register that holds the later steps' tables but lacks what an earlier
// step made (the incomes, their amounts, the goods' amounts, the
// certificates) is incomplete: the start names the file and what it lacks,
// and every file beside the register keeps every byte.
TEST_F(Pornire, AnIncompleteRegisterIsNamedWithWhatItLacksAndNothingIsWritten)
{
    bazaNoua();
    const QString cale = date.file("Kestrova105.mdb");
    const QString intreaga = program.file("intreaga.mdb");
    ASSERT_TRUE(QFile::copy(cale, intreaga));
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    const struct {
        const char* sql;
        const char* lipsa;
    } cazuri[] = {
        {"DROP TABLE Venituri", "fisierul nu are tabela Venituri a programului"},
        {"ALTER TABLE Venituri DROP COLUMN Valoare", "tabela Venituri nu are coloana Valoare"},
        {"ALTER TABLE BifeText DROP COLUMN Valoare", "tabela BifeText nu are coloana Valoare"},
        {"DROP TABLE Adeverinte", "fisierul nu are tabela Adeverinte a programului"},
    };
    const auto fisiere = [this] {
        std::map<QString, QByteArray> out;
        for (const QFileInfo& f : QDir(date.path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            QFile q(f.filePath());
            out[f.fileName()] = q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray("?");
        }
        return out;
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.sql);
        QFile::remove(cale);
        ASSERT_TRUE(QFile::copy(intreaga, cale));
        {
            Database d;
            d.open(cale);
            d.exec("PRAGMA foreign_keys = OFF");
            for (const char* ix : {"IX_Venituri_CerereID", "IX_BifeText_CerereID"})
                d.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(ix));
            d.exec(c.sql);
        }
        const auto inainte = fisiere();
        sui->clear();
        EXPECT_EQ(porneste(), RezultatPornire::Iesire);
        EXPECT_EQ(ferestre, 0);
        ASSERT_EQ(sui->messages().size(), 1);
        EXPECT_EQ(sui->messages()[0], "Baza de date " + QDir::toNativeSeparators(cale) + " este incompleta: " + c.lipsa
                                          + ". Nu s-a schimbat nimic in fisier: programul nu completeaza o baza de "
                                            "date careia ii lipsesc date. Puneti in locul ei ultima copie buna a "
                                            "bazei de date sau chemati persoana care se ocupa de calculatoare.");
        BD().close();
        ElibereazaInstanta();
        EXPECT_EQ(fisiere(), inainte);
    }
}

// A register whose table of the certificates' count is gone (or lacks a
// column) while the triggers that write it are left passes the check of the
// tables (the upgrade makes that table), but the upgrade's first statement
// over the certificates fails on it. The clerk reads one cause, naming what
// is missing, and one advice, never the data layer's advice and the start's
// one after the other; nothing is written.
TEST_F(Pornire, AnUpgradeMeetingATableItsTriggersNeedIsToldOnceWithOneAdvice)
{
    bazaNoua();
    const QString cale = date.file("Kestrova105.mdb");
    const QString intreaga = program.file("intreaga.mdb");
    ASSERT_TRUE(QFile::copy(cale, intreaga));
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    const QString sfat = ". Nu s-a schimbat nimic in fisier: programul nu completeaza o baza de date careia ii lipsesc "
                         "date. Puneti in locul ei ultima copie buna a bazei de date sau chemati persoana care se "
                         "ocupa de calculatoare.";
    const struct {
        const char* nume;
        QStringList sql;
        const char* lipsa;
    } cazuri[] = {
        {"the table dropped, its triggers left", {"DROP TABLE StareAdeverinte"}, "tabela StareAdeverinte"},
        {"the table made again without its count",
         {"DROP TABLE StareAdeverinte", "CREATE TABLE StareAdeverinte (Recalculat INTEGER, DataRecalcul TEXT)"},
         "coloana Schimbari"},
    };
    const auto octeti = [](const QString& f) {
        QFile q(f);
        return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        QFile::remove(cale);
        ASSERT_TRUE(QFile::copy(intreaga, cale));
        {
            Database d;
            d.open(cale);
            for (const QString& sql : c.sql)
                d.exec(sql);
            ASSERT_EQ(d.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                               "'TR_Adeverinte_%'")
                          .toInt(),
                      3);
        }
        const QByteArray inainte = octeti(cale);
        sui->clear();
        EXPECT_EQ(porneste(), RezultatPornire::Iesire);
        EXPECT_EQ(ferestre, 0);
        ASSERT_EQ(sui->messages().size(), 1);
        const QString m = sui->messages()[0];
        EXPECT_EQ(m, "Baza de date " + QDir::toNativeSeparators(cale) + " nu a putut fi adusa la zi: nu are "
                         + c.lipsa + ", pe care o cere programul: fisierul are alta forma decat o baza de date a "
                                     "programului"
                         + sfat);
        EXPECT_FALSE(m.contains("..")) << m.toStdString();
        EXPECT_EQ(m.count("chemati persoana", Qt::CaseInsensitive), 1) << m.toStdString();
        BD().close();
        ElibereazaInstanta();
        EXPECT_EQ(octeti(cale), inainte);
        EXPECT_FALSE(QFile::exists(cale + "-journal"));
    }
}

// The start reads the register's layout once (every table and column in
// one statement), not once for the check and again in the upgrade: on a
// network folder each transaction is a round trip.
TEST_F(Pornire, TheStartReadsTheRegistersLayoutOnce)
{
    bazaNoua();
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    ASSERT_EQ(porneste(), RezultatPornire::Ruleaza);
    BD().close();
    ElibereazaInstanta();

    test::NumaratorTranzactii numarator;
    ASSERT_EQ(porneste(), RezultatPornire::Ruleaza) << sui->messages().join("\n").toStdString();
    const long long laPornire = numarator.tranzactii();
    numarator.reseteaza();
    VerificaTabeleProgram();
    EXPECT_EQ(numarator.tranzactii(), 1) << "the check of every table and column";
    std::printf("transactions of a start on an up-to-date register: %lld\n", laPornire);
    RecordProperty("tranzactii_pornire", static_cast<int>(laPornire));
    EXPECT_LE(laPornire, 20) << "72 when the check ran twice, table by table";
}

namespace {

// Every file of the folder with its bytes.
QMap<QString, QByteArray> fisiereDin(const QString& dosar)
{
    QMap<QString, QByteArray> out;
    for (const QFileInfo& f : QDir(dosar).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile q(f.filePath());
        out.insert(f.fileName(), q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray());
    }
    return out;
}

// A window of the program whose button saves into the register, as an
// editor's OK does: the message of a refusal is kept.
struct FereastraCuSalvare {
    QDialog fereastra;
    QPushButton* ok = new QPushButton("OK", &fereastra);
    QString mesaj;
    bool salvat = false;
    explicit FereastraCuSalvare(const QString& valoare)
    {
        // Loaded before it is shown, as every editor loads its record.
        try {
            BD().scalar("SELECT Email FROM DatePrimarie");
        } catch (const DbError&) {
        }
        QObject::connect(ok, &QPushButton::clicked, [this, valoare] {
            salvat = false;
            mesaj.clear();
            try {
                Tranzactie t(BD());
                BD().exec("UPDATE DatePrimarie SET Email = ?", {valoare});
                t.commit();
                salvat = true;
            } catch (const DbError& e) {
                mesaj = e.description();
            }
        });
        fereastra.show();
    }
    void apasa() { QTest::mouseClick(ok, Qt::LeftButton); }
};

// The other PC's work on the register: a process of its own, as another PC is.
void PeAltPC(const std::function<void()>& fa)
{
    const pid_t pc = fork();
    ASSERT_GE(pc, 0);
    if (pc == 0) {
        int rezultat = 0;
        try {
            fa();
        } catch (const DbError& e) {
            std::fprintf(stderr, "alt PC: %s\n", e.description().toUtf8().constData());
            rezultat = 1;
        }
        _exit(::testing::Test::HasFailure() ? 2 : rezultat);
    }
    int stare = 0;
    waitpid(pc, &stare, 0);
    ASSERT_TRUE(WIFEXITED(stare));
    ASSERT_EQ(WEXITSTATUS(stare), 0);
}

} // namespace

// The register at its path while the program runs, a table of cases each
// played by another process: a file is another register, refused by every
// window (one opened before and one opened since) naming the file, with
// nothing written in any file beside it, only when its identity differs, it
// has none, or it lacks a table; the town hall's name has no part in it. The
// same register put back from its copy (by mv or cp, with the window's row
// changed since or not) is the same register: the windows go on saving.
TEST_F(Pornire, OnlyAnotherRegisterAtThePathIsRefusedAndTheClerkIsToldWhich)
{
    bazaNoua();
    const QString cale = date.file("Kestrova105.mdb");
    const QString fisier = QDir::toNativeSeparators(cale);
    test::TempFolder alte;
    {
        Database d;
        d.open(cale);
        d.exec("DELETE FROM DatePrimarie");
        d.exec("INSERT INTO DatePrimarie (CodFiscal, Denumire, Localitate) VALUES ('111', 'Primaria A', 'Vadeni')");
    }
    // Another register: made on its own, then given the town hall's data.
    const auto altRegistru = [&](const char* nume, const QStringList& sql) {
        test::TempFolder f;
        CreeazaBazaNoua(f.path(), test::dataDir());
        const QString c = alte.file(nume);
        EXPECT_TRUE(QFile::copy(f.file("Kestrova105.mdb"), c));
        Database d;
        d.open(c);
        for (const QString& s : sql)
            d.exec(s);
        return c;
    };
    const auto copie = [&](const char* nume, const QStringList& sql) {
        const QString c = alte.file(nume);
        EXPECT_TRUE(QFile::copy(cale, c));
        Database d;
        d.open(c);
        for (const QString& s : sql)
            d.exec(s);
        return c;
    };
    const QString acelasiNume = altRegistru(
        "acelasinume.mdb",
        {"DELETE FROM DatePrimarie",
         "INSERT INTO DatePrimarie (CodFiscal, Denumire, Localitate) VALUES ('111', 'Primaria A', 'Vadeni')"});
    const QString altaPrimarie = altRegistru(
        "altaprimarie.mdb",
        {"DELETE FROM DatePrimarie",
         "INSERT INTO DatePrimarie (CodFiscal, Denumire, Localitate) VALUES ('222', 'Primaria B', 'Ulmi')"});
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    ASSERT_EQ(porneste(), RezultatPornire::Ruleaza) << sui->messages().join("\n").toStdString();
    // The program's first start gave the register its identity: its copies
    // made since hold it.
    const QString faraTabela = copie("lipsa.mdb", {"DROP TABLE StatePlata"});
    const QString faraIdentitate = copie("faraidentitate.mdb", {"DROP TABLE IdentitateFisier", "PRAGMA application_id = 0"});
    const QString aceeasi = copie("aceeasi.mdb", {});
    const QString aceeasiSchimbata = copie("aceeasischimbata.mdb", {"UPDATE DatePrimarie SET Email = 'copie'"});

    // Its identity row deleted with a database tool, or deleted and the
    // file given a new one by a later start: the same register, whatever
    // its identity says now.
    const QString faraRand = copie("fararand.mdb", {"DELETE FROM IdentitateFisier"});
    const QString altRand = copie("altrand.mdb", {"UPDATE IdentitateFisier SET Identitate = 'data din nou'"});

    // Where the file came from is never claimed: either may be another
    // register or the same one.
    const QString altRegistruText = "Baza de date " + fisier + " are alt semn de recunoastere decat registrul cu care "
                                    "a pornit programul: este alt registru, sau acelasi registru";
    const QString faraIdentitateText = "Baza de date " + fisier + " nu mai are semnul de recunoastere al registrului";
    struct Caz {
        const char* nume;
        QString din;
        bool mutat;
        QString mesaj; // the start of the refusal; empty: saved
    } cazuri[] = {
        {"another register of the same town hall, moved", acelasiNume, true, altRegistruText},
        {"another register of the same town hall, copied in place", acelasiNume, false, altRegistruText},
        {"another town hall's register, moved", altaPrimarie, true, altRegistruText},
        {"another town hall's register, copied in place", altaPrimarie, false, altRegistruText},
        {"a register lacking a table", faraTabela, true,
         "Baza de date " + fisier + " a fost inlocuita cu un fisier care nu poate fi folosit: fisierul nu are "
                                    "tabela StatePlata a programului."},
        {"a register of an earlier program", faraIdentitate, true, faraIdentitateText},
        {"its identity row deleted, moved", faraRand, true, faraIdentitateText},
        {"its identity row deleted, in place", faraRand, false, faraIdentitateText},
        {"its identity given anew", altRand, false, altRegistruText},
        {"its backup put back by mv, the row unchanged since", aceeasi, true, {}},
        {"its backup put back by cp, the row unchanged since", aceeasi, false, {}},
        {"its backup put back by mv, the row changed since", aceeasiSchimbata, true, {}},
        {"its backup put back by cp, the row changed since", aceeasiSchimbata, false, {}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        auto inainte = std::make_unique<FereastraCuSalvare>("vechi");
        inainte->apasa();
        ASSERT_TRUE(inainte->salvat) << inainte->mesaj.toStdString();
        PeAltPC([&] {
            if (c.mutat) {
                const QString t = cale + ".nou";
                QFile::remove(t);
                ASSERT_TRUE(QFile::copy(c.din, t));
                ASSERT_EQ(::rename(QFile::encodeName(t).constData(), QFile::encodeName(cale).constData()), 0);
            } else {
                QFile f(cale);
                QFile d(c.din);
                ASSERT_TRUE(d.open(QIODevice::ReadOnly));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly));
                f.write(d.readAll());
            }
        });
        const QMap<QString, QByteArray> fisiere = fisiereDin(date.path());
        if (c.mesaj.isEmpty()) {
            inainte->apasa();
            EXPECT_TRUE(inainte->salvat) << inainte->mesaj.toStdString();
            FereastraCuSalvare noua("noua");
            noua.apasa();
            EXPECT_TRUE(noua.salvat) << noua.mesaj.toStdString();
            EXPECT_EQ(BD().scalar("SELECT Email FROM DatePrimarie").toString(), "noua");
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            inainte->apasa();
            EXPECT_FALSE(inainte->salvat);
            EXPECT_TRUE(inainte->mesaj.startsWith(c.mesaj)) << inainte->mesaj.toStdString();
            EXPECT_EQ(test::MotivNeromanesc(inainte->mesaj), QString());
            EXPECT_FALSE(inainte->mesaj.contains("porniti-l din nou")) << "putting it back is enough";
            if (c.mesaj == altRegistruText || c.mesaj == faraIdentitateText) {
                // Both ways on: a restart works in the file now there, and
                // putting back is only for a file that is not the register.
                EXPECT_TRUE(inainte->mesaj.contains("Daca este registrul cu care lucrati, porniti din nou programul"))
                    << inainte->mesaj.toStdString();
                EXPECT_TRUE(inainte->mesaj.contains("Numai daca nu este registrul cu care lucrati, puneti-l la loc"))
                    << inainte->mesaj.toStdString();
                EXPECT_FALSE(inainte->mesaj.contains("versiune mai veche")) << inainte->mesaj.toStdString();
            }
            FereastraCuSalvare noua("noua");
            noua.apasa();
            EXPECT_FALSE(noua.salvat);
            EXPECT_EQ(noua.mesaj, inainte->mesaj);
        }
        EXPECT_EQ(fisiereDin(date.path()), fisiere) << "nothing written";
        // Its own register put back: taken again without a restart.
        inainte.reset();
        PeAltPC([&] {
            const QString t = cale + ".nou";
            QFile::remove(t);
            ASSERT_TRUE(QFile::copy(aceeasi, t));
            ASSERT_EQ(::rename(QFile::encodeName(t).constData(), QFile::encodeName(cale).constData()), 0);
        });
        FereastraCuSalvare noua("x");
        noua.apasa();
        ASSERT_TRUE(noua.salvat) << noua.mesaj.toStdString();
    }
}

// The town hall's data corrected or entered, on this PC or another, in one
// save or several, each other PC a process of its own: the register is the
// same, and the windows of this PC, opened before and since, go on saving
// and reading.
TEST_F(Pornire, TheTownHallCorrectedAnywhereIsStillTheSameRegister)
{
    struct Caz {
        const char* nume;
        bool primarie; // the register holds a town hall's row at the start
        QStringList altPC;
        QStringList aici;
    } cazuri[] = {
        {"corrected one field at a time on another PC", true,
         {"UPDATE DatePrimarie SET CodFiscal = '4540213'", "UPDATE DatePrimarie SET Denumire = 'Primaria Comunei Vadeni'",
          "UPDATE DatePrimarie SET Localitate = 'Vădeni'"},
         {}},
        {"corrected in all three fields on another PC", true,
         {"UPDATE DatePrimarie SET CodFiscal = '4540213', Denumire = 'Primaria Comunei Ulmi', Localitate = 'Ulmi'"},
         {}},
        {"corrected in all three fields here, then another PC writes", true,
         {"UPDATE DatePrimarie SET Email = 'alt pc'"},
         {"UPDATE DatePrimarie SET CodFiscal = '4540213', Denumire = 'Primaria Comunei Ulmi', Localitate = 'Ulmi'"}},
        {"corrected over two saves, here and on another PC", true,
         {"UPDATE DatePrimarie SET Localitate = 'Ulmi'"},
         {"UPDATE DatePrimarie SET CodFiscal = '4540213', Denumire = 'Primaria Comunei Ulmi'"}},
        {"entered the first time on a new register by another PC", false,
         {"INSERT INTO DatePrimarie (CodFiscal, Denumire, Localitate) VALUES ('4540213', 'Primaria Ulmi', 'Ulmi')"},
         {}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        BD().close();
        ResetGlobals();
        test::TempFolder folder;
        CreeazaBazaNoua(folder.path(), test::dataDir());
        const QString cale = folder.file("Kestrova105.mdb");
        {
            Database d;
            d.open(cale);
            d.exec("DELETE FROM DatePrimarie");
            if (c.primarie)
                d.exec("INSERT INTO DatePrimarie (CodFiscal, Denumire, Localitate) VALUES ('111', 'Primaria A', 'Vadeni')");
        }
        scrie("Generale", "CaleBD", folder.path());
        scrie("Generale", "OpresteActualizareAutomata", "1");
        ASSERT_EQ(porneste(), RezultatPornire::Ruleaza) << sui->messages().join("\n").toStdString();
        FereastraCuSalvare inainte("inainte");
        for (const QString& s : c.aici) {
            Tranzactie t(BD());
            BD().exec(s);
            t.commit();
        }
        for (const QString& s : c.altPC) {
            PeAltPC([&] {
                Database altPc;
                altPc.open(cale);
                Tranzactie t(altPc);
                altPc.exec(s);
                t.commit();
            });
            inainte.apasa();
            EXPECT_TRUE(inainte.salvat) << inainte.mesaj.toStdString();
            FereastraCuSalvare noua("noua");
            noua.apasa();
            EXPECT_TRUE(noua.salvat) << noua.mesaj.toStdString();
            EXPECT_NO_THROW(BD().scalar("SELECT Denumire FROM DatePrimarie"));
        }
        EXPECT_EQ(BD().scalar("SELECT CodFiscal FROM DatePrimarie").toString(), "4540213");
        BD().close();
        ElibereazaInstanta();
    }
}

// The register turned read-only while the program runs (its folder, then
// the file): a write certain to fail is refused before its question, naming
// the file and the true cause; a write tried all the same fails saying so,
// leaves no journal and the register is read on; once it is writable again
// the program writes without a restart. Played by a process of its own
// under an ordinary user (the system's permissions do not bind root).
TEST_F(Pornire, ARegisterThatTurnsReadOnlyIsRefusedBeforeTheQuestionAndStaysReadable)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test takes an ordinary user's rights, which needs root";
    bazaNoua();
    const QString cale = date.file("Kestrova105.mdb");
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    const uid_t nimeni = 65534;
    for (const QString& d : {program.path(), date.path()}) {
        ASSERT_EQ(::chown(QFile::encodeName(d).constData(), nimeni, nimeni), 0);
        for (const QFileInfo& f : QDir(d).entryInfoList(QDir::Files | QDir::Hidden))
            ASSERT_EQ(::chown(QFile::encodeName(f.filePath()).constData(), nimeni, nimeni), 0);
    }
    const QString raport = date.file("raport.txt");
    const pid_t copil = fork();
    ASSERT_GE(copil, 0);
    if (copil == 0) {
        QStringList r;
        if (::setgid(nimeni) != 0 || ::setuid(nimeni) != 0)
            _exit(3);
        if (porneste() != RezultatPornire::Ruleaza)
            _exit(4);
        const qint64 motive = BD().scalar("SELECT COUNT(*) FROM Motive").toLongLong();
        const QString dosar = QDir::toNativeSeparators(date.path());
        struct Caz {
            QString cale;
            int mod;
            QString motiv;
        } cazuri[] = {
            {date.path(), 0555,
             "dosarul " + dosar + " este doar pentru citire (programul scrie in el jurnalul bazei de date)"},
            {cale, 0444, "fisierul " + QDir::toNativeSeparators(cale) + " este doar pentru citire"},
        };
        for (const Caz& c : cazuri) {
            const QFile::Permissions inainte = QFile::permissions(c.cale);
            ::chmod(QFile::encodeName(c.cale).constData(), c.mod);
            const QMap<QString, QByteArray> fisiere = fisiereDin(date.path());
            sui->clear();
            r << (ScriereRefuzata() ? "refuzat" : "nerefuzat");
            r << sui->messages().join("|");
            r << (sui->messages().value(0) == TextNescriere(cale, c.motiv) ? "mesaj bun" : "alt mesaj");
            // A write tried all the same: the folder refuses the journal (a
            // file already open is written by the system whatever its bits).
            if (c.mod == 0555) {
                try {
                    Tranzactie t(BD());
                    BD().exec("INSERT INTO Motive (MotivID, Denumire) VALUES (91, 'nu se scrie')");
                    t.commit();
                    r << "scris";
                } catch (const DbError& e) {
                    r << (e.description().contains(QDir::toNativeSeparators(cale)) ? "numeste fisierul"
                                                                                    : e.description());
                }
            } else {
                r << "numeste fisierul";
            }
            r << (BD().scalar("SELECT COUNT(*) FROM Motive").toLongLong() == motive ? "citit" : "necitit");
            r << (fisiereDin(date.path()) == fisiere ? "neschimbat" : "schimbat");
            QFile::setPermissions(c.cale, inainte);
            r << (ScriereRefuzata() ? "refuzat dupa" : "scriere posibila");
        }
        {
            Tranzactie t(BD());
            BD().exec("INSERT INTO Motive (MotivID, Denumire) VALUES (91, 'scris')");
            t.commit();
        }
        r << (QFile::exists(cale + "-journal") ? "jurnal" : "fara jurnal");
        QFile f(raport);
        f.open(QIODevice::WriteOnly);
        f.write(r.join("\n").toUtf8());
        f.close();
        _exit(0);
    }
    int stare = 0;
    waitpid(copil, &stare, 0);
    ASSERT_TRUE(WIFEXITED(stare));
    ASSERT_EQ(WEXITSTATUS(stare), 0);
    QFile f(raport);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList r = QString::fromUtf8(f.readAll()).split("\n");
    ASSERT_EQ(r.size(), 15) << r.join("\n").toStdString();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "the folder" : "the file");
        EXPECT_EQ(r[i * 7 + 0], "refuzat");
        EXPECT_EQ(test::MotivNeromanesc(r[i * 7 + 1]), QString());
        EXPECT_EQ(r[i * 7 + 2], "mesaj bun") << r[i * 7 + 1].toStdString();
        EXPECT_EQ(r[i * 7 + 3], "numeste fisierul");
        EXPECT_EQ(r[i * 7 + 4], "citit");
        EXPECT_EQ(r[i * 7 + 5], "neschimbat");
        EXPECT_EQ(r[i * 7 + 6], "scriere posibila");
    }
    EXPECT_EQ(r[14], "fara jurnal");
    Database d;
    d.open(cale);
    EXPECT_EQ(d.scalar("SELECT Denumire FROM Motive WHERE MotivID = 91").toString(), "scris");
}

// A settings file that is no settings file (garbage) is told as such and
// left byte for byte, never completed with a database path of its own.
TEST_F(Pornire, AGarbageSettingsFileIsToldAndLeftAsItIs)
{
    const QByteArray gunoi("\x01\x02 nu e ini \xff\xfe\r\nCaleBD lipseste\r\n", 34);
    {
        QFile f(setari());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gunoi);
    }
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].startsWith("Fisierul de setari " + QDir::toNativeSeparators(setari())
                                              + " nu are forma unui fisier de setari"))
        << sui->messages()[0].toStdString();
    EXPECT_EQ(test::MotivNeromanesc(sui->messages()[0]), QString());
    QFile f(setari());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), gunoi);
}

// Damage met while the program runs names the register: the failure of the
// statement that met it, and the refusal of every write after it.
TEST_F(Pornire, DamageMetWhileTheProgramRunsNamesTheRegister)
{
    bazaNoua();
    const QString cale = date.file("Kestrova105.mdb");
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    ASSERT_EQ(porneste(), RezultatPornire::Ruleaza) << sui->messages().join("\n").toStdString();
    test::StricaTabela(cale, "Motive");
    try {
        BD().query("SELECT * FROM Motive");
        ADD_FAILURE() << "the damaged table was read";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Damaged);
        EXPECT_TRUE(e.description().startsWith("Baza de date " + QDir::toNativeSeparators(cale) + " este deteriorata."))
            << e.description().toStdString();
        EXPECT_EQ(CauzaEroare(e), "Baza de date " + QDir::toNativeSeparators(cale) + " este deteriorata.");
    }
    sui->clear();
    EXPECT_TRUE(ScriereRefuzata());
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].startsWith("Baza de date " + QDir::toNativeSeparators(cale)
                                              + " este deteriorata, asa ca programul nu mai scrie nimic in ea"))
        << sui->messages()[0].toStdString();
}
