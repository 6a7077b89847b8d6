// The statistical report: the scale it loads, the cells each application
// counts in (through a recording sink), the month ends of the season and the
// frame drawn in the window's grid.

#include "heating/anexa4.h"
#include "heating/statistica.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheetrender.h"
#include "support/calcreader.h"
#include "support/incalzire.h"

#include <QFile>
#include <QMap>
#include <QPair>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

// Counted cells as "row,column=count" in failure messages.
static void PrintTo(const QMap<QPair<int, int>, qint64>& m, std::ostream* os)
{
    for (auto it = m.begin(); it != m.end(); ++it)
        *os << it.key().first << ',' << it.key().second << '=' << it.value() << ' ';
}

using namespace kestrova;
using namespace kestrova::incalzire;
using namespace kestrova::test;

namespace {

using Celula = QPair<int, int>;

// Keeps every write, in order.
class Inregistrare : public CeluleAnexa4 {
public:
    void write(int row, int column, qint64 value) override
    {
        ++scrieri[{row, column}];
        valori[{row, column}] = value;
    }
    // The non-zero cells within the rows.
    QMap<Celula, qint64> numarate(int primul, int ultimul) const
    {
        QMap<Celula, qint64> m;
        for (auto it = valori.begin(); it != valori.end(); ++it)
            if (it.key().first >= primul && it.key().first <= ultimul && it.value() != 0)
                m.insert(it.key(), it.value());
        return m;
    }
    QMap<Celula, int> scrieri;
    QMap<Celula, qint64> valori;
};

const std::array<double, 9> BaremLemne = {54, 50, 45, 40, 36, 32, 28, 24, 16};

class Anexa4 : public FixtureIncalzire {
protected:
    // Sessions 1 (2006) and 2 (2007, the current one) and the wood scale of
    // session 2 (lowest bracket's Cuantum2 Null).
    void baza(std::optional<int> anCurent = 2007, const std::array<double, 9>& cuantum = BaremLemne)
    {
        sesiune(1, 2006, false);
        sesiune(2, anCurent, true);
        barem(1, 2, cuantum, std::nullopt);
    }
    Inregistrare calcul(int extrage = 0, int tip = 1)
    {
        Inregistrare r;
        const BaremAnexa4 b = IncarcaBarem(inc, tip, 2);
        CalculAnexa4(inc, {tip, 2, extrage}, b, r);
        return r;
    }
};

// The cells of one application counted once: its group rows (one per
// matching slot k), then the totals of its months and the grand total.
// Size column: 7 + members, 12 above 4, none for Null.
QMap<Celula, qint64> celule(std::initializer_list<int> grupe, std::optional<int> luni, std::optional<int> membri,
                            bool totaluri = true)
{
    QMap<Celula, qint64> m;
    const int col = !membri ? 0 : *membri > 4 ? 12 : 7 + *membri;
    auto adauga = [&](int r) {
        m[{r, 6}] = 1;
        if (col)
            m[{r, col}] = 1;
    };
    const bool luniNumarate = luni && *luni >= 1 && *luni <= 5;
    for (int k : grupe)
        adauga(RandGrupa(k, *luni));
    if (totaluri) {
        if (luniNumarate)
            adauga(65 - *luni);
        adauga(65);
    }
    return m;
}

struct CazNumarare {
    const char* nume;
    std::function<void(CerereIncalzire&)> cerere;
    int extrage;
    QMap<Celula, qint64> asteptat;
    const char* dupa = nullptr; // SQL run on application 1 after it is added
};

} // namespace

// Each case adds one wood application to an empty register and looks at
// every non-zero count of rows 10 to 65. Scale slots: 0 = 0 (Cuantum2 Null),
// 1 = 54, 2 = 50, 3 = 45, 4 = 40, ... 9 = 16.
TEST_F(Anexa4, EachApplicationCountsInItsCellsOnly)
{
    const auto c = [](std::function<void(CerereIncalzire&)> f) { return f; };
    const std::vector<CazNumarare> cazuri = {
        {"law 416, amount 0: group 0 only (slot 0 reads 0)",
         c([](auto& x) { x.lege416 = true; x.cuantum = 0; }), 0, celule({0}, 5, 2, false)},
        {"not law 416, amount 0: nowhere", c([](auto& x) { x.cuantum = 0; }), 0, {}},
        {"law 416 with the bracket's amount: totals only", c([](auto& x) { x.lege416 = true; x.cuantum = 54; }), 0,
         celule({}, 5, 2)},
        {"not law 416 with the bracket's amount: group 1", c([](auto& x) { x.cuantum = 54; x.nrLuni = 4; x.nrMembrii = 1; }),
         0, celule({1}, 4, 1)},
        {"slot 2, one month", c([](auto& x) { x.cuantum = 50; x.nrLuni = 1; }), 0, celule({2}, 1, 2)},
        {"slot 3, two months, single person", c([](auto& x) { x.cuantum = 45; x.nrLuni = 2; x.nrMembrii = 0; }), 0,
         celule({3}, 2, 0)},
        {"slot 9, three months, 4 members", c([](auto& x) { x.cuantum = 16; x.nrLuni = 3; x.nrMembrii = 4; }), 0,
         celule({9}, 3, 4)},
        {"5 members go to the last column", c([](auto& x) { x.cuantum = 40; x.nrMembrii = 5; }), 0, celule({4}, 5, 5)},
        {"9 members go to the last column", c([](auto& x) { x.cuantum = 40; x.nrMembrii = 9; }), 0, celule({4}, 5, 9)},
        {"Null household size: column 6 only", c([](auto& x) { x.cuantum = 36; }), 0, celule({5}, 5, std::nullopt),
         "UPDATE Cereri SET NrMembrii = NULL"},
        {"negative household size: column 6 only", c([](auto& x) { x.cuantum = 36; x.nrMembrii = -1; }), 0,
         celule({5}, 5, std::nullopt)},
        {"six months: grand total only", c([](auto& x) { x.cuantum = 50; x.nrLuni = 6; }), 0, celule({}, 6, 2)},
        {"amount equal to no slot: totals", c([](auto& x) { x.cuantum = 33.5; x.nrLuni = 2; }), 0, celule({}, 2, 2)},
        {"an amount with decimals matches its slot only exactly", c([](auto& x) { x.cuantum = 16.0001; }), 0,
         celule({}, 5, 2)},
        {"finalised: nowhere", c([](auto& x) { x.cuantum = 50; x.finalizat = true; }), 0, {}},
        {"gas: nowhere in the wood report", c([](auto& x) { x.cuantum = 50; x.tipID = 2; }), 0, {}},
        {"previous session, box clear: nowhere", c([](auto& x) { x.cuantum = 50; x.sesiune = 1; }), 0, {}},
        {"previous session, box ticked: counted", c([](auto& x) { x.cuantum = 50; x.sesiune = 1; }), 1,
         celule({2}, 5, 2)},
        {"previous session, box greyed: nowhere", c([](auto& x) { x.cuantum = 50; x.sesiune = 1; }), 2, {}},
        {"a later session, box ticked: nowhere", c([](auto& x) { x.cuantum = 50; x.sesiune = 3; }), 1, {}},
        {"Null Finalizat counts as not finalised", c([](auto& x) { x.cuantum = 50; }), 0, celule({2}, 5, 2),
         "UPDATE Cereri SET Finalizat = NULL"},
    };
    for (const CazNumarare& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        inc.exec(QStringLiteral("DELETE FROM Cereri"));
        inc.exec(QStringLiteral("DELETE FROM Sesiuni"));
        inc.exec(QStringLiteral("DELETE FROM Barem"));
        baza();
        CerereIncalzire x;
        x.id = 1;
        x.nrLuni = 5;
        x.nrMembrii = 2;
        caz.cerere(x);
        cerere(x);
        if (caz.dupa)
            inc.exec(QString::fromLatin1(caz.dupa));
        const Inregistrare r = calcul(caz.extrage);
        EXPECT_EQ(r.numarate(10, 65), caz.asteptat);
    }
}

// An amount SQL cannot read as a number is never counted: the report is
// refused naming the application (the window then shows no figure), for
// each row the report would count, by the report's own read, also without
// a season year to count; a row it does not count, and a text difference
// it does not count by, hold nothing up.
TEST_F(Anexa4, AnAmountStoredAsATextIsToldNotCounted)
{
    struct Caz {
        const char* nume;
        std::function<void(CerereIncalzire&)> cerere;
        const char* dupa;
        int extrage;
        const char* mesaj; // empty: counted as the amount 50
        bool faraAn = false; // the session without AnActiv
    };
    const Caz cazuri[] = {
        {"amount abc", {}, "UPDATE Cereri SET Cuantum = 'abc'", 0, "Cuantumul cererii nr. 1 este scris \"abc\""},
        {"amount with a comma", {}, "UPDATE Cereri SET Cuantum = '50,5'", 0, "\"50,5\""},
        {"the season before, box clear: its month-end counts still take it", [](auto& x) { x.sesiune = 1; },
         "UPDATE Cereri SET Cuantum = 'abc'", 0, "\"abc\""},
        {"no season year", {}, "UPDATE Cereri SET Cuantum = 'abc'", 0, "Cuantumul cererii nr. 1 este scris \"abc\"",
         true},
        {"no season year, the season before", [](auto& x) { x.sesiune = 1; }, "UPDATE Cereri SET Cuantum = 'abc'", 0,
         "\"abc\"", true},
        {"finalised: not counted, holds nothing up", [](auto& x) { x.finalizat = true; },
         "UPDATE Cereri SET Cuantum = 'abc'", 0, ""},
        {"gas: another report's row", [](auto& x) { x.tipID = 2; }, "UPDATE Cereri SET Cuantum = 'abc'", 0, ""},
        {"a text difference: counted by its amount", {}, "UPDATE Cereri SET Diferenta = 'abc'", 0, ""},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        inc.exec(QStringLiteral("DELETE FROM Cereri"));
        inc.exec(QStringLiteral("DELETE FROM Sesiuni"));
        inc.exec(QStringLiteral("DELETE FROM Barem"));
        if (caz.faraAn)
            baza(std::nullopt);
        else
            baza();
        CerereIncalzire x;
        x.id = 1;
        x.cuantum = 50;
        if (caz.cerere)
            caz.cerere(x);
        cerere(x);
        inc.exec(QString::fromLatin1(caz.dupa));
        if (!*caz.mesaj) {
            const bool numarata = !x.finalizat && x.tipID == 1;
            const QMap<Celula, qint64> asteptat = numarata ? celule({2}, 5, 2) : QMap<Celula, qint64>();
            EXPECT_EQ(calcul().numarate(10, 65), asteptat);
            continue;
        }
        try {
            calcul();
            ADD_FAILURE() << "counted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(caz.mesaj))) << e.description().toStdString();
        }
    }
}

// Every cell of the table is written once, also those of empty slots; a
// count of 0 reaches the sink as 0.
TEST_F(Anexa4, EveryCellIsWrittenOnceAndSeveralApplicationsAddUp)
{
    baza();
    for (int i = 1; i <= 3; ++i) {
        CerereIncalzire x;
        x.id = i;
        x.cuantum = 50;
        x.nrLuni = 3;
        x.nrMembrii = i; // 1, 2, 3
        cerere(x);
    }
    const Inregistrare r = calcul();
    for (int row = 10; row <= 65; ++row)
        for (int col = 6; col <= 12; ++col)
            EXPECT_EQ(r.scrieri.value({row, col}), 1) << row << "," << col;
    for (int row = 69; row <= 70; ++row)
        for (int col = 4; col <= 9; ++col)
            EXPECT_EQ(r.scrieri.value({row, col}), 1) << row << "," << col;
    EXPECT_EQ(r.scrieri.size(), 56 * 7 + 12);
    const int rand = RandGrupa(2, 3);
    EXPECT_EQ(r.valori.value({rand, 6}), 3);
    EXPECT_EQ(r.valori.value({rand, 8}), 1);
    EXPECT_EQ(r.valori.value({rand, 9}), 1);
    EXPECT_EQ(r.valori.value({rand, 10}), 1);
    EXPECT_EQ(r.valori.value({62, 6}), 3);
    EXPECT_EQ(r.valori.value({65, 6}), 3);
}

// Two slots with one amount count its applications in both groups; the
// totals count them once.
TEST_F(Anexa4, EqualSlotsCountInBothGroups)
{
    baza(2007, {54, 50, 45, 40, 40, 32, 28, 24, 16}); // rows 3 and 4: slots 4 and 5
    CerereIncalzire x;
    x.id = 1;
    x.cuantum = 40;
    cerere(x);
    EXPECT_EQ(calcul().numarate(10, 65), celule({4, 5}, 5, 2));
}

// An empty scale: its message, and the groups get empty cells while the
// totals are still counted.
TEST_F(Anexa4, WithoutAScaleTheGroupsStayEmpty)
{
    sesiune(1, 2006, false);
    sesiune(2, 2007, true);
    CerereIncalzire x;
    x.id = 1;
    x.cuantum = 0;
    x.lege416 = true;
    cerere(x);
    x.id = 2;
    x.cuantum = 50;
    x.lege416 = false;
    cerere(x);
    const Inregistrare r = calcul();
    EXPECT_EQ(sui->messages(), QStringList{QStringLiteral("Nu exista Baremul pentru perioada curenta")});
    EXPECT_EQ(r.numarate(10, 59), (QMap<Celula, qint64>{}));
    EXPECT_EQ(r.numarate(60, 65), celule({}, 5, 2));
}

namespace {

struct CazSezon {
    const char* nume;
    QDate data, dataCurenta;
    double cuantum;
    qint64 sesiune;
    int extrage;
    QList<Celula> asteptat; // counted cells of rows 69 and 70
};

} // namespace

// The month ends of the season of 2007 (the current session's AnActiv), the
// session before being of 2006. A date outside every window is 1 June 2008.
TEST_F(Anexa4, SeasonWindowsTakeTheYearOfTheCurrentSession)
{
    const QDate afara(2008, 6, 1);
    const std::vector<CazSezon> cazuri = {
        {"filed 31 Oct", QDate(2007, 10, 31), afara, 50, 2, 0, {{69, 4}, {70, 4}}},
        {"filed long before: no lower date", QDate(2001, 3, 3), afara, 50, 2, 0, {{69, 4}, {70, 4}}},
        {"filed 31 Oct without aid", QDate(2007, 10, 31), afara, 0, 2, 0, {{69, 4}}},
        {"filed 1 Nov", QDate(2007, 11, 1), afara, 50, 2, 0, {{69, 5}, {70, 5}}},
        {"filed 30 Nov", QDate(2007, 11, 30), afara, 50, 2, 0, {{69, 5}, {70, 5}}},
        {"filed 1 Dec", QDate(2007, 12, 1), afara, 50, 2, 0, {}},
        {"month 31 Dec", QDate(2008, 5, 1), QDate(2007, 12, 31), 50, 2, 0, {{69, 6}, {70, 6}}},
        {"month 1 Jan of the next year", QDate(2008, 5, 1), QDate(2008, 1, 1), 50, 2, 0, {{69, 7}, {70, 7}}},
        {"January of the season's own year", QDate(2008, 5, 1), QDate(2007, 1, 15), 50, 2, 0, {}},
        {"29 Feb of a leap year", QDate(2008, 5, 1), QDate(2008, 2, 29), 50, 2, 0, {{69, 8}, {70, 8}}},
        {"31 Mar", QDate(2008, 5, 1), QDate(2008, 3, 31), 50, 2, 0, {{69, 9}, {70, 9}}},
        {"1 Apr", QDate(2008, 5, 1), QDate(2008, 4, 1), 50, 2, 0, {}},
        {"Oct and Jan of one application", QDate(2007, 10, 20), QDate(2008, 1, 10), 50, 2, 0,
         {{69, 4}, {70, 4}, {69, 7}, {70, 7}}},
        {"previous session in December, box clear", QDate(2008, 5, 1), QDate(2007, 12, 10), 50, 1, 0,
         {{69, 6}, {70, 6}}},
        {"previous session filed in October, box clear", QDate(2007, 10, 10), afara, 50, 1, 0, {{69, 4}, {70, 4}}},
        {"previous session in January, box clear", QDate(2008, 5, 1), QDate(2008, 1, 10), 50, 1, 0, {}},
        {"previous session in January, box ticked", QDate(2008, 5, 1), QDate(2008, 1, 10), 50, 1, 1,
         {{69, 7}, {70, 7}}},
        {"previous session's own January is not this season's", QDate(2008, 5, 1), QDate(2007, 1, 10), 50, 1, 1, {}},
    };
    for (const CazSezon& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        inc.exec(QStringLiteral("DELETE FROM Cereri"));
        inc.exec(QStringLiteral("DELETE FROM Sesiuni"));
        inc.exec(QStringLiteral("DELETE FROM Barem"));
        baza();
        CerereIncalzire x;
        x.id = 1;
        x.data = caz.data;
        x.dataCurenta = caz.dataCurenta;
        x.cuantum = caz.cuantum;
        x.sesiune = caz.sesiune;
        cerere(x);
        QMap<Celula, qint64> asteptat;
        for (const Celula& c : caz.asteptat)
            asteptat[c] = 1;
        EXPECT_EQ(calcul(caz.extrage).numarate(69, 70), asteptat);
    }
}

// 29 February of a year that has none is no date; 28 February of a common
// year closes its window.
TEST_F(Anexa4, FebruaryEndsOnItsLastDay)
{
    baza(2008); // January to March 2009
    CerereIncalzire x;
    x.id = 1;
    x.data = QDate(2009, 5, 1);
    x.dataCurenta = QDate(2009, 2, 28);
    cerere(x);
    x.id = 2;
    x.dataCurenta = QDate(2009, 3, 1);
    cerere(x);
    const Inregistrare r = calcul();
    EXPECT_EQ(r.valori.value({69, 8}), 1);
    EXPECT_EQ(r.valori.value({69, 9}), 1);
}

// Without AnActiv: a message, the season cells untouched, the rest counted.
TEST_F(Anexa4, AnEmptySeasonYearIsToldAndNotCounted)
{
    baza(std::nullopt);
    CerereIncalzire x;
    x.id = 1;
    x.cuantum = 50;
    cerere(x);
    const Inregistrare r = calcul();
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages().front().contains(QStringLiteral("AnActiv")));
    EXPECT_EQ(r.numarate(10, 65), celule({2}, 5, 2));
    for (int col = 4; col <= 9; ++col) {
        EXPECT_FALSE(r.scrieri.contains({69, col}));
        EXPECT_FALSE(r.scrieri.contains({70, col}));
    }
}

// The scale as the report lays it out.
TEST_F(Anexa4, ScaleFillsLabelsAndSlots)
{
    sesiune(2, 2007, true);
    barem(1, 2, BaremLemne, std::nullopt);
    barem(2, 2, {262, 190, 150, 120, 90, 70, 45, 25, 10}, 282.5);

    const BaremAnexa4 lemne = IncarcaBarem(inc, 1, 2);
    const std::array<QString, 9> intervale = {
        QStringLiteral("pana la 155,00"),  QStringLiteral("155,01 - 210,00"), QStringLiteral("210,01 - 260,00"),
        QStringLiteral("260,01 - 310,00"), QStringLiteral("310,01 - 355,00"), QStringLiteral("355,01 - 425,00"),
        QStringLiteral("425,01 - 480,00"), QStringLiteral("480,01 - 540,00"), QStringLiteral("540,01 - 615,00")};
    EXPECT_EQ(lemne.IntervaleBarem, intervale);
    const std::array<QString, 10> sloturiLemne = {"0,00",  "54,00", "50,00", "45,00", "40,00",
                                                          "36,00", "32,00", "28,00", "24,00", "16,00"};
    EXPECT_EQ(lemne.CuantumBarem, sloturiLemne);
    EXPECT_TRUE(sui->messages().isEmpty());

    const BaremAnexa4 gaz = IncarcaBarem(inc, 2, 2);
    const std::array<QString, 10> sloturiGaz = {"282,50", "262,00", "190,00", "150,00", "120,00",
                                                        "90,00",  "70,00",  "45,00",  "25,00",  "10,00"};
    EXPECT_EQ(gaz.CuantumBarem, sloturiGaz);
    EXPECT_EQ(gaz.sume[0], Currency::fromDouble(282.5));

    // A shorter scale after a longer one keeps nothing of the longer.
    inc.exec(QStringLiteral("INSERT INTO Barem (Tip, SesiuneID, \"min\", \"max\", Cuantum) VALUES "
                            "(3, 2, -1, 100, 70), (3, 2, 100.01, 200, 60)"));
    const BaremAnexa4 scurt = IncarcaBarem(inc, 3, 2);
    EXPECT_EQ(scurt.IntervaleBarem[1], QStringLiteral("100,01 - 200,00"));
    EXPECT_EQ(scurt.CuantumBarem[2], QStringLiteral("60,00"));
    for (int i = 2; i < 9; ++i)
        EXPECT_TRUE(scurt.IntervaleBarem[i].isEmpty()) << i;
    for (int i = 3; i < 10; ++i) {
        EXPECT_TRUE(scurt.CuantumBarem[i].isEmpty()) << i;
        EXPECT_FALSE(scurt.sume[i].has_value()) << i;
    }

    // No scale: the message, nothing filled.
    sui->clear();
    const BaremAnexa4 gol = IncarcaBarem(inc, 1, 7);
    EXPECT_EQ(sui->messages(), QStringList{QStringLiteral("Nu exista Baremul pentru perioada curenta")});
    EXPECT_TRUE(gol.gol());
    for (const QString& s : gol.CuantumBarem)
        EXPECT_TRUE(s.isEmpty());
}

// Ten rows: the first nine, and the clerk is told.
TEST_F(Anexa4, ATenthBracketIsLeftOutWithAMessage)
{
    sesiune(2, 2007, true);
    barem(1, 2, BaremLemne, std::nullopt);
    inc.exec(QStringLiteral("INSERT INTO Barem (Tip, SesiuneID, \"min\", \"max\", Cuantum) VALUES (1, 2, 615.01, 700, 8)"));
    const BaremAnexa4 b = IncarcaBarem(inc, 1, 2);
    EXPECT_EQ(b.CuantumBarem[9], QStringLiteral("16,00"));
    EXPECT_EQ(b.IntervaleBarem[8], QStringLiteral("540,01 - 615,00"));
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages().front().contains(QStringLiteral("primele 9")));
}

namespace {

class Anexa4Grila : public Anexa4 {
protected:
    Grid grila;
    StareAnexa4 stare;
    void SetUp() override
    {
        Anexa4::SetUp();
        stare.bd = &inc;
        stare.grid = &grila;
        stare.sesiune = Sesiune{2, 2007};
    }
    QString t(int r, int c) { return grila.Cell(r, c).Text(); }
    bool unit(int r1, int c1, int r2, int c2)
    {
        return grila.mergeAt(r1, c1) == grid::CellRange{r1, c1, r2, c2};
    }
};

} // namespace

// The frame's texts, merges, lines and heights, with the counts in place.
TEST_F(Anexa4Grila, FrameHoldsTheTextsAndTheCounts)
{
    primarie(QStringLiteral("Olt"), QStringLiteral("Valea Mare"), QStringLiteral("Ion Primarul"));
    baza();
    CerereIncalzire x;
    x.id = 1;
    x.cuantum = 45;
    x.nrLuni = 4;
    x.nrMembrii = 0;
    cerere(x);
    AfisAnexa4(1, stare);
    EXPECT_TRUE(sui->messages().isEmpty());
    EXPECT_TRUE(grila.AutoRedraw());
    EXPECT_EQ(grila.Rows(), 76);
    EXPECT_EQ(grila.Cols(), 13);

    const QDate azi = QDate::currentDate();
    const QList<std::tuple<int, int, QString>> texte = {
        {1, 2, "Primaria"}, {1, 3, "Valea Mare"}, {3, 6, "RAPORT STATISTIC"},
        {4, 2, "privind acordarea ajutoarelor pentru incalzirea locuintei cu lemne, carbuni, combustibili petrolieri"},
        {5, 5, "in luna"}, {5, 6, NumeLuni[azi.month()]}, {5, 8, "anul"}, {5, 9, QString::number(azi.year())},
        {7, 2, "Venit net mediu lunar pe membru de familie sau persoana singura (lei)"},
        {7, 4, "Cuantum ajutor incalzire (lei)"}, {7, 5, "Numar luni"}, {7, 6, "Numar beneficiari"},
        {8, 6, "Total din care"}, {8, 7, "Familii cu"}, {9, 7, "Persoana singura"}, {9, 11, "5 membri"},
        {9, 12, "> 5 membri"}, {10, 2, "pana la 155,00"}, {10, 4, "0,00"}, {15, 4, "54,00"}, {20, 2, "155,01 - 210,00"},
        {20, 4, "50,00"}, {55, 2, "540,01 - 615,00"}, {55, 4, "16,00"}, {10, 5, "5 luni"}, {14, 5, "1 luni"},
        {59, 5, "1 luni"}, {60, 5, "5 luni"}, {64, 5, "1 luni"}, {60, 2, "TOTAL"}, {65, 2, "TOTAL GENERAL"},
        {67, 4, "La data de"}, {68, 4, "31 oct."}, {68, 8, "28 febr."}, {68, 9, "31 mar."},
        {69, 2, "Numar total de cereri depuse"}, {70, 2, "Numar total ajutoare aprobate"},
        {72, 2, "3.2. Sume platite"}, {73, 2, "PLATI"}, {73, 4, "La inceputul sezonului rece"},
        {73, 9, "In luna martie"},
        // The counts: slot 3 (45), four months, a single person; filed 20 Oct
        // 2007, January's statement.
        {RandGrupa(3, 4), 6, "1"}, {RandGrupa(3, 4), 7, "1"}, {61, 6, "1"}, {65, 7, "1"}, {69, 4, "1"},
        {70, 7, "1"}, {RandGrupa(3, 4), 8, ""}, {65, 12, ""}, {69, 5, ""}};
    for (const auto& [r, c, text] : texte)
        EXPECT_EQ(t(r, c), text) << r << "," << c;

    EXPECT_TRUE(unit(1, 3, 1, 4));
    EXPECT_TRUE(unit(3, 6, 3, 8));
    EXPECT_TRUE(unit(4, 2, 4, 12));
    EXPECT_TRUE(unit(5, 6, 5, 7));
    EXPECT_TRUE(unit(5, 9, 5, 10));
    EXPECT_TRUE(unit(7, 2, 9, 3));
    EXPECT_TRUE(unit(7, 6, 7, 12));
    EXPECT_TRUE(unit(10, 2, 19, 3));
    EXPECT_TRUE(unit(10, 4, 14, 4));
    EXPECT_TRUE(unit(15, 4, 19, 4));
    EXPECT_TRUE(unit(50, 2, 54, 3));
    EXPECT_TRUE(unit(60, 2, 64, 4));
    EXPECT_TRUE(unit(65, 2, 65, 5));
    EXPECT_TRUE(unit(67, 2, 68, 3));
    EXPECT_TRUE(unit(67, 4, 67, 9));
    EXPECT_TRUE(unit(73, 2, 74, 3));

    EXPECT_EQ(grila.RowHeight(9), 32);
    EXPECT_EQ(grila.RowHeight(69), 32);
    EXPECT_EQ(grila.RowHeight(70), 32);
    EXPECT_EQ(grila.RowHeight(73), 64);
    EXPECT_EQ(grila.RowHeight(40), 16);
    EXPECT_EQ(grila.Column(1).Width(), 1);
    EXPECT_EQ(grila.Column(2).Width(), 63);
    EXPECT_EQ(grila.Column(5).Width(), 75);
    EXPECT_EQ(grila.Column(12).Width(), 60);
    EXPECT_EQ(grila.DefaultFont().name, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(grila.DefaultFont().bold);
    EXPECT_EQ(grila.alignment(40, 8), grid::Align::CenterMiddle);
    EXPECT_TRUE(grila.wrap(7, 2));

    // Thin lines round and inside the main table, thick round the season table.
    EXPECT_EQ(grila.hLine(7, 8), grid::Thin);
    EXPECT_EQ(grila.hLine(66, 12), grid::Thin);
    EXPECT_EQ(grila.vLine(40, 2), grid::Thin);
    EXPECT_EQ(grila.vLine(40, 13), grid::Thin);
    EXPECT_EQ(grila.vLine(40, 9), grid::Thin);
    EXPECT_EQ(grila.hLine(67, 5), grid::Thick);
    EXPECT_EQ(grila.hLine(69, 5), grid::Thick);
    EXPECT_EQ(grila.hLine(70, 5), grid::Thin);
    EXPECT_EQ(grila.vLine(69, 4), grid::Thick);
    EXPECT_EQ(grila.vLine(69, 5), grid::Thin);
    EXPECT_EQ(grila.vLine(69, 10), grid::Thick);
    EXPECT_EQ(grila.hLine(71, 9), grid::Thick);
    EXPECT_EQ(grila.vLine(74, 4), grid::Thick);
    EXPECT_EQ(grila.hLine(75, 6), grid::Thick);
    EXPECT_EQ(grila.hLine(2, 3), grid::Thin); // under the locality
    EXPECT_EQ(grila.hLine(6, 9), grid::Thin); // under the year

    // The window's arrays keep the scale.
    EXPECT_EQ(stare.CuantumBarem[1], QStringLiteral("54,00"));
    EXPECT_EQ(stare.IntervaleBarem[0], QStringLiteral("pana la 155,00"));
}

// On screen and in the workbook: a town-hall locality as long as the
// town-hall window takes (50 characters) shows whole and underlined, and the
// column headings head every printed page.
TEST_F(Anexa4Grila, LongLocalityWholeAndHeadingsOnEveryPage)
{
    const QString localitate = QStringLiteral("Sfantu Gheorghe-Dealul Mare al Judetului Covasna I");
    primarie(QStringLiteral("Covasna"), localitate, QStringLiteral("Ion"));
    baza();
    for (const Mediu mediu : {Mediu::Grila, Mediu::Foaie}) {
        SCOPED_TRACE(int(mediu));
        grid::Sheet f;
        RaportAnexa4(inc, BD(), f, mediu, {1, 2, 0}, QDate(2008, 1, 15));
        ASSERT_EQ(f.Cell(1, 3).Text(), localitate);
        const auto camp = f.mergeAt(1, 3);
        ASSERT_TRUE(camp);
        EXPECT_EQ(camp->r2, 1);
        int latime = 0;
        for (int c = camp->c1; c <= camp->c2; ++c) {
            latime += f.columnWidth(c);
            EXPECT_EQ(f.hLine(2, c), grid::Thin) << c;
        }
        EXPECT_GE(latime, grid::textWidth(localitate, f.cellFont(1, 3)));
        EXPECT_EQ(f.PageSetup().RepeatFirstRow, 7);
        EXPECT_EQ(f.PageSetup().RepeatLastRow, 9);
    }
}

// Printed from the window's grid, the beneficiaries' column headings head
// every page of their table and no page of the tables under it: a page that
// starts below the grand total shows no heading of the table above.
TEST_F(Anexa4Grila, TheHeadingsPrintOnlyOverTheirOwnTable)
{
    primarie(QStringLiteral("Covasna"), QStringLiteral("Valea Mare"), QStringLiteral("Ion"));
    baza();
    AfisAnexa4(1, stare);
    ASSERT_EQ(grila.PageSetup().RepeatUntilRow, 65);
    grila.PageSetup().PaperSize = grid::PaperA4;
    grila.PageSetup().Orientation = grid::Landscape;
    grila.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    // The scale's rows as high as long labels make them, until a page
    // starts below the grand total (the tables under it).
    std::optional<grid::PrintedPages> pagini;
    for (int inaltime = 20; inaltime <= 80 && !pagini; inaltime += 2) {
        for (int r = 10; r <= 64; ++r)
            grila.SetRowHeight(r, inaltime);
        grid::PrintedPages p(grila);
        for (int k = 2; k <= p.count(); ++k)
            if (p.span(k).firstRow > 65)
                pagini.emplace(grila);
    }
    ASSERT_TRUE(pagini) << "no page starts below the table";
    const QString pdf = dir.file(QStringLiteral("statistica.pdf"));
    ASSERT_TRUE(grid::renderPdf(pdf, *pagini));
    for (int p = 2; p <= pagini->count(); ++p) {
        SCOPED_TRACE(p);
        const QString text = test::pdfText(pdf, p, p);
        const bool inTabel = pagini->span(p).firstRow <= 65;
        EXPECT_EQ(text.contains(QStringLiteral("Numar beneficiari")), inTabel) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Familii cu")), inTabel);
    }
}

// A second run (a click of chkExtrage) draws a fresh report: nothing of a
// longer earlier fill stays; the gas report shows no wood bracket.
TEST_F(Anexa4Grila, ASecondRunShowsAFreshReport)
{
    baza();
    barem(2, 2, {262, 190, 150}, 282); // only the first three rows have amounts
    inc.exec(QStringLiteral("DELETE FROM Barem WHERE Tip = 2 AND Cuantum = 0"));
    grila.SetCols(20);
    grila.SetRows(120);
    grila.Cell(100, 15).SetText(QStringLiteral("vechi"));
    grila.Cell(30, 7).SetText(QStringLiteral("vechi"));
    grila.Range(30, 7, 31, 8).Merge();
    AfisAnexa4(1, stare);
    ASSERT_EQ(grila.Rows(), 76);
    ASSERT_EQ(grila.Cols(), 13);
    EXPECT_EQ(t(30, 7), QString());
    EXPECT_FALSE(grila.mergeAt(30, 7).has_value());
    EXPECT_EQ(t(55, 4), QStringLiteral("16,00"));

    sui->clear();
    AfisAnexa4(2, stare);
    EXPECT_EQ(t(4, 2), QStringLiteral("privind acordarea ajutoarelor pentru incalzirea locuintei cu gaz"));
    EXPECT_EQ(t(10, 4), QStringLiteral("282,00"));
    EXPECT_EQ(t(20, 4), QStringLiteral("190,00"));
    EXPECT_EQ(t(55, 4), QString());
    EXPECT_EQ(t(55, 2), QString());
    EXPECT_EQ(stare.CuantumBarem[9], QString());
}

// No town hall: its message, the locality empty, the report drawn in full.
// A failing query reaches the window (which empties the grid and tells it),
// and the grid redraws again.
TEST_F(Anexa4Grila, MissingTownHallAndFailuresAreTold)
{
    baza();
    AfisAnexa4(1, stare);
    EXPECT_EQ(sui->messages(),
              QStringList{QStringLiteral("Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!")});
    EXPECT_EQ(t(1, 3), QString());
    EXPECT_EQ(t(1, 2), QStringLiteral("Primaria"));
    EXPECT_EQ(t(73, 2), QStringLiteral("PLATI"));

    primarie(QStringLiteral("Olt"), QStringLiteral("Valea Mare"), QStringLiteral("Ion"));
    sui->clear();
    inc.exec(QStringLiteral("DROP TABLE Cereri"));
    EXPECT_THROW(AfisAnexa4(1, stare), DbError);
    EXPECT_TRUE(grila.AutoRedraw());

    // A kind other than 1 or 2 leaves the subject empty (a new heating file:
    // one that lacks a table is never completed).
    inc.close();
    ASSERT_TRUE(QFile::remove(incalzire::CaleFisier(dir.path())));
    incalzire::DeschideBaza(inc, dir.path());
    sui->clear();
    AfisAnexa4(3, stare);
    EXPECT_EQ(t(4, 2), QString());
    EXPECT_EQ(t(3, 6), QStringLiteral("RAPORT STATISTIC"));
}
