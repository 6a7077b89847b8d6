// The payment list's workbook as the clerk opens it: the window's Export
// (an .ods with LibreOffice chosen) and the same sheet as .xlsx, both read
// back by LibreOffice Calc in one run; and the list's closing on the printed
// page, the grid's and the workbooks' printed by Calc.

#include "fixturaplata.h"
#include "payments/frmborderou.h"
#include "platform/grid/pagefit.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetfile.h"
#include "support/calcreader.h"
#include "support/textlalimita.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

using ListaPlataCalc = FixturaPlata;

// 0 none, 1 thin, 2 thick.
int grosime(double puncte)
{
    return puncte <= 0 ? 0 : puncte < 1.0 ? 1 : puncte > 2.0 ? 2 : -1;
}

} // namespace

TEST_F(ListaPlataCalc, CalcOpensTheWorkbookAsBuilt)
{
    familie(1, "Floresti", "Lunga", "12", "", "4");
    persoana(1, "Popescu", "Ion", "0800101123456");
    Cerere c;
    c.id = 1;
    c.nr = 230;
    c.data = QDate(2024, 3, 5);
    c.membri = 4;
    c.copii = 2;
    c.cuantum = 120.5;
    cerere(c);
    seteaza(1, "Lege416", 1);
    dosar(2, "Albu", "Ana", "2850202123456");

    // The window's Export, through a stand-in LibreOffice that opens nothing.
    const QByteArray home = qgetenv("HOME"), path = qgetenv("PATH"), config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(dir.file("home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file("home/.config")));
    const QString fals = dir.write("bin/soffice", "#!/bin/sh\n");
    QFile::setPermissions(fals, QFile::permissions(fals) | QFile::ExeOwner | QFile::ExeUser);
    qputenv("PATH", QFile::encodeName(dir.file("bin")));
    setariInMemorie().AppWord = 2;
    {
        frmBorderou w;
        w.cboTipRaport->setCurrentIndex(1);
        w.cboTipAloc->setCurrentIndex(0);
        w.cboOrd[0]->setCurrentIndex(2);
        w.cmdExport->click();
    }
    const QStringList scrise = QDir(dir.file("home/Documents")).entryList({"*.ods"}, QDir::Files);
    qputenv("HOME", home);
    qputenv("PATH", path);
    qputenv("XDG_CONFIG_HOME", config);
    ASSERT_EQ(scrise.size(), 1);
    EXPECT_TRUE(scrise[0].startsWith("Borderou ")) << scrise[0].toStdString();
    const QString ods = dir.file("export.ods");
    ASSERT_TRUE(QFile::copy(dir.file("home/Documents/" + scrise[0]), ods));

    // The same list as .xlsx, with nothing to list.
    o.stare = 4;
    o.textStare = "Respinse";
    grid::Sheet gol;
    ASSERT_TRUE(plati::ListaPlata(BD(), gol, rapoarte::Mediu::Foaie, o));
    const QString xlsx = dir.file("gol.xlsx");
    ASSERT_TRUE(sheetfile::ScrieXlsx(gol, xlsx).ok);

    const QString eroare = convertWithCalc({ods, xlsx}, dir.path());
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();

    CalcSheet x;
    QString err;
    ASSERT_TRUE(readFods(dir.file("export.fods"), x, err)) << err.toStdString();
    QFile fods(dir.file("export.fods"));
    ASSERT_TRUE(fods.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(fods.readAll()).count("<table:table "), 1);
    EXPECT_EQ(x.cell(1, 1).text, "ROMANIA");
    EXPECT_EQ(x.cell(2, 1).text, "Consiliul local Floresti");
    EXPECT_EQ(x.cell(2, 1).colSpan, 9);
    EXPECT_EQ(x.cell(3, 1).text, "Cluj");
    EXPECT_EQ(x.cell(4, 1).text, "BORDEROU");
    EXPECT_EQ(x.cell(5, 1).text, "privind cererile in plata pentru alocatia de sustinere a familiei");
    EXPECT_EQ(x.cell(6, 1).text, "Luna Martie anul 2024");
    EXPECT_EQ(x.cell(8, 2).text, "Nr cerere / Data cerere");
    EXPECT_EQ(x.cell(8, 6).text, "Legea 416");
    EXPECT_EQ(x.merges(), (QStringList{"A1:I1", "A2:I2", "A3:I3", "A4:I4", "A5:I5", "A6:I6", "G12:I12", "G13:I13"}));
    // By name: Albu first.
    EXPECT_EQ(x.cell(9, 3).text, "Albu Ana");
    EXPECT_EQ(x.cell(10, 1).value, "2");
    EXPECT_EQ(x.cell(10, 2).text, "230 / 05.03.2024  ");
    EXPECT_EQ(x.cell(10, 3).text, "Popescu Ion");
    EXPECT_EQ(x.cell(10, 4).type, "string");
    EXPECT_EQ(x.cell(10, 4).text, "0800101123456");
    EXPECT_EQ(x.cell(10, 5).text, "Floresti, sat Lunga, nr. 12, ap. 4");
    EXPECT_EQ(x.cell(10, 6).text, "DA");
    EXPECT_EQ(x.cell(9, 6).text, "NU");
    EXPECT_EQ(x.cell(10, 7).value, "4");
    EXPECT_EQ(x.cell(10, 9).type, "float");
    EXPECT_EQ(x.cell(10, 9).value, "120.5");
    EXPECT_EQ(x.cell(10, 9).text, "120,50");
    // No total: the row after the records stays empty; then the signature.
    for (int col = 1; col <= 9; ++col)
        EXPECT_TRUE(x.cell(11, col).text.isEmpty()) << col;
    EXPECT_EQ(x.cell(12, 7).text, "As Social,");
    EXPECT_EQ(x.cell(13, 7).text, "Maria Ionescu");
    for (int col = 1; col <= 9; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(grosime(x.style(8, col).top), 2);
        EXPECT_EQ(grosime(x.style(8, col).bottom), 1);
        EXPECT_EQ(grosime(x.style(9, col).bottom), 1);
        EXPECT_EQ(grosime(x.style(10, col).bottom), 2);
    }
    EXPECT_TRUE(x.style(8, 1).bold);
    EXPECT_TRUE(x.style(8, 1).wrap);
    EXPECT_EQ(x.style(10, 3).horizontal, "start");
    EXPECT_EQ(x.style(10, 9).horizontal, "center");
    EXPECT_NEAR(x.columnWidthIn.value(5), sheetfile::PixeliLatime(36) / 96.0, sheetfile::PixeliLatime(36) / 96.0 * 0.07);
    EXPECT_NEAR(x.rowHeightIn.value(4), 36 / 72.0, 0.02);
    EXPECT_NEAR(x.rowHeightIn.value(8), 50 / 72.0, 0.02);
    // A4, landscape for a table wider than a portrait page, one page wide.
    EXPECT_NEAR(x.pageWidthIn, 11.69, 0.05);
    EXPECT_EQ(x.orientation, "landscape");
    EXPECT_EQ(x.pagesWide, "1");

    // Nothing listed: the titles with a thick line under them, an empty
    // row, the signature.
    CalcSheet g;
    ASSERT_TRUE(readFods(dir.file("gol.fods"), g, err)) << err.toStdString();
    EXPECT_EQ(g.cell(5, 1).text, "privind cererile respinse pentru alocatia de sustinere a familiei");
    for (int col = 1; col <= 9; ++col)
        EXPECT_EQ(grosime(g.style(8, col).bottom), 2) << col;
    for (int col = 1; col <= 9; ++col)
        EXPECT_TRUE(g.cell(9, col).text.isEmpty()) << col;
    EXPECT_EQ(g.cell(10, 7).text, "As Social,");
    EXPECT_EQ(g.cell(11, 7).text, "Maria Ionescu");
}

// The closing on paper: "As Social," and a social worker's name of 50
// characters stand in the merged cell over the last three columns, the name
// wrapping there on lines of its own in a row grown to hold them: on the
// grid's page and on the .xlsx and .ods pages Calc prints, every word whole.
TEST_F(ListaPlataCalc, TheSocialWorkersLongNameWrapsWholeInTheClosingOverTheLastColumns)
{
    const QString nume = textAtLimit(50, {"Alexandra", "Ecaterina", "Constantinescu", "Vasilescu", "Dumitrache"});
    ASSERT_EQ(nume.size(), 50);
    BD().exec("UPDATE DatePrimarie SET AsSocial = ?", {nume});
    familie(1, "Floresti", "Lunga", "12", "", "4");
    persoana(1, "Popescu", "Ion", "1800101123456");
    Cerere c;
    c.id = 1;
    c.nr = 230;
    c.data = QDate(2024, 3, 5);
    c.cuantum = 120.5;
    cerere(c);

    const QString lucru = dir.file("pagini");
    QDir().mkpath(lucru);
    grid::Sheet g;
    grid::InitGrid(g, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowBorderou);
    ASSERT_TRUE(plati::ListaPlata(BD(), g, rapoarte::Mediu::Grila, o));
    grid::SetarePaginaGrid(g, {QString(), 1, false});
    const QString grila = QDir(lucru).filePath("grila.pdf");
    ASSERT_TRUE(grid::renderPdf(grila, g).ok);
    // The workbooks as the export writes them: fitted to the page first.
    grid::Sheet f;
    ASSERT_TRUE(plati::ListaPlata(BD(), f, rapoarte::Mediu::Foaie, o));
    grid::SetarePaginaExcel(f, 1, true);
    grid::orientByShape(f);
    grid::fitColumnsToPage(f, true, true);
    const QString xlsx = QDir(lucru).filePath("x.xlsx"), ods = QDir(lucru).filePath("o.ods");
    ASSERT_TRUE(sheetfile::ScrieXlsx(f, xlsx).ok);
    ASSERT_TRUE(sheetfile::Scrie(f, ods, sheetfile::Format::Ods).ok);
    const QString eroare = convertWithCalc({xlsx, ods}, lucru, QStringLiteral("pdf"));
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();

    const QStringList cuvinteNume = nume.split(u' ');
    for (const QString& pdf : {grila, QDir(lucru).filePath("x.pdf"), QDir(lucru).filePath("o.pdf")}) {
        SCOPED_TRACE(pdf.toStdString());
        const QList<PdfWord> cs = pdfWords(pdf);
        // Column 6's title ends left of column 7, where the closing starts.
        double coloana7 = -1;
        for (const PdfWord& w : cs)
            if (w.text == "416")
                coloana7 = w.x2;
        ASSERT_GT(coloana7, 0);
        QList<PdfWord> inchidere;
        for (const PdfWord& w : cs)
            if (w.text == "As" || w.text == "Social," || cuvinteNume.contains(w.text))
                inchidere << w;
        QStringList gasite;
        QSet<int> linii;
        for (const PdfWord& w : inchidere) {
            EXPECT_GT(w.x1, coloana7) << w.text.toStdString() << " stands left of the closing's cell";
            gasite << w.text;
            if (cuvinteNume.contains(w.text))
                linii.insert(qRound(w.y1));
        }
        EXPECT_EQ(gasite, (QStringList{"As", "Social,"} + cuvinteNume));
        EXPECT_GE(linii.size(), 2) << "the name wraps inside its cell";
        const QString taiat = clippedWord(pdf, cs, lucru);
        EXPECT_TRUE(taiat.isEmpty()) << "cut on the page: " << taiat.toStdString();
        const QString pastrat = keepPages(pdf, QStringLiteral(KESTROVA_ARTEFACTE));
        EXPECT_TRUE(pastrat.isEmpty()) << pastrat.toStdString();
    }
}
