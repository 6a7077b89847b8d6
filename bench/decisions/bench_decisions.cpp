// The bulk generation of grant decisions for one application type over a
// large register, beside the bare write of the same rows: one INSERT ...
// SELECT over the same applications, in one transaction.
//
// The register is the one of bench_mainwindow (made once by the register
// generator and kept in $KESTROVA_BENCH_DIR); each run works on a copy. The
// rows a run wrote are deleted outside the measured time, so every run
// writes into the same table.

#include "core/globals.h"
#include "decisions/generaredispozitii.h"
#include "gendata/registru.h"
#include "platform/db/database.h"
#include "platform/ui/qtui.h"
#include "platform/ui/ui.h"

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

// The register copy, with what the measures compare against.
struct CopieRegistru : gendata::CopieRegistru {
    explicit CopieRegistru(int familii) : gendata::CopieRegistru(familii)
    {
        cheieMaxima = BD().scalar(QStringLiteral("SELECT COALESCE(MAX(DispozitieID), 0) FROM Dispozitii")).toLongLong();
        cereri = BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE TipCerere = 1")).toLongLong();
    }
    qint64 cheieMaxima = 0;
    qint64 cereri = 0;
};

// What "Genereaza" does once the clerk agreed: every application of type 1
// in one transaction, under the program's own progress window (shown
// offscreen). The month and the numbering year (2030) lie past the
// register's decisions, so no application is left out and no number is
// taken.
void GenerareDispozitii(benchmark::State& state)
{
    CopieRegistru copie(static_cast<int>(state.range(0)));
    // The progress window the clerk sees, not the scripted one.
    std::unique_ptr<Ui> scriptat = setUi(std::make_unique<QtUi>());
    ParametriGenerare p;
    p.tipCerere = 1;
    p.dataDisp = QDate(2030, 2, 20);
    p.luna = 3;
    p.an = 2030;
    p.nrStart = 1000;
    qint32 scrise = 0;
    for (auto _ : state) {
        const RezultatGenerare r = GenereazaCuProgres(p);
        scrise = r.numar;
        if (scrise != copie.cereri) {
            state.SkipWithError("not every application got its decision");
            break;
        }
        state.PauseTiming();
        BD().exec(QStringLiteral("DELETE FROM Dispozitii WHERE DispozitieID > ?"), {copie.cheieMaxima});
        state.ResumeTiming();
    }
    setUi(std::move(scriptat));
    state.counters["dispozitii"] = scrise;
}
BENCHMARK(GenerareDispozitii)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The bare write: the same rows by one INSERT ... SELECT.
void ScriereSimpla(benchmark::State& state)
{
    CopieRegistru copie(static_cast<int>(state.range(0)));
    {
        bench::ConexiuneBruta db(copie.fisier());
        db.Executa(QStringLiteral("PRAGMA synchronous = FULL"));
        const QString baza = QString::number(copie.cheieMaxima);
        for (auto _ : state) {
            db.Executa(QStringLiteral("BEGIN IMMEDIATE"));
            db.Executa(QStringLiteral("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, "
                                      "Actiune, Cuantum, An, Luna) SELECT %1 + ROW_NUMBER() OVER (ORDER BY NrCerere), "
                                      "CerereID, 999 + ROW_NUMBER() OVER (ORDER BY NrCerere), '2030-02-20', "
                                      "'2030-03-01', 1, Cuantum, 2030, 3 FROM Cereri WHERE TipCerere = 1")
                           .arg(baza));
            db.Executa(QStringLiteral("COMMIT"));
            state.PauseTiming();
            db.Executa(QStringLiteral("DELETE FROM Dispozitii WHERE DispozitieID > %1").arg(baza));
            state.ResumeTiming();
        }
    }
    state.counters["dispozitii"] = static_cast<double>(copie.cereri);
}
BENCHMARK(ScriereSimpla)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
