// The payment list without its window: which applications each choice of
// state, type and order lists, and the list as the grid shows it.

#include "fixturaplata.h"
#include "support/altpcscrie.h"
#include "platform/db/database.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::Mediu;

namespace {

// Each test fills the register, sets the options in o, inherited from FixturaPlata, and builds the
// list from them. A value set in o stays for the next build in the same test, so loops set again
// whatever they vary.
class ListaPlata : public FixturaPlata {
protected:
    // Nine applications, one per state from 1 to 9, of both types; two
    // holders share a surname and live in streets whose order is the
    // opposite of their first names'.
    void registru()
    {
        struct D {
            qint64 id;
            const char* nume;
            const char* prenume;
            const char* strada;
            int stare, tip;
            qint64 nr;
        };
        // The data is chosen so that each order gives a different result. The numbers do not
        // follow the ids, two applications share the street Morii and two the surname Avram, so
        // the second sort key has something to decide. Each id equals its stored state.
        const D d[] = {
            {1, "Dobre", "Ion", "Zorilor", 1, 1, 50},   {2, "Popescu", "Ion", "Morii", 2, 1, 30},
            {3, "Avram", "Ana", "Crinului", 3, 2, 10},  {4, "Marin", "Dan", "Bucuresti", 4, 1, 20},
            {5, "Ionescu", "Maria", "Lunga", 5, 1, 5},  {6, "Avram", "Bogdan", "Aleea Florilor", 6, 2, 40},
            {7, "Popa", "Elena", "Morii", 7, 2, 35},    {8, "Enache", "Vlad", "Scurta", 8, 1, 45},
            {9, "Radu", "Mihai", "Viilor", 9, 2, 15},
        };
        for (const D& x : d) {
            // One id serves the family, the person and the application, so a key returned by
            // chei() points straight back to a row of the table above.
            familie(x.id, QStringLiteral("Floresti"), QString::fromLatin1(x.strada));
            persoana(x.id, QString::fromLatin1(x.nume), QString::fromLatin1(x.prenume), QStringLiteral("1800101123456"));
            Cerere c;
            c.id = x.id;
            c.nr = x.nr;
            c.stare = x.stare;
            c.tip = x.tip;
            cerere(c);
        }
    }
    // Returns the applications' ids in the order the query gave them, so one comparison checks
    // both the filter and the sorting.
    QList<qint64> chei()
    {
        QList<qint64> rez;
        for (const plati::RandListaPlata& r : plati::RanduriListaPlata(BD(), o))
            rez << r.cerereId;
        return rez;
    }
};

} // namespace

TEST_F(ListaPlata, EachChoiceListsItsApplicationsInItsOrder)
{
    registru();
    // stare is the choice offered to the user, not the stored state: choice 1 gathers stored
    // states 1, 2, 6, 7 and 8, while choices 2, 3 and 4 take 3, 4 and 5. State 9 appears under
    // choice 0 alone. For type, 0 means both and -1 matches nothing; for the order keys, -1 means
    // none chosen.
    struct Caz {
        const char* ce;
        int stare, tip, ordine0, ordine1;
        QList<qint64> chei;
    };
    // By number, 5, 10, 15, 20, 30, 35, 40, 45, 50 belong to ids 5, 3, 9, 4, 2, 7, 6, 8, 1. By
    // name then street, Avram of Aleea Florilor (6) precedes Avram of Crinului (3), though Ana
    // would precede Bogdan. A second key is ignored while the first stays at order of entry.
    const Caz cazuri[] = {
        {"everything, order of entry", 0, 0, -1, -1, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"in payment", 1, 0, -1, -1, {1, 2, 6, 7, 8}},
        {"suspended", 2, 0, -1, -1, {3}},
        {"terminated", 3, 0, -1, -1, {4}},
        {"rejected", 4, 0, -1, -1, {5}},
        {"complementary", 0, 1, -1, -1, {1, 2, 4, 5, 8}},
        {"single-parent", 0, 2, -1, -1, {3, 6, 7, 9}},
        {"no type chosen matches nothing", 0, -1, -1, -1, {}},
        {"by number", 0, 0, 1, -1, {5, 3, 9, 4, 2, 7, 6, 8, 1}},
        // The second key only: the order of entry.
        {"first key at order of entry", 0, 0, 0, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // The two Avram holders by street, not by first name.
        {"by name then street", 0, 0, 2, 3, {6, 3, 1, 8, 5, 4, 7, 2, 9}},
        // The two holders of one street by name.
        {"by street then name", 0, 0, 3, 2, {6, 4, 3, 5, 7, 2, 8, 9, 1}},
        {"in payment, single-parent, by name then street", 1, 2, 2, 3, {6, 7}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.ce);
        // All four options are set on every pass, since o still holds those of the previous case.
        o.stare = c.stare;
        o.tip = c.tip;
        o.ordine0 = c.ordine0;
        o.ordine1 = c.ordine1;
        EXPECT_EQ(chei(), c.chei);
    }
}

TEST_F(ListaPlata, RecordTextsFollowTheStoredValues)
{
    // QString() and Param() stand for NULL in the database, while "" is an empty text; the cases
    // use both, because an address part of either kind must leave no trace in the row.
    struct Caz {
        const char* ce;
        QString localitate, strada, nr, sc, ap;
        QString prenume;
        QDate data;
        Param lege416;
        Param cuantum;
        QStringList rand; // columns 2 to 9
    };
    // Address parts are joined by commas and the absent ones skipped, except that a missing
    // locality leaves its comma in front of the street. Law 416 reads DA for 1 and NU for both 0
    // and NULL. The date carries two trailing spaces, which vanish with it when there is none. A
    // NULL amount gives an empty cell, not "0,00".
    const Caz cazuri[] = {
        {"whole address, law 416", "Floresti", "Lunga", "12", "B", "4", "Ion", QDate(2015, 3, 5), 1, 120.5,
         {"1 / 05.03.2015  ", "Pop Ion", "1800101123456", "Floresti, sat Lunga, nr. 12, sc. B, ap. 4", "DA", "3",
          "2", "120,50"}},
        {"no staircase, law 416 false", "Floresti", "Lunga", "12", "", "4", "Ion", QDate(2015, 11, 25), 0, 98,
         {"2 / 25.11.2015  ", "Pop Ion", "1800101123456", "Floresti, sat Lunga, nr. 12, ap. 4", "NU", "3", "2",
          "98,00"}},
        {"no locality", QString(), "Lunga", "", "", "", "Ion", QDate(2015, 1, 9), Param(), 0.1,
         {"3 / 09.01.2015  ", "Pop Ion", "1800101123456", ", sat Lunga", "NU", "3", "2", "0,10"}},
        // Nothing of the previous record's address is left over.
        {"no address", QString(), QString(), QString(), QString(), QString(), "Ion", QDate(2015, 1, 9), Param(), 0.2,
         {"4 / 09.01.2015  ", "Pop Ion", "1800101123456", "", "NU", "3", "2", "0,20"}},
        {"no first name, date or amount", "Floresti", QString(), QString(), QString(), QString(), QString(), QDate(),
         Param(), Param(), {"5 / ", "Pop ", "1800101123456", "Floresti", "NU", "3", "2", ""}},
    };
    qint64 id = 0;
    for (const Caz& c : cazuri) {
        ++id;
        familie(id, c.localitate, c.strada, c.nr, c.sc, c.ap);
        persoana(id, "Pop", c.prenume, "1800101123456");
        Cerere x;
        x.id = id;
        x.data = c.data;
        x.membri = 3;
        x.copii = 2;
        cerere(x);
        // Set after the insert, so that these two columns can also be made NULL.
        seteaza(id, "Lege416", c.lege416);
        seteaza(id, "Cuantum", c.cuantum);
    }
    grid::Sheet foaie;
    ASSERT_TRUE(plati::ListaPlata(BD(), foaie, Mediu::Grila, o));
    const QList<QStringList> randuri = inregistrari(foaie);
    // The sizes must match before the loop, which pairs row i with case i. That pairing holds
    // because the default order is the order of entry.
    ASSERT_EQ(randuri.size(), qsizetype(std::size(cazuri)));
    for (int i = 0; i < randuri.size(); ++i) {
        SCOPED_TRACE(cazuri[i].ce);
        // mid(1) drops the running number, which is checked by itself on the next line.
        EXPECT_EQ(randuri[i].mid(1), cazuri[i].rand);
        EXPECT_EQ(randuri[i][0], QString::number(i + 1));
    }
    // The total is the exact sum (0.1 + 0.2 is not 0.30000000000000004 here),
    // the empty amount adding nothing.
    const int total = foaie.Rows() - 4;
    // Rows() counts the fixed row 0 too. With five records in rows 9 to 13 the total is in row 14,
    // the signature in 15 and 16, an empty row in 17, so Rows() is 18 and 18 - 4 = 14.
    EXPECT_EQ(foaie.text(total, 5), "TOTAL GENERAL");
    // 120.50 + 98.00 + 0.10 + 0.20 = 218.80.
    EXPECT_EQ(foaie.text(total, 9), "218,80");
    // The office's street word, and "str." while the settings hold none.
    for (const char* strSat : {"", "Str/Sat:"}) {
        setariInMemorie().StrSat = QString::fromLatin1(strSat);
        ASSERT_TRUE(plati::ListaPlata(BD(), foaie, Mediu::Grila, o));
        EXPECT_EQ(inregistrari(foaie)[0][4], "Floresti, str. Lunga, nr. 12, sc. B, ap. 4") << strSat;
    }
}

TEST_F(ListaPlata, HeadingTitlesAndFooterOfTheGrid)
{
    dosar(1, "Popescu", "Ion", "1800101123456");
    seteaza(1, "Cuantum", 150.25);
    struct Caz {
        int stare;
        QString text;
        QString rand5;
    };
    // The chosen state's text goes into the sentence in lower case. For choice 0 nothing is put
    // in, which leaves the two spaces before "pentru"; they are part of the expected text.
    const Caz cazuri[] = {
        {0, "Toate cererile", "privind cererile  pentru alocatia de sustinere a familiei"},
        {1, "In plata", "privind cererile in plata pentru alocatia de sustinere a familiei"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.text.toStdString());
        o.stare = c.stare;
        o.textStare = c.text;
        grid::Sheet f;
        ASSERT_TRUE(plati::ListaPlata(BD(), f, Mediu::Grila, o));
        EXPECT_EQ(f.text(5, 1), c.rand5);
        // Both counts include the fixed column 0 and row 0, so 10 columns are the nine of the list
        // and the last usable row is 13.
        EXPECT_EQ(f.Cols(), 10);
        EXPECT_EQ(f.Rows(), 14);
        EXPECT_EQ(f.text(1, 1), "ROMANIA");
        EXPECT_EQ(f.text(2, 1), "Consiliul local Floresti");
        EXPECT_EQ(f.text(3, 1), "Cluj");
        EXPECT_EQ(f.text(4, 1), "BORDEROU");
        EXPECT_TRUE(f.cellFont(4, 1).bold);
        EXPECT_EQ(f.text(6, 1), "Luna Martie anul 2024");
        QStringList titluri;
        for (int col = 1; col <= 9; ++col)
            titluri << f.text(8, col);
        EXPECT_EQ(titluri, (QStringList{"Nr. Crt.", "Nr/Data cerere", "Titular dosar", "CNP", "Adresa", "Lege 416",
                                        "Nr Membrii", "Nr Copii", "Suma"}));
        // The heading's rows are merged over the list's width, so the
        // council and the county show whole.
        EXPECT_EQ(f.mergeAt(2, 1), (grid::CellRange{2, 1, 2, 9}));
        EXPECT_EQ(f.mergeAt(3, 1), (grid::CellRange{3, 1, 3, 9}));
        EXPECT_EQ(f.mergeAt(4, 1), (grid::CellRange{4, 1, 4, 9}));
        EXPECT_EQ(f.RowHeight(4), 36);
        EXPECT_EQ(f.RowHeight(8), 50);
        // Row 9 the record, 10 the total, 11 and 12 the signature, 13 empty.
        EXPECT_EQ(f.text(9, 9), "150,25");
        EXPECT_EQ(f.text(10, 5), "TOTAL GENERAL");
        EXPECT_EQ(f.text(10, 9), "150,25");
        EXPECT_EQ(f.text(11, 7), "As Social,");
        EXPECT_EQ(f.text(12, 7), "Maria Ionescu");
        EXPECT_EQ(f.mergeAt(11, 7), (grid::CellRange{11, 7, 11, 9}));
        EXPECT_EQ(f.mergeAt(12, 7), (grid::CellRange{12, 7, 12, 9}));
        for (int col = 1; col <= 9; ++col)
            EXPECT_TRUE(f.text(13, col).isEmpty()) << col;
        // hLine(row, col) is the line along the top edge of that row, so the line under the titles
        // belongs to row 9, and the one under the single record to row 10.
        for (int col = 1; col <= 9; ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(f.hLine(8, col), grid::Thick);   // over the titles
            EXPECT_EQ(f.hLine(9, col), grid::Thin);    // under the titles
            EXPECT_EQ(f.hLine(10, col), grid::Thick);  // under the last record
        }
    }
}

TEST_F(ListaPlata, AnEmptyListKeepsTheTotalAndTheSignature)
{
    // An application is stored all the same: of the states in registru(), choice 2 takes stored
    // state 3 alone, so it is the filter that empties the list, not an empty database.
    o.stare = 2;
    o.textStare = "Suspendate";
    dosar(1, "Popescu", "Ion", "1800101123456", 2);
    grid::Sheet f;
    ASSERT_TRUE(plati::ListaPlata(BD(), f, Mediu::Grila, o));
    // One row fewer than with a single record, so the total moves up from row 10 to row 9.
    EXPECT_EQ(f.Rows(), 13);
    EXPECT_EQ(f.text(5, 1), "privind cererile suspendate pentru alocatia de sustinere a familiei");
    // With no records, the line under the titles and the line closing the list fall on the same
    // edge. The thick one must win over the thin one.
    for (int col = 1; col <= 9; ++col)
        EXPECT_EQ(f.hLine(9, col), grid::Thick) << col;
    EXPECT_EQ(f.text(9, 5), "TOTAL GENERAL");
    // An empty sum is still written as an amount, unlike the blank cell of a single record without
    // one.
    EXPECT_EQ(f.text(9, 9), "0,00");
    EXPECT_EQ(f.text(10, 7), "As Social,");
    EXPECT_EQ(f.text(11, 7), "Maria Ionescu");
}

TEST_F(ListaPlata, AnotherWorkingMonthChangesOnlyTheMonthLine)
{
    dosar(1, "Popescu", "Ion", "1800101123456");
    dosar(2, "Avram", "Ana", "2800101123456");
    grid::Sheet martie, aprilie;
    ASSERT_TRUE(plati::ListaPlata(BD(), martie, Mediu::Grila, o));
    o.luna = 4;
    ASSERT_TRUE(plati::ListaPlata(BD(), aprilie, Mediu::Grila, o));
    EXPECT_EQ(aprilie.text(6, 1), "Luna Aprilie anul 2024");
    // Once the month line is made equal, comparing whole sheets proves that texts, fonts, merges
    // and sizes do not depend on the month.
    aprilie.Cell(6, 1).SetText(martie.text(6, 1));
    EXPECT_TRUE(aprilie == martie);
}

TEST_F(ListaPlata, WithoutTownHallDataOrCountyTheListIsStillBuilt)
{
    dosar(1, "Popescu", "Ion", "1800101123456");
    // A NULL county is not treated as missing town-hall data: the cell stays empty and no warning
    // is shown.
    BD().exec("UPDATE DatePrimarie SET Judet = NULL");
    grid::Sheet f;
    ASSERT_TRUE(plati::ListaPlata(BD(), f, Mediu::Grila, o));
    EXPECT_EQ(f.text(3, 1), "");
    EXPECT_TRUE(sui->messages().isEmpty());

    BD().exec("DELETE FROM DatePrimarie");
    // The missing row brings a warning but does not stop the build. The heading and signature
    // cells stay empty in their usual places, so the record is still in row 9 and the signature in
    // rows 11 and 12.
    ASSERT_TRUE(plati::ListaPlata(BD(), f, Mediu::Grila, o));
    EXPECT_EQ(sui->messages(), QStringList{"Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"});
    EXPECT_EQ(f.text(2, 1), "");
    EXPECT_EQ(f.text(9, 3), "Popescu Ion");
    EXPECT_EQ(f.text(11, 7), "As Social,");
    EXPECT_EQ(f.text(12, 7), "");
}

TEST_F(ListaPlata, CancellingTheProgressLeavesTheSheetEmpty)
{
    {
        Tranzactie tr(BD());
        for (qint64 id = 1; id <= 150; ++id)
            dosar(id, "Pop", "Ion", "1800101123456");
        tr.commit();
    }
    // Has to be scripted before the call, because the progress runs and is cancelled inside
    // ListaPlata.
    sui->cancelProgressAt(100);
    grid::Sheet f;
    EXPECT_FALSE(plati::ListaPlata(BD(), f, Mediu::Grila, o));
    // Just the fixed row 0 is left: neither the heading nor the records already written may stay,
    // or a partial list could be taken for a whole one. The false result tells the caller it was
    // cancelled.
    EXPECT_EQ(f.Rows(), 1);
}

TEST_F(ListaPlata, TheWorkbookVersionHasItsOwnTitlesAndNoTotal)
{
    // The personal code starts with 0 on purpose. Stored as a number it would lose that digit,
    // which is why the cell's kind is checked at the end of this test.
    dosar(1, "Popescu", "Ion", "0800101123456");
    seteaza(1, "Cuantum", 80);
    grid::Sheet f;
    ASSERT_TRUE(plati::ListaPlata(BD(), f, Mediu::Foaie, o));
    QStringList titluri;
    for (int col = 1; col <= 9; ++col)
        titluri << f.text(8, col);
    EXPECT_EQ(titluri, (QStringList{"Nr. Crt.", "Nr cerere / Data cerere", "Nume si prenume", "CNP", "Adresa",
                                    "Legea 416", "Nr. membrii", "Nr. copii", "Suma"}));
    // The record, an empty row, the signature: nothing more.
    EXPECT_EQ(f.Rows(), 13);
    EXPECT_EQ(f.text(9, 9), "80,00");
    for (int col = 1; col <= 9; ++col)
        EXPECT_TRUE(f.text(10, col).isEmpty()) << col;
    EXPECT_EQ(f.text(11, 7), "As Social,");
    EXPECT_EQ(f.text(12, 7), "Maria Ionescu");
    EXPECT_EQ(f.kind(9, 4), grid::ValueKind::Text);
}

TEST_F(ListaPlata, TheWidestNumbersOfABigRegisterShowWholeUnderRepeatedTitles)
{
    // A 50,000-family register's running number and total in the list's own
    // columns, fonts and widths: each column is wide enough for them on
    // screen and on paper.
    dosar(1, "Popescu", "Ion", "1800101123456");
    seteaza(1, "Cuantum", 150.25);
    o.stare = 0;
    o.textStare = "Toate cererile";
    for (Mediu mediu : {Mediu::Grila, Mediu::Foaie}) {
        SCOPED_TRACE(mediu == Mediu::Grila ? "grid" : "workbook");
        grid::Sheet f;
        grid::InitGrid(f, 10, true, 18);
        ASSERT_TRUE(plati::ListaPlata(BD(), f, mediu, o));
        // The long values are written over a finished list, so they meet the column widths and
        // fonts the list itself chose. The geometry is built afterwards, from the sheet as it will
        // be shown.
        f.Cell(9, 1).SetText("134613");
        f.Cell(9, 4).SetText("1800101123456");
        f.Cell(9, 9).SetText("12345678.00");
        grid::SheetGeometry g;
        g.build(f);
        for (int col : {1, 4, 9}) {
            SCOPED_TRACE(col);
            // Measured in the cell's own font at 96 dots per inch, with 4 pixels added so that the
            // text does not touch the cell's edges.
            const QFontMetricsF fm(grid::paintFont(f.cellFont(9, col), 96));
            EXPECT_GE(g.colWidth(col), fm.horizontalAdvance(f.text(9, col)) + 4);
        }
        // The title and the column titles head every page.
        EXPECT_EQ(f.PageSetup().RepeatFirstRow, 4);
        EXPECT_EQ(f.PageSetup().RepeatLastRow, 8);
        EXPECT_TRUE(f.PageSetup().FitToWidth);
    }
}

// The records read once are what both media are made of, whatever another
// PC did since; what it did is found by the applications' versions: a
// deleted one, a changed one (its version raised), each named with its
// number and holder; one untouched is not named.
TEST_F(ListaPlata, TheRecordsReadOnceMakeBothMediaAndTellWhatChangedSince)
{
    registru();
    o.stare = 0;
    // Holds the records together with what is needed to recognise their applications later.
    // Cauta() compares that with the database at the time of the call, so right after the reading
    // it finds nothing.
    plati::ListaPlataCitita citita = plati::CitesteListaPlata(BD(), o);
    EXPECT_TRUE(citita.cereri.Cauta(BD()).empty());
    test::ScrieAltPC("DELETE FROM Cereri WHERE CerereID = 5");
    // The version is raised along with the amount, because the comparison goes by version. IFNULL
    // is needed since NULL + 1 stays NULL in SQL and would not count as a rise.
    test::ScrieAltPC("UPDATE Cereri SET Versiune = IFNULL(Versiune, 0) + 1, Cuantum = 95 WHERE CerereID = 7");
    for (const Mediu m : {Mediu::Grila, Mediu::Foaie}) {
        grid::Sheet f;
        // This overload takes the records already read instead of the options, so both passes work
        // from the same reading.
        ASSERT_TRUE(plati::ListaPlata(BD(), f, m, citita));
        const QList<QStringList> randuri = inregistrari(f, m);
        // Still nine, though one application no longer exists in the database by now.
        ASSERT_EQ(randuri.size(), 9);
        QStringList titulari;
        for (const QStringList& r : randuri)
            titulari << r[2];
        EXPECT_TRUE(titulari.contains("Ionescu Maria"));
        for (const QStringList& r : randuri) {
            // Index 8 is column 9, the amount. The 95 written from the other PC must not show up
            // in a list read before it.
            if (r[2] == "Popa Elena") {
                EXPECT_NE(r[8], "95,00"); // its amount as read
            }
        }
    }
    const rapoarte::CereriAfisate::Schimbari s = citita.cereri.Cauta(BD());
    // Applications are named by their number, not their id: id 7 has number 35, while for id 5 the
    // two happen to be equal. The deleted one's row is gone, so its number can come only from the
    // first reading.
    EXPECT_EQ(s.sterse, QStringList{"cererea nr. 5 (Ionescu Maria)"});
    EXPECT_EQ(s.modificate, QStringList{"cererea nr. 35 (Popa Elena)"});
}
