// The payment list over the large register: every state and type, ordered
// by name then street, built into a shown grid as the window's OK builds it,
// beside the same SELECT stepped through with SQLite's C API alone; and the
// workbook version written as .xlsx (query, sheet, file) beside the bare
// SELECT and the same cells written by libxlsxwriter alone.

#include "ingrila.h"
#include "interogarebruta.h"
#include "marcaapeluri.h"
#include "scrierebruta.h"

#include "core/bd/createbd.h"
#include "core/globals.h"
#include "gendata/registru.h"
#include "payments/listaplata.h"
#include "platform/db/database.h"
#include "platform/sheetfile/sheetfile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

// The list's own selection: application, family and holder in one join,
// with the application's version for the check before the print.
const QString Interogare = QStringLiteral(
    "SELECT C.CerereID, C.NrCerere, C.DataCerere, C.Lege416, C.NrMembrii, C.NrCopii, C.Cuantum,"
    " M.Nume, M.Prenume, M.CNP, F.Localitate, F.Strada, F.Nr, F.Sc, F.Ap, C.Versiune"
    " FROM Cereri AS C JOIN Familii AS F ON F.FamilieID = C.FamilieID"
    " JOIN Membrii AS M ON M.MembruID = C.MembruID1 WHERE 1 = 1 ORDER BY M.Nume, F.Strada, C.CerereID");

plati::OptiuniListaPlata optiuni()
{
    plati::OptiuniListaPlata o;
    o.stare = 0;
    o.textStare = QStringLiteral("Toate cererile");
    o.tip = 0;
    o.ordine0 = 2; // "Nume"
    o.ordine1 = 3; // "Strada"
    o.luna = 3;
    o.an = 2024;
    return o;
}

// A private copy of the register brought to this version's schema (a
// register made before law 416 was kept lacks its column), every third
// application under law 416.
struct Registru {
    explicit Registru(int familii) : copie(familii)
    {
        ActualizareSchema(BD());
        BD().exec(QStringLiteral("UPDATE Cereri SET Lege416 = (CerereID % 3 = 0)"));
        setariInMemorie().HeightRowBorderou = 36;
    }
    gendata::CopieRegistru copie;
};

// As the payment list's window lays it out: the records read once with
// their applications' versions, the list made of them, then the check its
// print makes first (nothing changed: no question).
rapoarte::Constructor lista()
{
    return [](Database& db, grid::Sheet& foaie, rapoarte::Mediu mediu, const rapoarte::OptiuniRaport&) {
        plati::ListaPlataCitita citita = plati::CitesteListaPlata(db, optiuni());
        const bool facuta = plati::ListaPlata(db, foaie, mediu, citita);
        return citita.cereri.Acceptate(db, QStringLiteral("tiparirea"), QStringLiteral("nu s-a tiparit nimic")) && facuta;
    };
}

void ListaPlataInGrila(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    state.counters["randuri"] = bench::RaportInGrilaAfisata(state, lista(), {});
}

void InterogareListaPlata(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    bench::ConexiuneBruta c(BD().file());
    qint64 randuri = 0;
    for (auto _ : state)
        randuri = c.Parcurge(Interogare);
    state.counters["randuri"] = randuri;
}

void ListaPlataXlsx(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state) {
        grid::Sheet foaie;
        plati::ListaPlata(BD(), foaie, rapoarte::Mediu::Foaie, optiuni());
        if (!sheetfile::ScrieXlsx(foaie, dir.filePath(QStringLiteral("borderou.xlsx"))))
            state.SkipWithError("write failed");
    }
}

// The bare export: the same SELECT with SQLite's C API and the same cells
// written by libxlsxwriter alone.
void ListaPlataXlsxBrut(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    grid::Sheet foaie;
    plati::ListaPlata(BD(), foaie, rapoarte::Mediu::Foaie, optiuni());
    const bench::CeluleBrute celule = bench::CeluleFoii(foaie);
    bench::ConexiuneBruta c(BD().file());
    QTemporaryDir dir;
    for (auto _ : state) {
        c.Parcurge(Interogare);
        if (!bench::ScrieXlsxBrut(celule, dir.filePath(QStringLiteral("borderou.xlsx"))))
            state.SkipWithError("write failed");
    }
    state.counters["randuri"] = foaie.Rows();
}

// The file calls of the list's read (the layout's: its records with what
// the check needs) and of the check its print and export make first, each
// between the marks of bench::MarcaApeluri (strace; bench/README.md, "File
// calls"), nothing changed elsewhere meanwhile.
void CitireListaPlata(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const bench::MarcaApeluri marca;
        benchmark::DoNotOptimize(plati::CitesteListaPlata(BD(), optiuni()));
    }
}

void VerificareListaPlata(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    plati::ListaPlataCitita citita = plati::CitesteListaPlata(BD(), optiuni());
    // Laid out as the window lays it out: the town hall's data of its
    // heading are in the check too.
    grid::Sheet foaie;
    plati::ListaPlata(BD(), foaie, rapoarte::Mediu::Foaie, citita);
    for (auto _ : state) {
        const bench::MarcaApeluri marca;
        if (!citita.cereri.Acceptate(BD(), QStringLiteral("tiparirea"), QStringLiteral("nu s-a tiparit nimic")))
            state.SkipWithError("the check found a change");
    }
}

BENCHMARK(ListaPlataInGrila)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InterogareListaPlata)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ListaPlataXlsx)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ListaPlataXlsxBrut)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CitireListaPlata)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(VerificareListaPlata)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
