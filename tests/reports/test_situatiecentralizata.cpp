// The centralised situation of the beneficiaries, in the grid and as a
// workbook sheet: holders and members, the rows of a holder's next
// application, the member counts checked and the messages gathered.

#include "listefixture.h"
#include "platform/sheetfile/sheetfile.h"
#include "reports/situatiecentralizata.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::Mediu;

namespace {

constexpr int Tip = 19;
const QString Cnp1 = "1800101123456", Cnp2 = "2820202123456", Cnp3 = "5100303123456", Cnp4 = "6150404123456",
              Cnp5 = "1700505123456", Cnp7 = "1750707123456", Cnp8 = "2780808123456";

struct Situatie : ListeFixture {
    static void aplicatie(qint64 id, qint64 titular, std::optional<int> membri, int stare = 2)
    {
        familie(id);
        Cerere c;
        c.id = id;
        c.nr = 100 + id;
        c.titular = titular;
        c.membri = membri;
        c.stare = stare;
        cerere(c);
        membru(id, titular, 1);
    }

    // A holder with two applications in a row (the second adds a child) and
    // a third after another family's; a member of two families; a count off
    // by one; a holder without names; states 3 to 5 left out; a second
    // application whose members were all in the first.
    static void registru()
    {
        persoana(1, "Popescu", "Ion", Cnp1);
        persoana(2, "Popescu", "Ana", Cnp2);
        persoana(3, "Popescu", "Mihai", Cnp3);
        persoana(4, "Popescu", "Dan", Cnp4);
        persoana(5, "Albu", "Vasile", Cnp5);
        BD().exec("INSERT INTO Membrii (MembruID) VALUES (6)");
        persoana(7, "Marin", "Ion", Cnp7);
        persoana(8, "Marin", "Elena", Cnp8);

        aplicatie(1, 1, 3);
        membru(1, 3, 3);
        membru(1, 2, 2);
        aplicatie(2, 1, 4);
        for (qint64 m : {2, 3, 4})
            membru(2, m, m == 2 ? 2 : 3);
        aplicatie(3, 5, 3);
        membru(3, 3, 3);
        aplicatie(4, 1, std::nullopt);
        membru(4, 2, 2);
        aplicatie(5, 6, 1, 9);
        for (int stare : {3, 4, 5})
            aplicatie(3 + stare, 7, 1, stare);
        aplicatie(10, 7, 2);
        membru(10, 8, 2);
        aplicatie(11, 7, 3, 8);
        membru(11, 8, 2);
    }

    // The rows from the first after the column titles to the footer's
    // (two rows in the grid, three in a workbook).
    static QList<QStringList> randuri(const grid::Sheet& f, Mediu mediu = Mediu::Grila)
    {
        QList<QStringList> rez;
        for (int r = 8; r < f.Rows() - (mediu == Mediu::Grila ? 3 : 4); ++r) {
            QStringList rand;
            for (int c = 1; c < f.Cols(); ++c)
                rand << f.text(r, c);
            rez << rand;
        }
        return rez;
    }

    const QList<QStringList> asteptate = {
        {"1", "Popescu Ion", Cnp1, "3", "Popescu Ion", Cnp1},
        {"2", "", "", "", "Popescu Ana", Cnp2},
        {"3", "", "", "", "Popescu Mihai", Cnp3},
        // The next application of the same holder: its new member alone.
        {"4", "2", "", "1", "Popescu Dan", Cnp4},
        {"5", "Albu Vasile", Cnp5, "3", "Albu Vasile", Cnp5},
        {"6", "", "", "", "Popescu Mihai", Cnp3},
        // The same holder after another family: listed anew.
        {"7", "Popescu Ion", Cnp1, "", "Popescu Ion", Cnp1},
        {"8", "", "", "", "Popescu Ana", Cnp2},
        {"9", " ", "", "1", " ", ""},
        {"10", "Marin Ion", Cnp7, "2", "Marin Ion", Cnp7},
        {"11", "", "", "", "Marin Elena", Cnp8},
    };
    const QStringList mesaje = {"Cererea 103 Albu Vasile are 2 membrii in loc de 3\n"
                                "Cererea 111 Marin Ion are 2 membrii in loc de 3",
                                "7 cereri parcurse"};
};

} // namespace

TEST_F(Situatie, GridRowsNumberingAndGatheredMessages)
{
    registru();
    // The ordering combos do not change this report.
    o.ordine0 = 2;
    o.ordine1 = 3;
    const grid::Sheet f = lista(Tip);
    EXPECT_EQ(f.Cols(), 7);
    EXPECT_EQ(randuri(f), asteptate);
    EXPECT_EQ(sui->messages(), mesaje);
    // Numbers counted in the workbook's cells.
    EXPECT_EQ(f.kind(8 + 3, 1), grid::ValueKind::Number);
    EXPECT_EQ(f.kind(8 + 3, 2), grid::ValueKind::Number);
    EXPECT_EQ(f.kind(8 + 3, 4), grid::ValueKind::Number);
    EXPECT_EQ(f.kind(8, 2), grid::ValueKind::Text);
    EXPECT_EQ(f.kind(8, 3), grid::ValueKind::Text);
}

TEST_F(Situatie, WorkbookHasTheSameRows)
{
    registru();
    const grid::Sheet f = lista(Tip, Mediu::Foaie);
    EXPECT_EQ(randuri(f, Mediu::Foaie), asteptate);
    EXPECT_EQ(sui->messages(), mesaje);
}

TEST_F(Situatie, HeaderAndFooterOfEachMedium)
{
    dosar(1, "Popescu", "Ion", Cnp1);
    membru(1, 1, 1);
    BD().exec("UPDATE Cereri SET NrMembrii = 1");
    BD().exec("UPDATE DatePrimarie SET Denumire = 'Floresti', AsSocial = 'Maria Ionescu'");

    struct Caz {
        Mediu mediu;
        QStringList titluri;
        int linie, latime1;
        grid::CellRange rand1;
        int intocmit; // the row of "Intocmit"; "Semnatura..." under it
    };
    const Caz cazuri[] = {
        {Mediu::Grila,
         {"Nr. Crt.", "Nume si prenume titular", "CNP titular", "Numar membrii familie",
          "Nume si prenume membrii familie", "CNP membru familie "},
         grid::Thick, 50, {1, 5, 1, 6}, 10},
        {Mediu::Foaie,
         {"Nr crt.", "Nume si prenume titular", "CNP titular", "Numar membrii familie",
          "Nume si prenume membrii familie", "CNP membru familie"},
         grid::Thin, sheetfile::PixeliLatime(7), {1, 4, 1, 5}, 11},
    };
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(int(k.mediu));
        const grid::Sheet f = lista(Tip, k.mediu);
        EXPECT_EQ(*f.mergeAt(1, k.rand1.c1), k.rand1);
        EXPECT_EQ(f.text(2, 2), "CONSILIUL LOCAL Floresti");
        EXPECT_EQ(*f.mergeAt(2, 2), (grid::CellRange{2, 2, 2, 6}));
        EXPECT_TRUE(f.cellFont(2, 2).bold);
        for (int c = 1; c <= 6; ++c) {
            EXPECT_EQ(f.hLine(2, c), k.linie);
            EXPECT_EQ(f.hLine(3, c), k.linie);
        }
        EXPECT_EQ(f.vLine(2, 1), k.linie);
        EXPECT_EQ(f.vLine(2, 7), k.linie);
        // The mayor's certification on two lines.
        EXPECT_EQ(f.text(3, 1), "CERTIFICARE\nPRIMAR");
        EXPECT_EQ(*f.mergeAt(3, 1), (grid::CellRange{3, 1, 4, 2}));
        EXPECT_TRUE(f.wrap(3, 1));
        EXPECT_TRUE(f.cellFont(3, 1).bold);
        EXPECT_EQ(f.text(4, 3), "SITUATIA CENTRALIZATA");
        EXPECT_EQ(f.cellFont(4, 3).size, 16);
        EXPECT_TRUE(f.cellFont(4, 3).italic);
        // Both media name the working year.
        EXPECT_EQ(f.text(5, 2), "privind beneficiarii de alocatie de sustinere - 2024");
        EXPECT_EQ(*f.mergeAt(5, 2), (grid::CellRange{5, 2, 5, 6}));
        for (int c = 1; c <= 6; ++c) {
            EXPECT_EQ(f.text(7, c), k.titluri[c - 1]);
            EXPECT_TRUE(f.cellFont(7, c).bold);
            EXPECT_TRUE(f.wrap(7, c));
        }
        EXPECT_EQ(f.columnWidth(1), k.latime1);
        // One holder row; the workbook's table closes with an empty row.
        const int ultimulTabel = k.intocmit - 2;
        for (int c = 1; c <= 6; ++c) {
            EXPECT_EQ(f.hLine(7, c), k.linie);
            EXPECT_EQ(f.hLine(8, c), k.mediu == Mediu::Grila ? grid::Thick : grid::Thin);
            EXPECT_EQ(f.hLine(ultimulTabel + 1, c), k.linie);
        }
        EXPECT_EQ(f.vLine(8, 1), k.linie);
        EXPECT_EQ(f.vLine(8, 2), k.mediu == Mediu::Grila ? grid::Thick : grid::Thin);
        EXPECT_EQ(f.vLine(8, 3), grid::Thin);
        EXPECT_EQ(f.text(k.intocmit, 4), "Intocmit");
        EXPECT_TRUE(f.cellFont(k.intocmit, 4).bold);
        EXPECT_EQ(f.text(k.intocmit, 5), "Nume Maria Ionescu");
        EXPECT_EQ(*f.mergeAt(k.intocmit, 5), (grid::CellRange{k.intocmit, 5, k.intocmit, 6}));
        EXPECT_EQ(f.text(k.intocmit + 1, 5), "Semnatura..............................");
        EXPECT_EQ(f.Rows(), k.intocmit + 2);
        EXPECT_EQ(sui->messages(), QStringList{"1 cereri parcurse"});
        sui->clear();
    }
}

TEST_F(Situatie, NoTownHallAndNoApplication)
{
    BD().exec("DELETE FROM DatePrimarie");
    for (Mediu mediu : {Mediu::Grila, Mediu::Foaie}) {
        SCOPED_TRACE(int(mediu));
        const grid::Sheet f = lista(Tip, mediu);
        EXPECT_EQ(sui->messages(), (QStringList{"Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!",
                                                  "0 cereri parcurse"}));
        sui->clear();
        EXPECT_EQ(f.text(2, 2), "CONSILIUL LOCAL.........................................................");
        // The grid: the box over the titles alone, the footer right after;
        // the workbook: titles and one empty row, the footer two rows down.
        const int intocmit = mediu == Mediu::Grila ? 9 : 10;
        EXPECT_EQ(f.hLine(mediu == Mediu::Grila ? 8 : 9, 1), mediu == Mediu::Grila ? grid::Thick : grid::Thin);
        EXPECT_EQ(f.text(intocmit, 4), "Intocmit");
        EXPECT_EQ(f.text(intocmit, 5), "Nume.......................");
        EXPECT_EQ(f.text(intocmit + 1, 5), "Semnatura..............................");
    }
}

TEST_F(Situatie, EveryMismatchIsNamed)
{
    for (qint64 id = 1; id <= 35; ++id) {
        persoana(id, "Nume" + QString::number(id), "P");
        aplicatie(id, id, 2);
    }
    lista(Tip);
    const QStringList m = sui->messages();
    ASSERT_EQ(m.size(), 2);
    const QStringList linii = m[0].split('\n');
    ASSERT_EQ(linii.size(), 35);
    EXPECT_EQ(linii[0], "Cererea 101 Nume1 P are 1 membrii in loc de 2");
    EXPECT_EQ(linii[29], "Cererea 130 Nume30 P are 1 membrii in loc de 2");
    EXPECT_EQ(linii[34], "Cererea 135 Nume35 P are 1 membrii in loc de 2");
    EXPECT_EQ(m[1], "35 cereri parcurse");
}

TEST_F(Situatie, PersonsWithoutTheirRowGiveEmptyTexts)
{
    // A holder and a member whose person rows are gone.
    aplicatie(1, 40, 2);
    membru(1, 41, 2);
    const grid::Sheet f = lista(Tip);
    EXPECT_EQ(randuri(f), (QList<QStringList>{{"1", " ", "", "2", " ", ""}, {"2", "", "", "", " ", ""}}));
    EXPECT_EQ(sui->messages(), QStringList{"1 cereri parcurse"});
}

TEST_F(Situatie, CancelLeavesTheSheetEmpty)
{
    registru();
    sui->cancelProgressAt(1);
    grid::Sheet f;
    EXPECT_FALSE(construieste(Tip, f));
    EXPECT_EQ(f.Rows(), 1);
    EXPECT_FALSE(sui->messages().contains("7 cereri parcurse"));
}

TEST_F(Situatie, NullTownHallFieldsGiveEmptyTexts)
{
    BD().exec("UPDATE DatePrimarie SET Denumire = NULL, AsSocial = NULL");
    for (Mediu mediu : {Mediu::Grila, Mediu::Foaie}) {
        SCOPED_TRACE(int(mediu));
        const grid::Sheet f = lista(Tip, mediu);
        EXPECT_EQ(f.text(2, 2), "CONSILIUL LOCAL ");
        const int intocmit = mediu == Mediu::Grila ? 9 : 10;
        EXPECT_EQ(f.text(intocmit, 5), "Nume ");
        EXPECT_EQ(sui->messages(), QStringList{"0 cereri parcurse"});
        sui->clear();
    }
}
