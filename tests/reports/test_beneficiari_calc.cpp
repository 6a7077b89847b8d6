// The centralised situation and the members list as the clerk opens them:
// both workbooks written as .xlsx and the centralised situation's grid as
// .ods (the Calc route), read back by LibreOffice Calc in one run.

#include "listefixture.h"
#include "platform/sheetfile/sheetfile.h"
#include "support/calcreader.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::Mediu;

namespace {

using BeneficiariCalc = ListeFixture;

// 0 none, 1 thin, 2 thick.
int grosime(double puncte)
{
    return puncte <= 0 ? 0 : puncte < 1.0 ? 1 : puncte > 2.0 ? 2 : -1;
}

} // namespace

TEST_F(BeneficiariCalc, CalcOpensBothReportsAsBuilt)
{
    BD().exec("UPDATE DatePrimarie SET Denumire = 'Primaria Floresti'");
    // One holder with a member, and a second application of the same holder
    // adding a child.
    familie(1, "Floresti", "Lunga", "12");
    persoana(1, "Popescu", "Ion", "0800101123456");
    BD().exec("UPDATE Membrii SET NrBI = '123456' WHERE MembruID = 1");
    persoana(2, "Popescu", "Ana", "2850202123456");
    persoana(3, "Popescu", "Dan", "5150303123456");
    for (qint64 id : {1, 2}) {
        if (id == 2)
            familie(2, "Floresti");
        Cerere c;
        c.id = id;
        c.nr = 230 + id;
        c.titular = 1;
        c.membri = int(id) + 1;
        cerere(c);
        membru(id, 1, 1);
        membru(id, 2, 2);
    }
    membru(2, 3, 3);
    nrDosar(1, 17);

    const QString situatie = dir.file("situatie.xlsx");
    const QString situatieGrila = dir.file("situatiegrila.ods");
    const QString membri = dir.file("membri.xlsx");
    ASSERT_TRUE(sheetfile::ScrieXlsx(lista(19, Mediu::Foaie), situatie).ok);
    ASSERT_TRUE(sheetfile::ScrieOds(lista(19, Mediu::Grila), situatieGrila).ok);
    ASSERT_TRUE(sheetfile::ScrieXlsx(lista(21, Mediu::Foaie), membri).ok);
    const QString eroare = convertWithCalc({situatie, situatieGrila, membri}, dir.path());
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();
    QString err;

    CalcSheet s;
    ASSERT_TRUE(readFods(dir.file("situatie.fods"), s, err)) << err.toStdString();
    EXPECT_EQ(s.cell(2, 2).text, "CONSILIUL LOCAL Primaria Floresti");
    EXPECT_EQ(s.cell(3, 1).text, "CERTIFICARE\nPRIMAR");
    EXPECT_EQ(s.cell(3, 1).rowSpan, 2);
    EXPECT_EQ(s.cell(4, 3).text, "SITUATIA CENTRALIZATA");
    EXPECT_EQ(s.cell(5, 2).text, "privind beneficiarii de alocatie de sustinere - 2024");
    EXPECT_EQ(s.merges(), (QStringList{"D1:E1", "B2:F2", "A3:B4", "C4:F4", "B5:F5", "E13:F13"}));
    EXPECT_EQ(s.cell(7, 2).text, "Nume si prenume titular");
    // Numbers as numbers, CNPs as text with their zeros.
    EXPECT_EQ(s.cell(8, 1).type, "float");
    EXPECT_EQ(s.cell(8, 3).type, "string");
    EXPECT_EQ(s.cell(8, 3).text, "0800101123456");
    EXPECT_EQ(s.cell(8, 4).value, "2");
    EXPECT_EQ(s.cell(9, 5).text, "Popescu Ana");
    // The child of the second application, under its application id.
    EXPECT_EQ(s.cell(10, 1).value, "3");
    EXPECT_EQ(s.cell(10, 2).type, "float");
    EXPECT_EQ(s.cell(10, 2).value, "2");
    EXPECT_EQ(s.cell(10, 4).value, "1");
    EXPECT_EQ(s.cell(10, 5).text, "Popescu Dan");
    EXPECT_EQ(s.cell(10, 6).text, "5150303123456");
    // Thin lines over the titles, the rows and one empty row.
    for (int col = 1; col <= 6; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(grosime(s.style(7, col).top), 1);
        EXPECT_EQ(grosime(s.style(11, col).bottom), 1);
        EXPECT_EQ(grosime(s.style(12, col).bottom), 0);
    }
    EXPECT_EQ(s.cell(13, 4).text, "Intocmit");
    EXPECT_TRUE(s.style(13, 4).bold);
    EXPECT_EQ(s.cell(13, 5).text, "Nume Maria Ionescu");
    EXPECT_EQ(s.cell(14, 5).text, "Semnatura..............................");

    CalcSheet g;
    ASSERT_TRUE(readFods(dir.file("situatiegrila.fods"), g, err)) << err.toStdString();
    EXPECT_EQ(g.cell(3, 1).text, "CERTIFICARE\nPRIMAR");
    EXPECT_EQ(g.cell(5, 2).text, "privind beneficiarii de alocatie de sustinere - 2024");
    EXPECT_EQ(g.cell(7, 6).text, "CNP membru familie ");
    EXPECT_EQ(g.merges(), (QStringList{"E1:F1", "B2:F2", "A3:B4", "C4:F4", "B5:F5", "E12:F12", "E13:F13"}));
    EXPECT_EQ(g.cell(10, 5).text, "Popescu Dan");
    // The thick box and the thick line under the titles.
    EXPECT_EQ(grosime(g.style(7, 1).top), 2);
    EXPECT_EQ(grosime(g.style(7, 1).bottom), 2);
    EXPECT_EQ(grosime(g.style(10, 1).bottom), 2);
    EXPECT_EQ(grosime(g.style(9, 2).bottom), 1);
    EXPECT_EQ(g.cell(12, 4).text, "Intocmit");

    CalcSheet m;
    ASSERT_TRUE(readFods(dir.file("membri.fods"), m, err)) << err.toStdString();
    EXPECT_EQ(m.cell(1, 1).text, "Judet");
    EXPECT_EQ(m.cell(1, 2).text, "Cluj");
    EXPECT_EQ(m.cell(2, 2).text, "Primaria Floresti");
    EXPECT_EQ(m.cell(4, 1).text, "LISTA MEMBRII");
    // The county and the town hall span the rest of the page's width.
    EXPECT_EQ(m.merges(), (QStringList{"B1:H1", "B2:H2", "A4:H4"}));
    EXPECT_EQ(m.cell(6, 4).text, "Domiciliul sat/str., nr., ap.");
    EXPECT_EQ(m.cell(7, 2).text, "Popescu Ion");
    EXPECT_TRUE(m.style(7, 2).bold);
    EXPECT_EQ(m.cell(7, 4).text, "Lunga, nr. 12");
    EXPECT_EQ(m.cell(7, 5).type, "string");
    EXPECT_EQ(m.cell(7, 5).text, "0800101123456");
    EXPECT_EQ(m.cell(7, 7).type, "float");
    EXPECT_EQ(m.cell(7, 7).value, "17");
    EXPECT_EQ(m.cell(8, 2).text, "Popescu Ana");
    EXPECT_FALSE(m.style(8, 2).bold);
    // The holder's second application: the holder again, the members by name.
    EXPECT_EQ(m.cell(9, 2).text, "Popescu Ion");
    EXPECT_TRUE(m.style(9, 2).bold);
    EXPECT_EQ(m.cell(10, 2).text, "Popescu Ana");
    EXPECT_EQ(m.cell(11, 2).text, "Popescu Dan");
    EXPECT_EQ(m.style(7, 1).fontSize, 9);
    // Framed whole, no footer after the last row.
    for (int col = 1; col <= 8; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(grosime(m.style(6, col).top), 2);
        EXPECT_EQ(grosime(m.style(7, col).top), 1);
        EXPECT_EQ(grosime(m.style(11, col).bottom), 2);
    }
    EXPECT_EQ(grosime(m.style(8, 1).left), 2);
    EXPECT_EQ(grosime(m.style(8, 8).right), 2);
    EXPECT_EQ(grosime(m.style(8, 4).right), 1);
    EXPECT_TRUE(m.cells.value(12).isEmpty() || m.cell(12, 2).text.isEmpty());
}
