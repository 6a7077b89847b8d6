// "Toate cererile" ordered by name over the large register: built into a
// shown report grid beside the same SELECT stepped through with SQLite's C
// API alone, and written as an .xlsx file (query, sheet, file) beside the
// bare SELECT and the same cells written by libxlsxwriter alone.

#include "ingrila.h"
#include "core/globals.h"
#include "gendata/registru.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/sheetfile/sheetfile.h"
#include "reports/raport.h"

#include "interogarebruta.h"
#include "scrierebruta.h"
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

// The list's own selection, ordered by the holder's name.
const QString InterogareCereri = QStringLiteral(
    "SELECT C.CerereID, C.NrCerere, C.DataCerere, C.NrCopii, F.NrDosar, F.Localitate, F.Strada,"
    " F.Nr, F.Sc, F.Ap, M.Nume, M.Prenume, M.CNP"
    " FROM Cereri AS C JOIN Familii AS F ON F.FamilieID = C.CerereID"
    " JOIN Membrii AS M ON M.MembruID = C.MembruID1 WHERE 1 = 1 ORDER BY M.Nume, M.Prenume, C.CerereID");

QString fisierRegistru(int familii)
{
    return QDir(gendata::RegistruCache(familii)).filePath(QStringLiteral("Kestrova105.mdb"));
}

rapoarte::OptiuniRaport optiuni()
{
    rapoarte::OptiuniRaport o;
    o.tip = 0;
    o.ordine0 = 2; // "Nume, Prenume"
    o.luna = 3;
    o.an = 2024;
    return o;
}

struct Registru {
    explicit Registru(int familii) : bd(fisierRegistru(familii))
    {
        InitLuni();
        setariInMemorie().StrSat = QStringLiteral("str.");
    }
    ScopedBD bd;
};

// The list into a shown grid, as OK builds it.
void ToateCerereleInGrila(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    state.counters["randuri"] = bench::RaportInGrilaAfisata(state, rapoarte::ConstructorPentru(0), optiuni());
}
BENCHMARK(ToateCerereleInGrila)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare query: every value of every row read once.
void InterogareSimpla(benchmark::State& state)
{
    bench::ConexiuneBruta c(fisierRegistru(static_cast<int>(state.range(0))));
    qint64 randuri = 0;
    for (auto _ : state)
        randuri = c.Parcurge(InterogareCereri);
    state.counters["randuri"] = randuri;
}
BENCHMARK(InterogareSimpla)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same selection through BD().query, as the list reads it.
void InterogareBD(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    qsizetype randuri = 0;
    for (auto _ : state)
        randuri = BD().query(InterogareCereri).size();
    state.counters["randuri"] = double(randuri);
}
BENCHMARK(InterogareBD)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The export: the list into a scratch sheet and that sheet written as .xlsx.
void ToateCerereleXlsx(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    const rapoarte::Constructor lista = rapoarte::ConstructorPentru(0);
    const rapoarte::OptiuniRaport o = optiuni();
    QTemporaryDir dir;
    for (auto _ : state) {
        grid::Sheet foaie;
        lista(BD(), foaie, rapoarte::Mediu::Foaie, o);
        if (!sheetfile::ScrieXlsx(foaie, dir.filePath(QStringLiteral("cereri.xlsx"))))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(ToateCerereleXlsx)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare export: the same SELECT with SQLite's C API and the same cells
// written by libxlsxwriter alone.
void XlsxBrut(benchmark::State& state)
{
    grid::Sheet foaie;
    {
        Registru reg(static_cast<int>(state.range(0)));
        rapoarte::ConstructorPentru(0)(BD(), foaie, rapoarte::Mediu::Foaie, optiuni());
    }
    const bench::CeluleBrute celule = bench::CeluleFoii(foaie);
    bench::ConexiuneBruta c(fisierRegistru(static_cast<int>(state.range(0))));
    QTemporaryDir dir;
    for (auto _ : state) {
        c.Parcurge(InterogareCereri);
        if (!bench::ScrieXlsxBrut(celule, dir.filePath(QStringLiteral("cereri.xlsx"))))
            state.SkipWithError("write failed");
    }
    state.counters["randuri"] = foaie.Rows();
}
BENCHMARK(XlsxBrut)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
