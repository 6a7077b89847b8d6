// The grid's two costs that reports meet: filling a large list row by row
// with redrawing off and then showing it, and writing pages to PDF.

#include "platform/grid/grid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrova;
using namespace kestrova::grid;

namespace {

QStringList listLines(int rows)
{
    QStringList lines;
    lines.reserve(rows);
    for (int i = 1; i <= rows; ++i)
        lines << QStringLiteral("%1\tPopescu Ion %1\t18001010%2\tStr. Lunga\t%3\tBl. A\tSc. 1\t%4\tAp. 3\tOras\t%5\t150.00")
                     .arg(i)
                     .arg(i % 100000, 5, 10, QLatin1Char('0'))
                     .arg(i % 200)
                     .arg(i % 10)
                     .arg(i % 5);
    return lines;
}

void layOut(Sheet& g)
{
    g.SetCols(13);
    g.SetRows(2);
    g.SetDefaultFont(QStringLiteral("Arial"), 9, false);
    g.SetDefaultRowHeight(18);
    for (int c = 1; c <= 12; ++c) {
        g.Column(c).SetWidth(c == 2 ? 160 : 60);
        g.Column(c).SetAlignment(c == 2 ? Align::LeftMiddle : Align::RightMiddle);
    }
    g.Range(1, 1, 1, 12).Merge();
    g.Cell(1, 1).SetText(QStringLiteral("BORDEROU"));
}

// 20,000 rows × 12 columns through AddItem with redrawing off, then shown.
void FillAndShow20000Rows(benchmark::State& state)
{
    const QStringList lines = listLines(20000);
    Grid g;
    g.resize(1200, 800);
    g.show();
    for (auto _ : state) {
        g.SetAutoRedraw(false);
        if (g.Rows() >= 2)
            g.Range(1, 1, g.Rows() - 1, g.Cols() - 1).Clear();
        layOut(g);
        for (const QString& line : lines) {
            g.AddItem(line);
            g.Range(g.Rows() - 1, 1, g.Rows() - 1, 12).SetBorders(EdgeBottom, Thin);
        }
        g.Refresh();
        g.SetAutoRedraw(true);
        g.SetActiveCell(g.Rows() - 1, 1); // scroll to the end
        g.viewport()->repaint();
        benchmark::DoNotOptimize(g.Rows());
    }
    state.counters["rows"] = g.Rows() - 2;
}
BENCHMARK(FillAndShow20000Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

// 1,000 rows × 12 columns with lines, every page written to a PDF file.
void Render1000RowsToPdf(benchmark::State& state)
{
    Sheet s;
    layOut(s);
    for (const QString& line : listLines(1000))
        s.AddItem(line);
    s.Range(1, 1, s.Rows() - 1, 12).SetBorders(InsideHorizontal, Thin);
    s.Range(1, 1, s.Rows() - 1, 12).SetBorders(InsideVertical, Thin);
    s.Range(1, 1, s.Rows() - 1, 12).SetBorders(EdgeBottom, Thick);
    s.PageSetup().Orientation = Landscape;
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        if (!renderPdf(dir.filePath(QStringLiteral("list.pdf")), s)) {
            state.SkipWithError("PDF not written");
            break;
        }
        pages = pageCount(s);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(Render1000RowsToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
