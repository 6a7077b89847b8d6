// Spreadsheet files from a 50,000-row report sheet, each beside the bare
// write of the same cells (the library alone, no sheet, one format per kind).

#include "platform/sheetfile/sheetfile.h"
#include "scrierebruta.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace kestrova;

namespace {

// Times writing one generated report sheet as .xlsx and as .ods. The rows are generated once, a
// static sheet is built from them, and the four benchmarks read that sheet without changing it.
// The two bare variants first flatten it into plain cells before their timed loops, so only the
// file writing is compared. Each benchmark writes into its own temporary directory, and main
// creates the GUI application before the sheet is built.
constexpr int kRows = 50000;
constexpr int kCols = 7;

// The rows are filled by position, so the order of these fields must match the initialiser in
// rows().
struct Row {
    QString nume, cnp, adresa, stare;
    double suma;
    int copii, numar;
};

const std::vector<Row>& rows()
{
    static const std::vector<Row> data = [] {
        std::vector<Row> v;
        v.reserve(kRows);
        // Values depend on i alone, so every run writes the same cells. The remainder is taken
        // before the addition, which keeps the CNP at 13 digits, and no two rows share one. Row 0
        // has the sum 82.00 and the state "In plata"; row 1 has 82.50 and "Aprobat". Sums run up
        // to 331.50.
        for (int i = 0; i < kRows; ++i)
            v.push_back({QStringLiteral("Popescu Ştefan-Mărţişor %1").arg(i),
                         QStringLiteral("%1").arg(1850101400000LL + i * 7919LL % 100000000LL),
                         QStringLiteral("Str. Bisericii nr. %1, bl. A%2").arg(i % 300).arg(i % 17),
                         i % 3 ? QStringLiteral("Aprobat") : QStringLiteral("In plata"), 82 + (i % 500) * 0.5,
                         i % 5, i + 1});
        return v;
    }();
    return data;
}

// The report: a heading of merged rows, titles, the rows with thin lines,
// a thick line under the last, a footer merge.
const grid::Sheet& reportSheet()
{
    static const grid::Sheet sheet = [] {
        grid::Sheet s;
        const int header = 3;
        s.SetCols(kCols + 1);
        // Cells are addressed from 1, so the counts leave room for an index 0. With the header in
        // row 3, data fills rows 4 to 50003, row 50004 stays blank and the footer takes 50005, the
        // last of the 50006 rows.
        s.SetRows(header + kRows + 3);
        s.Range(1, 1, 2, kCols).Merge();
        s.Cell(1, 1).SetText(QStringLiteral("Situatia cererilor de alocatie\npe luna curenta"));
        s.Range(1, 1, 1, 1).SetFontBold(true);
        s.Range(1, 1, 1, 1).SetAlignment(grid::Align::CenterMiddle);
        const QStringList titles = {"Nr.", "Nume si prenume", "CNP", "Adresa", "Stare", "Suma", "Copii"};
        for (int c = 1; c <= kCols; ++c)
            s.Cell(header, c).SetText(titles[c - 1]);
        s.Range(header, 1, header, kCols).SetFontBold(true);
        const auto& data = rows();
        for (int i = 0; i < kRows; ++i) {
            const int r = header + 1 + i;
            const Row& d = data[i];
            s.Cell(r, 1).SetText(QString::number(d.numar));
            s.Cell(r, 1).SetKind(grid::ValueKind::Number);
            s.Cell(r, 2).SetText(d.nume);
            // The CNP keeps its default kind, unlike columns 1, 6 and 7, which are marked as
            // numbers after their text is set.
            s.Cell(r, 3).SetText(d.cnp);
            s.Cell(r, 4).SetText(d.adresa);
            s.Cell(r, 5).SetText(d.stare);
            s.Cell(r, 6).SetText(QString::number(d.suma, 'f', 2));
            s.Cell(r, 6).SetKind(grid::ValueKind::Number);
            s.Cell(r, 7).SetText(QString::number(d.copii));
            s.Cell(r, 7).SetKind(grid::ValueKind::Number);
        }
        s.Range(header, 1, header + kRows, kCols).SetBorders(grid::InsideHorizontal, grid::Thin);
        s.Range(header, 1, header + kRows, kCols).SetBorders(grid::InsideVertical, grid::Thin);
        s.Range(header, 1, header + kRows, kCols).SetBorders(grid::EdgeBottom, grid::Thick);
        for (int c = 1; c <= kCols; ++c)
            s.Column(c).SetWidth(sheetfile::PixeliLatime(c == 2 || c == 4 ? 30 : 12));
        const int foot = header + kRows + 2;
        s.Range(foot, 5, foot, 7).Merge();
        s.Cell(foot, 5).SetText(QStringLiteral("As Social,"));
        return s;
    }();
    return sheet;
}

QString target(const QTemporaryDir& dir, const char* name)
{
    return dir.filePath(QString::fromLatin1(name));
}

void WriteXlsx(benchmark::State& state)
{
    const grid::Sheet& sheet = reportSheet();
    QTemporaryDir dir;
    for (auto _ : state) {
        if (!sheetfile::ScrieXlsx(sheet, target(dir, "raport.xlsx")))
            state.SkipWithError("write failed");
    }
    // Read while the temporary directory still exists; each iteration overwrites the same file, so
    // this is the size of the last one.
    state.counters["bytes"] = double(QFile(target(dir, "raport.xlsx")).size());
}

// The same cells straight into libxlsxwriter: one format per value kind.
void BareXlsx(benchmark::State& state)
{
    const bench::CeluleBrute cells = bench::CeluleFoii(reportSheet());
    QTemporaryDir dir;
    for (auto _ : state)
        if (!bench::ScrieXlsxBrut(cells, target(dir, "bare.xlsx")))
            state.SkipWithError("write failed");
}

void WriteOds(benchmark::State& state)
{
    const grid::Sheet& sheet = reportSheet();
    QTemporaryDir dir;
    for (auto _ : state) {
        if (!sheetfile::ScrieOds(sheet, target(dir, "raport.ods")))
            state.SkipWithError("write failed");
    }
    state.counters["bytes"] = double(QFile(target(dir, "raport.ods")).size());
}

// The same cells as plain OpenDocument XML (one style name per kind), zipped.
void BareOds(benchmark::State& state)
{
    const bench::CeluleBrute cells = bench::CeluleFoii(reportSheet());
    QTemporaryDir dir;
    for (auto _ : state)
        if (!bench::ScrieOdsBrut(cells, target(dir, "bare.ods")))
            state.SkipWithError("write failed");
}

} // namespace

// Wall time is used because waiting on the disk would not show up in CPU time.
BENCHMARK(WriteXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteOds)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareOds)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The writers measure numbers in the cells' fonts, as in the program.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin when the application is constructed, so the variable has to be
    // set before this; a value already in the environment is kept.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    reportSheet(); // built once, outside the measures
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
