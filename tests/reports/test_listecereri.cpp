// The lists of applications by state and of the children turning 18 and 7,
// in the grid and as a workbook sheet, over a small register.

#include "listefixture.h"
#include "platform/sheetfile/sheetfile.h"
#include "reports/cadrulista.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::Mediu;

namespace {

// Checks the list builders from outside: each test puts a few applications, holders and members
// into the fixture's database, sets ordering, month or filters in the shared options, builds a
// list by its type number, and reads back the finished sheet. Types 0 to 4 select applications by
// state, 5 the members turning 18 and 8 those turning 7. Rows 1 to 6 hold the heading and row 8
// the column titles; records start in row 9, and the footer follows. Data and options must be in
// place before a build, and whatever a test leaves in the options also applies to its later
// builds.
struct Liste : ListeFixture {
    // Three applications in payment of type 1 (ids 1..3) with their holders.
    static void treiCereri()
    {
        // Entered so that id order and name order differ: by name the ids come 2, 3, 1. A test
        // that orders by name would therefore notice a list that stayed in id order.
        dosar(1, "Popescu", "Ion", "1800101123456");
        dosar(2, "Albu", "Ana", "2850202123456");
        dosar(3, "Marin", "Dan", "1900303123456");
    }
};

} // namespace

TEST_F(Liste, FrameOfTheGridList)
{
    familie(1, "Floresti", "Lunga", "12", "B", "4");
    persoana(1, "Popescu", "Ion", "0800101123456");
    Cerere c;
    c.id = 1;
    c.nr = 230;
    c.data = QDate(2024, 3, 5);
    c.copii = 2;
    cerere(c);
    nrDosar(1, 17);

    const grid::Sheet f = lista(0);
    // Row 0 and column 0 count in the size but are not part of the list: seven columns give 8. The
    // rows are 0 to 8 up to the titles, then one record and four footer rows, 14 in all.
    EXPECT_EQ(f.Cols(), 8);
    EXPECT_EQ(f.Rows(), 9 + 1 + 4);
    EXPECT_EQ(f.text(1, 1), "ROMANIA");
    EXPECT_EQ(f.text(2, 1), "Consiliul local Floresti");
    EXPECT_EQ(f.text(3, 1), "Cluj");
    EXPECT_EQ(f.text(4, 1), "LISTA");
    EXPECT_EQ(f.text(5, 1), "persoanelor");
    EXPECT_EQ(f.text(6, 1), "Luna Martie anul 2024");
    // Each row of the heading block is one range over the list's width,
    // wrapping its value: the country, the council and the county on the
    // left, the title, subtitle and month centred.
    for (int r = 1; r <= 6; ++r) {
        // Must stop the test on failure, because the next line dereferences the range that mergeAt
        // returns.
        ASSERT_TRUE(f.mergeAt(r, 1)) << r;
        EXPECT_EQ(*f.mergeAt(r, 1), (grid::CellRange{r, 1, r, 7}));
        EXPECT_EQ(f.alignment(r, 1), r <= 3 ? grid::Align::LeftMiddle : grid::Align::CenterMiddle) << r;
        EXPECT_TRUE(f.wrap(r, 1)) << r;
    }
    EXPECT_TRUE(f.cellFont(4, 1).bold);
    EXPECT_EQ(f.RowHeight(4), 36);
    EXPECT_EQ(f.RowHeight(8), 50);

    const QStringList titluri = {"Nr. Crt.", "Nr dosar", "Nr/Data cerere", "Nume si Prenume", "CNP", "Nr copii", "Adresa"};
    const QList<int> latimi = {30, 60, 130, 200, 110, 60, 250};
    const QList<int> alinieri = {14, 14, 14, 6, 10, 10, 6};
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(f.text(8, c), titluri[c - 1]);
        EXPECT_TRUE(f.cellFont(8, c).bold);
        EXPECT_TRUE(f.wrap(8, c));
        EXPECT_EQ(f.alignment(8, c), grid::Align::CenterMiddle);
        // hLine(r, c) is the edge above row r. The bottom edge of the titles is therefore read at
        // row 9, and the bottom of the single record in row 9 is read at row 10.
        EXPECT_EQ(f.hLine(8, c), grid::Thick);
        EXPECT_EQ(f.columnWidth(c), latimi[c - 1]);
        EXPECT_EQ(f.columnAlignment(c), alinieri[c - 1]);
        // The record row: thin above (under the titles), thick under it.
        EXPECT_EQ(f.hLine(9, c), grid::Thin);
        EXPECT_EQ(f.hLine(10, c), grid::Thick);
    }
    // The third text ends in two blanks after the date. They belong to the expected value and must
    // not be trimmed.
    EXPECT_EQ(inregistrari(f), (QList<QStringList>{
                                   {"1", "17", "230 / 05.03.2024  ", "Popescu Ion", "0800101123456", "2",
                                    "Floresti, str. Lunga, nr. 12, sc. B, ap. 4"}}));
    // Counts are numbers, the CNP stays text with its leading zero.
    EXPECT_EQ(f.kind(9, 1), grid::ValueKind::Number);
    EXPECT_EQ(f.kind(9, 2), grid::ValueKind::Number);
    EXPECT_EQ(f.kind(9, 5), grid::ValueKind::Text);
    EXPECT_EQ(f.kind(9, 6), grid::ValueKind::Number);

    // Footer: an empty row, the label and the name in column 5 of rows
    // merged over 5 to 7, an empty row.
    EXPECT_FALSE(f.rowHasText(10));
    EXPECT_EQ(f.text(11, 5), "As Social,");
    EXPECT_EQ(*f.mergeAt(11, 5), (grid::CellRange{11, 5, 11, 7}));
    EXPECT_EQ(f.text(12, 5), "Maria Ionescu");
    EXPECT_EQ(*f.mergeAt(12, 5), (grid::CellRange{12, 5, 12, 7}));
    EXPECT_FALSE(f.rowHasText(13));
    sui->clear();
}

TEST_F(Liste, EmptySelectionAndTheTownHallRow)
{
    struct Caz {
        const char* nume;
        const char* primarie; // SQL of the row, or nullptr for none
        QString consiliu, judet, asSocial;
        int mesaje;
    };
    const QList<Caz> cazuri = {
        {"fiscal code with letters", "INSERT INTO DatePrimarie (Localitate, Judet, AsSocial, CodFiscal) VALUES ('Floresti', 'Cluj', 'Maria', 'RO123')",
         "Consiliul local Floresti", "Cluj", "Maria", 0},
        {"null county and worker", "INSERT INTO DatePrimarie (Localitate) VALUES ('Floresti')", "Consiliul local Floresti", "", "", 0},
        {"no row", nullptr, "", "", "", 1},
    };
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(k.nume);
        sui->clear();
        // Removes the row already in the table, so that the case's own INSERT, if it has one,
        // gives the only town hall row.
        BD().exec("DELETE FROM DatePrimarie");
        if (k.primarie)
            BD().exec(k.primarie);
        for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
            // Cleared again for each medium, so that the count covers a single build. Without a
            // town hall row each build shows its own message, and a shared count would reach 2 for
            // the workbook.
            sui->clear();
            const grid::Sheet f = lista(0, m);
            EXPECT_EQ(sui->messages().size(), k.mesaje);
            if (k.mesaje) {
                // value(0) gives an empty string when no message came, so a failed count above
                // ends in a plain mismatch here and not in an index out of range.
                EXPECT_EQ(sui->messages().value(0), "Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!");
            }
            // With no row the whole text is empty: the words "Consiliul local" appear only
            // together with a locality.
            EXPECT_EQ(f.text(2, 1), k.consiliu);
            EXPECT_EQ(f.text(3, 1), k.judet);
            // Nothing selected: the title row takes the thick line, the
            // footer follows after one empty row.
            EXPECT_EQ(f.Rows(), 9 + randuriSubsol(m));
            for (int c = 1; c <= 7; ++c)
                EXPECT_EQ(f.hLine(9, c), grid::Thick);
            EXPECT_FALSE(f.rowHasText(9));
            // The footer moves with the records. With none, row 9 is its empty row and the label
            // stands in row 10; one record would push the label to row 11.
            EXPECT_EQ(f.text(10, 5), "As Social,");
            EXPECT_EQ(f.text(11, 5), k.asSocial);
        }
    }
    sui->clear();
}

TEST_F(Liste, OrderingClauseFromTheCombos)
{
    struct Caz {
        int o0, o1;
        QString clauza;
    };
    // The second choice counts only when the first one orders by something, so {-1, 2} gives the
    // same clause as {-1, -1}. CerereID closes every clause, which keeps rows with equal keys in a
    // fixed order. Choosing the same key twice, as in {1, 1}, simply repeats it.
    const QList<Caz> cazuri = {
        {-1, -1, " ORDER BY C.CerereID"},
        {-1, 2, " ORDER BY C.CerereID"},
        {0, 3, " ORDER BY C.CerereID"},
        {1, -1, " ORDER BY C.NrCerere, C.CerereID"},
        {1, 0, " ORDER BY C.NrCerere, C.CerereID"},
        {1, 1, " ORDER BY C.NrCerere, C.NrCerere, C.CerereID"},
        {2, 4, " ORDER BY M.Nume, M.Prenume, CAST(F.Nr AS INTEGER), F.Nr, C.CerereID"},
        {3, 2, " ORDER BY F.Strada, M.Nume, M.Prenume, C.CerereID"},
        // Positions no combo has order nothing.
        {4, -1, " ORDER BY C.CerereID"},
        {2, 9, " ORDER BY M.Nume, M.Prenume, C.CerereID"},
    };
    for (const Caz& k : cazuri)
        EXPECT_EQ(rapoarte::ClauzaOrdonare(k.o0, k.o1), k.clauza) << k.o0 << " " << k.o1;
}

TEST_F(Liste, RowsComeInTheChosenOrder)
{
    // id, name, street, number, application number
    struct Fam {
        qint64 id;
        const char *nume, *strada, *nr;
        qint64 nrCerere;
    };
    // Every holder has the first name "A", so two rows with the same surname tie on the whole
    // name. Families 2 and 4 form such a tie, which the second ordering key or the id must break.
    for (const Fam& x : {Fam{1, "Pop", "Vii", "10", 30}, Fam{2, "Albu", "Lunga", "2A", 10}, Fam{3, "Marin", "Lunga", "2", 20},
                         Fam{4, "Albu", "Vii", "", 40}}) {
        familie(x.id, "Loc", x.strada, x.nr);
        persoana(x.id, x.nume, "A");
        Cerere c;
        c.id = x.id;
        c.nr = x.nrCerere;
        cerere(c);
    }
    struct Caz {
        int o0, o1;
        QStringList ids; // the application numbers in list order
    };
    // For {2, 4}, applications 10 and 40 share a name. House number "" counts as 0 and "2A" as 2,
    // so 40 comes before 10; without the second key, {2, -1}, the lower id puts 10 first.
    const QList<Caz> cazuri = {
        {-1, -1, {"30", "10", "20", "40"}},
        {0, 1, {"30", "10", "20", "40"}},
        {1, -1, {"10", "20", "30", "40"}},
        {2, -1, {"10", "40", "20", "30"}},
        // Number by its leading digits, then as text: "" (0), 2, 2A, 10.
        {3, 4, {"20", "10", "40", "30"}},
        {2, 4, {"40", "10", "20", "30"}},
    };
    for (const Caz& k : cazuri) {
        o.ordine0 = k.o0;
        o.ordine1 = k.o1;
        QStringList nr;
        // Column 3 starts with the application number, as in "30 / ", so the part before the first
        // blank identifies the row.
        for (const QString& t : coloana(lista(0), 3))
            nr << t.section(' ', 0, 0);
        EXPECT_EQ(nr, k.ids) << k.o0 << " " << k.o1;
    }
}

TEST_F(Liste, StatesAndFamilyTypes)
{
    // id: state, type
    const QList<std::pair<int, int>> cereri = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 1}, {6, 2}, {7, 1}, {8, 1}};
    // The state runs from 1 to 8 along with the id, so an id in the expected lists below also
    // tells the state of its application. Only application 9 is outside this pattern.
    for (int i = 0; i < cereri.size(); ++i)
        dosar(i + 1, QString("N%1").arg(i + 1), "P", "", cereri[i].first, std::nullopt, cereri[i].second);
    // An application whose family key differs from its own is listed with
    // the family its FamilieID names.
    familie(90);
    persoana(9, "Fara", "Familie");
    Cerere c;
    c.id = 9;
    cerere(c);
    // No family 9 is entered in this test, so a list that looked the family up by the
    // application's own id would lose this row.
    BD().exec("UPDATE Cereri SET FamilieID = 90 WHERE CerereID = 9");

    struct Caz {
        int tip, tipCerere;
        QStringList ids;
    };
    // A tipCerere of -1 or 0 keeps both types. Type 0 takes every state, type 1 the states 2, 6, 7
    // and 8, and types 2, 3 and 4 the states 3, 4 and 5. An application in state 1 thus shows only
    // in the full list. {3, 1} covers a filter that leaves nothing: the one application in state 4
    // is of type 2.
    const QList<Caz> cazuri = {
        {0, -1, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {0, 0, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {0, 1, {"1", "2", "5", "7", "8", "9"}},
        {0, 2, {"3", "4", "6"}},
        {1, -1, {"2", "6", "7", "8", "9"}},
        {1, 2, {"6"}},
        {2, -1, {"3"}},
        {3, 1, {}},
        {3, 2, {"4"}},
        {4, -1, {"5"}},
    };
    for (const Caz& k : cazuri) {
        o.tipCerere = k.tipCerere;
        for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
            QStringList ids;
            for (const QString& t : coloana(lista(k.tip, m), 3, m))
                ids << t.section(' ', 0, 0);
            EXPECT_EQ(ids, k.ids) << k.tip << " " << k.tipCerere;
        }
    }
}

TEST_F(Liste, MemberRowsFollowTheirHolderAndCountOn)
{
    treiCereri();
    persoana(11, "Zota", "Mihai", "5100101123456");
    persoana(12, "Bucur", "Ema", "6120101123456");
    // The holder has a member row too, yet must not be listed twice: application 1 has three
    // member rows and gives three list rows. Application 3 has no member rows at all and still
    // gives one.
    membru(1, 1, 1);
    membru(1, 11, 3);
    membru(1, 12, 2);
    membru(2, 2, 1);
    // A member of an application the list leaves out (state 5).
    dosar(4, "Respins", "R", "", 5);
    // Person 11 is also a member of application 1. The row there must stay single, and nothing may
    // come from application 4.
    membru(4, 11, 3);
    BD().exec("UPDATE Cereri SET NrCopii = 2 WHERE CerereID = 1");
    o.membrii = true;
    const grid::Sheet f = lista(1);
    // Member rows repeat the application number, the count of children and the address of their
    // holder; only the name and the CNP are their own. The running number goes on through members
    // and holders alike. A count that was never set shows as empty text, not as 0.
    EXPECT_EQ(inregistrari(f), (QList<QStringList>{
                                   {"1", "", "1 / ", "Popescu Ion", "1800101123456", "2", "Loc"},
                                   {"2", "", "1 / ", "Bucur Ema", "6120101123456", "2", "Loc"},
                                   {"3", "", "1 / ", "Zota Mihai", "5100101123456", "2", "Loc"},
                                   {"4", "", "2 / ", "Albu Ana", "2850202123456", "", "Loc"},
                                   {"5", "", "3 / ", "Marin Dan", "1900303123456", "", "Loc"},
                               }));
    // Holders' names in bold (also one without members), members' not.
    const QList<bool> aldine = {true, false, false, true, true};
    for (int i = 0; i < aldine.size(); ++i)
        EXPECT_EQ(f.cellFont(9 + i, 4).bold, aldine[i]) << i;
    // Row 9 is the holder and rows 10 and 11 are the members, so this is the edge between two
    // member rows of one application.
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(f.hLine(11, c), grid::Thin);

    // Without the option: holders only, none in bold.
    o.membrii = false;
    const grid::Sheet g = lista(1);
    EXPECT_EQ(coloana(g, 4), (QStringList{"Popescu Ion", "Albu Ana", "Marin Dan"}));
    EXPECT_FALSE(g.cellFont(9, 4).bold);
}

TEST_F(Liste, DateAndAddressTexts)
{
    struct Caz {
        const char* nume;
        QString localitate, strada, nr, sc, ap;
        QDate data;
        QString adresa, nrData;
    };
    // A null string is kept apart from "" so that the cases cover a missing text as well as an
    // empty one. The address leaves out both.
    const QString nul;
    // Each part after the locality brings its own leading comma, so an address without a locality
    // starts with ", ". Without a date the text ends after "/ ", and the two closing blanks are
    // missing too. The last case comes after a record with the locality "Loc": nothing of an
    // earlier record may show in a later one.
    const QList<Caz> cazuri = {
        {"everything", "Floresti", "Lunga", "3", "A", "7", QDate(2013, 3, 5), "Floresti, str. Lunga, nr. 3, sc. A, ap. 7", "1 / 05.03.2013  "},
        {"all null", nul, nul, nul, nul, nul, QDate(2024, 11, 12), "", "2 / 12.11.2024  "},
        {"street only", nul, "Lunga", nul, nul, nul, {}, ", str. Lunga", "3 / "},
        {"empty texts left out", "Loc", "", "", "", "", QDate(2024, 1, 31), "Loc", "4 / 31.01.2024  "},
        {"empty locality", "", "Vii", nul, nul, "2", {}, ", str. Vii, ap. 2", "5 / "},
        {"null locality after a full one", nul, nul, "9", nul, nul, {}, ", nr. 9", "6 / "},
    };
    qint64 id = 0;
    for (const Caz& k : cazuri) {
        ++id;
        familie(id, k.localitate, k.strada, k.nr, k.sc, k.ap);
        persoana(id, "N", "P");
        Cerere c;
        c.id = id;
        c.data = k.data;
        cerere(c);
    }
    for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
        const grid::Sheet f = lista(0, m);
        const QList<QStringList> r = inregistrari(f, m);
        // Stops here on a wrong count, because the loop below indexes the records by case number.
        ASSERT_EQ(r.size(), cazuri.size());
        for (int i = 0; i < cazuri.size(); ++i) {
            EXPECT_EQ(r[i][6], cazuri[i].adresa) << cazuri[i].nume;
            EXPECT_EQ(r[i][2], cazuri[i].nrData) << cazuri[i].nume;
        }
    }
}

TEST_F(Liste, ChildrenTurning18InTheMonthAfterTheWorkingMonth)
{
    treiCereri();
    persoana(10, "Copil", "Unu", "5061201123456");
    persoana(11, "Copil", "Doi", "5070101123456");
    persoana(12, "Copil", "Trei", "5070201123456");
    persoana(13, "Copil", "Patru", "5061130123456");
    // The dates are the 18th birthdays and lie on the edges of months: 30 November next to 1
    // December, then the first days of January and February. A selection that is off by one day at
    // either end of the month would list a wrong child.
    membru(1, 10, 3, QDate(2024, 12, 1));
    membru(1, 11, 3, QDate(2025, 1, 1));
    membru(2, 11, 3, QDate(2025, 1, 1)); // the same child on a second application
    membru(2, 12, 3, QDate(2025, 2, 1));
    membru(3, 13, 3, QDate(2024, 11, 30));
    BD().exec("UPDATE Cereri SET Stare = 4 WHERE CerereID = 2"); // any state is listed
    struct Caz {
        int luna, an;
        QStringList nume;
    };
    // The month looked at is the one after luna. Working month 11 of 2024 lists the birthday of 1
    // December 2024, and month 12 must roll over into January 2025.
    const QList<Caz> cazuri = {
        {10, 2024, {"Copil Patru"}},
        {11, 2024, {"Copil Unu"}},
        {12, 2024, {"Copil Doi", "Copil Doi"}},
        {1, 2025, {"Copil Trei"}},
        {2, 2025, {}},
    };
    for (const Caz& k : cazuri) {
        o.luna = k.luna;
        o.an = k.an;
        const grid::Sheet f = lista(5);
        EXPECT_EQ(coloana(f, 4), k.nume) << k.luna << "/" << k.an;
        EXPECT_EQ(f.text(5, 1), "persoanelor care implinesc 18 ani ");
    }
    // Numbered without gaps; the second row carries its own application.
    o.luna = 12;
    o.an = 2024;
    const grid::Sheet f = lista(5);
    EXPECT_EQ(coloana(f, 1), (QStringList{"1", "2"}));
    EXPECT_EQ(coloana(f, 3), (QStringList{"1 / ", "2 / "}));
    // Six columns: "Nr copii" right-aligned; the footer in column 5 of
    // rows merged over 4 to 6.
    EXPECT_EQ(f.Cols(), 7);
    EXPECT_EQ(f.columnAlignment(6), grid::Align::RightMiddle);
    // The grid ends with the label, the name and an empty row, so the label is the third row from
    // the end. Its text stands in column 5 although the merged range starts in column 4; mergeAt
    // finds the range from a cell inside it.
    EXPECT_EQ(f.text(f.Rows() - 3, 5), "As Social,");
    EXPECT_EQ(*f.mergeAt(f.Rows() - 3, 5), (grid::CellRange{f.Rows() - 3, 4, f.Rows() - 3, 6}));
    // A list with a grid version only: the workbook gets that version.
    EXPECT_EQ(lista(5, Mediu::Foaie), f);
}

TEST_F(Liste, ChildrenTurning7ByTheirCnp)
{
    struct Caz {
        const char* nume;
        int an, luna;
        QString cnp;
        bool listat;
    };
    // Here the working month itself counts, not the month after. Characters 2 and 3 of the CNP are
    // compared with the year less 7, and what follows with the month: for 3/2024, "5170315..." has
    // 17 and 03. The first character is not looked at, so a CNP from a century earlier matches
    // too. In 2012 the year number is 5 and must match "05". "5173" is just long enough to give
    // month 3, while "517" has no month.
    const QList<Caz> cazuri = {
        {"year and month", 2024, 3, "5170315123456", true},
        {"next month", 2024, 3, "5170415123456", false},
        {"year before", 2024, 3, "5160315123456", false},
        {"a century earlier", 2024, 3, "1170315123456", true},
        {"one-digit year number", 2012, 11, "6051115123456", true},
        {"year before 2007", 2006, 3, "5990315123456", false},
        {"no CNP", 2024, 3, QString(), false},
        {"three characters", 2024, 3, "517", false},
        {"four characters", 2024, 3, "5173", true},
    };
    qint64 id = 0;
    for (const Caz& k : cazuri) {
        ++id;
        dosar(id, "Titular", QString::number(id), "");
        // The case's name serves as the person's name, so its row can be found again in the list.
        persoana(100 + id, k.nume, "C", k.cnp);
        membru(id, 100 + id, 3);
    }
    BD().exec("UPDATE Cereri SET Stare = 5 WHERE CerereID = 1"); // any state is listed
    for (const Caz& k : cazuri) {
        o.an = k.an;
        o.luna = k.luna;
        const grid::Sheet f = lista(8);
        // The children of all the cases are in the register at once, and a build may list several
        // of them. Only the presence of the case's own child is checked, not the whole column.
        EXPECT_EQ(coloana(f, 4).contains(QString(k.nume) + " C"), k.listat) << k.nume;
    }
    // A person on two applications is listed twice.
    membru(2, 101, 3);
    o.an = 2024;
    o.luna = 3;
    o.ordine0 = 2;
    const grid::Sheet f = lista(8);
    // Rows are ordered by the child's name, and the two equal names by application id, 1 before 2.
    // Applications 4 and 9 are those of the fourth and the ninth case.
    EXPECT_EQ(coloana(f, 4), (QStringList{"a century earlier C", "four characters C", "year and month C", "year and month C"}));
    EXPECT_EQ(coloana(f, 3), (QStringList{"4 / ", "9 / ", "1 / ", "2 / "}));
    EXPECT_EQ(f.text(5, 1), "copiilor care implinesc 7 ani ");
}

TEST_F(Liste, GridAndWorkbookVersionsOfOneList)
{
    treiCereri();
    BD().exec("UPDATE Cereri SET NrCopii = 3");
    o.ordine0 = 2;
    const grid::Sheet g = lista(0, Mediu::Grila);
    const grid::Sheet x = lista(0, Mediu::Foaie);
    EXPECT_EQ(inregistrari(g), inregistrari(x, Mediu::Foaie));
    EXPECT_EQ(x.text(4, 1), "Lista");
    EXPECT_EQ(x.text(8, 4), "Nume si prenume");
    EXPECT_EQ(g.text(8, 4), "Nume si Prenume");
    const QList<double> caractere = {4, 6, 16, 31, 14, 6, 36};
    for (int c = 1; c <= 7; ++c) {
        // The workbook's widths are set in characters and its heights in points, and both are
        // converted to pixels. The grid takes its numbers as pixels directly.
        EXPECT_EQ(x.columnWidth(c), sheetfile::PixeliLatime(caractere[c - 1]));
        // Only the horizontal part of the alignment has to agree between the two versions.
        EXPECT_EQ(grid::Align::horizontal(x.columnAlignment(c)), grid::Align::horizontal(g.columnAlignment(c)));
        // This is the edge under the last record. Three records fill rows 9 to 11 and three footer
        // rows follow, so Rows() is 15 and the edge is read at row 12.
        EXPECT_EQ(x.hLine(x.Rows() - 3, c), grid::Thick);
    }
    EXPECT_EQ(x.RowHeight(4), sheetfile::PixeliInaltime(36));
    EXPECT_EQ(x.RowHeight(8), sheetfile::PixeliInaltime(50));
    // The workbook ends with the name row.
    EXPECT_EQ(x.Rows(), g.Rows() - 1);
    EXPECT_EQ(x.text(x.Rows() - 1, 5), "Maria Ionescu");
    // Children turning 7: the workbook's own widths.
    EXPECT_EQ(lista(8, Mediu::Foaie).columnWidth(5), sheetfile::PixeliLatime(16));
}

TEST_F(Liste, ABuilderReplacesWhatTheSheetHeld)
{
    treiCereri();
    o.membrii = false;
    grid::Sheet f;
    // The sheet starts larger than the list in both directions, with a text outside the list's
    // area and a merged range exactly where the first record goes. Any of these left behind makes
    // the comparison with a fresh sheet fail.
    f.SetCols(12);
    f.SetRows(40);
    f.Cell(30, 11).SetText("vechi");
    f.Range(9, 1, 9, 6).Merge();
    ASSERT_TRUE(construieste(0, f));
    grid::Sheet nou;
    ASSERT_TRUE(construieste(0, nou));
    EXPECT_EQ(f, nou);
}

TEST_F(Liste, CancelLeavesTheSheetEmpty)
{
    {
        // One transaction for all the inserts saves a commit for each of them. It is committed and
        // closed before the first list is built.
        Tranzactie t(BD());
        for (int i = 1; i <= 250; ++i) {
            // One set of data fills all three lists with 250 records. The working month is March
            // 2024, so the CNP's year 17 and month 03 fit type 8, and the date in April falls in
            // the month after, as type 5 needs.
            dosar(i, "N", QString::number(i), "5170315123456");
            membru(i, i, 3, QDate(2024, 4, 2));
        }
        t.commit();
    }
    for (int tip : {0, 5, 8}) {
        // Empties the record of progress windows, so that shown() holds only the window of the
        // build that follows.
        sui->clear();
        sui->cancelProgressAt(101);
        grid::Sheet f;
        EXPECT_FALSE(construieste(tip, f)) << tip;
        // Only row 0 is left: the heading and the records written before the cancel are gone as
        // well, so a caller never gets half a list.
        EXPECT_EQ(f.Rows(), 1) << tip;
        // Stops the test when no window was recorded, since the next lines read the first entry.
        ASSERT_EQ(sui->shown().size(), 1u);
        EXPECT_EQ(sui->shown()[0].maximum, 250);
        EXPECT_EQ(sui->shown()[0].lastStep, 101);
    }
    // Not cancelled: the window is told the last record.
    sui->clear();
    grid::Sheet f;
    EXPECT_TRUE(construieste(0, f));
    EXPECT_EQ(sui->shown().at(0).lastStep, 250);
    EXPECT_EQ(f.Rows(), 9 + 250 + 4);
}

TEST_F(Liste, FrameOfAListWithUntitledColumns)
{
    // Five columns, the last two without a title, width or alignment of
    // their own; the footer over columns 3 to 5 with its texts in column 5.
    rapoarte::CadruLista cadru;
    cadru.titlu = "LISTA";
    cadru.subtitlu = "elevi";
    // Each column gives its title, then width in pixels and alignment for the grid, then width in
    // characters and alignment for the workbook, and if needed the kind of value. A width of -1
    // means the column sets none.
    cadru.coloane = {{"Nr. Crt.", 30, rapoarte::Aliniere::Dreapta, 4, rapoarte::Aliniere::Dreapta, grid::ValueKind::Number},
                     {"Titular", 200, rapoarte::Aliniere::Stanga, 31, rapoarte::Aliniere::Stanga},
                     {"CNP", 110, rapoarte::Aliniere::Centru, 14, rapoarte::Aliniere::Centru},
                     {{}, -1, rapoarte::Aliniere::Implicita, -1, rapoarte::Aliniere::Implicita},
                     {{}, -1, rapoarte::Aliniere::Implicita, -1, rapoarte::Aliniere::Implicita}};
    cadru.coloanaSubsol = 5;
    cadru.subsolDe = 3;
    cadru.subsolPana = 5;
    for (rapoarte::Mediu m : {rapoarte::Mediu::Grila, rapoarte::Mediu::Foaie}) {
        grid::Sheet f;
        f.SetCols(9);
        // Columns 4 and 5 already have a width and an alignment. The list must clear them, as its
        // own columns there define neither.
        f.Column(4).SetWidth(300);
        f.Column(5).SetAlignment(grid::Align::RightMiddle);
        rapoarte::ScriereLista lista(BD(), f, m, cadru, o);
        // A row passes only its own texts. The running number goes into column 1 by itself, the
        // texts follow from column 2, and columns without a text stay empty.
        lista.Rand({"Pop Ion", "1800101123456"});
        lista.Rand({"Albu Ana", "2850202123456"});
        // Must come after the last row. The two records take rows 9 and 10, row 11 stays empty,
        // and the footer's texts stand in rows 12 and 13.
        lista.Incheie();
        EXPECT_EQ(f.Cols(), 6);
        EXPECT_TRUE(f.columnHasOwnWidth(3));
        for (int c : {4, 5}) {
            EXPECT_FALSE(f.columnHasOwnWidth(c)) << c;
            EXPECT_EQ(f.columnAlignment(c), -1) << c;
            EXPECT_EQ(f.text(8, c), "");
            EXPECT_EQ(f.hLine(9, c), grid::Thin);
            EXPECT_EQ(f.hLine(11, c), grid::Thick);
        }
        EXPECT_EQ(*f.mergeAt(2, 1), (grid::CellRange{2, 1, 2, 5}));
        EXPECT_EQ(coloana(f, 1, m), (QStringList{"1", "2"}));
        EXPECT_EQ(f.text(12, 5), "As Social,");
        EXPECT_EQ(*f.mergeAt(12, 5), (grid::CellRange{12, 3, 12, 5}));
        EXPECT_EQ(f.text(13, 5), "Maria Ionescu");
    }
}
