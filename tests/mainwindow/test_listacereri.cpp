// The rows of the application list, the search and the expiring-certificates
// test, without a window.
#include "core/functii.h"
#include "mainwindow/listacereri.h"
#include "mainwindow/modelcereri.h"
#include "support/registru.h"

#include <QStringList>

using namespace kestrova;
using namespace kestrova::test;
using RC = RandCerere::Culoare;

namespace {

// Keeps the order of the rows, so comparing the result with a list also checks the sorting. The
// number cell joins three pieces with blanks even when the last two are empty ("2  "), hence the
// trim before comparing with "2".
QStringList numere(const QList<RandCerere>& randuri)
{
    QStringList out;
    for (const RandCerere& r : randuri)
        out << r.celula(ColNrCerere).trimmed();
    return out;
}

// Gives the keys in row order, which lets the tests compare a keys-only query with the full
// reading in both content and order.
QList<qint64> chei(const QList<RandCerere>& randuri)
{
    QList<qint64> out;
    for (const RandCerere& r : randuri)
        out << r.CerereID;
    return out;
}

// Returns a reference into the given list, so the list must outlive the result; the callers keep
// it in a local. A missing id throws, which fails the test at once instead of letting it compare
// some other row.
const RandCerere& dupaId(const QList<RandCerere>& randuri, qint64 id)
{
    for (const RandCerere& r : randuri)
        if (r.CerereID == id)
            return r;
    throw std::runtime_error("row not found");
}

} // namespace

TEST(TexteRand, NumbersDatesKindsAndColours)
{
    InitLuni();
    EXPECT_EQ(Functii::TextDataLunga(QDate(2014, 3, 5)), "5 Martie 2014");
    EXPECT_EQ(Functii::TextDataLunga(QDate()), "");
    // A floating value gets a decimal comma and two decimals, so 86.182 becomes "86,18". An
    // integer variant stays without decimals and an empty variant gives an empty text.
    EXPECT_EQ(ListaCereri::TextNumar(1234.5), "1234,50");
    EXPECT_EQ(ListaCereri::TextNumar(86.182), "86,18");
    EXPECT_EQ(ListaCereri::TextNumar(qlonglong(3)), "3");
    EXPECT_EQ(ListaCereri::TextNumar(QVariant()), "");
    // An unknown kind and an empty one both give nullopt, which a caller can tell apart from a
    // kind whose text is known.
    EXPECT_EQ(ListaCereri::TextTip(1), std::optional<QString>("Cu sot"));
    EXPECT_EQ(ListaCereri::TextTip(2), std::optional<QString>("Mono"));
    EXPECT_EQ(ListaCereri::TextTip(3), std::nullopt);
    EXPECT_EQ(ListaCereri::TextTip(QVariant()), std::nullopt);

    // States 2 and 6 are black and 3 to 5 red. A state outside the known range (99) and an empty
    // one fall back to the default colour instead of failing.
    const std::pair<QVariant, RC> culori[] = {
        {1, RC::Implicita}, {2, RC::Neagra}, {3, RC::Rosie}, {4, RC::Rosie}, {5, RC::Rosie},
        {6, RC::Neagra},   {7, RC::Implicita}, {8, RC::Implicita}, {99, RC::Implicita}, {QVariant(), RC::Implicita},
    };
    for (const auto& [stare, culoare] : culori)
        EXPECT_EQ(ListaCereri::CuloareStare(stare), culoare) << stare.toString().toStdString();
}

using ListaDinBaza = Registru;

// Each input has its own recognisable value, so a cell filled from the wrong column shows up in
// the comparison. The number cell takes its pieces from two tables: 12 and N1 come from the
// application, D1 from the family, giving "12 D1 N1".
TEST_F(ListaDinBaza, RowsCarryEveryCellFromApplicationHolderAndFamily)
{
    familie(1, "Vadeni", "Lunga", "5", "B", "12", "D1");
    persoana(1, "Popescu", "Ion", "1800101123456");
    Cerere c;
    c.id = 1;
    c.nr = 12;
    c.nr2 = "N1";
    c.stare = 2;
    c.tip = 2;
    c.data = QDate(2014, 3, 5);
    c.venit = 1234.5;
    c.cuantum = 86.182;
    c.membri = 3;
    c.copii = 1;
    cerere(c);

    // Kind 0 asks for applications of both kinds. The second argument is the street word put
    // before the street name in the address cell.
    const QList<RandCerere> r = ListaCereri::Toate(0, "str.");
    // Stops the test here if the row is missing, because the lines below index r[0].
    ASSERT_EQ(r.size(), 1);
    QStringList celule;
    for (int c = 0; c < NrColoaneCereri; ++c)
        celule << r[0].celula(c);
    // The money cells hold the plain values with a decimal point ("1234.5", "86.182"), not the
    // comma form with two decimals that TextNumar gives.
    EXPECT_EQ(celule, (QStringList{"1", "12 D1 N1", "Mono", "ACORDAT", "5 Martie 2014", "Popescu Ion", "1800101123456",
                                   "Vadeni, str. Lunga, nr. 5, sc. B, ap. 12", "1234.5", "86.182", "3", "1"}));
    EXPECT_TRUE(r[0].AreTitular);
    EXPECT_TRUE(r[0].TipCunoscut);
    EXPECT_EQ(r[0].culoare, RC::Neagra);
}

TEST_F(ListaDinBaza, AddressAndNumberTextsSkipEmptyPieces)
{
    // The locality opens the address and each later piece brings its own ", ", so an empty
    // locality with a street gives ", str. Lunga". The street word appears only together with a
    // street: "sat" with all pieces empty gives "". Empty and null strings must behave alike. The
    // number text keeps its separators even when pieces are missing, as in "1 D1 " and "2  ".
    struct Caz {
        QString loc, str, nr, sc, ap, dosar2, strSat, adresa, numar;
    } cazuri[] = {
        {"L", "Lunga", "5", "B", "12", "D1", "str.", "L, str. Lunga, nr. 5, sc. B, ap. 12", "1 D1 "},
        {"L", "", "5", "", "", "", "str.", "L, nr. 5", "2  "},
        {"L", QString(), QString(), QString(), QString(), QString(), "str.", "L", "3  "},
        {QString(), "Lunga", "", "", "", "", "str.", ", str. Lunga", "4  "},
        {"", "Lunga", "", "", "7", "", "", ", Lunga, ap. 7", "5  "},
        {"", "", "", "", "", "", "sat", "", "6  "},
        // The options window's prompt is no street word.
        {"L", "Lunga", "", "", "", "", "Str/Sat:", "L, Lunga", "7  "},
    };
    // Ids follow the position in the table, starting at 1; the second loop relies on this to find
    // the row of a case. No number is set on the application, and the expected number texts begin
    // with the id.
    qint64 id = 0;
    for (const Caz& c : cazuri) {
        ++id;
        familie(id, c.loc, c.str, c.nr, c.sc, c.ap, c.dosar2);
        persoana(id, "N", "P");
        Cerere cer;
        cer.id = id;
        cerere(cer);
    }
    for (const Caz& c : cazuri) {
        // The street word applies to a whole reading, so the list is read again for each case. It
        // returns all the rows each time, but only the row of the current case is checked, since
        // the others were written for other street words.
        const QList<RandCerere> r = ListaCereri::Toate(0, c.strSat);
        ASSERT_EQ(r.size(), qsizetype(std::size(cazuri)));
        // Recovers the id from the position of the case in the array: the first element gives 0 +
        // 1 = 1. This works only because c is a reference to the element; the address of a copy
        // would give a meaningless difference.
        const qint64 i = &c - cazuri + 1;
        EXPECT_EQ(dupaId(r, i).celula(ColAdresa), c.adresa) << c.adresa.toStdString();
        EXPECT_EQ(dupaId(r, i).celula(ColNrCerere), c.numar) << c.adresa.toStdString();
    }
}

TEST_F(ListaDinBaza, MissingPiecesGiveEmptyCellsAndTheListGoesOn)
{
    // 1: every optional value Null; 2: holder and family missing, unknown
    // state and kind; 3: a regular row after them.
    familie(1, QString());
    persoana(1, "Ana", "Maria");
    Cerere c1;
    c1.id = 1;
    c1.stare = std::nullopt;
    c1.tip = std::nullopt;
    cerere(c1);
    Cerere c2;
    c2.id = 2;
    c2.stare = 42;
    c2.tip = 9;
    // No person has id 77, and no family is created for application 2, so both lookups of this row
    // come back empty.
    c2.titular = 77;
    cerere(c2);
    dosar(3, "Zet", "Ion", "1", 5);

    const QList<RandCerere> r = ListaCereri::Toate(0, "str.");
    // An application stays in the full list even without a holder or family, unlike in the
    // searches, where a missing holder leaves it out.
    ASSERT_EQ(r.size(), 3);
    const RandCerere& a = dupaId(r, 1);
    EXPECT_EQ(a.celula(ColNrCerere), "1  ");
    EXPECT_EQ(a.celula(ColStare), "");
    EXPECT_EQ(a.celula(ColTip), "");
    EXPECT_FALSE(a.TipCunoscut);
    EXPECT_EQ(a.celula(ColData), "");
    // The income cell shows "0" here, while the amount and the member count stay empty.
    EXPECT_EQ(a.celula(ColVenitTotal), "0");
    EXPECT_EQ(a.celula(ColCuantum), "");
    EXPECT_EQ(a.celula(ColNrMembrii), "");
    EXPECT_EQ(a.celula(ColAdresa), "");
    EXPECT_EQ(a.celula(ColCNP), "");
    EXPECT_EQ(a.celula(ColSolicitant), "Ana Maria");
    EXPECT_EQ(a.culoare, RC::Implicita);

    const RandCerere& b = dupaId(r, 2);
    // The flag tells a missing holder row apart from a holder whose name is merely blank; the cell
    // text alone is empty in both cases.
    EXPECT_FALSE(b.AreTitular);
    EXPECT_EQ(b.celula(ColSolicitant), "");
    EXPECT_EQ(b.celula(ColStare), "");
    EXPECT_EQ(b.celula(ColAdresa), "");
    EXPECT_EQ(b.culoare, RC::Implicita);

    EXPECT_EQ(dupaId(r, 3).celula(ColStare), "RESPINS");
    EXPECT_EQ(dupaId(r, 3).culoare, RC::Rosie);
}

TEST_F(ListaDinBaza, StateNamesAndColoursForEveryState)
{
    // Entry 0 is a filler in both arrays, so that the index equals the state and the loops can run
    // from 1 to 8.
    const QString nume[] = {"", "IN PLATA", "ACORDAT", "SUSPENDAT", "INCETAT", "RESPINS", "REPUS IN PLATA",
                            "MODIFICARE CUANTUM", "SCHIMBARE TITULAR"};
    const RC culori[] = {RC::Implicita, RC::Implicita, RC::Neagra, RC::Rosie, RC::Rosie,
                         RC::Rosie,     RC::Neagra,    RC::Implicita, RC::Implicita};
    for (int s = 1; s <= 8; ++s)
        dosar(s, "N", QString::number(s), {}, s);
    const QList<RandCerere> r = ListaCereri::Toate(0, {});
    ASSERT_EQ(r.size(), 8);
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(dupaId(r, s).celula(ColStare), nume[s]) << s;
        EXPECT_EQ(dupaId(r, s).culoare, culori[s]) << s;
    }
}

TEST_F(ListaDinBaza, LoadTipCerereKeepsOneKind)
{
    dosar(1, "A", "a", {}, 2, 1, 1);
    dosar(2, "B", "b", {}, 2, 2, 2);
    dosar(3, "C", "c", {}, 2, 3, 2);
    // Applications 2 and 3 are of kind 2 and application 1 is of kind 1, so asking for kind 2 must
    // leave out just the first.
    EXPECT_EQ(numere(ListaCereri::Toate(2, {})), (QStringList{"2", "3"}));
    EXPECT_EQ(numere(ListaCereri::Toate(0, {})).size(), 3);
    for (const std::uint8_t tip : {0, 1, 2})
        EXPECT_EQ(ListaCereri::CheiToate(tip), chei(ListaCereri::Toate(tip, {}))) << int(tip);
}

// A list filled from its keys reads its rows a page at a time: every cell is
// the one the whole reading gives, whatever the order of the keys, a row
// deleted since the fill keeps its key and says it is gone in the holder's
// cell, and a sort orders every row, read or not.
TEST_F(ListaDinBaza, RowsFilledFromTheirKeysAreReadWhenAskedFor)
{
    InitLuni();
    constexpr int N = 300; // more than one page
    {
        // One transaction covers the 300 inserts and is committed before the block ends, so the
        // readings below see the complete data. Names are padded to three digits to make text
        // order equal number order ("Nume009" before "Nume010"), and they run against the ids:
        // application 1 gets Nume300.
        Tranzactie tr(BD());
        for (int i = 1; i <= N; ++i)
            dosar(i, QStringLiteral("Nume%1").arg(N + 1 - i, 3, 10, QChar(u'0')), "P", {}, 2 + i % 5, i, 1 + i % 2);
        tr.commit();
    }
    // Read before the delete below, so it still holds the original cells to compare the model
    // with.
    const QList<RandCerere> toate = ListaCereri::Toate(0, "str.");
    QList<qint64> invers = chei(toate);
    // Reversed keys show that the model follows the order it is given rather than the order of the
    // database.
    std::reverse(invers.begin(), invers.end());

    ModelCereri m;
    m.Umple(invers, "str.");
    ASSERT_EQ(m.rowCount(), N);
    // Runs after the fill and before the first cell is asked for, so the model holds key 7 but
    // finds no row when it reads it.
    BD().exec(QStringLiteral("DELETE FROM Cereri WHERE CerereID = 7"));
    // The positions jump back and forth, so rows are not asked for in list order. With the keys
    // falling from 300 to 1, position 293 holds 300 - 293 = 7, the deleted application.
    for (const int poz : {250, 0, 299, 127, 128, 293}) {
        const qint64 id = invers.at(poz);
        EXPECT_EQ(m.cerereId(poz), id);
        for (int c = 0; c < NrColoaneCereri; ++c) {
            const QString asteptat = id == 7 ? (c == ColID           ? QStringLiteral("7")
                                                : c == ColSolicitant ? TextCerereStearsa()
                                                                     : QString())
                                             : dupaId(toate, id).celula(c);
            EXPECT_EQ(m.celula(poz, c), asteptat) << poz << " " << c;
            EXPECT_EQ(m.data(m.index(poz, c)).toString(), asteptat) << poz << " " << c;
        }
    }
    m.sort(ColSolicitant);
    ASSERT_EQ(m.rowCount(), N);
    // Nume300 belongs to application 1, Nume001 to 300; the deleted row's "(stearsa ...)" comes first.
    EXPECT_EQ(m.cerereId(0), 7);
    // From position 1 the ids fall from 300, skipping 7. Up to i = 293 the id is 301 - i, which
    // ends at 301 - 293 = 8; from i = 294 it is 300 - i, which goes on with 6 and ends with 1 at i
    // = 299.
    for (int i = 1; i < N; ++i)
        EXPECT_EQ(m.cerereId(i), i < N - 7 + 1 ? N + 1 - i : N - i) << i;

    // A sort of a list none of whose rows was read (every row read in one pass).
    ModelCereri nou;
    nou.Umple(invers, "str.");
    nou.sort(ColSolicitant);
    ASSERT_EQ(nou.rowCount(), N);
    for (int i = 0; i < N; ++i) {
        // The first model had already read some rows when it was sorted and this one had read
        // none; the resulting order must not depend on that.
        EXPECT_EQ(nou.cerereId(i), m.cerereId(i)) << i;
        EXPECT_EQ(nou.celula(i, ColAdresa), m.celula(i, ColAdresa)) << i;
    }
}

// ---- search ----

class Cautare : public Registru {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the inserts below use what it prepares.
        Registru::SetUp();
        //     id  surname      first names  CNP              state  number  kind
        dosar(1, "Popescu", "Ion", "1800101123456", 2, 12, 1);
        // The application numbers follow neither the ids nor the order of insertion, so a result
        // sorted by id would be noticed. Having 7, 12 and 120 together also tells numeric order
        // from text order, where "120" would come before "7".
        dosar(2, "Popa", "Maria", "2850202123456", 3, 2, 2);
        // "Pop" stands here as a first name, so a surname search for "Pop" must not return number
        // 120.
        dosar(3, "Ionescu", "Pop", "1900303123456", 2, 120, 1);
        // Guards the escaping of "_": taken as a wildcard, "Pop_" would also match Popescu and
        // Popa and give 2, 10 and 12 instead of 10 alone.
        dosar(4, "Pop_escu", "Ana", "2910404123456", 5, 10, 1);
        dosar(5, "Procent%", "Dan", "5010505123456", 6, 7, 2);
        dosar(6, "O'Brien", "Sean", "1700606123456", 2, 30, 1);
        dosar(7, "Back\\slash", "Ion", "1700707123456", 2, 31, 1);
        // an application whose holder row is missing is never found
        familie(8);
        Cerere c;
        c.id = 8;
        // Number 1 is below the others, so if this application were found it would stand first in
        // the unfiltered result.
        c.nr = 1;
        c.titular = 99;
        cerere(c);
    }
};

TEST_F(Cautare, TableOfSearches)
{
    struct Caz {
        const char* descriere;
        ListaCereri::Filtru filtru;
        QStringList asteptat; // application numbers, in the order of the result
    };
    // The defaults let a case leave out states and kind: an empty state list and kind 0 add no
    // condition, just like an empty text.
    const auto f = [](QString cnp, QString nume, QString prenume, QString nr, QList<qint64> stari = {}, quint8 tip = 0) {
        ListaCereri::Filtru x;
        x.CNP = cnp;
        x.Nume = nume;
        x.Prenume = prenume;
        x.NrCerere = nr;
        x.Stari = stari;
        x.TipCerere = tip;
        return x;
    };
    // Conditions narrow each other. For surname "Pop", states 2 and 3 and kind 2, the surname
    // leaves 2, 10 and 12, the states drop 10 (state 5), and the kind drops 12 (kind 1), so "2"
    // remains.
    const Caz cazuri[] = {
        {"nothing asked: every application with a holder, by number", f("", "", "", ""),
         {"2", "7", "10", "12", "30", "31", "120"}},
        {"surname prefix", f("", "Pop", "", ""), {"2", "10", "12"}},
        {"prefix only, not inside", f("", "escu", "", ""), {}},
        {"surname prefix in another case", f("", "pOP", "", ""), {"2", "10", "12"}},
        {"underscore is a letter, not any letter", f("", "Pop_", "", ""), {"10"}},
        {"percent is a letter, not any run", f("", "%", "", ""), {}},
        {"percent inside a name", f("", "Procent%", "", ""), {"7"}},
        {"apostrophe", f("", "O'B", "", ""), {"30"}},
        {"backslash", f("", "Back\\", "", ""), {"31"}},
        {"injection attempt finds nothing", f("", "x' OR '1'='1", "", ""), {}},
        {"first names prefix", f("", "", "Ion", ""), {"12", "31"}},
        {"CNP prefix", f("2", "", "", ""), {"2", "10"}},
        {"CNP prefix longer", f("18001", "", "", ""), {"12"}},
        {"number is exact", f("", "", "", "12"), {"12"}},
        {"number with blanks around", f("", "", "", " 12 "), {"12"}},
        {"states", f("", "", "", "", {3, 5}), {"2", "10"}},
        {"surname and states", f("", "Pop", "", "", {2}), {"12"}},
        {"kind", f("", "", "", "", {}, 2), {"2", "7"}},
        {"surname, states and kind", f("", "Pop", "", "", {2, 3}, 2), {"2"}},
        {"CNP and first names", f("1", "", "Ion", ""), {"12", "31"}},
    };
    for (const Caz& c : cazuri) {
        EXPECT_EQ(numere(ListaCereri::Cauta(c.filtru, {})), c.asteptat) << c.descriere;
        // The keys alone come in the same order.
        EXPECT_EQ(ListaCereri::CheiCauta(c.filtru), chei(ListaCereri::Cauta(c.filtru, {}))) << c.descriere;
    }
}

TEST_F(Cautare, TheDossierNumberFindsEveryApplicationOfItsDossierAndNoOther)
{
    // Dossier 101 holds applications 12 and 13 (a later one of the same
    // family); dossier 1 is another family's, whose application is number 101.
    BD().exec("UPDATE Familii SET NrDosar = FamilieID + 100 WHERE FamilieID <> 3");
    // Family 3 has application number 120, so a search for dossier "1" that answers "120" proves
    // the dossier column was used.
    BD().exec("UPDATE Familii SET NrDosar = 1 WHERE FamilieID = 3");
    // The second application of family 1 differs from number 12 in both state and kind, so the
    // dossier search must not narrow by either on its own. It also lets state 6 pick out 13 alone.
    BD().exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, Stare, TipCerere, MembruID1) VALUES (9, 1, 13, 6, 2, 1)");
    struct Caz {
        const char* descriere;
        QString nrDosar;
        QString nume;
        QList<qint64> stari;
        QStringList asteptat;
        bool invalid = false;
    };
    const Caz cazuri[] = {
        {"both applications of the dossier, whatever their kind and state", "101", {}, {}, {"12", "13"}},
        {"blanks around the number", " 101 ", {}, {}, {"12", "13"}},
        {"a dossier number, not an application number", "1", {}, {}, {"120"}},
        {"with the states chosen", "101", {}, {6}, {"13"}},
        {"with a surname of another holder", "101", "Popa", {}, {}},
        {"a dossier nobody has", "999", {}, {}, {}},
        {"not a number", "10a", {}, {}, {}, true},
    };
    for (const Caz& c : cazuri) {
        ListaCereri::Filtru f;
        f.NrDosar = c.nrDosar;
        f.Nume = c.nume;
        f.Stari = c.stari;
        // The flag is checked besides the rows because an unknown dossier (999) and a malformed
        // one ("10a") both find nothing, but only the second is invalid input.
        EXPECT_EQ(ListaCereri::ConstruiesteFiltru(f).NrDosarInvalid, c.invalid) << c.descriere;
        EXPECT_EQ(numere(ListaCereri::Cauta(f, {})), c.asteptat) << c.descriere;
        // Only the count is compared, because CheiCauta gives ids (1 and 9) while the expected
        // texts are application numbers (12 and 13).
        EXPECT_EQ(ListaCereri::CheiCauta(f).size(), c.asteptat.size()) << c.descriere;
    }
}

TEST_F(Cautare, ConditionHoldsPlaceholdersOnlyAndANonNumericNumberMatchesNothing)
{
    ListaCereri::Filtru f;
    f.Nume = "x' OR 1=1 --";
    f.Stari = {2, 6};
    f.TipCerere = 2;
    const ListaCereri::Conditie c = ListaCereri::ConstruiesteFiltru(f);
    // The state list gets one placeholder per state, so two states give "IN (?,?)". The parameters
    // must follow the order of the placeholders: one surname, two states and one kind make the
    // four counted below.
    EXPECT_EQ(c.Text, "cheie_cautare(M.Nume) LIKE ? ESCAPE '\\' AND C.Stare IN (?,?) AND C.TipCerere = ?");
    EXPECT_EQ(c.Parametri.size(), 4);
    EXPECT_FALSE(c.NrCerereInvalid);

    ListaCereri::Filtru n;
    n.NrCerere = "12a";
    EXPECT_TRUE(ListaCereri::ConstruiesteFiltru(n).NrCerereInvalid);
    // A number that cannot be read makes the whole search empty. Dropping the condition instead
    // would list the applications as if no number had been asked for.
    EXPECT_TRUE(ListaCereri::Cauta(n, {}).isEmpty());
    // The backslash itself is doubled too, since it is the character named in the ESCAPE clause;
    // otherwise a backslash in a name would act on the character after it.
    EXPECT_EQ(ListaCereri::EscapeLike("a_b%c\\d"), "a\\_b\\%c\\\\d");
}

TEST_F(Registru, NamesAreFoundWithOrWithoutTheirMarksInAnyCase)
{
    // The names mix cedilla letters, comma-below letters and plain ones, in both cases, because
    // the two marked forms are different code points that look alike. All must lead to the same
    // search key.
    dosar(1, QString::fromUtf8("ŞTEFĂNESCU"), QString::fromUtf8("Ţaţiana"), "2800101123456", 2, 1, 1);
    dosar(2, QString::fromUtf8("ștefan"), QString::fromUtf8("Dragoș"), "1800101123456", 2, 2, 1);
    dosar(3, QString::fromUtf8("ȘERBAN"), QString::fromUtf8("ȚĂRANU"), "1800101123457", 2, 3, 1);
    dosar(4, "Stefan", "Tatiana", "1800101123458", 2, 4, 1);
    dosar(5, QString::fromUtf8("Țăranu"), QString::fromUtf8("Ion"), "1800101123459", 2, 5, 1);
    dosar(6, QString::fromUtf8("ŢĂRANU"), QString::fromUtf8("Îrina"), "2800101123450", 2, 6, 1);
    dosar(7, "Taranu", "Irina", "2800101123451", 2, 7, 1);
    // Joins the numbers in result order into one text such as "5,6,7", and an empty text when
    // nothing matches. The numbers equal the ids in this data.
    const auto cauta = [](const char* nume, const char* prenume) {
        ListaCereri::Filtru f;
        f.Nume = QString::fromUtf8(nume);
        f.Prenume = QString::fromUtf8(prenume);
        return numere(ListaCereri::Cauta(f, {})).join(u',');
    };
    // The typed text is folded like the stored names, so "stefa" and "ȘTEFĂ" both find 1, 2 and 4.
    // One more letter, "ştefăne", leaves only 1.
    const struct {
        const char* nume;
        const char* prenume;
        const char* gasite;
    } cazuri[] = {
        {"Taranu", "", "5,6,7"},
        {"ţăranu", "", "5,6,7"},
        {"ȚĂR", "", "5,6,7"},
        {"s", "", "1,2,3,4"},
        {"ş", "", "1,2,3,4"},
        {"Ș", "", "1,2,3,4"},
        {"stefa", "", "1,2,4"},
        {"ȘTEFĂ", "", "1,2,4"},
        {"ştefăne", "", "1"},
        {"serban", "", "3"},
        {"", "t", "1,3,4"},
        {"", "ţ", "1,3,4"},
        {"", "tat", "1,4"},
        {"", "Tar", "3"},
        {"", "irina", "6,7"},
        {"", "Îr", "6,7"},
        {"", "dragos", "2"},
        {"st", "ta", "1,4"},
        {"taranu", "ion", "5"},
    };
    for (const auto& c : cazuri)
        EXPECT_EQ(cauta(c.nume, c.prenume), QString::fromLatin1(c.gasite)) << c.nume << "|" << c.prenume;

    // A text far longer than the column is cut to the column's size before
    // it reaches SQL: no SQLite "pattern too complex", just no match.
    EXPECT_EQ(cauta(QString(25000, QChar(0x0219)).toUtf8().constData(), ""), QString());
    ListaCereri::Filtru lung;
    lung.Nume = QString(25000, QChar(0x0219));
    lung.CNP = QString(5000, u'1');
    const ListaCereri::Conditie c = ListaCereri::ConstruiesteFiltru(lung);
    // The CNP condition comes before the surname, although the surname was set first above. The
    // count is asserted because the next lines index both entries.
    ASSERT_EQ(c.Parametri.size(), 2);
    // Each parameter is the text cut to its limit, 13 characters for the CNP and 255 for the
    // surname, plus one for the "%" that makes it a prefix pattern.
    EXPECT_EQ(c.Parametri[0].value().toString().size(), 13 + 1);
    EXPECT_EQ(c.Parametri[1].value().toString().size(), 255 + 1);
    EXPECT_EQ(numere(ListaCereri::Cauta(lung, {})), QStringList{});
}

// ---- certificates that expire this month ----

TEST_F(ListaDinBaza, ExpiringCertificatesOnlyCurrentOnesOfCurrentRightsThisMonth)
{
    // The day is fixed so that the result does not depend on the clock. It asks for expiry dates
    // from 1 to 31 March 2024, both ends included; the case from March 2023 checks that the year
    // counts as well as the month.
    const QDate azi(2024, 3, 1);
    struct Caz {
        const char* descriere;
        int stare;
        QDate expira;
        // Takes three values: 1, 0 and Null. Only 1 counts as current, so an empty flag gives the
        // same answer as 0.
        std::optional<int> curenta;
        bool cuFamilie;
        bool asteptat;
    } cazuri[] = {
        {"state 2, expires this month", 2, QDate(2024, 3, 31), 1, true, true},
        {"state 6, first day", 6, QDate(2024, 3, 1), 1, true, true},
        {"state 7", 7, QDate(2024, 3, 15), 1, true, true},
        {"state 8", 8, QDate(2024, 3, 15), 1, true, true},
        {"same month last year", 2, QDate(2023, 3, 15), 1, true, false},
        {"last day of last month", 2, QDate(2024, 2, 29), 1, true, false},
        {"next month", 2, QDate(2024, 4, 1), 1, true, false},
        {"not current", 2, QDate(2024, 3, 15), 0, true, false},
        {"current flag empty", 2, QDate(2024, 3, 15), std::nullopt, true, false},
        {"state 1", 1, QDate(2024, 3, 15), 1, true, false},
        {"state 3", 3, QDate(2024, 3, 15), 1, true, false},
        {"state 4", 4, QDate(2024, 3, 15), 1, true, false},
        {"state 5", 5, QDate(2024, 3, 15), 1, true, false},
        {"no family row", 2, QDate(2024, 3, 15), 1, false, false},
    };
    qint64 id = 0;
    for (const Caz& c : cazuri) {
        ++id;
        // The query looks at all certificates and gives one yes or no, so those of earlier cases
        // must go first, or a past match would hide a wrong answer. The persons, families and
        // applications stay, which is why each case uses a new id.
        BD().exec("DELETE FROM Adeverinte");
        // The last case skips this: its state, flag and date would all qualify, so the missing
        // family alone must turn the answer to false.
        if (c.cuFamilie)
            familie(id);
        persoana(id, "N", "P");
        Cerere cer;
        cer.id = id;
        cer.stare = c.stare;
        cerere(cer);
        adeverinta(id, id, id, c.expira, c.curenta);
        EXPECT_EQ(ListaCereri::ActeCareExpira(azi), c.asteptat) << c.descriere;
    }
}
