// The annexes as the clerk opens them, exported from the reports window:
// annex 4 as .xlsx and, with LibreOffice, annex 3 as its fixed-name .ods,
// both read back by LibreOffice Calc in one run; while the .ods is open
// (its lock file beside it) a second export is refused.

#include "anexe34fixture.h"
#include "core/globals.h"
#include "reports/frmrapoarte.h"
#include "support/calcreader.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

class Anexe34Calc : public Anexe34Fixture {
protected:
    void SetUp() override
    {
        Anexe34Fixture::SetUp();
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2024;
        setariInMemorie().FontSize[0] = 10;
        m_home = qgetenv("HOME");
        m_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(dir.file("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file("home/.config")));
    }
    void TearDown() override
    {
        qputenv("HOME", m_home);
        qputenv("XDG_CONFIG_HOME", m_config);
        Anexe34Fixture::TearDown();
    }
    QString documente() const { return dir.file("home/Documents"); }
    // Exports the type from the window; the file the program was asked to open.
    QString exporta(frmRapoarte& w, int tip)
    {
        sui->clear();
        w.cboTipRaport->setCurrentIndex(tip);
        w.cboTipRaport_Click();
        w.cmdExport->click();
        if (sui->shown().isEmpty())
            return {};
        const ScriptedUi::Shown& s = sui->shown().back();
        return s.kind == ScriptedUi::Kind::StartProgram ? s.arguments.value(0)
               : s.kind == ScriptedUi::Kind::OpenExternal ? s.text
                                                           : QString();
    }

    QByteArray m_home, m_config;
};

// 0 none, 1 thin, 2 thick.
int grosime(double puncte)
{
    return puncte <= 0 ? 0 : puncte < 1.0 ? 1 : puncte > 2.0 ? 2 : -1;
}

// The table's outline from its first title row to the empty closing row,
// and the thick line under the second title row (seen where that row's cells
// are not merged with the row below).
void contur(const CalcSheet& s, int primul, int ultimul, int subTitluri, const QList<int>& subColoane)
{
    for (int c = 1; c <= 24; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(grosime(s.style(primul, c).top), 2);
        EXPECT_EQ(grosime(s.style(ultimul, c).bottom), 2);
    }
    for (int c : subColoane)
        EXPECT_EQ(grosime(s.style(subTitluri, c).bottom), 2) << c;
    for (int r = primul; r <= ultimul; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grosime(s.style(r, 1).left), 2);
        EXPECT_EQ(grosime(s.style(r, 1).right), 2);
        EXPECT_EQ(grosime(s.style(r, 4).right), 2);
        EXPECT_EQ(grosime(s.style(r, 14).right), 2);
    }
    EXPECT_TRUE(s.cells.value(ultimul).isEmpty() || s.cell(ultimul, 2).text.isEmpty());
}

} // namespace

TEST_F(Anexe34Calc, CalcOpensBothAnnexesAndAnOpenCopyIsNotReplaced)
{
    frmRapoarte w;
    setariInMemorie().AppWord = 1;
    const QString xlsx = exporta(w, 12); // annex 4, changes and terminations
    ASSERT_TRUE(xlsx.endsWith(".xlsx")) << xlsx.toStdString();
    setariInMemorie().AppWord = 2;
    const QString ods = exporta(w, 10); // annex 3, new rights
    ASSERT_EQ(ods, QDir(documente()).filePath("Asf_Anexa3_ Noi.ods"));
    EXPECT_TRUE(sui->messages().isEmpty());

    const QString lucru = dir.file("calc");
    QDir().mkpath(lucru);
    const QString eroare = convertWithCalc({xlsx, ods}, lucru);
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();

    QString err;
    CalcSheet x;
    ASSERT_TRUE(readFods(QDir(lucru).filePath(QFileInfo(xlsx).completeBaseName() + ".fods"), x, err))
        << err.toStdString();
    EXPECT_EQ(x.pagesWide, "1"); // one page wide
    EXPECT_EQ(x.cell(1, 20).text, "Anexa nr.4");
    EXPECT_EQ(x.cell(2, 5).text, "DISPOZITII MODIFICARE CUANTUM/INCETARE DREPT");
    EXPECT_EQ(x.cell(2, 3).text, "Floresti");
    EXPECT_EQ(x.cell(9, 8).text, "Prenume");
    EXPECT_EQ(x.cell(19, 22).text, "Incetare drept");
    EXPECT_TRUE(x.hiddenColumns.value(23));
    EXPECT_TRUE(x.hiddenColumns.value(24));
    EXPECT_FALSE(x.hiddenColumns.value(22));
    // Row 21: the termination; row 22 the change of amount.
    EXPECT_EQ(x.cell(21, 1).type, "float");
    EXPECT_EQ(x.cell(21, 1).value, "1");
    EXPECT_EQ(x.cell(21, 4).type, "string");
    EXPECT_EQ(x.cell(21, 4).text, "1750404123456");
    EXPECT_EQ(x.cell(21, 18).text, "12.03.2024");
    EXPECT_EQ(x.cell(21, 21).type, "float");
    EXPECT_EQ(x.cell(21, 21).value, "150");
    EXPECT_EQ(x.cell(21, 22).text, "X");
    EXPECT_EQ(x.cell(22, 20).value, "200.25");
    EXPECT_EQ(x.cell(22, 17).type, "string");
    contur(x, 18, 24, 19, {20, 21});

    CalcSheet s;
    ASSERT_TRUE(readFods(QDir(lucru).filePath("Asf_Anexa3_ Noi.fods"), s, err)) << err.toStdString();
    EXPECT_EQ(s.pagesWide, "1");
    // The reference written into V1 shows in the merged T1:X1.
    EXPECT_EQ(s.cell(1, 20).text, "Anexa nr.3");
    EXPECT_EQ(s.cell(1, 20).colSpan, 5);
    EXPECT_EQ(s.cell(2, 5).text, "DOCUMENTE STABILIRE PLATI DREPTURI NOI");
    for (int k = 2; k <= 7; ++k)
        EXPECT_FALSE(s.cell(k, 2).text.isEmpty()) << k;
    EXPECT_EQ(s.cell(4, 3).text, "Floresti, str. Unirii, nr. 1");
    EXPECT_EQ(s.cell(8, 10).text, "Maria");
    EXPECT_EQ(s.cell(9, 10).text, "Ionescu");
    EXPECT_EQ(s.cell(10, 10).text, "2700101123456");
    EXPECT_FALSE(s.hiddenColumns.value(23));
    EXPECT_EQ(s.cell(21, 2).text, "Popescu");
    EXPECT_EQ(s.cell(21, 4).type, "string");
    EXPECT_EQ(s.cell(21, 4).text, "1800101123456");
    EXPECT_EQ(s.cell(21, 17).type, "float");
    EXPECT_EQ(s.cell(21, 17).value, "125.5");
    EXPECT_EQ(s.cell(21, 18).value, "101");
    EXPECT_EQ(s.cell(21, 24).text, "X");
    EXPECT_TRUE(s.style(20, 24).bold);
    EXPECT_FALSE(s.style(21, 2).bold);
    QList<int> toate;
    for (int c = 1; c <= 24; ++c)
        toate << c;
    contur(s, 19, 22, 20, toate);

    // The copy is open in Calc: the next export is refused and leaves it.
    const QByteArray inainte = [&] {
        QFile f(ods);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QFile blocare(QDir(documente()).filePath(".~lock.Asf_Anexa3_ Noi.ods#"));
    ASSERT_TRUE(blocare.open(QIODevice::WriteOnly));
    blocare.close();
    EXPECT_EQ(exporta(w, 10), QString());
    EXPECT_EQ(sui->messages(), QStringList{"Inchideti mai intai Anexa 3 - Noi !"});
    QFile f(ods);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), inainte);
}
