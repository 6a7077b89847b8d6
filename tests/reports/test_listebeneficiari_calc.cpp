// The beneficiary lists as the clerk opens them: the children list and the
// applications reaching six months as workbooks (.xlsx) and the adults grid
// copied as .ods (the Calc route), all read back by LibreOffice Calc in one run.

#include "listefixture.h"
#include "platform/sheetfile/sheetfile.h"
#include "support/calcreader.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::Mediu;

namespace {

using BeneficiariCalc = ListeFixture;

} // namespace

// One family feeds all three lists, so each file read back can be checked against the same few
// rows. The lists are built and written first, converted together, then read one by one.
TEST_F(BeneficiariCalc, CalcOpensTheListsAsBuilt)
{
    familie(1, "Floresti", "Lunga", "12", "B", "4");
    persoana(1, "Popescu", "Ion", "1800101123456");
    Cerere c;
    c.id = 1;
    c.nr = 230;
    c.data = QDate(2023, 9, 5);
    c.copii = 2;
    cerere(c);
    nrDosar(1, 17);
    // Kinship 1 enters the holder as a member of his own application; the adults list takes its
    // rows from the members, so without this it would have none.
    membru(1, 1, 1);
    persoana(2, "Popescu", "Ana", "6100331123456");
    membru(1, 2, 3);
    persoana(3, "Popescu", "Dan", "5101315123456"); // month 13: no age
    membru(1, 3, 3);
    // Six months back from March 2024 is September 2023, the month of the application's date;
    // another count would leave the six months list empty.
    o.nrLuni = "6";

    const QString copii = dir.file("copii.xlsx");
    const QString cereri = dir.file("cereri6.xlsx");
    const QString adulti = dir.file("adulti.ods");
    ASSERT_TRUE(sheetfile::ScrieXlsx(lista(17, Mediu::Foaie), copii).ok);
    ASSERT_TRUE(sheetfile::ScrieXlsx(lista(15, Mediu::Foaie), cereri).ok);
    ASSERT_TRUE(sheetfile::ScrieOds(lista(18, Mediu::Grila), adulti).ok);
    // Building the children list reports Dan's CNP in a message; it is dropped here, as this test
    // is about the files.
    sui->clear();
    // Each result is read below as the source's base name with .fods, so the three base names must
    // differ.
    const QString eroare = convertWithCalc({copii, cereri, adulti}, dir.path());
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();

    QString err;
    CalcSheet x;
    ASSERT_TRUE(readFods(dir.file("copii.fods"), x, err)) << err.toStdString();
    EXPECT_EQ(x.cell(4, 1).text, "Lista copii");
    EXPECT_EQ(x.cell(8, 4).text, "Nume si prenume copil");
    EXPECT_EQ(x.cell(8, 8).text, "Varsta");
    EXPECT_EQ(x.cell(9, 1).type, "float");
    EXPECT_EQ(x.cell(9, 2).value, "17");
    EXPECT_EQ(x.cell(9, 3).text, "230 / 05.09.2023  ");
    EXPECT_EQ(x.cell(9, 4).text, "Popescu Ana");
    // The CNP has to arrive as text, an identifier and not a quantity, while the running number
    // and the age stay numeric.
    EXPECT_EQ(x.cell(9, 5).type, "string");
    EXPECT_EQ(x.cell(9, 5).text, "6100331123456");
    EXPECT_EQ(x.cell(9, 6).text, "Floresti, str. Lunga, nr. 12, sc. B, ap. 4");
    EXPECT_EQ(x.cell(9, 7).text, "Popescu Ion");
    EXPECT_EQ(x.cell(9, 8).type, "float");
    // Born on 31 March 2010 and measured at 1 April 2024, the day after the working month: 14.
    EXPECT_EQ(x.cell(9, 8).value, "14");
    // An unreadable CNP: the age cell stays empty.
    EXPECT_EQ(x.cell(10, 4).text, "Popescu Dan");
    EXPECT_EQ(x.cell(10, 8).text, "");
    EXPECT_EQ(x.cell(12, 6).text, "As Social,");
    EXPECT_EQ(x.cell(13, 6).text, "Maria Ionescu");
    // Two children fill rows 9 and 10, which puts the footer on rows 12 and 13; the single
    // application below has it on 11 and 12.
    EXPECT_EQ(x.merges(), (QStringList{"A1:H1", "A2:H2", "A3:H3", "A4:H4", "A5:H5", "A6:H6", "F12:H12", "F13:H13"}));

    CalcSheet s;
    ASSERT_TRUE(readFods(dir.file("cereri6.fods"), s, err)) << err.toStdString();
    EXPECT_EQ(s.cell(5, 1).text, "cererilor care implinesc 6 luni ");
    EXPECT_EQ(s.cell(9, 3).text, "230 / 05.09.2023  ");
    EXPECT_EQ(s.cell(9, 5).type, "string");
    EXPECT_EQ(s.cell(9, 5).text, "1800101123456");
    EXPECT_EQ(s.cell(9, 6).value, "2");
    EXPECT_EQ(s.cell(11, 4).text, "As Social,");
    EXPECT_EQ(s.merges(), (QStringList{"A1:F1", "A2:F2", "A3:F3", "A4:F4", "A5:F5", "A6:F6", "D11:F11", "D12:F12"}));

    CalcSheet a;
    ASSERT_TRUE(readFods(dir.file("adulti.fods"), a, err)) << err.toStdString();
    EXPECT_EQ(a.cell(4, 1).text, "LISTA ADULTI");
    EXPECT_EQ(a.cell(9, 4).text, "Popescu Ion");
    EXPECT_EQ(a.cell(9, 7).text, "Popescu Ion");
    // Born on 1 January 1980, so 44 in March 2024.
    EXPECT_EQ(a.cell(9, 8).value, "44");
    // The footer's label shows whole in its merged range E:H.
    EXPECT_EQ(a.cell(11, 5).text, "As Social,");
    EXPECT_EQ(a.cell(11, 5).colSpan, 4);
    EXPECT_EQ(a.cell(12, 5).text, "Maria Ionescu");
    EXPECT_EQ(a.cell(12, 5).colSpan, 4);
}
