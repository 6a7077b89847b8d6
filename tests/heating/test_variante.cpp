// The two-period wood statement and the second gas statement, in the grid
// and in the workbook's sheet.

#include "core/globals.h"
#include "heating/variante.h"
#include "support/incalzire.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::incalzire;
using namespace kestrova::test;

namespace {

// Checks the wood statement with two payment periods and the second gas statement cell by cell, in
// the grid and in the workbook's sheet. The fixture opens two sessions and points the context at
// January in the 2007 one; a test then puts applications into the register through the helpers,
// fills a sheet and reads its texts, widths and formulas back. Data starts at row 13, so the
// places of TOTAL and of the mayor's lines follow from how many applications were selected. The
// settings are shared state in memory, so a test that depends on one sets it before filling the
// sheet.
class Variante : public FixtureIncalzire {
protected:
    grid::Sheet g;
    ContextStat ctx;

    void SetUp() override
    {
        // The base set-up goes first because the sessions, the context and the setting below rely
        // on the register and settings it prepares.
        FixtureIncalzire::SetUp();
        sesiune(1, 2006, false);
        sesiune(2, 2007, true);
        ctx.bd = &inc;
        ctx.selectie.sesiune = 2;
        ctx.selectie.luna = 1;
        ctx.anActiv = 2007;
        setariInMemorie().StrSat = QStringLiteral("str.");
    }
    // A wood application of January's current statement with its second period.
    void lemne(qint64 id, std::optional<double> cuantum, std::optional<int> luni, std::optional<double> cuantum2,
               std::optional<int> luni2, bool cuVelna = true)
    {
        CerereIncalzire c;
        c.id = id;
        c.cuantum = cuantum;
        c.nrLuni = luni;
        cerere(c);
        // Without this record cuantum2 and luni2 are dropped, which is a different case from a
        // record that holds Nulls: lemne(4, 100, 2, 60, 3, false) stores neither 60 nor 3.
        if (cuVelna)
            velna(id, cuantum2, luni2);
    }
    void gazRand(qint64 id, double cuantum, std::optional<QString> numeAbonat)
    {
        CerereIncalzire c;
        c.id = id;
        // Kind 2 puts the application in the gas statement; lemne leaves the default kind, which
        // the wood statement selects.
        c.tipID = 2;
        c.cuantum = cuantum;
        cerere(c);
        gaz(id, {QStringLiteral("GZ%1").arg(id), numeAbonat, std::nullopt, false});
    }
    QStringList rand(int r, int c1, int c2)
    {
        QStringList l;
        // Both ends are included, so rand(13, 7, 13) gives seven texts.
        for (int c = c1; c <= c2; ++c)
            l << g.Cell(r, c).Text();
        return l;
    }
};

} // namespace

TEST_F(Variante, WoodTwoPeriodsInTheGrid)
{
    primarie(QStringLiteral("Olt"), QStringLiteral("Valea Mare"), QStringLiteral("Ion Primarul"));
    lemne(1, 100, 2, 60, 3);
    lemne(2, 100, 2, 60, 3);
    lemne(3, 50.5, 3, 80.25, 2);
    // The result counts the applications listed, without the TOTAL row.
    EXPECT_EQ(AfisStatLemne2Perioade(Stat::Centralizator, ctx, g), 3);
    EXPECT_TRUE(sui->messages().isEmpty());
    EXPECT_TRUE(g.AutoRedraw());

    EXPECT_EQ(g.Cell(7, 3).Text(), QStringLiteral("SITUATIA CENTRALIZATOARE"));
    EXPECT_EQ(g.Cell(3, 3).Text(), QStringLiteral("Olt"));
    EXPECT_EQ(g.Cell(4, 4).Text(), QStringLiteral("Valea Mare"));
    EXPECT_EQ(g.Cell(12, 13).Text(), QStringLiteral("TOTAL NOV - MARTIE  -LEI- "));
    // Each period is amount times months: 100 x 2 = 200 and 60 x 3 = 180, together 380.
    EXPECT_EQ(rand(13, 7, 13),
              (QStringList{"100,00", "NOV - DEC 2007", "200,00", "60,00", "IAN - MAR 2008", "180,00", "380,00"}));
    // Fractions go through the same products: 50.5 x 3 = 151.50 and 80.25 x 2 = 160.50, together
    // 312.00.
    EXPECT_EQ(rand(15, 7, 13),
              (QStringList{"50,50", "NOV - DEC 2007", "151,50", "80,25", "IAN - MAR 2008", "160,50", "312,00"}));
    EXPECT_EQ(rand(13, 1, 2), (QStringList{"1", "Nume1 Prenume1"}));
    EXPECT_EQ(g.Cell(13, 6).Text(), QStringLiteral("Valea Mare, str. Garii, nr. 12"));
    EXPECT_EQ(g.Cell(13, 5).Text(), QStringLiteral("D1/ 05.01.2008"));
    // TOTAL row 16, then an empty row, "PRIMAR," and the mayor.
    EXPECT_EQ(rand(16, 1, 13), (QStringList{"", "TOTAL", "", "", "", "", "250,50", "", "551,50", "200,25", "",
                                            "520,50", "1072,00"}));
    EXPECT_EQ(g.Cell(18, 5).Text(), QStringLiteral("PRIMAR,"));
    EXPECT_EQ(g.Cell(19, 5).Text(), QStringLiteral("Ion Primarul"));
    EXPECT_EQ(g.cellFont(19, 5).name, QStringLiteral("MS Sans Serif"));
    // The mayor's name in row 19 is the last line, so the grid must end there and keep no spare
    // rows.
    EXPECT_EQ(g.Rows(), 20);
    EXPECT_EQ(g.hLine(12, 14), grid::Thin);
    EXPECT_EQ(g.hLine(17, 1), grid::Thin);
    EXPECT_EQ(g.vLine(16, 15), grid::Thin);
    EXPECT_TRUE(g.wrap(16, 8));
    // The centralizing statement hides the identity act and the signature.
    EXPECT_EQ(g.Column(4).Width(), 0);
    EXPECT_EQ(g.Column(14).Width(), 0);
    EXPECT_EQ(g.Column(2).Width(), 190);
}

// A missing second period (no CereriVelna record), or a Null amount or month
// count, shows empty cells and counts 0: the row's total is the period it
// has, and the grand total is the sum of both periods, in the grid and in
// the workbook.
TEST_F(Variante, WoodMissingPeriodsCountZero)
{
    lemne(1, 100, 2, 60, 3);
    // Applications 2 to 5 each lack something else: the second amount, the second month count, the
    // whole second record, and the first month count.
    lemne(2, 100, 2, std::nullopt, 3);
    lemne(3, 100, 2, 60, std::nullopt);
    lemne(4, 100, 2, 60, 3, false);
    lemne(5, 40, std::nullopt, 10, 1);
    EXPECT_EQ(AfisStatLemne2Perioade(Stat::Centralizator, ctx, g), 5);
    EXPECT_EQ(rand(13, 9, 13), (QStringList{"200,00", "60,00", "IAN - MAR 2008", "180,00", "380,00"}));
    EXPECT_EQ(rand(14, 9, 13), (QStringList{"200,00", "", "IAN - MAR 2008", "", "200,00"}));
    // An amount without a month count is still shown, but its product stays empty and adds nothing
    // to the row's total.
    EXPECT_EQ(rand(15, 9, 13), (QStringList{"200,00", "60,00", "IAN - MAR 2008", "", "200,00"}));
    // With no record at all the row looks like the one with a Null amount; the period label comes
    // from the session, not from the record.
    EXPECT_EQ(rand(16, 9, 13), (QStringList{"200,00", "", "IAN - MAR 2008", "", "200,00"}));
    // The mirror case: 40 has no month count, so only the second period, 10 x 1, makes the total.
    EXPECT_EQ(rand(17, 7, 13),
              (QStringList{"40,00", "NOV - DEC 2007", "", "10,00", "IAN - MAR 2008", "10,00", "10,00"}));
    // 800 + 190: the grand total is never below the first period alone.
    EXPECT_EQ(rand(18, 7, 13), (QStringList{"440,00", "", "800,00", "130,00", "", "190,00", "990,00"}));

    grid::Sheet f;
    ASSERT_TRUE(FoaieStatLemne2Perioade(Stat::Centralizator, ctx, f));
    QStringList totaluri;
    // The centralizing sheet has no identity act column, so the columns after it sit one place to
    // the left of the grid's: the row total is in 12, not 13, and the first period's product in 8,
    // not 9.
    for (int r = 13; r <= 17; ++r)
        totaluri << f.Cell(r, 12).Text();
    EXPECT_EQ(totaluri, (QStringList{"380,00", "200,00", "200,00", "200,00", "10,00"}));
    // A row without its second period must still hold a number, not a text, because SUM passes
    // over text cells.
    EXPECT_EQ(f.Cell(14, 12).Kind(), grid::ValueKind::Number);
    EXPECT_EQ(f.Cell(18, 12).Formula(), QStringLiteral("=SUM(L13:L17)"));
    EXPECT_EQ(f.Cell(18, 12).Text(), QStringLiteral("990,00"));
    EXPECT_EQ(f.Cell(18, 8).Text(), QStringLiteral("800,00"));
}

// No row: TOTAL in row 13 with zeros, "PRIMAR," in 15, the name in 16.
TEST_F(Variante, EmptyStatementsKeepTheirFrame)
{
    primarie(QStringLiteral("Olt"), QStringLiteral("Valea Mare"), QStringLiteral("Ion Primarul"));
    EXPECT_EQ(AfisStatLemne2Perioade(Stat::Plata, ctx, g), 0);
    EXPECT_EQ(rand(13, 2, 13), (QStringList{"TOTAL", "", "", "", "", "0,00", "", "0,00", "0,00", "", "0,00", "0,00"}));
    EXPECT_EQ(g.Cell(15, 5).Text(), QStringLiteral("PRIMAR,"));
    EXPECT_EQ(g.Cell(16, 5).Text(), QStringLiteral("Ion Primarul"));
    EXPECT_EQ(g.Cell(7, 3).Text(), QStringLiteral("STAT DE PLATA"));

    // The same grid is filled again on purpose: the narrower gas statement must replace the wood
    // one, whose columns went up to 14, and leave 11 columns.
    EXPECT_EQ(AfisStatGazV2(Stat::Plata, ctx, g), 0);
    EXPECT_EQ(g.Cell(13, 2).Text(), QStringLiteral("TOTAL"));
    EXPECT_EQ(g.Cell(13, 9).Text(), QStringLiteral("0,00"));
    EXPECT_EQ(g.Cell(16, 5).Text(), QStringLiteral("Ion Primarul"));
    EXPECT_EQ(g.Cols(), 11);
}

// Widths and titles by kind and the series setting.
TEST_F(Variante, KindsChooseTitlesAndHiddenColumns)
{
    struct Caz {
        std::uint8_t tip;
        int serie;
        QString titluLemne;
        int lemne4, lemne14;
        QString titluGaz;
        int gaz6, gaz10;
    };
    const QString C = QStringLiteral("SITUATIA CENTRALIZATOARE"), P = QStringLiteral("STAT DE PLATA");
    // The width of a column the statement does not set. The same value is expected for the gas
    // columns 6 and 10.
    const int implicit = grid::Sheet::defaultColumnWidth(4);
    // Kinds 1 and 5 hide the identity act and the signature even with the series setting on. Kinds
    // 11 and 12 show the signature, and the setting decides on the identity act: 0 hides it, 1
    // gives it 85 in wood and 74 in gas. The other kinds keep the default identity width, and 6
    // and 7 have no title.
    const std::vector<Caz> cazuri = {
        {1, 1, C, 0, 0, C, 0, 0},
        {5, 1, C, 0, 0, C, 0, 0},
        {11, 0, P, 0, 60, P, 0, 60},
        {12, 1, P, 85, 60, P, 74, 60},
        {3, 1, C, implicit, 60, C, implicit, implicit},
        {4, 1, C, implicit, 60, C, implicit, implicit},
        {6, 1, {}, implicit, 60, {}, implicit, implicit},
        {7, 1, {}, implicit, 60, {}, implicit, implicit},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(int(c.tip));
        setariInMemorie().AfisSerieStatPlata = std::uint8_t(c.serie);
        // One grid serves all the kinds in turn, so a title or width left from the kind before
        // would fail here: kind 3 must bring back the default width after kind 12 set 85.
        AfisStatLemne2Perioade(c.tip, ctx, g);
        EXPECT_EQ(g.Cell(7, 3).Text(), c.titluLemne);
        EXPECT_EQ(g.Column(4).Width(), c.lemne4);
        EXPECT_EQ(g.Column(14).Width(), c.lemne14);
        AfisStatGazV2(c.tip, ctx, g);
        EXPECT_EQ(g.Cell(7, 3).Text(), c.titluGaz);
        EXPECT_EQ(g.Column(6).Width(), c.gaz6);
        EXPECT_EQ(g.Column(10).Width(), c.gaz10);
    }
}

TEST_F(Variante, GasV2InTheGrid)
{
    // An empty subscriber name is not the same as a Null one: the empty name is replaced by the
    // applicant's, while the Null of application 4 leaves the cell empty.
    gazRand(1, 120, QString());
    gazRand(2, 80.5, QStringLiteral("Vasile Ana"));
    gazRand(3, 0, std::nullopt); // no aid: not in the current statement
    CerereIncalzire fara;
    fara.id = 4;
    fara.tipID = 2;
    fara.cuantum = 10;
    cerere(fara);
    gaz(4, {QStringLiteral("GZ4"), std::nullopt, std::nullopt, false});
    EXPECT_EQ(AfisStatGazV2(Stat::Centralizator, ctx, g), 3);
    EXPECT_EQ(rand(13, 1, 9), (QStringList{"1", "GZ1", "Nume1 Prenume1", "Nume1 Prenume1", "2000000000001",
                                           "VM 123456", "D1/ 05.01.2008", "Valea Mare, str. Garii, nr. 12", "120,00"}));
    EXPECT_EQ(rand(14, 3, 4), (QStringList{"Vasile Ana", "Nume2 Prenume2"}));
    // Application 3 is left out, so the third row belongs to application 4.
    EXPECT_EQ(rand(15, 3, 4), (QStringList{"", "Nume4 Prenume4"}));
    EXPECT_EQ(g.Cell(16, 2).Text(), QStringLiteral("TOTAL"));
    // 120 + 80.50 + 10 = 210.50.
    EXPECT_EQ(g.Cell(16, 9).Text(), QStringLiteral("210,50"));
    EXPECT_EQ(g.Cell(4, 2).Text(), QStringLiteral("Primar comuna/oras/municipiu/sector mun.Bucuresti"));
    // No town hall: the message, the county and the mayor empty.
    EXPECT_EQ(sui->messages(),
              QStringList{QStringLiteral("Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!")});
    EXPECT_EQ(g.Cell(19, 5).Text(), QString());
    EXPECT_EQ(g.Cell(18, 5).Text(), QStringLiteral("PRIMAR,"));
}

// A failing selection reaches the window (which empties the grid and tells
// it), and the grid redraws again.
TEST_F(Variante, FailuresAreThrownAndRedrawComesBack)
{
    // Without this table the wood selection cannot run, which makes the database itself raise the
    // error.
    inc.exec(QStringLiteral("DROP TABLE CereriVelna"));
    primarie(QStringLiteral("Olt"), QStringLiteral("Valea Mare"), QStringLiteral("Ion"));
    EXPECT_THROW(AfisStatLemne2Perioade(Stat::Centralizator, ctx, g), DbError);
    EXPECT_TRUE(g.AutoRedraw());
}

// The workbook sheets: exact products, formulas over the rows, 0 without
// rows, the period of the session, kinds without a layout refused.
TEST_F(Variante, WorkbookSheets)
{
    primarie(QStringLiteral("Olt"), QStringLiteral("Valea Mare"), QStringLiteral("Ion Primarul"));
    lemne(1, 100, 2, 60, 3);
    lemne(2, 50.5, 3, 80, 1);
    setariInMemorie().AfisSerieStatPlata = 0;
    grid::Sheet f;
    ASSERT_TRUE(FoaieStatLemne2Perioade(Stat::Plata, ctx, f));
    EXPECT_EQ(f.Cell(7, 3).Text(), QStringLiteral("STAT DE PLATA"));
    // Hiding is only a width of 0: the heading and the series are still written in column 4, as
    // the next checks show.
    EXPECT_EQ(f.Column(4).Width(), 0);
    EXPECT_EQ(f.Cell(12, 4).Text(), QStringLiteral("SERIE SI NR ACT"));
    EXPECT_EQ(f.Cell(13, 4).Text(), QStringLiteral("VM 123456"));
    EXPECT_EQ(f.Cell(14, 9).Text(), QStringLiteral("151,50"));
    EXPECT_EQ(f.Cell(14, 9).Kind(), grid::ValueKind::Number);
    EXPECT_EQ(f.Cell(14, 13).Text(), QStringLiteral("231,50"));
    EXPECT_EQ(f.Cell(13, 3).Kind(), grid::ValueKind::Text);
    EXPECT_EQ(f.Cell(15, 2).Text(), QStringLiteral("TOTAL"));
    // Only amounts and products get a formula; the period label in column 8 has nothing to add, so
    // its TOTAL cell is empty.
    for (int c : {7, 9, 10, 12, 13})
        EXPECT_EQ(f.Cell(15, c).Kind(), grid::ValueKind::Formula) << c;
    EXPECT_EQ(f.Cell(15, 7).Formula(), QStringLiteral("=SUM(G13:G14)"));
    EXPECT_EQ(f.Cell(15, 13).Text(), QStringLiteral("611,50"));
    EXPECT_EQ(f.Cell(15, 8).Text(), QString());
    // The workbook leaves one more empty row than the grid: the title is three rows below TOTAL
    // and the name four, against two and three.
    EXPECT_EQ(f.Cell(18, 5).Text(), QStringLiteral("PRIMAR"));
    EXPECT_EQ(f.Cell(19, 5).Text(), QStringLiteral("Ion Primarul"));

    grid::Sheet c;
    // A copy, so that the gas part below still selects the current statement through ctx.
    ContextStat arhiva = ctx;
    arhiva.selectie.arhiva = 99; // an archive without rows
    ASSERT_TRUE(FoaieStatLemne2Perioade(Stat::CentralizatorArhivat, arhiva, c));
    EXPECT_EQ(c.Cell(12, 4).Text(), QStringLiteral("NUMAR DISPOZITIE PRIMAR"));
    EXPECT_EQ(c.Cell(12, 12).Text(), QStringLiteral("TOTAL NOV - MARTIE  -LEI- "));
    EXPECT_EQ(c.Cell(13, 2).Text(), QStringLiteral("TOTAL"));
    EXPECT_EQ(c.Cell(13, 12).Text(), QStringLiteral("0,00"));
    // With no rows there is no range to add, so the total is a plain number 0 instead of a
    // formula.
    EXPECT_EQ(c.Cell(13, 12).Kind(), grid::ValueKind::Number);
    EXPECT_EQ(c.Cell(17, 5).Text(), QStringLiteral("Ion Primarul"));

    gazRand(3, 120, QString());
    gazRand(4, 80.5, std::nullopt);
    grid::Sheet gz;
    ASSERT_TRUE(FoaieStatGazV2(Stat::Centralizator, ctx, gz));
    EXPECT_EQ(gz.Cell(10, 5).Text(), QStringLiteral("noiembrie 2007 - martie 2008"));
    EXPECT_EQ(gz.Cell(12, 6).Text(), QStringLiteral("numar dispozitie a primarului"));
    EXPECT_EQ(gz.Cell(12, 8).Text(), QStringLiteral("cuantum ajutor stabilit de primar pentru beneficiar"));
    EXPECT_EQ(gz.Cell(14, 3).Text(), QString());
    // Column H is the amount, which the grid has in column 9: here too the centralizing sheet
    // lacks the identity act. 120 + 80.50 = 200.50.
    EXPECT_EQ(gz.Cell(15, 8).Formula(), QStringLiteral("=SUM(H13:H14)"));
    EXPECT_EQ(gz.Cell(15, 8).Text(), QStringLiteral("200,50"));

    // The grid displays these kinds, but the workbook has no layout for them.
    for (std::uint8_t tip : {3, 4, 6, 7}) {
        SCOPED_TRACE(int(tip));
        // Cleared for each kind, since the checks below count what this kind alone has shown.
        sui->clear();
        grid::Sheet r;
        EXPECT_FALSE(FoaieStatLemne2Perioade(tip, ctx, r));
        EXPECT_FALSE(FoaieStatGazV2(tip, ctx, r));
        EXPECT_EQ(sui->messages(), (QStringList{MesajFaraMacheta(tip), MesajFaraMacheta(tip)}));
        // A refusal comes before anything is written, so the sheet still equals a new one.
        EXPECT_EQ(r, grid::Sheet());
        EXPECT_FALSE(ExportStatGazV2(tip, ctx));
        // One message from each of the three refused calls, and no file opened.
        EXPECT_TRUE(sui->shown().size() == 3);
    }
}
