// Formula cells of the sheet and their OpenDocument form, and rows appended
// from a list of fields.

#include "platform/grid/sheet.h"
#include "platform/sheetfile/sheetcells.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// Covers what the conversion must tell apart: a reference gains brackets and a leading dot, with
// any $ kept, while function names, numbers and quoted text pass through unchanged. LOG10 has the
// shape of a cell reference yet stays whole, and B2 inside quotes is left alone.
TEST(FormulaOdf, ReferencesAndRangesGoInBracketsTextsAndNamesStay)
{
    const struct {
        const char* a1;
        const char* odf;
    } cazuri[] = {
        {"=SUM(G13:G15)", "of:=SUM([.G13:.G15])"},
        {"=SUM($G$13:G15)+H2", "of:=SUM([.$G$13:.G15])+[.H2]"},
        {"=A1*B2-AA10", "of:=[.A1]*[.B2]-[.AA10]"},
        {"=LOG10(C3)", "of:=LOG10([.C3])"},
        {"=IF(A1>0;\"B2 ramane\";0)", "of:=IF([.A1]>0;\"B2 ramane\";0)"},
        {"=0", "of:=0"},
    };
    for (const auto& c : cazuri)
        EXPECT_EQ(sheetfile::SheetCells::odfFormula(QString::fromLatin1(c.a1)), QString::fromLatin1(c.odf)) << c.a1;
}

TEST(FormulaCell, ShowsItsValueKeepsItsFormulaAndGoesOutAsANumberWithIt)
{
    grid::Sheet s;
    s.SetCols(4);
    s.SetRows(4);
    // The value is handed in with the formula, not calculated: B1 and B2 are empty here, yet the
    // cell must show 450.5.
    s.Cell(3, 2).SetFormula(QStringLiteral("=SUM(B1:B2)"), QStringLiteral("450.5"));
    // A leading = given through SetText stays plain text, so this cell must report no formula.
    s.Cell(3, 3).SetText(QStringLiteral("=nu e formula"));
    EXPECT_EQ(s.Cell(3, 2).Text(), QStringLiteral("450.5"));
    EXPECT_EQ(s.Cell(3, 2).Kind(), grid::ValueKind::Formula);
    EXPECT_EQ(s.Cell(3, 2).Formula(), QStringLiteral("=SUM(B1:B2)"));
    EXPECT_EQ(s.Cell(3, 3).Formula(), QString());

    sheetfile::SheetCells cells(s);
    std::vector<sheetfile::OutCell> rand;
    cells.row(3, rand);
    // Only the two filled cells of row 3 come out, so rand[0] is column 2 and rand[1] is column 3.
    ASSERT_EQ(rand.size(), 2u);
    EXPECT_EQ(rand[0].kind, sheetfile::OutCell::Kind::Number);
    EXPECT_EQ(rand[0].number, 450.5);
    EXPECT_EQ(rand[0].formula, QStringLiteral("=SUM(B1:B2)"));
    EXPECT_EQ(rand[1].kind, sheetfile::OutCell::Kind::Text);
    EXPECT_EQ(rand[1].formula, QString());

    // A grid file keeps the formula.
    test::TempFolder dir;
    const QString fisier = dir.file(QStringLiteral("f.grid"));
    ASSERT_TRUE(s.SaveFile(fisier)) << s.LastError().toStdString();
    // Reading into a fresh sheet means the formula and value can only come from the file.
    grid::Sheet citita;
    ASSERT_TRUE(citita.OpenFile(fisier)) << citita.LastError().toStdString();
    EXPECT_EQ(citita.Cell(3, 2).Formula(), QStringLiteral("=SUM(B1:B2)"));
    EXPECT_EQ(citita.Cell(3, 2).Text(), QStringLiteral("450.5"));
}

TEST(AddItemList, ATabInsideAFieldShiftsNothing)
{
    grid::Sheet s;
    s.SetCols(4);
    s.SetRows(1);
    // Fields fill from column 1. Four columns are numbered 0 to 3, so "x" would fall in column 4
    // and is dropped along with the fifth field.
    s.AddItem(QStringList{QStringLiteral("1"), QStringLiteral("Pop\tIon"), QString(), QStringLiteral("x"),
                          QStringLiteral("peste ultima coloana")});
    // An empty list still appends a row: 1 + 2 = 3.
    s.AddItem(QStringList{});
    ASSERT_EQ(s.Rows(), 3);
    EXPECT_EQ(s.Cell(1, 1).Text(), QStringLiteral("1"));
    EXPECT_EQ(s.Cell(1, 2).Text(), QStringLiteral("Pop\tIon"));
    EXPECT_EQ(s.Cell(1, 3).Text(), QString());
    EXPECT_EQ(s.Cell(1, 4).Text(), QString());
    EXPECT_EQ(s.Cell(1, 0).Text(), QString());
    EXPECT_FALSE(s.rowHasText(2));
}

} // namespace
