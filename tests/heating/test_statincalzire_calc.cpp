// The heating-aid workbooks as the clerk opens them: the wood payment
// statement as .xlsx and as .ods, and a collective statement without rows,
// read back by LibreOffice Calc in one run.

#include "heating/statincalzire.h"
#include "platform/sheetfile/sheetfile.h"
#include "support/calcreader.h"
#include "support/incalzire.h"

using namespace kestrova;
using namespace kestrova::incalzire;

namespace {

using StatCalc = test::FixtureIncalzire;

TEST_F(StatCalc, CalcShowsTheComputedSumsTextsAndHiddenColumns)
{
    sesiune(2, 2007, true);
    primarie(QStringLiteral("Braila"), QStringLiteral("Vadeni"), QStringLiteral("Ionescu Vasile"));
    const double cuantum[] = {150, 150, 50.5};
    const int luni[] = {5, 5, 3};
    for (int i = 0; i < 3; ++i) {
        test::CerereIncalzire c;
        c.id = i + 1;
        c.cuantum = cuantum[i];
        c.nrLuni = luni[i];
        cerere(c);
    }
    setariInMemorie().AfisSerieStatPlata = 0;
    ParametriSelectie p;
    p.sesiune = 2;
    p.luna = 1;
    const auto plata = FoaieStatLemne(Stat::Plata, inc, p);
    const auto gol = FoaieStatGazColectiv(Stat::Centralizator, QStringLiteral("NU"), inc, p);
    ASSERT_TRUE(plata && gol);
    const QString xlsx = dir.file(QStringLiteral("plata.xlsx"));
    const QString ods = dir.file(QStringLiteral("platao.ods"));
    const QString golOds = dir.file(QStringLiteral("gol.ods"));
    ASSERT_TRUE(sheetfile::ScrieXlsx(*plata, xlsx));
    ASSERT_TRUE(sheetfile::ScrieOds(*plata, ods));
    ASSERT_TRUE(sheetfile::ScrieOds(*gol, golOds));
    const QString eroare = test::convertWithCalc({xlsx, ods, golOds}, dir.path());
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();

    for (const char* nume : {"plata.fods", "platao.fods"}) {
        SCOPED_TRACE(nume);
        test::CalcSheet s;
        QString err;
        ASSERT_TRUE(test::readFods(dir.file(QString::fromLatin1(nume)), s, err)) << err.toStdString();
        // The sums as formulas over the rows, with their values.
        EXPECT_EQ(s.cell(16, 2).text, QStringLiteral("TOTAL"));
        EXPECT_EQ(s.cell(16, 7).type, QStringLiteral("float"));
        EXPECT_EQ(s.cell(16, 7).value, QStringLiteral("350.5"));
        EXPECT_EQ(s.cell(16, 7).formula, QStringLiteral("of:=SUM([.G13:.G15])"));
        EXPECT_EQ(s.cell(16, 9).value, QStringLiteral("1651.5"));
        EXPECT_EQ(s.cell(16, 9).formula, QStringLiteral("of:=SUM([.I13:.I15])"));
        // The exact product, not whole lei.
        EXPECT_EQ(s.cell(15, 9).value, QStringLiteral("151.5"));
        // The CNP stays text with its leading zero.
        EXPECT_EQ(s.cell(13, 3).type, QStringLiteral("string"));
        EXPECT_EQ(s.cell(13, 3).text, QStringLiteral("0700101000001"));
        // The identity column is hidden but holds its title.
        EXPECT_TRUE(s.hiddenColumns.value(4));
        EXPECT_EQ(s.cell(12, 4).text, QStringLiteral("SERIE SI NR ACT"));
        EXPECT_EQ(s.cell(20, 5).text, QStringLiteral("Ionescu Vasile"));
    }
    test::CalcSheet g;
    QString err;
    ASSERT_TRUE(test::readFods(dir.file(QStringLiteral("gol.fods")), g, err)) << err.toStdString();
    EXPECT_EQ(g.cell(13, 2).text, QStringLiteral("TOTAL"));
    EXPECT_EQ(g.cell(13, 6).type, QStringLiteral("float"));
    EXPECT_EQ(g.cell(13, 6).value, QStringLiteral("0"));
    EXPECT_EQ(g.cell(13, 6).formula, QString());
}

} // namespace
