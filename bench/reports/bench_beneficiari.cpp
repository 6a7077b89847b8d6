// The centralised situation of the beneficiaries and the members list over
// the large register: each built into a shown report grid beside its two
// bare queries stepped through on a QtSql connection of their own, and each
// written as an .xlsx file (query, sheet, file) beside the file write alone.

#include "ingrila.h"
#include "core/globals.h"
#include "gendata/registru.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/sheetfile/sheetfile.h"
#include "reports/raport.h"

#include "interogarebruta.h"
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

constexpr int TipSituatie = 19, TipMembrii = 21;

// The reports' own selections: the applications with their holders and the
// members of those applications.
const QStringList InterogariSituatie = {
    QStringLiteral("SELECT C.CerereID, C.MembruID1, C.NrCerere, C.NrMembrii, M.Nume, M.Prenume, M.CNP"
                   " FROM Cereri AS C LEFT JOIN Membrii AS M ON M.MembruID = C.MembruID1"
                   " WHERE C.Stare IN (1,2,6,7,8,9) ORDER BY C.FamilieID, C.CerereID"),
    QStringLiteral("SELECT CM.CerereID, CM.MembruID, M.Nume, M.Prenume, M.CNP"
                   " FROM CereriMembrii AS CM JOIN Cereri AS C ON C.CerereID = CM.CerereID"
                   " LEFT JOIN Membrii AS M ON M.MembruID = CM.MembruID WHERE C.Stare IN (1,2,6,7,8,9)"
                   " ORDER BY CM.CerereID, CM.MembruID"),
};
const QStringList InterogariMembrii = {
    QStringLiteral("SELECT C.CerereID, F.Localitate, F.Strada, F.Nr, F.Bloc, F.Sc, F.Ap, F.NrDosar,"
                   " M.Nume, M.Prenume, M.CNP, M.NrBI"
                   " FROM Cereri AS C JOIN Familii AS F ON F.FamilieID = C.FamilieID"
                   " JOIN CereriMembrii AS CM ON CM.CerereID = C.CerereID AND CM.RudenieID = 1"
                   " LEFT JOIN Membrii AS M ON M.MembruID = CM.MembruID WHERE C.Stare IN (1,2,6,7,8)"
                   " ORDER BY M.Nume, M.Prenume, C.CerereID"),
    QStringLiteral("SELECT CM.CerereID, M.Nume, M.Prenume, M.CNP, M.NrBI"
                   " FROM CereriMembrii AS CM JOIN Cereri AS C ON C.CerereID = CM.CerereID"
                   " LEFT JOIN Membrii AS M ON M.MembruID = CM.MembruID"
                   " WHERE CM.RudenieID > 1 AND C.Stare IN (1,2,6,7,8)"
                   " ORDER BY CM.CerereID, M.Nume, M.Prenume, CM.MembruID"),
};

QString fisierRegistru(int familii)
{
    return QDir(gendata::RegistruCache(familii)).filePath(QStringLiteral("Kestrova105.mdb"));
}

rapoarte::OptiuniRaport optiuni(int tip)
{
    rapoarte::OptiuniRaport o;
    o.tip = tip;
    o.ordine0 = 2; // "Nume, Prenume" (the members list only)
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

// The report into a shown grid, as OK builds it.
void InGrila(benchmark::State& state, int tip)
{
    Registru reg(static_cast<int>(state.range(0)));
    state.counters["randuri"] = bench::RaportInGrilaAfisata(state, rapoarte::ConstructorPentru(tip), optiuni(tip));
}

// The bare queries: every value of every row read once.
void Interogari(benchmark::State& state, const QStringList& interogari)
{
    bench::ConexiuneBruta c(fisierRegistru(static_cast<int>(state.range(0))));
    qint64 randuri = 0;
    for (auto _ : state) {
        randuri = 0;
        for (const QString& sql : interogari)
            randuri += c.Parcurge(sql);
    }
    state.counters["randuri"] = randuri;
}

// The export: the report into a scratch sheet and that sheet written as .xlsx.
void Xlsx(benchmark::State& state, int tip)
{
    Registru reg(static_cast<int>(state.range(0)));
    const rapoarte::Constructor raport = rapoarte::ConstructorPentru(tip);
    const rapoarte::OptiuniRaport o = optiuni(tip);
    QTemporaryDir dir;
    for (auto _ : state) {
        grid::Sheet foaie;
        raport(BD(), foaie, rapoarte::Mediu::Foaie, o);
        if (!sheetfile::ScrieXlsx(foaie, dir.filePath(QStringLiteral("raport.xlsx"))))
            state.SkipWithError("write failed");
    }
}

// The file write alone, of the same sheet.
void ScrieXlsxSimplu(benchmark::State& state, int tip)
{
    grid::Sheet foaie;
    {
        Registru reg(static_cast<int>(state.range(0)));
        rapoarte::ConstructorPentru(tip)(BD(), foaie, rapoarte::Mediu::Foaie, optiuni(tip));
    }
    QTemporaryDir dir;
    for (auto _ : state)
        if (!sheetfile::ScrieXlsx(foaie, dir.filePath(QStringLiteral("raport.xlsx"))))
            state.SkipWithError("write failed");
    state.counters["randuri"] = foaie.Rows();
}

void SituatieInGrila(benchmark::State& s) { InGrila(s, TipSituatie); }
void SituatieInterogari(benchmark::State& s) { Interogari(s, InterogariSituatie); }
void SituatieXlsx(benchmark::State& s) { Xlsx(s, TipSituatie); }
void SituatieScrieXlsx(benchmark::State& s) { ScrieXlsxSimplu(s, TipSituatie); }
void MembriiInGrila(benchmark::State& s) { InGrila(s, TipMembrii); }
void MembriiInterogari(benchmark::State& s) { Interogari(s, InterogariMembrii); }
void MembriiXlsx(benchmark::State& s) { Xlsx(s, TipMembrii); }
void MembriiScrieXlsx(benchmark::State& s) { ScrieXlsxSimplu(s, TipMembrii); }

BENCHMARK(SituatieInGrila)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SituatieInterogari)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SituatieXlsx)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SituatieScrieXlsx)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MembriiInGrila)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MembriiInterogari)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MembriiXlsx)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MembriiScrieXlsx)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
