// The members list in the grid (the list frame) and as a workbook sheet (its
// own head, address and frame): holders in bold followed by their members by
// name, one running number, the holders in the order chosen.

#include "listefixture.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetfile.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::Mediu;

namespace {

// Checks one list, picked by passing 21 as Tip, in two media: the grid (Mediu::Grila) and the
// workbook sheet (Mediu::Foaie). Apart from the tests on missing town hall data, each test fills
// the database with registru(), builds through lista() or construieste(), then reads the finished
// grid::Sheet back cell by cell. Changes to the database and the order chosen in o must come
// before the build, which works from them. Positions count from 1, so eight columns give Cols() 9;
// records start at row 9 in the grid and at row 7 in the workbook.
constexpr int Tip = 21;

struct ListaMembrii : ListeFixture {
    // Adds an application with its holder as member number 1. The file number is 16 + id, so
    // applications 1, 2, 5 and 6 show 17, 18, 21 and 22 in column 7, and a test can tell from that
    // column which application a row came from.
    static void aplicatie(qint64 id, qint64 titular, qint64 nr, int stare = 2)
    {
        Cerere c;
        c.id = id;
        c.nr = nr;
        c.titular = titular;
        c.stare = stare;
        cerere(c);
        membru(id, titular, 1);
        nrDosar(id, 16 + id);
    }
    // An UPDATE changes nothing when the person has no row yet, so persoana() must run before
    // this.
    static void bi(qint64 persoana, const QString& nr)
    {
        BD().exec("UPDATE Membrii SET NrBI = ? WHERE MembruID = ?", {nr, persoana});
    }

    // Family 1 with its holder and two members (one without an identity
    // card number), family 2 without a street or locality, the first
    // holder again on application 5, application 6 whose holder and member
    // have no person rows, application 3 suspended.
    static void registru()
    {
        familie(1, "Floresti", "Lunga", "12", "B", "4");
        BD().exec("UPDATE Familii SET Bloc = 'C3' WHERE FamilieID = 1");
        persoana(1, "Popescu", "Ion", "0800101123456");
        bi(1, "AB123");
        persoana(2, "Zamfir", "Ana", "2850202123456");
        bi(2, "CD456");
        persoana(3, "Albu", "Dan", "5100303123456");
        // The nr values fall as the ids rise (40, 30, 20, 10 for applications 1, 2, 5, 6), so an
        // order by nr cannot be mistaken for an order by id.
        aplicatie(1, 1, 40);
        // Person 2 is added before person 3 but comes later by name, so the expected rows prove
        // sorting and not insertion order.
        membru(1, 2, 2);
        membru(1, 3, 3);

        familie(2, QString(), "", "5");
        persoana(4, "Marin", "Vlad", "1900404123456");
        // States 6 and 8 are listed just as the default 2 is; only application 3, in state 3, is
        // left out of the expected rows.
        aplicatie(2, 4, 30, 6);

        familie(3);
        persoana(5, "Suspendat", "Ion", "1700505123456");
        aplicatie(3, 5, 35, 3);

        familie(5, "Floresti", "Arinilor");
        // The holder is person 1 again, yet the expected address is that of family 5: the address
        // follows the application, not the person.
        aplicatie(5, 1, 20, 8);

        familie(6, "Floresti", QString());
        aplicatie(6, 50, 10);
        membru(6, 51, 2);
    }

    // Column `c` of the rows whose name is bold (the holders).
    static QStringList titulari(const grid::Sheet& f, int c)
    {
        QStringList rez;
        for (int r = 1; r < f.Rows(); ++r)
            if (f.cellFont(r, 2).bold && r != 8 && r != 6)
                rez << f.text(r, c);
        return rez;
    }
};

// The two media word the same family differently: the grid opens with the locality and has no
// block, the workbook leaves the locality to its own column and adds the block.
const QString AdresaGrila = "Floresti, str. Lunga, nr. 12, sc. B, ap. 4";
const QString AdresaFoaie = "Lunga, nr. 12, bl. C3, sc. B, ap. 4";

} // namespace

TEST_F(ListaMembrii, GridInTheListFrame)
{
    registru();
    const grid::Sheet f = lista(Tip);
    EXPECT_EQ(f.Cols(), 9);
    // Nine rows up to the first record (0 to 8), seven records in rows 9 to 15, and four rows for
    // the closing and the footer.
    EXPECT_EQ(f.Rows(), 9 + 7 + 4);
    EXPECT_EQ(f.text(1, 1), "ROMANIA");
    EXPECT_EQ(f.text(2, 1), "Consiliul local Floresti");
    EXPECT_EQ(*f.mergeAt(2, 1), (grid::CellRange{2, 1, 2, 8}));
    EXPECT_EQ(*f.mergeAt(3, 1), (grid::CellRange{3, 1, 3, 8}));
    EXPECT_EQ(f.text(3, 1), "Cluj");
    EXPECT_EQ(f.text(4, 1), "LISTA MEMBRII");
    EXPECT_TRUE(f.cellFont(4, 1).bold);
    EXPECT_EQ(f.text(5, 1), " ");
    EXPECT_EQ(f.text(6, 1), "Luna Martie anul 2024");
    for (int r = 4; r <= 6; ++r)
        EXPECT_EQ(*f.mergeAt(r, 1), (grid::CellRange{r, 1, r, 8}));

    const QStringList titluri = {"Nr. Crt.", "Nume si Prenume", "Comuna / Municipiul / Orasul", "Adresa", "CNP",
                                 "BI/CI", "Nr dosar", "Tip beneficiar handicapat/ pensionar/somer/ VMG)"};
    const QList<int> latimi = {30, 200, 130, 250, 120, 80, 60, 165};
    const QList<int> alinieri = {14, 14, 14, 6, 10, 6, 6, 10};
    for (int c = 1; c <= 8; ++c) {
        EXPECT_EQ(f.text(8, c), titluri[c - 1]);
        EXPECT_EQ(f.columnWidth(c), latimi[c - 1]);
        EXPECT_EQ(f.columnAlignment(c), alinieri[c - 1]);
    }

    // Names are joined with a space, so a person without a row gives " " and not an empty text.
    // The separator goes with the number, which is why family 2, with neither locality nor street,
    // gives ", nr. 5".
    EXPECT_EQ(inregistrari(f), (QList<QStringList>{
                                   {"1", "Popescu Ion", "Floresti", AdresaGrila, "0800101123456", "AB123", "17", "ASF"},
                                   // The members by name, with the holder's family.
                                   {"2", "Albu Dan", "Floresti", AdresaGrila, "5100303123456", "", "17", "ASF"},
                                   {"3", "Zamfir Ana", "Floresti", AdresaGrila, "2850202123456", "CD456", "17", "ASF"},
                                   // Nothing of the address before it carries over.
                                   {"4", "Marin Vlad", "", ", nr. 5", "1900404123456", "", "18", "ASF"},
                                   // A holder of two applications is listed twice.
                                   {"5", "Popescu Ion", "Floresti", "Floresti, str. Arinilor", "0800101123456", "AB123",
                                    "21", "ASF"},
                                   // Persons without their rows: empty texts.
                                   {"6", " ", "Floresti", "Floresti", "", "", "22", "ASF"},
                                   {"7", " ", "Floresti", "Floresti", "", "", "22", "ASF"},
                               }));
    EXPECT_EQ(titulari(f, 1), (QStringList{"1", "4", "5", "6"}));
    EXPECT_FALSE(f.cellFont(10, 2).bold);

    // The last row closed below and on the left; the footer in column 5,
    // merged up to the last column so the name is not cut.
    const int ultimul = 9 + 7 - 1;
    EXPECT_EQ(f.hLine(ultimul, 1), grid::Thin);
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(f.hLine(ultimul + 1, c), grid::Thick);
    EXPECT_EQ(f.vLine(ultimul, 1), grid::Thick);
    // Only the last row gets the left line; the row above it stays without one.
    EXPECT_EQ(f.vLine(ultimul - 1, 1), grid::LineNone);
    EXPECT_EQ(f.text(ultimul + 2, 5), "As Social,");
    EXPECT_EQ(f.text(ultimul + 3, 5), "Maria Ionescu");
    EXPECT_EQ(*f.mergeAt(ultimul + 2, 5), (grid::CellRange{ultimul + 2, 5, ultimul + 2, 8}));
    EXPECT_EQ(*f.mergeAt(ultimul + 3, 5), (grid::CellRange{ultimul + 3, 5, ultimul + 3, 8}));
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(ListaMembrii, TheCombosOrderTheHoldersOnly)
{
    registru();
    struct Caz {
        int ordine0, ordine1;
        QStringList dosare; // of the holders, in order
    };
    // With -1 or 0 first, the holders follow their applications' ids. The second case agrees with
    // nr ascending: 10, 20, 30, 40 for files 22, 21, 18, 17. The last two cases both put the blank
    // name first and then go by name; they differ in which of person 1's two applications, 17 or
    // 21, comes first.
    const Caz cazuri[] = {
        {-1, 2, {"17", "18", "21", "22"}},
        {0, 3, {"17", "18", "21", "22"}},
        {1, -1, {"22", "21", "18", "17"}},
        {2, 0, {"22", "18", "17", "21"}},
        {3, 4, {"22", "18", "21", "17"}},
    };
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(QString("%1 %2").arg(k.ordine0).arg(k.ordine1).toStdString());
        o.ordine0 = k.ordine0;
        o.ordine1 = k.ordine1;
        for (Mediu mediu : {Mediu::Grila, Mediu::Foaie}) {
            const grid::Sheet f = lista(Tip, mediu);
            EXPECT_EQ(titulari(f, 7), k.dosare);
            // The members stay under their holder, by name.
            int albu = -1;
            for (int r = 1; r < f.Rows() && albu < 0; ++r)
                if (f.text(r, 2) == "Albu Dan")
                    albu = r;
            // Stops the test if the member was not found, since albu would still be -1 and the
            // reads below would use row -2.
            ASSERT_GT(albu, 1);
            EXPECT_EQ(f.text(albu - 1, 7), "17");
            EXPECT_TRUE(f.cellFont(albu - 1, 2).bold);
            EXPECT_EQ(f.text(albu + 1, 2), "Zamfir Ana");
        }
    }
}

TEST_F(ListaMembrii, WorkbookWithItsOwnHeadAndFrame)
{
    registru();
    // The workbook's head shows Denumire, while the grid's head is built from Localitate.
    BD().exec("UPDATE DatePrimarie SET Denumire = 'Primaria Floresti'");
    const grid::Sheet f = lista(Tip, Mediu::Foaie);
    EXPECT_EQ(f.Cols(), 9);
    // Seven rows before the records and nothing after them, so the last record is also the last
    // row of the sheet.
    EXPECT_EQ(f.Rows(), 7 + 7);
    EXPECT_EQ(f.DefaultFont().size, 9);
    EXPECT_EQ(f.text(1, 1), "Judet");
    EXPECT_EQ(f.text(1, 2), "Cluj");
    EXPECT_EQ(f.text(2, 2), "Primaria Floresti");
    EXPECT_EQ(f.text(4, 1), "LISTA MEMBRII");
    EXPECT_EQ(*f.mergeAt(4, 1), (grid::CellRange{4, 1, 4, 8}));
    EXPECT_TRUE(f.cellFont(4, 1).bold);
    EXPECT_EQ(f.cellFont(4, 1).size, 12);
    EXPECT_EQ(f.RowHeight(6), sheetfile::PixeliInaltime(54));
    EXPECT_EQ(f.text(6, 4), "Domiciliul sat/str., nr., ap.");
    EXPECT_EQ(f.text(6, 7), "Nr. de dosar");
    EXPECT_EQ(f.columnWidth(5), sheetfile::PixeliLatime(13.2));

    QList<QStringList> randuri;
    for (int r = 7; r < f.Rows(); ++r) {
        QStringList rand;
        for (int c = 1; c <= 8; ++c)
            rand << f.text(r, c);
        randuri << rand;
    }
    EXPECT_EQ(randuri, (QList<QStringList>{
                           {"1", "Popescu Ion", "Floresti", AdresaFoaie, "0800101123456", "AB123", "17", "ASF"},
                           {"2", "Albu Dan", "Floresti", AdresaFoaie, "5100303123456", "", "17", "ASF"},
                           {"3", "Zamfir Ana", "Floresti", AdresaFoaie, "2850202123456", "CD456", "17", "ASF"},
                           {"4", "Marin Vlad", "", ", nr. 5", "1900404123456", "", "18", "ASF"},
                           {"5", "Popescu Ion", "Floresti", "Arinilor", "0800101123456", "AB123", "21", "ASF"},
                           {"6", " ", "Floresti", "", "", "", "22", "ASF"},
                           {"7", " ", "Floresti", "", "", "", "22", "ASF"},
                       }));
    EXPECT_TRUE(f.cellFont(7, 2).bold);
    EXPECT_FALSE(f.cellFont(8, 2).bold);
    // The CNP has to stay text: as a number, 0800101123456 would lose its leading zero. The file
    // number is a real number in the workbook.
    EXPECT_EQ(f.kind(7, 5), grid::ValueKind::Text);
    EXPECT_EQ(f.kind(7, 7), grid::ValueKind::Number);
    // Framed whole: thick outside, thin inside; no footer.
    const int ultimul = f.Rows() - 1;
    for (int c = 1; c <= 8; ++c) {
        EXPECT_EQ(f.hLine(6, c), grid::Thick);
        // Index 7 is the edge between the titles and the first record, so it counts as inside the
        // frame.
        EXPECT_EQ(f.hLine(7, c), grid::Thin);
        EXPECT_EQ(f.hLine(ultimul + 1, c), grid::Thick);
    }
    for (int r = 6; r <= ultimul; ++r) {
        EXPECT_EQ(f.vLine(r, 1), grid::Thick);
        EXPECT_EQ(f.vLine(r, 2), grid::Thin);
        EXPECT_EQ(f.vLine(r, 9), grid::Thick);
    }
}

TEST_F(ListaMembrii, NoApplicationAndNoTownHall)
{
    BD().exec("DELETE FROM DatePrimarie");
    const grid::Sheet g = lista(Tip);
    // The same sum with no records: 9 + 0 + 4. The title row 8 takes the place of the last record,
    // so it gets the closing lines and the footer moves up to rows 10 and 11.
    EXPECT_EQ(g.Rows(), 13);
    EXPECT_EQ(g.text(2, 1), "");
    EXPECT_EQ(g.text(3, 1), "");
    EXPECT_EQ(g.hLine(9, 1), grid::Thick);
    EXPECT_EQ(g.vLine(8, 1), grid::Thick);
    EXPECT_EQ(g.text(10, 5), "As Social,");
    EXPECT_EQ(g.text(11, 5), "");

    const grid::Sheet f = lista(Tip, Mediu::Foaie);
    EXPECT_EQ(f.Rows(), 7);
    // Without a town hall row even the fixed label "Judet" is missing; with a row of null fields
    // it stays.
    EXPECT_EQ(f.text(1, 1), "");
    EXPECT_EQ(f.text(2, 2), "");
    EXPECT_EQ(f.hLine(6, 1), grid::Thick);
    // With records this edge is thin; here it is the bottom of the frame, so it is thick.
    EXPECT_EQ(f.hLine(7, 1), grid::Thick);
    // One message for each of the two builds above.
    EXPECT_EQ(sui->messages(), (QStringList(2, "Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!")));
}

TEST_F(ListaMembrii, NullTownHallFieldsGiveEmptyTexts)
{
    // The row still exists, so no message is expected, and the fixed words stay with nothing after
    // them.
    BD().exec("UPDATE DatePrimarie SET Localitate = NULL, Judet = NULL, Denumire = NULL, AsSocial = NULL");
    const grid::Sheet g = lista(Tip);
    EXPECT_EQ(g.text(2, 1), "Consiliul local ");
    EXPECT_EQ(g.text(3, 1), "");
    EXPECT_EQ(g.text(11, 5), "");
    const grid::Sheet f = lista(Tip, Mediu::Foaie);
    EXPECT_EQ(f.text(1, 1), "Judet");
    EXPECT_EQ(f.text(1, 2), "");
    EXPECT_EQ(f.text(2, 2), "");
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(ListaMembrii, CancellingEmptiesTheSheetAndTheNextListIsWhole)
{
    registru();
    // The window is told at the first holder and at the last (the fourth).
    for (int pas : {1, 4}) {
        SCOPED_TRACE(pas);
        for (Mediu mediu : {Mediu::Grila, Mediu::Foaie}) {
            grid::Sheet f;
            f.SetCols(4);
            f.SetRows(3);
            // Old content and size, to show that a cancelled build also clears what the sheet held
            // before: one row is left, and cell (1, 1), now outside it, reads as empty.
            f.Cell(1, 1).SetText("vechi");
            sui->cancelProgressAt(pas);
            EXPECT_FALSE(construieste(Tip, f, mediu));
            EXPECT_EQ(f.Rows(), 1);
            EXPECT_EQ(f.text(1, 1), "");

            // The reading stopped half-way leaves nothing behind.
            sui->clear();
            const grid::Sheet g = lista(Tip, mediu);
            EXPECT_EQ(g.Rows(), mediu == Mediu::Grila ? 9 + 7 + 4 : 7 + 7);
        }
    }
}

// With the grid's font set large, the column titles' row grows until each
// title shows whole in its column.
TEST_F(ListaMembrii, ColumnTitlesShowWholeInALargeFont)
{
    registru();
    for (const auto& [marime, bold] : {std::pair{10.0, false}, std::pair{14.0, true}}) {
        SCOPED_TRACE(marime);
        grid::Sheet f;
        grid::InitGrid(f, marime, bold, 36);
        // Without a finished build there would be no titles to measure.
        ASSERT_TRUE(construieste(Tip, f));
        for (int c = 1; c <= 8; ++c) {
            const QString titlu = f.text(8, c);
            const grid::FontSpec font = f.cellFont(8, c);
            // The lines a title wraps into at its column's width, as the
            // sheet paints them.
            const QFontMetricsF fm(grid::paintFont(font, 96));
            // The rectangle is as wide as the fitted column less 4 and practically endless in
            // height, so only the width makes the title wrap and the result is the height it
            // needs.
            const double inalt =
                fm.boundingRect(QRectF(0, 0, grid::fittedColumnWidths(f)[size_t(c)] - 4, 1e6), Qt::TextWordWrap, titlu)
                    .height();
            EXPECT_LE(inalt, f.RowHeight(8)) << titlu.toStdString();
        }
        // Growth starts from a minimum: the row may not fall under 50, however little the titles
        // need.
        EXPECT_GE(f.RowHeight(8), 50);
    }
}
