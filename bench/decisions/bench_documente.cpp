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
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kestrova;

namespace {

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
        Tranzactie t(BD());
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, Judet, Localitate, Primar, Secretar, TipLocalitate) "
                                 "VALUES ('Primaria', 'Braşov', 'Săcele', 'Ion Primaru', 'Ana Secretara', 2)"));
        for (int i = 1; i <= n; ++i) {
            BD().exec(QStringLiteral("INSERT INTO Familii (FamilieID, Localitate, Strada, Nr, Judet) VALUES (?, 'Săcele', 'Lungă', ?, 'BV')"),
                      {i, QString::number(i)});
            BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, 'Mureşan', 'Ioana', '2800101123456')"),
                      {i});
            BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, Stare, TipCerere, MembruID1, DataCerere, "
                                     "VenitPeMembru, NrCopii) VALUES (?, ?, ?, 2, 1, ?, '2014-03-05', 100, 2)"),
                      {i, i, i, i});
            BD().exec(QStringLiteral("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, Actiune, Cuantum, "
                                     "Luna, An) VALUES (?, ?, ?, '2014-03-10', '2014-04-01', 1, 150.5, 4, 2014)"),
                      {i, i, i});
        }
        t.commit();
        const QString original = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("acte/acordare.rtf"));
        QDir(dir.path()).mkpath(QStringLiteral("acte"));
        QFile::copy(original, QDir(dir.path()).filePath(QStringLiteral("acte/acordare.rtf")));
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
const QString SqlPrimarie = QStringLiteral("SELECT * FROM DatePrimarie LIMIT 1");
const QString SqlCerere = QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?");
const QString SqlMembru = QStringLiteral("SELECT * FROM Membrii WHERE MembruID = ?");
const QString SqlFamilie = QStringLiteral("SELECT * FROM Familii WHERE FamilieID = ?");

void CitiriLot(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Registru r(n);
    const auto citeste = [](const std::optional<Row>& rand) {
        for (int i = 0; rand && i < rand->size(); ++i)
            benchmark::DoNotOptimize(rand->value(i));
        return rand;
    };
    for (auto _ : state) {
        Tranzactie citire(BD());
        for (int id = 1; id <= n; ++id) {
            const auto d = citeste(BD().first(SqlDispozitie, {id}));
            citeste(BD().first(SqlPrimarie));
            const auto c = citeste(BD().first(SqlCerere, {d->integer(QStringLiteral("CerereID"))}));
            citeste(BD().first(SqlMembru, {c->integer(QStringLiteral("MembruID1"))}));
            citeste(BD().first(SqlFamilie, {c->integer(QStringLiteral("FamilieID"))}));
        }
        citire.rollback();
    }
}
BENCHMARK(CitiriLot)->Arg(1000)->Unit(benchmark::kMillisecond);

// Baseline of the reads: the same five queries prepared once on a QtSql
// connection of their own, run for each decision, every value read once.
void CitiriPregatite(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Registru r(n);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(BD().file());
        db.open();
        QList<QSqlQuery> q;
        for (const QString& sql : {SqlDispozitie, SqlPrimarie, SqlCerere, SqlMembru, SqlFamilie}) {
            q.append(QSqlQuery(db));
            q.last().setForwardOnly(true);
            q.last().prepare(sql);
        }
        // The values to keep of a row are read by the positions found once.
        const auto ruleaza = [](QSqlQuery& query, const QVariant& cheie, std::initializer_list<int> pastrate) {
            if (cheie.isValid())
                query.bindValue(0, cheie);
            query.exec();
            QList<QVariant> rezultat;
            if (query.next()) {
                const int coloane = query.record().count();
                for (int i = 0; i < coloane; ++i)
                    benchmark::DoNotOptimize(query.value(i));
                for (const int i : pastrate)
                    rezultat.append(query.value(i));
            }
            query.finish();
            return rezultat;
        };
        const auto pozitie = [&](QSqlQuery& query, const QString& coloana) {
            query.bindValue(0, 1);
            query.exec();
            const int i = query.record().indexOf(coloana);
            query.finish();
            return i;
        };
        const int cerereID = pozitie(q[0], QStringLiteral("CerereID"));
        const int membruID1 = pozitie(q[2], QStringLiteral("MembruID1"));
        const int familieID = pozitie(q[2], QStringLiteral("FamilieID"));
        for (auto _ : state) {
            QSqlQuery(QStringLiteral("BEGIN"), db);
            for (int id = 1; id <= n; ++id) {
                const QList<QVariant> d = ruleaza(q[0], id, {cerereID});
                ruleaza(q[1], QVariant(), {});
                const QList<QVariant> c = ruleaza(q[2], d.value(0), {membruID1, familieID});
                ruleaza(q[3], c.value(0), {});
                ruleaza(q[4], c.value(1), {});
            }
            QSqlQuery(QStringLiteral("ROLLBACK"), db);
        }
        q.clear();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
}
BENCHMARK(CitiriPregatite)->Arg(1000)->Unit(benchmark::kMillisecond);

// Baseline: the bare write of a document of the same size.
void ScriereSimpla(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Registru r(1);
    QByteArray corp = r.sablon ? r.sablon->corp : QByteArray(3000, 'x');
    CompleteazaDispozitie(1, corp);
    QList<QByteArray> corpuri(n, corp);
    const QByteArray text = rtf::document(r.sablon ? r.sablon->antet : QByteArray(), corpuri);
    const QString cale = QDir(r.dir.path()).filePath(QStringLiteral("Disp.rtf"));
    for (auto _ : state) {
        QSaveFile f(cale);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        f.commit();
    }
}
BENCHMARK(ScriereSimpla)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
