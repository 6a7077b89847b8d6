// The recalculation of every current amount with a new ISR over a large
// register, beside the bare passage over the same rows: the engine's reading
// queries stepped through on a connection of their own and one UPDATE of
// the same applications, in one transaction.
//
// The register is the one of bench_mainwindow (made once by the register
// generator and kept in $KESTROVA_BENCH_DIR); each run works on a copy of
// it where one UPDATE puts every application with at least one child, a
// family type and a date in state 2 and the others in state 1 (an
// application without children stops a run by design).

#include "application/datecalculbd.h"
#include "core/globals.h"
#include "gendata/registru.h"
#include "platform/db/database.h"
#include "platform/ui/scriptedui.h"
#include "reference/parametri.h"
#include "reference/recalculare.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kestrova;

namespace {

// A copy of the register, prepared for the recalculation, opened as BD().
struct CopieRegistru : gendata::CopieRegistru {
    explicit CopieRegistru(int familii) : gendata::CopieRegistru(familii)
    {
        BD().exec(QStringLiteral("UPDATE Cereri SET Stare = CASE WHEN NrCopii >= 1 AND TipCerere IN (1, 2)"
                                 " AND DataCerere >= '2012-01-01' THEN 2 ELSE 1 END"));
        curente = BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE Stare = 2")).toLongLong();
    }
    qint64 curente = 0;
};

// What frmISR does on confirmation: the new ISR and every amount, one transaction.
void RecalculareIsr(benchmark::State& state)
{
    CopieRegistru copie(static_cast<int>(state.range(0)));
    int scrise = 0;
    bool par = false;
    for (auto _ : state) {
        const QString isr = (par = !par) ? QStringLiteral("526") : QStringLiteral("525.5");
        Tranzactie t(BD());
        ScrieParametru(BD(), QStringLiteral("ISR"), isr);
        DateCalculRulare date(BD());
        date.setIsr(isr);
        const RezultatRecalculare r = RecalculeazaCuantumuri(BD(), date);
        if (r.stare != RezultatRecalculare::Stare::Recalculat) {
            state.SkipWithError("the recalculation stopped");
            break;
        }
        t.commit();
        scrise = r.NrCereri;
    }
    state.counters["cereri"] = scrise;
}
BENCHMARK(RecalculareIsr)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void parcurge(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(sql);
    const int coloane = q.record().count();
    while (q.next())
        for (int i = 0; i < coloane; ++i)
            benchmark::DoNotOptimize(q.value(i));
}

// The bare passage: the same reads and one UPDATE of the same rows.
void TrecereSimpla(benchmark::State& state)
{
    CopieRegistru copie(static_cast<int>(state.range(0)));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(copie.fisier());
        db.open();
        QSqlQuery(QStringLiteral("PRAGMA synchronous = FULL"), db);
        for (auto _ : state) {
            QSqlQuery(QStringLiteral("BEGIN IMMEDIATE"), db);
            parcurge(db, QStringLiteral("SELECT Tip, NrPers, Suma, Barem, DataInceput, DataStop FROM Barem"));
            parcurge(db, QStringLiteral("SELECT Continut FROM DateGen WHERE Denumire IN ('ISR', 'PRAGURI_VENIT')"));
            parcurge(db, QStringLiteral("SELECT CerereID, DataCerere, TipCerere, VenitPeMembru, NrCopii FROM Cereri"
                                        " WHERE Stare IN (2, 6, 7, 8) ORDER BY CerereID"));
            parcurge(db, QStringLiteral("SELECT m.CerereID, m.Diminuare20, m.Diminuare50 FROM CereriMembrii m"
                                        " JOIN Cereri c ON c.CerereID = m.CerereID"
                                        " WHERE c.Stare IN (2, 6, 7, 8) AND m.RudenieID IN (3, 6, 7, 8, 9, 10)"
                                        " AND (m.Diminuare20 > 0 OR m.Diminuare50 > 0)"));
            QSqlQuery(QStringLiteral("UPDATE Cereri SET Cuantum = Cuantum WHERE Stare IN (2, 6, 7, 8)"), db);
            QSqlQuery(QStringLiteral("COMMIT"), db);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    state.counters["cereri"] = static_cast<double>(copie.curente);
}
BENCHMARK(TrecereSimpla)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
