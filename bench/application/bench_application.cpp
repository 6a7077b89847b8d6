// Opening an application in the editor over the 50,000-application register:
// the window with its lists, the stored application, its members with their
// certificates and the members who left, shown and painted; beside it the
// data alone and the bare queries that read the same rows. The register is
// made once by the register generator and kept in $KESTROVA_BENCH_DIR
// (default: the temporary folder's "kestrova-bench-registru"), the same
// folder the main window's benchmark uses.

#include "application/frmaddcerere.h"
#include "application/incarcarecerere.h"
#include "application/salvarecerere.h"
#include "core/asteptare.h"
#include "core/bd/catalog.h"
#include "core/globals.h"
#include "core/registruinlocuit.h"
#include "gendata/registru.h"
#include "household/workingset.h"
#include "platform/db/asteptarebaza.h"
#include "platform/db/database.h"
#include "platform/db/identitate.h"
#include "scriptedui/scriptedui.h"

#include "interogarebruta.h"
#include "marcaapeluri.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kestrova;

namespace {

constexpr int Familii = 50000;

QString folderRegistru(int familii)
{
    return gendata::RegistruCache(familii);
}

// What the start installs on BD() once the register passed its checks, for
// the life of the object: the register known by its identity (given now to
// one made without it), its file looked at as every statement of the
// program looks at it, and the waits for another PC in sight. Taken off
// after, as a start takes off what an earlier one knew.
class CaLaPornire {
public:
    CaLaPornire()
    {
        UrmaresteInlocuirea(BD(), DaIdentitate(BD(), TipFisier::Registru));
        AsteptareInVedere(BD());
    }
    ~CaLaPornire()
    {
        SeteazaAsteptare(BD(), nullptr);
        SeteazaVerificareFisier(BD(), {});
    }
    CaLaPornire(const CaLaPornire&) = delete;
    CaLaPornire& operator=(const CaLaPornire&) = delete;
};

// The program's globals and BD() over the register, as the start leaves
// them, for the life of the object.
class Registru {
public:
    Registru()
    {
        ResetGlobals();
        InitLuni();
        CaleAplicatie = QCoreApplication::applicationDirPath();
        setariInMemorie().CaleBD = folderRegistru(Familii);
        lunaActivaInMemorie().Luna = 1;
        lunaActivaInMemorie().An = 2024;
        m_bd = std::make_unique<ScopedBD>(CaleFisierBD());
        m_pornire = std::make_unique<CaLaPornire>();
    }

private:
    std::unique_ptr<ScopedBD> m_bd;
    std::unique_ptr<CaLaPornire> m_pornire;
};

// The applications opened in turn, spread over the whole register.
qint64 cerere(std::int64_t i)
{
    return 1 + (i * 7919) % Familii;
}

void golesteMesaje()
{
    static_cast<ScriptedUi&>(ui()).clear();
}

// The editor opened on an application: window, lists, the stored
// application, members, certificates and members who left, shown and
// painted, then closed.
void DeschidereCerere(benchmark::State& state)
{
    Registru r;
    std::int64_t i = 0;
    int membri = 0;
    for (auto _ : state) {
        {
            const bench::MarcaApeluri marca;
            frmAddCerere w(ModEditare::Modificare, cerere(i++));
            w.show();
            w.repaint();
            membri += w.lvw->topLevelItemCount();
            w.reject();
        }
        state.PauseTiming();
        golesteMesaje();
        state.ResumeTiming();
    }
    state.counters["membri"] = benchmark::Counter(membri, benchmark::Counter::kAvgIterations);
}
BENCHMARK(DeschidereCerere)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// A fixed number of openings, for instruction counts (valgrind --tool=callgrind).
BENCHMARK(DeschidereCerere)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same data without the window: the working set filled through BD().
void DateCerere(benchmark::State& state)
{
    Registru r;
    std::int64_t i = 0;
    for (auto _ : state) {
        const qint64 id = cerere(i++);
        SetLucruCerere set;
        const Row c = BD().one(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {id});
        benchmark::DoNotOptimize(
            BD().first(QStringLiteral("SELECT * FROM Familii WHERE FamilieID = ?"), {c.integer(QStringLiteral("FamilieID"))}));
        const ListeMembri liste = ListeMembri::Citeste(BD());
        IncarcaDateCerere(BD(), c, set);
        set.MembriCerere = IncarcaMembri(BD(), id, liste).membri;
        set.MembriIesiti = IncarcaIesiti(BD(), id, liste);
        benchmark::DoNotOptimize(set);
        state.PauseTiming();
        golesteMesaje();
        state.ResumeTiming();
    }
}
BENCHMARK(DateCerere)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bare queries of an opening on a connection of their own, every value
// read once: the lists of the combos, the application and its family, its
// child rows, members, certificates and members who left.
void InterogariSimple(benchmark::State& state)
{
    const QString fisier = QDir(folderRegistru(Familii)).filePath(QStringLiteral("Kestrova105.mdb"));
    bench::ConexiuneBruta db(fisier);
    const auto citeste = [&db](const QString& sql, const QVariantList& valori) { db.Parcurge(sql, valori); };
    {
        std::int64_t i = 0;
        for (auto _ : state) {
            const qint64 id = cerere(i++);
            citeste(QStringLiteral("SELECT StradaID, Denumire FROM Strazi"), {});
            citeste(QStringLiteral("SELECT MotivID, Denumire FROM Motive"), {});
            for (int tip : {27, 12, 1})
                citeste(QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = ? ORDER BY Ordine"), {tip});
            citeste(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {id});
            citeste(QStringLiteral("SELECT * FROM Familii WHERE FamilieID = ?"), {id});
            citeste(QStringLiteral("SELECT Tip, DataID, Continut FROM DateGen WHERE Tip IN (2, 3, 33)"), {});
            citeste(QStringLiteral("SELECT NrBifa, Valoare FROM BifeText WHERE CerereID = ?"), {id});
            citeste(QStringLiteral("SELECT Cod FROM Locuinte WHERE CerereID = ?"), {id});
            citeste(QStringLiteral("SELECT CodVenit, Valoare FROM Venituri WHERE CerereID = ?"), {id});
            citeste(QStringLiteral("SELECT * FROM Adeverinte WHERE CerereID = ?"), {id});
            citeste(QStringLiteral("SELECT M.*, CM.* FROM Membrii AS M INNER JOIN CereriMembrii AS CM "
                                   "ON M.MembruID = CM.MembruID WHERE CM.CerereID = ?"),
                    {id});
            citeste(QStringLiteral("SELECT * FROM CMIesiti WHERE CerereID = ?"), {id});
        }
    }
}
BENCHMARK(InterogariSimple)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The saves write: they run on a copy of the register, made afresh for each
// run, so the other benchmarks keep reading the register as generated.
QString folderCopieSalvare()
{
    const QString sursa = QDir(folderRegistru(Familii)).filePath(QStringLiteral("Kestrova105.mdb"));
    const QString folder = QDir(folderRegistru(Familii)).filePath(QStringLiteral("salvare"));
    QDir().mkpath(folder);
    const QString copie = QDir(folder).filePath(QStringLiteral("Kestrova105.mdb"));
    QFile::remove(copie);
    QFile::remove(QDir(folder).filePath(QStringLiteral("snet.txt")));
    QFile::copy(sursa, copie);
    return folder;
}

// The editor's OK on an edited application of the register, on a network
// installation: the check (its number queries), the lock file, the question,
// the amount, and the transaction that rewrites the family, the application,
// its members with their certificates, incomes, dwelling kinds, goods and
// members who left. The application is opened in the editor outside the measure;
// `telefonSchimbat`: the clerk typed another telephone before the OK.
void salvari(benchmark::State& state, bool telefonSchimbat)
{
    ResetGlobals();
    InitLuni();
    CaleAplicatie = QCoreApplication::applicationDirPath();
    setariInMemorie().CaleBD = folderCopieSalvare();
    lunaActivaInMemorie().Luna = 1;
    lunaActivaInMemorie().An = 2024;
    setariInMemorie().ReteaSetat = 1;
    ScopedBD bd(CaleFisierBD());
    // The indexes the start-up's upgrade brings to a register made before them.
    catalog::CreeazaIndexuri(BD());
    const CaLaPornire pornire;
    auto& sui = static_cast<ScriptedUi&>(ui());
    std::int64_t i = 0;
    int membri = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CampuriCerere c;
        SetLucruCerere set;
        {
            frmAddCerere w(ModEditare::Modificare, cerere(i++));
            w.Form_Load();
            c = w.Campuri();
            set = SetLucru();
        }
        if (telefonSchimbat)
            c.text(Camp::Telefon) = QStringLiteral("0722%1").arg(i % 1000000, 6, 10, QLatin1Char('0'));
        membri += static_cast<int>(set.MembriCerere.size());
        sui.clear();
        sui.answer(Answer::Yes);
        state.ResumeTiming();
        const Salvare s = [&] {
            const bench::MarcaApeluri marca;
            return SalveazaCerere(BD(), c, set);
        }();
        if (s.rezultat != RezultatSalvare::Salvat) {
            state.SkipWithError(("not saved: " + sui.messages().join(QStringLiteral(" / ")).toStdString()).c_str());
            break;
        }
    }
    state.counters["membri"] = benchmark::Counter(membri, benchmark::Counter::kAvgIterations);
}
void SalvareCerere(benchmark::State& state)
{
    salvari(state, false);
}
BENCHMARK(SalvareCerere)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void SalvareCerereSchimbata(benchmark::State& state)
{
    salvari(state, true);
}
BENCHMARK(SalvareCerereSchimbata)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bare writes of the same save on a connection of its own, with the
// database layer's settings: one BEGIN IMMEDIATE, the family and application
// rows and the members' person rows written back, the member links,
// certificates, incomes, dwelling kinds, goods and members who left deleted
// and inserted again as they were read (outside the measure), COMMIT.
void ScriereSimpla(benchmark::State& state)
{
    const QString fisier = QDir(folderCopieSalvare()).filePath(QStringLiteral("Kestrova105.mdb"));
    {
        {
            ScopedBD bd(fisier);
            catalog::CreeazaIndexuri(BD());
        }
        bench::ConexiuneBruta db(fisier);
        const auto exec = [&db](const QString& sql, const QVariantList& valori = {}) { db.Executa(sql, valori); };
        for (const char* p : {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = DELETE", "PRAGMA synchronous = FULL"})
            exec(QString::fromLatin1(p));
        struct Randuri {
            QString tabela;
            QStringList coloane;
            QList<QVariantList> valori;
        };
        const auto citeste = [&db](const QString& tabela, qint64 id) {
            const bench::ConexiuneBruta::Tabel t =
                db.Citeste(QStringLiteral("SELECT * FROM %1 WHERE CerereID = ?").arg(tabela), {id});
            return Randuri{tabela, t.coloane, t.randuri};
        };
        const QStringList tabele = {"CereriMembrii", "Adeverinte", "Venituri", "Locuinte", "BifeText", "CMIesiti"};
        std::int64_t i = 0;
        for (auto _ : state) {
            state.PauseTiming();
            const qint64 id = cerere(i++);
            QList<Randuri> copii;
            for (const QString& t : tabele)
                copii << citeste(t, id);
            state.ResumeTiming();
            exec(QStringLiteral("BEGIN IMMEDIATE"));
            exec(QStringLiteral("UPDATE Familii SET Localitate = Localitate, Strada = Strada WHERE FamilieID = ?"), {id});
            exec(QStringLiteral("UPDATE Cereri SET Cuantum = Cuantum, NrMembrii = NrMembrii WHERE CerereID = ?"), {id});
            exec(QStringLiteral("UPDATE Membrii SET Nume = Nume WHERE MembruID IN "
                                "(SELECT MembruID FROM CereriMembrii WHERE CerereID = ?)"),
                 {id});
            for (const Randuri& r : copii) {
                exec(QStringLiteral("DELETE FROM %1 WHERE CerereID = ?").arg(r.tabela), {id});
                const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(r.tabela, r.coloane.join(QStringLiteral(", ")),
                                             QStringList(r.coloane.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
                for (const QVariantList& v : r.valori)
                    exec(sql, v);
            }
            exec(QStringLiteral("COMMIT"));
        }
    }
}
BENCHMARK(ScriereSimpla)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
