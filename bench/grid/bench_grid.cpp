// The grid's two costs that reports meet: filling a large list row by row
// with redrawing off and then showing it, and writing pages to PDF.

#include "platform/grid/grid.h"
#include "scrierebruta.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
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

// Columns 1 to 12 take the texts and row 1 the merged title. Index 0 is left alone in both
// directions, hence 13 columns and 2 rows. Lines added later start at row 2.
void layOut(Sheet& g)
{
    g.SetCols(13);
    g.SetRows(2);
    g.SetDefaultFont(QStringLiteral("Arial"), 9, false);
    g.SetDefaultRowHeight(18);
    for (int c = 1; c <= 12; ++c) {
        // Column 2 holds the name, the longest text, so it is wider and aligned left.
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
        // From the second iteration on, the grid still holds the previous list. Its cells are
        // cleared first, then layOut brings the row count back to 2, so each iteration fills from
        // the same start.
        if (g.Rows() >= 2)
            g.Range(1, 1, g.Rows() - 1, g.Cols() - 1).Clear();
        layOut(g);
        for (const QString& line : lines) {
            g.AddItem(line);
            // The line just added is the last row, at index Rows() - 1.
            g.Range(g.Rows() - 1, 1, g.Rows() - 1, 12).SetBorders(EdgeBottom, Thin);
        }
        g.Refresh();
        g.SetAutoRedraw(true);
        g.SetActiveCell(g.Rows() - 1, 1); // scroll to the end
        // repaint() paints at once; update() would only queue the painting, and it would fall
        // outside the measured time.
        g.viewport()->repaint();
        benchmark::DoNotOptimize(g.Rows());
    }
    // Row 0 and the title row are not list lines: 20,002 - 2 = 20,000.
    state.counters["rows"] = g.Rows() - 2;
}
BENCHMARK(FillAndShow20000Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bare widget's baseline: the same texts split into a plain table model
// behind a Qt table view, shown, scrolled to the end and painted.
class ModelSimplu : public QAbstractTableModel {
public:
    void Incarca(const QStringList& lines)
    {
        // The reset calls must enclose the whole change: they tell the view that its earlier
        // indexes are void and make it ask for the row count again.
        beginResetModel();
        m_cells.clear();
        m_cells.reserve(std::size_t(lines.size()) * 12);
        for (const QString& line : lines)
            for (const QString& f : line.split(u'\t'))
                m_cells.push_back(f);
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return int(m_cells.size() / 12); }
    int columnCount(const QModelIndex& = {}) const override { return 12; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        // The view also asks for fonts, colours and alignment; an empty value leaves it to its
        // defaults.
        if (role != Qt::DisplayRole)
            return {};
        // Cells lie row after row in one vector: row 2, column 3 is element 2 * 12 + 3 = 27.
        return m_cells[std::size_t(i.row()) * 12 + std::size_t(i.column())];
    }

private:
    std::vector<QString> m_cells;
};

void FillAndShowSimplu(benchmark::State& state)
{
    const QStringList lines = listLines(20000);
    ModelSimplu model;
    QTableView v;
    v.setModel(&model);
    // Row height and window size are those of the grid above, so both paint a similar number of
    // rows.
    v.verticalHeader()->setDefaultSectionSize(18);
    v.resize(1200, 800);
    v.show();
    for (auto _ : state) {
        model.Incarca(lines);
        v.scrollToBottom();
        v.viewport()->repaint();
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(FillAndShowSimplu)->Unit(benchmark::kMillisecond)->Iterations(5);

// 1,000 rows × 12 columns with lines, every page written to a PDF file.
void Render1000RowsToPdf(benchmark::State& state)
{
    Sheet s;
    layOut(s);
    for (const QString& line : listLines(1000))
        s.AddItem(line);
    // The range takes in the title and the 1,000 lines, rows 1 to 1001.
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

// The bare drawing's baseline: the same cells drawn by a bare QPainter on as
// many PDF pages.
void PdfSimplu(benchmark::State& state)
{
    Sheet s;
    layOut(s);
    for (const QString& line : listLines(1000))
        s.AddItem(line);
    // Orientation and margins repeat those of Render1000RowsToPdf; they decide the page count, so
    // change them in both places.
    s.PageSetup().Orientation = Landscape;
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    // Pages and cells are gathered before the loop, which leaves only the drawing and writing to
    // be measured.
    const int pagini = pageCount(s);
    const bench::CeluleBrute celule = bench::CeluleFoii(s);
    QTemporaryDir dir;
    for (auto _ : state)
        if (!bench::PdfBrut(celule, pagini, dir.filePath(QStringLiteral("simplu.pdf"))))
            state.SkipWithError("PDF not written");
    state.counters["pages"] = pagini;
}
BENCHMARK(PdfSimplu)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
