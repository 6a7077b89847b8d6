// The statements in the grid and as workbook sheets, and the archive of
// centralizers, over small fixtures of the heating-aid data.

#include "core/globals.h"
#include "heating/arhiva.h"
#include "heating/cadrustat.h"
#include "heating/statincalzire.h"
#include "heating/variante.h"
#include "platform/grid/sheetrender.h"
#include "support/incalzire.h"

#include <QTextLayout>
#include <functional>
#include <set>

using namespace kestrova;
using namespace kestrova::incalzire;

namespace {

class Statement : public test::FixtureIncalzire {
protected:
    grid::Sheet g;
    ParametriSelectie p;
    void SetUp() override
    {
        FixtureIncalzire::SetUp();
        sesiune(2, 2007, true);
        p.sesiune = 2;
        p.luna = 1;
    }
    QString t(int r, int c) { return g.Cell(r, c).Text(); }
    // A statement's head as a case: its builder and its mayor's label.
    struct Cap {
        const char* nume;
        std::function<void(grid::Sheet&)> afis;
        QString eticheta = {};
    };
    // Lays each statement out at the settings' grid font, plain and then
    // bold, and checks the sheet; the settings' font is put back after.
    void laFontulGrilei(const QString& font, std::uint8_t marime, std::initializer_list<Cap> capete,
                        const std::function<void(grid::Sheet&, const Cap&, bool)>& verifica)
    {
        const QString fontInainte = setari().FontName[0];
        const auto marimeInainte = setari().FontSize[0];
        const auto boldInainte = setari().FontB[0];
        for (const bool bold : {false, true}) {
            setariInMemorie().FontName[0] = font;
            setariInMemorie().FontSize[0] = marime;
            setariInMemorie().FontB[0] = bold ? 255 : 0;
            for (const Cap& cap : capete) {
                SCOPED_TRACE(std::string(cap.nume) + (bold ? " bold" : ""));
                grid::Sheet s;
                cap.afis(s);
                verifica(s, cap, bold);
            }
        }
        setariInMemorie().FontName[0] = fontInainte;
        setariInMemorie().FontSize[0] = marimeInainte;
        setariInMemorie().FontB[0] = boldInainte;
    }
    // Three wood rows of 150 lei for 5 months.
    void treiRanduri150()
    {
        for (qint64 id : {1, 2, 3}) {
            test::CerereIncalzire c;
            c.id = id;
            c.cuantum = 150;
            c.nrLuni = 5;
            cerere(c);
        }
    }
};

// No rows: the head, TOTAL in row 13 with zeros, framed from row 12, an
// empty row, "PRIMAR," and the mayor's row; the town hall missing is told.
TEST_F(Statement, AnEmptySelectionGivesTheHeadTotalAndSignatureRows)
{
    const struct {
        const char* nume;
        std::function<int(grid::Sheet&)> afis;
        int colSuma;
    } cazuri[] = {
        {"lemne", [&](grid::Sheet& s) { return AfisStatLemne(s, 1, inc, p); }, 7},
        {"gaz", [&](grid::Sheet& s) { return AfisStatGaz(s, 1, inc, p); }, 9},
        {"colectiv", [&](grid::Sheet& s) { return AfisStatGazColectiv(s, 1, QStringLiteral("X"), inc, p); }, 7},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        grid::Sheet s;
        EXPECT_EQ(c.afis(s), 0);
        EXPECT_EQ(s.Rows(), 17);
        EXPECT_EQ(s.Cell(13, 2).Text(), QStringLiteral("TOTAL"));
        EXPECT_EQ(s.Cell(13, c.colSuma).Text(), QStringLiteral("0,00"));
        EXPECT_FALSE(s.rowHasText(14));
        EXPECT_EQ(s.Cell(15, 5).Text(), QStringLiteral("PRIMAR,"));
        EXPECT_EQ(s.hLine(12, 1), grid::Thin);
        EXPECT_EQ(s.hLine(14, 1), grid::Thin);
        EXPECT_EQ(s.hLine(15, 1), grid::LineNone);
        EXPECT_TRUE(s.AutoRedraw());
    }
    EXPECT_TRUE(sui->messages().contains(QStringLiteral("Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!")));
}

TEST_F(Statement, WoodRowsSumsDecisionAndSignature)
{
    primarie(QStringLiteral("Braila"), QStringLiteral("Vadeni"), QStringLiteral("Ionescu Vasile"));
    treiRanduri150();
    inc.exec(QStringLiteral("UPDATE Cereri SET NrDispozitie = '152', DataDispozitie = '2008-01-05' WHERE CerereID = 1"));
    inc.exec(QStringLiteral("UPDATE Cereri SET DataDispozitie = NULL WHERE CerereID = 2"));
    EXPECT_EQ(AfisStatLemne(g, 1, inc, p), 3);
    EXPECT_EQ(t(3, 3), QStringLiteral("Braila"));
    EXPECT_EQ(t(4, 4), QStringLiteral("Vadeni"));
    EXPECT_EQ(t(7, 3), QStringLiteral("SITUATIA CENTRALIZATOARE"));
    EXPECT_EQ(t(10, 3), QStringLiteral("Perioada"));
    EXPECT_EQ(t(13, 1), QStringLiteral("1"));
    EXPECT_EQ(t(13, 5), QStringLiteral("152/ 05.01.2008"));
    EXPECT_EQ(t(14, 5), QStringLiteral("D2"));
    EXPECT_EQ(t(13, 7), QStringLiteral("150,00"));
    EXPECT_EQ(t(13, 8), QStringLiteral("5"));
    EXPECT_EQ(t(13, 9), QStringLiteral("750,00"));
    EXPECT_EQ(t(16, 2), QStringLiteral("TOTAL"));
    EXPECT_EQ(t(16, 7), QStringLiteral("450,00"));
    EXPECT_EQ(t(16, 9), QStringLiteral("2250,00"));
    EXPECT_EQ(t(18, 5), QStringLiteral("PRIMAR,"));
    EXPECT_EQ(t(19, 5), QStringLiteral("Ionescu Vasile"));
    // The name itself carries the signature font.
    EXPECT_EQ(g.cellFont(19, 5).name, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(g.cellFont(19, 5).size, 12);
}

struct CazLatimi {
    const char* nume;
    int stat; // 0 wood, 1 gas, 2 collective
    std::uint8_t tip;
    int afisSerie;
    int colAct, latAct, colSemn, latSemn;
    const char* titlu;
    int colTitlu;
    int colPerioada;
};

void PrintTo(const CazLatimi& c, std::ostream* os) { *os << c.nume; }

class Latimi : public Statement, public ::testing::WithParamInterface<CazLatimi> {};

TEST_P(Latimi, ByKindAndIdentityDocumentSetting)
{
    const CazLatimi& c = GetParam();
    setariInMemorie().AfisSerieStatPlata = std::uint8_t(c.afisSerie);
    // Columns whose width the kind leaves alone keep what the grid had.
    g.SetCols(11);
    g.Column(c.colAct).SetWidth(33);
    g.Column(c.colSemn).SetWidth(33);
    if (c.stat == 0)
        AfisStatLemne(g, c.tip, inc, p);
    else if (c.stat == 1)
        AfisStatGaz(g, c.tip, inc, p);
    else
        AfisStatGazColectiv(g, c.tip, QStringLiteral("A"), inc, p);
    EXPECT_EQ(g.columnWidth(c.colAct), c.latAct);
    // The signature column keeps its width; on screen, on paper and in the
    // workbooks it is drawn at least as wide as its title's longest word:
    // the title is never cut inside "SEMNATURA".
    EXPECT_EQ(g.columnWidth(c.colSemn), c.latSemn);
    const int drawn = grid::fittedColumnWidths(g)[size_t(c.colSemn)];
    if (c.latSemn == 0) {
        EXPECT_EQ(drawn, 0);
    } else {
        const int cuvant = grid::textWidth(QStringLiteral("SEMNATURA"), g.cellFont(12, c.colSemn));
        EXPECT_GE(drawn, std::max(c.latSemn, cuvant));
        EXPECT_LE(drawn, std::max(c.latSemn, cuvant));
    }
    EXPECT_EQ(t(7, c.colTitlu), QString::fromLatin1(c.titlu));
    EXPECT_EQ(t(10, c.colPerioada), QStringLiteral("Perioada"));
    EXPECT_EQ(t(10, 5), QString()); // the period field stays empty
}

INSTANTIATE_TEST_SUITE_P(
    Cazuri, Latimi,
    ::testing::Values(CazLatimi{"lemne1", 0, 1, 1, 4, 0, 10, 0, "SITUATIA CENTRALIZATOARE", 3, 3},
                      CazLatimi{"lemne5", 0, 5, 1, 4, 0, 10, 0, "SITUATIA CENTRALIZATOARE", 3, 3},
                      CazLatimi{"lemne11FaraSerie", 0, 11, 0, 4, 0, 10, 60, "STAT DE PLATA", 3, 4},
                      CazLatimi{"lemne11CuSerie", 0, 11, 1, 4, 85, 10, 60, "STAT DE PLATA", 3, 4},
                      CazLatimi{"lemne12", 0, 12, 1, 4, 85, 10, 60, "STAT DE PLATA", 3, 4},
                      // Kinds 3 and 4 set none: the cleared grid's default width.
                      CazLatimi{"lemne3", 0, 3, 1, 4, 72, 10, 72, "SITUATIA CENTRALIZATOARE", 3, 3},
                      CazLatimi{"gaz1", 1, 1, 1, 6, 0, 10, 0, "SITUATIA CENTRALIZATOARE", 3, 4},
                      CazLatimi{"gaz3FaraSerie", 1, 3, 0, 6, 0, 10, 60, "SITUATIA CENTRALIZATOARE", 3, 4},
                      CazLatimi{"gaz11CuSerie", 1, 11, 1, 6, 74, 10, 60, "STAT DE PLATA", 3, 4},
                      CazLatimi{"colectiv1", 2, 1, 1, 4, 0, 8, 0, "SITUATIA CENTRALIZATOARE", 2, 3},
                      CazLatimi{"colectiv11CuSerie", 2, 11, 1, 4, 85, 8, 76, "STAT DE PLATA", 2, 3},
                      CazLatimi{"colectiv12FaraSerie", 2, 12, 0, 4, 0, 8, 76, "STAT DE PLATA", 2, 3}),
    [](const auto& i) { return std::string(i.param.nume); });

// The row texts: address rules, row number setting, the contract holder,
// Null amounts, a tab in a name.
TEST_F(Statement, RowTexts)
{
    setariInMemorie().StrSat = QStringLiteral("Str.");
    test::CerereIncalzire a;
    a.id = 1;
    a.localitate = QStringLiteral("Vadeni");
    a.strada = QStringLiteral("Garii");
    a.nr = QStringLiteral("3");
    a.sc = QStringLiteral("B");
    a.ap = QStringLiteral("7");
    a.sector = QStringLiteral("2");
    cerere(a);
    test::CerereIncalzire b;
    b.id = 2;
    b.nr = QString();
    cerere(b);
    inc.exec(QStringLiteral("UPDATE Cereri SET Localitate = NULL WHERE CerereID = 2"));
    test::CerereIncalzire c;
    c.id = 3;
    cerere(c);
    inc.exec(QStringLiteral("UPDATE Cereri SET Localitate = NULL, Strada = NULL, Nr = NULL, NrCerere = NULL, "
                            "Cuantum = NULL, Diferenta = 5, TipCerere = 2 WHERE CerereID = 3"));
    inc.exec(QStringLiteral("UPDATE Membrii SET Nume = 'Pop' || char(9) || 'a', Serie = NULL WHERE MembruID = 1"));

    AfisStatLemne(g, 3, inc, p); // decisions: row 3 has no amount
    EXPECT_EQ(t(13, 1), QStringLiteral("1"));
    EXPECT_EQ(t(13, 2), QStringLiteral("Nume3 Prenume3"));
    EXPECT_EQ(t(13, 6), QString());
    EXPECT_EQ(t(13, 7), QString());
    EXPECT_EQ(t(13, 9), QString());
    EXPECT_EQ(t(14, 7), QStringLiteral("0,00"));

    setariInMemorie().NrCerereAnexa3 = QStringLiteral("NrCerere");
    AfisStatLemne(g, 1, inc, p);
    EXPECT_EQ(t(13, 2), QStringLiteral("Pop\ta Prenume1"));
    EXPECT_EQ(t(13, 3), QStringLiteral("0700101000001")); // nothing shifted by the tab
    EXPECT_EQ(t(13, 4), QStringLiteral(" 123456"));
    EXPECT_EQ(t(13, 6), QStringLiteral("Vadeni, Str. Garii, nr. 3, sc. B, ap. 7, sect. 2"));
    EXPECT_EQ(t(14, 6), QStringLiteral(", Str. Garii"));
    EXPECT_EQ(t(13, 1), QStringLiteral("1"));
    setariInMemorie().NrCerereAnexa3 = QStringLiteral("Cuantum"); // not offered: the running number
    AfisStatLemne(g, 1, inc, p);
    EXPECT_EQ(t(14, 1), QStringLiteral("2"));
}

TEST_F(Statement, GasContractHolderAndSum)
{
    for (const auto& [id, cuantum, nume] :
         std::vector<std::tuple<qint64, double, std::optional<QString>>>{{1, 120, QString()},
                                                                         {2, 95.5, std::nullopt},
                                                                         {3, 0.5, QStringLiteral("Vasile Ana")}}) {
        test::CerereIncalzire c;
        c.id = id;
        c.tipID = 2;
        c.cuantum = cuantum;
        cerere(c);
        gaz(id, {QStringLiteral("GZ%1").arg(id), nume, std::nullopt, false});
    }
    EXPECT_EQ(AfisStatGaz(g, 11, inc, p), 3);
    EXPECT_EQ(t(13, 3), QStringLiteral("Nume1 Prenume1"));
    EXPECT_EQ(t(14, 3), QString());
    EXPECT_EQ(t(15, 3), QStringLiteral("Vasile Ana"));
    EXPECT_EQ(t(16, 9), QStringLiteral("216,00"));
    EXPECT_EQ(t(7, 3), QStringLiteral("STAT DE PLATA"));
    EXPECT_EQ(t(9, 1), QStringLiteral("privind beneficiarii si cuantumul pentru incalzirea locuintei cu gaze naturale"));
    AfisStatGaz(g, 3, inc, p);
    EXPECT_EQ(t(9, 1), QStringLiteral("privind beneficiarii si cuantumul pentru incalzirea locuintei cu gaze naturale - cereri noi"));
}

// An archived collective statement comes with the empty code: its rows may
// be of several subscribers, so row 11 names none of them, in the grid and
// in the workbook, and the look-up tells of the empty code.
TEST_F(Statement, ArchivedCollectiveNamesNoSubscriber)
{
    inc.exec(QStringLiteral("DELETE FROM Sesiuni"));
    Standard();
    primarie(QStringLiteral("Braila"), QStringLiteral("Vadeni"), QStringLiteral("Ionescu Vasile"));
    p.arhiva = 7;
    // A consumer of a second subscriber in the same centralizer.
    test::CerereIncalzire alt;
    alt.id = 320;
    alt.tipID = 2;
    alt.centralizator = 7;
    cerere(alt);
    gaz(320, {QStringLiteral("B7"), QStringLiteral("Asociatia B7"), QStringLiteral("Str. Lunga 7"), true});
    for (std::uint8_t tip : {Stat::CentralizatorArhivat, Stat::PlataArhivata}) {
        SCOPED_TRACE(int(tip));
        sui->clear();
        EXPECT_EQ(AfisStatGazColectiv(g, tip, QString(), inc, p), 2);
        EXPECT_EQ(t(11, 2), QString());
        EXPECT_EQ(t(13, 2), QStringLiteral("Nume305 Prenume305"));
        EXPECT_EQ(t(14, 2), QStringLiteral("Nume320 Prenume320"));
        // No code to look up: no message naming an empty one.
        EXPECT_EQ(sui->messages(), QStringList{});
        auto f = FoaieStatGazColectiv(tip, QString(), inc, p);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Cell(11, 2).Text(), QString());
        EXPECT_EQ(f->Cell(14, 2).Text(), QStringLiteral("Nume320 Prenume320"));
    }
    AfisStatGazColectiv(g, 1, QStringLiteral("NU-E"), inc, p);
    EXPECT_TRUE(sui->messages().contains(QStringLiteral("Nu exista in baza de date codul de abonat: NU-E")));
    EXPECT_EQ(t(11, 2), QString());
    // A Null name: no message, the row written.
    AfisStatGazColectiv(g, 1, QStringLiteral("O'N"), inc, p);
    EXPECT_EQ(t(11, 2), QStringLiteral("Cod titular contract: O'N ;    Str. Garii bl. A1"));
    EXPECT_FALSE(sui->messages().contains(QStringLiteral("Nu exista denumirea abonatului (clientului) in baza de date")));
}

// ------------------------------------------------------------- workbooks

TEST_F(Statement, WorkbookTotalsAreSumFormulasWithTheirValues)
{
    primarie(QStringLiteral("Braila"), QStringLiteral("Vadeni"), QStringLiteral("Ionescu Vasile"));
    treiRanduri150();
    inc.exec(QStringLiteral("UPDATE Cereri SET Cuantum = 50.5, NrLuni = 3 WHERE CerereID = 3"));
    auto f = FoaieStatLemne(11, inc, p);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Cell(15, 9).Text(), QStringLiteral("151,50")); // the exact product
    EXPECT_EQ(f->Cell(15, 9).Kind(), grid::ValueKind::Number);
    EXPECT_EQ(f->Cell(13, 3).Kind(), grid::ValueKind::Text); // CNP
    EXPECT_EQ(f->Cell(16, 2).Text(), QStringLiteral("TOTAL"));
    EXPECT_EQ(f->Cell(16, 7).Formula(), QStringLiteral("=SUM(G13:G15)"));
    EXPECT_EQ(f->Cell(16, 7).Text(), QStringLiteral("350,50"));
    EXPECT_EQ(f->Cell(16, 9).Formula(), QStringLiteral("=SUM(I13:I15)"));
    EXPECT_EQ(f->Cell(16, 9).Text(), QStringLiteral("1651,50"));
    EXPECT_EQ(f->Cell(19, 5).Text(), QStringLiteral("PRIMAR"));
    EXPECT_EQ(f->Cell(20, 5).Text(), QStringLiteral("Ionescu Vasile"));
    EXPECT_EQ(f->vLine(16, 11), grid::Thin); // framed to column 10

    // No archive chosen (id 0): no rows, not the rows marked 0.
    auto scurt = FoaieStatLemne(5, inc, p);
    ASSERT_TRUE(scurt);
    EXPECT_EQ(scurt->Cell(13, 2).Text(), QStringLiteral("TOTAL"));
    EXPECT_EQ(scurt->Cell(13, 6).Text(), QStringLiteral("0,00"));
    EXPECT_EQ(scurt->Cell(13, 6).Formula(), QString());
    EXPECT_EQ(scurt->Cell(12, 5).Text(), QStringLiteral("ADRESA TITULAR"));
    EXPECT_FALSE(FoaieStatLemne(3, inc, p));
}

TEST_F(Statement, GasWorkbookPeriodFollowsTheSession)
{
    auto f = FoaieStatGaz(6, inc, p, 2011);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Cell(10, 5).Text(), QStringLiteral("noiembrie 2011 - martie 2012"));
    EXPECT_EQ(f->Cell(10, 4).Text(), QStringLiteral("Perioada"));
    EXPECT_FALSE(FoaieStatGaz(7, inc, p, 2011));
    setariInMemorie().AfisSerieStatPlata = 0;
    auto plata = FoaieStatGaz(11, inc, p, std::nullopt);
    ASSERT_TRUE(plata);
    EXPECT_EQ(plata->columnWidth(6), 0);
    EXPECT_EQ(plata->Cell(12, 6).Text(), QStringLiteral("Serie si nr act"));
    EXPECT_EQ(plata->Cell(10, 5).Text(), QString());
}

// The mayor's 12-point name, a long address and the gas period with the
// identity-document column hidden: each shown whole in its merged field or
// wrapped in its column, on screen and in the workbook.
TEST_F(Statement, NamesPeriodAndAddressesShowWhole)
{
    primarie(QStringLiteral("Braila"), QStringLiteral("Vadeni"), QStringLiteral("Constantinescu-Stan Gheorghe"));
    for (int tip : {1, 2}) {
        test::CerereIncalzire c;
        c.id = tip;
        c.tipID = tip;
        c.strada = QStringLiteral("Mihai Viteazu Voievod");
        c.nr = QStringLiteral("171");
        c.sc = QStringLiteral("B");
        c.ap = QStringLiteral("12");
        cerere(c);
    }
    setariInMemorie().AfisSerieStatPlata = 0;
    // The settings' grid font, as the program has it.
    const QString fontInainte = setari().FontName[0];
    const auto marimeInainte = setari().FontSize[0];
    setariInMemorie().FontName[0] = QStringLiteral("Arial");
    setariInMemorie().FontSize[0] = 9;
    auto incape = [](grid::Sheet& s, int r, int c) {
        const grid::CellRange m = s.mergeAt(r, c).value_or(grid::CellRange{r, c, r, c});
        int latime = 0;
        for (int k = m.c1; k <= m.c2; ++k)
            latime += s.columnWidth(k);
        return latime >= grid::textWidth(s.text(r, c), s.cellFont(r, c));
    };

    AfisStatLemne(g, 1, inc, p);
    EXPECT_TRUE(incape(g, 19, 5));
    EXPECT_EQ(g.mergeAt(18, 5), g.mergeAt(19, 5)); // "PRIMAR," centred over the name
    EXPECT_TRUE(g.wrap(13, 6));                    // the address wraps...
    EXPECT_GT(g.RowHeight(13), grid::effectiveDefaultRowHeight(g)); // ...in a row grown for it
    EXPECT_EQ(g.PageSetup().RepeatFirstRow, 12);

    auto f = FoaieStatGaz(Stat::Plata, inc, p, 2011);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->columnWidth(6), 0);
    EXPECT_EQ(f->Cell(10, 5).Text(), QStringLiteral("noiembrie 2011 - martie 2012"));
    EXPECT_TRUE(incape(*f, 10, 5));
    EXPECT_EQ(f->mergeAt(10, 4), std::nullopt); // "Perioada" keeps its own cell
    const int nume = 13 + 4; // no gas rows: TOTAL in row 13
    EXPECT_EQ(f->Cell(nume, 5).Text(), QStringLiteral("Constantinescu-Stan Gheorghe"));
    EXPECT_TRUE(incape(*f, nume, 5));
    EXPECT_EQ(f->PageSetup().RepeatFirstRow, 12);
    EXPECT_DOUBLE_EQ(f->PageSetup().LeftMargin, 1.4);

    auto lemne = FoaieStatLemne(1, inc, p);
    ASSERT_TRUE(lemne);
    EXPECT_TRUE(lemne->Cell(13, 5).Text().contains(QStringLiteral("nr. 171")));
    EXPECT_TRUE(lemne->wrap(13, 5));
    setariInMemorie().FontName[0] = fontInainte;
    setariInMemorie().FontSize[0] = marimeInainte;
}

// The mayor's label of the head keeps its two merged cells, the locality
// following in column 4: in every grid statement, at the settings' default
// font and in bold, and in the workbooks, it is whole on one line or
// wrapped onto lines that each fit the cells, in a row tall enough for all
// of them.
TEST_F(Statement, MayorsLabelFitsItsCells)
{
    primarie(QStringLiteral("Braila"), QStringLiteral("Vadeni"), QStringLiteral("Ionescu Vasile"));
    laFontulGrilei(QStringLiteral("Times New Roman"), 10, {
        {"lemne", [&](grid::Sheet& s) { AfisStatLemne(s, Stat::Centralizator, inc, p); },
         QStringLiteral("Primar comuna/oras/municipiu/sector mun.")},
        {"gaz centralizator", [&](grid::Sheet& s) { AfisStatGaz(s, Stat::Centralizator, inc, p); },
         QStringLiteral("Primar comuna/oras/municipiu/sector mun.Bucuresti")},
        {"gaz plata", [&](grid::Sheet& s) { AfisStatGaz(s, Stat::Plata, inc, p); },
         QStringLiteral("Primar comuna/oras/municipiu/sector mun.Bucuresti")},
        {"gaz toti", [&](grid::Sheet& s) { AfisStatGaz(s, Stat::Toti, inc, p); },
         QStringLiteral("Primar comuna/oras/municipiu/sector mun.Bucuresti")},
        {"colectiv", [&](grid::Sheet& s) { AfisStatGazColectiv(s, Stat::Centralizator, QStringLiteral("X"), inc, p); },
         QStringLiteral("Primar comuna/oras/municipiu")},
        // The workbooks, in their sheet's own font.
        {"foaie lemne", [&](grid::Sheet& s) { s = *FoaieStatLemne(Stat::Centralizator, inc, p); },
         QStringLiteral("Primar comuna/oras/municipiu/sector mun.")},
        {"foaie gaz", [&](grid::Sheet& s) { s = *FoaieStatGaz(Stat::Centralizator, inc, p, 2011); },
         QStringLiteral("Primar comuna/oras/municipiu/sector mun.")},
        {"foaie gaz plata", [&](grid::Sheet& s) { s = *FoaieStatGaz(Stat::Plata, inc, p, 2011); },
         QStringLiteral("Primar comuna/oras/municipiu/sector mun.")},
    }, [](grid::Sheet& s, const Cap& st, bool bold) {
        ASSERT_EQ(s.Cell(4, 2).Text(), st.eticheta);
        ASSERT_EQ(s.mergeAt(4, 2), (grid::CellRange{4, 2, 4, 3}));
        EXPECT_EQ(s.Cell(4, 4).Text(), QStringLiteral("Vadeni"));
        const int latime = s.columnWidth(2) + s.columnWidth(3);
        const grid::FontSpec font = s.cellFont(4, 2);
        if (!QByteArray(st.nume).startsWith("foaie")) {
            EXPECT_EQ(font.bold, bold); // the grid's font follows the settings
        }
        if (grid::textWidth(st.eticheta, font) <= latime)
            return;
        ASSERT_TRUE(s.wrap(4, 2));
        // Laid out as the painter lays it, 2 pixels of padding each side.
        QTextLayout layout(st.eticheta, grid::paintFont(font, 96));
        QTextOption o;
        o.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(o);
        const double loc = latime - 4;
        double inaltime = 0;
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(loc);
            EXPECT_LE(l.naturalTextWidth(), loc);
            inaltime += l.height();
        }
        layout.endLayout();
        EXPECT_GT(layout.lineCount(), 1);
        EXPECT_GE(s.RowHeight(4), inaltime + 4);
    });
}

// The town hall's locality, as long as the town-hall window takes it (50
// characters), is whole in the head of every statement, at the settings'
// default font and in bold: a merged field takes the free cells it needs,
// a field left unmerged (the gas workbooks) has empty cells to run on over.
TEST_F(Statement, LongLocalityShowsWholeInEveryHead)
{
    const QString localitate = QStringLiteral("Sfantu Gheorghe-Dealul Mare al Judetului Covasna I");
    ASSERT_EQ(localitate.size(), 50);
    primarie(QStringLiteral("Covasna"), localitate, QStringLiteral("Ionescu Vasile"));
    setariInMemorie().AfisSerieStatPlata = 1;
    ContextStat ctx{&inc, p, 2007};
    laFontulGrilei(QStringLiteral("Arial"), 9, {
        {"lemne", [&](grid::Sheet& s) { AfisStatLemne(s, Stat::Centralizator, inc, p); }},
        {"lemne plata", [&](grid::Sheet& s) { AfisStatLemne(s, Stat::Plata, inc, p); }},
        {"gaz", [&](grid::Sheet& s) { AfisStatGaz(s, Stat::Centralizator, inc, p); }},
        {"gaz plata", [&](grid::Sheet& s) { AfisStatGaz(s, Stat::Plata, inc, p); }},
        {"colectiv", [&](grid::Sheet& s) { AfisStatGazColectiv(s, Stat::Centralizator, QStringLiteral("X"), inc, p); }},
        {"colectiv plata", [&](grid::Sheet& s) { AfisStatGazColectiv(s, Stat::Plata, QStringLiteral("X"), inc, p); }},
        {"lemne doua perioade", [&](grid::Sheet& s) { AfisStatLemne2Perioade(Stat::Plata, ctx, s); }},
        {"gaz v2", [&](grid::Sheet& s) { AfisStatGazV2(Stat::Centralizator, ctx, s); }},
        {"foaie lemne", [&](grid::Sheet& s) { s = *FoaieStatLemne(Stat::Centralizator, inc, p); }},
        {"foaie lemne plata", [&](grid::Sheet& s) { s = *FoaieStatLemne(Stat::Plata, inc, p); }},
        {"foaie gaz", [&](grid::Sheet& s) { s = *FoaieStatGaz(Stat::Centralizator, inc, p, 2011); }},
        {"foaie colectiv", [&](grid::Sheet& s) { s = *FoaieStatGazColectiv(Stat::Centralizator, QStringLiteral("X"), inc, p); }},
        {"foaie colectiv plata", [&](grid::Sheet& s) { s = *FoaieStatGazColectiv(Stat::Plata, QStringLiteral("X"), inc, p); }},
        {"foaie lemne doua perioade", [&](grid::Sheet& s) { FoaieStatLemne2Perioade(Stat::Centralizator, ctx, s); }},
        {"foaie gaz v2", [&](grid::Sheet& s) { FoaieStatGazV2(Stat::Plata, ctx, s); }},
    }, [&](grid::Sheet& s, const Cap&, bool) {
        ASSERT_EQ(s.Cell(4, 4).Text(), localitate);
        const int nevoie = grid::textWidth(localitate, s.cellFont(4, 4));
        const auto camp = s.mergeAt(4, 4);
        // Merged: the field itself; unmerged: the cell and the empty
        // cells after it, which the text runs on over.
        int latime = 0;
        for (int c = 4; c < s.Cols() && latime < nevoie && (!camp || c <= camp->c2); ++c) {
            if (!camp && c > 4) {
                EXPECT_TRUE(s.text(4, c).isEmpty()) << c;
                EXPECT_FALSE(s.mergeAt(4, c)) << c;
            }
            latime += s.columnWidth(c);
        }
        EXPECT_GE(latime, nevoie);
        // A merged field is underlined all along.
        for (int c = 4; camp && c <= camp->c2; ++c)
            EXPECT_EQ(s.hLine(5, c), grid::Thin) << c;
        // The mayor's label keeps its two cells.
        EXPECT_EQ(s.mergeAt(4, 2), (grid::CellRange{4, 2, 4, 3}));
    });
}

// The mayor's name under "PRIMAR," in the foot of every statement, in the
// widest capitals at the town-hall window's limit (50 characters) and far
// longer (as the catalogue's column takes it): one field from column 5 on,
// at most to the sheet's last column, taking the empty cells before column
// 5 when the rest of the row is narrower than the name, holds it whole on
// one line or, wider than the whole row, wrapped in a row grown for its
// lines; "PRIMAR," is centred over the same field.
TEST_F(Statement, LongMayorsNameShowsWholeInEveryFoot)
{
    const QString lat = QStringLiteral("MĂNĂŞTURESCU-WÂLMĂNESCU ŞTEFĂNIŢĂ MIHĂIŢĂ WILHELMM");
    ASSERT_EQ(lat.size(), 50);
    ContextStat ctx{&inc, p, 2007};
    for (const QString& primar : {lat, QString(lat + u' ').repeated(5).trimmed()}) {
        SCOPED_TRACE(primar.size());
        BD().exec(QStringLiteral("DELETE FROM DatePrimarie"));
        primarie(QStringLiteral("Covasna"), QStringLiteral("Vadeni"), primar);
        laFontulGrilei(QStringLiteral("Arial"), 9, {
            {"lemne", [&](grid::Sheet& s) { AfisStatLemne(s, Stat::Centralizator, inc, p); }},
            {"lemne plata", [&](grid::Sheet& s) { AfisStatLemne(s, Stat::Plata, inc, p); }},
            {"gaz", [&](grid::Sheet& s) { AfisStatGaz(s, Stat::Centralizator, inc, p); }},
            {"gaz toti", [&](grid::Sheet& s) { AfisStatGaz(s, Stat::Toti, inc, p); }},
            {"colectiv", [&](grid::Sheet& s) { AfisStatGazColectiv(s, Stat::Centralizator, QStringLiteral("X"), inc, p); }},
            {"lemne doua perioade", [&](grid::Sheet& s) { AfisStatLemne2Perioade(Stat::Plata, ctx, s); }},
            {"gaz v2", [&](grid::Sheet& s) { AfisStatGazV2(Stat::Centralizator, ctx, s); }},
            {"foaie lemne", [&](grid::Sheet& s) { s = *FoaieStatLemne(Stat::Centralizator, inc, p); }},
            {"foaie gaz", [&](grid::Sheet& s) { s = *FoaieStatGaz(Stat::Centralizator, inc, p, 2011); }},
            {"foaie gaz plata", [&](grid::Sheet& s) { s = *FoaieStatGaz(Stat::Plata, inc, p, 2011); }},
            {"foaie colectiv", [&](grid::Sheet& s) { s = *FoaieStatGazColectiv(Stat::Centralizator, QStringLiteral("X"), inc, p); }},
            {"foaie lemne doua perioade", [&](grid::Sheet& s) { FoaieStatLemne2Perioade(Stat::Centralizator, ctx, s); }},
            {"foaie gaz v2", [&](grid::Sheet& s) { FoaieStatGazV2(Stat::Plata, ctx, s); }},
        }, [&](grid::Sheet& s, const Cap&, bool) {
            int r = s.Rows() - 1;
            while (r > 13 && s.text(r, 5) != primar)
                --r;
            ASSERT_EQ(s.text(r, 5), primar);
            ASSERT_TRUE(s.text(r - 1, 5).startsWith(QStringLiteral("PRIMAR")));
            const grid::CellRange camp = s.mergeAt(r, 5).value_or(grid::CellRange{r, 5, r, 5});
            EXPECT_EQ(camp.r1, r);
            EXPECT_EQ(camp.r2, r);
            EXPECT_LE(camp.c2, s.Cols() - 1);
            EXPECT_EQ(s.mergeAt(r - 1, 5).value_or(grid::CellRange{r - 1, 5, r - 1, 5}),
                      (grid::CellRange{r - 1, camp.c1, r - 1, camp.c2}));
            for (int c = 1; c < s.Cols(); ++c) {
                if (c != 5) {
                    EXPECT_TRUE(s.text(r, c).isEmpty()) << c;
                    EXPECT_TRUE(s.text(r - 1, c).isEmpty()) << c;
                }
            }
            EXPECT_EQ(grid::Align::horizontal(s.alignment(r, camp.c1)), grid::Align::Center);
            EXPECT_EQ(grid::Align::horizontal(s.alignment(r - 1, camp.c1)), grid::Align::Center);
            const grid::FontSpec font = s.cellFont(r, camp.c1);
            EXPECT_EQ(font.size, 12);
            int latime = 0;
            for (int c = camp.c1; c <= camp.c2; ++c)
                latime += s.columnWidth(c);
            if (grid::textWidth(primar, font) <= latime) {
                // Past what column 5 on holds, and no further.
                EXPECT_TRUE(camp.c1 == 5 || grid::textWidth(primar, font) > latime - s.columnWidth(camp.c1))
                    << camp.c1;
                return;
            }
            // Wider than the whole row: wrapped, laid out as the painter
            // lays it (2 pixels of padding each side), in a row tall enough.
            EXPECT_EQ(camp.c1, 1);
            ASSERT_TRUE(s.wrap(r, camp.c1));
            QTextLayout layout(primar, grid::paintFont(font, 96));
            QTextOption o;
            o.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(o);
            double inaltime = 0;
            layout.beginLayout();
            for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                l.setLineWidth(latime - 4);
                EXPECT_LE(l.naturalTextWidth(), latime - 4);
                inaltime += l.height();
            }
            layout.endLayout();
            EXPECT_GT(layout.lineCount(), 1);
            EXPECT_GE(s.RowHeight(r), inaltime + 4);
        });
    }
}

// -------------------------------------------------------------- archive

class Arhivare : public test::FixtureIncalzire {
protected:
    std::set<qint64> marcate(qint64 id)
    {
        std::set<qint64> s;
        for (const Row& r : inc.query(QStringLiteral("SELECT CerereID FROM Cereri WHERE CentralizatorID = ?"), {id}))
            s.insert(r.integer(QStringLiteral("CerereID")));
        return s;
    }
};

TEST_F(Arhivare, MarksOnlyTheMonthsNewUnarchivedRowsOfTheKindAndCode)
{
    Standard();
    const QDate azi(2008, 2, 3);
    EXPECT_EQ(ArhiveazaCentralizator(inc, Arhiva::Lemne, QStringLiteral("Lemne ianuarie"), azi, 2, 1).id, 8);
    EXPECT_EQ(marcate(8), (std::set<qint64>{101, 102}));
    EXPECT_EQ(ArhiveazaCentralizator(inc, Arhiva::GazIndividual, QStringLiteral("Gaz"), azi, 2, 1).id, 9);
    EXPECT_EQ(marcate(9), (std::set<qint64>{201, 202}));
    EXPECT_EQ(ArhiveazaCentralizator(inc, Arhiva::GazColectiv, QStringLiteral("A%1"), azi, 2, 1, QStringLiteral("A%1")).id,
              10);
    EXPECT_EQ(marcate(10), (std::set<qint64>{301}));
    const Row z = inc.one(QStringLiteral("SELECT * FROM Centralizatoare WHERE CentralizatorID = 10"));
    EXPECT_EQ(z.integer(QStringLiteral("Tip")), 3);
    EXPECT_EQ(z.date(QStringLiteral("Data")), azi);
    // Nothing left to mark: nothing stored, and the newest centralizer holding
    // the selection is named; a selection never archived names none.
    const struct {
        const char* caz;
        std::uint8_t tip;
        int luna;
        const char* cod;
        std::optional<qint64> deja;
    } nimic[] = {
        {"wood again", Arhiva::Lemne, 1, "", 8},
        {"individual gas again", Arhiva::GazIndividual, 1, "", 9},
        {"the code again", Arhiva::GazColectiv, 1, "A%1", 10},
        {"a code of no application", Arhiva::GazColectiv, 1, "ZZ9", std::nullopt},
        {"a month without applications", Arhiva::Lemne, 5, "", std::nullopt},
    };
    for (const auto& c : nimic) {
        SCOPED_TRACE(c.caz);
        const RezultatArhivare a = ArhiveazaCentralizator(inc, c.tip, QStringLiteral("Din nou"), azi, 2, c.luna,
                                                  QString::fromLatin1(c.cod));
        EXPECT_EQ(a.id, 0);
        EXPECT_EQ(a.deja ? std::optional<qint64>(a.deja->id) : std::nullopt, c.deja);
    }
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT MAX(CentralizatorID) FROM Centralizatoare")).toInt(), 10);
    const RezultatArhivare a = ArhiveazaCentralizator(inc, Arhiva::Lemne, QStringLiteral("Din nou"), azi, 2, 1);
    ASSERT_TRUE(a.deja);
    EXPECT_EQ(MesajArhivateDeja(*a.deja), "Cererile acestui stat au fost arhivate deja, in centralizatorul "
                                          "8 - 03.02.2008 - Lemne ianuarie. Nu s-a arhivat nimic.");
}

TEST_F(Arhivare, AFailureWhileMarkingLeavesNoCentralizer)
{
    Standard();
    inc.exec(QStringLiteral("CREATE TRIGGER opreste BEFORE UPDATE ON Cereri BEGIN SELECT RAISE(ABORT, 'oprit'); END"));
    EXPECT_THROW(ArhiveazaCentralizator(inc, Arhiva::Lemne, QStringLiteral("x"), QDate(2008, 2, 3), 2, 1), DbError);
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Centralizatoare")).toInt(), 3);
    EXPECT_TRUE(marcate(8).empty());
}

TEST_F(Arhivare, TwoConnectionsGetTwoIds)
{
    Standard();
    Database alta;
    alta.open(incalzire::CaleFisier(dir.path()));
    const qint64 a = ArhiveazaCentralizator(inc, Arhiva::Lemne, QStringLiteral("a"), QDate(2008, 2, 3), 2, 1).id;
    const qint64 b = ArhiveazaCentralizator(alta, Arhiva::GazIndividual, QStringLiteral("b"), QDate(2008, 2, 3), 2, 1).id;
    EXPECT_NE(a, b);
    EXPECT_EQ(std::set<qint64>({a, b}), (std::set<qint64>{8, 9}));
}

TEST_F(Arhivare, FirstArchiveInAnEmptyTableIsOne)
{
    sesiune(2, 2007, true);
    test::CerereIncalzire c;
    c.id = 1;
    cerere(c);
    EXPECT_EQ(ArhiveazaCentralizator(inc, Arhiva::Lemne, QStringLiteral("primul"), QDate(2008, 2, 3), 2, 1).id, 1);
}

} // namespace
