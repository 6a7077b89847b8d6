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
        CaleBD = dir.path();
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
