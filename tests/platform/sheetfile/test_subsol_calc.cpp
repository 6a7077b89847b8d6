// A list's closing rows (the page setup's FooterRow: an empty row, "As
// Social," and a name) print on one page with the last record when
// LibreOffice Calc paginates the .xlsx and the .ods itself. Lists of three
// shapes (printed at 100 %, scaled down to the page width with grown rows,
// landscape with a print scale) are written with as many records as put the
// closing rows at the end of a page, for the first two such counts and three
// either side of each; one Calc run prints them all to PDF.

#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetcells.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/sheetfile/writing.h"
#include "support/calcreader.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace kestrova;
using namespace kestrova::grid;

namespace {

enum class Shape { Narrow, Wide, Scaled };

QString marker(int record)
{
    return QStringLiteral("R%1Q").arg(record, 5, 10, QLatin1Char('0'));
}

// Title rows, the column titles repeated atop every page, `records` rows,
// then the closing rows.
Sheet listSheet(Shape shape, int records)
{
    Sheet s;
    s.SetDefaultFont(QStringLiteral("Arial"), 10, false);
    s.SetCols(6);
    s.SetRows(1);
    const bool wide = shape == Shape::Wide;
    const int widths[] = {40, wide ? 360 : 180, 110, wide ? 420 : 160, 70};
    for (int c = 1; c <= 5; ++c)
        s.Column(c).SetWidth(widths[c - 1]);
    s.AddItem(QStringList{QStringLiteral("ROMANIA")});
    s.AddItem(QStringList{QStringLiteral("LISTA DE PROBA")});
    s.AddItem(QStringList{QStringLiteral("Nr."), QStringLiteral("Nume"), QStringLiteral("CNP"), QStringLiteral("Adresa"),
                          QStringLiteral("Suma")});
    s.SetRowHeight(3, 40);
    for (int i = 1; i <= records; ++i) {
        s.AddItem(QStringList{QString::number(i), marker(i) + QStringLiteral(" Popescu Ion"), QStringLiteral("1850101400011"),
                              QStringLiteral("Str. Lunga nr. %1").arg(i), QStringLiteral("125.50")});
        // Every seventh row is a grown one, as a wrapped address makes it.
        if (wide && i % 7 == 0)
            s.SetRowHeight(s.Rows() - 1, 37);
    }
    s.AddItem(QString());
    s.PageSetup().FooterRow = s.Rows() - 1;
    s.AddItem(QStringLiteral("\t\tAs Social,"));
    s.AddItem(QStringLiteral("\t\tIonescu Maria"));
    PageSettings& page = s.PageSetup();
    page.SetMargins(1.4, 0.5, 0.5, 1.0);
    page.SetRepeatRows(2, 3);
    page.Orientation = shape == Shape::Scaled ? Landscape : Portrait;
    if (shape == Shape::Scaled) {
        page.FitToWidth = false;
        page.Zoom = 85;
    }
    return s;
}

// The first record count from `from` on that puts, by the file's own
// reckoning, a page break inside the closing rows when nothing prevents it,
// with the counts three either side. Lists fitted to the page width reach
// that only when the 2 % smaller zoom cannot save their last page.
std::set<int> countsAround(Shape shape, sheetfile::Format format, int from)
{
    std::set<int> counts;
    int found = 0;
    for (int n = from; n < from + 3000 && found < 1; ++n) {
        const Sheet s = listSheet(shape, n);
        sheetfile::SheetCells cells(s);
        const std::vector<int> starts =
            sheetfile::detail::officePages(cells, 0, sheetfile::detail::officeWidthRatio(format)).starts;
        if (std::any_of(starts.begin(), starts.end(), [&](int r) { return r >= s.PageSetup().FooterRow; })) {
            for (int k = n - 3; k <= n + 3; ++k)
                counts.insert(k);
            ++found;
        }
    }
    return counts;
}

struct Case {
    Shape shape;
    sheetfile::Format format;
    int records;
    QString file;
};

} // namespace

TEST(ClosingRows, PrintWithTheLastRecordAroundPageEnds)
{
    using sheetfile::Format;
    test::TempFolder dir;
    std::vector<Case> cases;
    QStringList files;
    for (const Shape shape : {Shape::Narrow, Shape::Wide, Shape::Scaled})
        for (const Format format : {Format::Xlsx, Format::Ods}) {
            SCOPED_TRACE("shape " + std::to_string(int(shape)) + (format == Format::Xlsx ? " xlsx" : " ods"));
            // Around the first two such ends of a page.
            std::set<int> counts = countsAround(shape, format, 1);
            ASSERT_FALSE(counts.empty());
            counts.merge(countsAround(shape, format, *counts.rbegin() + 20));
            ASSERT_GE(counts.size(), 14u);
            for (const int n : counts) {
                // Each file prints to a PDF of its own name.
                const QString file = dir.file(QStringLiteral("s%1_%2_%3").arg(int(shape)).arg(n).arg(int(format))
                                              + sheetfile::Extensie(format));
                ASSERT_TRUE(sheetfile::Scrie(listSheet(shape, n), file, format).ok) << file.toStdString();
                files << file;
                cases.push_back({shape, format, n, file});
            }
        }
    const QString error = test::convertWithCalc(files, dir.path(), QStringLiteral("pdf"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    if (const QString keep = qEnvironmentVariable("KESTROVA_PAGINI"); !keep.isEmpty())
        for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("*.pdf")}))
            QFile::copy(dir.file(f), QDir(keep).filePath(f));

    for (const Case& c : cases) {
        const Sheet s = listSheet(c.shape, c.records);
        const sheetfile::SheetCells cells(s);
        const sheetfile::detail::OfficePages own =
            sheetfile::detail::officePages(cells, 0, sheetfile::detail::officeWidthRatio(c.format));
        const int breakAt = sheetfile::detail::footerBreak(cells, c.format);
        const QString pdf = QFileInfo(c.file).path() + u'/' + QFileInfo(c.file).completeBaseName() + QStringLiteral(".pdf");
        const int pages = test::pdfPages(pdf);
        const QString last = test::pdfText(pdf, pages, pages);
        const std::string where = QFileInfo(c.file).fileName().toStdString();
        std::printf("%-14s zoom %3d own %2zu break %4d  calc %2d\n", where.c_str(), own.zoom, own.starts.size() + 1,
                    breakAt, pages);
        EXPECT_TRUE(last.contains(QStringLiteral("As Social,"))) << where;
        EXPECT_TRUE(last.contains(QStringLiteral("Ionescu Maria"))) << where;
        EXPECT_TRUE(last.contains(marker(c.records))) << where << ": the closing rows stand alone on page " << pages;
        // One page more at most than the office program takes without the break.
        EXPECT_LE(pages, int(own.starts.size()) + 2) << where;
    }
}
