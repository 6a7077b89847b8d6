// The statistical report over a heating-aid database of 20,000 wood and
// 20,000 gas applications: drawn into a shown grid (scale, frame, counts,
// refresh, the visible rows painted) beside its count queries alone with
// SQLite's C API, and written as an .xlsx workbook beside the same queries
// and cells written by libxlsxwriter alone.

#include "core/raport/sesiune.h"
#include "gendata/incalzire.h"
#include "heating/anexa4.h"
#include "heating/bazaincalzire.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/sheetfile/sheetfile.h"

#include "interogarebruta.h"
#include "scrierebruta.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrova;
using namespace kestrova::incalzire;

namespace {

// The generated database and a town hall of its own.
struct Baza {
    explicit Baza(int cereri)
    {
        folder = gendata::IncalzireCache(cereri, 1);
        DeschideBaza(inc, folder);
        bd.open(tmp.filePath(QStringLiteral("Kestrova105.mdb")), Database::OpenMode::Create);
        bd.exec(QStringLiteral("CREATE TABLE DatePrimarie (Judet TEXT, Localitate TEXT, Primar TEXT)"));
        bd.exec(QStringLiteral("INSERT INTO DatePrimarie VALUES ('Olt', 'Valea Mare', 'Ion Popescu')"));
        sesiune = SesiuneCurenta(inc).value_or(Sesiune{});
    }
    OptiuniAnexa4 optiuni(int tip, int extrage = 0) const { return {tip, sesiune.id, extrage}; }

    QString folder;
    QTemporaryDir tmp;
    Database inc, bd;
    Sesiune sesiune;
};

const QDate Azi(2008, 1, 20);

// Kind 1 or 2 (first argument) with chkExtrage cleared or ticked (second).
void Anexa4InGrila(benchmark::State& state)
{
    Baza b(static_cast<int>(state.range(0)));
    const OptiuniAnexa4 o = b.optiuni(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    Grid g;
    g.resize(1400, 900);
    g.show();
    for (auto _ : state) {
        RaportAnexa4(b.inc, b.bd, g, Mediu::Grila, o, Azi);
        g.viewport()->repaint();
    }
    state.counters["total"] = g.Cell(65, 6).Text().toLongLong();
}
BENCHMARK(Anexa4InGrila)
    ->Args({20000, 1, 0})
    ->Args({20000, 2, 0})
    ->Args({20000, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The same counts: the report's grouped queries stepped through alone.
void InterogariAnexa4Brute(benchmark::State& state)
{
    Baza b(static_cast<int>(state.range(0)));
    const OptiuniAnexa4 o = b.optiuni(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    const BaremAnexa4 barem = IncarcaBarem(b.inc, o.tip, o.sesiune);
    const QList<InterogareAnexa4> interogari = InterogariAnexa4(o, barem, AnSezon(b.inc, o.sesiune));
    bench::ConexiuneBruta c(b.inc.file());
    qint64 randuri = 0;
    for (auto _ : state) {
        randuri = 0;
        for (const InterogareAnexa4& q : interogari) {
            QVariantList p;
            for (const Param& v : q.parametri)
                p << v.value();
            const qint64 n = c.Parcurge(q.sql, p);
            if (n < 0)
                state.SkipWithError("query failed");
            randuri += n;
        }
    }
    state.counters["interogari"] = interogari.size();
    state.counters["randuri"] = randuri;
}
BENCHMARK(InterogariAnexa4Brute)
    ->Args({20000, 1, 0})
    ->Args({20000, 2, 0})
    ->Args({20000, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The workbook: the report in a scratch sheet written as .xlsx.
void Anexa4Xlsx(benchmark::State& state)
{
    Baza b(static_cast<int>(state.range(0)));
    const OptiuniAnexa4 o = b.optiuni(1);
    QTemporaryDir dir;
    for (auto _ : state) {
        grid::Sheet foaie;
        RaportAnexa4(b.inc, b.bd, foaie, Mediu::Foaie, o, Azi);
        if (!sheetfile::ScrieXlsx(foaie, dir.filePath(QStringLiteral("anexa4.xlsx"))))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(Anexa4Xlsx)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bare workbook: the same count queries with SQLite's C API and the same
// cells written by libxlsxwriter alone.
void Anexa4XlsxBrut(benchmark::State& state)
{
    Baza b(static_cast<int>(state.range(0)));
    const OptiuniAnexa4 o = b.optiuni(1);
    grid::Sheet foaie;
    RaportAnexa4(b.inc, b.bd, foaie, Mediu::Foaie, o, Azi);
    const bench::CeluleBrute celule = bench::CeluleFoii(foaie);
    const BaremAnexa4 barem = IncarcaBarem(b.inc, o.tip, o.sesiune);
    const QList<InterogareAnexa4> interogari = InterogariAnexa4(o, barem, AnSezon(b.inc, o.sesiune));
    bench::ConexiuneBruta c(b.inc.file());
    QTemporaryDir dir;
    for (auto _ : state) {
        for (const InterogareAnexa4& q : interogari) {
            QVariantList p;
            for (const Param& v : q.parametri)
                p << v.value();
            c.Parcurge(q.sql, p);
        }
        if (!bench::ScrieXlsxBrut(celule, dir.filePath(QStringLiteral("anexa4.xlsx"))))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(Anexa4XlsxBrut)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
