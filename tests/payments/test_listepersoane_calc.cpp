// The children turning seven as the clerk opens them: the second reports
// window's Export writes the workbook, read back by LibreOffice Calc.

#include "payments/frmrapoarte2.h"
#include "reports/listefixture.h"
#include "support/calcreader.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// 0 none, 1 thin, 2 thick.
int grosime(double puncte)
{
    // From 1 to 2 points the result is -1, which equals no expected weight: 0.75 gives 1, 2.5
    // gives 2, and 1.5 fails the comparison.
    return puncte <= 0 ? 0 : puncte < 1.0 ? 1 : puncte > 2.0 ? 2 : -1;
}

// Points the home and configuration folders into the test's temporary folder, so the export lands
// there. The environment belongs to the whole process, hence the saved values put back in
// TearDown.
class Copii7Calc : public ListeFixture {
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        setariInMemorie().FontSize[0] = 10;
        setariInMemorie().HeightRowRaport = 36;
        // With 1 the export writes an .xlsx, the only kind of file the test looks for.
        setariInMemorie().AppWord = 1;
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2014;
        m_home = qgetenv("HOME");
        m_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(dir.file("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file("home/.config")));
    }
    void TearDown() override
    {
        qputenv("HOME", m_home);
        qputenv("XDG_CONFIG_HOME", m_config);
        ListeFixture::TearDown();
    }
    QByteArray m_home, m_config;
};

} // namespace

TEST_F(Copii7Calc, CalcOpensTheChildrensWorkbook)
{
    dosar(1, "Popa", "Ion", "1800101123456");
    nrDosar(1, 17);
    // The values expected in row 9 come from here: number 230, the date shown as 05.02.2014, and 2
    // children.
    BD().exec("UPDATE Cereri SET NrCerere = 230, DataCerere = '2014-02-05', NrCopii = 2 WHERE CerereID = 1");
    dosar(2, "Albu", "Ana", "2850202123456");
    persoana(3, "Copil", "Mic", "5070315012345");
    persoana(4, "Copil", "Mare", "5070415012345");
    membru(1, 3, 3);
    // Child 3 is in both families and fills rows 9 and 10; child 4 is born in April 2007 and must
    // not appear in March, which leaves row 11 blank.
    membru(2, 3, 3);
    membru(1, 4, 3);

    frmRapoarte2 w;
    w.cboTipRaport->setCurrentIndex(8);
    w.cmdExport->click();
    const QStringList fisiere = QDir(dir.file("home/Documents")).entryList({"*.xlsx"}, QDir::Files);
    // Must hold before fisiere[0] is used below.
    ASSERT_EQ(fisiere.size(), 1);
    const QString eroare = convertWithCalc({dir.file("home/Documents/" + fisiere[0])}, dir.path());
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();

    CalcSheet x;
    QString err;
    // Calc's copy keeps the workbook's name with another suffix; completeBaseName cuts only the
    // last one, so dots inside the name stay.
    ASSERT_TRUE(readFods(dir.file(QFileInfo(fisiere[0]).completeBaseName() + ".fods"), x, err)) << err.toStdString();
    EXPECT_EQ(x.cell(1, 1).text, "ROMANIA");
    EXPECT_EQ(x.cell(2, 1).text, "Consiliul local Floresti");
    EXPECT_EQ(x.cell(2, 1).colSpan, 6);
    EXPECT_EQ(x.cell(4, 1).text, "LISTA");
    EXPECT_EQ(x.cell(5, 1).text, "copiilor care implinesc 7 ani ");
    EXPECT_EQ(x.cell(6, 1).text, "Luna Martie anul 2014");
    EXPECT_EQ(x.cell(8, 4).text, "Nume si prenume");
    // One row per application that lists the child; the CNP a text of 13 digits.
    EXPECT_EQ(x.cell(9, 1).value, "1");
    EXPECT_EQ(x.cell(9, 2).value, "17");
    EXPECT_EQ(x.cell(9, 3).text, "230 / 05.02.2014  ");
    EXPECT_EQ(x.cell(9, 4).text, "Copil Mic");
    EXPECT_EQ(x.cell(9, 5).type, "string");
    EXPECT_EQ(x.cell(9, 5).text, "5070315012345");
    EXPECT_EQ(x.cell(9, 6).value, "2");
    EXPECT_EQ(x.cell(10, 4).text, "Copil Mic");
    EXPECT_EQ(x.cell(11, 4).text, "");
    // "As Social," on its own row, the name under it, each over columns D-F.
    EXPECT_EQ(x.cell(12, 4).text, "As Social,");
    EXPECT_EQ(x.cell(12, 4).colSpan, 3);
    EXPECT_EQ(x.cell(13, 4).text, "Maria Ionescu");
    EXPECT_EQ(x.merges(), (QStringList{"A1:F1", "A2:F2", "A3:F3", "A4:F4", "A5:F5", "A6:F6", "D12:F12", "D13:F13"}));
    for (int col = 1; col <= 6; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(grosime(x.style(8, col).top), 2);
        EXPECT_EQ(grosime(x.style(9, col).bottom), 1);
        EXPECT_EQ(grosime(x.style(10, col).bottom), 2);
    }
    // The reader may hold no row 7 at all or hold it with an empty cell; both count as blank.
    EXPECT_TRUE(x.cells.value(7).isEmpty() || x.cell(7, 1).text.isEmpty());
}
