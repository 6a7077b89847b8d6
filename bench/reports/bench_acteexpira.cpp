// "Lista acte care expira" over the large register: built into a shown
// report grid (the certificates' current flags set again first, inside the
// list's transaction), beside the list's bare query stepped through on a
// QtSql connection of its own. The flags are already right after the first
// run, so every measured run finds nothing to change.

#include "ingrila.h"
#include "core/globals.h"
#include "gendata/registru.h"
#include "household/adeverintebd.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheetrender.h"
#include "reports/raport.h"

#include "interogarebruta.h"
#include <QDate>
#include <QDir>
#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

// The month of today: the generator dates the certificates around the day it runs.
rapoarte::OptiuniRaport optiuni()
{
    rapoarte::OptiuniRaport o;
    o.tip = 16;
    o.luna = QDate::currentDate().month();
    o.an = QDate::currentDate().year();
    return o;
}

void ActeExpiraInGrila(benchmark::State& state)
{
    gendata::CopieRegistru copie(static_cast<int>(state.range(0)));
    InitLuni();
    setariInMemorie().StrSat = QStringLiteral("str.");
    // Every flag set as the rule gives it, outside the measure.
    adeverinte::RecalculeazaCurenteTabela(BD());
    Grid g;
    g.resize(1400, 900);
    g.show();
    const rapoarte::Constructor raport = rapoarte::ConstructorPentru(16);
    const rapoarte::OptiuniRaport o = optiuni();
    for (auto _ : state)
        bench::OKInGrila(g, raport, o);
    state.counters["randuri"] = g.Rows();
    // The rows' heights and the columns' widths summed, and the texts hashed:
    // they stay the same whatever makes the list faster.
    double inaltime = 0, latime = 0;
    quint32 texte = 0;
    for (int r = 0; r < g.Rows(); ++r) {
        inaltime += g.RowHeight(r);
        for (int c = 0; c < g.Cols(); ++c)
            texte = texte * 31 + quint32(qHash(g.text(r, c), 0) ^ quint32(g.kind(r, c)));
    }
    for (const int w : grid::fittedColumnWidths(g))
        latime += w;
    state.counters["inaltime"] = inaltime;
    state.counters["latime"] = latime;
    state.counters["texte"] = texte;
}
BENCHMARK(ActeExpiraInGrila)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The list's query alone, the bare way.
void InterogareActeExpira(benchmark::State& state)
{
    bench::ConexiuneBruta c(QDir(gendata::RegistruCache(static_cast<int>(state.range(0))))
                                .filePath(QStringLiteral("Kestrova105.mdb")));
    const rapoarte::OptiuniRaport o = optiuni();
    const QDate inceput(o.an, o.luna, 1);
    qint64 randuri = 0;
    for (auto _ : state)
        randuri = c.Parcurge(
            QStringLiteral("SELECT M.Nume, M.Prenume, M.CNP, F.Localitate, F.Strada, F.Nr, F.Sc, F.Ap,"
                           " CASE WHEN A.TipAdeverinta IS NULL THEN 'nesetat'"
                           "  ELSE COALESCE((SELECT COALESCE(D.Continut, '') FROM DateGen AS D"
                           "   WHERE D.Tip = 30 AND D.DataID = A.TipAdeverinta LIMIT 1), 'necunoscut') END,"
                           " A.DataDepunerii, A.DataAdeverinta, A.DataExpAdev, C.MotivStare"
                           " FROM Adeverinte AS A JOIN Cereri AS C ON C.CerereID = A.CerereID"
                           " JOIN Familii AS F ON F.FamilieID = C.FamilieID"
                           " LEFT JOIN Membrii AS M ON M.MembruID = A.MembruID"
                           " WHERE C.Stare IN (2,3,6,7,8) AND A.DataExpAdev >= ? AND A.DataExpAdev < ?"
                           " AND A.AdvCurenta = 1 ORDER BY C.NrCerere, A.AdevID"),
            {inceput.toString(Qt::ISODate), inceput.addMonths(1).toString(Qt::ISODate)});
    state.counters["randuri"] = static_cast<double>(randuri);
}
BENCHMARK(InterogareActeExpira)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
