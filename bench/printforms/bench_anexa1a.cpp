// The modification form ("Anexa 1a") of the large register's largest
// family with eight changed members: each page drawn on the preview, and
// every page written to a PDF file, beside a bare QPdfWriter page holding
// as many texts and lines as that form.

#include "core/globals.h"
#include "gendata/registru.h"
#include "platform/canvas/pagecanvas.h"
#include "platform/canvas/recordingcanvas.h"
#include "platform/db/database.h"
#include "printforms/contexttiparire.h"
#include "printforms/dictmembrii.h"
#include "printforms/paginim.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

// The form of the largest family, its list made of eight persons of the
// register: four who left, four who entered, with incomes and currencies.
struct Anexa1a {
    Anexa1a()
    {
        ResetGlobals();
        InitLuni();
        setariInMemorie().CaleBD = gendata::RegistruCache(50000);
        CaleAplicatie = qEnvironmentVariable("KESTROVA_DATA_DIR", QStringLiteral(KESTROVA_SOURCE_DATA));
        fisier = QDir(setari().CaleBD).filePath(QStringLiteral("Kestrova105.mdb"));
        deschide();
        const qint64 cerere =
            BD().scalar(QStringLiteral("SELECT CerereID FROM CereriMembrii GROUP BY CerereID "
                                       "ORDER BY Count(*) DESC, CerereID LIMIT 1"))
                .toLongLong();
        ctx = ContextTiparire::DinSetari(TipFormular::ModificareCompletata, cerere);
        ctx.CaleAplicatie = CaleAplicatie;
        ctx.Date = std::make_shared<const DateFormular>(DateFormular::Citeste(cerere));
        auto dict = std::make_shared<DictMembrii>();
        const Rows persoane = BD().query(QStringLiteral("SELECT MembruID FROM Membrii ORDER BY MembruID LIMIT 8"));
        for (int i = 0; i < persoane.size(); ++i)
            dict->Add(QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(persoane[i].integer(QStringLiteral("MembruID")))
                          .arg(2 + i % 9)
                          .arg(1 + i % 6)
                          .arg(i % 2 ? QStringLiteral("1234.5") : QStringLiteral("0"))
                          .arg(1 + i % 4)
                          .arg(i < 4 ? QStringLiteral("iesit") : QStringLiteral("intrat")));
        ctx.DictMembrii = dict;
        nrPagini = PaginiM::NumarPagini(dict->Count(), ctx.AngajamentPlata != 0);
    }
    // BD() on the register (another benchmark of the program may have opened another).
    void deschide() const
    {
        if (!BD().isOpen() || BD().file() != fisier)
            BD().open(fisier);
    }
    QString fisier;
    ContextTiparire ctx;
    int nrPagini = 0;
};

Anexa1a& anexa()
{
    static Anexa1a a;
    a.deschide();
    return a;
}

void Anexa1aPaginaPeEcran(benchmark::State& state)
{
    Anexa1a& a = anexa();
    const int i = static_cast<int>(state.range(0));
    if (i >= a.nrPagini) {
        state.SkipWithError("the form has no such page");
        return;
    }
    CanvasPrevizualizare ecran;
    for (auto _ : state)
        PaginiM::TiparestePagina(ecran, a.ctx, i);
}
// The first drawing in a process loads the fonts and fills the canvas's measures; the warm-up keeps it
// out of the figure, the same whether a page runs alone or after others.
BENCHMARK(Anexa1aPaginaPeEcran)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);

void Anexa1aPdf(benchmark::State& state)
{
    Anexa1a& a = anexa();
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dir.filePath(QStringLiteral("anexa1a.pdf")));
        CanvasImprimanta::PregatesteA4(pdf);
        CanvasImprimanta hartie(pdf);
        for (int i = 0; i < a.nrPagini; ++i) {
            if (i > 0)
                hartie.NewPage();
            PaginiM::TiparestePagina(hartie, a.ctx, i);
        }
        hartie.EndDoc();
    }
    state.counters["pagini"] = a.nrPagini;
}
BENCHMARK(Anexa1aPdf)->Unit(benchmark::kMillisecond);

// As many texts and lines as the whole modification form draws, on one bare
// QPdfWriter page.
void Anexa1aPdfSimplu(benchmark::State& state)
{
    Anexa1a& a = anexa();
    int texte = 0, linii = 0;
    for (int i = 0; i < a.nrPagini; ++i) {
        RecordingCanvas r(false);
        PaginiM::TiparestePagina(r, a.ctx, i);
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
BENCHMARK(Anexa1aPdfSimplu)->Unit(benchmark::kMillisecond);

} // namespace
