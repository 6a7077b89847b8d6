// The certificate windows over a large register: the pupils' certificates
// window and the list of certificates that expire this month, each beside
// the bare query that returns the same rows. The register is the one of
// bench_mainwindow (made once by the register generator and kept in
// $KESTROVA_BENCH_DIR); it is only read.

#include "core/globals.h"
#include "gendata/registru.h"
#include "household/adeverintebd.h"
#include "household/frmadeverinte.h"
#include "household/frmlistaacteexpira.h"
#include "platform/db/database.h"
#include "scriptedui/scriptedui.h"

#include "interogarebruta.h"
#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kestrova;

namespace {

QString fisierRegistru(int familii)
{
    return QDir(gendata::RegistruCache(familii)).filePath(QStringLiteral("Kestrova105.mdb"));
}

// The program's globals and BD() over one register, for the life of the object.
class Registru {
public:
    explicit Registru(int familii)
    {
        ResetGlobals();
        InitLuni();
        setariInMemorie().CaleBD = gendata::RegistruCache(familii);
        lunaActivaInMemorie().Luna = 12;
        lunaActivaInMemorie().An = 2024;
        m_bd = std::make_unique<ScopedBD>(CaleFisierBD());
    }

private:
    std::unique_ptr<ScopedBD> m_bd;
};

// The pupils' window opened: the query, the rows with birth dates and ages, shown and painted.
void FereastraElevi(benchmark::State& state)
{
    Registru r(static_cast<int>(state.range(0)));
    int randuri = 0;
    for (auto _ : state) {
        frmAdeverinte f;
        f.show();
        f.lvwCereri->viewport()->repaint();
        randuri = f.lvwCereri->topLevelItemCount();
    }
    state.counters["randuri"] = randuri;
}
BENCHMARK(FereastraElevi)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The pupils' rows without the window: the query, and the birth date and age of each.
void RanduriElevi(benchmark::State& state)
{
    Registru r(static_cast<int>(state.range(0)));
    qsizetype n = 0;
    const QDate referinta = adeverinte::DataVarsta(lunaActiva().Luna, lunaActiva().An);
    for (auto _ : state) {
        const std::vector<adeverinte::Elev> elevi = adeverinte::Elevi();
        for (const adeverinte::Elev& e : elevi)
            benchmark::DoNotOptimize(adeverinte::Varsta(e.CNP, referinta));
        n = static_cast<qsizetype>(elevi.size());
    }
    state.counters["randuri"] = static_cast<double>(n);
}
BENCHMARK(RanduriElevi)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void InterogareElevi(benchmark::State& state)
{
    bench::ConexiuneBruta c(fisierRegistru(static_cast<int>(state.range(0))));
    qint64 n = 0;
    for (auto _ : state)
        n = c.Parcurge(adeverinte::SqlElevi());
    state.counters["randuri"] = static_cast<double>(n);
}
BENCHMARK(InterogareElevi)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The expiring list opened for this month: the query and the rows, shown and painted.
void ListaActeExpira(benchmark::State& state)
{
    Registru r(static_cast<int>(state.range(0)));
    int randuri = 0;
    for (auto _ : state) {
        frmListaActeExpira f;
        f.show();
        f.lstV->viewport()->repaint();
        randuri = f.lstV->topLevelItemCount();
    }
    state.counters["randuri"] = randuri;
}
BENCHMARK(ListaActeExpira)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void InterogareActe(benchmark::State& state)
{
    bench::ConexiuneBruta c(fisierRegistru(static_cast<int>(state.range(0))));
    const QDate azi = QDate::currentDate();
    const QDate prima(azi.year(), azi.month(), 1);
    const QVariantList luna{prima.toString(Qt::ISODate), prima.addMonths(1).addDays(-1).toString(Qt::ISODate)};
    qint64 n = 0;
    for (auto _ : state)
        n = c.Parcurge(adeverinte::SqlActeCareExpira(), luna);
    state.counters["randuri"] = static_cast<double>(n);
}
BENCHMARK(InterogareActe)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
