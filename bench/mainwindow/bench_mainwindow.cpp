// The main window's list over a large register: filling the whole list, a
// search, a sort by a column, and the bare queries that return the same rows,
// at 5,000 and 50,000 applications; the start-up to a filled main window. The registers are made once by the register generator and
// kept in $KESTROVA_BENCH_DIR (default: the temporary folder's
// "kestrova-bench-registru"), one folder per size.

#include "core/bd/createbd.h"
#include "core/globals.h"
#include "core/pornire.h"
#include "gendata/registru.h"
#include "mainwindow/frmmain.h"
#include "support/frmmaintest.h"
#include "mainwindow/listacereri.h"
#include "mainwindow/modelcereri.h"
#include "platform/db/database.h"
#include "scriptedui/scriptedui.h"

#include "fereastra_simpla.h"
#include "interogarebruta.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kestrova;

namespace {

QString folderRegistru(int familii)
{
    return gendata::RegistruCache(familii);
}

// The program's globals and BD() over one register, for the life of the object.
class Registru {
public:
    explicit Registru(int familii)
    {
        ResetGlobals();
        InitLuni();
        CaleAplicatie = QCoreApplication::applicationDirPath();
        setariInMemorie().CaleBD = folderRegistru(familii);
        setariInMemorie().AfisCereri = 1;
        lunaActivaInMemorie().Luna = 1;
        lunaActivaInMemorie().An = 2024;
        setariInMemorie().StrSat = QStringLiteral("str.");
        m_bd = std::make_unique<ScopedBD>(CaleFisierBD());
    }
    ~Registru() { m_bd.reset(); }

private:
    std::unique_ptr<ScopedBD> m_bd;
};

void repaint(frmMain& w)
{
    w.lvwCereri->viewport()->repaint();
}

// The whole register into the list: the query, the rows, the model, the
// first application's panes, and the visible rows painted.
void UmplereLista(benchmark::State& state)
{
    Registru r(static_cast<int>(state.range(0)));
    frmMain w;
    w.show();
    for (auto _ : state) {
        interior(w).IncarcaCereri();
        repaint(w);
        // The keys after the first page, which the program reads once the
        // list has been painted, and the list painted with them.
        interior(w).CompleteazaLista();
        repaint(w);
    }
    state.counters["randuri"] = interior(w).modelCereri->rowCount();
}
BENCHMARK(UmplereLista)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The list's rows without the window: the query and the row texts.
void RanduriLista(benchmark::State& state)
{
    Registru r(static_cast<int>(state.range(0)));
    qsizetype n = 0;
    for (auto _ : state)
        n = ListaCereri::Toate(0, setari().StrSat).size();
    state.counters["randuri"] = static_cast<double>(n);
}
BENCHMARK(RanduriLista)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same SELECT through BD(): every row read into a Row.
void InterogareBD(benchmark::State& state)
{
    Registru r(static_cast<int>(state.range(0)));
    const QString sql = ListaCereri::SqlLista(false, {}, false);
    qsizetype n = 0;
    for (auto _ : state)
        n = BD().query(sql, {setari().StrSat}).size();
    state.counters["randuri"] = static_cast<double>(n);
}
BENCHMARK(InterogareBD)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same SELECT stepped through with SQLite's C API alone, every value read once.
void InterogareSimpla(benchmark::State& state)
{
    bench::ConexiuneBruta c(QDir(folderRegistru(static_cast<int>(state.range(0)))).filePath(QStringLiteral("Kestrova105.mdb")));
    const QString sql = ListaCereri::SqlLista(false, {}, false);
    qint64 n = 0;
    for (auto _ : state)
        n = c.Parcurge(sql, {QStringLiteral("str.")});
    state.counters["randuri"] = static_cast<double>(n);
}
BENCHMARK(InterogareSimpla)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A search from the window: the fields typed, the search button, the result painted.
// range(1): 0 surname prefix, 1 CNP prefix, 2 application number, 3 two states,
// 4 surname prefix with a Romanian letter.
void Cautare(benchmark::State& state)
{
    const int familii = static_cast<int>(state.range(0));
    Registru r(familii);
    frmMain w;
    w.show();
    for (auto _ : state) {
        state.PauseTiming();
        interior(w).lstStare->clearSelection();
        switch (state.range(1)) {
        case 0: interior(w).txtCauta[1]->setText(QStringLiteral("Pope")); break;
        case 1: interior(w).txtCauta[0]->setText(QStringLiteral("2850")); break;
        case 2: interior(w).txtCauta[3]->setText(QString::number(familii / 2)); break;
        case 4: interior(w).txtCauta[1]->setText(QString::fromUtf8("\u0218te")); break; // "Ște"
        default:
            interior(w).lstStare->item(1)->setSelected(true);
            interior(w).lstStare->item(5)->setSelected(true);
            break;
        }
        state.ResumeTiming();
        interior(w).cmdCauta_Click();
        repaint(w);
    }
    state.counters["randuri"] = interior(w).modelCereri->rowCount();
}
BENCHMARK(Cautare)
    ->ArgsProduct({{5000, 50000}, {0, 1, 2, 3, 4}})
    ->ArgNames({"familii", "caz"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The baseline of each search of Cautare (range(1) the same case) with
// SQLite's C API alone: the keys of the applications found, in number order,
// and the list's texts of the first 100 of them (more than a page); the
// names by SQLite's plain LIKE, which folds ASCII letters only.
void CautareSQL(benchmark::State& state)
{
    const int familii = static_cast<int>(state.range(0));
    const QString fisier = QDir(folderRegistru(familii)).filePath(QStringLiteral("Kestrova105.mdb"));
    QString conditie;
    QVariantList parametri;
    switch (state.range(1)) {
    case 0: conditie = QStringLiteral("M.Nume LIKE ?"); parametri = {QStringLiteral("Pope%")}; break;
    case 1: conditie = QStringLiteral("M.CNP LIKE ?"); parametri = {QStringLiteral("2850%")}; break;
    case 2: conditie = QStringLiteral("C.NrCerere = ?"); parametri = {familii / 2}; break;
    case 4: conditie = QStringLiteral("M.Nume LIKE ?"); parametri = {QString::fromUtf8("\u0218te%")}; break;
    default: conditie = QStringLiteral("C.Stare IN (?,?)"); parametri = {2, 6}; break;
    }
    const QString chei = QStringLiteral("SELECT C.CerereID FROM Cereri AS C INNER JOIN Membrii AS M ON C.MembruID1 = "
                                        "M.MembruID WHERE ")
                         + conditie + QStringLiteral(" ORDER BY C.NrCerere, C.CerereID");
    const QString texte = ListaCereri::SqlLista(true, conditie, true) + QStringLiteral(" LIMIT 100");
    bench::ConexiuneBruta c(fisier);
    qint64 n = 0;
    for (auto _ : state) {
        n = c.Parcurge(chei, parametri);
        c.Parcurge(texte, QVariantList{QStringLiteral("str.")} + parametri);
    }
    state.counters["randuri"] = static_cast<double>(n);
}
BENCHMARK(CautareSQL)
    ->ArgsProduct({{5000, 50000}, {0, 1, 2, 3, 4}})
    ->ArgNames({"familii", "caz"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The surname search's condition alone, over every holder of the register:
// range(1) 0 the plain LIKE of SQLite (ASCII letters only, the baseline),
// 1 the search key (every stored name plain ASCII: the short way),
// 2 the search key of every name with a Romanian letter added (the long way
// through Unicode case folding for every row).
void CheieCautareRanduri(benchmark::State& state)
{
    Registru r(static_cast<int>(state.range(0)));
    const char* expresii[] = {"M.Nume LIKE ? ESCAPE '\\'", "cheie_cautare(M.Nume) LIKE ? ESCAPE '\\'",
                              "cheie_cautare(M.Nume || 'ș') LIKE ? ESCAPE '\\'"};
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM Cereri AS C INNER JOIN Membrii AS M ON C.MembruID1 = "
                                       "M.MembruID WHERE ")
                        + QString::fromLatin1(expresii[state.range(1)]);
    const QString prefix = state.range(1) == 0 ? QStringLiteral("Pope%") : CautaPrefix(QStringLiteral("Pope"));
    qint64 n = 0;
    for (auto _ : state)
        n = BD().scalar(sql, {prefix}).toLongLong();
    state.counters["randuri"] = static_cast<double>(n);
}
BENCHMARK(CheieCautareRanduri)
    ->ArgsProduct({{5000, 50000}, {0, 1, 2}})
    ->ArgNames({"familii", "cheie"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The columns sorted by a click on their title: range(1) 0 the date (by
// date), 1 the amount (by value), 2 the holder (by text).
int coloanaSortata(std::int64_t caz)
{
    return caz == 0 ? ColData : caz == 1 ? ColCuantum : ColSolicitant;
}

// The whole list sorted by a column from the window (the list first put back
// in the order of the keys), the visible rows painted.
void Sortare(benchmark::State& state)
{
    Registru r(static_cast<int>(state.range(0)));
    frmMain w;
    w.show();
    interior(w).IncarcaCereri();
    interior(w).CompleteazaLista();
    const int coloana = coloanaSortata(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        interior(w).modelCereri->sort(ColID);
        state.ResumeTiming();
        interior(w).lvwCereri_ColumnClick(coloana + 1);
        repaint(w);
    }
    state.counters["randuri"] = interior(w).modelCereri->rowCount();
}
BENCHMARK(Sortare)
    ->ArgsProduct({{50000}, {0, 1, 2}})
    ->ArgNames({"familii", "coloana"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The first sort after a fill: the list was filled from its keys, so the
// sort first reads the texts of every row it has not read yet.
void SortareDupaUmplere(benchmark::State& state)
{
    Registru r(static_cast<int>(state.range(0)));
    frmMain w;
    w.show();
    const int coloana = coloanaSortata(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        interior(w).modelCereri->OpresteSortarea();
        interior(w).IncarcaCereri();
        repaint(w);
        interior(w).CompleteazaLista();
        state.ResumeTiming();
        interior(w).lvwCereri_ColumnClick(coloana + 1);
        repaint(w);
    }
    state.counters["randuri"] = interior(w).modelCereri->rowCount();
}
BENCHMARK(SortareDupaUmplere)
    ->ArgsProduct({{50000}, {0, 1, 2}})
    ->ArgNames({"familii", "coloana"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The baseline of a sort: the database orders the same rows by the same
// column (keys only) on a connection of its own.
void SortareSQL(benchmark::State& state)
{
    const QString fisier = QDir(folderRegistru(static_cast<int>(state.range(0)))).filePath(QStringLiteral("Kestrova105.mdb"));
    static const char* const ordine[] = {"C.DataCerere", "C.Cuantum", "M.Nume, M.Prenume"};
    const QString sql = QStringLiteral("SELECT C.CerereID FROM Cereri AS C LEFT JOIN Membrii AS M ON C.MembruID1 = "
                                       "M.MembruID ORDER BY ")
                        + QString::fromLatin1(ordine[state.range(1)]);
    bench::ConexiuneBruta c(fisier);
    qint64 n = 0;
    for (auto _ : state)
        n = c.Parcurge(sql);
    state.counters["randuri"] = static_cast<double>(n);
}
BENCHMARK(SortareSQL)
    ->ArgsProduct({{50000}, {0, 1, 2}})
    ->ArgNames({"familii", "coloana"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The start-up writes (the schema upgrade): it runs on a copy of the
// register in its own program folder, with a settings file naming it and the
// self-update switched off. The copy is made afresh for each run; the first
// start-up (outside the measure) brings it to the current schema.
QString folderPornire(int familii)
{
    const QString sursa = QDir(folderRegistru(familii)).filePath(QStringLiteral("Kestrova105.mdb"));
    const QString folder = QDir(folderRegistru(familii)).filePath(QStringLiteral("pornire"));
    QDir().mkpath(folder);
    const QString copie = QDir(folder).filePath(QStringLiteral("Kestrova105.mdb"));
    QFile::remove(copie);
    QFile::copy(sursa, copie);
    QFile ini(QDir(folder).filePath(QStringLiteral("setari105.ini")));
    if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ini.write("[Generale]\r\nCaleBD=" + QDir::toNativeSeparators(folder).toUtf8()
                  + "\r\nOpresteActualizareAutomata=1\r\n");
    return folder;
}

// One start-up as the program makes it (src/main.cpp without the self-update):
// the instance lock, the settings, the database opened and checked for
// writing, the schema upgrade, then the main window made, shown (which
// fills the list) and its visible rows painted. Returns the window.
std::unique_ptr<frmMain> porneste(const QString& folder)
{
    std::unique_ptr<frmMain> w;
    OptiuniPornire o;
    o.caleProgram = folder;
    o.caleBlocare = QDir(folder).filePath(QStringLiteral("pornire.lock"));
    o.arataFereastraPrincipala = [&w] {
        w = std::make_unique<frmMain>();
        w->show();
    };
    if (Main(o) != RezultatPornire::Ruleaza || !w)
        return nullptr;
    repaint(*w);
    return w;
}

void inchide(std::unique_ptr<frmMain>& w)
{
    w.reset();
    BD().close();
    ElibereazaInstanta();
    ResetGlobals();
}

// The start-up to a filled main window (every upgrade step already applied).
// Goal at 50,000: under 1 s.
void Pornire(benchmark::State& state)
{
    const QString folder = folderPornire(static_cast<int>(state.range(0)));
    std::unique_ptr<frmMain> w = porneste(folder);
    if (!w) {
        state.SkipWithError("the start-up did not reach the main window");
        return;
    }
    int randuri = interior(*w).modelCereri->rowCount();
    inchide(w);
    for (auto _ : state) {
        w = porneste(folder);
        state.PauseTiming();
        randuri = w ? interior(*w).modelCereri->rowCount() : -1;
        inchide(w);
        state.ResumeTiming();
    }
    state.counters["randuri"] = randuri;
}
BENCHMARK(Pornire)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The baseline of the start-up in the process: the bare window over the same
// register made, shown and its table painted, then closed.
void PornireSimpla(benchmark::State& state)
{
    const QString folder = folderPornire(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QWidget* tabel = nullptr;
        std::unique_ptr<QMainWindow> w = bench::FereastraSimpla(folder, &tabel);
        if (!w) {
            state.SkipWithError("the bare window could not read the register");
            break;
        }
        w->show();
        tabel->repaint();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(PornireSimpla)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The part of the start-up that is the schema upgrade, every step already applied.
void ActualizareSchema(benchmark::State& state)
{
    const QString folder = folderPornire(static_cast<int>(state.range(0)));
    ResetGlobals();
    ScopedBD bd(QDir(folder).filePath(QStringLiteral("Kestrova105.mdb")));
    ActualizareBD();
    for (auto _ : state)
        ActualizareBD();
}
BENCHMARK(ActualizareSchema)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Its baseline: the two numbers the check compares read with SQLite's C API
// on an open connection (the file's mark and its schema cookie).
void ActualizareSchemaSQL(benchmark::State& state)
{
    bench::ConexiuneBruta c(QDir(folderPornire(static_cast<int>(state.range(0)))).filePath(QStringLiteral("Kestrova105.mdb")));
    for (auto _ : state) {
        c.Parcurge(QStringLiteral("PRAGMA user_version"));
        c.Parcurge(QStringLiteral("PRAGMA schema_version"));
    }
}
BENCHMARK(ActualizareSchemaSQL)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
