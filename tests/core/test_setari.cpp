#include "core/globals.h"
#include "core/setari.h"
#include "support/testsupport.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {
struct SetariFixture : ::testing::Test {
    test::TempFolder dir;
    FileIniHelper ini;
    void SetUp() override
    {
        ResetGlobals();
        CaleAplicatie = dir.path();
    }
    void TearDown() override { ResetGlobals(); }
    QString key(const char* s, const char* k) { return ini.ReadIni(CaleSetari(), s, k); }
};
} // namespace

TEST(NumarSetare, LenientReading)
{
    struct Case { const char* text; long long value; };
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
    EXPECT_EQ(LunaSetata, QDate::currentDate().month());
    EXPECT_EQ(AnSetat, QDate::currentDate().year());
    EXPECT_EQ(FontSize[0], 10);
    EXPECT_EQ(FontName[0], QString("Times New Roman"));
    EXPECT_EQ(AppWord, 2); // LibreOffice Writer on this platform
    EXPECT_EQ(AfisCereri, 1);
    EXPECT_EQ(ServerCerere, ServerCerereImplicit);
    // The update server's built-in address, in memory only; the test
    // programs name a closed local port there, so no test leaves this PC.
    EXPECT_EQ(ServerActualizare, ServerActualizareImplicit());
    EXPECT_EQ(ServerActualizare, QString("https://127.0.0.1:1/"));
    EXPECT_TRUE(StrSat.isEmpty());
    EXPECT_TRUE(Parola.isEmpty());
    EXPECT_TRUE(LocalitateBAS.isEmpty());
    EXPECT_TRUE(CodFiscalBAS.isEmpty());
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
    ini.WriteIni(f, "Fonturi", "FontB0", "255");
    ini.WriteIni(f, "Afisari", "AfisCereri", "0");
    ini.WriteIni(f, "App", "AppWord", "2");
    ini.WriteIni(f, "Generale", "OpresteActualizareAutomata", "1");
    ini.WriteIni(f, "Raport", "LocalitateBAS", "Oras Nou");
    ini.WriteIni(f, "Raport", "CodFiscalBAS", "4305");
    CitesteSetari(ini);
    EXPECT_EQ(Parola, QString("secret"));
    EXPECT_EQ(StrSat, QString("Sat"));
    EXPECT_EQ(ReteaSetat, 1);
    EXPECT_EQ(ServerCerere, QString("https://127.0.0.1/"));
    EXPECT_EQ(ServerActualizare, QString("https://127.0.0.1:8443/actualizari/"));
    EXPECT_EQ(LunaSetata, 7);
    EXPECT_EQ(AnSetat, 2024);
    EXPECT_EQ(FontSize[0], 12);
    EXPECT_EQ(FontB[0], 255);
    EXPECT_EQ(AfisCereri, 1);
    EXPECT_EQ(AppWord, 2);
    EXPECT_EQ(OpresteActualizareAutomata, 1);
    EXPECT_EQ(LocalitateBAS, QString("Oras Nou"));
    EXPECT_EQ(CodFiscalBAS, QString("4305"));
    EXPECT_EQ(key("Fonturi", "FontSize0"), QString("12"));
}

TEST_F(SetariFixture, ValuesThatDoNotFitLoadAsDefaults)
{
    const QString f = CaleSetari();
    struct Case { const char* section; const char* key; const char* value; };
    const Case bad[] = {
        {"Setari", "LunaSetata", "13"}, {"Setari", "AnSetat", "40000"}, {"Fonturi", "FontSize0", "300"},
        {"App", "AppWord", "-1"}, {"Raport", "HeightRowRaport", "abc"}, {"Generale", "ReteaSetat", "256"},
    };
    for (const Case& c : bad)
        ini.WriteIni(f, c.section, c.key, c.value);
    CitesteSetari(ini);
    EXPECT_EQ(LunaSetata, QDate::currentDate().month());
    EXPECT_EQ(AnSetat, QDate::currentDate().year());
    EXPECT_EQ(FontSize[0], 10);
    EXPECT_EQ(AppWord, 2);
    EXPECT_EQ(HeightRowRaport, 36);
    EXPECT_EQ(ReteaSetat, 0);
}
