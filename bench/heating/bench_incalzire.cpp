// The wood centralizer (mode 3) of a heating-aid database with 20,000 wood
// applications in the active month, laid out in a shown grid as the window
// does it, beside its selection query stepped through with SQLite's C API
// alone; and the payment statement written as an .xlsx workbook beside its
// bare SELECT and the same cells written by libxlsxwriter alone.

#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "gendata/incalzire.h"
#include "heating/bazaincalzire.h"
#include "heating/statincalzire.h"
#include "heating/variante.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/sheetfile/sheetfile.h"

#include "interogarebruta.h"
#include "marcaapeluri.h"
#include "scrierebruta.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrova;
using namespace kestrova::incalzire;

namespace {

constexpr int kLuna = 1;

// The heating-aid database of `lemne` wood applications, a system database
// with its town hall beside it as BD(), and the selection of mode 3.
struct Date {
    QTemporaryDir dir;
    std::unique_ptr<ScopedBD> bd;
    Database inc;
    ParametriSelectie p;
    explicit Date(int lemne)
    {
        const QString folder = gendata::IncalzireCache(lemne, kLuna);
        bd = std::make_unique<ScopedBD>(CreeazaBazaNoua(dir.path()));
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Judet, Localitate, Primar) VALUES ('Braila', 'Vadeni', 'Ionescu Vasile')"));
        inc.open(CaleFisier(folder));
        p.sesiune = 2;
        p.luna = kLuna;
        p.ordine1 = 3; // Nume
    }
};

void StatLemneInGrila(benchmark::State& state)
{
    Date d(static_cast<int>(state.range(0)));
    Grid g;
    g.resize(1400, 900);
    g.show();
    int n = 0;
    for (auto _ : state) {
        n = AfisStatLemne(g, Stat::Centralizator, d.inc, d.p);
        g.viewport()->repaint();
    }
    state.counters["randuri"] = n;
}
BENCHMARK(StatLemneInGrila)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

void InterogareStatLemne(benchmark::State& state)
{
    Date d(static_cast<int>(state.range(0)));
    const Interogare q = incalzire::InterogareStatLemne(Stat::Centralizator, d.p);
    QVariantList parametri;
    for (const Param& x : q.params)
        parametri << x.value();
    bench::ConexiuneBruta c(d.inc.file());
    qint64 n = 0;
    for (auto _ : state)
        if ((n = c.Parcurge(q.sql, parametri)) < 0)
            state.SkipWithError("query failed");
    state.counters["randuri"] = double(n);
}
BENCHMARK(InterogareStatLemne)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The file calls of the centralizer's read, one period and two, each
// between the marks of bench::MarcaApeluri (strace; bench/README.md, "File
// calls"): its rows, with what its check and its second period need.
void CitireStatLemne(benchmark::State& state)
{
    Date d(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const bench::MarcaApeluri marca;
        benchmark::DoNotOptimize(SqlStatLemne(d.inc, Stat::Centralizator, d.p));
    }
}
BENCHMARK(CitireStatLemne)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

void CitireStatLemne2Perioade(benchmark::State& state)
{
    Date d(static_cast<int>(state.range(0)));
    ContextStat c;
    c.bd = &d.inc;
    c.selectie = d.p;
    c.anActiv = 2007;
    for (auto _ : state) {
        grid::Sheet foaie;
        const bench::MarcaApeluri marca;
        benchmark::DoNotOptimize(AfisStatLemne2Perioade(Stat::Centralizator, c, foaie));
    }
}
BENCHMARK(CitireStatLemne2Perioade)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

void StatLemneXlsx(benchmark::State& state)
{
    Date d(static_cast<int>(state.range(0)));
    const QString fisier = d.dir.filePath(QStringLiteral("stat.xlsx"));
    for (auto _ : state) {
        const auto f = FoaieStatLemne(Stat::Plata, d.inc, d.p);
        if (!f || !sheetfile::ScrieXlsx(*f, fisier))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(StatLemneXlsx)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare export: the statement's SELECT with SQLite's C API and the same
// cells written by libxlsxwriter alone.
void StatLemneXlsxBrut(benchmark::State& state)
{
    Date d(static_cast<int>(state.range(0)));
    const QString fisier = d.dir.filePath(QStringLiteral("simplu.xlsx"));
    const auto f = FoaieStatLemne(Stat::Plata, d.inc, d.p);
    if (!f) {
        state.SkipWithError("no statement");
        return;
    }
    const bench::CeluleBrute celule = bench::CeluleFoii(*f);
    const Interogare q = incalzire::InterogareStatLemne(Stat::Plata, d.p);
    QVariantList parametri;
    for (const Param& x : q.params)
        parametri << x.value();
    bench::ConexiuneBruta c(d.inc.file());
    for (auto _ : state) {
        c.Parcurge(q.sql, parametri);
        if (!bench::ScrieXlsxBrut(celule, fisier))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(StatLemneXlsxBrut)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
