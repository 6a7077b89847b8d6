#include "application/datecalculbd.h"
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
    std::uint8_t luna = LunaSetata;
    std::int16_t an = AnSetat;

    void SetUp() override
    {
        deschisa = std::make_unique<ScopedBD>(dir.file("Kestrova105.mdb"), Database::OpenMode::Create);
        BD().exec("CREATE TABLE Barem (Tip INTEGER, Descriere TEXT COLLATE NOCASE, NrPers INTEGER, Suma REAL,"
                  " Barem REAL, PerPers INTEGER, BaremPerPers REAL, DataInceput DATETEXT, DataStop DATETEXT)");
        BD().exec("CREATE TABLE DateGen (Denumire TEXT COLLATE NOCASE, Tip INTEGER, DataID INTEGER,"
                  " Continut TEXT COLLATE NOCASE, Ordine INTEGER)");
        BD().exec("CREATE TABLE ListaBife (NrBifa INTEGER PRIMARY KEY, Tip TEXT COLLATE NOCASE, Cod INTEGER,"
                  " Denumire TEXT COLLATE NOCASE, Valoare CURRENCY)");
        // Two-parent rows of the 2013 scale (closed) and of the 2014 scale (open).
        const QDate s2013(2013, 7, 1), e2013(2014, 10, 31), s2014(2014, 11, 1);
        barem(1, 1, 0.4, 0.08, s2013, e2013);
        barem(1, 2, 0.4, 0.16, s2013, e2013);
        barem(1, 1, 0.4, 0.164, s2014, {});
        barem(1, 2, 0.4, 0.328, s2014, {});
        barem(1, 2, 1.06, 0.3, s2014, {});
        barem(2, 2, 0.74, 0.18, QDate(2012, 1, 1), QDate(2013, 6, 30));
        parametru("ISR", "525.5");
        parametru("PRAGURI_VENIT", "210.2|557.03");
        BD().exec("INSERT INTO ListaBife (NrBifa, Tip, Cod, Denumire, Valoare) VALUES (11, 'B', 1, 'Teren', 1300)");
        LunaSetata = 3;
        AnSetat = 2015;
    }
    void TearDown() override
    {
        deschisa.reset();
        LunaSetata = luna;
        AnSetat = an;
    }

    static void barem(int tip, int nrPers, double suma, double b, QDate inceput, QDate stop)
    {
        BD().exec("INSERT INTO Barem (Tip, Descriere, NrPers, Suma, Barem, PerPers, BaremPerPers, DataInceput,"
                  " DataStop) VALUES (?, 'COMPLEMENTAR', ?, ?, ?, 0, 0, ?, ?)",
                  {tip, nrPers, suma, b, inceput, stop});
    }
    static void parametru(const QString& denumire, const QString& continut)
    {
        BD().exec("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES (?, 0, 0, ?, 0)",
                  {denumire, continut});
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
    // The closed scale up to its last day, the open one from its first.
    EXPECT_EQ(date.Barem(1, 2, C("0.4"), QDate(2014, 10, 31)), C("0.16"));
    EXPECT_EQ(date.Barem(1, 2, C("0.4"), QDate(2014, 11, 1)), C("0.328"));
    EXPECT_EQ(date.Barem(1, 2, C("1.06"), QDate(2015, 3, 15)), C("0.3"));
    EXPECT_EQ(date.Barem(2, 2, C("0.74"), QDate(2013, 6, 30)), C("0.18"));
    EXPECT_EQ(date.Barem(2, 2, C("0.74"), QDate(2013, 7, 1)), std::nullopt);
    EXPECT_EQ(date.Barem(1, 3, C("0.4"), QDate(2015, 3, 15)), std::nullopt);
    EXPECT_EQ(date.Barem(1, 2, C("0.4"), QDate(2011, 12, 31)), std::nullopt);

    EXPECT_EQ(date.ValoareBifa(11), C("1300"));
    EXPECT_EQ(date.ValoareBifa(12), std::nullopt);
    EXPECT_EQ(date.Isr(), QString("525.5"));
    EXPECT_EQ(date.PraguriVenit(), QString("210.2|557.03"));
    BD().exec("DELETE FROM DateGen");
    EXPECT_EQ(date.Isr(), std::nullopt);
    EXPECT_EQ(date.PraguriVenit(), std::nullopt);
}

TEST_F(BazaCalcul, EditorCalculationOverTheDatabase)
{
    test::ScopedUi sui;
    SetLucruCerere set = familie();
    QLineEdit txtNrCopii;
    EXPECT_EQ(CalculCuantum(set, "200", 1, QDate(2015, 3, 15), &txtNrCopii), C("173"));
    EXPECT_EQ(txtNrCopii.text(), QString("2"));

    set.MembriCerere[3].Diminuare20 = 1;
    EXPECT_EQ(CalculCuantum(set, "200", 1, QDate(2015, 3, 15), &txtNrCopii), C("156"));

    // Read at every call: with ISR 500, 164 is not rounded and 16.4 subtracts 16.
    BD().exec("UPDATE DateGen SET Continut = '500' WHERE Denumire = 'ISR'");
    EXPECT_EQ(CalculCuantum(set, "200", 1, QDate(2015, 3, 15), &txtNrCopii), C("148"));

    // Goods of 2 x 1300 EUR are above the family's limit.
    set.BifeValori[0] = C("2");
    EXPECT_EQ(CalculCuantum(set, "200", 1, QDate(2015, 3, 15), &txtNrCopii), Currency());
    // An item the goods list lacks is reported and worth nothing.
    set.BifeValori[0] = Currency();
    set.BifeValori[1] = C("1");
    EXPECT_EQ(CalculCuantum(set, "200", 1, QDate(2015, 3, 15), &txtNrCopii), C("148"));
    EXPECT_EQ(sui->messages(), QStringList{"Eroare: nu exista in ListaBife, bifa cu Nr 12"});

    // No scale row for three children: the clerk is told, the amount is 0.
    MembruCerere copil = set.MembriCerere[2];
    set.MembriCerere.push_back(copil);
    EXPECT_EQ(CalculCuantum(set, "200", 1, QDate(2015, 3, 15), &txtNrCopii), Currency());
    EXPECT_EQ(sui->messages().last(), QString("A aparut o exceptie in CalculCuantum. Sunati la 0700-111222"));
}
