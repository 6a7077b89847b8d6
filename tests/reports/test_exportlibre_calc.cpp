// With LibreOffice as the office program, the lists that have a workbook of
// their own ("Cereri - 6 luni", "Borderou beneficiari", "Lista membrii") are
// exported from the reports window as .ods files, and Calc reads them back.

#include "core/globals.h"
#include "listefixture.h"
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

// Exports three reports through the real window and checks the files by having Calc convert them
// and searching the resulting cells. The fixture points HOME and XDG_CONFIG_HOME into the test's
// own directory, so the exports land in its home/Documents, and puts the old values back
// afterwards. The test collects the written paths in export order, and the final checks rely on
// that order.
class ExportLibreCalc : public ListeFixture {
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        setariInMemorie().AppWord = 2;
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
        ListeFixture::TearDown();
    }
    // Whether some cell of the sheet shows the text.
    static bool arata(const CalcSheet& s, const QString& text)
    {
        // Compares the whole cell text: "LISTA" is not found in a sheet that only has "LISTA
        // MEMBRII".
        for (const auto& rand : s.cells)
            for (const CalcCell& c : rand)
                if (c.text == text)
                    return true;
        return false;
    }

private:
    QByteArray m_home, m_config;
};

} // namespace

TEST_F(ExportLibreCalc, TheListsWithAWorkbookOfTheirOwnWriteItAsOds)
{
    QDir().mkpath(dir.file("Acte"));
    ASSERT_TRUE(QFile::copy(dataDir() + "/Acte/Borderou_beneficiari.cel", dir.file("Acte/Borderou_beneficiari.cel")));
    dosar(1, "Popescu", "Ion", "0800101123456", 2);
    // The date falls in March 2024, the active month set in SetUp.
    BD().exec("UPDATE Cereri SET DataStare = '2024-03-05', NrMembrii = 2, NrCopii = 1, Cuantum = 215");

    frmRapoarte w([] {});
    const QString documente = dir.file("home/Documents");
    QStringList scrise;
    for (int tip : {15, 20, 21}) {
        SCOPED_TRACE(tip);
        sui->clear();
        // Still empty on the first pass, even if the directory does not exist yet.
        const QStringList inainte = QDir(documente).entryList({"*.ods"}, QDir::Files);
        w.cboTipRaport->setCurrentIndex(tip);
        w.cboTipRaport_Click();
        w.cmdExport->click();
        QStringList noi = QDir(documente).entryList({"*.ods"}, QDir::Files);
        // What remains is this pass's file: a.ods before and a.ods, b.ods after leave b.ods. An
        // export that overwrote an earlier file would leave nothing and fail the size check, which
        // also guards noi[0] below.
        for (const QString& f : inainte)
            noi.removeAll(f);
        ASSERT_EQ(noi.size(), 1) << sui->messages().join("\n").toStdString();
        // Calc was asked to open what was written.
        ASSERT_FALSE(sui->shown().isEmpty());
        EXPECT_EQ(sui->shown().back().arguments, QStringList{QDir(documente).filePath(noi[0])});
        EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join("\n").toStdString();
        scrise << QDir(documente).filePath(noi[0]);
    }

    const QString lucru = dir.file("calc");
    QDir().mkpath(lucru);
    // One conversion takes all three files; an empty text means success.
    const QString eroare = convertWithCalc(scrise, lucru);
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();
    QList<CalcSheet> foi;
    for (const QString& f : scrise) {
        CalcSheet s;
        QString err;
        // completeBaseName drops only the last suffix, so "a.b.ods" is looked up as "a.b.fods".
        ASSERT_TRUE(readFods(QDir(lucru).filePath(QFileInfo(f).completeBaseName() + ".fods"), s, err))
            << err.toStdString();
        foi << s;
    }
    // Sheets follow the loop's order: 0 is type 15, 1 is type 20, 2 is type 21.
    EXPECT_TRUE(arata(foi[0], "LISTA"));
    EXPECT_TRUE(arata(foi[0], "Nr/Data cerere"));
    EXPECT_TRUE(arata(foi[1], "BORDEROU"));
    EXPECT_TRUE(arata(foi[1], "Popescu Ion"));
    EXPECT_TRUE(arata(foi[2], "LISTA MEMBRII"));
    EXPECT_TRUE(arata(foi[2], "Nr. de dosar"));
}
