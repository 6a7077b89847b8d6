#include "application/datecalculbd.h"
#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {

Currency C(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

struct BazaCalcul : ::testing::Test {
    test::TempFolder dir;
    std::unique_ptr<ScopedBD> deschisa;
    std::uint8_t luna = lunaActiva().Luna;
    std::int16_t an = lunaActiva().An;

    void SetUp() override
    {
        // A new database as the installer leaves it: the legal scales, ISR
        // "525.5", thresholds "210.2|557.03" and the shipped goods list.
        deschisa = std::make_unique<ScopedBD>(CreeazaBazaNoua(dir.path(), test::dataDir()));
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2015;
    }
    void TearDown() override
    {
        deschisa.reset();
        lunaActivaInMemorie().Luna = luna;
        lunaActivaInMemorie().An = an;
    }

    // Two parents and two children under 18.
    static SetLucruCerere familie()
    {
        SetLucruCerere set;
        MembruCerere m;
        m.RudenieID = 1;
        set.MembriCerere.push_back(m);
        m.RudenieID = 2;
        set.MembriCerere.push_back(m);
        m.RudenieID = 3;
        m.Data18Ani = QDate(2030, 1, 1);
        set.MembriCerere.push_back(m);
        set.MembriCerere.push_back(m);
        return set;
    }
};

} // namespace

TEST_F(BazaCalcul, ReaderFindsTheRowInForceOnTheStateDate)
{
    DateCalculBD date(BD());
    // The 2013 scale up to its closing day, the 2014 one from its first.
    EXPECT_EQ(date.Barem(1, 2, C("0.4"), QDate(2014, 10, 31)), C("0.16"));
    EXPECT_EQ(date.Barem(1, 2, C("0.4"), QDate(2014, 11, 1)), C("0.328"));
    EXPECT_EQ(date.Barem(1, 2, C("1.06"), QDate(2015, 3, 15)), C("0.3"));
    EXPECT_EQ(date.Barem(2, 4, C("0.74"), QDate(2013, 6, 30)), C("0.36"));
    EXPECT_EQ(date.Barem(2, 4, C("0.74"), QDate(2013, 7, 1)), std::nullopt);
    EXPECT_EQ(date.Barem(1, 2, C("0.4"), QDate(2011, 12, 31)), std::nullopt);

    EXPECT_EQ(date.ValoareBifa(11), C("750"));
    EXPECT_EQ(date.ValoareBifa(86), std::nullopt);
    EXPECT_EQ(date.Isr(), QString("525.5"));
    EXPECT_EQ(date.PraguriVenit(), QString("210.2|557.03"));
    BD().exec("DELETE FROM DateGen WHERE Denumire IN ('ISR', 'PRAGURI_VENIT')");
    EXPECT_EQ(date.Isr(), std::nullopt);
    EXPECT_EQ(date.PraguriVenit(), std::nullopt);
}

TEST_F(BazaCalcul, EditorCalculationOverTheDatabase)
{
    test::ScopedUi sui;
    SetLucruCerere set = familie();
    const QDate data(2015, 3, 15);
    EXPECT_EQ(CalculCuantum(set, "200", 1, data).Cuantum, C("173"));
    EXPECT_EQ(CalculCuantum(set, "200", 1, data).NrCopii, 2);

    set.MembriCerere[3].Diminuare20 = 1;
    EXPECT_EQ(CalculCuantum(set, "200", 1, data).Cuantum, C("156"));

    // Read at every call: with ISR 500, 164 is not rounded and 16.4 subtracts 16.
    BD().exec("UPDATE DateGen SET Continut = '500' WHERE Denumire = 'ISR'");
    EXPECT_EQ(CalculCuantum(set, "200", 1, data).Cuantum, C("148"));

    // Arable land at 750 EUR a hectare: 3.3 ha keep the right, 3.4 ha do not.
    set.BifeValori[0] = C("3.3");
    EXPECT_EQ(CalculCuantum(set, "200", 1, data).Cuantum, C("148"));
    set.BifeValori[0] = C("3.4");
    EXPECT_EQ(CalculCuantum(set, "200", 1, data).Cuantum, Currency());
    EXPECT_TRUE(sui->messages().isEmpty());

    // An item the goods list lacks is reported and worth nothing.
    set.BifeValori[0] = Currency();
    set.BifeValori[1] = C("1");
    BD().exec("DELETE FROM ListaBife WHERE NrBifa = ?", {12});
    EXPECT_EQ(CalculCuantum(set, "200", 1, data).Cuantum, C("148"));
    EXPECT_EQ(sui->messages(), QStringList{MesajBunNecunoscut(12)});

    // Before the first scale: the clerk is told to change the state date.
    set.BifeValori[1] = Currency();
    EXPECT_EQ(CalculCuantum(set, "200", 1, QDate(2011, 12, 1)).Cuantum, Currency());
    EXPECT_EQ(sui->messages().last(), QString("Modificati Data statut de la 2012 in sus!"));
}
