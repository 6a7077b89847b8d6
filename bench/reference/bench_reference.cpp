// The recalculation of every current amount with a new ISR over a large
// register, beside the bare passage over the same rows: the recalculation's
// reading queries and one UPDATE of the same applications run with
// SQLite's C API alone, in one transaction.
//
// The register is the one of bench_mainwindow (made once by the register
// generator and kept in $KESTROVA_BENCH_DIR); each run works on a copy of
// it where every application is put in state 2, so that all 50,000 are
// recalculated.

#include "core/globals.h"
#include "gendata/registru.h"
#include "platform/db/database.h"
#include "scriptedui/scriptedui.h"
#include "reference/recalculare.h"
#include "application/datecalculbd.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "interogarebruta.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kestrova;

namespace {

// A copy of the register, prepared for the recalculation, opened as BD().
struct CopieRegistru : gendata::CopieRegistru {
    explicit CopieRegistru(int familii) : gendata::CopieRegistru(familii)
    {
        BD().exec(QStringLiteral("UPDATE Cereri SET Stare = 2"));
        // The active month is the register's: children come of age around it.
        lunaActivaInMemorie().Luna = static_cast<std::uint8_t>(QDate::currentDate().month());
        lunaActivaInMemorie().An = static_cast<std::int16_t>(QDate::currentDate().year());
        curente = BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE Stare = 2")).toLongLong();
    }
    qint64 curente = 0;
};

// What frmISR does on confirmation: the new ISR and every amount, one transaction.
void RecalculareIsr(benchmark::State& state)
{
    CopieRegistru copie(static_cast<int>(state.range(0)));
    int scrise = 0;
    int modificate = 0;
    bool par = false;
    for (auto _ : state) {
        const QString isr = (par = !par) ? QStringLiteral("600") : QStringLiteral("525.5");
        const RezultatRecalculare r = SchimbaIsr(BD(), isr);
        if (r.stare != RezultatRecalculare::Stare::Recalculat) {
            state.SkipWithError("the recalculation stopped");
            break;
        }
        scrise = r.NrCereri;
        modificate = r.NrModificate;
    }
    state.counters["cereri"] = scrise;
    state.counters["modificate"] = modificate;
}
BENCHMARK(RecalculareIsr)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The recalculation's reading alone: the applications, their members and
// goods read into what the calculation takes (`CereriCurenteDeCalculat`).
void CitireDeCalculat(benchmark::State& state)
{
    CopieRegistru copie(static_cast<int>(state.range(0)));
    std::size_t citite = 0;
    for (auto _ : state)
        citite = CereriCurenteDeCalculat(BD()).size();
    state.counters["cereri"] = static_cast<double>(citite);
}
BENCHMARK(CitireDeCalculat)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The bare passage: the same reads and one UPDATE of the same rows.
void TrecereSimpla(benchmark::State& state)
{
    CopieRegistru copie(static_cast<int>(state.range(0)));
    {
        bench::ConexiuneBruta db(copie.fisier());
        db.Executa(QStringLiteral("PRAGMA synchronous = FULL"));
        for (auto _ : state) {
            db.Executa(QStringLiteral("BEGIN IMMEDIATE"));
            db.Parcurge(QStringLiteral("SELECT Tip, NrPers, Suma, Barem, DataInceput, DataStop FROM Barem"));
            db.Parcurge(QStringLiteral("SELECT NrBifa, Valoare FROM ListaBife"));
            db.Parcurge(QStringLiteral("SELECT Continut FROM DateGen WHERE Denumire IN ('ISR', 'PRAGURI_VENIT')"));
            db.Parcurge(QStringLiteral("SELECT CerereID, Cuantum, TipCerere, DataStare, VenitTotal, VenitPeMembru,"
                                        " NrMembrii, Bife FROM Cereri WHERE Stare IN (2, 6, 7, 8) ORDER BY CerereID"));
            db.Parcurge(QStringLiteral("SELECT CM.CerereID, CM.RudenieID, CM.Data18Ani, CM.Repetent, CM.Abandon,"
                                        " CM.Peste20abs, CM.Diminuare20, CM.Diminuare50 FROM Cereri AS C"
                                        " INNER JOIN CereriMembrii AS CM ON CM.CerereID = C.CerereID"
                                        " INNER JOIN Membrii AS M ON M.MembruID = CM.MembruID"
                                        " WHERE C.Stare IN (2, 6, 7, 8)"));
            db.Parcurge(QStringLiteral("SELECT B.CerereID, B.NrBifa, B.Valoare FROM Cereri AS C"
                                        " INNER JOIN BifeText AS B ON B.CerereID = C.CerereID"
                                        " WHERE C.Stare IN (2, 6, 7, 8) AND B.NrBifa BETWEEN 9 AND 83 ORDER BY B.rowid"));
            db.Executa(QStringLiteral("UPDATE Cereri SET Cuantum = Cuantum WHERE Stare IN (2, 6, 7, 8)"));
            db.Executa(QStringLiteral("COMMIT"));
        }
    }
    state.counters["cereri"] = static_cast<double>(copie.curente);
}
BENCHMARK(TrecereSimpla)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Baseline of the reading: the three reading queries stepped through on a
// connection of their own.
void CitireSimpla(benchmark::State& state)
{
    CopieRegistru copie(static_cast<int>(state.range(0)));
    {
        bench::ConexiuneBruta db(copie.fisier());
        for (auto _ : state) {
            db.Parcurge(QStringLiteral("SELECT CerereID, Cuantum, TipCerere, DataStare, VenitTotal, VenitPeMembru,"
                                        " NrMembrii, Bife FROM Cereri WHERE Stare IN (2, 6, 7, 8) ORDER BY CerereID"));
            db.Parcurge(QStringLiteral("SELECT CM.CerereID, CM.RudenieID, CM.Data18Ani, CM.Repetent, CM.Abandon,"
                                        " CM.Peste20abs, CM.Diminuare20, CM.Diminuare50 FROM Cereri AS C"
                                        " INNER JOIN CereriMembrii AS CM ON CM.CerereID = C.CerereID"
                                        " INNER JOIN Membrii AS M ON M.MembruID = CM.MembruID"
                                        " WHERE C.Stare IN (2, 6, 7, 8)"));
            db.Parcurge(QStringLiteral("SELECT B.CerereID, B.NrBifa, B.Valoare FROM Cereri AS C"
                                        " INNER JOIN BifeText AS B ON B.CerereID = C.CerereID"
                                        " WHERE C.Stare IN (2, 6, 7, 8) AND B.NrBifa BETWEEN 9 AND 83 ORDER BY B.rowid"));
        }
    }
}
BENCHMARK(CitireSimpla)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
