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
BENCHMARK(PaginaPeEcran)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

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
