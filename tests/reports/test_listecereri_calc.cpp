// Lists as the clerk opens them: the workbook version of the applications
// list written as .xlsx and the grid version of the children turning 7 as
// .ods (the Calc route), both read back by LibreOffice Calc in one run.

#include "listefixture.h"
#include "platform/sheetfile/sheetfile.h"
#include "support/calcreader.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::Mediu;

namespace {

using ListeCalc = ListeFixture;

// 0 none, 1 thin, 2 thick.
int grosime(double puncte)
{
    return puncte <= 0 ? 0 : puncte < 1.0 ? 1 : puncte > 2.0 ? 2 : -1;
}

} // namespace

TEST_F(ListeCalc, CalcOpensTheListsAsBuilt)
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
    dosar(2, "Albu", "Ana", "2850202123456");
    persoana(3, "Copil", "Mic", "5170315123456");
    membru(1, 3, 3);
    o.ordine0 = 2;

    const QString xlsx = dir.file("cereri.xlsx");
    const QString ods = dir.file("copii7.ods");
    ASSERT_TRUE(sheetfile::ScrieXlsx(lista(0, Mediu::Foaie), xlsx).ok);
    ASSERT_TRUE(sheetfile::ScrieOds(lista(8, Mediu::Grila), ods).ok);
    const QString eroare = convertWithCalc({xlsx, ods}, dir.path());
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();

    CalcSheet x;
    QString err;
    ASSERT_TRUE(readFods(dir.file("cereri.fods"), x, err)) << err.toStdString();
    EXPECT_EQ(x.cell(1, 1).text, "ROMANIA");
    // The council's name spans the list's width, whole.
    EXPECT_EQ(x.cell(2, 1).text, "Consiliul local Floresti");
    EXPECT_EQ(x.cell(2, 1).colSpan, 7);
    EXPECT_EQ(x.cell(3, 1).text, "Cluj");
    EXPECT_EQ(x.cell(4, 1).text, "Lista");
    EXPECT_EQ(x.cell(6, 1).text, "Luna Martie anul 2024");
    EXPECT_EQ(x.cell(8, 4).text, "Nume si prenume");
    EXPECT_EQ(x.merges(), (QStringList{"A1:G1", "A2:G2", "A3:G3", "A4:G4", "A5:G5", "A6:G6", "E12:G12", "E13:G13"}));
    // By name: Albu first; counts are numbers, CNPs text with their zeros.
    EXPECT_EQ(x.cell(9, 4).text, "Albu Ana");
    EXPECT_EQ(x.cell(10, 1).type, "float");
    EXPECT_EQ(x.cell(10, 1).value, "2");
    EXPECT_EQ(x.cell(10, 2).type, "float");
    EXPECT_EQ(x.cell(10, 2).value, "17");
    EXPECT_EQ(x.cell(10, 3).text, "230 / 05.03.2024  ");
    EXPECT_EQ(x.cell(10, 5).type, "string");
    EXPECT_EQ(x.cell(10, 5).text, "0800101123456");
    EXPECT_EQ(x.cell(10, 6).value, "2");
    EXPECT_EQ(x.cell(10, 7).text, "Floresti, str. Lunga, nr. 12, sc. B, ap. 4");
    EXPECT_EQ(x.cell(12, 5).text, "As Social,");
    EXPECT_EQ(x.cell(13, 5).text, "Maria Ionescu");
    for (int col = 1; col <= 7; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(grosime(x.style(8, col).top), 2);
        EXPECT_EQ(grosime(x.style(8, col).bottom), 1);
        EXPECT_EQ(grosime(x.style(9, col).bottom), 1);
        EXPECT_EQ(grosime(x.style(10, col).bottom), 2);
    }
    EXPECT_TRUE(x.style(8, 1).bold);
    EXPECT_TRUE(x.style(8, 1).wrap);
    EXPECT_EQ(x.style(10, 4).horizontal, "start");
    EXPECT_EQ(x.style(10, 5).horizontal, "center");
    // 31 characters for the names, row 8 50 points high.
    EXPECT_NEAR(x.columnWidthIn.value(4), sheetfile::PixeliLatime(31) / 96.0, sheetfile::PixeliLatime(31) / 96.0 * 0.07);
    EXPECT_NEAR(x.rowHeightIn.value(8), 50 / 72.0, 0.02);

    CalcSheet s;
    ASSERT_TRUE(readFods(dir.file("copii7.fods"), s, err)) << err.toStdString();
    EXPECT_EQ(s.cell(5, 1).text, "copiilor care implinesc 7 ani ");
    EXPECT_EQ(s.cell(9, 4).text, "Copil Mic");
    EXPECT_EQ(s.cell(9, 5).text, "5170315123456");
    EXPECT_EQ(s.cell(9, 3).text, "230 / 05.03.2024  ");
    EXPECT_EQ(s.cell(9, 6).value, "2");
    // The label stands in the second column of the merged D:F and shows
    // as the range's text.
    EXPECT_EQ(s.cell(11, 4).text, "As Social,");
    EXPECT_EQ(s.cell(11, 4).colSpan, 3);
}
