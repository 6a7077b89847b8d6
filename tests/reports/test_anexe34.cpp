// The decision annexes 3 and 4 in the grid and as a workbook sheet: which
// applications they list and with which values, in which order, and the
// layout around the rows.

#include "anexe34fixture.h"
#include "platform/grid/pagefit.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetfile.h"
#include "reports/cadrulista.h"
#include "reports/fereastrarapoarte.h"
#include "support/altpcscrie.h"

#include <QRegularExpression>

#include <gtest/gtest.h>
#include <map>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::Mediu;

namespace {

using Anexe34 = Anexe34Fixture;

const QString X = QStringLiteral("X");

} // namespace

TEST_F(Anexe34, RowsOfEachCode)
{
    // Whole rows of the grid, in the order of entry.
    struct Randuri {
        int cod;
        QList<QStringList> randuri;
    };
    const QStringList popescu = {"1", "Popescu", "Ion", "1800101123456", "Dr. O'Neil", "2", "B1", "A", "3", "12", "",
                                 "Floresti", "OP1", "400001", "2", "2", "125,50", "101", "12", "15.03.2024",
                                 "05.03.2024", "300,00", X, X};
    const QStringList albu = {"2", "Albu", "Ana", "2850202123456", "a%b", "10", "", "", "", "", "", "Floresti",
                              "OP2", "400002", "1", "1", "80,00", "102", "", "", "20.03.2024", "200,00", X, X};
    QStringList albuSingur = albu;
    albuSingur[0] = "1";
    const QStringList inceput4[] = {
        {"Albu", "Ana", "2850202123456", "a%b", "10", "", "", "", "", "", "Floresti", "OP2", "400002", "1", "1"},
        {"Marin", "Dan", "1900303123456", "Lunga", "9", "", "", "", "", "", "Sat Nou", "OPL1", "111111", "1", "2"},
        {"Dobre", "Ion", "1750404123456", "Necunoscuta", "12A", "", "", "", "", "", "Floresti", "", "", "3", ""},
        {"Enache", "Vlad", "1770505123456", "LUNGA", "", "", "", "", "", "", "Floresti", "OPL1", "111111", "2", "2"},
        {"Florea", "Gina", "2880606123456", "", "", "", "", "", "", "", "Floresti", "", "", "", "1"},
    };
    const auto rand4 = [&](int nr, int aplicatie, const QStringList& rest) {
        return QStringList{QString::number(nr)} + inceput4[aplicatie - 2] + rest;
    };
    const Randuri cazuri[] = {
        {1, {popescu, albu}},
        {3, {popescu}},
        {4, {albuSingur}},
        {2,
         {rand4(1, 4, {"40", "12.03.2024", "12.03.2024", "", "150,00", X, "", ""}),
          rand4(2, 5, {"51", "01.03.2024", "15.03.2024", "200,25", "250,00", "", "", ""}),
          rand4(3, 6, {"60", "20.02.2024", "25.03.2024", "", "180,00", "", "", ""})}},
        {5, {rand4(1, 3, {"", "", "10.03.2024", "", "90,00", X, "", ""})}},
        {6,
         {rand4(1, 2, {"", "", "20.03.2024", "", "", "", "", X}),
          rand4(2, 3, {"", "", "10.03.2024", "", "", "", X, ""}),
          rand4(3, 4, {"40", "12.03.2024", "12.03.2024", "", "", X, "", ""}),
          rand4(4, 5, {"51", "01.03.2024", "15.03.2024", "200,25", "250,00", "", "", ""}),
          rand4(5, 6, {"60", "20.02.2024", "25.03.2024", "", "180,00", "", "", ""})}},
    };
    for (const Randuri& c : cazuri) {
        SCOPED_TRACE(c.cod);
        const grid::Sheet f = anexa(c.cod);
        EXPECT_EQ(randuri(f), c.randuri);
        // The closing row is empty.
        EXPECT_FALSE(f.rowHasText(f.Rows() - 1));
        EXPECT_EQ(f.Rows(), 21 + c.randuri.size() + 1);
    }
}

TEST_F(Anexe34, TheWorkbookKeepsItsOwnDifferences)
{
    // (code, row, column) -> text and whether it is a number.
    struct Celula {
        int cod, rand, coloana;
        QString text;
        grid::ValueKind fel;
    };
    using grid::ValueKind;
    const Celula cazuri[] = {
        {1, 21, 1, "1", ValueKind::Number},
        {1, 21, 4, "1800101123456", ValueKind::Text},
        {1, 21, 15, "2", ValueKind::Number},
        {1, 21, 16, "2", ValueKind::Text},
        {1, 21, 17, "125,50", ValueKind::Number},
        {1, 21, 18, "101", ValueKind::Number},
        {1, 21, 19, "12", ValueKind::Text},
        {1, 21, 20, "15.03.2024", ValueKind::Text},
        {1, 21, 22, "300,00", ValueKind::Number},
        {1, 21, 23, X, ValueKind::Text},
        {1, 22, 20, "", ValueKind::Text},
        // Codes 2 and 5: the old amount on every row (0 stays empty).
        {5, 21, 20, "100,00", ValueKind::Number},
        {5, 21, 21, "90,00", ValueKind::Number},
        {5, 21, 22, X, ValueKind::Text},
        {2, 21, 20, "", ValueKind::Text},
        {2, 22, 20, "200,25", ValueKind::Number},
        {2, 22, 17, "51", ValueKind::Text},
        // Code 6 as the grid: a suspension has no amounts.
        {6, 22, 20, "", ValueKind::Text},
        {6, 22, 21, "", ValueKind::Text},
        {6, 22, 23, X, ValueKind::Text},
        {6, 24, 21, "250,00", ValueKind::Number},
    };
    std::map<int, grid::Sheet> foi;
    for (const Celula& c : cazuri) {
        SCOPED_TRACE(testing::Message() << c.cod << " " << c.rand << "," << c.coloana);
        if (!foi.count(c.cod))
            foi[c.cod] = anexa(c.cod, Mediu::Foaie);
        const grid::Sheet& f = foi[c.cod];
        EXPECT_EQ(f.text(c.rand, c.coloana), c.text);
        EXPECT_EQ(f.kind(c.rand, c.coloana), c.fel);
    }
    // Beside those, the rows are the grid's.
    for (int cod : {1, 2, 5, 6}) {
        const QList<QStringList> grila = randuri(anexa(cod));
        QList<QStringList> foaie = randuri(foi[cod]);
        if (cod == 5)
            foaie[0][19] = "";
        EXPECT_EQ(foaie, grila) << cod;
    }
}

TEST_F(Anexe34, OrderOfTheRowsInBothMedia)
{
    // Six new rights in one street, entered in this order of house numbers.
    const QString numere[] = {"10", "2", "12A", "9", "", QString()};
    for (int i = 0; i < 6; ++i)
        aplicatie({20 + i, 2, QDate(2024, 3, 2), 1, "Nume" + QString::number(5 - i), "P", "1", "Floresti", "Scurta",
                   numere[i], {}, {}, {}, {}, 1, 1, 200 + i, 1});
    struct Caz {
        int ordine0, ordine1;
        QStringList coloana5; // the streets' order, or the holders' with column 2
        int coloana;
    };
    const Caz cazuri[] = {
        // The first key alone decides; none, whatever the second.
        {0, 4, {"Popescu", "Nume5", "Nume4", "Nume3", "Nume2", "Nume1", "Nume0"}, 2},
        {-1, 4, {"Popescu", "Nume5", "Nume4", "Nume3", "Nume2", "Nume1", "Nume0"}, 2},
        {2, -1, {"Nume0", "Nume1", "Nume2", "Nume3", "Nume4", "Nume5", "Popescu"}, 2},
        // House numbers by their leading number, then as text.
        {3, 4, {"2", "", "", "2", "9", "10", "12A"}, 6},
    };
    for (const Caz& c : cazuri) {
        for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
            SCOPED_TRACE(testing::Message() << c.ordine0 << " " << c.ordine1 << " " << int(m));
            o.ordine0 = c.ordine0;
            o.ordine1 = c.ordine1;
            QStringList coloana;
            for (const QStringList& r : randuri(anexa(3, m)))
                coloana << r[c.coloana - 1];
            EXPECT_EQ(coloana, c.coloana5);
        }
    }
}

TEST_F(Anexe34, EveryOrderingListsTheRowsOfTheEarlierQuery)
{
    // The query as it stood when the latest decision came from a window
    // numbering over the decisions joined on its rank: the rows, their values
    // and their order, ties included, stay the ones it gave in every ordering
    // the combos offer.
    const auto anterioara = [](int cod, const rapoarte::OptiuniRaport& o) {
        const QString stari[] = {{}, "C.Stare IN (2,6)", "C.Stare IN (4,7,8)", "C.Stare = 2", "C.Stare = 6",
                                 "C.Stare = 3", "C.Stare IN (3,4,6,7,8)"};
        const QString conditie = stari[cod] + " AND C.DataStare >= ? AND C.DataStare < ?";
        const QDate inceput(o.an, o.luna, 1);
        return BD().query(
            "WITH D AS (SELECT CerereID, NrDisp, DataDisp, CuantumVechi, Cuantum,"
            " ROW_NUMBER() OVER (PARTITION BY CerereID ORDER BY DataDisp IS NULL, DataDisp DESC, DispozitieID DESC)"
            " AS Pozitie FROM Dispozitii WHERE CerereID IN (SELECT C.CerereID FROM Cereri AS C WHERE "
            + conditie
            + ")), S AS (SELECT Denumire, OfPostal, CodPostal,"
              " ROW_NUMBER() OVER (PARTITION BY Denumire COLLATE NOCASE ORDER BY StradaID) AS Pozitie FROM Strazi)"
              " SELECT C.CerereID, C.Versiune, C.Stare, C.DataStare, C.TipCerere, C.NrCopii, C.VenitPeMembru, C.NrCerere,"
              " C.Cuantum AS CuantumCerere, F.Strada, F.Nr, F.Bloc, F.Sc, F.Etaj, F.Ap, F.Localitate,"
              " M.Nume, M.Prenume, M.CNP, D.NrDisp, D.DataDisp, D.CuantumVechi, D.Cuantum AS CuantumDisp,"
              " S.OfPostal, S.CodPostal"
              " FROM Cereri AS C JOIN Familii AS F ON F.FamilieID = C.FamilieID"
              " JOIN Membrii AS M ON M.MembruID = C.MembruID1"
              " LEFT JOIN D ON D.CerereID = C.CerereID AND D.Pozitie = 1"
              " LEFT JOIN S ON S.Denumire = F.Strada COLLATE NOCASE AND S.Pozitie = 1"
              " WHERE "
            + conditie + rapoarte::ClauzaOrdonare(o.ordine0, o.ordine1),
            {inceput, inceput.addMonths(1), inceput, inceput.addMonths(1)});
    };
    // Ties on every key: holders of one name in other letter cases, one
    // application number twice and one without, streets of one name in other
    // cases, house numbers equal by their leading number ("9", "09", "9A")
    // and missing; decisions of one date, undated ones only, and an
    // application of another month whose decisions must not count.
    aplicatie({30, 2, QDate(2024, 3, 7), 1, "popescu", "ION", "1800101123457", "Floresti", "dr. o'neil", "2", {}, {},
               {}, {}, 2, 125.5, 101, 300});
    aplicatie({31, 6, QDate(2024, 3, 8), 2, "Albu", "ana", "2850202123457", "Floresti", "A%B", "09", {}, {}, {}, {},
               1, 80, 102, 200});
    aplicatie({32, 3, QDate(2024, 3, 9), 1, "MARIN", "Dan", "1900303123457", "Sat Nou", "lunga", "9A", {}, {}, {},
               {}, 1, 60, 103, 90});
    aplicatie({33, 7, QDate(2024, 3, 11), 1, "Enache", "Vlad", "1770505123457", "Floresti", {}, "9", {}, {}, {}, {},
               2, 70, 105, 250});
    aplicatie({34, 4, QDate(2024, 3, 13), 3, "Zamfir", "Ion", "1750404123457", "Floresti", "Lunga", "9", {}, {}, {},
               {}, 3, 0, 101, 150});
    aplicatie({35, 8, QDate(2024, 3, 14), 2, "Zamfir", "Ion", "1750404123458", "Floresti", "Lunga", {}, {}, {}, {},
               {}, 3, 0, 105, 150});
    BD().exec(QStringLiteral("UPDATE Cereri SET NrCerere = NULL WHERE CerereID = 35"));
    decizie(300, 30, 300, QDate(2024, 3, 7), 0, 300);
    decizie(301, 30, 301, QDate(2024, 3, 7), 300, 310);
    decizie(302, 30, 302, QDate(), 1, 1);
    decizie(310, 31, 310, QDate(), 1, 200);
    decizie(311, 31, 311, QDate(), 2, 210);
    decizie(330, 33, 330, QDate(2024, 2, 1), 250, 260);
    decizie(331, 33, 331, QDate(2024, 3, 11), 260, 270);
    decizie(340, 34, 340, QDate(2024, 3, 13), 150, 0);
    decizie(800, 8, 800, QDate(2024, 3, 30), 1, 1);

    for (int cod = 1; cod <= 6; ++cod) {
        for (int ordine0 = -1; ordine0 <= 3; ++ordine0) {
            for (int ordine1 = -1; ordine1 <= 4; ++ordine1) {
                SCOPED_TRACE(testing::Message() << cod << " " << ordine0 << " " << ordine1);
                o.ordine0 = ordine0;
                o.ordine1 = ordine1;
                const Rows inainte = anterioara(cod, o);
                const rapoarte::InterogareAnexa q = rapoarte::Interogare(cod, o);
                const Rows acum = BD().query(q.sql, q.parametri);
                ASSERT_EQ(acum.size(), inainte.size());
                ASSERT_GT(acum.size(), 1);
                for (qsizetype i = 0; i < acum.size(); ++i) {
                    ASSERT_EQ(acum[i].size(), inainte[i].size());
                    for (int c = 0; c < acum[i].size(); ++c)
                        EXPECT_EQ(acum[i].value(c), inainte[i].value(c)) << "row " << i << " column " << c;
                }
                // The annex lays out those rows in that order.
                QStringList cnp, cnpInainte;
                for (const QStringList& r : randuri(anexa(cod)))
                    cnp << r[3];
                for (const Row& r : inainte)
                    cnpInainte << r.text(QStringLiteral("CNP"));
                EXPECT_EQ(cnp, cnpInainte);
            }
        }
    }
}

TEST_F(Anexe34, GridLayoutOfEachAnnex)
{
    o.luna = 4; // no application: the layout and one empty framed row
    for (int cod : {1, 3, 4, 2, 5, 6}) {
        SCOPED_TRACE(cod);
        const bool a3 = rapoarte::NumarAnexa(cod) == 3;
        const int T = a3 ? 19 : 18;
        const grid::Sheet f = anexa(cod);
        EXPECT_EQ(f.Cols(), 25);
        EXPECT_EQ(f.Rows(), 22);
        EXPECT_FALSE(f.rowHasText(0));
        EXPECT_FALSE(f.rowHasText(21));
        for (int r = 0; r < f.Rows(); ++r)
            EXPECT_TRUE(f.text(r, 0).isEmpty()) << r;

        EXPECT_EQ(f.DefaultFont(), (grid::FontSpec{"Arial", 8, true}));
        EXPECT_EQ(f.DefaultRowHeight(), 14);
        EXPECT_EQ(f.RowHeight(1), 30);
        EXPECT_EQ(f.RowHeight(11), 100);
        EXPECT_EQ(f.RowHeight(18), 14);
        EXPECT_EQ(f.RowHeight(19), 36);
        EXPECT_EQ(f.RowHeight(20), 36);

        EXPECT_EQ(f.text(1, 5), "BORDEROU");
        EXPECT_EQ(f.cellFont(1, 5).size, 12);
        EXPECT_EQ(*f.mergeAt(2, 5), (grid::CellRange{2, 5, 2, cod == 6 ? 12 : 10}));
        // The annex reference shows in its block whichever cell holds it.
        const grid::CellRange titlu{1, 20, 1, 24};
        EXPECT_EQ(*f.mergeAt(1, 20), titlu);
        EXPECT_EQ(f.mergeText(titlu), a3 ? "Anexa nr.3" : "Anexa nr.4");
        EXPECT_EQ(f.text(2, 20), "la normele metodologice");
        const char* feluri[] = {"", "DOCUMENTE STABILIRE PLATI DREPTURI NOI",
                                "DISPOZITII MODIFICARE CUANTUM/INCETARE DREPT",
                                "DOCUMENTE STABILIRE PLATI DREPTURI NOI", "DOCUMENTE STABILIRE PLATI DREPTURI NOI",
                                "DISPOZITII SUSPENDARE DREPT",
                                "DISPOZITII DE MODIFICARE/INCETARE/SUSPENDARE/RELUARE DREPT"};
        EXPECT_EQ(f.text(2, 5), feluri[cod]);

        // Header boxes and the delegate's labels (as the workbook spells them).
        EXPECT_EQ(f.text(2, 2), "PRIMARIA");
        EXPECT_EQ(f.text(7, 2), "OFICIU POSTAL");
        EXPECT_EQ(f.text(11, 2), "INSUSIT PRIMAR");
        EXPECT_EQ(f.alignment(11, 2), grid::Align::CenterTop);
        EXPECT_EQ(f.text(7, 8), "DELEGAT PRIMARIE");
        EXPECT_EQ(f.text(8, 8), "Nume");
        EXPECT_EQ(f.text(9, 8), "Prenume");
        EXPECT_EQ(f.text(10, 8), "CNP");
        // The boxes' values take the page's width where the titles leave
        // it: the town hall's locality up to the title, its county,
        // address and codes across the page, its post office up to the
        // delegate's box, the delegate's values across the page.
        EXPECT_EQ(*f.mergeAt(2, 3), (grid::CellRange{2, 3, 2, 4}));
        for (int r = 3; r <= 6; ++r)
            EXPECT_EQ(*f.mergeAt(r, 3), (grid::CellRange{r, 3, r, 24})) << r;
        EXPECT_EQ(*f.mergeAt(7, 3), (grid::CellRange{7, 3, 7, 7}));
        EXPECT_EQ(*f.mergeAt(7, 8), (grid::CellRange{7, 8, 7, 24}));
        EXPECT_EQ(*f.mergeAt(9, 10), (grid::CellRange{9, 10, 9, 24}));
        EXPECT_EQ(f.hLine(2, 2), grid::Thick);
        EXPECT_EQ(f.hLine(3, 3), grid::Thick);
        EXPECT_EQ(f.hLine(3, 20), grid::Thick);
        EXPECT_EQ(f.vLine(4, 25), grid::Thick);
        EXPECT_EQ(f.vLine(2, 5), grid::Thick);
        EXPECT_EQ(f.vLine(10, 25), grid::Thick);
        EXPECT_EQ(f.hLine(9, 10), grid::Thick);
        // A label stands between the thick lines of its row.
        for (int r = 2; r <= 10; ++r)
            EXPECT_GE(f.RowHeight(r), 18) << r;

        // Column titles.
        EXPECT_EQ(f.text(T, 1), "Nr. Crt.");
        EXPECT_EQ(*f.mergeAt(T, 1), (grid::CellRange{T, 1, 20, 1}));
        EXPECT_EQ(f.text(T, 5), "Adresa");
        EXPECT_EQ(f.text(T + 1, 3), "Prenume");
        EXPECT_EQ(f.text(T + 1, 14), "Cod Postal");
        EXPECT_EQ(f.text(T, 16), "Tip familie*");
        EXPECT_TRUE(f.wrap(20, 12));
        EXPECT_TRUE(f.cellFont(20, 24).bold);
        if (a3) {
            EXPECT_EQ(f.text(19, 19), "Dispozitie primar");
            EXPECT_EQ(f.text(20, 21), "Data start");
            EXPECT_EQ(f.text(19, 23), "Documente transmise**");
            EXPECT_EQ(f.text(20, 24), "Cerere");
        } else {
            EXPECT_EQ(*f.mergeAt(19, 3), (grid::CellRange{19, 3, 20, 3}));
            EXPECT_EQ(f.text(18, 20), "Tip decizie");
            EXPECT_EQ(f.text(19, 20), "Modificare cuantum");
            EXPECT_EQ(f.text(20, 20), "Cuantum vechi(lei)");
            // Row 20's sub-titles keep their columns' alignment.
            EXPECT_EQ(f.alignment(20, 21), grid::Align::RightMiddle);
            EXPECT_EQ(f.alignment(19, 21), grid::Align::CenterMiddle);
            EXPECT_EQ(f.text(19, 22), cod == 5 ? "Suspendare drept" : "Incetare drept");
            EXPECT_EQ(f.text(19, 23), cod == 6 ? "Suspendare drept" : "");
            EXPECT_EQ(f.text(19, 24), cod == 6 ? "Reluare drept" : "");
        }

        // Widths, or wider for a title's longest word, and alignments (0
        // hides columns 23-24 of codes 2 and 5).
        const QList<int> comune = {30, 90, 130, 105, 90, 40, 40, 40, 40, 40, 40, 100, 50, 50, 60, 60};
        const QList<int> dreapta = a3 ? QList<int>{60, 45, 45, 60, 60, 45, 45, 45}
                                      : QList<int>{60, 60, 60, 58, 55, 45, cod == 6 ? 45 : 0, cod == 6 ? 45 : 0};
        for (int c = 1; c <= 24; ++c) {
            const int latime = c <= 16 ? comune[c - 1] : dreapta[c - 17];
            if (latime == 0)
                EXPECT_EQ(f.columnWidth(c), 0) << c;
            else
                EXPECT_GE(f.columnWidth(c), latime) << c;
        }
        EXPECT_EQ(f.columnAlignment(1), grid::Align::RightMiddle);
        EXPECT_EQ(f.columnAlignment(4), grid::Align::CenterMiddle);
        EXPECT_EQ(f.columnAlignment(12), grid::Align::LeftMiddle);
        EXPECT_EQ(f.columnAlignment(18), grid::Align::RightMiddle);
        EXPECT_EQ(f.columnAlignment(23), a3 || cod == 6 ? grid::Align::CenterMiddle : grid::Align::RightMiddle);

        // The closing: a thick frame from the title row to the empty row,
        // thin inside, thick under row T+1 and right of columns 1, 4, 14.
        for (int c = 1; c <= 24; ++c) {
            EXPECT_EQ(f.hLine(T, c), grid::Thick) << c;
            EXPECT_EQ(f.hLine(22, c), grid::Thick) << c;
            EXPECT_EQ(f.hLine(T + 2, c), grid::Thick) << c;
        }
        EXPECT_EQ(f.hLine(21, 5), a3 ? grid::Thick : grid::Thin); // under the titles' last row
        for (int r = T; r <= 21; ++r) {
            EXPECT_EQ(f.vLine(r, 1), grid::Thick);
            EXPECT_EQ(f.vLine(r, 25), grid::Thick);
            EXPECT_EQ(f.vLine(r, 2), grid::Thick);
            EXPECT_EQ(f.vLine(r, 5), grid::Thick);
            EXPECT_EQ(f.vLine(r, 15), grid::Thick);
        }
        EXPECT_EQ(f.vLine(21, 8), grid::Thin);
    }
}

// Every title that stands in one column shows whole: none of the pieces a
// wrapped line cannot break (between blanks, after a "/") is wider than its
// column; in both layouts and both media.
TEST_F(Anexe34, ColumnTitlesAreNeverCut)
{
    o.luna = 4; // no application: only the titles set the widths
    const QRegularExpression rupturi(QStringLiteral("\\s+|(?<=/)"));
    for (rapoarte::FormatAnexa format : {rapoarte::FormatAnexa::Nou, rapoarte::FormatAnexa::Vechi}) {
        for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
            for (int cod : {1, 3, 4, 2, 5, 6}) {
                SCOPED_TRACE(QString("format %1 mediu %2 cod %3").arg(int(format)).arg(int(m)).arg(cod).toStdString());
                grid::Sheet f;
                ASSERT_TRUE(rapoarte::Anexa34(BD(), f, m, o, cod, format));
                const int T = format == rapoarte::FormatAnexa::Vechi ? 13 : rapoarte::NumarAnexa(cod) == 3 ? 19 : 18;
                int vazute = 0;
                for (int r = T; r <= T + 2; ++r) {
                    for (int c = 1; c < f.Cols(); ++c) {
                        const std::optional<grid::CellRange> merge = f.mergeAt(r, c);
                        if (f.columnWidth(c) == 0 || (merge && merge->c1 != merge->c2))
                            continue;
                        for (const QString& bucata : f.text(r, c).split(rupturi, Qt::SkipEmptyParts)) {
                            ++vazute;
                            // As the grid prints it, or the office program.
                            EXPECT_LE(m == Mediu::Grila ? grid::textWidth(bucata, f.cellFont(r, c))
                                                        : grid::widestWord(bucata, f.cellFont(r, c)),
                                      f.columnWidth(c))
                                << bucata.toStdString() << " in " << f.text(r, c).toStdString();
                        }
                    }
                }
                EXPECT_GT(vazute, 20);
            }
        }
    }
}

// The town hall's values take the page's width: a long address keeps to
// one line, and a county longer than a line wraps inside its box, its row
// grown to hold it.
TEST_F(Anexe34, TheTownHallsValuesTakeThePagesWidth)
{
    const QString judet = QStringLiteral("Bistrita-Nasaud Caras-Severin Satu Mare ").repeated(6);
    BD().exec(QStringLiteral("UPDATE DatePrimarie SET Localitate = ?, Str = ?, Nr = '123A', Judet = ?"),
              {QStringLiteral("Comuna Sfantu Gheorghe de Campie, satul Valea Mare"),
               QStringLiteral("Bulevardul Mihail Kogalniceanu si Ionel Teodoreanu"), judet.trimmed()});
    for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
        SCOPED_TRACE(int(m));
        const grid::Sheet f = anexa(1, m);
        EXPECT_TRUE(f.wrap(3, 3));
        EXPECT_TRUE(f.wrap(4, 3));
        const int o = f.RowHeight(5);
        EXPECT_EQ(f.RowHeight(4), o); // one line: once about seven
        EXPECT_GE(f.RowHeight(3), o + f.RowHeight(5) / 2);
    }
}

// The delegate's CNP, in the merged columns of the delegate box, prints
// whole: the columns are at least as wide as its thirteen digits.
TEST_F(Anexe34, TheDelegatesCnpIsWhole)
{
    for (rapoarte::FormatAnexa format : {rapoarte::FormatAnexa::Nou, rapoarte::FormatAnexa::Vechi})
        for (Mediu m : {Mediu::Grila, Mediu::Foaie})
            for (int cod : {1, 2, 6}) {
                SCOPED_TRACE(QString("format %1 mediu %2 cod %3").arg(int(format)).arg(int(m)).arg(cod).toStdString());
                grid::Sheet f;
                ASSERT_TRUE(rapoarte::Anexa34(BD(), f, m, o, cod, format));
                ASSERT_EQ(f.text(10, 10), "2700101123456");
                const std::optional<grid::CellRange> merge = f.mergeAt(10, 10);
                ASSERT_TRUE(merge && merge->c1 == 10 && merge->c2 == f.Cols() - 1);
                int latime = 0;
                for (int c = merge->c1; c <= merge->c2; ++c)
                    latime += f.columnWidth(c);
                EXPECT_LE(grid::textWidth(QStringLiteral("0000000000000"), f.cellFont(10, 10)), latime);
            }
}

TEST_F(Anexe34, WorkbookLayout)
{
    for (int cod : {1, 2, 5, 6}) {
        SCOPED_TRACE(cod);
        const grid::Sheet f = anexa(cod, Mediu::Foaie);
        EXPECT_EQ(f.PageSetup().Zoom, 70);
        EXPECT_EQ(f.DefaultFont().size, 8);
        EXPECT_FALSE(f.DefaultFont().bold);
        EXPECT_TRUE(f.cellFont(20, 24).bold);
        EXPECT_EQ(f.cellFont(1, 17).size, 7);
        EXPECT_EQ(f.RowHeight(19), sheetfile::PixeliInaltime(28));
        EXPECT_EQ(f.RowHeight(11), sheetfile::PixeliInaltime(100));
        EXPECT_EQ(f.columnWidth(3), sheetfile::PixeliLatime(17.3));
        const bool ascunse = cod == 2 || cod == 5;
        for (int c : {23, 24}) {
            if (ascunse)
                EXPECT_EQ(f.columnWidth(c), 0);
            else
                EXPECT_GE(f.columnWidth(c), sheetfile::PixeliLatime(6));
        }
        // Thin lines round the header boxes.
        EXPECT_EQ(f.hLine(2, 2), grid::Thin);
        EXPECT_EQ(f.vLine(8, 10), grid::Thin);
        EXPECT_EQ(f.text(9, 8), "Prenume");
        EXPECT_EQ(f.mergeText({1, 20, 1, 24}), cod == 1 ? "Anexa nr.3" : "Anexa nr.4");
    }
}

TEST_F(Anexe34, TownHallBoxes)
{
    struct Caz {
        QVariant asSocial;
        QString nume, prenume;
    };
    const Caz cazuri[] = {
        {QVariant(), "", ""},
        {"Ionescu", "Ionescu", ""},
        {"Maria Elena Pop", "Maria", "Elena Pop"},
        {" Ana", "", "Ana"},
    };
    BD().exec(QStringLiteral("UPDATE DatePrimarie SET Localitate = NULL"));
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.asSocial.toString().toStdString());
        BD().exec(QStringLiteral("UPDATE DatePrimarie SET AsSocial = ?"),
                  {c.asSocial.isNull() ? Param() : Param(c.asSocial.toString())});
        for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
            const grid::Sheet f = anexa(2, m);
            EXPECT_EQ(f.text(8, 10), c.nume);
            EXPECT_EQ(f.text(9, 10), c.prenume);
            EXPECT_EQ(f.text(10, 10), "2700101123456");
            EXPECT_EQ(f.text(2, 3), "");
            EXPECT_EQ(f.text(3, 3), "Cluj");
            EXPECT_EQ(f.text(4, 3), ", str. Unirii, nr. 1");
            EXPECT_EQ(f.text(5, 3), "RO123");
            EXPECT_EQ(f.text(6, 3), "407280");
            EXPECT_EQ(f.text(7, 3), "Floresti");
        }
    }
    EXPECT_TRUE(sui->messages().isEmpty());

    // No town hall: one message, empty values, the rest as always.
    BD().exec(QStringLiteral("DELETE FROM DatePrimarie"));
    const grid::Sheet f = anexa(1);
    EXPECT_EQ(sui->messages(), QStringList{"Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"});
    for (int r = 2; r <= 10; ++r) {
        EXPECT_EQ(f.text(r, 3), "") << r;
        EXPECT_EQ(f.text(r, 10), "") << r;
    }
    EXPECT_EQ(f.text(2, 2), "PRIMARIA");
    EXPECT_EQ(f.text(20, 24), "Cerere");
    EXPECT_EQ(randuri(f).size(), 2);
}

TEST_F(Anexe34, CancelLeavesTheSheetEmpty)
{
    grid::Sheet f;
    f.SetRows(40);
    f.SetCols(5);
    f.Cell(30, 2).SetText("vechi");
    sui->cancelProgressAt(1);
    EXPECT_FALSE(rapoarte::Anexa34(BD(), f, Mediu::Grila, o, 6));
    EXPECT_EQ(f.Rows(), 1);
}

TEST_F(Anexe34, TypesAndTheirFixedNames)
{
    struct Caz {
        int tip, cod;
        QString nume;
    };
    const Caz cazuri[] = {
        {9, 1, "Asf_Anexa3_ Plati noi + repuneri"},
        {10, 3, "Asf_Anexa3_ Noi"},
        {11, 4, "Asf_Anexa3_ Repuneri"},
        {12, 2, "Asf_Anexa4_ Modificari+Incetari"},
        {13, 5, "Asf_Anexa4_ Suspendari"},
        {14, 6, "Asf_Anexa4_ Modificari+Incetari+Susp+Reluari"},
    };
    for (const Caz& c : cazuri) {
        const QString text = rapoarte::TipuriRaport()[c.tip];
        EXPECT_EQ(rapoarte::CodAnexa(c.tip), c.cod);
        EXPECT_EQ(rapoarte::NumeFisierAnexa(c.tip, text), c.nume);
        EXPECT_EQ(rapoarte::MesajAnexaDeschisa(text), "Inchideti mai intai " + text + " !");
        // The registered builder is the annex of its code.
        grid::Sheet f;
        ASSERT_TRUE(rapoarte::ConstructorPentru(c.tip)(BD(), f, Mediu::Grila, o));
        EXPECT_EQ(randuri(f), randuri(anexa(c.cod)));
    }
    EXPECT_EQ(rapoarte::CodAnexa(8), 0);
    EXPECT_EQ(rapoarte::CodAnexa(15), 0);
}

// Printed from the grid, "Anexa 4 - Suspendari" never gives a page of its
// headings alone: with as many records as fill a page exactly (and one more
// and fewer), on A4 and A3 landscape, every page prints a record under its
// headings, and the last page holds the last record with the empty closing
// row.
TEST_F(Anexe34, NoPageOfHeadingsAloneAtTheExactFill)
{
    struct Caz {
        const char* nume;
        int format;
    };
    const Caz cazuri[] = {{"A4 landscape", 1}, {"A3 landscape", 0}};
    qint64 id = 1000;
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        BD().exec("UPDATE Cereri SET Stare = 2 WHERE CerereID >= 1000");
        int plinaGasita = 0;
        for (int n = 1; n <= 140 && plinaGasita < 2; ++n) {
            ++id;
            aplicatie({id, 3, QDate(2024, 3, 10), 1, QStringLiteral("Suspendat"), QStringLiteral("Nr%1").arg(n),
                       QStringLiteral("1900303%1").arg(id, 6, 10, QChar('0')), "Floresti", "Lunga", "9", {}, {}, {},
                       {}, 1, 60, id, 90});
            grid::Sheet f = anexa(5);
            grid::SetarePaginaGrid(f, {QString(), c.format, false});
            const grid::PrintedPages pagini(f);
            const int ultimul = f.Rows() - 1; // the empty closing row
            ASSERT_TRUE(f.rowHasText(ultimul - 1));
            ASSERT_FALSE(f.rowHasText(ultimul));
            for (int p = 1; p <= pagini.count(); ++p) {
                const grid::PageSpan& s = pagini.span(p);
                bool inregistrare = false;
                for (int r = std::max(s.firstRow, 21); r <= s.lastRow && !inregistrare; ++r)
                    inregistrare = !f.text(r, 2).isEmpty();
                EXPECT_TRUE(inregistrare) << n << " records, page " << p;
            }
            EXPECT_EQ(pagini.span(pagini.count()).lastRow, ultimul) << n;
            // The count that fills a page exactly: the closing row, with
            // the record above it, starts a page.
            const grid::PageSpan& ultima = pagini.span(pagini.count());
            if (pagini.count() > 1 && ultima.firstRow == ultimul - 1)
                ++plinaGasita;
        }
        EXPECT_GE(plinaGasita, 1) << "no count filled a page exactly";
    }
}

// The postal office and code of a row's street and its latest decision are
// values of other tables than the application's: laid out, then changed on
// another connection, each is asked about before the print, named with the
// fields that changed; one the annex does not show (the street of another
// village, an earlier decision, a street of no row) asks nothing.
TEST_F(Anexe34, AStreetOrDecisionChangedElsewhereIsNamedBeforeThePrint)
{
    struct Caz {
        const char* nume;
        int cod;
        const char* sql;    // another PC's change
        const char* inapoi; // the register as it was, for the next case
        const char* spus;   // the question's line; empty: none
    };
    const Caz cazuri[] = {
        {"the postal code of a street shown", 1, "UPDATE Strazi SET CodPostal = '400009' WHERE StradaID = 3",
         "UPDATE Strazi SET CodPostal = '400001' WHERE StradaID = 3",
         "strada Dr. O'Neil a fost modificata (codul postal)"},
        {"that street deleted", 1, "DELETE FROM Strazi WHERE StradaID = 3",
         "INSERT INTO Strazi (StradaID, Denumire, OfPostal, CodPostal) VALUES (3, 'Dr. O''Neil', 'OP1', '400001')",
         "strada Dr. O'Neil a fost modificata (oficiul postal, codul postal)"},
        {"a street of the name before the first, in other letters", 2,
         "INSERT INTO Strazi (StradaID, Denumire, OfPostal, CodPostal) VALUES (0, 'lunga', 'OPX', '333333')",
         "DELETE FROM Strazi WHERE StradaID = 0", "strada LUNGA a fost modificata (oficiul postal, codul postal)"},
        {"the street of that name in another village", 2, "UPDATE Strazi SET CodPostal = '0' WHERE StradaID = 5",
         "UPDATE Strazi SET CodPostal = '222222' WHERE StradaID = 5", ""},
        {"a street added for a name the list had none of", 2,
         "INSERT INTO Strazi (StradaID, Denumire, OfPostal, CodPostal) VALUES (9, 'Necunoscuta', 'OPN', '444444')",
         "DELETE FROM Strazi WHERE StradaID = 9",
         "strada Necunoscuta a fost modificata (oficiul postal, codul postal)"},
        {"a street no row shows", 1, "UPDATE Strazi SET CodPostal = '1' WHERE StradaID = 1",
         "UPDATE Strazi SET CodPostal = '999999' WHERE StradaID = 1", ""},
        {"the latest decision's amount", 2, "UPDATE Dispozitii SET Cuantum = 260 WHERE DispozitieID = 51",
         "UPDATE Dispozitii SET Cuantum = 250 WHERE DispozitieID = 51",
         "dispozitia pentru cererea nr. 105 (Enache Vlad) a fost modificata (cuantumul)"},
        {"a later decision added", 1,
         "INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, CuantumVechi, Cuantum)"
         " VALUES (13, 1, 13, '2024-03-20', 0, 310)",
         "DELETE FROM Dispozitii WHERE DispozitieID = 13",
         "dispozitia pentru cererea nr. 101 (Popescu Ion) a fost modificata (numarul, data, cuantumul)"},
        {"the latest decision deleted", 2, "DELETE FROM Dispozitii WHERE DispozitieID = 40",
         "INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, CuantumVechi, Cuantum)"
         " VALUES (40, 4, 40, '2024-03-12', 0, 150)",
         "dispozitia pentru cererea nr. 104 (Dobre Ion) a fost modificata (numarul, data, cuantumul vechi, cuantumul)"},
        {"an earlier decision", 1, "UPDATE Dispozitii SET Cuantum = 1 WHERE DispozitieID = 11",
         "UPDATE Dispozitii SET Cuantum = 280 WHERE DispozitieID = 11", ""},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        rapoarte::CereriAfisate afisate;
        o.afisate = &afisate;
        afisate.Incepe(BD());
        grid::Sheet foaie;
        ASSERT_TRUE(rapoarte::Anexa34(BD(), foaie, Mediu::Grila, o, c.cod));
        ScrieAltPC(QString::fromUtf8(c.sql));
        const rapoarte::CereriAfisate::Schimbari s = afisate.Cauta(BD());
        EXPECT_TRUE(s.sterse.isEmpty());
        EXPECT_TRUE(s.modificate.isEmpty());
        EXPECT_EQ(s.referinte, *c.spus ? QStringList{QString::fromUtf8(c.spus)} : QStringList{});
        if (*c.spus)
            EXPECT_TRUE(afisate.Intrebare(s, QStringLiteral("tiparirea")).contains(QStringLiteral("\n- ") + QString::fromUtf8(c.spus)));
        BD().exec(QString::fromUtf8(c.inapoi));
    }
    o.afisate = nullptr;
}
