// The decision annexes over the large register whose applications all
// changed state in the working month: annex 3 of new rights and resumptions
// into a shown report grid beside its bare query stepped through on a QtSql
// connection of its own, and annex 4 of every change written as an .xlsx
// file beside the bare query of that code.

#include "ingrila.h"
#include "registrumartie.h"
#include "core/globals.h"
#include "gendata/registru.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/grid/raportgrid.h"
#include "platform/sheetfile/sheetfile.h"
#include "reports/anexe34.h"

#include "interogarebruta.h"
#include "scrierebruta.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

using Registru = bench::RegistruMartie;

rapoarte::OptiuniRaport optiuni()
{
    return bench::OptiuniMartie();
}

// The options with the ordering combos of the benchmark's arguments 1 and 2.
rapoarte::OptiuniRaport optiuniOrdonate(const benchmark::State& state)
{
    rapoarte::OptiuniRaport o = optiuni();
    o.ordine0 = static_cast<int>(state.range(1));
    o.ordine1 = static_cast<int>(state.range(2));
    return o;
}

// The register's size, then each ordering the window offers: the order of
// entry (the default), "NrCerere", "Nume, Prenume", "Strada", and "Strada"
// then "Nr".
void Ordonari(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"", "ord0", "ord1"});
    for (const auto& [ordine0, ordine1] : {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 4}})
        b->Args({50000, ordine0, ordine1});
}

// The annex's query alone: every value of every row read once.
int interogareSimpla(const QString& fisier, int cod, benchmark::State& state,
                     const rapoarte::OptiuniRaport& o = optiuni())
{
    const rapoarte::InterogareAnexa q = rapoarte::Interogare(cod, o);
    QVariantList parametri;
    for (const Param& p : q.parametri)
        parametri << p.value();
    bench::ConexiuneBruta c(fisier);
    qint64 randuri = 0;
    for (auto _ : state)
        if ((randuri = c.Parcurge(q.sql, parametri)) < 0)
            state.SkipWithError("query failed");
    return static_cast<int>(randuri);
}

// Annex 3 (code 1) into a shown grid, as OK builds it, in each ordering.
void Anexa3InGrila(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    const rapoarte::Constructor anexa = [](Database& db, grid::Sheet& foaie, rapoarte::Mediu, const rapoarte::OptiuniRaport& o) {
        return rapoarte::RaportAnexa34Nou(db, foaie, o, 1);
    };
    // Built once before the measure, so that the order of entry, measured
    // first, does not alone pay for the register's pages read from the disk.
    {
        grid::Sheet foaie;
        anexa(BD(), foaie, rapoarte::Mediu::Grila, optiuniOrdonate(state));
    }
    state.counters["randuri"] = bench::RaportInGrilaAfisata(state, anexa, optiuniOrdonate(state)) - 22;
}
BENCHMARK(Anexa3InGrila)->Apply(Ordonari)->Unit(benchmark::kMillisecond)->Iterations(3);

void InterogareAnexa3(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    state.counters["randuri"] = interogareSimpla(reg.fisier(), 1, state, optiuniOrdonate(state));
}
BENCHMARK(InterogareAnexa3)->Apply(Ordonari)->Unit(benchmark::kMillisecond)->Iterations(3);

// Annex 4 of every change (code 6): the workbook version in a scratch sheet
// written as .xlsx.
void Anexa4Xlsx(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    const rapoarte::OptiuniRaport o = optiuni();
    QTemporaryDir dir;
    int randuri = 0;
    for (auto _ : state) {
        grid::Sheet foaie;
        rapoarte::ExportAnexa34Nou(BD(), foaie, o, 6);
        if (!sheetfile::ScrieXlsx(foaie, dir.filePath(QStringLiteral("anexa4.xlsx"))))
            state.SkipWithError("write failed");
        randuri = foaie.Rows() - 22;
    }
    state.counters["randuri"] = randuri;
}
BENCHMARK(Anexa4Xlsx)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

void InterogareAnexa4(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    state.counters["randuri"] = interogareSimpla(reg.fisier(), 6, state);
}
BENCHMARK(InterogareAnexa4)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare export of annex 4: its SELECT with SQLite's C API and the same
// cells written by libxlsxwriter alone.
void Anexa4XlsxBrut(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    grid::Sheet foaie;
    rapoarte::ExportAnexa34Nou(BD(), foaie, optiuni(), 6);
    const bench::CeluleBrute celule = bench::CeluleFoii(foaie);
    const rapoarte::InterogareAnexa q = rapoarte::Interogare(6, optiuni());
    QVariantList parametri;
    for (const Param& p : q.parametri)
        parametri << p.value();
    bench::ConexiuneBruta c(reg.fisier());
    QTemporaryDir dir;
    for (auto _ : state) {
        c.Parcurge(q.sql, parametri);
        if (!bench::ScrieXlsxBrut(celule, dir.filePath(QStringLiteral("anexa4.xlsx"))))
            state.SkipWithError("write failed");
    }
    state.counters["randuri"] = foaie.Rows() - 22;
}
BENCHMARK(Anexa4XlsxBrut)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
