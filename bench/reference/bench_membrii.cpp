// The persons list over a large register (about 200,000 persons): the
// window opened (one query with the document kind joined, the list filled)
// beside the bare query stepped through on a QtSql connection of its own;
// the opening in its pieces (the rows read, the model filled, the window
// shown and painted); and one keystroke in a search box.

#include "core/globals.h"
#include "gendata/registru.h"
#include "platform/db/database.h"
#include "reference/frmmembrii.h"
#include "reference/membrii.h"
#include "scriptedui/scriptedui.h"

#include "interogarebruta.h"
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

const QString InterogareMembri = QStringLiteral(
    "SELECT m.MembruID, m.Nume, m.Prenume, m.CNP, t.DenScurt, m.SerieBI, m.NrBI"
    " FROM Membrii m LEFT JOIN TipuriActe t ON t.TipActID = m.TipAct ORDER BY m.MembruID");

QString fisierRegistru(int familii)
{
    return QDir(gendata::RegistruCache(familii)).filePath(QStringLiteral("Kestrova105.mdb"));
}

void DeschidereMembrii(benchmark::State& state)
{
    ScopedBD bd(fisierRegistru(static_cast<int>(state.range(0))));
    int randuri = 0;
    for (auto _ : state) {
        frmMembrii f;
        randuri = f.model->rowCount();
    }
    state.counters["persoane"] = randuri;
}
BENCHMARK(DeschidereMembrii)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pieces of the opening. The rows read through the database layer:
void CitireMembrii(benchmark::State& state)
{
    ScopedBD bd(fisierRegistru(static_cast<int>(state.range(0))));
    qsizetype randuri = 0;
    for (auto _ : state) {
        RanduriLista v;
        membrii::Toate(BD(), [&v](qint64 cheie, const QStringList& texte) { v.Adauga(cheie, texte); });
        randuri = v.size();
    }
    state.counters["persoane"] = static_cast<double>(randuri);
}
BENCHMARK(CitireMembrii)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows already read handed to the list's model:
void ModelMembrii(benchmark::State& state)
{
    ScopedBD bd(fisierRegistru(static_cast<int>(state.range(0))));
    RanduriLista citite;
    membrii::Toate(BD(), [&citite](qint64 cheie, const QStringList& texte) { citite.Adauga(cheie, texte); });
    ModelLista model({"ID", "Nume", "Prenume", "CNP", "Tip Act", "Serie BI", "Nr BI"});
    for (auto _ : state) {
        state.PauseTiming();
        RanduriLista randuri = citite;
        state.ResumeTiming();
        model.Incarca(std::move(randuri));
    }
    state.counters["persoane"] = model.rowCount();
}
BENCHMARK(ModelMembrii)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The window opened, then shown and painted once (the view's part is the
// difference to DeschidereMembrii):
void AfisareMembrii(benchmark::State& state)
{
    ScopedBD bd(fisierRegistru(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        frmMembrii f;
        f.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(f.grab());
    }
}
BENCHMARK(AfisareMembrii)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare query: every value of every row read once.
void InterogareMembriiSimpla(benchmark::State& state)
{
    bench::ConexiuneBruta c(fisierRegistru(static_cast<int>(state.range(0))));
    qint64 randuri = 0;
    for (auto _ : state)
        randuri = c.Parcurge(InterogareMembri);
    state.counters["persoane"] = randuri;
}
BENCHMARK(InterogareMembriiSimpla)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A keystroke in the surname box of a list already sorted by surname (the
// second letter of a name), and the first keystroke in the CNP box, which
// sorts the list by CNP first.
void TastaCautare(benchmark::State& state)
{
    ScopedBD bd(fisierRegistru(50000));
    frmMembrii f;
    const bool sorteaza = state.range(0) == 1;
    f.Txt[0]->setText(QStringLiteral("p"));
    for (auto _ : state) {
        if (sorteaza) {
            state.PauseTiming();
            f.SorteazaDupa(1);
            state.ResumeTiming();
            f.Txt[2]->setText(QStringLiteral("2"));
            state.PauseTiming();
            f.Txt[2]->clear();
            state.ResumeTiming();
        } else {
            f.Txt[0]->setText(QStringLiteral("po"));
            f.Txt[0]->setText(QStringLiteral("p"));
        }
    }
}
BENCHMARK(TastaCautare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The baseline of each keystroke case with SQLite's C API alone: the persons
// whose surname begins with "po" then with "p", in surname order (range 0),
// or those whose CNP begins with "2" in CNP order (range 1), every value of
// the list's columns read once.
void TastaCautareSQL(benchmark::State& state)
{
    bench::ConexiuneBruta c(fisierRegistru(50000));
    const QString sql = QStringLiteral("SELECT m.MembruID, m.Nume, m.Prenume, m.CNP, t.DenScurt, m.SerieBI, m.NrBI"
                                       " FROM Membrii m LEFT JOIN TipuriActe t ON t.TipActID = m.TipAct WHERE ");
    qint64 randuri = 0;
    for (auto _ : state) {
        if (state.range(0) == 1) {
            randuri = c.Parcurge(sql + QStringLiteral("m.CNP LIKE ? ORDER BY m.CNP"), {QStringLiteral("2%")});
        } else {
            c.Parcurge(sql + QStringLiteral("m.Nume LIKE ? ORDER BY m.Nume"), {QStringLiteral("po%")});
            randuri = c.Parcurge(sql + QStringLiteral("m.Nume LIKE ? ORDER BY m.Nume"), {QStringLiteral("p%")});
        }
    }
    state.counters["persoane"] = double(randuri);
}
BENCHMARK(TastaCautareSQL)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
