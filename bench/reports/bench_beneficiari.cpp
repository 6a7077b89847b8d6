// The centralised situation of the beneficiaries and the members list over
// the large register: each built into a shown report grid beside its two
// SELECTs stepped through with SQLite's C API alone, and each exported as an
// .xlsx file through the program's own export (query, sheet, file) beside the
// bare SELECTs and the same cells written by libxlsxwriter alone.
// The members list is also exported as .ods, with the process's memory
// around each export and held after it, and built again into a grid that
// already holds it.

#include "ingrila.h"
#include "core/exportfoaie.h"
#include "core/globals.h"
#include "gendata/registru.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/grid/raportgrid.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/ui/ui.h"
#include "reports/raport.h"
#include "scriptedui/scriptedui.h"

#include "interogarebruta.h"
#include "memorie.h"
#include "scrierebruta.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

constexpr int TipSituatie = 19, TipMembrii = 21;

// The reports' own selections: the applications with their holders and the
// members of those applications.
const QStringList InterogariSituatie = {
    QStringLiteral("SELECT C.CerereID, C.MembruID1, C.NrCerere, C.NrMembrii, M.Nume, M.Prenume, M.CNP"
                   " FROM Cereri AS C LEFT JOIN Membrii AS M ON M.MembruID = C.MembruID1"
                   " WHERE C.Stare IN (1,2,6,7,8,9) ORDER BY C.FamilieID, C.CerereID"),
    QStringLiteral("SELECT CM.CerereID, CM.MembruID, M.Nume, M.Prenume, M.CNP"
                   " FROM CereriMembrii AS CM JOIN Cereri AS C ON C.CerereID = CM.CerereID"
                   " LEFT JOIN Membrii AS M ON M.MembruID = CM.MembruID WHERE C.Stare IN (1,2,6,7,8,9)"
                   " ORDER BY CM.CerereID, CM.MembruID"),
};
const QStringList InterogariMembrii = {
    QStringLiteral("SELECT C.CerereID, F.Localitate, F.Strada, F.Nr, F.Bloc, F.Sc, F.Ap, F.NrDosar,"
                   " M.Nume, M.Prenume, M.CNP, M.NrBI"
                   " FROM Cereri AS C JOIN Familii AS F ON F.FamilieID = C.FamilieID"
                   " JOIN CereriMembrii AS CM ON CM.CerereID = C.CerereID AND CM.RudenieID = 1"
                   " LEFT JOIN Membrii AS M ON M.MembruID = CM.MembruID WHERE C.Stare IN (1,2,6,7,8)"
                   " ORDER BY M.Nume, M.Prenume, C.CerereID"),
    QStringLiteral("SELECT CM.CerereID, M.Nume, M.Prenume, M.CNP, M.NrBI"
                   " FROM CereriMembrii AS CM JOIN Cereri AS C ON C.CerereID = CM.CerereID"
                   " LEFT JOIN Membrii AS M ON M.MembruID = CM.MembruID"
                   " WHERE CM.RudenieID > 1 AND C.Stare IN (1,2,6,7,8)"
                   " ORDER BY CM.CerereID, M.Nume, M.Prenume, CM.MembruID"),
};

QString fisierRegistru(int familii)
{
    return QDir(gendata::RegistruCache(familii)).filePath(QStringLiteral("Kestrova105.mdb"));
}

rapoarte::OptiuniRaport optiuni(int tip)
{
    rapoarte::OptiuniRaport o;
    o.tip = tip;
    o.ordine0 = 2; // "Nume, Prenume" (the members list only)
    o.luna = 3;
    o.an = 2024;
    return o;
}

struct Registru {
    explicit Registru(int familii) : bd(fisierRegistru(familii))
    {
        InitLuni();
        setariInMemorie().StrSat = QStringLiteral("str.");
    }
    ScopedBD bd;
};

// The report into a shown grid, as OK builds it.
void InGrila(benchmark::State& state, int tip)
{
    Registru reg(static_cast<int>(state.range(0)));
    state.counters["randuri"] = bench::RaportInGrilaAfisata(state, rapoarte::ConstructorPentru(tip), optiuni(tip));
}

// The bare queries: every value of every row read once.
void Interogari(benchmark::State& state, const QStringList& interogari)
{
    bench::ConexiuneBruta c(fisierRegistru(static_cast<int>(state.range(0))));
    qint64 randuri = 0;
    for (auto _ : state) {
        randuri = 0;
        for (const QString& sql : interogari)
            randuri += c.Parcurge(sql);
    }
    state.counters["randuri"] = randuri;
}

using bench::Memorie;
using bench::memorie;
using bench::resetVarf;

// Where the benchmark's exports go: a home of their own (the documents
// folder in it), the office program chosen in the settings, and for the
// .ods a stand-in office program found on the PATH, which the scripted Ui
// notes without starting.
class Documente {
public:
    explicit Documente(sheetfile::Format format)
        : m_home(qgetenv("HOME")), m_path(qgetenv("PATH")), m_config(qgetenv("XDG_CONFIG_HOME")),
          m_appWord(setari().AppWord)
    {
        const QString bin = m_dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        QFile soffice(QDir(bin).filePath(QStringLiteral("soffice")));
        if (soffice.open(QIODevice::WriteOnly))
            soffice.write("#!/bin/sh\n");
        soffice.close();
        soffice.setPermissions(soffice.permissions() | QFile::ExeOwner | QFile::ExeUser);
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        qunsetenv("XDG_CONFIG_HOME");
        qputenv("PATH", QFile::encodeName(bin) + ':' + m_path);
        setariInMemorie().AppWord = format == sheetfile::Format::Ods ? 2 : 1;
    }
    ~Documente()
    {
        qputenv("HOME", m_home);
        qputenv("PATH", m_path);
        if (!m_config.isEmpty())
            qputenv("XDG_CONFIG_HOME", m_config);
        setariInMemorie().AppWord = m_appWord;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_home, m_path, m_config;
    std::uint8_t m_appWord;
};

// The export as the reports window does it for a list with a workbook of its
// own: the report into a scratch sheet, the page set for the workbook, then
// the program's export (the file written with the progress window, the
// sheet let go and the memory handed back, the file opened). Besides the
// time, of the last iteration: the process's resident size just before the
// export, its peak during it (the peak reset first) and their difference;
// the peak while the report was built; and what the process still holds
// after the export above what it held before.
void Export(benchmark::State& state, int tip, sheetfile::Format format)
{
    Registru reg(static_cast<int>(state.range(0)));
    const rapoarte::Constructor raport = rapoarte::ConstructorPentru(tip);
    const rapoarte::OptiuniRaport o = optiuni(tip);
    const Documente documente(format);
    Memorie inainte, dupa, foaieFacuta;
    for (auto _ : state) {
        state.PauseTiming();
        static_cast<ScriptedUi&>(ui()).clear();
        resetVarf();
        inainte = memorie();
        state.ResumeTiming();
        grid::Sheet foaie;
        raport(BD(), foaie, rapoarte::Mediu::Foaie, o);
        grid::SetarePaginaExcel(foaie, o.formatPagina, o.portret);
        state.PauseTiming();
        foaieFacuta = memorie();
        state.ResumeTiming();
        if (!Functii::ExportaFoaie(std::move(foaie), QStringLiteral("Raport")))
            state.SkipWithError("export failed");
        state.PauseTiming();
        dupa = memorie();
        state.ResumeTiming();
    }
    state.counters["inainte_MB"] = inainte.acum;
    state.counters["varf_MB"] = dupa.varf;
    state.counters["export_MB"] = dupa.varf - inainte.acum;
    state.counters["foaie_varf_MB"] = foaieFacuta.varf;
    state.counters["ramas_MB"] = dupa.acum - inainte.acum;
}

void Xlsx(benchmark::State& state, int tip) { Export(state, tip, sheetfile::Format::Xlsx); }

// The bare export: the report's SELECTs with SQLite's C API and the same
// cells written by libxlsxwriter (or zipped as OpenDocument) alone.
void ExportBrut(benchmark::State& state, int tip, const QStringList& interogari, sheetfile::Format format)
{
    grid::Sheet foaie;
    {
        Registru reg(static_cast<int>(state.range(0)));
        rapoarte::ConstructorPentru(tip)(BD(), foaie, rapoarte::Mediu::Foaie, optiuni(tip));
    }
    const bench::CeluleBrute celule = bench::CeluleFoii(foaie);
    bench::ConexiuneBruta c(fisierRegistru(static_cast<int>(state.range(0))));
    QTemporaryDir dir;
    const QString cale = dir.filePath(QStringLiteral("raport") + sheetfile::Extensie(format));
    for (auto _ : state) {
        for (const QString& sql : interogari)
            c.Parcurge(sql);
        const bool scris = format == sheetfile::Format::Ods ? bench::ScrieOdsBrut(celule, cale)
                                                            : bench::ScrieXlsxBrut(celule, cale);
        if (!scris)
            state.SkipWithError("write failed");
    }
    state.counters["randuri"] = foaie.Rows();
}

void SituatieInGrila(benchmark::State& s) { InGrila(s, TipSituatie); }
void SituatieInterogari(benchmark::State& s) { Interogari(s, InterogariSituatie); }
void SituatieXlsx(benchmark::State& s) { Xlsx(s, TipSituatie); }
void SituatieXlsxBrut(benchmark::State& s) { ExportBrut(s, TipSituatie, InterogariSituatie, sheetfile::Format::Xlsx); }
void MembriiInGrila(benchmark::State& s) { InGrila(s, TipMembrii); }
void MembriiInterogari(benchmark::State& s) { Interogari(s, InterogariMembrii); }
void MembriiXlsx(benchmark::State& s) { Xlsx(s, TipMembrii); }
void MembriiXlsxBrut(benchmark::State& s) { ExportBrut(s, TipMembrii, InterogariMembrii, sheetfile::Format::Xlsx); }
void MembriiOds(benchmark::State& s) { Export(s, TipMembrii, sheetfile::Format::Ods); }
void MembriiOdsBrut(benchmark::State& s) { ExportBrut(s, TipMembrii, InterogariMembrii, sheetfile::Format::Ods); }

// OK pressed on an empty grid, then again on the grid holding the list: each
// iteration times both on a new grid and reports them apart (ms).
void MembriiOKRepetat(benchmark::State& state)
{
    Registru reg(static_cast<int>(state.range(0)));
    const rapoarte::Constructor raport = rapoarte::ConstructorPentru(TipMembrii);
    const rapoarte::OptiuniRaport o = optiuni(TipMembrii);
    {
        // The database's pages read once, so that both OKs find them cached.
        Grid g;
        bench::OKInGrila(g, raport, o);
        g.SetRows(1);
    }
    double primul = 0, repetat = 0;
    for (auto _ : state) {
        Grid g;
        g.resize(1400, 900);
        g.show();
        QElapsedTimer t;
        t.start();
        bench::OKInGrila(g, raport, o);
        primul += t.nsecsElapsed() / 1e6;
        t.restart();
        bench::OKInGrila(g, raport, o);
        repetat += t.nsecsElapsed() / 1e6;
        state.PauseTiming(); // the grid goes as the window closes, outside the measure
        g.SetRows(1);
        state.ResumeTiming();
    }
    state.counters["primul_ms"] = primul / double(state.iterations());
    state.counters["repetat_ms"] = repetat / double(state.iterations());
    state.counters["repetat_primul"] = repetat / primul;
}

BENCHMARK(SituatieInGrila)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SituatieInterogari)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SituatieXlsx)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SituatieXlsxBrut)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MembriiInGrila)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MembriiInterogari)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MembriiXlsx)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MembriiXlsxBrut)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MembriiOds)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MembriiOdsBrut)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MembriiOKRepetat)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
