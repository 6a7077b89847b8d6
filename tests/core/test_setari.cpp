/*
 * Checks how the program's settings travel between the ini file and the copy in memory.
 * CitesteSetari() loads the file into what setari() and lunaActiva() return, while SchimbaSetari()
 * and SchimbaLunaActiva() write a change to the file and put it in use only if the write succeeds.
 * The tests share process-wide globals, so the fixture resets them around each test and points
 * CaleAplicatie at a temporary folder, from which CaleSetari() gets the file's place. A test that
 * wants proof from the file itself resets the globals again, restores CaleAplicatie and reloads.
 */
#include "core/globals.h"
#include "core/setari.h"
#include "support/testsupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {
struct SetariFixture : ::testing::Test {
    // GoogleTest builds a new fixture object for each test, so the folder and the settings file in
    // it are not shared between tests.
    test::TempFolder dir;
    FileIniHelper ini;
    void SetUp() override
    {
        // Reset first, then set the path: CaleAplicatie is one of the globals, and the tests that
        // reset halfway have to set it again in the same order.
        ResetGlobals();
        CaleAplicatie = dir.path();
    }
    void TearDown() override { ResetGlobals(); }
    // Reads the file directly, past the settings in memory, so a test can tell what was stored
    // from what is in use.
    QString key(const char* s, const char* k) { return ini.ReadIni(CaleSetari(), s, k); }
};
} // namespace

TEST(NumarSetare, LenientReading)
{
    struct Case { const char* text; long long value; };
    // The number at the start counts and the rest is dropped: " 7x" gives 7, and "1e3" gives 1
    // because the exponent is not read. Text without a leading number gives 0. Halves go to the
    // even neighbour, so 2.5 gives 2 but 3.5 gives 4. A number too large for long long stops at
    // LLONG_MAX instead of wrapping.
    const Case cases[] = {{"", 0}, {"abc", 0}, {"12", 12}, {" 7x", 7}, {"-3", -3}, {"2.5", 2}, {"3.5", 4},
                          {"255", 255}, {"1e3", 1}, {"99999999999999999999", LLONG_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(NumarSetare(c.text), c.value) << c.text;
}

TEST_F(SetariFixture, FileWithOnlyCaleBDGetsTheMainDefaultsWrittenBack)
{
    ini.WriteIni(CaleSetari(), "Generale", "CaleBD", dir.path());
    CitesteSetari(ini);
    struct Key { const char* section; const char* key; const char* value; };
    const Key keys[] = {
        {"Fonturi", "FontSize0", "10"}, {"Fonturi", "FontName0", "Times New Roman"},
        {"Fisiere", "Anexa3", "Centralizator.xls"}, {"Fisiere", "Anexa4", "Statistica.xls"},
        {"Fisiere", "StatPlata", "StatPlata.xls"}, {"Borderou", "HeightRowBorderou", "36"},
        {"Raport", "HeightRowRaport", "36"}, {"App", "AppWord", "2"}, {"Generale", "DataCerereTiparita", "1"},
        {"Setari", "LunaSetata", ""}, {"Setari", "AnSetat", ""}, {"Generale", "ServerCerere", ""},
        {"Generale", "ServerActualizare", ""}, {"Afisari", "AfisCereri", ""}, {"Generale", "pass", ""},
        {"Raport", "LocalitateBAS", ""}, {"Raport", "CodFiscalBAS", ""},
    };
    for (const Key& k : keys)
        EXPECT_EQ(key(k.section, k.key), QString::fromLatin1(k.value)) << k.key;
    // Not set: the active month is today's (the month a new database carries).
    EXPECT_EQ(lunaActiva().Luna, QDate::currentDate().month());
    EXPECT_EQ(lunaActiva().An, QDate::currentDate().year());
    EXPECT_EQ(setari().FontSize[0], 10);
    EXPECT_EQ(setari().FontName[0], QString("Times New Roman"));
    EXPECT_EQ(setari().AppWord, 2); // LibreOffice Writer on this platform
    EXPECT_EQ(setari().AfisCereri, 1);
    // The key in the file reads as empty, as checked above, yet the setting in use holds the
    // built-in server. An empty key therefore stands for the default, not for having no server.
    EXPECT_EQ(setari().ServerCerere, ServerCerereImplicit);
    // The update server's built-in address, in memory only; the test
    // programs name a closed local port there, so no test leaves this PC.
    EXPECT_EQ(setari().ServerActualizare, ServerActualizareImplicit());
    EXPECT_EQ(setari().ServerActualizare, QString("https://127.0.0.1:1/"));
    EXPECT_TRUE(setari().StrSat.isEmpty());
    EXPECT_TRUE(setari().Parola.isEmpty());
    EXPECT_TRUE(setari().LocalitateBAS.isEmpty());
    EXPECT_TRUE(setari().CodFiscalBAS.isEmpty());
}

TEST_F(SetariFixture, StoredValuesAreLoaded)
{
    const QString f = CaleSetari();
    ini.WriteIni(f, "Generale", "pass", "secret");
    ini.WriteIni(f, "Generale", "StrSat", "Sat");
    ini.WriteIni(f, "Generale", "ReteaSetat", "1");
    ini.WriteIni(f, "Generale", "ServerCerere", "https://127.0.0.1/");
    ini.WriteIni(f, "Generale", "ServerActualizare", "https://127.0.0.1:8443/actualizari/");
    ini.WriteIni(f, "Setari", "LunaSetata", "7");
    ini.WriteIni(f, "Setari", "AnSetat", "2024");
    ini.WriteIni(f, "Fonturi", "FontSize0", "12");
    // 255 still loads as it is; the next test shows 256 refused for ReteaSetat.
    ini.WriteIni(f, "Fonturi", "FontB0", "255");
    ini.WriteIni(f, "Afisari", "AfisCereri", "0");
    ini.WriteIni(f, "App", "AppWord", "2");
    ini.WriteIni(f, "Generale", "OpresteActualizareAutomata", "1");
    ini.WriteIni(f, "Raport", "LocalitateBAS", "Oras Nou");
    ini.WriteIni(f, "Raport", "CodFiscalBAS", "4305");
    CitesteSetari(ini);
    EXPECT_EQ(setari().Parola, QString("secret"));
    EXPECT_EQ(setari().StrSat, QString("Sat"));
    EXPECT_EQ(setari().ReteaSetat, 1);
    EXPECT_EQ(setari().ServerCerere, QString("https://127.0.0.1/"));
    EXPECT_EQ(setari().ServerActualizare, QString("https://127.0.0.1:8443/actualizari/"));
    EXPECT_EQ(lunaActiva().Luna, 7);
    EXPECT_EQ(lunaActiva().An, 2024);
    EXPECT_EQ(setari().FontSize[0], 12);
    EXPECT_EQ(setari().FontB[0], 255);
    // The file says 0, but the loaded value is 1: what is stored under this key does not decide
    // the setting.
    EXPECT_EQ(setari().AfisCereri, 1);
    EXPECT_EQ(setari().AppWord, 2);
    EXPECT_EQ(setari().OpresteActualizareAutomata, 1);
    EXPECT_EQ(setari().LocalitateBAS, QString("Oras Nou"));
    EXPECT_EQ(setari().CodFiscalBAS, QString("4305"));
    // Loading writes defaults back, and this makes sure that a value already stored is not
    // overwritten by its default of 10.
    EXPECT_EQ(key("Fonturi", "FontSize0"), QString("12"));
}

TEST_F(SetariFixture, ValuesThatDoNotFitLoadAsDefaults)
{
    const QString f = CaleSetari();
    struct Case { const char* section; const char* key; const char* value; };
    // Each value is either outside what its setting accepts or not a number. The fallback is the
    // setting's own default, not 0 and not the nearest limit: "abc" gives HeightRowRaport 36,
    // although NumarSetare() reads such text as 0, and a FontSize0 of 300 gives 10.
    const Case bad[] = {
        {"Setari", "LunaSetata", "13"}, {"Setari", "AnSetat", "40000"}, {"Fonturi", "FontSize0", "300"},
        {"App", "AppWord", "-1"}, {"Raport", "HeightRowRaport", "abc"}, {"Generale", "ReteaSetat", "256"},
    };
    for (const Case& c : bad)
        ini.WriteIni(f, c.section, c.key, c.value);
    CitesteSetari(ini);
    EXPECT_EQ(lunaActiva().Luna, QDate::currentDate().month());
    EXPECT_EQ(lunaActiva().An, QDate::currentDate().year());
    EXPECT_EQ(setari().FontSize[0], 10);
    EXPECT_EQ(setari().AppWord, 2);
    EXPECT_EQ(setari().HeightRowRaport, 36);
    EXPECT_EQ(setari().ReteaSetat, 0);
}

// Every member the file holds goes to its own key and comes back from it.
TEST_F(SetariFixture, SavedSettingsAreReadBackTheSame)
{
    // The numbers 2 to 21 are each used once, so two members written to each other's keys would
    // come back swapped and fail the comparison. A member added to Setari needs a distinct value
    // here too, different from its default, or a missing key would go unnoticed.
    Setari noi;
    noi.Parola = "h";
    noi.OpresteActualizareAutomata = 1;
    noi.StrSat = "Sat";
    noi.AfisSerieStatPlata = 2;
    noi.Anexa2ExportWord = 3;
    noi.ReteaSetat = 4;
    noi.MotivDinCereri = 5;
    noi.LoadTipCerere = 6;
    noi.DataCerereTiparita = 7;
    noi.NotificareActe = 8;
    noi.NrCerereInAncheta = 9;
    noi.NrCerereTiparita = 10;
    noi.ServerCerere = "https://127.0.0.1:2/";
    noi.ServerActualizare = "https://127.0.0.1:3/";
    noi.FontSize[0] = 11;
    noi.FontName[0] = "Arial";
    noi.FontB[0] = 12;
    noi.FontI[0] = 13;
    noi.FontU[0] = 14;
    noi.AfisCereri = 1; // always 1 once read
    noi.FisierAnexa3 = "a3.xls";
    noi.FisierAnexa4 = "a4.xls";
    noi.FisierStatPlata = "sp.xls";
    noi.NrCerereAnexa3 = "NrCerere";
    noi.HeightRowBorderou = 15;
    noi.HeightRowRaport = 16;
    noi.LocalitateBAS = "Oras";
    noi.CodFiscalBAS = "4305";
    noi.AppWord = 17;
    noi.Cerere13Pag = 18;
    noi.Ancheta14Pag = 19;
    noi.AngajamentPlata = 20;
    noi.CertificarePrimar = 21;
    noi.CuloareVenit = "255";
    noi.CaleBD = dir.path();
    ASSERT_TRUE(SchimbaSetari(noi));
    EXPECT_EQ(setari(), noi);

    // Without the reset, the comparison could pass on values still in memory from SchimbaSetari(),
    // even if the file held none of them.
    ResetGlobals();
    CaleAplicatie = dir.path();
    CitesteSetari(ini);
    Setari citite = setari();
    // Kept in the file but read by others: the start-up (CaleBD), the options window (CuloareVenit).
    EXPECT_EQ(key("Generale", "CaleBD"), dir.path());
    EXPECT_EQ(key("Generale", "CuloareVenit"), "255");
    // CitesteSetari() does not fill these two members, so they are copied over to let the
    // comparison cover all the others.
    citite.CaleBD = noi.CaleBD;
    citite.CuloareVenit = noi.CuloareVenit;
    EXPECT_EQ(citite, noi);
}

TEST_F(SetariFixture, AChangeWritesTheKeysThatChangedOrAllTheOptionsWindowKeys)
{
    dir.write("setari105.ini", "[Generale]\r\nReteaSetat=abc\r\nStrSat=Vechi\r\n");
    CitesteSetari(ini);
    // Taken after loading and before the change, to show that reading an unusable value as 0 does
    // not rewrite it in the file.
    const QString inainte = key("Generale", "ReteaSetat");
    Setari noi = setari();
    // StrSat is the one member that differs from the settings in use, so its key is the one that
    // gets written.
    noi.StrSat = "Nou";
    ASSERT_TRUE(SchimbaSetari(noi));
    EXPECT_EQ(key("Generale", "StrSat"), "Nou");
    EXPECT_EQ(inainte, "abc");
    EXPECT_EQ(key("Generale", "ReteaSetat"), "abc"); // unchanged (reads as 0): left as it stands
    EXPECT_EQ(key("Cereri", "Cerere13Pag"), "");
    EXPECT_EQ(key("Generale", "ServerActualizare"), ""); // the built-in address stays in memory only

    // The same settings are passed back, so nothing differs; CheiScrise::Optiuni writes its keys
    // even so. ReteaSetat goes from "abc" to the 0 in use, and ServerCerere is stored with its
    // default, while the built-in update address is still kept out of the file.
    ASSERT_TRUE(SchimbaSetari(setari(), CheiScrise::Optiuni));
    EXPECT_EQ(key("Generale", "ReteaSetat"), "0");
    EXPECT_EQ(key("Cereri", "Cerere13Pag"), "0");
    EXPECT_EQ(key("Generale", "ServerCerere"), ServerCerereImplicit);
    EXPECT_EQ(key("Generale", "ServerActualizare"), "");
    EXPECT_EQ(key("Generale", "pass"), "");
}

TEST_F(SetariFixture, ASettingsFileThatCannotBeWritten)
{
    // The path leads into a folder this test never creates, so the settings file cannot be written
    // there.
    CaleAplicatie = dir.file("lipsa/nici");
    Setari noi = setari();
    noi.Parola = "h";
    // Not written, not used: the settings in use stay what the file holds.
    QString motiv;
    EXPECT_FALSE(SchimbaSetari(noi, CheiScrise::Schimbate, &motiv));
    EXPECT_FALSE(motiv.isEmpty());
    EXPECT_TRUE(setari().Parola.isEmpty());
    // Nothing changed: nothing to write.
    EXPECT_TRUE(SchimbaSetari(setari()));
    // The working month not written stays the one the file holds.
    lunaActivaInMemorie() = {2, 2024};
    // Emptied so that the reason left by the failed call above cannot satisfy the next check.
    motiv.clear();
    EXPECT_FALSE(SchimbaLunaActiva(11, 2025, &motiv));
    EXPECT_FALSE(motiv.isEmpty());
    EXPECT_EQ(lunaActiva().Luna, 2);
    EXPECT_EQ(lunaActiva().An, 2024);
}

// A settings file that cannot be written is told by its true cause (the
// folder the clerk may not write in, a folder in the file's place), not by
// the lock file beside it, and with what the clerk can do: the file's place
// is the program folder, so no other folder is offered; nothing is written
// and the settings in use stay.
TEST_F(SetariFixture, ASettingsFileThatCannotBeWrittenIsToldByItsTrueCause)
{
    ini.WriteIni(CaleSetari(), "Generale", "StrSat", "Str.");
    CitesteSetari(ini);
    // Declared outside the cases so that the folder stays read-only after the lambda returns,
    // until reset() ends it.
    std::unique_ptr<test::DoarCitire> doarCitire;
    const struct {
        const char* nume;
        std::function<bool()> fa;
        QString cauza;
    } cazuri[] = {
        {"a folder the clerk may not write in",
         [&] {
             doarCitire = std::make_unique<test::DoarCitire>(dir.path(), true);
             return doarCitire->ok();
         },
         "Nu aveti dreptul de a scrie in folderul " + QDir::toNativeSeparators(dir.path()) + "."},
        {"a folder in the file's place",
         [&] { return QFile::remove(CaleSetari()) && QDir().mkdir(CaleSetari()); },
         "In locul fisierului se afla un dosar cu acelasi nume."},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // A case that cannot be set up on this machine, for example where the account may write in
        // spite of the folder's rights, is passed over instead of failing.
        if (!c.fa()) {
            doarCitire.reset();
            continue;
        }
        Setari noi = setari();
        noi.StrSat = "Sat";
        QString motiv;
        EXPECT_FALSE(SchimbaSetari(noi, CheiScrise::Schimbate, &motiv));
        EXPECT_EQ(motiv, c.cauza);
        // Compared in memory, because in the second case there is no file left to read.
        EXPECT_EQ(setari().StrSat, "Str.");
        const QString mesaj = MesajSetariNescrise(motiv);
        EXPECT_TRUE(mesaj.startsWith("Fisierul " + QDir::toNativeSeparators(CaleSetari()) + " nu a putut fi scris:\n"
                                     + c.cauza))
            << mesaj.toStdString();
        EXPECT_TRUE(mesaj.contains("Setarile au ramas cele de dinainte.")) << mesaj.toStdString();
        EXPECT_FALSE(mesaj.contains(".lock")) << mesaj.toStdString();
        EXPECT_FALSE(mesaj.contains("Alegeti alt folder")) << mesaj.toStdString();
        EXPECT_TRUE(mesaj.contains("Chemati persoana care se ocupa de calculatoare")) << mesaj.toStdString();
        // The folder must be writable again before the next case, which removes the file and
        // creates a folder in its place.
        doarCitire.reset();
    }
}

TEST_F(SetariFixture, TheWorkingMonthIsSavedAndReadBack)
{
    ini.WriteIni(CaleSetari(), "Setari", "LunaSetata", "2");
    CitesteSetari(ini);
    EXPECT_TRUE(SchimbaLunaActiva(11, 2025));
    EXPECT_EQ(lunaActiva().Luna, 11);
    EXPECT_EQ(lunaActiva().An, 2025);
    EXPECT_EQ(key("Setari", "LunaSetata"), "11");
    EXPECT_EQ(key("Setari", "AnSetat"), "2025");
    // After the reset, month 11 and year 2025 can only come from the two keys in the file.
    ResetGlobals();
    CaleAplicatie = dir.path();
    CitesteSetari(ini);
    EXPECT_EQ(lunaActiva().Luna, 11);
    EXPECT_EQ(lunaActiva().An, 2025);
}
