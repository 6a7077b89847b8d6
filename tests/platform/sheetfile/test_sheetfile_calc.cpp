// The one sheet written as .xlsx and as .ods and read back by LibreOffice
// Calc (one headless run for both files): every value and its kind, the
// merges, lines, hidden column, sizes, paper, orientation and print scale.

#include "support/calcreader.h"
#include "fixture.h"
#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetfile.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace kestrova;
using kestrova::test::CalcSheet;
using kestrova::test::cellName;

namespace {

struct Expected {
    int row, col;
    const char* type; // "string", "float"
    QString text;     // as Calc shows it
    const char* value = "";
};

// `zecimala`: the decimal separator Calc shows: the .ods carries Romanian
// number styles (a comma), the .xlsx number format follows Calc's locale.
void checkSheet(const CalcSheet& calc, const QString& zecimala)
{
    const std::vector<Expected> cells = {
        {1, 1, "string", QStringLiteral("Primăria Şerbăneşti – situaţie în luna câmpului")},
        {2, 1, "string", QStringLiteral("Text interior")},
        {2, 3, "string", QStringLiteral("C2 singur")},
        {2, 4, "string", QStringLiteral("Suprapus")},
        {4, 1, "string", "Nr."}, {4, 2, "string", "Nume"}, {4, 3, "string", "CNP"},
        {4, 4, "string", "Suma"}, {4, 5, "string", "Observatii"}, {4, 6, "string", "ascuns"},
        {5, 1, "float", "1", "1"},
        {5, 2, "string", QStringLiteral("Ţărână Îonuţ-Ştefan")},
        {5, 3, "string", "1850101400011"},
        {5, 4, "float", QStringLiteral("1234") + zecimala + QStringLiteral("50"), "1234.5"},
        {5, 5, "string", "Linia unu\nLinia doi"},
        {5, 6, "string", "nu se vede"},
        {6, 1, "float", "2", "2"},
        {6, 2, "string", QStringLiteral("Âncuţa Mărăşescu")},
        {6, 3, "string", "0850101400011"},
        {6, 4, "float", "-82", "-82"},
        {6, 5, "string", "  doua  spatii "},
        {7, 1, "float", "3", "3"},
        {7, 2, "string", "Ion"},
        {7, 3, "string", "6000229400012"},
        {7, 4, "string", "12.5x"},
        {7, 5, "string", QStringLiteral("şţăîâ ŞŢĂÎÂ")},
        {8, 3, "string", QStringLiteral("S_x000D_T")},
        {8, 4, "string", QStringLiteral("_x0041_ _X0012_ _x005F_ _x12_ _x1_x2_ _xZZZZ_")},
        {8, 5, "string", QString::fromUtf8("Peña João ✓")},
        {9, 1, "string", "rand ascuns"},
    };
    // Every cell of the area: the expected ones hold exactly their value,
    // all others nothing.
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 7; ++c) {
            SCOPED_TRACE(cellName(r, c).toStdString());
            const auto it = std::find_if(cells.begin(), cells.end(), [&](const Expected& e) { return e.row == r && e.col == c; });
            const test::CalcCell got = calc.cell(r, c);
            if (it == cells.end()) {
                EXPECT_EQ(got.type, QString()) << got.text.toStdString();
                continue;
            }
            EXPECT_EQ(got.type, QString::fromLatin1(it->type));
            EXPECT_EQ(got.text, it->text);
            if (got.type == u"float") {
                EXPECT_EQ(got.value, QString::fromLatin1(it->value));
            }
        }

    EXPECT_EQ(calc.merges(), (QStringList{"A1:D1", "A2:B3", "D2:E3"}));

    // Lines: thin is under a point, thick over two.
    struct Lines {
        int row, col;
        int top, bottom, left, right; // 0 none, 1 thin, 2 thick
    };
    const std::vector<Lines> lines = {
        {1, 1, 0, 0, 0, 0}, // the heading
        {2, 1, 0, 2, 0, 0}, // A2:B3 sits on the table's thick top line
        {2, 3, 0, 0, 0, 0},
        {4, 1, 2, 1, 1, 1}, {4, 3, 2, 1, 1, 1}, {5, 2, 1, 1, 1, 1},
        {6, 4, 1, 1, 1, 1}, {7, 5, 1, 2, 1, 1}, {7, 1, 1, 2, 1, 1},
        {8, 2, 2, 0, 0, 0}, // under the table: the thick line is its top
    };
    auto kind = [](double points) { return points <= 0 ? 0 : points < 1.0 ? 1 : points > 2.0 ? 2 : -1; };
    for (const Lines& l : lines) {
        SCOPED_TRACE(cellName(l.row, l.col).toStdString());
        const test::CalcStyle s = calc.style(l.row, l.col);
        EXPECT_EQ(kind(s.top), l.top);
        EXPECT_EQ(kind(s.bottom), l.bottom);
        EXPECT_EQ(kind(s.left), l.left);
        EXPECT_EQ(kind(s.right), l.right);
    }

    // Fonts, alignment and wrap.
    EXPECT_TRUE(calc.style(1, 1).bold);
    EXPECT_DOUBLE_EQ(calc.style(1, 1).fontSize, 12);
    EXPECT_EQ(calc.style(1, 1).horizontal, "center");
    EXPECT_TRUE(calc.style(4, 2).bold);
    EXPECT_FALSE(calc.style(5, 2).bold);
    EXPECT_DOUBLE_EQ(calc.style(5, 2).fontSize, 9);
    EXPECT_TRUE(calc.style(5, 5).wrap);
    EXPECT_EQ(calc.style(4, 4).background, "#ffff00");
    EXPECT_EQ(calc.style(4, 3).background, "");

    // Columns and rows: F and row 9 hidden, B 25 characters (180 px), row 4 30 points.
    for (int r = 1; r <= 9; ++r)
        EXPECT_EQ(calc.hiddenRows.value(r), r == 9) << r;
    EXPECT_TRUE(calc.hiddenColumns.value(6));
    for (int c : {1, 2, 3, 4, 5, 7})
        EXPECT_FALSE(calc.hiddenColumns.value(c)) << c;
    // Calc turns an .xlsx width in characters back into its own measure of
    // the default font's digits (Carlito for Calibri): a few per cent off.
    EXPECT_NEAR(calc.columnWidthIn.value(2), 180 / 96.0, 180 / 96.0 * 0.07);
    EXPECT_NEAR(calc.columnWidthIn.value(1), 72 / 96.0, 72 / 96.0 * 0.07);
    EXPECT_NEAR(calc.rowHeightIn.value(4), 30 / 72.0, 0.02);

    // A3 landscape, left margin 1.5 cm, top 2 cm, printed at 80 %.
    EXPECT_EQ(calc.orientation, "landscape");
    EXPECT_NEAR(calc.pageWidthIn, 420 / 25.4, 0.02);
    EXPECT_NEAR(calc.pageHeightIn, 297 / 25.4, 0.02);
    EXPECT_NEAR(calc.marginLeftIn, 1.5 / 2.54, 0.01);
    EXPECT_NEAR(calc.marginTopIn, 2.0 / 2.54, 0.01);
    EXPECT_EQ(calc.scale, "80%");
}

} // namespace

TEST(SheetFileCalc, CalcReadsBackWhatBothFormatsCarry)
{
    test::TempFolder dir;
    grid::Sheet sheet = test::sheetFixture();
    // The hidden column's text wrapped: its row (which has no height of its
    // own) must not grow to hold it.
    sheet.Cell(5, 6).SetWrapText(true);
    // Texts that read like the .xlsx's own escape of a character, and letters
    // no Windows code page holds: read back as typed.
    sheet.Cell(8, 3).SetText(QStringLiteral("S_x000D_T"));
    sheet.Cell(8, 4).SetText(QStringLiteral("_x0041_ _X0012_ _x005F_ _x12_ _x1_x2_ _xZZZZ_"));
    sheet.Cell(8, 5).SetText(QString::fromUtf8("Peña João ✓"));
    const double gridRowIn = grid::effectiveDefaultRowHeight(sheet) / 96.0;
    const QString xlsx = dir.file("raport_x.xlsx");
    const QString ods = dir.file("raport_o.ods");
    ASSERT_TRUE(sheetfile::ScrieXlsx(sheet, xlsx).ok);
    ASSERT_TRUE(sheetfile::ScrieOds(sheet, ods).ok);

    const QString error = test::convertWithCalc({xlsx, ods}, dir.path());
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    for (const char* name : {"raport_x.fods", "raport_o.fods"}) {
        SCOPED_TRACE(name);
        CalcSheet calc;
        QString readError;
        ASSERT_TRUE(test::readFods(dir.file(QString::fromLatin1(name)), calc, readError)) << readError.toStdString();
        checkSheet(calc, QString::fromLatin1(name).startsWith(u"raport_o") ? QStringLiteral(",") : QStringLiteral("."));
        // Rows without a height of their own print at the grid's default;
        // row 5 grows for the second line of E5's text, never for the text
        // of the hidden column.
        for (int r : {6, 7})
            EXPECT_NEAR(calc.rowHeightIn.value(r), gridRowIn, 0.02) << r;
        EXPECT_GT(calc.rowHeightIn.value(5), 1.6 * gridRowIn);
        EXPECT_LT(calc.rowHeightIn.value(5), 2.6 * gridRowIn);
    }
}
