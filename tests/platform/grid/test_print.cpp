// Pagination, PDF output, preview and the printing faults told to the clerk.

#include "platform/grid/grid.h"
#include "platform/grid/printers.h"
#include "platform/grid/sheetrender.h"
#include "support/testsupport.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrintPreviewWidget>
#include <QAction>
#include <QProcess>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::grid;

namespace {

// `dataRows` rows of height 20 under row 0, six columns of the given widths.
Sheet sized(int dataRows, std::vector<int> widths = {100, 100, 100})
{
    Sheet s;
    s.SetRows(1);
    s.SetCols(int(widths.size()) + 1);
    s.SetDefaultRowHeight(20);
    for (size_t c = 0; c < widths.size(); ++c)
        s.Column(int(c) + 1).SetWidth(widths[c]);
    for (int r = 1; r <= dataRows; ++r)
        s.AddItem(QStringLiteral("Rand %1\tB%1\tC%1\tD%1\tE%1\tF%1").arg(r));
    return s;
}

std::vector<PageSpan> pagesOf(const Sheet& s)
{
    SheetGeometry g;
    g.build(s);
    return paginate(s, g, printableSize(s.PageSetup()));
}

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& path)
{
    const QString info = run("pdfinfo", {path});
    for (const QString& line : info.split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString pdfText(const QString& path, int first = 0, int last = 0)
{
    QStringList args;
    if (first > 0)
        args << "-f" << QString::number(first) << "-l" << QString::number(last);
    args << path << "-";
    return run("pdftotext", args);
}

} // namespace

TEST(Pagination, WholeRowsPerPageByPaperAndOrientation)
{
    // Margins 1.4, 0.5, 0.5, 1.0 cm leave on A4 portrait 282 mm (1065 px) of
    // height, A4 landscape and A5 portrait 195 mm (737 px), A5 landscape
    // 133 mm (502 px), A3 portrait 405 mm (1530 px).
    struct Case {
        const char* what;
        int paper, orientation;
        bool headerText;
        std::vector<std::pair<int, int>> rowPages;
    };
    const Case cases[] = {
        {"A4 portrait", PaperA4, Portrait, false, {{1, 53}, {54, 100}}},
        {"A4 landscape", PaperA4, Landscape, false, {{1, 36}, {37, 72}, {73, 100}}},
        {"A5 portrait", PaperA5, Portrait, false, {{1, 36}, {37, 72}, {73, 100}}},
        {"A5 landscape", PaperA5, Landscape, false, {{1, 25}, {26, 50}, {51, 75}, {76, 100}}},
        {"A3 portrait", PaperA3, Portrait, false, {{1, 76}, {77, 100}}},
        {"an unknown paper code prints on A4", 5, Portrait, false, {{1, 53}, {54, 100}}},
        {"row 0 with a text repeats on every page", PaperA4, Portrait, true, {{1, 52}, {53, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s = sized(100);
        s.PageSetup().PaperSize = c.paper;
        s.PageSetup().Orientation = c.orientation;
        s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
        if (c.headerText)
            s.Cell(0, 2).SetText("Titlu");
        std::vector<PageSpan> expected;
        for (auto [first, last] : c.rowPages)
            expected.push_back(PageSpan{first, last, 1, 3});
        EXPECT_EQ(pagesOf(s), expected);
    }
}

TEST(Pagination, TallHiddenAndOversizedRows)
{
    Sheet s = sized(12);
    s.PageSetup().PaperSize = PaperA5;
    s.PageSetup().Orientation = Landscape; // 502 px of height
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    s.SetRowHeight(3, 400);
    s.SetRowHeight(5, 0);   // hidden: takes no room
    s.SetRowHeight(10, 600); // larger than a page: a page of its own
    const std::vector<PageSpan> expected = {{1, 7, 1, 3}, {8, 9, 1, 3}, {10, 10, 1, 3}, {11, 12, 1, 3}};
    EXPECT_EQ(pagesOf(s), expected);
}

TEST(Pagination, ColumnBandsDownThenAcross)
{
    // A4 portrait leaves 191 mm (721 px) of width: three columns of 200 px.
    Sheet s = sized(100, {200, 200, 200, 200, 200, 200});
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    std::vector<PageSpan> expected = {{1, 53, 1, 3}, {54, 100, 1, 3}, {1, 53, 4, 6}, {54, 100, 4, 6}};
    EXPECT_EQ(pagesOf(s), expected);
    // A hidden column takes no room; column 0 never prints.
    s.Column(2).SetWidth(0);
    s.Column(0).SetWidth(500);
    expected = {{1, 53, 1, 4}, {54, 100, 1, 4}, {1, 53, 5, 6}, {54, 100, 5, 6}};
    EXPECT_EQ(pagesOf(s), expected);
    // Nothing to print still gives one page.
    Sheet empty;
    empty.SetRows(1);
    EXPECT_EQ(pagesOf(empty).size(), 1u);
}

TEST(PdfOutput, PageCountAndTexts)
{
    test::TempFolder tmp;
    Sheet s = sized(120);
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    s.Range(1, 1, 1, 3).Merge();
    s.Cell(1, 1).SetText("SITUATIA CENTRALIZATA");
    s.Range(1, 1, 120, 3).SetBorders(InsideHorizontal, Thin);
    ASSERT_EQ(pageCount(s), 3);
    const QString all = tmp.file("all.pdf");
    ASSERT_TRUE(renderPdf(all, s));
    EXPECT_EQ(pdfPages(all), 3);
    const QString text = pdfText(all);
    EXPECT_TRUE(text.contains("SITUATIA CENTRALIZATA"));
    EXPECT_TRUE(text.contains("Rand 2"));
    EXPECT_TRUE(text.contains("Rand 120"));
    EXPECT_TRUE(text.contains("C77"));
    EXPECT_FALSE(text.contains("D5")); // a field beyond the last column is not shown

    // One page alone: the second holds rows 54 to 106.
    const QString second = tmp.file("second.pdf");
    ASSERT_TRUE(renderPdf(second, s, 2, 2));
    EXPECT_EQ(pdfPages(second), 1);
    const QString page2 = pdfText(second);
    EXPECT_TRUE(page2.contains("Rand 54"));
    EXPECT_TRUE(page2.contains("Rand 106"));
    EXPECT_FALSE(page2.contains("Rand 53\n"));
    EXPECT_FALSE(page2.contains("Rand 107"));
}

TEST(PdfOutput, WideGridPrintsItsSecondBandAfterTheFirst)
{
    test::TempFolder tmp;
    Sheet s = sized(10, {200, 200, 200, 200, 200, 200});
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    const QString path = tmp.file("wide.pdf");
    ASSERT_TRUE(renderPdf(path, s));
    ASSERT_EQ(pdfPages(path), 2);
    const QString first = pdfText(path, 1, 1);
    const QString second = pdfText(path, 2, 2);
    EXPECT_TRUE(first.contains("Rand 10"));
    EXPECT_TRUE(first.contains("C10"));
    EXPECT_FALSE(first.contains("E10"));
    EXPECT_TRUE(second.contains("E10"));
    EXPECT_TRUE(second.contains("F1"));
    EXPECT_FALSE(second.contains("Rand"));
}

TEST(Printing, OnePageOnAPrinterTakesThePageSetup)
{
    // The printer path of PrintAll/PrintPage, on a printer that writes a file.
    test::TempFolder tmp;
    Grid g;
    static_cast<Sheet&>(g) = sized(120);
    g.PageSetup().PaperSize = PaperA5;
    g.PageSetup().Orientation = Landscape;
    g.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tmp.file("page3.pdf"));
    ASSERT_TRUE(g.PrintPages(printer, 3, 3));
    EXPECT_EQ(pdfPages(tmp.file("page3.pdf")), 1);
    const QString text = pdfText(tmp.file("page3.pdf"));
    EXPECT_TRUE(text.contains("Rand 51")); // A5 landscape: 25 rows a page
    EXPECT_TRUE(text.contains("Rand 75"));
    EXPECT_FALSE(text.contains("Rand 76"));
    const QSizeF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    EXPECT_NEAR(mm.width(), 210, 1);
    EXPECT_NEAR(mm.height(), 148, 1);
}

TEST(PrintPreview, ShowsThePagesAtTheZoomAsked)
{
    Grid g;
    static_cast<Sheet&>(g) = sized(120);
    g.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    QPrintPreviewDialog* dlg = g.createPreviewDialog(100);
    auto* view = dlg->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(view, nullptr);
    view->updatePreview();
    EXPECT_EQ(view->pageCount(), 3);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.0);
    dlg->close();

    // The clerk's preview window is a modal window of the program.
    test::ScopedUi sui;
    int pagini = 0;
    sui->onDialog("PrintPreview", [&](QDialog& d) {
        auto* v = d.findChild<QPrintPreviewWidget*>();
        v->updatePreview();
        pagini = v->pageCount();
        d.reject();
        return d.result();
    });
    g.PrintPreview(100);
    EXPECT_EQ(pagini, 3);
}

TEST(Printing, WithoutAPrinterThePagesGoToAPdfFile)
{
    if (!InstalledPrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed on this machine";
    test::ScopedUi sui;
    test::TempFolder dir;
    Grid g;
    g.window()->setWindowTitle(QStringLiteral("Lista: beneficiari/luna"));
    static_cast<Sheet&>(g) = sized(120);
    EXPECT_EQ(CurrentPrinter(), QString());
    EXPECT_FALSE(SetCurrentPrinter("Imprimanta inexistenta"));
    EXPECT_TRUE(PrintsToPdf());
    EXPECT_EQ(PrinterChoices(), QStringList{QStringLiteral("Fisier PDF...")});

    // Cancel in the save dialog: nothing written, nothing said.
    sui->reply(std::optional<QString>());
    EXPECT_FALSE(g.PrintAll());
    ASSERT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(sui->shown()[0].kind, ScriptedUi::Kind::SaveFile);
    // The window's title, made fit for a file name, is proposed.
    EXPECT_TRUE(sui->shown()[0].arguments.value(0).endsWith(QStringLiteral("Lista- beneficiari-luna.pdf")))
        << sui->shown()[0].arguments.value(0).toStdString();

    // A name without its extension gets ".pdf"; all pages, then one page.
    sui->clear();
    sui->text(dir.file(QStringLiteral("toate")));
    EXPECT_TRUE(g.PrintAll());
    const QString toate = dir.file(QStringLiteral("toate.pdf"));
    EXPECT_EQ(pdfPages(toate), 3);
    sui->text(dir.file(QStringLiteral("a2.pdf")));
    EXPECT_TRUE(g.PrintPage(2));
    const QString a2 = run("pdftotext", {dir.file(QStringLiteral("a2.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(a2.contains("Rand 60")) << a2.toStdString();
    EXPECT_FALSE(a2.contains("Rand 10\n"));
    EXPECT_TRUE(sui->messages().isEmpty());

    // A page that does not exist is told before any dialog; a file that
    // cannot be written is told.
    EXPECT_FALSE(g.PrintPage(9));
    sui->text(dir.file(QStringLiteral("nu/exista/folderul.pdf")));
    EXPECT_FALSE(g.PrintAll());
    ASSERT_EQ(sui->messages().size(), 2);
    EXPECT_TRUE(sui->messages()[0].startsWith(QStringLiteral("Pagina 9 nu exista")));
    EXPECT_TRUE(sui->messages()[1].contains(QStringLiteral("nu a putut fi scris")));
}

TEST(Printing, TheFilePdfChoiceStandsBesideThePrintersAndInThePreview)
{
    test::ScopedUi sui;
    test::TempFolder dir;
    const QStringList alegeri = PrinterChoices();
    ASSERT_EQ(alegeri.size(), InstalledPrinters().size() + 1);
    EXPECT_EQ(alegeri.last(), FisierPdf());
    const QString inainte = CurrentPrinter();
    ASSERT_TRUE(SetCurrentPrinter(FisierPdf()));
    EXPECT_TRUE(PrintsToPdf());

    // The preview's own action writes the pages it shows and closes it.
    Grid g;
    static_cast<Sheet&>(g) = sized(120);
    bool inchisa = false;
    sui->onDialog("PrintPreview", [&](QDialog& d) {
        auto* pdf = d.findChild<QAction*>(QStringLiteral("actFisierPdf"));
        EXPECT_NE(pdf, nullptr);
        if (pdf)
            pdf->trigger();
        inchisa = d.result() == QDialog::Accepted;
        return d.result();
    });
    sui->text(dir.file(QStringLiteral("previzualizare.pdf")));
    g.PrintPreview(100);
    EXPECT_TRUE(inchisa);
    EXPECT_EQ(pdfPages(dir.file(QStringLiteral("previzualizare.pdf"))), 3);
    if (!inainte.isEmpty())
        SetCurrentPrinter(inainte);
}
