// The import of another register (Intretinere -> "Import din alta baza de
// date...") of a large register into a new, empty one, beside the bare copy
// of the same tables: the copy's tables attached and copied with one
// INSERT ... SELECT each, in one transaction, into another new register.
//
// Each iteration imports into a fresh copy of the empty register; the bare
// copy is measured in the same iteration (outside the timed part), so the
// counter `raport` is the import's time over the bare copy's in one run.
// Memory is the process's resident size: `inainte_MB` before the import,
// `varf_MB` its highest during it, `ramas_MB` what the import still holds
// once it returned.
//
// The source is the benchmarks' register (gendata::RegistruCache, kept in
// $KESTROVA_BENCH_DIR).

#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "core/setari.h"
#include "gendata/registru.h"
#include "interogarebruta.h"
#include "memorie.h"
#include "platform/db/database.h"
#include "import/importbd.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

// The tables the import writes.
const char* const Tabele[] = {"Membrii", "Familii", "Cereri", "CereriMembrii", "Venituri", "BifeText", "Locuinte",
                              "CMIesiti", "Anchete", "Dispozitii", "Adeverinte", "IstoricCereri"};

// A new, empty register made once; each import goes into a fresh copy of it.
class RegistruGol {
public:
    RegistruGol()
    {
        const QString folder = m_dir.filePath(QStringLiteral("sablon"));
        QDir().mkpath(folder);
        m_sablon = CreeazaBazaNoua(folder);
    }
    // A fresh copy in its own folder; its path.
    QString copie()
    {
        const QString folder = m_dir.filePath(QStringLiteral("gol%1").arg(++m_nr));
        QDir().mkpath(folder);
        const QString f = QDir(folder).filePath(QStringLiteral("Kestrova105.mdb"));
        QFile::copy(m_sablon, f);
        return f;
    }

private:
    QTemporaryDir m_dir;
    QString m_sablon;
    int m_nr = 0;
};

// The bare copy: every row of the tables, as they are, in one transaction,
// with SQLite's C API alone. Kept out of line, so that an instruction count
// can name it.
[[gnu::noinline]] double CopiereSimpla(const QString& sursa, const QString& tinta)
{
    QElapsedTimer t;
    t.start();
    {
        bench::ConexiuneBruta db(tinta);
        db.Executa(QStringLiteral("PRAGMA synchronous = FULL"));
        db.Executa(QStringLiteral("ATTACH DATABASE ? AS sursa"), {sursa});
        db.Executa(QStringLiteral("BEGIN IMMEDIATE"));
        for (const char* tabela : Tabele) {
            QStringList coloane;
            const bench::ConexiuneBruta::Tabel comune =
                db.Citeste(QStringLiteral("SELECT name FROM pragma_table_info('%1', 'main') WHERE name IN "
                                          "(SELECT name FROM pragma_table_info('%1', 'sursa'))")
                               .arg(QString::fromLatin1(tabela)));
            for (const QVariantList& r : comune.randuri)
                coloane << QStringLiteral("\"%1\"").arg(r.value(0).toString());
            db.Executa(QStringLiteral("INSERT INTO main.\"%1\" (%2) SELECT %2 FROM sursa.\"%1\"")
                           .arg(QString::fromLatin1(tabela), coloane.join(QStringLiteral(", "))));
        }
        db.Executa(QStringLiteral("COMMIT"));
    }
    return t.nsecsElapsed() / 1e9;
}

void ImportRegistru(benchmark::State& state)
{
    const QString sursa =
        QDir(gendata::RegistruCache(static_cast<int>(state.range(0)))).filePath(QStringLiteral("Kestrova105.mdb"));
    ResetGlobals();
    InitLuni();
    RegistruGol gol;
    double import = 0, simplu = 0;
    bench::Memorie inainte, dupa;
    RezultatImport r;
    for (auto _ : state) {
        state.PauseTiming();
        simplu += CopiereSimpla(sursa, gol.copie());
        const QString tinta = gol.copie();
        setariInMemorie().CaleBD = QFileInfo(tinta).absolutePath();
        BD().open(tinta);
        bench::resetVarf();
        inainte = bench::memorie();
        QElapsedTimer t;
        t.start();
        state.ResumeTiming();
        r = ImportaBaza(BD(), sursa);
        state.PauseTiming();
        import += t.nsecsElapsed() / 1e9;
        dupa = bench::memorie();
        BD().close();
        state.ResumeTiming();
        if (r.stare != RezultatImport::Stare::Importat) {
            state.SkipWithError(qPrintable(QStringLiteral("the import did not complete: ") + r.motiv));
            break;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["familii"] = r.Dosare;
    state.counters["persoane"] = r.Persoane;
    state.counters["import_s"] = import / n;
    state.counters["copiere_simpla_s"] = simplu / n;
    state.counters["raport"] = simplu > 0 ? import / simplu : 0;
    state.counters["inainte_MB"] = inainte.acum;
    state.counters["varf_MB"] = dupa.varf;
    state.counters["dupa_MB"] = dupa.acum;
    state.counters["ramas_MB"] = dupa.acum - inainte.acum;
}

} // namespace

BENCHMARK(ImportRegistru)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);
