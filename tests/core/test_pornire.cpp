// The program's start as a table of cases: what the clerk sees and whether
// the program goes on to its main window.
#include "core/bd/bazanoua.h"
#include "core/frmgeneral.h"
#include "core/frmlogin.h"
#include "core/globals.h"
#include "core/parola.h"
#include "core/pornire.h"
#include "platform/db/database.h"
#include "platform/ini/fileinihelper.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <gtest/gtest.h>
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
    RezultatPornire porneste()
    {
        OptiuniPornire o;
        o.caleProgram = program.path();
        o.caleBlocare = program.file("instanta.lock");
        o.pornireActualizare = [this] { ++actualizari; };
        o.arataFereastraPrincipala = [this] { ++ferestre; };
        return Main(o);
    }
};

} // namespace

TEST_F(Pornire, EmptyCaleBDMeansTheProgramFolderAndIsWrittenBack)
{
    sui->answer(Answer::No);
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    EXPECT_EQ(citeste("Generale", "CaleBD"), QDir::toNativeSeparators(program.path()));
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_EQ(sui->messages()[0], "Baza de date Kestrova105.mdb nu a fost gasita in locatia "
                                      + QDir::toNativeSeparators(program.path())
                                      + "\r\nDoriti sa selectati o noua locatie?");
    EXPECT_EQ(sui->shown()[0].title, QString("?"));
    EXPECT_TRUE(sui->dialogsShown().isEmpty());
    // Only CaleBD was written.
    EXPECT_EQ(citeste("Fonturi", "FontSize0"), QString());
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

TEST_F(Pornire, AFileThatIsNoDatabaseIsNamedAndTheProgramEnds)
{
    date.write("Kestrova105.mdb", QByteArray("Standard Jet DB\0\0\0 not sqlite at all", 36));
    scrie("Generale", "CaleBD", date.path());
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].startsWith("Baza de date " + QDir::toNativeSeparators(date.file("Kestrova105.mdb"))))
        << sui->messages()[0].toStdString();
    EXPECT_EQ(ferestre, 0);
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
            EXPECT_TRUE(FormatAnexaNou);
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

TEST_F(Pornire, ASecondCopyEndsSilently)
{
    bazaNoua();
    scrie("Generale", "CaleBD", date.path());
    scrie("Generale", "OpresteActualizareAutomata", "1");
    QLockFile primaCopie(program.file("instanta.lock"));
    ASSERT_TRUE(primaCopie.tryLock(0));
    EXPECT_EQ(porneste(), RezultatPornire::Iesire);
    EXPECT_TRUE(sui->shown().isEmpty());
    EXPECT_FALSE(BD().isOpen());
    primaCopie.unlock();
    EXPECT_EQ(porneste(), RezultatPornire::Ruleaza);
}
