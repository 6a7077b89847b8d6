// The later pages of the printed forms (pages 8 to 13, the payment
// commitment, page 1 of the modification form) over the large register:
// each page drawn on the preview, and the whole application form and the
// whole inquiry printed to a PDF file. Each figure stands beside a bare
// QPainter drawing of as many texts and lines on the same kind of target.

#include "core/globals.h"
#include "gendata/registru.h"
#include "platform/canvas/pagecanvas.h"
#include "platform/canvas/recordingcanvas.h"
#include "platform/db/database.h"
#include "printforms/cerere8910.h"
#include "printforms/cererem12.h"
#include "printforms/cererepag13.h"
#include "printforms/paginiformular.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

using namespace kestrova;

namespace {

using Pagina = std::function<void(PageCanvas&, ContextTiparire&)>;

// The program's globals and BD() over the register, for the life of the object.
class Registru {
public:
    explicit Registru(int familii) : Registru(gendata::RegistruCache(familii)) {}
    explicit Registru(const QString& folder)
    {
        ResetGlobals();
        InitLuni();
        setariInMemorie().CaleBD = folder;
        // The program folder holds the logos.
        CaleAplicatie = QStringLiteral(KESTROVA_PROGRAM_DIR);
        m_bd = std::make_unique<ScopedBD>(CaleFisierBD());
    }

private:
    std::unique_ptr<ScopedBD> m_bd;
};

// The largest family's application (the most pages), among those the most
// income rows (the most amounts to write).
qint64 CerereMare()
{
    const auto r = BD().first(QStringLiteral(
        "SELECT CM.CerereID FROM CereriMembrii AS CM GROUP BY CM.CerereID "
        "ORDER BY COUNT(*) DESC, (SELECT COUNT(*) FROM Venituri AS V WHERE V.CerereID = CM.CerereID) DESC, "
        "CM.CerereID LIMIT 1"));
    return r ? r->integer(QStringLiteral("CerereID")) : 1;
}

qint64 CerereMare();

// A copy of the large register in which the largest application's family,
// persons and account hold long values of their own kind (a street, a
// locality, a county, an issuer, double surnames, a school, a bank, an
// insurer), as a clerk types them; made once, its folder.
QString RegistruValoriLungi()
{
    static QTemporaryDir dir;
    static bool facut = false;
    if (!facut) {
        QFile::copy(QDir(gendata::RegistruCache(50000)).filePath(QStringLiteral("Kestrova105.mdb")),
                    dir.filePath(QStringLiteral("Kestrova105.mdb")));
        Registru r(dir.path());
        const qint64 cerere = CerereMare();
        BD().exec(QStringLiteral("UPDATE Familii SET Strada = ?, Nr = ?, Bloc = ?, Sc = ?, Ap = ?, Localitate = ?, "
                                 "Judet = ?, Telefon = ?, Mobil = ? "
                                 "WHERE FamilieID = (SELECT FamilieID FROM Cereri WHERE CerereID = ?)"),
                  {QStringLiteral("Aleea Eroilor Revolutiei din Decembrie 1989"), QStringLiteral("123A bis"),
                   QStringLiteral("B12 bis scara"), QStringLiteral("C bis"), QStringLiteral("123 bis"),
                   QStringLiteral("Sfantu Gheorghe de Campie, sat Vadeni"), QStringLiteral("Caras-Severin (Banatul Montan)"),
                   QStringLiteral("0268111222 / 0744123456"), QStringLiteral("+40744123456789"), cerere});
        BD().exec(QStringLiteral("UPDATE Cereri SET NumeTitularCont = ?, Banca = ?, SocietatePolita = ?, NrPolita = ? "
                                 "WHERE CerereID = ?"),
                  {QStringLiteral("HATEGANU-VLADIMIRESCU MARIA-MAGDALENA"),
                   QStringLiteral("Banca Comerciala Romana Sucursala Brasov Centru"),
                   QStringLiteral("Pool-ul de Asigurare Impotriva Dezastrelor"), QStringLiteral("RA-065-123456789/2024"),
                   cerere});
        BD().exec(QStringLiteral("UPDATE Membrii SET Nume = Nume || '-' || 'SARAGEANU-DOBRESCU', "
                                 "Prenume = Prenume || ' ' || 'ALEXANDRA-FLORENTINA', "
                                 "Eliberat = 'SPCLEP SFANTU GHEORGHE DE CAMPIE' "
                                 "WHERE MembruID IN (SELECT MembruID FROM CereriMembrii WHERE CerereID = ?)"),
                  {cerere});
        BD().exec(QStringLiteral("UPDATE CereriMembrii SET UScolara = ?, LocScoala = ? WHERE CerereID = ?"),
                  {QStringLiteral("Colegiul National de Informatica Grigore Moisil"),
                   QStringLiteral("Sfantu Gheorghe de Campie"), cerere});
        facut = true;
    }
    return dir.path();
}

ContextTiparire Context(int tip)
{
    ContextTiparire ctx = ContextTiparire::DinSetari(static_cast<TipFormular>(tip), CerereMare());
    ctx.Date = std::make_shared<const DateFormular>(DateFormular::Citeste(ctx.CerereID));
    ctx.AngajamentPlata = 1;
    ctx.DataCerereTiparita = 2;
    ctx.NrCerereTiparita = 1;
    return ctx;
}

const Pagina Pagini[] = {
    [](PageCanvas& t, ContextTiparire& c) { Cerere8910::TiparestePag8(t, c); },
    [](PageCanvas& t, ContextTiparire& c) { Cerere8910::TiparestePag9(t, c); },
    [](PageCanvas& t, ContextTiparire& c) { Cerere8910::TiparestePag10(t, c); },
    [](PageCanvas& t, ContextTiparire& c) { Cerere8910::TiparestePag11(t, c); },
    [](PageCanvas& t, ContextTiparire& c) { CererePag13::TiparestePag12(t, c); },
    [](PageCanvas& t, ContextTiparire& c) { CererePag13::TiparestePag13(t, c); },
    [](PageCanvas& t, ContextTiparire& c) { CererePag13::TiparesteAngajament(t, c); },
    [](PageCanvas& t, ContextTiparire& c) { CerereM12::TiparestePagM1(t, c); },
};
const char* const NumePagini[] = {"pag8", "pag9", "pag10", "pag11", "pag12", "pag13", "angajament", "modificare1"};

struct Numar {
    int texte = 0;
    int linii = 0;
};
Numar Numara(const Pagina& p, ContextTiparire ctx)
{
    RecordingCanvas r;
    p(r, ctx);
    Numar n;
    for (const OperatieCanvas& op : r.operatii()) {
        if (op.tip == OperatieCanvas::Tip::Text)
            ++n.texte;
        else if (op.tip == OperatieCanvas::Tip::Linie || op.tip == OperatieCanvas::Tip::Dreptunghi)
            ++n.linii;
    }
    return n;
}

// As many texts and lines, drawn with a bare QPainter on a device in mm.
void DeseneazaBrut(QPainter& p, double unitatiPeMm, const Numar& n)
{
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPointSizeF(8);
    p.setFont(f);
    for (int i = 0; i < n.linii; ++i)
        p.drawLine(QPointF(25 * unitatiPeMm, (20 + i % 250) * unitatiPeMm),
                   QPointF(190 * unitatiPeMm, (20 + i % 250) * unitatiPeMm));
    for (int i = 0; i < n.texte; ++i)
        p.drawText(QPointF((25 + i % 160) * unitatiPeMm, (20 + i % 260) * unitatiPeMm), QStringLiteral("Text"));
}

// One page on the preview canvas (cleared, drawn, kept as an image).
void PaginaPrevizualizare(benchmark::State& state)
{
    Registru r(50000);
    const int i = static_cast<int>(state.range(0));
    ContextTiparire ctx = Context(i == 5 ? 2 : 1);
    CanvasPrevizualizare t;
    for (auto _ : state) {
        Pagini[i](t, ctx);
        benchmark::DoNotOptimize(t.imagine().constBits());
    }
    state.SetLabel(NumePagini[i]);
}

// Each page of the application form with the commitment (range 0) on the
// preview, the family's values as the register holds them (range 1: 0) or
// long (1): the values measured once as the page lays them out and draws them.
void PaginaFormular(benchmark::State& state)
{
    const bool lungi = state.range(1) != 0;
    const int pagina = static_cast<int>(state.range(0));
    Registru r(lungi ? RegistruValoriLungi() : gendata::RegistruCache(50000));
    ContextTiparire ctx = Context(1);
    const NumarMembri m = NumaraMembri(ctx.CerereID);
    const PlanPagini plan = CalculeazaPagini(ctx, m.copii, m.majori);
    if (pagina >= plan.nrPagini) {
        state.SkipWithError("the form has fewer pages");
        return;
    }
    CanvasPrevizualizare t;
    for (auto _ : state) {
        TiparestePagina(t, ctx, plan, pagina);
        benchmark::DoNotOptimize(t.imagine().constBits());
    }
    state.SetLabel(QStringLiteral("page %1 of %2, %3 values")
                       .arg(pagina + 1)
                       .arg(plan.nrPagini)
                       .arg(lungi ? QStringLiteral("long") : QStringLiteral("ordinary"))
                       .toStdString());
}

// The baseline: a bare A4 image at the same resolution with as many texts and lines.
void PaginaBruta(benchmark::State& state)
{
    Registru r(50000);
    const int i = static_cast<int>(state.range(0));
    const Numar n = Numara(Pagini[i], Context(i == 5 ? 2 : 1));
    const double k = 96 / 25.4;
    QImage img(794, 1123, QImage::Format_RGB32);
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        DeseneazaBrut(p, k, n);
    }
    state.SetLabel(QStringLiteral("%1: %2 texts, %3 lines").arg(QString::fromLatin1(NumePagini[i])).arg(n.texte).arg(n.linii).toStdString());
}

// The whole form of a kind printed to a PDF file.
void FormularPdf(benchmark::State& state)
{
    Registru r(50000);
    ContextTiparire ctx = Context(static_cast<int>(state.range(0)));
    const NumarMembri m = NumaraMembri(ctx.CerereID);
    const PlanPagini plan = CalculeazaPagini(ctx, m.copii, m.majori);
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dir.filePath(QStringLiteral("formular.pdf")));
        CanvasImprimanta::PregatesteA4(pdf);
        CanvasImprimanta t(pdf);
        for (int p = 0; p < plan.nrPagini; ++p) {
            if (p > 0)
                t.NewPage();
            TiparestePagina(t, ctx, plan, p);
        }
        t.EndDoc();
    }
    state.SetLabel(QStringLiteral("%1 pages").arg(plan.nrPagini).toStdString());
}

// The baseline: a bare QPdfWriter file with as many pages, texts and lines.
void FormularPdfBrut(benchmark::State& state)
{
    Registru r(50000);
    ContextTiparire ctx = Context(static_cast<int>(state.range(0)));
    const NumarMembri m = NumaraMembri(ctx.CerereID);
    const PlanPagini plan = CalculeazaPagini(ctx, m.copii, m.majori);
    std::vector<Numar> pagini;
    for (int p = 0; p < plan.nrPagini; ++p)
        pagini.push_back(Numara([&](PageCanvas& t, ContextTiparire& c) { TiparestePagina(t, c, plan, p); }, ctx));
    QTemporaryDir dir;
    for (auto _ : state) {
        QPdfWriter w(dir.filePath(QStringLiteral("brut.pdf")));
        w.setResolution(600);
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&w);
        for (std::size_t i = 0; i < pagini.size(); ++i) {
            if (i > 0)
                w.newPage();
            DeseneazaBrut(p, 600 / 25.4, pagini[i]);
        }
    }
    state.SetLabel(QStringLiteral("%1 pages").arg(plan.nrPagini).toStdString());
}

} // namespace

// The first drawing in a process loads the fonts and fills the canvas's measures; the warm-up keeps it
// out of the figure, the same whether a page runs alone or after others.
BENCHMARK(PaginaPrevizualizare)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);
BENCHMARK(PaginaBruta)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);
BENCHMARK(PaginaFormular)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 13, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.2);
BENCHMARK(FormularPdf)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FormularPdfBrut)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
