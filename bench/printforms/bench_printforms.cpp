// The printed application form of the large register's largest family:
// each of pages 1 to 7 drawn on the preview, and the whole form written to
// a PDF file, beside a bare QPdfWriter page holding as many texts and lines
// as that form.

#include "core/globals.h"
#include "gendata/registru.h"
#include "platform/canvas/pagecanvas.h"
#include "platform/canvas/recordingcanvas.h"
#include "platform/db/database.h"
#include "printforms/contexttiparire.h"
#include "printforms/paginiformular.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

constexpr int Familii = 50000;

// The register opened once, its largest family's filled form planned.
struct Formular {
    Formular()
    {
        ResetGlobals();
        InitLuni();
        setariInMemorie().CaleBD = gendata::RegistruCache(Familii);
        CaleAplicatie = qEnvironmentVariable("KESTROVA_DATA_DIR", QStringLiteral(KESTROVA_SOURCE_DATA));
        bd = std::make_unique<ScopedBD>(QDir(setari().CaleBD).filePath(QStringLiteral("Kestrova105.mdb")));
        const qint64 cerere =
            BD().scalar(QStringLiteral("SELECT CerereID FROM CereriMembrii GROUP BY CerereID "
                                       "ORDER BY Count(*) DESC, CerereID LIMIT 1"))
                .toLongLong();
        ctx = ContextTiparire::DinSetari(TipFormular::CerereCompletata, cerere);
        ctx.CaleAplicatie = CaleAplicatie;
        ctx.Date = std::make_shared<const DateFormular>(DateFormular::Citeste(cerere));
        n = NumaraMembri(cerere);
        plan = CalculeazaPagini(ctx, n.copii, n.majori);
    }
    // The 0-based index of a page of the form's own numbering (1 to 7).
    int index(int pagina) const
    {
        switch (pagina) {
        case 1: return 0;
        case 2: return 1;
        case 3: return 2;
        case 4: return plan.ultimaPagCopii >= 3 ? 3 : -1;
        case 5: return plan.ultimaPagMajori > plan.ultimaPagCopii ? plan.ultimaPagCopii + 1 : -1;
        case 6: return plan.ultimaPagMajori + 1;
        case 7: return plan.ultimaPagMajori + 2;
        default: return -1;
        }
    }
    std::unique_ptr<ScopedBD> bd;
    ContextTiparire ctx;
    NumarMembri n;
    PlanPagini plan;
};

Formular& formular()
{
    static Formular f;
    return f;
}

void PaginaPeEcran(benchmark::State& state)
{
    Formular& f = formular();
    const int i = f.index(static_cast<int>(state.range(0)));
    if (i < 0) {
        state.SkipWithError("the family has no such page");
        return;
    }
    CanvasPrevizualizare ecran;
    for (auto _ : state)
        TiparestePagina(ecran, f.ctx, f.plan, i);
    state.counters["copii"] = f.n.copii;
    state.counters["majori"] = f.n.majori;
}
// The first drawing in a process loads the fonts and fills the canvas's measures; the warm-up keeps it
// out of the figure, the same whether a page runs alone or after others.
BENCHMARK(PaginaPeEcran)->DenseRange(1, 7)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);

// The baseline of a page on the preview: the same texts, lines, frames and
// circles at the same places (recorded once) drawn by a bare QPainter on a
// white A4 image at 96 dpi, one font for every text.
void PaginaPeEcranBruta(benchmark::State& state)
{
    Formular& f = formular();
    const int i = f.index(static_cast<int>(state.range(0)));
    if (i < 0) {
        state.SkipWithError("the family has no such page");
        return;
    }
    RecordingCanvas r;
    TiparestePagina(r, f.ctx, f.plan, i);
    const QList<OperatieCanvas> operatii = r.operatii();
    const double k = 96 / 25.4;
    QImage img(794, 1123, QImage::Format_RGB32);
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(QFont(QStringLiteral("Liberation Serif"), 8));
        for (const OperatieCanvas& op : operatii) {
            switch (op.tip) {
            case OperatieCanvas::Tip::Linie: p.drawLine(QPointF(op.x1 * k, op.y1 * k), QPointF(op.x2 * k, op.y2 * k)); break;
            case OperatieCanvas::Tip::Dreptunghi:
                p.drawRect(QRectF(QPointF(op.x1 * k, op.y1 * k), QPointF(op.x2 * k, op.y2 * k)));
                break;
            case OperatieCanvas::Tip::Cerc: p.drawEllipse(QPointF(op.x1 * k, op.y1 * k), op.raza * k, op.raza * k); break;
            case OperatieCanvas::Tip::Text: p.drawText(QPointF(op.x1 * k, op.y2 * k), op.text); break;
            default: break;
            }
        }
    }
    state.counters["operatii"] = double(operatii.size());
}
BENCHMARK(PaginaPeEcranBruta)->DenseRange(1, 7)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);

void FormularPdf(benchmark::State& state)
{
    Formular& f = formular();
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dir.filePath(QStringLiteral("formular.pdf")));
        CanvasImprimanta::PregatesteA4(pdf);
        CanvasImprimanta hartie(pdf);
        for (int i = 0; i < f.plan.nrPagini; ++i) {
            if (i > 0)
                hartie.NewPage();
            TiparestePagina(hartie, f.ctx, f.plan, i);
        }
        hartie.EndDoc();
    }
    state.counters["pagini"] = f.plan.nrPagini;
}
BENCHMARK(FormularPdf)->Unit(benchmark::kMillisecond);

// As many texts and lines as the whole form draws, on one bare QPdfWriter page.
void PdfSimplu(benchmark::State& state)
{
    Formular& f = formular();
    int texte = 0, linii = 0;
    for (int i = 0; i < f.plan.nrPagini; ++i) {
        RecordingCanvas r(false);
        TiparestePagina(r, f.ctx, f.plan, i);
        for (const OperatieCanvas& op : r.operatii())
            (op.tip == OperatieCanvas::Tip::Text ? texte : linii) += 1;
    }
    QTemporaryDir dir;
    for (auto _ : state) {
        QPdfWriter pdf(dir.filePath(QStringLiteral("simplu.pdf")));
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&pdf);
        p.setFont(QFont(QStringLiteral("Liberation Serif"), 10));
        for (int k = 0; k < texte; ++k)
            p.drawText(QPointF(200 + (k % 40) * 100, 200 + (k / 40) * 100), QStringLiteral("Text"));
        for (int k = 0; k < linii; ++k)
            p.drawLine(QPointF(100, 100 + k), QPointF(4000, 100 + k));
        p.end();
    }
    state.counters["texte"] = texte;
    state.counters["linii"] = linii;
}
BENCHMARK(PdfSimplu)->Unit(benchmark::kMillisecond);

} // namespace
