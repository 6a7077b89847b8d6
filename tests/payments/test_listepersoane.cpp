/*
 * Builds a small register row by row, has the payment lists of persons and of children turning
 * seven fill a sheet from it, and compares texts, merges, widths and lines. The tests put
 * applications in through aplicatie, set the choices (month, type, two orders) in the fixture's o,
 * then build the sheet and read it back by column with coloana or by record with inregistrari. The
 * choices stay in o between calls within a test, so a loop over cases has to set each one it
 * depends on.
 */
#include "payments/listepersoane.h"
#include "reports/listefixture.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::rapoarte;

namespace {

// One id is the key of the family, the holder and the application at once, and the dossier number
// is 100 + id, so application 1 is expected as "101" in the dossier column.
class ListePlati : public test::ListeFixture {
protected:
    // An application with its family (street), holder and number.
    static void aplicatie(qint64 id, const QString& nume, int stare, int tip, qint64 nr, const QString& strada,
                          const QDate& data = QDate(2013, 3, 5), const QString& cnp = QStringLiteral("1800101123456"))
    {
        familie(id, QStringLiteral("Loc"), strada);
        persoana(id, nume, QStringLiteral("X"), cnp);
        test::Cerere c;
        c.id = id;
        c.nr = nr;
        c.stare = stare;
        c.tip = tip;
        c.data = data;
        c.copii = 2;
        cerere(c);
        nrDosar(id, 100 + id);
    }
    // EXPECT_TRUE and not ASSERT_TRUE, because GoogleTest's ASSERT macros return without a value
    // and this method returns a sheet.
    grid::Sheet persoane(int codStare)
    {
        grid::Sheet g;
        EXPECT_TRUE(plati::ListaPersoane(BD(), g, o, codStare));
        return g;
    }
};

} // namespace

TEST_F(ListePlati, PersonsByStateTypeAndOrder)
{
    aplicatie(1, "Popa", 2, 1, 30, "B");
    aplicatie(2, "Albu", 6, 2, 10, "C");
    aplicatie(3, "Marin", 5, 2, 20, "A");
    aplicatie(4, "Enache", 1, 1, 40, "A");
    aplicatie(5, "Dima", 8, 2, 5, "B");
    struct Caz {
        int stare, tip, ordine0, ordine1;
        QStringList nume;
    };
    // State 2 also takes in Albu (6) and Dima (8), while 0 takes every state. Type 0 filters as
    // little as -1: Marin is listed under it with type 2. Orders are 1 number, 2 name, 3 street,
    // and first order 0 keeps the order of entry even with name as the second. Orders 3/1 give
    // street A with 20 and 40, then B with 5 and 30, then C.
    const Caz cazuri[] = {
        {0, -1, -1, -1, {"Popa X", "Albu X", "Marin X", "Enache X", "Dima X"}},
        {2, -1, -1, -1, {"Popa X", "Albu X", "Dima X"}},
        {2, 2, 2, -1, {"Albu X", "Dima X"}},
        {5, 0, -1, -1, {"Marin X"}},
        {0, 1, -1, -1, {"Popa X", "Enache X"}},
        {0, -1, 3, 1, {"Marin X", "Enache X", "Dima X", "Popa X", "Albu X"}},
        {0, -1, 0, 2, {"Popa X", "Albu X", "Marin X", "Enache X", "Dima X"}},
        {0, -1, 1, 0, {"Dima X", "Albu X", "Marin X", "Popa X", "Enache X"}},
        {3, -1, -1, -1, {}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(QStringLiteral("stare %1 tip %2 ordine %3/%4").arg(c.stare).arg(c.tip).arg(c.ordine0).arg(c.ordine1).toStdString());
        o.tipCerere = c.tip;
        o.ordine0 = c.ordine0;
        o.ordine1 = c.ordine1;
        const grid::Sheet g = persoane(c.stare);
        EXPECT_EQ(coloana(g, 4), c.nume);
        // The running numbers follow the listed order and not the ids; for state 3 both lists are
        // empty.
        QStringList numere;
        for (int i = 1; i <= c.nume.size(); ++i)
            numere << QString::number(i);
        EXPECT_EQ(coloana(g, 1), numere);
    }
}

TEST_F(ListePlati, PersonsListLayout)
{
    aplicatie(1, "Popa", 2, 1, 12, "B");
    // The missing date and CNP must leave "13 / " and an empty cell, not drop the record.
    aplicatie(2, "Albu", 2, 1, 13, "B", QDate(), QString());
    grid::Sheet g = persoane(2);
    // Six titled columns make 7, since the count takes in column 0; likewise 15 rows mean that row
    // 14 is the last.
    EXPECT_EQ(g.Cols(), 7);
    EXPECT_EQ(g.text(1, 1), "ROMANIA");
    EXPECT_EQ(g.text(2, 1), "Consiliul local Floresti");
    EXPECT_EQ(*g.mergeAt(2, 1), (grid::CellRange{2, 1, 2, 6}));
    EXPECT_EQ(*g.mergeAt(3, 1), (grid::CellRange{3, 1, 3, 6}));
    EXPECT_EQ(g.text(3, 1), "Cluj");
    EXPECT_EQ(g.text(4, 1), "LISTA");
    EXPECT_EQ(g.text(5, 1), "persoanelor");
    EXPECT_EQ(g.text(6, 1), "Luna Martie anul 2024");
    EXPECT_EQ(g.RowHeight(4), 36);
    EXPECT_EQ(g.RowHeight(8), 50);
    const QStringList titluri = {"Nr. Crt.", "Nr dosar", "Nr/Data cerere", "Nume si Prenume", "CNP", "Nr copii"};
    const int latimi[] = {30, 60, 130, 200, 110, 60};
    const int aliniere[] = {13, 13, 13, 5, 9, 13};
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(g.text(8, c), titluri[c - 1]);
        EXPECT_EQ(g.columnWidth(c), latimi[c - 1]);
        EXPECT_EQ(grid::Align::horizontal(g.columnAlignment(c)), aliniere[c - 1]);
        // Line r lies above row r: 8 is the top of the titles, 10 parts the two records in rows 9
        // and 10, and 11 closes the table.
        EXPECT_EQ(g.hLine(8, c), grid::Thick);
        EXPECT_EQ(g.hLine(10, c), grid::Thin);
        EXPECT_EQ(g.hLine(11, c), grid::Thick);
    }
    EXPECT_EQ(inregistrari(g), (QList<QStringList>{{"1", "101", "12 / 05.03.2013  ", "Popa X", "1800101123456", "2"},
                                                   {"2", "102", "13 / ", "Albu X", "", "2"}}));
    // The footer: a blank row, "As Social," and the name over columns 4-6, a blank row.
    EXPECT_EQ(g.Rows(), 15);
    EXPECT_EQ(g.text(12, 5), "As Social,");
    EXPECT_EQ(*g.mergeAt(12, 5), (grid::CellRange{12, 4, 12, 6}));
    EXPECT_EQ(g.text(13, 5), "Maria Ionescu");
    EXPECT_FALSE(g.rowHasText(14));

    // Nothing listed: the thick line under the titles and the footer from row 9.
    g = persoane(7);
    EXPECT_EQ(g.hLine(9, 3), grid::Thick);
    EXPECT_EQ(g.text(10, 5), "As Social,");
    EXPECT_TRUE(sui->messages().isEmpty());

    // No town hall: told, rows 2 and 3 empty, the list built.
    BD().exec("DELETE FROM DatePrimarie");
    g = persoane(2);
    EXPECT_EQ(sui->messages(), QStringList{"Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"});
    EXPECT_EQ(g.text(2, 1), "");
    EXPECT_EQ(g.text(3, 1), "");
    EXPECT_EQ(coloana(g, 4), (QStringList{"Popa X", "Albu X"}));
}

TEST_F(ListePlati, ChildrenTurningSevenByWholeCnp)
{
    o.an = 2014;
    o.luna = 3;
    struct Caz {
        const char* nume;
        QString cnp;
        bool listat;
    };
    // Born in March 2007 is what counts for March 2014: digits 2 to 7 are read as 070315. The
    // first digit does not matter ("secol" begins with 1 and is listed), but a CNP of 12 digits is
    // left out even when its date fits.
    const Caz cazuri[] = {
        {"luna", "5070315123456", true},
        {"secol", "1070312123456", true},
        {"luna urmatoare", "5070415123456", false},
        {"anul dinainte", "5060315123456", false},
        {"fara", QString(), false},
        {"scurt", "50703", false},
        {"doisprezece", "507031512345", false},
    };
    qint64 id = 0;
    for (const Caz& c : cazuri) {
        ++id;
        aplicatie(id, QStringLiteral("Titular%1").arg(id), 5, 1, id, "A", QDate(2014, 2, id), "1800101123456");
        persoana(100 + id, c.nume, "C", c.cnp);
        membru(id, 100 + id, 3);
    }
    // A child on two applications (one terminated) is listed twice.
    membru(2, 101, 3);
    BD().exec("UPDATE Cereri SET Stare = 4 WHERE CerereID = 2");
    o.ordine0 = 1;
    grid::Sheet f;
    ASSERT_TRUE(plati::FoaieCopii7Ani(BD(), f, o));
    EXPECT_EQ(coloana(f, 4, Mediu::Foaie), (QStringList{"luna C", "luna C", "secol C"}));
    EXPECT_EQ(coloana(f, 3, Mediu::Foaie), (QStringList{"1 / 01.02.2014  ", "2 / 02.02.2014  ", "2 / 02.02.2014  "}));
    EXPECT_EQ(f.text(5, 1), "copiilor care implinesc 7 ani ");
    EXPECT_EQ(f.PageSetup().PaperSize, grid::PaperA4);
    // "As Social," on its own row, the name under it.
    EXPECT_EQ(f.text(f.Rows() - 2, 5), "As Social,");
    // The name is the sheet's last row here; the persons list on the grid ends with a blank row
    // after it.
    EXPECT_EQ(f.text(f.Rows() - 1, 5), "Maria Ionescu");
    EXPECT_FALSE(f.rowHasText(f.Rows() - 3));
    EXPECT_EQ(plati::TitluCopii7Ani(), "Lista copii care implinesc 7 ani in anul curent");
}

TEST_F(ListePlati, EachApplicationShowsTheFamilyItNames)
{
    // Keys of an application and its family need not be equal (a family
    // with a second application): the dossier shown is the named family's.
    aplicatie(1, "Popa", 2, 1, 30, "B");
    // Family 1 keeps its number 101, so a lookup by the application's own key would show 101
    // instead of 900.
    familie(90, QStringLiteral("Loc"), QStringLiteral("D"));
    nrDosar(90, 900);
    BD().exec(QStringLiteral("UPDATE Cereri SET FamilieID = 90 WHERE CerereID = 1"));
    EXPECT_EQ(coloana(persoane(0), 2), QStringList{QStringLiteral("900")});
}
