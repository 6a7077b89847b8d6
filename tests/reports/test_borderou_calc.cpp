// The beneficiary statement's workbook and the A23 BAS statement as the clerk
// opens them: written as .xlsx and .ods and read back by LibreOffice Calc in
// one run.

#include "listefixture.h"
#include "platform/sheetfile/sheetfile.h"
#include "reports/borderou.h"
#include "reports/declaratiibas.h"
#include "support/calcreader.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

using BorderouCalc = ListeFixture;

// 0 none, 1 thin, 2 thick.
int grosime(double puncte)
{
    return puncte <= 0 ? 0 : puncte < 1.0 ? 1 : puncte > 2.0 ? 2 : -1;
}

} // namespace

TEST_F(BorderouCalc, CalcOpensTheStatementsAsBuilt)
{
    QDir().mkpath(dir.file("Acte"));
    ASSERT_TRUE(QFile::copy(dataDir() + "/Acte/Borderou_beneficiari.cel", dir.file("Acte/Borderou_beneficiari.cel")));
    dosar(1, "Popescu", "Ion", "0800101123456", 2);
    dosar(2, "Albu", "Ana", "2850202123456", 4);
    BD().exec("UPDATE Cereri SET DataStare = '2024-03-05', NrMembrii = 2, NrCopii = 1, Cuantum = 215");
    BD().exec("UPDATE Cereri SET DataStare = '2018-11-30' WHERE CerereID = 2");
    BD().exec("UPDATE Familii SET Judet = 'Cluj'");
    persoana(3, "Popescu", "Maria", "6100101123456");
    membru(1, 3, 3);
    o.stari = {2};
    o.ordine0 = 2;
    o.nrBorderou = "7";
    o.dataBorderou = QDate(2024, 4, 2);

    grid::Sheet borderou;
    ASSERT_TRUE(rapoarte::BorderouBeneficiari(BD(), borderou, rapoarte::Mediu::Foaie, o));
    const QString xlsx = dir.file("borderou.xlsx");
    const QString ods = dir.file("a23.ods");
    ASSERT_TRUE(sheetfile::ScrieXlsx(borderou, xlsx).ok);
    ASSERT_TRUE(sheetfile::ScrieOds(rapoarte::ConstruiesteDeclaratie(BD(), rapoarte::DeclaratieBAS::A23), ods).ok);
    const QString eroare = convertWithCalc({xlsx, ods}, dir.path());
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();

    CalcSheet b;
    QString err;
    ASSERT_TRUE(readFods(dir.file("borderou.fods"), b, err)) << err.toStdString();
    EXPECT_EQ(b.cell(1, 2).text, "BORDEROU");
    EXPECT_EQ(b.cell(3, 5).text, "Primaria");
    EXPECT_EQ(b.cell(5, 7).text, "Nr./data borderou");
    EXPECT_EQ(b.merges(), (QStringList{"B1:G1", "B2:G2", "B3:D3", "E3:G3"}));
    EXPECT_EQ(b.cell(6, 2).type, "float");
    EXPECT_EQ(b.cell(6, 2).value, "1");
    EXPECT_EQ(b.cell(6, 3).text, "Primaria");
    EXPECT_EQ(b.cell(6, 4).text, "Popescu Ion");
    EXPECT_EQ(b.cell(6, 5).type, "string");
    EXPECT_EQ(b.cell(6, 5).text, "0800101123456");
    EXPECT_EQ(b.cell(6, 6).text, "ASF");
    EXPECT_EQ(b.cell(6, 7).text, "7/02.04.2024");
    EXPECT_EQ(b.cell(7, 2).type, "");
    // The block B5:G6 ruled all round and inside; column A and row 7 bare.
    for (int r = 5; r <= 6; ++r) {
        for (int c = 2; c <= 7; ++c) {
            SCOPED_TRACE(QString("%1,%2").arg(r).arg(c).toStdString());
            EXPECT_EQ(grosime(b.style(r, c).left), 1);
            EXPECT_EQ(grosime(b.style(r, c).right), 1);
            EXPECT_EQ(grosime(b.style(r, c).bottom), 1);
        }
        EXPECT_EQ(grosime(b.style(r, 1).left), 0);
    }
    EXPECT_EQ(grosime(b.style(7, 3).bottom), 0);

    CalcSheet a;
    ASSERT_TRUE(readFods(dir.file("a23.fods"), a, err)) << err.toStdString();
    EXPECT_EQ(a.cell(6, 1).text, "Nr. crt.");
    // Every value a text, the CNPs with their zeros.
    const QStringList titular{"1", "Cluj", "Loc", "Loc", "Albu Ana", "2850202123456", "T", "1", "215,00", "B", "", "",
                              "1", "30.11.2018"};
    for (int c = 1; c <= titular.size(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(a.cell(7, c).text, titular[c - 1]);
        if (!titular[c - 1].isEmpty()) {
            EXPECT_EQ(a.cell(7, c).type, "string");
        }
    }
    EXPECT_EQ(a.cell(8, 1).text, "2");
    EXPECT_EQ(a.cell(8, 6).text, "0800101123456");
    EXPECT_EQ(a.cell(9, 5).text, "Popescu Maria");
    EXPECT_EQ(a.cell(9, 7).text, "C");
    EXPECT_EQ(a.cell(9, 1).text, "");
}
