// The import of another register (Intretinere -> "Import din alta baza de
// date...") of a large register into a new, empty one, beside the bare copy
// of the same tables: the copy's tables attached and copied with one
// INSERT ... SELECT each, in one transaction, into another new register.
// Both imports run as the clerk runs them, through the menu's own function
// (ImportDinAltaBaza) under the benchmarks' scripted Ui: the file chosen,
// copied and checked, counted for the question, "Da", written, the end
// message shown; nothing of the menu's path is left out.
//
// Each iteration imports into a fresh copy of the empty register; the bare
// copy is measured in the same iteration (outside the timed part), so the
// counter `raport` is the import's time over the bare copy's in one run.
// Memory is the process's resident size: `pornire_MB` when the benchmark
// began, `inainte_MB` before the import, `varf_MB` its highest during it
// (`peste_pornire_MB` above the start), `ramas_MB` what the import still
// holds once it returned. `intrebat` is 1 when the clerk was asked before
// the writing (the count is made either way).
//
// The source is the benchmarks' register (gendata::RegistruCache, kept in
// $KESTROVA_BENCH_DIR).
//
// The foreign register's import (ImportStrain) of a file made from the
// first families of that register: the clerk's count and import from a
// fresh start, the memory the process keeps after them, and the bare copy
// of the same rows.

#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "core/setari.h"
#include "gendata/registru.h"
#include "interogarebruta.h"
#include "memorie.h"
#include "platform/db/database.h"
#include "import/importbd.h"
#include "import/importstrain.h"
#include "import/mersimport.h"
#include "scriptedui/scriptedui.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>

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

// The CPU time of this thread, in seconds: SQLite works in it too.
double CpuFir()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The statements of `copiaza` on a bare connection to `tinta`, `sursa`
// attached as "sursa", in one transaction, with SQLite's C API alone; its
// wall time, and its CPU time added to `cpu`.
double CopiereBruta(const QString& sursa, const QString& tinta, double& cpu,
                    const std::function<void(bench::ConexiuneBruta&)>& copiaza)
{
    QElapsedTimer t;
    t.start();
    const double cpu0 = CpuFir();
    {
        bench::ConexiuneBruta db(tinta);
        db.Executa(QStringLiteral("PRAGMA synchronous = FULL"));
        db.Executa(QStringLiteral("ATTACH DATABASE ? AS sursa"), {sursa});
        db.Executa(QStringLiteral("BEGIN IMMEDIATE"));
        copiaza(db);
        db.Executa(QStringLiteral("COMMIT"));
    }
    cpu += CpuFir() - cpu0;
    return t.nsecsElapsed() / 1e9;
}

// The bare copy: every row of the tables, as they are. Kept out of line,
// so that an instruction count can name it.
[[gnu::noinline]] double CopiereSimpla(const QString& sursa, const QString& tinta, double& cpu)
{
    return CopiereBruta(sursa, tinta, cpu, [](bench::ConexiuneBruta& db) {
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
    });
}

// The clerk's import of `fisier` from the menu into BD(): the file picked,
// the question before the writing answered "Da", the offer to open the file
// of long lists at the end "Nu". Whether it was committed; the messages
// shown (the last one the end message or the refusal) in `mesaje`, and
// whether a question came before the writing in `intrebat`.
bool ImportDinMeniu(const QString& fisier, QStringList& mesaje, bool& intrebat)
{
    auto& ecran = dynamic_cast<ScriptedUi&>(ui());
    ecran.clear();
    ecran.text(fisier).answer(Answer::Yes);
    ecran.cancelsUnscripted = true;
    const bool importat = ImportDinAltaBaza();
    ecran.cancelsUnscripted = false;
    intrebat = ecran.allRepliesUsed();
    mesaje = ecran.messages();
    ecran.clear();
    return importat;
}

qint64 Randuri(const char* tabela)
{
    return BD().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))).toLongLong();
}

void ImportRegistru(benchmark::State& state)
{
    const bench::Memorie pornire = bench::memorie();
    const QString sursa =
        QDir(gendata::RegistruCache(static_cast<int>(state.range(0)))).filePath(QStringLiteral("Kestrova105.mdb"));
    ResetGlobals();
    InitLuni();
    RegistruGol gol;
    double import = 0, simplu = 0, importCpu = 0, simpluCpu = 0;
    bench::Memorie inainte, dupa;
    qint64 familii = 0, persoane = 0;
    bool intrebat = false;
    for (auto _ : state) {
        state.PauseTiming();
        simplu += CopiereSimpla(sursa, gol.copie(), simpluCpu);
        const QString tinta = gol.copie();
        setariInMemorie().CaleBD = QFileInfo(tinta).absolutePath();
        BD().open(tinta);
        const qint64 cereri0 = Randuri("Cereri"), persoane0 = Randuri("Membrii");
        bench::resetVarf();
        inainte = bench::memorie();
        QElapsedTimer t;
        t.start();
        const double cpu0 = CpuFir();
        state.ResumeTiming();
        QStringList mesaje;
        const bool importat = ImportDinMeniu(sursa, mesaje, intrebat);
        state.PauseTiming();
        import += t.nsecsElapsed() / 1e9;
        importCpu += CpuFir() - cpu0;
        dupa = bench::memorie();
        familii = Randuri("Cereri") - cereri0;
        persoane = Randuri("Membrii") - persoane0;
        BD().close();
        state.ResumeTiming();
        if (!importat) {
            state.SkipWithError(qPrintable(QStringLiteral("the import did not complete: ") + mesaje.value(mesaje.size() - 1)));
            break;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["familii"] = static_cast<double>(familii);
    state.counters["persoane"] = static_cast<double>(persoane);
    state.counters["intrebat"] = intrebat;
    state.counters["import_s"] = import / n;
    state.counters["copiere_simpla_s"] = simplu / n;
    state.counters["raport"] = simplu > 0 ? import / simplu : 0;
    state.counters["import_cpu_s"] = importCpu / n;
    state.counters["copiere_simpla_cpu_s"] = simpluCpu / n;
    state.counters["raport_cpu"] = simpluCpu > 0 ? importCpu / simpluCpu : 0;
    state.counters["pornire_MB"] = pornire.acum;
    state.counters["inainte_MB"] = inainte.acum;
    state.counters["varf_MB"] = dupa.varf;
    state.counters["peste_pornire_MB"] = dupa.varf - pornire.acum;
    state.counters["dupa_MB"] = dupa.acum;
    state.counters["ramas_MB"] = dupa.acum - inainte.acum;
}

// A foreign register of the first `familii` families of the benchmarks'
// register of 50,000: its persons, each family's rows under its holder, the
// holder's dossier document and the application's incomes as the holder's.
// Made once in `folder`; its path.
QString RegistruStrain(const QString& folder, int familii)
{
    const QString fisier = QDir(folder).filePath(QStringLiteral("strain.db"));
    const QString registru =
        QDir(gendata::RegistruCache(50000)).filePath(QStringLiteral("Kestrova105.mdb"));
    Database s;
    s.open(fisier, Database::OpenMode::Create);
    s.exec(QStringLiteral("ATTACH DATABASE ? AS r"), {registru});
    const QString cereri = QStringLiteral("(SELECT CerereID FROM r.Cereri ORDER BY CerereID LIMIT %1)").arg(familii);
    const char* const tabele[] = {
        "CREATE TABLE dbo_persoane (id INTEGER, Nume TEXT, Prenume TEXT, cui TEXT, act_serie TEXT, act_numar TEXT, "
        "id_loc INTEGER, id_strada INTEGER, id_nr_postal INTEGER, id_nr_bloc INTEGER, id_nr_ap INTEGER, scara TEXT)",
        "CREATE TABLE dbo_familie (id INTEGER, id_pers_titular INTEGER, id_pers_membru INTEGER, "
        "id_relatie_rudenie INTEGER, id_ocupatie INTEGER)",
        "CREATE TABLE dbo_documente_persoane (id_pers_doc INTEGER, id_tip_doc INTEGER, nr_doc TEXT)",
        "CREATE TABLE dbo_strazi (id INTEGER, Nume TEXT)",
        "CREATE TABLE dbo_blocuri (id_nr_postal INTEGER, Nume TEXT)",
        "CREATE TABLE dbo_apartamente (id INTEGER, Nume TEXT)",
        "CREATE TABLE dbo_valori_relatie_rudenie (id INTEGER, Nume TEXT)",
        "CREATE TABLE dbo_valori_ocupatie (id INTEGER, Nume TEXT)",
        "CREATE TABLE dbo_venituri_familie (id_pers INTEGER, id_sursa_venit, Valoare)",
        "INSERT INTO dbo_valori_relatie_rudenie VALUES (1, 'titular'), (2, 'sot/sotie'), (3, 'copil')",
        "INSERT INTO dbo_valori_ocupatie VALUES (1, 'salariat'), (2, 'elev')",
    };
    // A deferred transaction: the benchmarks' register is only read.
    s.exec(QStringLiteral("BEGIN"));
    for (const char* sql : tabele)
        s.exec(QString::fromLatin1(sql));
    s.exec(QStringLiteral("INSERT INTO dbo_persoane SELECT M.MembruID, M.Nume, M.Prenume, M.CNP, M.SerieBI, M.NrBI, 1, "
                          "NULL, NULL, NULL, NULL, NULL FROM r.Membrii AS M WHERE M.MembruID IN (SELECT MembruID FROM "
                          "r.CereriMembrii WHERE CerereID IN %1) ORDER BY M.MembruID")
               .arg(cereri));
    s.exec(QStringLiteral("INSERT INTO dbo_familie SELECT CM.rowid, C.MembruID1, CM.MembruID, 1 + (CM.MembruID <> "
                          "C.MembruID1), 1 FROM r.CereriMembrii AS CM JOIN r.Cereri AS C ON C.CerereID = CM.CerereID "
                          "WHERE C.CerereID IN %1")
               .arg(cereri));
    s.exec(QStringLiteral("INSERT INTO dbo_documente_persoane SELECT C.MembruID1, 2, F.NrDosar FROM r.Cereri AS C "
                          "JOIN r.Familii AS F ON F.FamilieID = C.FamilieID WHERE C.CerereID IN %1")
               .arg(cereri));
    s.exec(QStringLiteral("INSERT INTO dbo_venituri_familie SELECT C.MembruID1, V.CodVenit, V.Valoare FROM r.Venituri "
                          "AS V JOIN r.Cereri AS C ON C.CerereID = V.CerereID WHERE C.CerereID IN %1")
               .arg(cereri));
    s.exec(QStringLiteral("COMMIT"));
    s.exec(QStringLiteral("DETACH DATABASE r"));
    return fisier;
}

// The bare copy of a foreign register: the same rows, as they are, into the
// register's tables (persons, a dossier and an application per holder, the
// member links, the incomes), under keys above the register's. Kept out of
// line, so that an instruction count can name it.
[[gnu::noinline]] double CopiereStrainaSimpla(const QString& strain, const QString& tinta, double& cpu)
{
    return CopiereBruta(strain, tinta, cpu, [](bench::ConexiuneBruta& db) {
        const auto maxim = [&](const char* sql) {
            return QString::number(db.Citeste(QString::fromLatin1(sql)).randuri.value(0).value(0).toLongLong());
        };
        const QString persoane = maxim("SELECT COALESCE(MAX(MembruID), 0) FROM main.Membrii");
        const QString familii = maxim("SELECT MAX((SELECT COALESCE(MAX(FamilieID), 0) FROM main.Familii), "
                                      "(SELECT COALESCE(MAX(CerereID), 0) FROM main.Cereri))");
        for (const char* sql : {
                 "INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI) SELECT %1 + id, Nume, "
                 "Prenume, cui, 2, act_serie, act_numar FROM sursa.dbo_persoane",
                 "INSERT INTO Familii (FamilieID, NrDosar, Judet, Localitate) SELECT %2 + f.id_pers_titular, d.nr_doc, "
                 "'Iasi', 'Lunca' FROM (SELECT DISTINCT id_pers_titular FROM sursa.dbo_familie) AS f LEFT JOIN "
                 "sursa.dbo_documente_persoane AS d ON d.id_pers_doc = f.id_pers_titular AND d.id_tip_doc = 2",
                 "INSERT INTO Cereri (CerereID, FamilieID, NrCerere, MembruID1, MembruID2, Stare, NrMembrii) SELECT "
                 "FamilieID, FamilieID, NrDosar, FamilieID - %2 + %1, FamilieID - %2 + %1, 2, 1 FROM main.Familii "
                 "WHERE FamilieID > %2",
                 "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID) SELECT %2 + id_pers_titular, "
                 "%1 + id_pers_membru, id_relatie_rudenie, id_ocupatie FROM sursa.dbo_familie",
                 "INSERT INTO Venituri (CerereID, CodVenit, Valoare) SELECT %2 + id_pers, id_sursa_venit, Valoare FROM "
                 "sursa.dbo_venituri_familie",
             })
            // (By name: a statement may hold only one of the two, which a
            // QString::arg of both would give the first.)
            db.Executa(QString::fromLatin1(sql).replace(QStringLiteral("%1"), persoane).replace(QStringLiteral("%2"), familii));
    });
}

// The foreign register's import from a file of its own as the clerk runs
// it from the menu (the file chosen, copied and checked, counted for the
// question, "Da", imported) into a register of the second argument's
// families (0: a new, empty one), with the town hall's data, once, from a
// fresh start: run each pair in a process of its own
// (--benchmark_filter='^ImportStrain/40000/50000/'), so that nothing an
// earlier import left raises the memory it starts from. The file holds the
// first families of the benchmarks' register of 50,000, so into that
// register its persons are the register's own (found by their CNP), each
// family a new application of theirs. Memory as above: `varf_MB` the
// highest during the import, `ramas_MB` what stays once it returned,
// `peste_pornire_MB` the peak above the process's memory when the
// benchmark began. The bare copy of the same rows (CopiereStrainaSimpla)
// runs after it, into another copy of the same register.
void ImportStrain(benchmark::State& state)
{
    const bench::Memorie pornire = bench::memorie();
    QTemporaryDir dir;
    const QString strain = RegistruStrain(dir.path(), static_cast<int>(state.range(0)));
    const int familiiRegistru = static_cast<int>(state.range(1));
    ResetGlobals();
    InitLuni();
    RegistruGol gol;
    int nr = 0;
    // The register imported into: a copy of the empty one, or of the benchmarks' register.
    const auto registru = [&] {
        if (familiiRegistru == 0)
            return gol.copie();
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("registru%1").arg(++nr));
        QDir().mkpath(folder);
        const QString f = QDir(folder).filePath(QStringLiteral("Kestrova105.mdb"));
        QFile::copy(QDir(gendata::RegistruCache(familiiRegistru)).filePath(QStringLiteral("Kestrova105.mdb")), f);
        return f;
    };
    double import = 0, importCpu = 0, simplu = 0, simpluCpu = 0;
    bench::Memorie inainte, dupa;
    qint64 familii = 0, persoane = 0;
    bool intrebat = false;
    for (auto _ : state) {
        state.PauseTiming();
        const QString tinta = registru();
        setariInMemorie().CaleBD = QFileInfo(tinta).absolutePath();
        BD().open(tinta);
        BD().exec(QStringLiteral("DELETE FROM DatePrimarie"));
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, Judet, Localitate) VALUES ('Primaria Lunca', "
                                 "'Iasi', 'Lunca')"));
        const qint64 cereri0 = Randuri("Cereri"), persoane0 = Randuri("Membrii");
        bench::resetVarf();
        inainte = bench::memorie();
        QElapsedTimer t;
        t.start();
        const double cpu0 = CpuFir();
        state.ResumeTiming();
        QStringList mesaje;
        const bool importat = ImportDinMeniu(strain, mesaje, intrebat);
        state.PauseTiming();
        import += t.nsecsElapsed() / 1e9;
        importCpu += CpuFir() - cpu0;
        dupa = bench::memorie();
        familii = Randuri("Cereri") - cereri0;
        persoane = Randuri("Membrii") - persoane0;
        BD().close();
        simplu += CopiereStrainaSimpla(strain, registru(), simpluCpu);
        state.ResumeTiming();
        if (!importat) {
            state.SkipWithError(qPrintable(QStringLiteral("the import did not complete: ") + mesaje.value(mesaje.size() - 1)));
            break;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["familii"] = static_cast<double>(familii);
    state.counters["persoane"] = static_cast<double>(persoane);
    state.counters["intrebat"] = intrebat;
    state.counters["import_s"] = import / n;
    state.counters["import_cpu_s"] = importCpu / n;
    state.counters["copiere_simpla_s"] = simplu / n;
    state.counters["copiere_simpla_cpu_s"] = simpluCpu / n;
    state.counters["raport_cpu"] = simpluCpu > 0 ? importCpu / simpluCpu : 0;
    state.counters["pornire_MB"] = pornire.acum;
    state.counters["inainte_MB"] = inainte.acum;
    state.counters["varf_MB"] = dupa.varf;
    state.counters["peste_pornire_MB"] = dupa.varf - pornire.acum;
    state.counters["dupa_MB"] = dupa.acum;
    state.counters["ramas_MB"] = dupa.acum - inainte.acum;
}

// Two offices' registers merged: the register of `range(0)` families
// imported into a copy of itself whose applications are dated a day later,
// so that every family comes, every dossier and application number is
// taken and every decision shares its number and year. The memory of the
// whole menu's path, its end message and the file of its lists included,
// and how long that message is.
void ImportRegistruInRegistru(benchmark::State& state)
{
    const bench::Memorie pornire = bench::memorie();
    const int n = static_cast<int>(state.range(0));
    const QString registru = QDir(gendata::RegistruCache(n)).filePath(QStringLiteral("Kestrova105.mdb"));
    QTemporaryDir dir;
    // The clerk's documents, where the file of the lists goes, in the folder.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(dir.path()));
    const QString sursa = dir.filePath(QStringLiteral("sursa/Kestrova105.mdb"));
    QDir().mkpath(QFileInfo(sursa).path());
    QFile::copy(registru, sursa);
    {
        Database s;
        s.open(sursa);
        s.exec(QStringLiteral("UPDATE Cereri SET DataCerere = date(DataCerere, '+1 day')"));
    }
    ResetGlobals();
    InitLuni();
    double import = 0, importCpu = 0;
    bench::Memorie inainte, dupa;
    qint64 familii = 0, randuriMesaj = 0, octetiListe = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString tinta = dir.filePath(QStringLiteral("tinta/Kestrova105.mdb"));
        QDir(QFileInfo(tinta).path()).removeRecursively();
        QDir().mkpath(QFileInfo(tinta).path());
        QFile::copy(registru, tinta);
        setariInMemorie().CaleBD = QFileInfo(tinta).absolutePath();
        BD().open(tinta);
        const qint64 cereri0 = Randuri("Cereri");
        bench::resetVarf();
        inainte = bench::memorie();
        QElapsedTimer t;
        t.start();
        const double cpu0 = CpuFir();
        state.ResumeTiming();
        QStringList mesaje;
        bool intrebat = false;
        const bool importat = ImportDinMeniu(sursa, mesaje, intrebat);
        state.PauseTiming();
        import += t.nsecsElapsed() / 1e9;
        importCpu += CpuFir() - cpu0;
        dupa = bench::memorie();
        familii = Randuri("Cereri") - cereri0;
        randuriMesaj = mesaje.isEmpty() ? 0 : mesaje.last().count(u'\n') + 1;
        octetiListe = 0;
        for (const QFileInfo& f : QDir(QDir(dir.path()).filePath(QStringLiteral("Documents"))).entryInfoList(QDir::Files))
            octetiListe += f.size();
        BD().close();
        state.ResumeTiming();
        if (!importat) {
            state.SkipWithError(qPrintable(QStringLiteral("the import did not complete: ") + mesaje.value(mesaje.size() - 1)));
            break;
        }
    }
    qputenv("HOME", home);
    const double k = static_cast<double>(state.iterations());
    state.counters["familii"] = static_cast<double>(familii);
    state.counters["import_s"] = import / k;
    state.counters["import_cpu_s"] = importCpu / k;
    state.counters["randuri_mesaj"] = static_cast<double>(randuriMesaj);
    state.counters["fisier_liste_MB"] = static_cast<double>(octetiListe) / (1024.0 * 1024.0);
    state.counters["pornire_MB"] = pornire.acum;
    state.counters["inainte_MB"] = inainte.acum;
    state.counters["varf_MB"] = dupa.varf;
    state.counters["peste_pornire_MB"] = dupa.varf - pornire.acum;
}

} // namespace

BENCHMARK(ImportRegistruInRegistru)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ImportRegistru)->Arg(10000)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ImportStrain)
    ->Args({10000, 0})
    ->Args({40000, 0})
    ->Args({50000, 0})
    ->Args({40000, 2000})
    ->Args({40000, 50000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
