// The statistical report's workbook as LibreOffice Calc opens it: the same
// texts and counts in the same cells as the grid, counts as numbers, the
// empty counts empty, merges and lines in place.

#include "core/globals.h"
#include "heating/anexa4.h"
#include "heating/statistica.h"
#include "platform/grid/grid.h"
#include "support/calcreader.h"
#include "support/incalzire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::incalzire;
using namespace kestrova::test;

namespace {

// Both variables are process-wide, so the old values are kept in m_home and m_config and put back
// in TearDown. Without that, later tests in the same run would look for their home in this test's
// folder.
class Anexa4Calc : public FixtureIncalzire {
protected:
    void SetUp() override
    {
        FixtureIncalzire::SetUp();
        m_home = qgetenv("HOME");
        m_config = qgetenv("XDG_CONFIG_HOME");
        // The old values must be read before this line overwrites them.
        qputenv("HOME", QFile::encodeName(dir.file("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file("home/.config")));
    }
    void TearDown() override
    {
        qputenv("HOME", m_home);
        qputenv("XDG_CONFIG_HOME", m_config);
        FixtureIncalzire::TearDown();
    }
    // The file the export asked the office program to open.
    QString deschis()
    {
        // The first recorded launch decides the answer. A started program carries the path as its
        // first argument, an external open carries it as the text. With no launch recorded the
        // result is a null string, which fails the .xlsx check.
        for (const ScriptedUi::Shown& s : sui->shown())
            if (s.kind == ScriptedUi::Kind::StartProgram)
                return s.arguments.value(0);
            else if (s.kind == ScriptedUi::Kind::OpenExternal)
                return s.text;
        return {};
    }
    QByteArray m_home, m_config;
};

// Sorts a line width in points into classes, so that small rounding in the conversion does not
// matter: 0 is no line, 0.75 gives 1 (thin), 2.5 gives 2 (thick). Widths from 1.0 to 2.0 give -1,
// which matches no expectation.
int grosime(double puncte)
{
    return puncte <= 0 ? 0 : puncte < 1.0 ? 1 : puncte > 2.0 ? 2 : -1;
}

} // namespace

TEST_F(Anexa4Calc, WorkbookHoldsTheGridsCellsWithNumbersForCounts)
{
    primarie(QStringLiteral("Olt"), QStringLiteral("Valea Mare"), QStringLiteral("Ion Primarul"));
    Standard();
    setariInMemorie().AppWord = 1;

    Grid grila;
    StareAnexa4 stare;
    stare.bd = &inc;
    stare.grid = &grila;
    stare.sesiune = Sesiune{2, 2007};
    // The grid filled here is the expected side of every comparison below, so it has to be shown
    // before the cells are read.
    AfisAnexa4(1, stare);
    ExportAnexa4(1, stare);
    const QString fisier = deschis();
    // The clerk is told where the file is, and nothing else.
    ASSERT_EQ(sui->messages(),
              QStringList{QStringLiteral("Documentul a fost salvat in fisierul:\n") + QDir::toNativeSeparators(fisier)});
    ASSERT_TRUE(fisier.endsWith(QStringLiteral(".xlsx"))) << fisier.toStdString();
    EXPECT_TRUE(QFileInfo(fisier).fileName().startsWith(QStringLiteral("Raport statistic Anexa 4 - lemne")));

    const QString lucru = dir.file("calc");
    QDir().mkpath(lucru);
    // The result is the error text, empty on success. The converted file is then looked up in the
    // same folder under the workbook's complete base name, which drops only the last extension.
    const QString eroare = convertWithCalc({fisier}, lucru);
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();
    CalcSheet x;
    QString err;
    ASSERT_TRUE(readFods(QDir(lucru).filePath(QFileInfo(fisier).completeBaseName() + ".fods"), x, err))
        << err.toStdString();

    // Every cell the grid shows, Calc shows in the same place.
    int numere = 0;
    for (int r = 1; r <= 74; ++r)
        for (int c = 1; c <= 12; ++c) {
            const QString g = grila.Cell(r, c).Text();
            // Covered cells below the first row of a merge are skipped when empty. For B10:C19
            // that leaves out rows 11 to 19, while C10 is still compared and must be empty in Calc
            // too.
            if (g.isEmpty() && grila.mergeAt(r, c) && grila.mergeAt(r, c)->r1 != r)
                continue;
            EXPECT_EQ(x.cell(r, c).text, g) << cellName(r, c).toStdString();
            // The count areas are F10:L65 and D69:I70. An empty count has no type to check, its
            // text comparison above is enough.
            const bool numar = ((r >= 10 && r <= 65 && c >= 6) || ((r == 69 || r == 70) && c >= 4 && c <= 9));
            if (numar && !g.isEmpty()) {
                EXPECT_EQ(x.cell(r, c).type, QStringLiteral("float")) << cellName(r, c).toStdString();
                EXPECT_EQ(x.cell(r, c).value, g);
                ++numere;
            }
        }
    // The standard set's wood counts: 101 (54, 5 months), 104 (40), 105 (36),
    // 106 (32), 109 (54, December) and 102 (50, 4 months) among them.
    EXPECT_GT(numere, 10);
    EXPECT_EQ(x.cell(65, 6).value, grila.Cell(65, 6).Text());
    EXPECT_EQ(x.cell(9, 12).text, QStringLiteral("> 5 membri"));
    // I5 lies outside both count areas, so its number type is checked here on its own.
    EXPECT_EQ(x.cell(5, 9).type, QStringLiteral("float"));
    EXPECT_EQ(x.cell(10, 4).type, QStringLiteral("string"));

    const QStringList unite = x.merges();
    // Only the presence of these ranges is checked, further merges would not fail the test.
    for (const char* m : {"C1:D1", "F3:H3", "B4:L4", "F5:G5", "I5:J5", "B7:C9", "F7:L7", "B10:C19", "D10:D14",
                          "D15:D19", "B60:D64", "B65:E65", "D67:I67", "B73:C74"})
        EXPECT_TRUE(unite.contains(QString::fromLatin1(m))) << m;

    EXPECT_EQ(grosime(x.style(7, 8).top), 1);
    EXPECT_EQ(grosime(x.style(65, 8).bottom), 1);
    EXPECT_EQ(grosime(x.style(67, 6).top), 2);
    EXPECT_EQ(grosime(x.style(70, 6).bottom), 2);
    EXPECT_EQ(grosime(x.style(69, 4).left), 2);
    EXPECT_EQ(grosime(x.style(74, 6).bottom), 2);
    EXPECT_EQ(x.style(40, 8).horizontal, QStringLiteral("center"));
    EXPECT_TRUE(x.style(7, 4).wrap);
}
