// The print preview of the largest list, "Lista membrii" over the 50,000-
// family register (thousands of pages): the time until the preview holds its
// pages, and the process's memory before the preview, while it is open and
// after it closed; the preview cancelled from its progress window; and, as
// the baseline, the same pages written to a PDF file.

#include "core/globals.h"
#include "gendata/registru.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/grid/raportgrid.h"
#include "platform/ui/ui.h"
#include "reports/raport.h"
#include "scriptedui/scriptedui.h"

#include "memorie.h"
#include "scrierebruta.h"
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

constexpr int TipMembrii = 21;

using bench::Memorie;
using bench::memorie;
using bench::resetVarf;

// The members list ordered by "Nume, Prenume" in a shown report grid, its
// page set up as the reports window sets it (A4 landscape).
struct ListaInGrila {
    explicit ListaInGrila(int familii)
        : bd(QDir(gendata::RegistruCache(familii)).filePath(QStringLiteral("Kestrova105.mdb")))
    {
        InitLuni();
        setariInMemorie().StrSat = QStringLiteral("str.");
        rapoarte::OptiuniRaport o;
        o.tip = TipMembrii;
        o.ordine0 = 2;
        o.luna = 3;
        o.an = 2024;
        g.resize(1400, 900);
        g.show();
        grid::InitGrid(g, 10, false, setari().HeightRowRaport);
        rapoarte::ConstructorPentru(TipMembrii)(BD(), g, rapoarte::Mediu::Grila, o);
        g.Refresh();
        g.SetAutoRedraw(true);
        grid::SetarePaginaGrid(g, {QString(), 1, false});
    }
    ScopedBD bd;
    Grid g;
};

ScriptedUi& scriptedUi() { return static_cast<ScriptedUi&>(ui()); }

// "Vizualizare": the preview opened (its pages drawn as it shows), looked at,
// closed. `renuntLa` > 0: the clerk cancels the progress window at that page.
void Previzualizare(benchmark::State& state, int renuntLa)
{
    ListaInGrila lista(static_cast<int>(state.range(0)));
    Memorie inainte, deschisa, dupa;
    int pagini = 0;
    double arata_ms = 0;
    QElapsedTimer t;
    scriptedUi().onDialog(QStringLiteral("PrintPreview"), [&](QDialog& d) {
        arata_ms += t.nsecsElapsed() / 1e6;
        if (auto* v = d.findChild<QPrintPreviewWidget*>())
            pagini = v->pageCount();
        deschisa = memorie();
        d.reject();
        return d.result();
    });
    for (auto _ : state) {
        state.PauseTiming();
        scriptedUi().clear();
        if (renuntLa > 0)
            scriptedUi().cancelProgressAt(renuntLa);
        resetVarf();
        inainte = memorie();
        state.ResumeTiming();
        t.start();
        lista.g.PrintPreview(100);
        state.PauseTiming();
        dupa = memorie();
        state.ResumeTiming();
    }
    scriptedUi().clear();
    state.counters["pagini"] = pagini;
    state.counters["arata_ms"] = arata_ms / double(state.iterations());
    state.counters["inainte_MB"] = inainte.acum;
    state.counters["deschisa_MB"] = deschisa.acum;
    state.counters["varf_MB"] = dupa.varf;
    state.counters["dupa_MB"] = dupa.acum;
    state.counters["ramas_MB"] = dupa.acum - inainte.acum;
}

void PrevizualizareMembrii(benchmark::State& s) { Previzualizare(s, 0); }
void PrevizualizareMembriiRenunt(benchmark::State& s) { Previzualizare(s, 200); }

// Baseline: the same pages written to a PDF file.
void PdfMembrii(benchmark::State& state)
{
    ListaInGrila lista(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    Memorie inainte, dupa;
    for (auto _ : state) {
        state.PauseTiming();
        resetVarf();
        inainte = memorie();
        state.ResumeTiming();
        if (!lista.g.ExportPdf(dir.filePath(QStringLiteral("lista.pdf"))))
            state.SkipWithError("PDF not written");
        state.PauseTiming();
        dupa = memorie();
        state.ResumeTiming();
    }
    state.counters["inainte_MB"] = inainte.acum;
    state.counters["varf_MB"] = dupa.varf;
    state.counters["dupa_MB"] = dupa.acum;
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

// The page count alone, which the preview's progress window takes first.
void PaginiMembrii(benchmark::State& state)
{
    ListaInGrila lista(static_cast<int>(state.range(0)));
    int pagini = 0;
    for (auto _ : state)
        pagini = lista.g.PageCount();
    state.counters["pagini"] = pagini;
}

} // namespace

BENCHMARK(PaginiMembrii)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PrevizualizareMembrii)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PrevizualizareMembriiRenunt)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PdfMembrii)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PdfMembriiBrut)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
