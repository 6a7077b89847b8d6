// The older layout of the decision annexes 3 and 4: 22 columns, titles from
// row 13, data from row 15 (annex 3) or 16 (annex 4), in the grid and as a
// workbook sheet; and the builder's choice of layout by FormatAnexaNou.

#include "anexe34fixture.h"
#include "platform/sheetfile/sheetfile.h"

#include <gtest/gtest.h>
#include <map>
#include <span>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::Mediu;

namespace {

using Anexe34Vechi = Anexe34Fixture;

// The mark the annexes put in a tick column. It is a QString so that it can stand between plain
// literals in the expected rows below.
const QString X = QStringLiteral("X");

// Fills a new sheet by calling the older layout's own function for the medium, so the result does
// not depend on FormatAnexaNou. The check is an EXPECT because an ASSERT cannot be used in a
// function that returns a value: after a failed build the caller still gets the sheet, as far as
// it was filled.
grid::Sheet vechi(int cod, Mediu mediu, const rapoarte::OptiuniRaport& o)
{
    grid::Sheet f;
    EXPECT_TRUE(mediu == Mediu::Grila ? rapoarte::RaportAnexa34(BD(), f, o, cod)
                                      : rapoarte::ExportAnexa34(BD(), f, o, cod));
    return f;
}

// Annex 3 has two title rows, 13 and 14; annex 4 has a third, row 15, for the old and new amounts,
// so its records start one row lower.
int primulRand(int cod)
{
    return rapoarte::NumarAnexa(cod) == 3 ? 15 : 16;
}

// The data rows, columns 1 to 22, without the closing empty row.
QList<QStringList> randuriVechi(const grid::Sheet& f, int cod)
{
    QList<QStringList> rez;
    // The last row is left out because it is the empty closing one. Two records of annex 3 give 18
    // rows, counted from 0: rows 15 and 16 are read, 17 is not. Without records the loop does not
    // run and the list is empty.
    for (int r = primulRand(cod); r < f.Rows() - 1; ++r) {
        QStringList rand;
        for (int c = 1; c <= 22; ++c)
            rand << f.text(r, c);
        rez << rand;
    }
    return rez;
}

} // namespace

TEST_F(Anexe34Vechi, RowsOfEachCodeInBothMedia)
{
    // One build of the annex and the full rows it must give, in order.
    struct Caz {
        int cod;
        Mediu mediu;
        QList<QStringList> randuri;
    };
    // The values stand in column order, so index i is column i + 1: the empty text at index 10 is
    // column 11, "Sect". Amounts are expected with a decimal comma. The apostrophe in this street
    // and the percent sign in the next one have a meaning in SQL and must come out unchanged.
    const QStringList popescu = {"1", "Popescu", "Ion", "1800101123456", "Dr. O'Neil", "2", "B1", "A", "3", "12", "",
                                 "Floresti", "OP1", "400001", "2", "2", "125,50", "101", "12", "300,00", X, X};
    const QStringList albu = {"2", "Albu", "Ana", "2850202123456", "a%b", "10", "", "", "", "", "", "Floresti",
                              "OP2", "400002", "1", "1", "80,00", "102", "", "200,00", X, X};
    // Code 4 lists Albu alone, and the running number counts the rows of the report, so it becomes
    // 1. Code 1 lists both holders, codes 3 and 4 one each.
    QStringList albuSingur = albu;
    albuSingur[0] = "1";
    // Columns 2 to 16 of applications 2 to 6, which stay the same whatever the code; only the
    // number before them and the six columns after them differ.
    const QStringList inceput4[] = {
        {"Albu", "Ana", "2850202123456", "a%b", "10", "", "", "", "", "", "Floresti", "OP2", "400002", "1", "1"},
        {"Marin", "Dan", "1900303123456", "Lunga", "9", "", "", "", "", "", "Sat Nou", "OPL1", "111111", "1", "2"},
        // TipCerere 3: no family type.
        {"Dobre", "Ion", "1750404123456", "Necunoscuta", "12A", "", "", "", "", "", "Floresti", "", "", "3", ""},
        {"Enache", "Vlad", "1770505123456", "LUNGA", "", "", "", "", "", "", "Floresti", "OPL1", "111111", "2", "2"},
        {"Florea", "Gina", "2880606123456", "", "", "", "", "", "", "", "Floresti", "", "", "", "1"},
    };
    // Builds a full row of 22: the running number, the 15 shared values and the 6 given in rest.
    // Applications start at 2, hence the shift: rand4(1, 4, ...) takes inceput4[2], Dobre, as the
    // first row.
    const auto rand4 = [&](int nr, int aplicatie, const QStringList& rest) {
        return QStringList{QString::number(nr)} + inceput4[aplicatie - 2] + rest;
    };
    // In the annex 4 rows the last six values are columns 17 to 22: decision number, old amount,
    // new amount, then the marks. A suspension is marked in column 20 under code 5 but in column
    // 21 under code 6, where column 20 is for terminations and 22 for resumed rights. Application
    // 3 shows both.
    const Caz cazuri[] = {
        {1, Mediu::Grila, {popescu, albu}},
        {1, Mediu::Foaie, {popescu, albu}},
        {3, Mediu::Grila, {popescu}},
        {4, Mediu::Foaie, {albuSingur}},
        // Codes 2 and 5: the grid writes no amount on a termination or a
        // suspension; the workbook writes them on every row (an old amount
        // of 0 or Null stays empty).
        {2, Mediu::Grila,
         {rand4(1, 4, {"40", "", "", X, "", ""}), rand4(2, 5, {"51", "200,25", "250,00", "", "", ""}),
          rand4(3, 6, {"60", "", "180,00", "", "", ""})}},
        {2, Mediu::Foaie,
         {rand4(1, 4, {"40", "", "150,00", X, "", ""}), rand4(2, 5, {"51", "200,25", "250,00", "", "", ""}),
          rand4(3, 6, {"60", "", "180,00", "", "", ""})}},
        {5, Mediu::Grila, {rand4(1, 3, {"", "", "", X, "", ""})}},
        {5, Mediu::Foaie, {rand4(1, 3, {"", "100,00", "90,00", X, "", ""})}},
        // Code 6, both media: the amounts of a change, else one "X".
        {6, Mediu::Grila,
         {rand4(1, 2, {"", "", "", "", "", X}), rand4(2, 3, {"", "", "", "", X, ""}),
          rand4(3, 4, {"40", "", "", X, "", ""}), rand4(4, 5, {"51", "200,25", "250,00", "", "", ""}),
          rand4(5, 6, {"60", "", "180,00", "", "", ""})}},
        {6, Mediu::Foaie,
         {rand4(1, 2, {"", "", "", "", "", X}), rand4(2, 3, {"", "", "", "", X, ""}),
          rand4(3, 4, {"40", "", "", X, "", ""}), rand4(4, 5, {"51", "200,25", "250,00", "", "", ""}),
          rand4(5, 6, {"60", "", "180,00", "", "", ""})}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(testing::Message() << c.cod << (c.mediu == Mediu::Grila ? " grid" : " workbook"));
        const grid::Sheet f = vechi(c.cod, c.mediu, o);
        EXPECT_EQ(f.Cols(), 23);
        EXPECT_EQ(randuriVechi(f, c.cod), c.randuri);
        // Counts row 0, the titles, the records and the closing row: code 6 with five records
        // gives 16 + 5 + 1 = 22.
        EXPECT_EQ(f.Rows(), primulRand(c.cod) + c.randuri.size() + 1);
        EXPECT_FALSE(f.rowHasText(f.Rows() - 1));
    }
}

TEST_F(Anexe34Vechi, TheWorkbookWritesNumbersAsNumbers)
{
    // A cell of the workbook sheet, by annex code, row and column, and the kind of value it must
    // hold.
    struct Celula {
        int cod, rand, coloana;
        grid::ValueKind fel;
    };
    using grid::ValueKind;
    // Counts, amounts and the application number are numbers; the CNP, the family type and the
    // decision number are text, though they too are written in digits. In code 6, row 19 is the
    // fourth record (16 + 3), the one with both amounts, and row 18 is a termination, whose column
    // 20 holds the "X".
    const Celula cazuri[] = {
        {1, 15, 1, ValueKind::Number},  {1, 15, 4, ValueKind::Text},    {1, 15, 15, ValueKind::Number},
        {1, 15, 16, ValueKind::Text},   {1, 15, 17, ValueKind::Number}, {1, 15, 18, ValueKind::Number},
        {1, 15, 19, ValueKind::Text},   {1, 15, 20, ValueKind::Number}, {1, 15, 21, ValueKind::Text},
        {6, 19, 17, ValueKind::Text},   {6, 19, 18, ValueKind::Number}, {6, 19, 19, ValueKind::Number},
        {6, 18, 20, ValueKind::Text},
    };
    std::map<int, grid::Sheet> foi;
    for (const Celula& c : cazuri) {
        SCOPED_TRACE(testing::Message() << c.cod << " " << c.rand << "," << c.coloana);
        // Each code's sheet is built at its first cell and kept in the map, so the other cells of
        // that code read the same sheet.
        if (!foi.count(c.cod))
            foi[c.cod] = vechi(c.cod, Mediu::Foaie, o);
        EXPECT_EQ(foi[c.cod].kind(c.rand, c.coloana), c.fel);
    }
}

TEST_F(Anexe34Vechi, LayoutOfEachAnnexInBothMedia)
{
    o.luna = 4; // no application: the layout and one empty framed row
    // (row, column) -> text, by annex; "" marks a cell that must stay empty.
    struct Celula {
        int rand, coloana;
        QString text;
    };
    const Celula comune[] = {
        {1, 5, "BORDEROU"},         {2, 2, "PRIMARIA"},       {7, 2, "OFICIU POSTAL"},
        {9, 2, "Nr."},              {10, 2, "Data"},          {11, 2, "INSUSIT PRIMAR"},
        {7, 8, "DELEGAT PRIMARIE"}, {8, 8, "Nume"},           {9, 8, "Prenume"},
        {10, 8, "CNP"},             {2, 18, "la normele metodologice"},
        {13, 1, "Nr. Crt."},        {13, 2, "Titular"},       {13, 5, "Adresa"},
        {14, 2, "Nume"},            {14, 11, "Sect"},         {14, 14, "Cod Postal"},
        {13, 15, "Nr. copii"},      {13, 16, "Tip familie*"},
    };
    const Celula anexa3[] = {
        {1, 20, "Anexa nr.3"},          {13, 17, "Venit net/persoana"}, {13, 18, "Nr inreg cerere"},
        {13, 19, "Nr. dispozitie"},     {13, 20, "Cuantum lunar alocatie"},
        {13, 21, "Documente transmise**"}, {14, 21, "dispozitie"},     {14, 22, "cerere"},
    };
    const Celula anexa4[] = {
        {1, 18, "Anexa nr.4"},          {13, 17, "Nr dispozitie"},      {13, 18, "Tip dispozitie"},
        {14, 18, "Modificare cuantum"}, {15, 18, "Cuantum vechi(lei)"}, {15, 19, "Cuantum nou(lei)"},
    };
    // Indexed by the annex code. Codes start at 1, so the first entry only fills place 0.
    const char* feluri[] = {"", "DOCUMENTE STABILIRE PLATI DREPTURI NOI",
                            "DISPOZITII MODIFICARE CUANTUM/INCETARE DREPT",
                            "DOCUMENTE STABILIRE PLATI DREPTURI NOI", "DOCUMENTE STABILIRE PLATI DREPTURI NOI",
                            "DISPOZITII SUSPENDARE DREPT",
                            "DISPOZITII DE MODIFICARE/INCETARE/SUSPENDARE/RELUARE DREPT"};
    // An untouched sheet, to read the default column alignment from. It needs all 23 columns
    // because columns 17 to 22 are asked of it below.
    grid::Sheet gol;
    gol.SetCols(23);

    for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
        const bool grila = m == Mediu::Grila;
        for (int cod : {1, 3, 4, 2, 5, 6}) {
            SCOPED_TRACE(testing::Message() << cod << (grila ? " grid" : " workbook"));
            const bool a3 = rapoarte::NumarAnexa(cod) == 3;
            // With no record the closing row stands where the first record would.
            const int ultimul = a3 ? 15 : 16; // the empty closing row
            const grid::Sheet f = vechi(cod, m, o);
            EXPECT_EQ(f.Cols(), 23);
            EXPECT_EQ(f.Rows(), ultimul + 1);
            EXPECT_FALSE(f.rowHasText(0));
            EXPECT_FALSE(f.rowHasText(ultimul));
            for (int r = 0; r < f.Rows(); ++r)
                EXPECT_TRUE(f.text(r, 0).isEmpty()) << r;

            for (const Celula& c : comune)
                EXPECT_EQ(f.text(c.rand, c.coloana), c.text) << c.rand << "," << c.coloana;
            // A workbook's title breaks its line after "net/" itself.
            for (const Celula& c : a3 ? std::span<const Celula>(anexa3) : std::span<const Celula>(anexa4))
                EXPECT_EQ(f.text(c.rand, c.coloana),
                          grila ? c.text : QString(c.text).replace("net/", "net/\n"))
                    << c.rand << "," << c.coloana;
            EXPECT_EQ(f.text(2, 5), feluri[cod]);
            if (!a3) {
                EXPECT_EQ(f.text(14, 20), cod == 5 ? "Suspendare drept" : "Incetare drept");
                EXPECT_EQ(f.text(14, 21), cod == 6 ? "Suspendare drept" : "");
                EXPECT_EQ(f.text(14, 22), cod == 6 ? "Reluare drept" : "");
                // A range is first row, first column, last row, last column. Codes 2 and 5 have
                // one mark column, so the title of the decision type spans 18 to 20; code 6 has
                // three and it reaches 22.
                EXPECT_EQ(*f.mergeAt(13, 18), (grid::CellRange{13, 18, 13, cod == 6 ? 22 : 20}));
                EXPECT_EQ(*f.mergeAt(14, 3), (grid::CellRange{14, 3, 15, 3}));
                EXPECT_EQ(*f.mergeAt(13, 17), (grid::CellRange{13, 17, 15, 17}));
            } else {
                EXPECT_EQ(*f.mergeAt(13, 20), (grid::CellRange{13, 20, 14, 20}));
                // One title over the two columns of documents sent, each with its own title in row
                // 14.
                EXPECT_EQ(*f.mergeAt(13, 21), (grid::CellRange{13, 21, 13, 22}));
            }
            EXPECT_EQ(*f.mergeAt(13, 1), (grid::CellRange{13, 1, a3 ? 14 : 15, 1}));
            EXPECT_EQ(*f.mergeAt(2, 5), (grid::CellRange{2, 5, 2, cod == 6 ? 12 : 10}));
            const grid::CellRange titlu{1, 18, 1, 22};
            EXPECT_EQ(*f.mergeAt(1, 18), titlu);
            EXPECT_EQ(f.mergeText(titlu), a3 ? "Anexa nr.3" : "Anexa nr.4");
            // The last title row is 14 in annex 3 and 15 in annex 4; its font and wrapping are
            // checked at single cells.
            EXPECT_TRUE(f.cellFont(a3 ? 14 : 15, 22).bold);
            EXPECT_TRUE(f.wrap(a3 ? 14 : 15, 12));
            EXPECT_EQ(f.cellFont(1, 5).size, 12);
            EXPECT_EQ(f.cellFont(2, 18).size, grila ? 6 : 7);

            // Heights and widths in each medium's units; 0 hides columns 21
            // and 22 of codes 2 and 5.
            const auto inaltime = [&](int px, double pt) { return grila ? px : sheetfile::PixeliInaltime(pt); };
            EXPECT_EQ(f.RowHeight(1), inaltime(30, 30));
            EXPECT_EQ(f.RowHeight(11), inaltime(100, 100));
            EXPECT_EQ(f.RowHeight(14), inaltime(36, 28));
            EXPECT_EQ(f.RowHeight(a3 ? 13 : 15), inaltime(36, 28));
            // Annex 4 spreads its titles over three rows, and the first of them keeps the default
            // height.
            if (!a3) {
                EXPECT_EQ(f.RowHeight(13), f.DefaultRowHeight());
            }
            // Widths of columns 17 to 22, found at index c - 17: pixels for the grid, the
            // workbook's own unit for the other, converted in the loop.
            const QList<double> dreapta =
                grila ? (a3 ? QList<double>{60, 45, 45, 45, 45, 45}
                            : QList<double>{60, 58, 55, 45, cod == 6 ? 45. : 0, cod == 6 ? 45. : 0})
                      : (a3 ? QList<double>{8, 6, 6, 6, 6, 6}
                            : QList<double>{8, 7.7, 7.3, 6, cod == 6 ? 6. : 0, cod == 6 ? 6. : 0});
            for (int c = 17; c <= 22; ++c) {
                const double w = dreapta[c - 17];
                // Wider only for a title's longest word.
                const int latime = grila || w == 0 ? int(w) : sheetfile::PixeliLatime(w);
                // A hidden column must be exactly 0, so its width is not converted; the others
                // have only a lower bound. For code 2 column 21 takes dreapta[4], which is 0; for
                // code 6 the same place holds 45 in the grid.
                if (latime == 0)
                    EXPECT_EQ(f.columnWidth(c), 0) << c;
                else
                    EXPECT_GE(f.columnWidth(c), latime) << c;
                // Code 6 leaves the sheet's alignment of 17 to 22.
                EXPECT_EQ(f.columnAlignment(c), cod == 6 ? gol.columnAlignment(c)
                                                         : (grila ? grid::Align::RightMiddle
                                                                  : grid::Align::Right + grid::Align::Bottom))
                    << c;
            }
            EXPECT_EQ(f.columnWidth(3), grila ? 130 : sheetfile::PixeliLatime(17.3));
            // The grid sets bold for the whole sheet; the workbook does not, and is scaled to 70
            // for printing.
            if (grila) {
                EXPECT_EQ(f.DefaultFont(), (grid::FontSpec{"Arial", 8, true}));
            } else {
                EXPECT_EQ(f.PageSetup().Zoom, 70);
                EXPECT_FALSE(f.DefaultFont().bold);
            }

            // The closing frame from row 13 to the empty row: thick outside,
            // under row 14 and right of columns 1, 4 and 14; thin inside.
            for (int c = 1; c <= 22; ++c) {
                EXPECT_EQ(f.hLine(13, c), grid::Thick) << c;
                EXPECT_EQ(f.hLine(15, c), grid::Thick) << c;
                EXPECT_EQ(f.hLine(ultimul + 1, c), grid::Thick) << c;
            }
            for (int r = 13; r <= ultimul; ++r)
                for (int c : {1, 2, 5, 15, 23})
                    EXPECT_EQ(f.vLine(r, c), grid::Thick) << r << "," << c;
            EXPECT_EQ(f.vLine(ultimul, 8), grid::Thin);
            // The header boxes: thick in the grid, thin in the workbook.
            EXPECT_EQ(f.hLine(2, 2), grila ? grid::Thick : grid::Thin);
            EXPECT_EQ(f.vLine(8, 10), grila ? grid::Thick : grid::Thin);
        }
    }
}

TEST_F(Anexe34Vechi, TheBuilderTakesTheLayoutOfFormatAnexaNou)
{
    for (bool nou : {false, true}) {
        SCOPED_TRACE(nou);
        // Set before the builder is asked for and run, so that both steps see the same value.
        setariInMemorie().FormatAnexaNou = nou;
        // Report types 9 to 14 are the six annex codes; CodAnexa gives the code of each.
        for (int tip = 9; tip <= 14; ++tip) {
            const int cod = rapoarte::CodAnexa(tip);
            const rapoarte::Constructor c = rapoarte::ConstructorPentru(tip);
            for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
                grid::Sheet f, asteptat;
                ASSERT_TRUE(c(BD(), f, m, o));
                // The expected sheet names its layout outright, while the builder is given none
                // and has to take it from the setting.
                ASSERT_TRUE(rapoarte::Anexa34(BD(), asteptat, m, o, cod,
                                              nou ? rapoarte::FormatAnexa::Nou : rapoarte::FormatAnexa::Vechi));
                // Column 0 is counted too: 24 columns of content in the new layout, 22 in the
                // older one.
                EXPECT_EQ(f.Cols(), nou ? 25 : 23) << tip;
                EXPECT_EQ(f.Rows(), asteptat.Rows()) << tip;
                // Compares titles and records alike from row 1. The ASSERT ends the test at the
                // first cell that differs, instead of reporting every cell after it.
                for (int r = 1; r < f.Rows(); ++r)
                    for (int col = 1; col < f.Cols(); ++col)
                        ASSERT_EQ(f.text(r, col), asteptat.text(r, col)) << tip << " " << r << "," << col;
            }
        }
    }
}

TEST_F(Anexe34Vechi, OrderByStreetThenHouseNumber)
{
    // Sorted as plain text these would run 10, 12A, 2, 9, so the list tells number order from text
    // order. It also holds both an empty number and a null one.
    const QString numere[] = {"10", "2", "12A", "9", "", QString()};
    // Six applications alike but for the name and the house number, all on one street, so that the
    // second sort key alone decides their order.
    for (int i = 0; i < 6; ++i)
        aplicatie({20 + i, 2, QDate(2024, 3, 2), 1, "Nume" + QString::number(i), "P", "1", "Floresti", "Scurta",
                   numere[i], {}, {}, {}, {}, 1, 1, 200 + i, 1});
    o.ordine0 = 3; // Strada
    o.ordine1 = 4; // Nr: its leading number, then its text
    for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
        QStringList nr;
        // Code 3 also lists the fixture's own holder, so only rows of the test's street are kept.
        // Index 4 is column 5, the street, and index 5 the house number.
        for (const QStringList& r : randuriVechi(vechi(3, m, o), 3))
            if (r[4] == "Scurta")
                nr << r[5];
        // Missing numbers come first, and a null one reads as empty text in the sheet, so the two
        // cannot be told apart here. 12A follows 10 by its leading 12.
        EXPECT_EQ(nr, (QStringList{"", "", "2", "9", "10", "12A"}));
    }
}
