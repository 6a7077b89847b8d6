/*
 * Runs the calculation of the allowance on small made-up families and compares the amount, the
 * number of children counted and the messages. Most tests take the family of familie(), change a
 * few fields of it or of the in-memory reference data in DateFalse, and pass both to
 * CalculeazaCuantum. The tests of CalculCuantum go in one step earlier, with the working set, the
 * income as typed and the active month. That month is shared by the whole process, so these tests
 * set March 2015 and put the former month back. The last test fills the shared working set and
 * checks that emptying it clears the fields it filled.
 */
#include "application/calculcuantum.h"
#include "core/globals.h"
#include "household/workingset.h"
#include "support/testsupport.h"

#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// Short form for amounts in the tables below. The text must be one that Currency::parse accepts,
// because the result is read without a check.
Currency C(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// One row of the scale: for an application type, a number of children and an income class (suma),
// the factor (barem) that multiplies the ISR. With type 1, two children and class 0.4 in 2015 the
// factor is 0.328, and 0.328 x 525.5 = 172.364.
struct RandBarem {
    int tip;
    int nrPers;
    Currency suma;
    Currency barem;
    QDate inceput;
    // The last day the row is valid, that day included; a null date means the row is still open.
    QDate stop;
};

// The shipped scale: three legal scales, the two older ones closed.
std::vector<RandBarem> baremLegal()
{
    // Four scale rows written as one: b[0] to b[3] are the factors for one to four children.
    struct Linie { QDate inceput; QDate stop; int tip; const char* suma; const char* b[4]; };
    // Each scale starts the day after the one before it ends (30 June and 1 July 2013, 31 October
    // and 1 November 2014), so a date never fits two rows of the same type, class and count.
    const QDate s2012(2012, 1, 1), s2013(2013, 7, 1), s2014(2014, 11, 1);
    const QDate e2012(2013, 6, 30), e2013(2014, 10, 31);
    const Linie linii[] = {
        {s2012, e2012, 1, "0.4", {"0.06", "0.12", "0.18", "0.24"}},
        {s2012, e2012, 1, "0.74", {"0.05", "0.1", "0.15", "0.2"}},
        {s2012, e2012, 2, "0.4", {"0.1", "0.2", "0.3", "0.4"}},
        {s2012, e2012, 2, "0.74", {"0.09", "0.18", "0.27", "0.36"}},
        {s2013, e2013, 1, "0.4", {"0.08", "0.16", "0.24", "0.32"}},
        {s2013, e2013, 1, "1.06", {"0.066", "0.132", "0.198", "0.264"}},
        {s2013, e2013, 2, "0.4", {"0.13", "0.26", "0.39", "0.52"}},
        {s2013, e2013, 2, "1.06", {"0.12", "0.24", "0.36", "0.48"}},
        {s2014, {}, 1, "0.4", {"0.164", "0.328", "0.492", "0.656"}},
        {s2014, {}, 1, "1.06", {"0.15", "0.3", "0.45", "0.6"}},
        {s2014, {}, 2, "0.4", {"0.214", "0.428", "0.642", "0.856"}},
        {s2014, {}, 2, "1.06", {"0.204", "0.408", "0.612", "0.816"}},
    };
    // The 12 lines become 48 rows, one for each number of children from 1 to 4.
    std::vector<RandBarem> rows;
    for (const Linie& l : linii)
        for (int n = 1; n <= 4; ++n)
            rows.push_back({l.tip, n, C(l.suma), C(l.b[n - 1]), l.inceput, l.stop});
    return rows;
}

// Reference data held in memory; records what the calculation asked for.
struct DateFalse : DateCalculCuantum {
    // A case may replace, thin out or clear these rows before the calculation runs.
    std::vector<RandBarem> barem = baremLegal();
    // Value in EUR by goods item number. The numbers start at 11, so the quantity in BifeValori[i]
    // belongs to item i + 11.
    std::map<int, Currency> bife;
    // Both settings are texts, as the calculation has to read the numbers itself; an empty
    // optional stands for a row that does not exist. The thresholds are the lower and the upper
    // one, parted by a bar.
    std::optional<QString> isr = QStringLiteral("525.5");
    std::optional<QString> praguri = QStringLiteral("210.2|557.03");

    struct Cerere { int tip; int nrPers; Currency clasa; };
    std::vector<Cerere> cereriBarem;

    std::optional<Currency> Barem(int tip, int nrPers, Currency clasa, const QDate& data) override
    {
        // Noted before the search, so that a request with no matching row is recorded too.
        cereriBarem.push_back({tip, nrPers, clasa});
        // Both ends of the period count. An open row needs the isValid test, because a null QDate
        // compares as earlier than a real date and the row would never match.
        for (const RandBarem& r : barem)
            if (r.tip == tip && r.nrPers == nrPers && r.suma == clasa && r.inceput <= data
                && (!r.stop.isValid() || r.stop >= data))
                return r.barem;
        return std::nullopt;
    }
    std::optional<Currency> ValoareBifa(int nrBifa) override
    {
        const auto it = bife.find(nrBifa);
        // An item missing from the map gives no value at all, which the calculation must tell
        // apart from a value of 0.
        return it == bife.end() ? std::nullopt : std::optional<Currency>(it->second);
    }
    std::optional<QString> Isr() override { return isr; }
    std::optional<QString> PraguriVenit() override { return praguri; }
};

// A member without an 18th-birthday date and with all five flags clear; cases set the flags they
// need by name.
MembruCalcul adult(std::uint8_t rudenie = 1)
{
    return {rudenie, QDate(), 0, 0, 0, 0, 0};
}

// The default 18th birthday in 2030 lies far beyond the active month, so the child counts unless a
// case gives an earlier date or sets a school flag.
MembruCalcul copil(QDate data18 = QDate(2030, 5, 10), std::uint8_t rudenie = 3)
{
    return {rudenie, data18, 0, 0, 0, 0, 0};
}

// The worked family: two parents and two children, 200 lei per member,
// state date 15.03.2015, active month March 2015.
IntrareCalcul familie()
{
    IntrareCalcul in;
    // Kinship codes 1, 2, 3 and 3: only the last two are counted as children.
    in.Membri = {adult(1), adult(2), copil(), copil()};
    // Below the lower threshold of 210.2, hence class 0.4.
    in.VenitPeMembru = C("200");
    in.TipCerere = 1;
    // The state date chooses the scale rows and the thresholds, while the active month decides
    // whether a child is still under age. Cases with a 2013 state date therefore still count the
    // children as of March 2015.
    in.DataStare = QDate(2015, 3, 15);
    in.LunaSetata = 3;
    in.AnSetat = 2015;
    return in;
}

// The two texts are compared whole with what the calculation reports, so a change of wording there
// has to be made here as well.
const QString MesajVechi = QStringLiteral("Modificati Data statut de la 2012 in sus!");
const QString MesajExceptie = QStringLiteral("A aparut o exceptie in CalculCuantum. Sunati la 0700-111222");

// One row of the table: how the worked family and its reference data are altered, then the amount,
// the count and the messages expected.
struct Caz {
    const char* nume;
    std::function<void(IntrareCalcul&, DateFalse&)> pregateste;
    const char* cuantum;
    int nrCopii;
    QStringList mesaje;
};

// Keeps only the texts, in the order the messages were raised; icons and titles are checked in
// tests of their own.
QStringList texte(const RezultatCalcul& r)
{
    QStringList out;
    for (const MesajCalcul& m : r.Mesaje)
        out << m.Text;
    return out;
}

} // namespace

// Covers the rules one at a time, mostly in pairs on either side of a limit. A case that changes
// nothing that matters must still give 173, which is 172.364 rounded up.
TEST(CalculeazaCuantum, TableOfCases)
{
    const Caz cazuri[] = {
        // Worked examples.
        {"two children, class 0.4, 172.364 rounded up", [](auto&, auto&) {}, "173", 2, {}},
        {"20% reduction of one child", [](auto& in, auto&) { in.Membri[3].Diminuare20 = 1; }, "156", 2, {}},
        {"240 lei per member is class 1.06: 0.3 x 525.5 = 157.65",
         [](auto& in, auto&) { in.VenitPeMembru = C("240"); }, "158", 2, {}},
        {"2013, ISR 500, single parent, three children, class 0.74",
         [](auto& in, auto& d) {
             // In March 2013 the income classes end at 200 and 370, so 250 lei is class 0.74. The
             // factor for type 2 and three children is 0.27, and 0.27 x 500 = 135.
             in.Membri = {adult(1), copil(), copil(), copil()};
             in.TipCerere = 2;
             in.VenitPeMembru = C("250");
             in.DataStare = QDate(2013, 3, 15);
             d.isr = "500";
         },
         "135", 3, {}},
        {"goods worth 2600 EUR in a family of three",
         [](auto& in, auto& d) {
             // Index 4 is item 15: 2 x 1300 = 2600 EUR, above the 2500 allowed to a family. The
             // child is still counted although the amount is 0.
             in.Membri = {adult(1), adult(2), copil()};
             in.BifeValori[4] = C("2");
             d.bife[15] = C("1300");
         },
         "0", 1, {}},

        // Counting children on the first day of the active month.
        {"18th birthday on the first of the active month counts",
         [](auto& in, auto&) { in.Membri = {adult(), copil(QDate(2015, 3, 1))}; }, "87", 1, {}},
        {"18th birthday on the last day of the month before does not count",
         [](auto& in, auto&) { in.Membri = {adult(), copil(QDate(2015, 2, 28))}; }, "0", 0, {}},
        {"a child with no 18th-birthday date does not count",
         [](auto& in, auto&) { in.Membri = {adult(), copil(QDate())}; }, "0", 0, {}},
        {"an adult with a future date does not count",
         [](auto& in, auto&) { in.Membri = {adult(4), copil(QDate(2030, 1, 1), 5)}; }, "0", 0, {}},
        {"kinship codes 6 to 10 are children",
         [](auto& in, auto&) {
             // The first and the last code of the range, each with a date in the future; together
             // they give the amount for two children.
             in.Membri = {adult(), copil(QDate(2030, 1, 1), 6), copil(QDate(2030, 1, 1), 10)};
         },
         "173", 2, {}},
        {"a repeating child is not counted but its reduction applies",
         [](auto& in, auto&) {
             // The two other children keep the amount at 173. The reduction is 20 % of the
             // one-child amount, 0.2 x 86.182 = 17.2364, which rounds to 17 and leaves 156.
             MembruCalcul c = copil();
             c.Repetent = 1;
             c.Diminuare20 = 1;
             in.Membri.push_back(c);
         },
         "156", 2, {}},
        {"left school or over 20 absences: not counted",
         [](auto& in, auto&) {
             // Either flag alone takes a child out of the count, so none of the two is left and
             // the amount is 0 without a message.
             in.Membri[2].Abandon = 1;
             in.Membri[3].Peste20abs = 1;
         },
         "0", 0, {}},
        {"five children use the four-children row: 0.656 x 525.5 = 344.728",
         [](auto& in, auto&) {
             // The count reported stays 5, while the scale is asked for its highest row, the one
             // for four.
             for (int k = 0; k < 3; ++k)
                 in.Membri.push_back(copil());
         },
         "345", 5, {}},
        {"no member at all", [](auto& in, auto&) { in.Membri.clear(); }, "0", 0, {}},

        // Income classes.
        {"new thresholds: exactly the lower one is class 0.4",
         [](auto& in, auto&) { in.VenitPeMembru = C("210.2"); }, "173", 2, {}},
        {"new thresholds: exactly the upper one is class 1.06",
         [](auto& in, auto&) { in.VenitPeMembru = C("557.03"); }, "158", 2, {}},
        {"new thresholds: above the upper one", [](auto& in, auto&) { in.VenitPeMembru = C("557.0301"); },
         "0", 2, {}},
        {"old thresholds: exactly 200 is class 0.4 (0.12 x 525.5 = 63.06)",
         [](auto& in, auto&) { in.DataStare = QDate(2013, 6, 30); }, "64", 2, {}},
        {"old thresholds: exactly 370 is class 0.74 (0.1 x 525.5 = 52.55)",
         [](auto& in, auto&) {
             // The state date is the last day of the old thresholds; 370 itself still belongs to
             // the class, and 0.1 x 525.5 = 52.55 becomes 53.
             in.DataStare = QDate(2013, 6, 30);
             in.VenitPeMembru = C("370");
         },
         "53", 2, {}},
        {"old thresholds: above 370",
         [](auto& in, auto&) {
             // One ten-thousandth above the limit is enough to lose the right, so incomes must not
             // be rounded before they are compared.
             in.DataStare = QDate(2013, 6, 30);
             in.VenitPeMembru = C("370.0001");
         },
         "0", 2, {}},
        {"old thresholds do not read the stored thresholds",
         [](auto& in, auto& d) {
             // With the stored thresholds gone, a later state date would give a message and 0;
             // here 200 and 370 apply and the amount is the usual 64.
             in.DataStare = QDate(2013, 6, 30);
             d.praguri.reset();
         },
         "64", 2, {}},
        {"1 July 2013 uses the new thresholds: 250 lei is class 1.06 (0.132 x 525.5 = 69.366)",
         [](auto& in, auto&) {
             // The first day of the new thresholds: 250 lies between 210.2 and 557.03. The scale
             // changes on the same day, so the factor comes from the rows that start in July 2013.
             in.DataStare = QDate(2013, 7, 1);
             in.VenitPeMembru = C("250");
         },
         "70", 2, {}},
        {"30 June 2013 uses the old ones: 250 lei is class 0.74",
         [](auto& in, auto&) {
             in.DataStare = QDate(2013, 6, 30);
             in.VenitPeMembru = C("250");
         },
         "53", 2, {}},

        // Goods.
        {"exclusion items all clear", [](auto& in, auto&) { in.Bife = "0000000000"; }, "173", 2, {}},
        {"last exclusion item ticked", [](auto& in, auto&) { in.Bife = "0000000001"; }, "0", 2, {}},
        {"a single member with goods worth exactly 1000 EUR",
         [](auto& in, auto& d) {
             // One member alone has the lower goods limit of 1000 EUR, and 4 x 250 reaches it
             // exactly, which is still allowed. The amount is 0.164 x 525.5 = 86.182, rounded up
             // to 87.
             in.Membri = {copil()};
             in.BifeValori[0] = C("4");
             d.bife[11] = C("250");
         },
         "87", 1, {}},
        {"a single member with goods worth 1000.01 EUR",
         [](auto& in, auto& d) {
             // The extra cent comes from index 74, item 85, so the case also proves that the last
             // item is added to the total.
             in.Membri = {copil()};
             in.BifeValori[0] = C("4");
             in.BifeValori[74] = C("0.01");
             d.bife[11] = C("250");
             d.bife[85] = C("1");
         },
         "0", 1, {}},
        {"a family with goods worth exactly 2500 EUR",
         [](auto& in, auto& d) {
             // 2.5 x 1000 = 2500 EUR: quantities may have decimals, and the family limit itself is
             // allowed.
             in.BifeValori[1] = C("2.5");
             d.bife[12] = C("1000");
         },
         "173", 2, {}},
        {"a family with goods worth 2500.01 EUR",
         [](auto& in, auto& d) {
             in.BifeValori[1] = C("2.5");
             in.BifeValori[2] = C("1");
             d.bife[12] = C("1000");
             d.bife[13] = C("0.01");
         },
         "0", 2, {}},
        {"a goods item missing from the list is worth nothing, after a message",
         [](auto& in, auto& d) {
             // Index 9 is item 20, which has no value in the map. It adds nothing, item 14 adds
             // 100 EUR, and the calculation goes on to the full amount.
             in.BifeValori[9] = C("5");
             in.BifeValori[3] = C("1");
             d.bife[14] = C("100");
         },
         "173", 2, {MesajBunNecunoscut(20)}},

        // ISR.
        {"ISR 500 leaves a fractional amount as it is",
         [](auto& in, auto& d) {
             // The single open row makes 0.1234 x 500 = 61.7. Rounding up starts only with an ISR
             // above 500, so the fraction stays.
             d.isr = "500";
             d.barem = {{1, 2, C("0.4"), C("0.1234"), QDate(2012, 1, 1), {}}};
             (void)in;
         },
         "61.7", 2, {}},
        {"ISR 500.01 rounds it up (61.701234)",
         [](auto&, auto& d) {
             d.isr = "500.01";
             d.barem = {{1, 2, C("0.4"), C("0.1234"), QDate(2012, 1, 1), {}}};
         },
         "62", 2, {}},
        {"no ISR row means 500",
         [](auto&, auto& d) {
             // With the default 525.5 the result would be 64.8467, rounded up to 65; 61.7 shows
             // that 500 was taken instead.
             d.isr.reset();
             d.barem = {{1, 2, C("0.4"), C("0.1234"), QDate(2012, 1, 1), {}}};
         },
         "61.7", 2, {}},

        // Reductions.
        {"two reductions of 8.6 subtract 17",
         [](auto& in, auto& d) {
             // The one-child amount is 0.086 x 500 = 43, and 20 % of it is 8.6. The sum 17.2 is
             // rounded, not each part: 100 - 17 = 83, where rounding 8.6 twice would take off 18.
             d.isr = "500";
             d.barem = {{1, 1, C("0.4"), C("0.086"), QDate(2012, 1, 1), {}},
                        {1, 2, C("0.4"), C("0.2"), QDate(2012, 1, 1), {}}};
             in.Membri[2].Diminuare20 = 1;
             in.Membri[3].Diminuare20 = 1;
         },
         "83", 2, {}},
        {"a reduction of 16.5 subtracts 16",
         [](auto& in, auto& d) {
             // Half of 0.066 x 500 = 33 is 16.5. A half goes to the even neighbour, 16, so 100 -
             // 16 = 84.
             d.isr = "500";
             d.barem = {{1, 1, C("0.4"), C("0.066"), QDate(2012, 1, 1), {}},
                        {1, 2, C("0.4"), C("0.2"), QDate(2012, 1, 1), {}}};
             in.Membri[2].Diminuare50 = 1;
         },
         "84", 2, {}},
        {"a reduction of 17.5 subtracts 18",
         [](auto& in, auto& d) {
             // The other side of the same rule: half of 35 is 17.5, whose even neighbour is 18.
             // The two cases together rule out both rounding halves up and rounding them down.
             d.isr = "500";
             d.barem = {{1, 1, C("0.4"), C("0.07"), QDate(2012, 1, 1), {}},
                        {1, 2, C("0.4"), C("0.2"), QDate(2012, 1, 1), {}}};
             in.Membri[2].Diminuare50 = 1;
         },
         "82", 2, {}},
        {"both reductions on one child: 70 % of 86.182 = 60.3274",
         [](auto& in, auto&) {
             // The percentages are added, not applied one after the other, which would give 60 %.
             // 60.3274 rounds to 60, and 173 - 60 = 113.
             in.Membri[3].Diminuare20 = 1;
             in.Membri[3].Diminuare50 = 1;
         },
         "113", 2, {}},
        {"reductions never take the amount below 0",
         [](auto& in, auto&) {
             // One child is counted, worth 87. The three who left school are not, yet each takes
             // off 60.3274, about 181 in all, so the difference would be negative.
             in.Membri = {adult(), copil()};
             for (int k = 0; k < 3; ++k) {
                 MembruCalcul c = copil();
                 c.Abandon = 1;
                 c.Diminuare20 = 1;
                 c.Diminuare50 = 1;
                 in.Membri.push_back(c);
             }
         },
         "0", 1, {}},

        // Scale rows and application types.
        {"single-parent family: 0.428 x 525.5 = 224.914", [](auto& in, auto&) { in.TipCerere = 2; }, "225", 2,
         {}},
        {"no application type chosen", [](auto& in, auto&) { in.TipCerere = 0; }, "0", 2, {}},
        {"state date in 2011 without a scale row", [](auto& in, auto&) { in.DataStare = QDate(2011, 12, 31); },
         "0", 2, {MesajVechi}},
        {"state date in 2013 without a scale row",
         [](auto& in, auto& d) {
             // From 2012 on a missing row ends in the general message; the text that asks for a
             // later date is for state dates before 2012, as in the case above.
             in.DataStare = QDate(2013, 3, 15);
             d.barem.clear();
         },
         "0", 2, {MesajExceptie}},
        {"a missing one-child row with a reduction to apply",
         [](auto& in, auto& d) {
             // The row for two children is still there, but without the one-child row the
             // reduction cannot be worked out, and the whole amount becomes 0.
             std::erase_if(d.barem, [](const RandBarem& r) { return r.nrPers == 1; });
             in.Membri[2].Diminuare20 = 1;
         },
         "0", 2, {MesajExceptie}},

        // Thresholds and ISR that cannot be read.
        {"no thresholds row", [](auto&, auto& d) { d.praguri.reset(); }, "0", 2, {"PRAGURI_VENIT nu exista!"}},
        {"empty thresholds", [](auto&, auto& d) { d.praguri = " "; }, "0", 2, {"Nu sunt definite praguri venit!"}},
        {"thresholds without a bar", [](auto&, auto& d) { d.praguri = "210.2"; }, "0", 2,
         {"Format praguri gresit!"}},
        {"thresholds that are not numbers", [](auto&, auto& d) { d.praguri = "|"; }, "0", 2,
         {"Format praguri gresit!\nPragurile trebuie sa fie numere."}},
        {"an ISR that is not a number", [](auto&, auto& d) { d.isr = "abc"; }, "0", 2,
         {"Valoarea ISR din DateGen nu este un numar: abc"}},
    };

    for (const Caz& c : cazuri) {
        // Names the case in each failure below, since all of them report the same lines.
        SCOPED_TRACE(c.nume);
        // A new family and new reference data for each case, so that no change carries over to the
        // next.
        IntrareCalcul in = familie();
        DateFalse date;
        c.pregateste(in, date);
        const RezultatCalcul r = CalculeazaCuantum(in, date);
        // Compared as text, which also checks that 61.7 is shown without padding zeros.
        EXPECT_EQ(r.Cuantum.toPlainString(), QString::fromLatin1(c.cuantum));
        EXPECT_EQ(r.NrCopii, c.nrCopii);
        EXPECT_EQ(texte(r), c.mesaje);
    }
}

// Looks at the requests rather than at the amount: which rows are asked for, and in what order.
TEST(CalculeazaCuantum, AsksForTheScaleRowOfTheClassAndCount)
{
    IntrareCalcul in = familie();
    in.VenitPeMembru = C("240");
    in.Membri[2].Diminuare20 = 1;
    // Six children in all, so the first request must be capped at 4.
    for (int k = 0; k < 4; ++k)
        in.Membri.push_back(copil());
    DateFalse date;
    CalculeazaCuantum(in, date);
    ASSERT_EQ(date.cereriBarem.size(), 2u);
    EXPECT_EQ(date.cereriBarem[0].nrPers, 4);
    EXPECT_EQ(date.cereriBarem[0].clasa, C("1.06"));
    // The second request is for the reduction: it is based on the amount for one child, in the
    // same income class as the family.
    EXPECT_EQ(date.cereriBarem[1].nrPers, 1);
    EXPECT_EQ(date.cereriBarem[1].clasa, C("1.06"));

    // Without a type nothing is asked of the scale.
    date.cereriBarem.clear();
    // The list only grows, so it is emptied before the second run.
    in.TipCerere = 0;
    CalculeazaCuantum(in, date);
    EXPECT_TRUE(date.cereriBarem.empty());
}

TEST(CalculeazaCuantum, ThresholdMessagesAreErrors)
{
    IntrareCalcul in = familie();
    DateFalse date;
    // A lower threshold without a bar or an upper one, which stops the calculation with one
    // message.
    date.praguri = "210.2";
    const RezultatCalcul r = CalculeazaCuantum(in, date);
    // An assertion that ends the test, because the lines after it read the first message.
    ASSERT_EQ(r.Mesaje.size(), 1u);
    EXPECT_EQ(r.Mesaje[0].Icon, MsgIcon::Critical);
    EXPECT_EQ(r.Mesaje[0].Titlu, QString("Eroare"));
}

// Guards against a total that wraps round or is pulled down by a negative item, and so would slip
// under the 2500 EUR limit.
TEST(CalculeazaCuantum, GoodsThatDoNotFitOrAreNegativeNeverGrantTheAllowance)
{
    // The worked family would get 173 lei; every case here must give 0 and
    // one error naming the goods item.
    struct CazBunuri {
        const char* nume;
        std::function<void(IntrareCalcul&, DateFalse&)> pregateste;
        // A part of the expected message: the number of the item at which the total was given up.
        const char* inMesaj;
    };
    const CazBunuri cazuri[] = {
        {"a pasted 13-digit ID number as a quantity",
         [](auto& in, auto& d) {
             // 1234567890123 x 1300 is about 1.6e15, too large for an amount already at the first
             // item.
             in.BifeValori[4] = C("1234567890123");
             d.bife[15] = C("1300");
         },
         "Nr 15"},
        {"75 items at 9e14 EUR each: the total does not fit",
         [](auto& in, auto& d) {
             // Item 11 alone, 9e14, still fits. Adding item 12 makes 1.8e15, which does not, so
             // the message names item 12.
             for (std::size_t i = 0; i < in.BifeValori.size(); ++i) {
                 in.BifeValori[i] = C("1");
                 d.bife[static_cast<int>(i) + 11] = C("900000000000000");
             }
         },
         "Nr 12"},
        {"a negative value in the goods list is not subtracted",
         [](auto& in, auto& d) {
             // Subtracting would give -5000 + 3000 = -2000 EUR, below the limit, and the family
             // would be paid.
             in.BifeValori[0] = C("1");
             in.BifeValori[1] = C("1");
             d.bife[11] = C("-5000");
             d.bife[12] = C("3000");
         },
         "Nr 11"},
        {"a negative quantity is not subtracted",
         [](auto& in, auto& d) {
             // The same with the sign on the quantity: -10 x 1000 + 3000 = -7000 EUR.
             in.BifeValori[0] = C("-10");
             in.BifeValori[1] = C("1");
             d.bife[11] = C("1000");
             d.bife[12] = C("3000");
         },
         "Nr 11"},
    };
    for (const CazBunuri& c : cazuri) {
        IntrareCalcul in = familie();
        DateFalse date;
        c.pregateste(in, date);
        const RezultatCalcul r = CalculeazaCuantum(in, date);
        EXPECT_EQ(r.Cuantum, Currency()) << c.nume;
        ASSERT_EQ(r.Mesaje.size(), 1u) << c.nume;
        EXPECT_TRUE(r.Mesaje[0].Text.contains(QString::fromLatin1(c.inMesaj))) << c.nume << ": "
                                                                              << r.Mesaje[0].Text.toStdString();
        EXPECT_EQ(r.Mesaje[0].Icon, MsgIcon::Critical) << c.nume;
    }

    // Reference data too large for an amount ends in the calculation's own message, never a wrong amount.
    IntrareCalcul in = familie();
    DateFalse date;
    // The factor fits as an amount by itself, but its product with the ISR of 525.5 does not.
    date.barem = {{1, 2, C("0.4"), C("900000000000000"), QDate(2012, 1, 1), {}}};
    const RezultatCalcul r = CalculeazaCuantum(in, date);
    EXPECT_EQ(r.Cuantum, Currency());
    EXPECT_EQ(texte(r), QStringList{MesajExceptie});
}

TEST(CalculBarem, ANegativeStoredIncomeIsInNoClass)
{
    // The recalculation reads stored incomes: a negative one never reaches
    // the lowest class (the highest amount).
    DateFalse date;
    std::vector<MesajCalcul> mesaje;
    IntrareBarem in;
    in.TipCerere = 1;
    in.Data = QDate(2015, 3, 15);
    in.NrCopii = 2;
    in.VenitPeMembru = C("-5000");
    const RezultatBarem negativ = CalculBarem(in, date, mesaje);
    // Having no class is an ordinary outcome, told by the state and not by a message.
    EXPECT_EQ(negativ.Stare, StareBarem::FaraClasa);
    EXPECT_EQ(negativ.Cuantum, Currency());
    // The same input with a valid income gives the usual amount, so the 0 above comes from the
    // sign alone. The message list is shared by both calls and must stay empty.
    in.VenitPeMembru = C("200");
    EXPECT_EQ(CalculBarem(in, date, mesaje).Cuantum, C("173"));
    EXPECT_TRUE(mesaje.empty());
}

namespace {
// The active month March 2015 for the life of the object.
struct Martie2015 {
    // The initializers run before the constructor's body, so the former month is read before it is
    // overwritten.
    std::uint8_t luna = lunaActiva().Luna;
    std::int16_t an = lunaActiva().An;
    Martie2015()
    {
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2015;
    }
    ~Martie2015()
    {
        lunaActivaInMemorie().Luna = luna;
        lunaActivaInMemorie().An = an;
    }
};
} // namespace

// The income is typed text here. A decimal comma is accepted; a thousands separator, letters or a
// minus sign give 0 and one message.
TEST(CalculCuantum, IncomeTextThatIsNotOnePlainNumberOrIsNegativeGivesNothing)
{
    test::ScopedUi sui;
    Martie2015 martie;
    // The worked family: two parents, two children.
    SetLucruCerere set;
    set.MembriCerere.resize(4);
    const std::uint8_t rudenii[] = {1, 2, 3, 3};
    for (std::size_t i = 0; i < 4; ++i) {
        set.MembriCerere[i].RudenieID = rudenii[i];
        // Only the two children get an 18th-birthday date; the parents keep the null one.
        if (rudenii[i] == 3)
            set.MembriCerere[i].Data18Ani = QDate(2030, 5, 10);
    }
    DateFalse date;

    struct CazVenit {
        const char* text;
        const char* cuantum;
        const char* mesaj; // nullptr: none
    };
    // An empty text counts as an income of 0, the lowest class, hence 173. "1.234,56" and "1 234"
    // are refused, not guessed at.
    const CazVenit cazuri[] = {
        {"200", "173", nullptr},
        {"200,00", "173", nullptr},
        {"", "173", nullptr}, // no income typed is 0
        {"1.234,56", "0", "Venitul pe membru de familie nu este un numar!"},
        {"1 234", "0", "Venitul pe membru de familie nu este un numar!"},
        {"abc", "0", "Venitul pe membru de familie nu este un numar!"},
        {"-5000", "0", "Venitul pe membru de familie nu poate fi negativ!"},
    };
    for (const CazVenit& c : cazuri) {
        // The recorded messages are cleared so that each case sees only its own.
        sui->clear();
        EXPECT_EQ(CalculCuantum(set, QString::fromLatin1(c.text), 1, QDate(2015, 3, 15), date).Cuantum, C(c.cuantum))
            << c.text;
        EXPECT_EQ(sui->messages(), c.mesaj ? QStringList{QString::fromLatin1(c.mesaj)} : QStringList()) << c.text;
    }
}

TEST(CalculCuantum, EditorEntryReadsTheWorkingSetAndTheActiveMonth)
{
    test::ScopedUi sui;
    const std::uint8_t luna = lunaActiva().Luna;
    const std::int16_t an = lunaActiva().An;
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2015;

    SetLucruCerere set;
    MembruCerere parinte;
    parinte.RudenieID = 1;
    MembruCerere c1;
    c1.RudenieID = 3;
    // On 1 March, the day at which the active month counts children, this one turns 18 and still
    // counts; the one below turned 18 a day earlier and does not.
    c1.Data18Ani = QDate(2015, 3, 1);
    MembruCerere c2 = c1;
    c2.Data18Ani = QDate(2015, 2, 28);
    // Not counted, but the reduction still applies: 20 % of 86.182 rounds to 17.
    c2.Diminuare20 = 1;
    set.MembriCerere = {parinte, parinte, c1, c2};
    set.MembriCerere[1].RudenieID = 2;
    set.BifeValori[9] = C("1");   // item 20, missing from the list
    DateFalse date;

    // One child counted (the other is 18 before March): 86.182 -> 87, less 17.
    const RezultatCalcul r = CalculCuantum(set, "200", 1, QDate(2015, 3, 15), date);
    EXPECT_EQ(r.Cuantum, C("70"));
    EXPECT_EQ(r.NrCopii, 1);
    // Checked before the next calls, which run on the same set with the unknown item still in it.
    EXPECT_EQ(sui->messages(), QStringList{MesajBunNecunoscut(20)});

    // The income text is read as a number; above the upper threshold, no right.
    EXPECT_EQ(CalculCuantum(set, "600.5", 1, QDate(2015, 3, 15), date).Cuantum, Currency());

    // Without a child counted the count is 0.
    lunaActivaInMemorie().Luna = 4;
    const RezultatCalcul fara = CalculCuantum(set, "200", 1, QDate(2015, 3, 15), date);
    EXPECT_EQ(fara.Cuantum, Currency());
    EXPECT_EQ(fara.NrCopii, 0);

    // The failed expectations above do not end the test, so the month is put back in that case
    // too.
    lunaActivaInMemorie().Luna = luna;
    lunaActivaInMemorie().An = an;
}

// Works on the process-wide set, which the next application reuses; a value left behind would
// enter its calculation.
TEST(SetLucruCerere, EmptyingLeavesNothingOfThePreviousApplication)
{
    SetLucruCerere& set = SetLucru();
    MembruCerere m;
    m.Nume = "Pop";
    m.Adeverinte.push_back({});
    set.MembriCerere.push_back(m);
    // Entries inside the arrays are filled as well, among them the last goods quantity, so that
    // emptying only the first ones would be noticed.
    set.LocuinteCerere[3] = {4, true};
    set.LocuintaCerere.NrPolita = "X1";
    set.LocuintaCerere.DataStopPolita = QDate(2020, 1, 1);
    set.VenituriCerere[78] = C("5");
    set.BifeValori[74] = C("1");
    set.Bife = "01";
    set.ActeBife = "1";
    set.LunaGospod = 7;
    set.Gospodarire = 1;
    set.Goleste();
    EXPECT_TRUE(set.MembriCerere.empty());
    EXPECT_EQ(set.LocuinteCerere[3].Cod, 0);
    EXPECT_FALSE(set.LocuinteCerere[3].Bifat);
    EXPECT_TRUE(set.LocuintaCerere.NrPolita.isEmpty());
    EXPECT_FALSE(set.LocuintaCerere.DataStopPolita.isValid());
    EXPECT_TRUE(set.VenituriCerere[78].isZero());
    EXPECT_TRUE(set.BifeValori[74].isZero());
    EXPECT_TRUE(set.Bife.isEmpty());
    EXPECT_TRUE(set.ActeBife.isEmpty());
    EXPECT_EQ(set.LunaGospod, 0);
    EXPECT_EQ(set.Gospodarire, 0);
}
