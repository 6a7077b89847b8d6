// Opening an application in the editor over the 50,000-application register:
// the window with its lists, the stored application, its members with their
// certificates and the members who left, shown and painted; beside it the
// data alone and the bare queries that read the same rows. The register is
// made once by the register generator and kept in $KESTROVA_BENCH_DIR
// (default: the temporary folder's "kestrova-bench-registru"), the same
// folder the main window's benchmark uses.

#include "application/frmaddcerere.h"
#include "application/incarcarecerere.h"
#include "application/workingset.h"
#include "core/globals.h"
#include "gendata/registru.h"
#include "platform/db/database.h"
#include "platform/ui/scriptedui.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kestrova;

namespace {

constexpr int Familii = 50000;

QString folderRegistru(int familii)
{
    QString baza = qEnvironmentVariable("KESTROVA_BENCH_DIR");
    if (baza.isEmpty())
        baza = QDir(QDir::tempPath()).filePath(QStringLiteral("kestrova-bench-registru"));
    const QString folder = QDir(baza).filePath(QStringLiteral("familii-%1-v2").arg(familii));
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Kestrova105.mdb")))) {
        QDir().mkpath(folder);
        std::fprintf(stderr, "Generating a register of %d families in %s ...\n", familii, qPrintable(folder));
        gendata::Optiuni o;
        o.familii = familii;
        gendata::CreeazaRegistru(folder, o);
    }
    return folder;
}

// The program's globals and BD() over the register, for the life of the object.
class Registru {
public:
    Registru()
    {
        ResetGlobals();
        InitLuni();
        CaleAplicatie = QCoreApplication::applicationDirPath();
        CaleBD = folderRegistru(Familii);
        LunaSetata = 1;
        AnSetat = 2024;
        m_bd = std::make_unique<ScopedBD>(CaleFisierBD());
    }

private:
    std::unique_ptr<ScopedBD> m_bd;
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
        frmAddCerere w(2, cerere(i++));
        w.show();
        w.repaint();
        membri += w.lvw->topLevelItemCount();
        w.reject();
        state.PauseTiming();
        golesteMesaje();
        state.ResumeTiming();
    }
    state.counters["membri"] = benchmark::Counter(membri, benchmark::Counter::kAvgIterations);
}
BENCHMARK(DeschidereCerere)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(fisier);
        db.open();
        const auto citeste = [&db](const QString& sql, std::initializer_list<QVariant> valori) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(sql);
            for (const QVariant& v : valori)
                q.addBindValue(v);
            q.exec();
            const int coloane = q.record().count();
            while (q.next())
                for (int c = 0; c < coloane; ++c)
                    benchmark::DoNotOptimize(q.value(c));
        };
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
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
}
BENCHMARK(InterogariSimple)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Message boxes would wait for a click: they are recorded instead.
    setUi(std::make_unique<ScriptedUi>());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
