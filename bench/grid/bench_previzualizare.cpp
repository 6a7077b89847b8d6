// The print preview of the largest list, "Lista membrii" over the 50,000-
// family register (thousands of pages): the time until its first page is on
// the screen, and its memory above the program's own with the list in its
// grid, while it is open, at its peak and after it closed; the preview
// cancelled from its progress window; the same pages written to a PDF file;
// the page count alone, which the preview lays out first; and, with "Portret"
// ticked, how soon the clerk sees the progress window of that layout.

#include "core/globals.h"
#include "core/setari.h"
#include "platform/ini/fileinihelper.h"
#include "gendata/registru.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/grid/raportgrid.h"
#include "platform/ui/qtui.h"
#include "platform/ui/redamemoria.h"
#include "platform/ui/ui.h"
#include "reports/raport.h"
#include "scriptedui/scriptedui.h"

#include "memorie.h"
#include "scrierebruta.h"
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

constexpr int TipMembrii = 21;

using bench::Memorie;
using bench::memorie;
using bench::resetVarf;

// The settings the program starts with: those of the "setari105.ini" it
// writes in a new program folder (the report grid's row height 36, its
// font), read as the program reads them at start.
void SetariProgram()
{
    static QTemporaryDir program;
    CaleAplicatie = program.path();
    FileIniHelper ini;
    CitesteSetari(ini);
}

// The members list ordered by "Nume, Prenume" in a shown report grid, its
// page set up as the reports window sets it (A4 landscape, or upright with
// "Portret" ticked), with the program's settings.
struct ListaInGrila {
    explicit ListaInGrila(int familii, bool portret = false)
        : bd(QDir(gendata::RegistruCache(familii)).filePath(QStringLiteral("Kestrova105.mdb")))
    {
        InitLuni();
        SetariProgram();
        setariInMemorie().StrSat = QStringLiteral("str.");
        rapoarte::OptiuniRaport o;
        o.tip = TipMembrii;
        o.ordine0 = 2;
        o.luna = 3;
        o.an = 2024;
        g.resize(1400, 900);
        g.show();
        grid::InitGrid(g, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowRaport);
        rapoarte::ConstructorPentru(TipMembrii)(BD(), g, rapoarte::Mediu::Grila, o);
        g.Refresh();
        g.SetAutoRedraw(true);
        grid::SetarePaginaGrid(g, {QString(), 1, portret});
    }
    ScopedBD bd;
    Grid g;
};

ScriptedUi& scriptedUi() { return static_cast<ScriptedUi&>(ui()); }

// The preview's view painted now, as the screen shows it.
void Arata(QPrintPreviewWidget& v)
{
    if (auto* vedere = v.findChild<QGraphicsView*>())
        vedere->viewport()->repaint();
}

// "Vizualizare": the preview opened and its first page painted, then the
// middle page and the last one, then closed. `renuntLa` > 0: the clerk
// cancels the progress window at that page and the preview closes.
// Of the last iteration: the time until the first page is on the screen;
// the baseline, the program with the list in its grid and no preview
// (measured just before, once the program has handed back what it freed,
// as the preview does when it closes); the preview's share above it with the
// first page shown, after the far pages, at its peak, and after it closed.
void Previzualizare(benchmark::State& state, int renuntLa)
{
    ListaInGrila lista(static_cast<int>(state.range(0)));
    Memorie inainte, primaPagina, ultimaPagina, dupa;
    int pagini = 0;
    double prima_ms = 0;
    QElapsedTimer t;
    scriptedUi().onDialog(QStringLiteral("PrintPreview"), [&](QDialog& d) {
        auto* v = d.findChild<QPrintPreviewWidget*>();
        if (!v)
            return d.result();
        Arata(*v);
        prima_ms = t.nsecsElapsed() / 1e6;
        pagini = v->pageCount();
        primaPagina = memorie();
        for (int pagina : {pagini / 2, pagini}) {
            v->setCurrentPage(pagina);
            Arata(*v);
        }
        ultimaPagina = memorie();
        d.reject();
        return d.result();
    });
    for (auto _ : state) {
        state.PauseTiming();
        scriptedUi().clear();
        if (renuntLa > 0)
            scriptedUi().cancelProgressAt(renuntLa);
        RedaMemoria();
        resetVarf();
        inainte = memorie();
        primaPagina = ultimaPagina = inainte;
        state.ResumeTiming();
        t.start();
        lista.g.PrintPreview(100);
        state.PauseTiming();
        dupa = memorie();
        state.ResumeTiming();
    }
    scriptedUi().clear();
    state.counters["pagini"] = pagini;
    state.counters["prima_pagina_ms"] = prima_ms;
    state.counters["program_MB"] = inainte.acum;
    state.counters["prima_pagina_MB"] = primaPagina.acum - inainte.acum;
    state.counters["ultima_pagina_MB"] = ultimaPagina.acum - inainte.acum;
    state.counters["varf_MB"] = dupa.varf - inainte.acum;
    state.counters["ramas_MB"] = dupa.acum - inainte.acum;
}

void PrevizualizareMembrii(benchmark::State& s) { Previzualizare(s, 0); }
void PrevizualizareMembriiRenunt(benchmark::State& s) { Previzualizare(s, 200); }

// "Vizualizare" with "Portret" ticked, in the program's own windows: the
// time until the progress window of the pages' layout is on the screen (the
// clerk then presses "Renunt" and the preview closes). Its baseline: the
// page count alone, the whole layout without a window.
void PrevizualizarePortretProgres(benchmark::State& state)
{
    ListaInGrila lista(static_cast<int>(state.range(0)), true);
    std::unique_ptr<Ui> scriptat = setUi(std::make_unique<QtUi>());
    double vazuta_ms = -1;
    QElapsedTimer t;
    QTimer priveste;
    priveste.setInterval(0);
    QObject::connect(&priveste, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible() && vazuta_ms < 0) {
                vazuta_ms = t.nsecsElapsed() / 1e6;
                p->cancel();
            }
    });
    for (auto _ : state) {
        vazuta_ms = -1;
        priveste.start();
        t.start();
        lista.g.PrintPreview(100);
        priveste.stop();
    }
    setUi(std::move(scriptat));
    state.counters["fereastra_ms"] = vazuta_ms;
}

// Baseline: the same pages written to a PDF file.
void PdfMembrii(benchmark::State& state)
{
    ListaInGrila lista(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    Memorie inainte, dupa;
    for (auto _ : state) {
        state.PauseTiming();
        RedaMemoria();
        resetVarf();
        inainte = memorie();
        state.ResumeTiming();
        if (!lista.g.ExportPdf(dir.filePath(QStringLiteral("lista.pdf"))))
            state.SkipWithError("PDF not written");
        state.PauseTiming();
        dupa = memorie();
        state.ResumeTiming();
    }
    state.counters["program_MB"] = inainte.acum;
    state.counters["varf_MB"] = dupa.varf - inainte.acum;
    state.counters["ramas_MB"] = dupa.acum - inainte.acum;
}

// The bare baseline: the same cells drawn by a bare QPainter on as many PDF
// pages.
void PdfMembriiBrut(benchmark::State& state)
{
    ListaInGrila lista(static_cast<int>(state.range(0)));
    const int pagini = lista.g.PageCount();
    const bench::CeluleBrute celule = bench::CeluleFoii(lista.g);
    QTemporaryDir dir;
    for (auto _ : state)
        if (!bench::PdfBrut(celule, pagini, dir.filePath(QStringLiteral("brut.pdf"))))
            state.SkipWithError("PDF not written");
    state.counters["pagini"] = pagini;
}

// The page count alone, which the preview lays out before its pages.
void Pagini(benchmark::State& state, bool portret)
{
    ListaInGrila lista(static_cast<int>(state.range(0)), portret);
    int pagini = 0;
    for (auto _ : state)
        pagini = lista.g.PageCount();
    state.counters["pagini"] = pagini;
}

void PaginiMembrii(benchmark::State& s) { Pagini(s, false); }
// Upright the columns share the page's width and the rows grow to the
// texts that now wrap: the whole list is measured again.
void PaginiMembriiPortret(benchmark::State& s) { Pagini(s, true); }

} // namespace

BENCHMARK(PaginiMembrii)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PaginiMembriiPortret)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PrevizualizarePortretProgres)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PrevizualizareMembrii)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PrevizualizareMembriiRenunt)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PdfMembrii)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PdfMembriiBrut)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
