// A list sheet with the widest values a register gives (a six-digit running
// number, an eight-digit total) in the narrow columns the reports set, its
// names and addresses wrapped in rows grown to hold them as the lists grow
// them, written as .xlsx and .ods and printed to PDF by LibreOffice Calc
// (one headless run for both): every number whole, no "###", every page one
// page wide under the repeated title and column titles, and on the rendered
// pages no word cut off by its cell, the last rows of a long sheet (which
// Calc prints at the height the file gives them) included. In the same run,
// a decision annex of the widest values fitted to its page as the export
// fits it, its records as many as let Calc take its zoom 2 % smaller to
// save a page: every letter Calc prints of it at 7 pt or more.

#include "platform/grid/pagefit.h"
#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetcells.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/sheetfile/writing.h"
#include "support/anexalata.h"
#include "support/calcreader.h"
#include "support/testsupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>


using namespace kestrova;
using namespace kestrova::grid;

namespace {

constexpr int kRows = 400;

// Names and addresses the screen's measure fits into one line fewer than
// Calc prints them in (Arial 10, a 200-pixel and a 250-pixel column).
const QStringList kLongNames = {QStringLiteral("Paraschiv Alexandru Teodoreanu"),
                                QStringLiteral("Dumitrescu-Stanciule Ana Gabriel"),
                                QStringLiteral("Stan Mihaela Alexandramariamagdalenaeugenia")};
const QStringList kLongAddresses = {QStringLiteral("Vadeni, str.Unirii, nr. 42, bl. B1, sc. B, ap. 3"),
                                    QStringLiteral("Valea Teilor, str. Stefan cel Mare, nr. 237A")};

// A remark that reads like the workbook's own escape of a character (a line
// break, an "A"), and letters no Windows code page holds: printed as typed.
const QString kTypedAsStored = QString::fromUtf8("S_x000D_T _x0041_ _x12_ Peña João");

// Title row 1, column titles row 2, then the records and the total row.
Sheet listSheet()
{
    Sheet s;
    s.SetDefaultFont(QStringLiteral("Arial"), 10, false);
    s.SetCols(8);
    s.SetRows(1);
    // Widths as the lists set them: the running number and the amount in
    // columns far too narrow for a big register.
    const int widths[] = {30, 200, 100, 250, 60, 300, 120};
    for (int c = 1; c <= 7; ++c)
        s.Column(c).SetWidth(widths[c - 1]);
    s.Column(1).SetAlignment(Align::RightMiddle);
    s.Column(5).SetAlignment(Align::RightMiddle);
    s.AddItem(QStringList{"LISTA DE PLATA"});
    s.Range(1, 1, 1, 7).Merge();
    s.AddItem(QStringList{"Nr. Crt.", "Nume si prenume", "CNP", "Adresa", "Suma", "Observatii", "Semnatura"});
    s.Range(2, 1, 2, 7).SetWrapText(true);
    s.SetRowHeight(2, 40);
    for (int i = 0; i < kRows; ++i) {
        const int nr = 1000000 - kRows + i; // up to 999999
        // The long values far down the sheet, and one near its top.
        const bool lung = i == 3 || i >= kRows - 40;
        s.AddItem(QStringList{QString::number(nr),
                              lung ? kLongNames[i % kLongNames.size()] : QStringLiteral("Popescu Ion %1").arg(i),
                              "1850101400011",
                              lung ? kLongAddresses[i % kLongAddresses.size()] : QStringLiteral("Str. Lunga nr. %1").arg(i),
                              "30154.25", i == 1 ? kTypedAsStored : QString(), QString()});
        s.Cell(s.Rows() - 1, 1).SetKind(ValueKind::Number);
        s.Cell(s.Rows() - 1, 5).SetKind(ValueKind::Number);
    }
    s.AddItem(QStringList{QString(), QString(), QString(), "TOTAL GENERAL", "12345678.00"});
    s.Cell(s.Rows() - 1, 5).SetKind(ValueKind::Number);
    s.Range(2, 1, s.Rows() - 1, 7).SetBorders(InsideHorizontal, Thin);
    // Names and addresses wrap, in rows grown as the lists grow them.
    s.Range(3, 2, s.Rows() - 1, 2).SetWrapText(true);
    s.Range(3, 4, s.Rows() - 1, 4).SetWrapText(true);
    fitRowHeights(s, 3, s.Rows() - 1);
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    s.PageSetup().SetRepeatRows(1, 2);
    orientByShape(s);
    return s;
}

} // namespace

TEST(SheetFilePdf, WidestNumbersWholeAndOnePageWide)
{
    test::TempFolder dir;
    const Sheet sheet = listSheet();
    EXPECT_EQ(sheet.PageSetup().Orientation, Landscape);
    const QString xlsx = dir.file("lista_x.xlsx");
    const QString ods = dir.file("lista_o.ods");
    ASSERT_TRUE(sheetfile::ScrieXlsx(sheet, xlsx).ok);
    ASSERT_TRUE(sheetfile::ScrieOds(sheet, ods).ok);

    // The annex: 20 records of the widest values and as many short ones as
    // have the office program, by the file's own reckoning, print it 2 %
    // smaller than its columns allow, to save a page.
    QStringList annexes;
    for (const sheetfile::Format format : {sheetfile::Format::Xlsx, sheetfile::Format::Ods}) {
        const auto fitted = [](int shortRecords) {
            Sheet s = test::AnexaLata(24, 20);
            for (int i = 0; i < shortRecords; ++i)
                s.AddItem(QStringList{QString::number(21 + i), QStringLiteral("POPA"), QStringLiteral("ION")});
            fitColumnsToPage(s, true, true);
            return s;
        };
        const auto zoom = [&](const Sheet& s) {
            const sheetfile::SheetCells cells(s);
            return sheetfile::detail::officePages(cells, 0, sheetfile::detail::officeWidthRatio(format)).zoom;
        };
        // One record prints on one page, at the zoom its columns allow.
        Sheet one = test::AnexaLata(24, 1);
        fitColumnsToPage(one, true, true);
        const int widthZoom = zoom(one);
        EXPECT_GE(widthZoom, officeLeastZoom(8));
        int records = 0;
        while (records < 300 && zoom(fitted(records)) == widthZoom)
            ++records;
        ASSERT_LT(zoom(fitted(records)), widthZoom) << "no count of records takes the smaller zoom";
        const QString path = dir.file((format == sheetfile::Format::Xlsx ? QStringLiteral("anexa_x")
                                                                          : QStringLiteral("anexa_o"))
                                      + sheetfile::Extensie(format));
        ASSERT_TRUE(sheetfile::Scrie(fitted(records), path, format).ok);
        annexes << path;
    }

    const QString error = test::convertWithCalc(QStringList{xlsx, ods} + annexes, dir.path(), QStringLiteral("pdf"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    for (const QString& annex : annexes) {
        SCOPED_TRACE(annex.toStdString());
        const QString pdf = dir.file(QFileInfo(annex).completeBaseName() + QStringLiteral(".pdf"));
        const QList<test::PdfTextSize> sizes = test::pdfTextSizes(pdf);
        ASSERT_FALSE(sizes.isEmpty());
        for (const test::PdfTextSize& t : sizes)
            if (t.points < MinPrintedPoints) {
                ADD_FAILURE() << "printed at " << t.points << " pt on page " << t.page;
                break;
            }
        QFile::remove(pdf);
    }

    for (const char* name : {"lista_x.pdf", "lista_o.pdf"}) {
        SCOPED_TRACE(name);
        const QString pdf = dir.file(QString::fromLatin1(name));
        const int pages = test::pdfPages(pdf);
        ASSERT_GE(pages, 2); // 400 rows run on over pages...
        ASSERT_LE(pages, 12); // ...and are never split across
        QString all;
        for (int p = 1; p <= pages; ++p) {
            SCOPED_TRACE(p);
            const QString text = test::pdfText(pdf, p, p);
            all += text;
            // Each page: the title, the first and the last column's titles.
            EXPECT_TRUE(text.contains("LISTA DE PLATA"));
            EXPECT_TRUE(text.contains("Nr. Crt."));
            EXPECT_TRUE(text.contains("Semnatura"));
            EXPECT_FALSE(text.contains("###"));
        }
        EXPECT_TRUE(all.contains("999999"));
        EXPECT_TRUE(all.contains(QString::number(1000000 - kRows)));
        // The .ods number style carries the Romanian comma; the .xlsx shows
        // the separator of Calc's own locale.
        const QString virgula = QString::fromLatin1(name).endsWith("_o.pdf") ? QStringLiteral(",") : QStringLiteral("[.,]");
        EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("12345678") + virgula + QStringLiteral("00"))));
        EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("30154") + virgula + QStringLiteral("25"))));
        EXPECT_TRUE(all.contains("1850101400011"));
        // Every word whole on the page, the long values' too (a word wider
        // than its column is broken inside itself).
        const QList<test::PdfWord> words = test::pdfWords(pdf);
        for (const QString& value : kLongNames + kLongAddresses)
            for (const QString& word : value.split(u' '))
                EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                                        [&](const test::PdfWord& w) { return w.text.startsWith(word.left(12)); }))
                    << word.toStdString();
        for (const QString& word : kTypedAsStored.split(u' '))
            EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const test::PdfWord& w) { return w.text == word; }))
                << word.toStdString();
        const QString cut = test::clippedWord(pdf, words, dir.path());
        EXPECT_TRUE(cut.isEmpty()) << cut.toStdString();
    }
}
