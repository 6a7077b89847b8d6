// The Annex 7 workbook as the clerk opens it: exported as .xlsx (an office
// program other than LibreOffice) and as .ods (LibreOffice), both read back
// by LibreOffice Calc in one run.

#include "listefixture.h"
#include "reports/anexa7.h"
#include "support/calcreader.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Gives each test its own copy of the Annex 7 template and a home folder inside the test's
// directory, so the exported workbooks land in home/Documents there and not in the user's own
// documents.
struct Anexa7Calc : ListeFixture {
    // The environment as found; qputenv changes it for the whole process, so TearDown must put it
    // back for the tests that run next.
    QByteArray home, config;
    void SetUp() override
    {
        ListeFixture::SetUp();
        QDir().mkpath(dir.file("Acte"));
        ASSERT_TRUE(QFile::copy(dataDir() + "/Acte/ANEXA7.cel", dir.file("Acte/ANEXA7.cel")));
        home = qgetenv("HOME");
        config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(dir.file("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file("home/.config")));
    }
    void TearDown() override
    {
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        ListeFixture::TearDown();
    }
    // One id serves as the key of the family, the holder and the application. The start date lies
    // before the fixture's month, March 2024, and there is one worker and an amount of 100, as the
    // list requires. Scutit stays Null, which counts as fit for work.
    static void aplicatie(qint64 id, const QString& nume, const QString& cnp, const QString& localitate)
    {
        familie(id, localitate);
        persoana(id, nume, "Ion", cnp);
        Cerere c;
        c.id = id;
        c.cuantum = 100;
        cerere(c);
        BD().exec("UPDATE Cereri SET DataStart = '2024-01-01', NrLucratori = 1 WHERE CerereID = ?", {id});
        BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (?, ?, 1)", {id, id});
    }
};

double grosime(double puncte)
{
    return puncte <= 0 ? 0 : puncte < 1.0 ? 1 : 2;
}

} // namespace

TEST_F(Anexa7Calc, CalcOpensTheExportedWorkbook)
{
    // This CNP starts with a zero on purpose: stored as a number it would come back as
    // 800101123456.
    aplicatie(1, "Popescu", "0800101123456", "Floresti");
    aplicatie(2, "Ionescu", "2850202123456", "Gilau");
    // Maria makes two fit members in application 2, which declares one worker, so the list has
    // three persons and one count mismatch.
    persoana(3, "Ionescu", "Maria", "2900303123456");
    BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Scutit) VALUES (2, 3, 2, 0)");
    BD().exec("UPDATE DatePrimarie SET Denumire = 'Primăria comunei Floreşti'");

    const QString documente = dir.file("home/Documents");
    QStringList fisiere;
    for (int app : {1, 2}) {
        setariInMemorie().AppWord = std::uint8_t(app);
        // Without this the second export would find the first one's message too and count two.
        sui->clear();
        ASSERT_TRUE(rapoarte::ExportaAnexa7(BD(), o));
        // The count message of the second application (one worker, two fit).
        EXPECT_EQ(sui->messages().size(), 1);
        fisiere << documente + (app == 1 ? "/ANEXA7.xlsx" : "/ANEXA7.ods");
        ASSERT_TRUE(QFile::exists(fisiere.back()));
    }
    // An empty text means the conversion succeeded; otherwise there is nothing to read back, so
    // the test stops here.
    const QString eroare = convertWithCalc(fisiere, dir.path());
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();

    for (const QString& fisier : fisiere) {
        SCOPED_TRACE(fisier.toStdString());
        CalcSheet x;
        QString err;
        ASSERT_TRUE(readFods(dir.file(QFileInfo(fisier).completeBaseName() + ".fods"), x, err)) << err.toStdString();
        // The town hall's name alone in A2, over the head's width.
        EXPECT_EQ(x.cell(2, 1).text, "Primăria comunei Floreşti");
        EXPECT_EQ(x.cell(2, 1).colSpan, 5);
        EXPECT_EQ(x.cell(3, 1).text, "Județul:  Cluj");
        EXPECT_EQ(x.cell(11, 4).text, "CNP");
        // Three persons: numbers, names, CNPs as text with their zeros, localities.
        const QStringList nume = {"Popescu", "Ionescu", "Ionescu"};
        const QStringList cnp = {"0800101123456", "2850202123456", "2900303123456"};
        const QStringList loc = {"Floresti", "Gilau", "Gilau"};
        // Persons start at row 12, so i = 2 is row 14, and the number in column 1 is i + 1.
        for (int i = 0; i < 3; ++i) {
            const int r = 12 + i;
            EXPECT_EQ(x.cell(r, 1).type, "float");
            EXPECT_EQ(x.cell(r, 1).value, QString::number(i + 1));
            EXPECT_EQ(x.cell(r, 2).text, nume[i]);
            EXPECT_EQ(x.cell(r, 4).type, "string");
            EXPECT_EQ(x.cell(r, 4).text, cnp[i]);
            EXPECT_EQ(x.cell(r, 5).text, loc[i]);
        }
        // Lines over A12:E15, the empty row 15 included.
        for (int r = 12; r <= 15; ++r)
            for (int c = 1; c <= 5; ++c) {
                // Names the cell in a failure, since the same three checks run for twenty cells.
                SCOPED_TRACE(cellName(r, c).toStdString());
                EXPECT_EQ(grosime(x.style(r, c).left), 1);
                EXPECT_EQ(grosime(x.style(r, c).right), 1);
                EXPECT_EQ(grosime(x.style(r, c).bottom), 1);
            }
        // Three persons fill rows 12 to 14 and row 15 stays empty, which pushes the approval lines
        // to 16 and 17; with nobody listed the first would stand in row 13.
        EXPECT_EQ(x.cell(15, 2).text, "");
        EXPECT_EQ(x.cell(16, 3).text, "Aprobat primar");
        EXPECT_EQ(x.cell(17, 3).text, "( L.S. )");
        EXPECT_EQ(x.style(16, 3).horizontal, "center");
        EXPECT_TRUE(x.merges().contains("C16:D16"));
        EXPECT_TRUE(x.merges().contains("C17:D17"));
    }
}
