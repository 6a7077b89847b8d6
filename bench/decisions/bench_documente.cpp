// A batch of decisions filled into one RTF document and written, the way the
// batch menu entries do it (selection, one read transaction, progress,
// filling, write), beside the bare write of a document of the same size.
// The register is a new database with one application, holder and family
// per decision.

#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "decisions/documentdispozitie.h"
#include "decisions/lotdispozitii.h"
#include "platform/db/database.h"
#include "platform/rtf/rtf.h"
#include "scriptedui/scriptedui.h"

#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include "interogarebruta.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>
#include <memory>

using namespace kestrova;

namespace {

// Makes the database in a temporary folder, with n decisions and a copy of the template. The order
// of the fields matters: they are destroyed in reverse, so bd goes before dir, and the database is
// released before its folder is deleted. Callers test sablon before they use it.
struct Registru {
    QTemporaryDir dir;
    std::unique_ptr<ScopedBD> bd;
    std::optional<rtf::Sablon> sablon;

    explicit Registru(int n)
    {
        ResetGlobals();
        setariInMemorie().CaleBD = dir.path();
        CreeazaBazaNoua(dir.path());
        bd = std::make_unique<ScopedBD>(QDir(dir.path()).filePath(QStringLiteral("Kestrova105.mdb")));
        // One transaction holds all the inserts, 4,001 of them for n = 1000. Without it SQLite
        // would commit each statement on its own and the setup would take far longer.
        Tranzactie t(BD());
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, Judet, Localitate, Primar, Secretar, TipLocalitate) "
                                 "VALUES ('Primaria', 'Braşov', 'Săcele', 'Ion Primaru', 'Ana Secretara', 2)"));
        // The four rows of one pass share the key i: decision 7 points to application 7, which
        // points to holder 7 and family 7. The reading benchmarks count on this unbroken run of
        // keys from 1 to n.
        for (int i = 1; i <= n; ++i) {
            BD().exec(QStringLiteral("INSERT INTO Familii (FamilieID, Localitate, Strada, Nr, Judet) VALUES (?, 'Săcele', 'Lungă', ?, 'BV')"),
                      {i, QString::number(i)});
            BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, 'Mureşan', 'Ioana', '2800101123456')"),
                      {i});
            BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, Stare, TipCerere, MembruID1, DataCerere, "
                                     "VenitPeMembru, NrCopii) VALUES (?, ?, ?, 2, 1, ?, '2014-03-05', 100, 2)"),
                      {i, i, i, i});
            // NrDisp runs from 1 to n, and Actiune 1, Luna 4 and An 2014 are the values
            // LotDispozitii puts in its selection. Change them on both sides together, or the
            // count there no longer equals n.
            BD().exec(QStringLiteral("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, Actiune, Cuantum, "
                                     "Luna, An) VALUES (?, ?, ?, '2014-03-10', '2014-04-01', 1, 150.5, 4, 2014)"),
                      {i, i, i});
        }
        t.commit();
        const QString original = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("acte/acordare.rtf"));
        QDir(dir.path()).mkpath(QStringLiteral("acte"));
        QFile::copy(original, QDir(dir.path()).filePath(QStringLiteral("acte/acordare.rtf")));
        // The template is split once, here; ScriereSimpla takes its header (antet) and body (corp)
        // from the result.
        sablon = rtf::imparte([&] {
            QFile f(original);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }());
    }
};

void LotDispozitii(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Registru r(n);
    if (!r.sablon) {
        state.SkipWithError("template bin/acte/acordare.rtf not found");
        return;
    }
    const QString cale = QDir(r.dir.path()).filePath(QStringLiteral("Disp.rtf"));
    SelectieLot s;
    s.Actiune = 1;
    s.NrMin = 1;
    s.NrMax = n;
    s.Luna = 4;
    s.An = 2014;
    s.TipCerere = 1;
    for (auto _ : state) {
        const std::optional<RezultatLot> scris = ScrieLotDispozitii(s, cale);
        // A batch with fewer than n decisions would time less work than the baseline does, so it
        // ends the run with an error instead of giving a figure.
        if (!scris || scris->numar != n) {
            state.SkipWithError("the batch was not written whole");
            return;
        }
    }
}
BENCHMARK(LotDispozitii)->Arg(1000)->Unit(benchmark::kMillisecond);

// The batch's reads alone, through the database layer as the batch asks
// them: for each decision its decision, town hall, application, holder and
// family rows, every value read once, in one read transaction.
const QString SqlDispozitie = QStringLiteral("SELECT * FROM Dispozitii WHERE DispozitieID = ?");
// The only one of the five queries without a parameter; Registru puts a single row in this table.
const QString SqlPrimarie = QStringLiteral("SELECT * FROM DatePrimarie LIMIT 1");
const QString SqlCerere = QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?");
const QString SqlMembru = QStringLiteral("SELECT * FROM Membrii WHERE MembruID = ?");
const QString SqlFamilie = QStringLiteral("SELECT * FROM Familii WHERE FamilieID = ?");

void CitiriLot(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Registru r(n);
    // An empty result ends the loop at its first test and is handed back as it came. DoNotOptimize
    // keeps the compiler from dropping reads whose values nobody uses.
    const auto citeste = [](const std::optional<Row>& rand) {
        for (int i = 0; rand && i < rand->size(); ++i)
            benchmark::DoNotOptimize(rand->value(i));
        return rand;
    };
    for (auto _ : state) {
        Tranzactie citire(BD());
        for (int id = 1; id <= n; ++id) {
            // The rows d and c are used below without a test, because Registru made a decision and
            // an application for each id from 1 to n.
            const auto d = citeste(BD().first(SqlDispozitie, {id}));
            citeste(BD().first(SqlPrimarie));
            const auto c = citeste(BD().first(SqlCerere, {d->integer(QStringLiteral("CerereID"))}));
            citeste(BD().first(SqlMembru, {c->integer(QStringLiteral("MembruID1"))}));
            citeste(BD().first(SqlFamilie, {c->integer(QStringLiteral("FamilieID"))}));
        }
        // Nothing was written, so there is nothing to commit.
        citire.rollback();
    }
}
BENCHMARK(CitiriLot)->Arg(1000)->Unit(benchmark::kMillisecond);

// Baseline of the reads: the same five queries prepared once with SQLite's
// C API on a connection of their own, run for each decision, every value
// read once.
void CitiriPregatite(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Registru r(n);
    bench::ConexiuneBruta c(BD().file());
    std::vector<sqlite3_stmt*> q;
    // The order of this list fixes the indexes used below: q[0] decision, q[1] town hall, q[2]
    // application, q[3] holder, q[4] family.
    for (const QString& sql : {SqlDispozitie, SqlPrimarie, SqlCerere, SqlMembru, SqlFamilie}) {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        // The length is given in bytes of UTF-8. SQLite keeps what it needs of the text, so the
        // buffer may go at the end of each pass.
        sqlite3_prepare_v2(c.handle(), text.constData(), int(text.size()), &st, nullptr);
        q.push_back(st);
    }
    // The key column's position in a statement's row, found once.
    const auto pozitie = [](sqlite3_stmt* st, const char* coloana) {
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            if (qstrcmp(sqlite3_column_name(st, i), coloana) == 0)
                return i;
        return -1;
    };
    // Column names are known as soon as a statement is prepared, so the positions are looked up
    // before any row is read and stay out of the measured loop.
    const int cerereID = pozitie(q[0], "CerereID");
    const int membruID1 = pozitie(q[2], "MembruID1");
    const int familieID = pozitie(q[2], "FamilieID");
    // One row read, every value once; the kept keys returned.
    const auto ruleaza = [](sqlite3_stmt* st, qint64 cheie, std::initializer_list<int> pastrate) {
        // Keys start at 1, so 0 stands for "bind nothing", as the town hall query needs.
        if (cheie > 0)
            sqlite3_bind_int64(st, 1, cheie);
        std::vector<qint64> rezultat;
        if (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // Whatever is not text is read as a 64-bit integer: NULL gives 0 and a real 150.5
                // gives 150.
                if (sqlite3_column_type(st, i) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_text(st, i));
                else
                    benchmark::DoNotOptimize(sqlite3_column_int64(st, i));
            }
            // The keys come back in the order asked for: {membruID1, familieID} gives the holder
            // in [0] and the family in [1]. They are copied before the reset, after which the row
            // can no longer be read.
            for (const int i : pastrate)
                rezultat.push_back(sqlite3_column_int64(st, i));
        }
        // A statement that has been stepped must be reset before it takes a new key.
        sqlite3_reset(st);
        return rezultat;
    };
    for (auto _ : state) {
        c.Executa(QStringLiteral("BEGIN"));
        for (int id = 1; id <= n; ++id) {
            const std::vector<qint64> d = ruleaza(q[0], id, {cerereID});
            ruleaza(q[1], 0, {});
            const std::vector<qint64> cr = ruleaza(q[2], d.empty() ? 0 : d[0], {membruID1, familieID});
            ruleaza(q[3], cr.empty() ? 0 : cr[0], {});
            ruleaza(q[4], cr.empty() ? 0 : cr[1], {});
        }
        c.Executa(QStringLiteral("ROLLBACK"));
    }
    // SQLite cannot fully close a connection that still has prepared statements, so they are
    // finalized while c is alive.
    for (sqlite3_stmt* st : q)
        sqlite3_finalize(st);
}
BENCHMARK(CitiriPregatite)->Arg(1000)->Unit(benchmark::kMillisecond);

// Baseline: the bare write of a document of the same size.
void ScriereSimpla(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // One decision is enough: its filled body is repeated n times below.
    Registru r(1);
    // Without the template, 3,000 filler bytes take the place of a body, so a write can still be
    // measured: about 3 MB of bodies for n = 1000.
    QByteArray corp = r.sablon ? r.sablon->corp : QByteArray(3000, 'x');
    CompleteazaDispozitie(1, corp);
    QList<QByteArray> corpuri(n, corp);
    const QByteArray text = rtf::document(r.sablon ? r.sablon->antet : QByteArray(), corpuri);
    const QString cale = QDir(r.dir.path()).filePath(QStringLiteral("Disp.rtf"));
    for (auto _ : state) {
        // QSaveFile writes to a temporary file and puts it in place of the target at commit, so
        // that replacement is measured too. Without the commit the target would stay as it was.
        QSaveFile f(cale);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        f.commit();
    }
}
BENCHMARK(ScriereSimpla)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
