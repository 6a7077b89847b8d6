// The statement selections over the shared heating fixture: which
// applications each kind takes, the filter, the subscriber code compared as
// itself, and the order lists.

#include "heating/selectii.h"
#include "support/incalzire.h"

#include <functional>
#include <set>

using namespace kestrova;
using namespace kestrova::incalzire;

namespace {

// Picks which of the three selection functions a case calls; both the parameterized test and the
// stored-text test at the end switch on it.
enum class Sel { Lemne, Gaz, Colectiv };

// One call of a selection function and the applications it must return. The kind goes to the
// function unchanged, and the code is read for the collective selection alone, so the wood and
// individual gas cases leave it empty.
struct CazSelectie {
    const char* nume;
    Sel sel;
    std::uint8_t tip;
    bool extrage;
    const char* cod;
    // 0 stands for no archive chosen: kind 5 with 0 expects no rows at all, while the same kind
    // with 5 expects 103 and 111.
    qint64 arhiva;
    std::set<qint64> asteptat;
};

// GoogleTest finds this overload by the argument's type and shows the case's name on failure;
// without it the struct would be dumped as raw bytes.
void PrintTo(const CazSelectie& c, std::ostream* os) { *os << c.nume; }

using SelectiiIncalzire = test::FixtureIncalzire;

class Selectii : public test::FixtureIncalzire, public ::testing::WithParamInterface<CazSelectie> {};

// Reduces a result to its CerereID values. A set forgets order and repeats, so comparing with it
// tests membership only; the order lists are tested through a vector instead.
std::set<qint64> chei(const Rows& r)
{
    std::set<qint64> s;
    for (const Row& x : r)
        s.insert(x.integer(QStringLiteral("CerereID")));
    return s;
}

TEST_P(Selectii, TakeTheRowsOfTheirKind)
{
    // The expected ids in the case table are those of the shared data this call puts in, so it has
    // to come before any selection.
    Standard();
    const CazSelectie& c = GetParam();
    ParametriSelectie p;
    p.sesiune = 2;
    p.luna = 1;
    p.extrage = c.extrage;
    p.arhiva = c.arhiva;
    Rows r;
    // Only the collective selection takes a subscriber code; it is decoded as UTF-8 from the
    // case's char pointer.
    switch (c.sel) {
    case Sel::Lemne:
        r = SqlStatLemne(inc, c.tip, p);
        break;
    case Sel::Gaz:
        r = SqlStatGaz(inc, c.tip, p);
        break;
    case Sel::Colectiv:
        r = SqlStatGazColectiv(inc, c.tip, QString::fromUtf8(c.cod), p);
        break;
    }
    EXPECT_EQ(chei(r), c.asteptat);
}

// Cases are best read in pairs. With extrage, gas kinds 1, 4 and 7 gain row 204, while kind 3
// stays at 201 and 202. The codes "A_1", "A*1" and "%" would all match "A%1" if a code were
// treated as a pattern, so each must give nothing. Archive 7 gives 305 for an empty code and for
// "O'N" alike. The names become test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cazuri, Selectii,
    ::testing::Values(
        // Wood: the month's current rows, 0 and Null alike not archived; no
        // amount (0 or Null) stays out.
        CazSelectie{"lemneCentralizator", Sel::Lemne, 1, false, "", 0, {101, 102, 104, 105, 106}},
        CazSelectie{"lemnePlata", Sel::Lemne, 11, true, "", 0, {101, 102, 104, 105, 106}},
        // Decisions: not archived means 0 or Null here too.
        CazSelectie{"lemnePozitive", Sel::Lemne, 3, false, "", 0, {104, 108}},
        CazSelectie{"lemneNegative", Sel::Lemne, 4, false, "", 0, {105}},
        CazSelectie{"lemneArhivat", Sel::Lemne, 5, false, "", 5, {103, 111}},
        CazSelectie{"lemnePlataArhivata", Sel::Lemne, 12, false, "", 5, {103, 111}},
        CazSelectie{"lemneArhivaNealeasa", Sel::Lemne, 5, false, "", 0, {}},
        CazSelectie{"lemneTipNecunoscut", Sel::Lemne, 7, false, "", 0, {}},
        // Individual gas, with and without chkExtrage.
        CazSelectie{"gazCentralizator", Sel::Gaz, 1, false, "", 0, {201, 202, 203}},
        CazSelectie{"gazCentralizatorExtrage", Sel::Gaz, 1, true, "", 0, {201, 202, 203, 204}},
        CazSelectie{"gazPlata", Sel::Gaz, 11, false, "", 0, {201, 202, 203}},
        CazSelectie{"gazNoi", Sel::Gaz, 3, false, "", 0, {201, 202}},
        CazSelectie{"gazNoiExtrage", Sel::Gaz, 3, true, "", 0, {201, 202}},
        CazSelectie{"gazModificari", Sel::Gaz, 4, false, "", 0, {203}},
        CazSelectie{"gazModificariExtrage", Sel::Gaz, 4, true, "", 0, {203, 204}},
        CazSelectie{"gazIncetari", Sel::Gaz, 6, false, "", 0, {205}},
        CazSelectie{"gazToti", Sel::Gaz, 7, false, "", 0, {201, 202, 203, 301, 302, 303, 304}},
        CazSelectie{"gazTotiExtrage", Sel::Gaz, 7, true, "", 0, {201, 202, 203, 204, 301, 302, 303, 304}},
        CazSelectie{"gazArhivat", Sel::Gaz, 5, false, "", 6, {206}},
        CazSelectie{"gazTipNecunoscut", Sel::Gaz, 2, false, "", 0, {}},
        // Collective: the code is itself, "%" and "'" included.
        CazSelectie{"colectivProcent", Sel::Colectiv, 1, false, "A%1", 0, {301, 302}},
        CazSelectie{"colectivApostrof", Sel::Colectiv, 11, false, "O'N", 0, {304}},
        CazSelectie{"colectivModel", Sel::Colectiv, 1, false, "A_1", 0, {}},
        CazSelectie{"colectivStea", Sel::Colectiv, 1, false, "A*1", 0, {}},
        CazSelectie{"colectivDoarProcent", Sel::Colectiv, 1, false, "%", 0, {}},
        CazSelectie{"colectivNoi", Sel::Colectiv, 3, false, "A%1", 0, {301}},
        CazSelectie{"colectivModificari", Sel::Colectiv, 4, false, "A%1", 0, {302}},
        CazSelectie{"colectivIncetari", Sel::Colectiv, 6, false, "O'N", 0, {306}},
        CazSelectie{"colectivArhivatFaraCod", Sel::Colectiv, 5, false, "", 7, {305}},
        CazSelectie{"colectivArhivatAltCod", Sel::Colectiv, 12, false, "O'N", 7, {305}},
        CazSelectie{"colectivToti", Sel::Colectiv, 7, false, "A%1", 0, {}}),
    [](const auto& i) { return std::string(i.param.nume); });

// The active month and the session decide: December's and session 1's rows
// come with their own month and session.
TEST_F(SelectiiIncalzire, MonthAndSessionChooseTheRows)
{
    Standard();
    ParametriSelectie p;
    p.sesiune = 2;
    p.luna = 12;
    EXPECT_EQ(chei(SqlStatLemne(inc, 1, p)), (std::set<qint64>{109}));
    EXPECT_EQ(chei(SqlStatGaz(inc, 1, p)), (std::set<qint64>{207}));
    // Both fields change here: with the month left at 12 the call would ask for session 1's
    // December instead of its January.
    p.sesiune = 1;
    p.luna = 1;
    EXPECT_EQ(chei(SqlStatLemne(inc, 1, p)), (std::set<qint64>{110}));
}

// The two numbers are positions in the order lists, -1 meaning nothing chosen. As the cases use
// them, 0 is the order of entry, 1 NrCerere, 2 NrDispozitie, 3 the name and 4 the street. The
// expected ids are a vector because their sequence is what is compared.
struct CazOrdine {
    const char* nume;
    int ordine1, ordine2;
    std::vector<qint64> asteptat;
};

void PrintTo(const CazOrdine& c, std::ostream* os) { *os << c.nume; }

// A parameterized fixture carries one parameter type, so the order cases need a class of their own
// beside Selectii.
class Ordine : public test::FixtureIncalzire, public ::testing::WithParamInterface<CazOrdine> {};

TEST_P(Ordine, FollowsTheTwoListsThroughAFixedListOfColumns)
{
    sesiune(2, 2007, true);
    // id, NrCerere, NrDispozitie, name, street
    const struct {
        // The values are picked so that each column sorts the ids differently, with two ties:
        // "Popa" for 1 and 3, "Garii" for 2 and 4. By name alone 1 and 3 are equal; NrCerere as
        // second order puts 3 (20) before 1 (30), against the order of entry. A new row must keep
        // these differences, or a wrong column could pass unnoticed.
        qint64 id, nr;
        const char* disp;
        const char* nume;
        const char* strada;
    } randuri[] = {
        {1, 30, "9", "Popa", "Morii"},
        {2, 10, "10", "Avram", "Garii"},
        {3, 20, "11", "Popa", "Aviatorilor"},
        {4, 40, "8", "Barbu", "Garii"},
    };
    for (const auto& r : randuri) {
        // The name to sort by belongs to the person, the other sort values to the application;
        // both are stored under the same id.
        persoana(r.id, QString::fromLatin1(r.nume), QStringLiteral("X"), QStringLiteral("1"));
        test::CerereIncalzire c;
        c.id = r.id;
        c.nrCerere = r.nr;
        c.nrDispozitie = QString::fromLatin1(r.disp);
        c.strada = QString::fromLatin1(r.strada);
        cerere(c);
    }
    ParametriSelectie p;
    p.sesiune = 2;
    p.luna = 1;
    p.ordine1 = GetParam().ordine1;
    p.ordine2 = GetParam().ordine2;
    std::vector<qint64> ids;
    // Collected in the order returned; chei() would sort the ids and hide a wrong order.
    for (const Row& r : SqlStatLemne(inc, 1, p))
        ids.push_back(r.integer(QStringLiteral("CerereID")));
    EXPECT_EQ(ids, GetParam().asteptat);
}

// By NrDispozitie the texts sort as "10", "11", "8", "9", hence 2, 3, 4, 1. By street, Aviatorilor
// comes first, then the two on Garii in order of entry, then Morii. A first position outside the
// list, such as 9, gives the order of entry even when the second one is valid.
INSTANTIATE_TEST_SUITE_P(
    Cazuri, Ordine,
    ::testing::Values(CazOrdine{"niciuna", -1, -1, {1, 2, 3, 4}},
                      // Item 0 first: no order, whatever the second list holds.
                      CazOrdine{"introducereApoiNume", 0, 3, {1, 2, 3, 4}},
                      CazOrdine{"strada", 4, -1, {3, 2, 4, 1}},
                      CazOrdine{"stradaApoiIntroducere", 4, 0, {3, 2, 4, 1}},
                      CazOrdine{"nrCerere", 1, -1, {2, 3, 1, 4}},
                      // NrDispozitie is text: "10" before "8".
                      CazOrdine{"nrDispozitie", 2, -1, {2, 3, 4, 1}},
                      CazOrdine{"numeApoiNrCerere", 3, 1, {2, 4, 3, 1}},
                      CazOrdine{"numeApoiStrada", 3, 4, {2, 4, 3, 1}},
                      CazOrdine{"indexStrain", 9, 1, {1, 2, 3, 4}}),
    [](const auto& i) { return std::string(i.param.nume); });

TEST_F(SelectiiIncalzire, CollectiveCodesAreListedOnceInTheOrderTheyCame)
{
    // Applications 301 and 302 both carry "A%1", yet the code is listed once. "AB1" is a separate
    // code which "A%1" would also match if read as a pattern. The list comparison checks sequence
    // and length too.
    Standard();
    EXPECT_EQ(CoduriAbonatColectiv(inc), (QStringList{QStringLiteral("A%1"), QStringLiteral("AB1"), QStringLiteral("O'N")}));
}

// An amount or difference stored as a text SQL cannot read as a number
// (an unreadable "abc", a "54,5" written with a comma) is told by every
// statement whose month and kind hold it, naming the application and the
// value: never counted, summed, or left out of a list by a comparison that
// misreads it. Rows of another month or kind, and an archive, are not held.
TEST_F(SelectiiIncalzire, AnAmountStoredAsATextIsToldNeverCountedOrLeftOut)
{
    // One stored text and the statement run over it. The name only goes into the failure trace, so
    // unlike the parameterized cases it may hold spaces and commas.
    struct Caz {
        const char* nume;
        qint64 cerere;
        // Pasted into the SQL as it stands, so it must be the exact name of a column of Cereri.
        const char* coloana;
        const char* valoare;
        Sel sel;
        std::uint8_t tip;
        const char* cod;
        const char* mesaj; // empty: the statement is made
    };
    // SQLite ranks a text above every number, so a plain comparison finds "abc" greater than 0 and
    // never below it: a decrease such as 105 would drop out of its list and 106 would pass as an
    // increase. A cast would read "54,5" as 54. The last three cases spoil a row outside the
    // statement's month, kind or archive state, and there the statement must still be made.
    const Caz cazuri[] = {
        {"wood centralizer, amount abc", 101, "Cuantum", "abc", Sel::Lemne, 1, "", "Cuantumul cererii nr. 101 este scris \"abc\""},
        {"wood payment, amount with a comma", 102, "Cuantum", "54,5", Sel::Lemne, 11, "", "Cuantumul cererii nr. 102 este scris \"54,5\""},
        {"wood decreases: a text difference no longer left out", 105, "Diferenta", "abc", Sel::Lemne, 4, "",
         "Diferenta cererii nr. 105 este scrisa \"abc\""},
        {"wood increases: a text difference no longer taken in", 106, "Diferenta", "x", Sel::Lemne, 3, "",
         "Diferenta cererii nr. 106"},
        {"gas cessations: a text amount no longer left out", 205, "Cuantum", "abc", Sel::Gaz, 6, "",
         "Cuantumul cererii nr. 205"},
        {"gas centralizer: a text difference no longer taken in", 204, "Diferenta", "abc", Sel::Gaz, 1, "",
         "Diferenta cererii nr. 204"},
        {"gas, every consumer", 303, "Cuantum", "abc", Sel::Gaz, 7, "", "Cuantumul cererii nr. 303"},
        {"collective code's centralizer", 301, "Cuantum", "abc", Sel::Colectiv, 1, "A%1", "Cuantumul cererii nr. 301"},
        {"collective cessations", 306, "Cuantum", "abc", Sel::Colectiv, 6, "O'N", "Cuantumul cererii nr. 306"},
        {"another month's row holds nothing up", 109, "Cuantum", "abc", Sel::Lemne, 1, "", ""},
        {"another kind's row holds nothing up", 201, "Cuantum", "abc", Sel::Lemne, 1, "", ""},
        {"an archived row holds the month's statement up not", 103, "Cuantum", "abc", Sel::Lemne, 1, "", ""},
    };
    // Loaded once for the whole loop: the cases share one database, so each has to leave its row
    // as it found it.
    Standard();
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // A column name cannot be a bound parameter, so it is pasted in, while value and id are
        // bound. The same statement serves to spoil the row and to restore it.
        const QString schimba = QStringLiteral("UPDATE Cereri SET %1 = ? WHERE CerereID = ?").arg(QLatin1String(c.coloana));
        // Read before the update, since it is what gets written back. The result is dereferenced
        // directly, so the id must be one that Standard() stores.
        const QVariant fost = inc.first(QStringLiteral("SELECT %1 AS V FROM Cereri WHERE CerereID = ?")
                                            .arg(QLatin1String(c.coloana)),
                                        {c.cerere})
                                  ->value(QStringLiteral("V"));
        inc.exec(schimba, {QString::fromUtf8(c.valoare), c.cerere});
        // Restores the old value when the iteration ends, whether by the continue below, after the
        // catch, or by an exception leaving the loop. The lambda holds references to schimba and
        // fost, which are declared earlier and therefore outlive it.
        struct Inapoi {
            std::function<void()> f;
            ~Inapoi() { f(); }
        } inapoi{[&] { inc.exec(schimba, {fost, c.cerere}); }};
        ParametriSelectie p;
        p.sesiune = 2;
        p.luna = 1;
        // The return type is deduced, so every branch must return exactly Rows, the fallback after
        // the switch included.
        const auto selecteaza = [&] {
            switch (c.sel) {
            case Sel::Lemne: return SqlStatLemne(inc, c.tip, p);
            case Sel::Gaz: return SqlStatGaz(inc, c.tip, p);
            case Sel::Colectiv: return SqlStatGazColectiv(inc, c.tip, QString::fromUtf8(c.cod), p);
            }
            return Rows();
        };
        if (!*c.mesaj) {
            EXPECT_NO_THROW(selecteaza());
            continue;
        }
        // Written out instead of EXPECT_THROW because the description is examined as well.
        // ADD_FAILURE does not end the test, so the remaining cases still run.
        try {
            selecteaza();
            ADD_FAILURE() << "the statement was made";
        } catch (const DbError& e) {
            // A substring is enough, so a case may give only the start of the message, as
            // "Cuantumul cererii nr. 205" does, or go on to the quoted value.
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.mesaj))) << e.description().toStdString();
        }
    }
}

} // namespace
