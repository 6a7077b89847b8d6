// Every report a clerk can print from the grid or open as a workbook, over a
// generated register big enough for several pages: the reports window's
// types, the payment list and the heating-aid statements. Each is built for
// the grid (its pages counted by the grid's own pagination) and as the
// .xlsx and the .ods the export writes; LibreOffice Calc prints all the
// workbooks to PDF in one run. A workbook may take at most 1.3 times the
// grid's pages, and on every page of a list longer than one page, in the
// grid and in both workbooks, its column titles head the rows; a workbook's
// closing rows (the signatures) print on its last page with its last record.

#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "core/setari.h"
#include "gendata/incalzire.h"
#include "gendata/registru.h"
#include "heating/bazaincalzire.h"
#include "payments/listaplata.h"
#include "platform/db/database.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetfile.h"
#include "reports/anexa7.h"
#include "reports/declaratiibas.h"
#include "reports/raport.h"
#include "platform/grid/pagefit.h"
#include "support/calcreader.h"
#include "support/stateincalzire.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>

using namespace kestrova;
using rapoarte::Mediu;

namespace {

// The pages' texts, split at the form feeds pdftotext ends them with.
QStringList pdfTexts(const QString& path)
{
    QStringList pages = test::pdfText(path).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The longest word of the column titles: the last of the rows the page
// setup repeats. Empty when the sheet repeats none.
QString wordOfTitles(const grid::Sheet& s)
{
    const grid::PageSettings& p = s.PageSetup();
    if (!p.HasRepeatRows() || p.RepeatLastRow >= s.Rows())
        return {};
    QString best;
    for (int c = 1; c < s.Cols(); ++c)
        for (const QString& w : s.text(p.RepeatLastRow, c).split(QRegularExpression(QStringLiteral("[\\s/,()]+"))))
            if (w.size() > best.size())
                best = w;
    return best;
}

// The longest word of the last shown row above the closing rows (the last
// record); empty when the sheet declares no closing rows.
QString wordOfLastRecord(const grid::Sheet& s)
{
    int r = s.PageSetup().FooterRow - 1;
    while (r >= 1 && s.RowHasOwnHeight(r) && s.RowHeight(r) <= 0)
        --r;
    if (s.PageSetup().FooterRow < 2 || r < 1)
        return {};
    QString best;
    for (int c = 1; c < s.Cols(); ++c)
        if (s.columnWidth(c) > 0)
            for (const QString& w : s.text(r, c).split(QRegularExpression(QStringLiteral("[\\s/,()]+"))))
                if (w.size() > best.size())
                    best = w;
    return best;
}

struct Workbook {
    QString file;   // written into the work folder
    grid::Sheet sheet;
};

struct Report {
    QString name;
    int gridPages = 0;
    QString gridWord; // a word of the grid's column titles
    std::vector<Workbook> books;
};

class PaginiExport : public ::testing::Test {
protected:
    test::TempFolder dir;
    test::ScopedUi sui;
    std::unique_ptr<ScopedBD> bd;
    std::vector<Report> reports;

    void SetUp() override
    {
        ResetGlobals();
        InitLuni();
        CaleAplicatie = dir.path();
        // The settings a new program folder starts with (fonts, row heights).
        FileIniHelper ini;
        CitesteSetari(ini);
        setariInMemorie().CaleBD = dir.path();
        QDir().mkpath(dir.file(QStringLiteral("Acte")));
        for (const char* name : {"Acte/Borderou_beneficiari.cel", "Acte/ANEXA7.cel"})
            QFile::copy(test::dataDir() + u'/' + QLatin1String(name), dir.file(QLatin1String(name)));
        gendata::Optiuni o;
        o.familii = 160;
        const QString file = gendata::CreeazaRegistru(dir.path(), o);
        bd = std::make_unique<ScopedBD>(file);
        // Every state changed in the working month: the borderou of the
        // changes lists the whole register.
        const QDate azi = QDate::currentDate();
        BD().exec(QStringLiteral("UPDATE Cereri SET DataStare = ?"), {QDate(azi.year(), azi.month(), 1)});
    }
    void TearDown() override
    {
        bd.reset();
        ResetGlobals();
    }

    // The grid's pages and a word of its titles; the grid must head every
    // page after the first with its repeated rows.
    Report fromGrid(const QString& name, const grid::Sheet& g)
    {
        Report r;
        r.name = name;
        r.gridPages = grid::pageCount(g);
        r.gridWord = wordOfTitles(g);
        // To look at the pages: the grid's print and the workbooks' PDFs
        // are kept in the folder this names.
        if (const QString keep = qEnvironmentVariable("KESTROVA_PAGINI"); !keep.isEmpty())
            grid::renderPdf(QDir(keep).filePath(QStringLiteral("r%1_grila.pdf").arg(reports.size(), 2, 10, QLatin1Char('0'))), g);
        if (r.gridPages > 1) {
            EXPECT_FALSE(r.gridWord.isEmpty()) << name.toStdString() << ": the grid repeats no column titles";
            grid::SheetGeometry geo;
            geo.build(g);
            const auto pages = grid::paginate(g, geo, grid::printableSize(g.PageSetup()));
            for (size_t i = 1; i < pages.size(); ++i)
                EXPECT_TRUE(pages[i].repeat) << name.toStdString() << ": grid page " << i + 1 << " has no titles";
        }
        return r;
    }
    void add(Report r, grid::Sheet xlsx, grid::Sheet ods)
    {
        const QString base = QStringLiteral("r%1").arg(reports.size(), 2, 10, QLatin1Char('0'));
        r.books.push_back({dir.file(base + QStringLiteral("_x.xlsx")), std::move(xlsx)});
        r.books.push_back({dir.file(base + QStringLiteral("_o.ods")), std::move(ods)});
        reports.push_back(std::move(r));
    }

    void reportsWindow()
    {
        rapoarte::OptiuniRaport o;
        const QDate azi = QDate::currentDate();
        o.luna = azi.month();
        o.an = azi.year();
        o.nrLuni = QStringLiteral("0");
        o.stari = {1, 2, 3, 4, 5, 6, 7, 8};
        o.nrBorderou = QStringLiteral("12");
        o.dataBorderou = azi;
        o.formatPagina = 1;
        o.portret = false;
        for (const rapoarte::DescriereRaport& d : rapoarte::TabelRapoarte()) {
            if (!d.constructor)
                continue;
            SCOPED_TRACE(d.text.toStdString());
            o.tip = int(d.tip);
            // The grid, set up as the window sets it before a print.
            grid::Sheet g;
            grid::InitGrid(g, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowRaport);
            ASSERT_TRUE(d.constructor(BD(), g, Mediu::Grila, o));
            grid::SetarePaginaGrid(g, {QString(), o.formatPagina, o.portret});
            Report r = fromGrid(d.text, g);
            // The workbook of the other office programs: the type's own
            // workbook version (the fixed borderou's too) or the grid version.
            grid::Sheet x;
            const Mediu mediu = d.exportator ? Mediu::Foaie : d.mediuExport;
            if (mediu == Mediu::Grila)
                grid::InitGrid(x, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowRaport);
            ASSERT_TRUE(d.constructor(BD(), x, mediu, o));
            grid::SetarePaginaExcel(x, o.formatPagina, o.portret);
            // LibreOffice: a copy of the grid, except for the types that
            // write their own workbook.
            grid::Sheet ods = x;
            if (!d.exportator && d.codAnexa == 0 && !d.foaieProprie) {
                ods = g;
                grid::SetarePaginaExcel(ods, o.formatPagina, o.portret);
            }
            add(std::move(r), std::move(x), std::move(ods));
        }
    }

    // Annex 7 (the grid from its template, and its workbook) and the two
    // statements of the beneficiaries (workbooks only, fitted as the export
    // fits them).
    void annex7AndStatements()
    {
        // Every application in payment since long, with workers on record:
        // each member not exempt is listed.
        BD().exec(QStringLiteral("UPDATE Cereri SET NrLucratori = 1, Stare = 2, Cuantum = 100, "
                                 "DataStart = '2000-01-01', DataStop = NULL"));
        rapoarte::OptiuniRaport o;
        const QDate azi = QDate::currentDate();
        o.luna = azi.month();
        o.an = azi.year();
        o.formatPagina = 1;
        o.portret = true;
        grid::Sheet g;
        grid::InitGrid(g, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowRaport);
        ASSERT_TRUE(rapoarte::Anexa7(BD(), g, Mediu::Grila, o));
        grid::SetarePaginaGrid(g, {QString(), o.formatPagina, o.portret});
        Report r = fromGrid(QStringLiteral("Anexa 7"), g);
        EXPECT_GT(r.gridPages, 1);
        grid::Sheet x;
        ASSERT_TRUE(rapoarte::Anexa7(BD(), x, Mediu::Foaie, o));
        grid::SetarePaginaExcel(x, o.formatPagina, o.portret);
        grid::fitColumnsToPage(x, true, true);
        add(std::move(r), x, x);
        for (const rapoarte::DeclaratieBAS d : {rapoarte::DeclaratieBAS::A23, rapoarte::DeclaratieBAS::A25}) {
            grid::Sheet f = rapoarte::ConstruiesteDeclaratie(BD(), d);
            grid::fitColumnsToPage(f, true, true);
            Report s = fromGrid(rapoarte::NumeDeclaratie(d), f);
            EXPECT_GT(s.gridPages, 1);
            add(std::move(s), f, f);
        }
    }

    void paymentList()
    {
        plati::OptiuniListaPlata o;
        o.stare = 0;
        o.textStare = plati::StariListaPlata().value(0);
        o.tip = 0;
        o.luna = QDate::currentDate().month();
        o.an = QDate::currentDate().year();
        grid::Sheet g;
        grid::InitGrid(g, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowBorderou);
        ASSERT_TRUE(plati::ListaPlata(BD(), g, Mediu::Grila, o));
        grid::SetarePaginaGrid(g, {QString(), 1, false});
        Report r = fromGrid(QStringLiteral("Lista de plata"), g);
        grid::Sheet f;
        ASSERT_TRUE(plati::ListaPlata(BD(), f, Mediu::Foaie, o));
        grid::SetarePaginaExcel(f, 1, true);
        grid::orientByShape(f);
        add(std::move(r), f, f);
    }

    void heating()
    {
        using namespace incalzire;
        const QString folder = dir.file(QStringLiteral("incalzire"));
        QDir().mkpath(folder);
        gendata::OptiuniIncalzire oi;
        oi.cereri = 600;
        oi.lunaUnica = 1;
        gendata::CreeazaIncalzire(folder, oi);
        Database inc;
        inc.open(CaleFisier(folder));
        ParametriSelectie p;
        p.sesiune = 2;
        p.luna = 1;
        p.ordine1 = 3;
        for (test::StatTiparit& s : test::StateIncalzire(inc, p, gendata::AnSesiuneActiva(QDate::currentDate()), true)) {
            if (!s.foaie)
                continue; // a kind without a workbook
            grid::Sheet f = std::move(*s.foaie);
            add(fromGrid(s.nume, s.grila), f, f);
        }
        inc.close();
    }
};

} // namespace

TEST_F(PaginiExport, WorkbooksPrintLikeTheirGridWithTitlesOnEveryPage)
{
    reportsWindow();
    paymentList();
    heating();
    annex7AndStatements();
    ASSERT_FALSE(HasFatalFailure());

    QStringList files;
    for (Report& r : reports)
        for (Workbook& b : r.books) {
            const sheetfile::Format format = b.file.endsWith(QLatin1String(".ods")) ? sheetfile::Format::Ods
                                                                                  : sheetfile::Format::Xlsx;
            ASSERT_TRUE(sheetfile::Scrie(b.sheet, b.file, format).ok) << b.file.toStdString();
            files << b.file;
        }
    const QString error = test::convertWithCalc(files, dir.path(), QStringLiteral("pdf"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    if (const QString keep = qEnvironmentVariable("KESTROVA_PAGINI"); !keep.isEmpty())
        for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("*.pdf")}))
            QFile::copy(dir.file(f), QDir(keep).filePath(f));

    int several = 0;
    int closing = 0; // workbooks with closing rows
    for (const Report& r : reports) {
        for (const Workbook& b : r.books) {
            const QString pdf = dir.file(QFileInfo(b.file).completeBaseName() + QStringLiteral(".pdf"));
            const int pages = test::pdfPages(pdf);
            const QString where = r.name + u' ' + QFileInfo(b.file).suffix();
            std::printf("%-60s grid %4d  %s %4d (own %d)\n", qPrintable(r.name), r.gridPages, qPrintable(QFileInfo(b.file).suffix()),
                        pages, grid::pageCount(b.sheet));
            EXPECT_GE(pages, 1) << where.toStdString();
            EXPECT_LE(pages, std::max(1.0, std::floor(1.3 * r.gridPages))) << where.toStdString();
            if (const QString last = wordOfLastRecord(b.sheet); !last.isEmpty() && pages >= 1) {
                ++closing;
                EXPECT_TRUE(test::pdfText(pdf, pages, pages).contains(last))
                    << where.toStdString() << ": the closing rows stand alone on page " << pages << " (no \""
                    << last.toStdString() << "\")";
            }
            if (pages <= 1)
                continue;
            ++several;
            const QString word = wordOfTitles(b.sheet);
            EXPECT_FALSE(word.isEmpty()) << where.toStdString() << ": the workbook repeats no column titles";
            if (word.isEmpty())
                continue;
            const QStringList texts = pdfTexts(pdf);
            for (int i = 0; i < texts.size(); ++i)
                EXPECT_TRUE(texts[i].contains(word))
                    << where.toStdString() << ": page " << i + 1 << " lacks \"" << word.toStdString() << '"';
        }
    }
    // The register is big enough for lists of several pages.
    EXPECT_GE(several, 10);
    EXPECT_GE(closing, 10);
}
