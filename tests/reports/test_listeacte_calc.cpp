// The lists of certificates as the clerk opens them: the expiring
// certificates' workbook version as .xlsx and their grid version as .ods
// (the Calc route), and the pupils without a certificate as .ods, read back
// by LibreOffice Calc in one run.

#include "listefixture.h"
#include "platform/sheetfile/sheetfile.h"
#include "support/calcreader.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::Mediu;

namespace {

using ListeActeCalc = ListeFixture;

// 0 none, 1 thin, 2 thick.
int grosime(double puncte)
{
    return puncte <= 0 ? 0 : puncte < 1.0 ? 1 : puncte > 2.0 ? 2 : -1;
}

} // namespace

TEST_F(ListeActeCalc, CalcOpensTheCertificateListsAsBuilt)
{
    o.luna = 3;
    o.an = 2014;
    o.azi = QDate(2014, 3, 10);
    familie(1, "Floresti", "Lunga", "12");
    persoana(1, "Popescu", "Ion", "0800101123456");
    Cerere c;
    c.id = 1;
    cerere(c);
    persoana(2, "Popescu", "Mic", "5070101123456");
    BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Studii) VALUES (1, 2, 3, 3)");
    // Handed in and issued on 5 March 2013, expiring on 5 March 2014; an
    // older one of the same kind, expiring in March too, that it supersedes;
    // one of another kind, expiring on 1 March.
    BD().exec("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, DataDepunerii, DataAdeverinta, "
              "DataExpAdev) VALUES (1, 1, 2, 3, '2013-03-05', '2013-03-05', '2014-03-05'),"
              " (2, 1, 2, 3, NULL, NULL, '2014-03-02'), (3, 1, 2, 5, NULL, NULL, '2014-03-01')");
    int apeluri = 0;
    o.dupaRecalculareActe = [&] { ++apeluri; };

    const QString xlsx = dir.file("acte.xlsx");
    const QString ods = dir.file("actegrila.ods");
    const QString elevi = dir.file("elevi.ods");
    ASSERT_TRUE(sheetfile::ScrieXlsx(lista(16, Mediu::Foaie), xlsx).ok);
    ASSERT_TRUE(sheetfile::ScrieOds(lista(16, Mediu::Grila), ods).ok);
    ASSERT_TRUE(sheetfile::ScrieOds(lista(7, Mediu::Grila), elevi).ok);
    EXPECT_EQ(apeluri, 2);
    const QString eroare = convertWithCalc({xlsx, ods, elevi}, dir.path());
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();

    QString err;
    CalcSheet x;
    ASSERT_TRUE(readFods(dir.file("acte.fods"), x, err)) << err.toStdString();
    EXPECT_EQ(x.cell(2, 1).text, "LISTA ACTE CARE EXPIRA IN LUNA MARTIE");
    EXPECT_EQ(x.cell(2, 1).colSpan, 10);
    EXPECT_TRUE(x.style(2, 1).bold);
    EXPECT_EQ(x.style(2, 1).fontSize, 12);
    EXPECT_EQ(x.cell(6, 1).text, "Nr. Crt.");
    EXPECT_EQ(x.cell(6, 9).text, "Data expirarii");
    EXPECT_TRUE(x.style(6, 9).wrap);
    EXPECT_NEAR(x.rowHeightIn.value(6), 40 / 72.0, 0.02);
    EXPECT_NEAR(x.columnWidthIn.value(5), sheetfile::PixeliLatime(20) / 96.0, sheetfile::PixeliLatime(20) / 96.0 * 0.07);
    // The current certificates of the month, the superseded one left out.
    EXPECT_EQ(x.cell(7, 1).type, "float");
    EXPECT_EQ(x.cell(7, 1).value, "1");
    EXPECT_EQ(x.cell(7, 2).text, "Popescu");
    EXPECT_EQ(x.cell(7, 4).type, "string");
    EXPECT_EQ(x.cell(7, 4).text, "5070101123456");
    EXPECT_EQ(x.cell(7, 5).text, "Floresti, str.Lunga, nr. 12");
    EXPECT_EQ(x.cell(7, 6).text, "de la scoala (pt elevi)");
    EXPECT_EQ(x.cell(7, 7).text, "05.03.2013");
    EXPECT_EQ(x.cell(7, 8).text, "05.03.2013");
    EXPECT_EQ(x.cell(7, 9).text, "05.03.2014");
    EXPECT_EQ(x.cell(8, 9).text, "01.03.2014");
    EXPECT_EQ(x.cell(8, 7).type, "");
    EXPECT_EQ(x.cell(9, 1).type, "");
    for (int col = 1; col <= 10; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(grosime(x.style(6, col).top), 2);
        EXPECT_EQ(grosime(x.style(7, col).top), 1);
        EXPECT_EQ(grosime(x.style(9, col).top), 2);
        EXPECT_EQ(grosime(x.style(9, col).bottom), 2);
    }
    EXPECT_EQ(grosime(x.style(7, 1).left), 2);
    EXPECT_EQ(grosime(x.style(7, 2).right), 2);
    EXPECT_EQ(grosime(x.style(7, 3).right), 1);
    EXPECT_EQ(grosime(x.style(7, 10).right), 2);

    // The grid version: the same certificates.
    CalcSheet g;
    ASSERT_TRUE(readFods(dir.file("actegrila.fods"), g, err)) << err.toStdString();
    EXPECT_EQ(g.cell(2, 1).text, "LISTA ACTE CARE EXPIRA IN LUNA MARTIE");
    EXPECT_EQ(g.cell(7, 7).text, "05.03.2013");
    EXPECT_EQ(g.cell(7, 8).text, "05.03.2013");
    EXPECT_EQ(g.cell(7, 9).text, "05.03.2014");
    EXPECT_EQ(g.cell(8, 9).text, "01.03.2014");
    EXPECT_EQ(g.cell(9, 9).text, "");
    EXPECT_EQ(grosime(g.style(9, 1).top), 2);
    EXPECT_EQ(grosime(g.style(9, 1).bottom), 2);

    // The pupils without a valid certificate: the grid version.
    CalcSheet s;
    ASSERT_TRUE(readFods(dir.file("elevi.fods"), s, err)) << err.toStdString();
    EXPECT_EQ(s.cell(5, 1).text, "elevi fara adeverinta de scolarizare ");
    EXPECT_EQ(s.cell(8, 2).text, "Titular");
    EXPECT_EQ(s.cell(9, 2).text, "Popescu Ion");
    EXPECT_EQ(s.cell(9, 3).text, "0800101123456");
    EXPECT_EQ(s.cell(11, 3).text, "As Social,");
    EXPECT_EQ(s.cell(11, 3).colSpan, 3);
}
