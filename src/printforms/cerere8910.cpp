#include "printforms/cerere8910blocuri.h"

#include "core/functii.h"
#include "core/venituriformular.h"
#include "platform/canvas/recordingcanvas.h"
#include "platform/ui/ui.h"
#include "printforms/cerere12.h"
#include "printforms/cerere67.h"
#include "printforms/datatiparita.h"
#include "printforms/formular.h"
#include "printforms/suma.h"
#include "printforms/tabelvenituri.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kestrova::Cerere8910 {

namespace tv = tabelvenituri;


namespace {

// Offsets below the fill's Y of the amounts of each income code.
const std::map<int, double>& CoduriPag8()
{
    static const std::map<int, double> m{
        {21, 11},     {22, 23},     {23, 34},    {24, 42},     {25, 57},     {26, 71.75},  {27, 75.5},
        {28, 79.25},  {29, 84.5},   {30, 90},    {31, 102.5},  {32, 106},    {33, 109.75}, {34, 113.75},
        {35, 117.25}, {36, 125.25}, {37, 129.75}, {38, 137.75}, {39, 141.5}, {40, 145.25}, {41, 149},
        {42, 161},    {43, 170.5},  {44, 178},   {45, 185},    {46, 200},    {47, 207},    {48, 212.75},
        {49, 216.25},
    };
    return m;
}

const std::map<int, double>& CoduriPag9()
{
    static const std::map<int, double> m{
        {50, 13},  {51, 20.5}, {52, 28},    {53, 36},     {54, 48.25}, {55, 56.5},   {56, 60.1},  {57, 64},
        {58, 68},  {59, 73},   {60, 86.5},  {61, 96.5},   {62, 104.5}, {63, 114.5},  {64, 135},   {65, 142.5},
        {66, 158.5}, {67, 174.75}, {68, 188.5}, {69, 202}, {70, 213},  {71, 221},
    };
    return m;
}

const std::map<int, double>& CoduriPag10()
{
    static const std::map<int, double> m{
        {72, 6.5}, {73, 16.75}, {74, 23.25}, {75, 34}, {76, 45.25}, {77, 49}, {78, 52.75},
    };
    return m;
}

// The application's amounts of the codes of one page, right-aligned at X + 160.
void ScrieSume(PageCanvas& t, const ContextTiparire& ctx, const std::map<int, double>& coduri, const RanduriColoana& coloana,
               double X, double Y)
{
    for (const VenitFormular& v : ctx.date().Venituri) {
        const auto it = coduri.find(int(v.cod));
        if (it == coduri.end() || !v.valoare)
            continue;
        ScrieSuma(t, TextSuma(*v.valoare), X + 160, Y + it->second, 5, coloana.Loc(t, Y + it->second));
    }
}

LiniiPagina PregatesteTinta(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina linii = IncepePagina(t);
    ctx.OrigineX = 25;
    ctx.OrigineY = 25;
    return linii;
}

} // namespace

Currency VenitNetPeMembru(Currency total, qint64 membri)
{
    if (membri <= 0)
        return {};
    // One rounding of the exact quotient: dividing to four decimals first
    // and then to two would round some halves twice.
    const __int128 numarator = total.raw();
    const __int128 numitor = static_cast<__int128>(membri) * 100;
    __int128 cat = numarator / numitor;
    const __int128 rest = numarator % numitor;
    const __int128 dublu = (rest < 0 ? -rest : rest) * 2;
    if (dublu > numitor || (dublu == numitor && (cat % 2) != 0))
        cat += (numarator < 0) ? -1 : 1;
    return Currency::fromRaw(static_cast<std::int64_t>(cat * 100)).roundedHalfEven(2);
}

void DeseneazaGrupVenituri(PageCanvas& t, const tabelvenituri::Grup& g, double X, double Y, int subtire, int groasa)
{
    if (g.font == tv::Font::Tot) {
        t.FontName = QStringLiteral("Times New Roman");
        t.FontBold = false;
        t.FontSize = 8;
    } else if (g.font == tv::Font::GreutateMarime) {
        t.FontBold = false;
        t.FontSize = 8;
    }
    if (g.totaluri) {
        for (std::size_t i = 0; i < g.rame.size(); ++i) {
            t.Line(X + 2, Y + g.rame[i].de, X + 163, Y + g.rame[i].la, true);
            Cerere67::DeseneazaCasuteSuma(t, X + 133, Y + g.rame[i].de, Y + g.rame[i].la, subtire, groasa);
            if (i == 0) {
                t.FontBold = true;
                t.FontSize = 10;
            }
            Scrie(t, X + g.titlu[i].x, Y + g.titlu[i].y, QString::fromUtf8(g.titlu[i].text));
        }
        return;
    }
    for (const tv::Interval& r : g.rame)
        t.Line(X + 2, Y + r.de, X + 163, Y + r.la, true);
    for (const tv::TextLa& h : g.titlu)
        Scrie(t, X + h.x, Y + h.y, QString::fromUtf8(h.text));
    for (double y : g.liniiPline)
        t.Line(X + 2, Y + y, X + 163, Y + y);
    for (const tv::Interval& c : g.coloane) {
        t.Line(X + 11, Y + c.de, X + 11, Y + c.la);
        t.Line(X + 98, Y + c.de, X + 98, Y + c.la);
        Cerere67::DeseneazaCasuteSuma(t, X + 133, Y + c.de, Y + c.la, subtire, groasa);
    }
    for (const tv::RandCod& rc : g.randuri) {
        Scrie(t, X + 6, Y + rc.yCod, QString::number(rc.cod));
        const std::vector<const char*>& linii = venituriformular::RandCod(rc.cod).linii;
        for (std::size_t i = 0; i < rc.yCategorie.size() && i < linii.size(); ++i)
            Scrie(t, X + 12, Y + rc.yCategorie[i], QString::fromUtf8(linii[i]));
    }
    for (const tv::TextLa& a : g.acte)
        Scrie(t, X + a.x, Y + a.y, QString::fromUtf8(a.text));
    for (double y : g.liniiDeschise) {
        t.Line(X + 2, Y + y, X + 98, Y + y);
        t.Line(X + 133, Y + y, X + 163, Y + y);
    }
}

namespace {
void Grup(PageCanvas& t, const char* nume, double X, double Y, int subtire, int groasa)
{
    DeseneazaGrupVenituri(t, *tv::GrupDupaNume(nume), X, Y, subtire, groasa);
}
} // namespace

void DeseneazaCapTabelVenituri(PageCanvas& t, double X, double Y, int, int)
{
    t.FontName = QStringLiteral("Times New Roman");
    t.FontBold = false;
    t.FontSize = 8;
    t.Line(X + 2, Y + 1, X + 163, Y + 5, true);
    for (double x : {11.0, 98.0, 133.0})
        t.Line(X + x, Y + 1, X + x, Y + 5);
    Scrie(t, X + 4, Y + 1.25, QStringLiteral("Cod"));
    Scrie(t, X + 40, Y + 1.25, QStringLiteral("Categoria de venituri"));
    Scrie(t, X + 103, Y + 1.25, QStringLiteral("Acte doveditoare*"));
    Scrie(t, X + 136, Y + 1.25, QStringLiteral("Venitul realizat** lei"));
}

#define KESTROVA_GRUP(nume)                                                                                       \
    void nume(PageCanvas& t, double X, double Y, int subtire, int groasa) { Grup(t, #nume, X, Y, subtire, groasa); }
KESTROVA_GRUP(DeseneazaVenituri21_24)
KESTROVA_GRUP(DeseneazaVenituri25)
KESTROVA_GRUP(DeseneazaVenituri26_30)
KESTROVA_GRUP(DeseneazaVenituri31_41)
KESTROVA_GRUP(DeseneazaVenituri42_45)
KESTROVA_GRUP(DeseneazaVenituri46_49)
KESTROVA_GRUP(DeseneazaVenituri50_59)
KESTROVA_GRUP(DeseneazaVenituri60_63)
KESTROVA_GRUP(DeseneazaVenituri64_65)
KESTROVA_GRUP(DeseneazaVenituri66)
KESTROVA_GRUP(DeseneazaVenituri67_71)
KESTROVA_GRUP(DeseneazaVenituri72)
KESTROVA_GRUP(DeseneazaVenituri73_74)
KESTROVA_GRUP(DeseneazaVenituri75)
KESTROVA_GRUP(DeseneazaVenituri76_78)
KESTROVA_GRUP(DeseneazaVenituri79_81)
KESTROVA_GRUP(DeseneazaTotalVenituri)
#undef KESTROVA_GRUP

namespace {
// A band of the income table, drawn `dy` mm below the origin.
struct BandaVenituri {
    void (*deseneaza)(PageCanvas&, double, double, int, int);
    double dy;
};

// The table head and the bands of a page, one under the other.
void DeseneazaBenzi(PageCanvas& t, double X, double Y, int subtire, int groasa,
                    std::initializer_list<BandaVenituri> benzi)
{
    DeseneazaCapTabelVenituri(t, X, Y + 1, subtire, groasa);
    for (const BandaVenituri& b : benzi)
        b.deseneaza(t, X, Y + b.dy, subtire, groasa);
}

} // namespace

namespace {
// The tables of pages 8, 9 and 10 below their origin, as the pages draw them.
void TabelPag8(PageCanvas& t, double X, double Y, int subtire, int groasa)
{
    DeseneazaBenzi(t, X, Y, subtire, groasa,
                   {{DeseneazaVenituri21_24, 6}, {DeseneazaVenituri25, 48}, {DeseneazaVenituri26_30, 67},
                    {DeseneazaVenituri31_41, 94}, {DeseneazaVenituri42_45, 153}, {DeseneazaVenituri46_49, 193}});
}

void TabelPag9(PageCanvas& t, double X, double Y, int subtire, int groasa)
{
    DeseneazaBenzi(t, X, Y, subtire, groasa,
                   {{DeseneazaVenituri50_59, 6}, {DeseneazaVenituri60_63, 78}, {DeseneazaVenituri64_65, 128},
                    {DeseneazaVenituri66, 148}, {DeseneazaVenituri67_71, 165}});
}

void TabelPag10(PageCanvas& t, double X, double Y, int subtire, int groasa)
{
    DeseneazaBenzi(t, X, Y, subtire, groasa,
                   {{DeseneazaVenituri72, 6}, {DeseneazaVenituri73_74, 15}, {DeseneazaVenituri75, 32},
                    {DeseneazaVenituri76_78, 40}, {DeseneazaVenituri79_81, 61}, {DeseneazaTotalVenituri, 49}});
}

// The amount column of the income table drawn by `tabel` at (X, Y).
RanduriColoana ColoanaSume(void (*tabel)(PageCanvas&, double, double, int, int), double X, double Y)
{
    return RanduriColoana([=](PageCanvas& r) { tabel(r, X, Y, 1, 2); }, X + 133, X + 163);
}

// The quantity column of a goods table of `randuri` rows drawn at (X, Y),
// from its left rule at `stanga` to the table's right side.
RanduriColoana ColoanaCantitati(double X, double Y, int randuri, double stanga)
{
    return RanduriColoana(
        [=](PageCanvas& r) {
            for (int j = 0; j <= randuri; ++j)
                r.Line(X, Y + 4 * j, X + 170, Y + 4 * j);
        },
        stanga, X + 170, false);
}

// The fonts the quantities of pages 10 and 11 are written in (bold).
const QString FontCantitatiPag10 = QStringLiteral("MS Sans Serif");
const QString FontCantitatiPag11 = QStringLiteral("Times New Roman");

// The left rule of the quantity column of a goods table at X that holds the
// goods `primul` to `ultimul`: at X + 158, or further left when a quantity
// of them in `font` (bold) at the least size does not fit between it and
// the table's right side, so that every quantity prints whole on its row's
// one line (a 4 mm row holds no second one). The names keep the rest of
// their column. The table and its fill both ask here.
double StangaCantitati(const ContextTiparire& ctx, const QString& font, double X, qint64 primul, qint64 ultimul)
{
    double stanga = X + 158;
    if (!ctx.completat())
        return stanga;
    RecordingCanvas m(false);
    m.FontName = font;
    m.FontBold = true;
    m.FontSize = MarimeMinima;
    const std::map<qint64, Currency>& cantitati = ctx.date().CantitatiBunuri;
    for (auto it = cantitati.lower_bound(primul); it != cantitati.end() && it->first <= ultimul; ++it)
        stanga = std::min(stanga, X + 170 - m.TextWidth(TextSuma(it->second)) - 2 * SpatiuCasuta - 0.5);
    return std::floor(stanga * 2) / 2;
}
} // namespace

// ---- Fills ----

void CompleteazaPag8(PageCanvas& t, const ContextTiparire& ctx, double X, double Y)
{
    t.FontSize = 11;
    t.FontName = QStringLiteral("MS Sans Serif");
    ScrieSume(t, ctx, CoduriPag8(), ColoanaSume(TabelPag8, X, Y), X, Y);
}

void CompleteazaPag9(PageCanvas& t, const ContextTiparire& ctx, double X, double Y)
{
    t.FontSize = 9;
    t.FontName = QStringLiteral("MS Sans Serif");
    ScrieSume(t, ctx, CoduriPag9(), ColoanaSume(TabelPag9, X, Y), X, Y);
}

void CompleteazaPag10(PageCanvas& t, const ContextTiparire& ctx, double X, double Y)
{
    t.FontSize = 9;
    t.FontName = FontCantitatiPag10;
    t.FontBold = true;
    // The page draws its table 5 mm above the fill's origin.
    const RanduriColoana coloana = ColoanaSume(TabelPag10, X, Y - 5);
    ScrieSume(t, ctx, CoduriPag10(), coloana, X, Y);

    Currency total;
    for (const VenitFormular& v : ctx.date().Venituri)
        total += v.valoare.value_or(Currency());
    ScrieSuma(t, TextSuma(total), X + 160, Y + 78, 5, coloana.Loc(t, Y + 78));

    const qint64 membri = ctx.date().NrMembri;
    if (membri > 0)
        ScrieSuma(t, TextSuma(VenitNetPeMembru(total, membri)), X + 160, Y + 85, 5, coloana.Loc(t, Y + 85));

    // The ticked goods and the first twelve counted goods.
    t.FontSize = 10;
    t.FontBold = true;
    const std::optional<Inregistrare>& cerere = ctx.date().Cerere;
    if (cerere && !cerere->isNull(QStringLiteral("Bife"))) {
        const QString bife = cerere->text(QStringLiteral("Bife"));
        for (int i = 1; i <= bife.size(); ++i) {
            if (bife.at(i - 1) != QLatin1Char('1'))
                continue;
            const double y = i == 1 ? 106 : i == 2 ? 111 : 128 + 7.0 * (i - 3);
            Cerere12::ScrieInCasute(t, QStringLiteral("X"), X + 3, Y + y, 0, 0);
        }
    }
    const std::map<qint64, Currency>& cantitati = ctx.date().CantitatiBunuri;
    const RanduriColoana bunuri = ColoanaCantitati(X, Y + 192, 12, StangaCantitati(ctx, FontCantitatiPag10, X, 9, 20));
    for (int j = 0; j <= 11; ++j) {
        const auto it = cantitati.find(j + 9);
        if (it != cantitati.end())
            ScrieSuma(t, TextSuma(it->second), X + 165, Y + 192 + 4 * j, 2, bunuri.Loc(t, Y + 192 + 4 * j));
    }
    t.FontBold = false;
}

void CompleteazaPag11(PageCanvas& t, const ContextTiparire& ctx, double X, double Y)
{
    t.FontName = FontCantitatiPag11;
    t.FontSize = 10;
    t.FontBold = true;
    const std::map<qint64, Currency>& cantitati = ctx.date().CantitatiBunuri;
    const RanduriColoana bunuri = ColoanaCantitati(X, Y, 63, StangaCantitati(ctx, FontCantitatiPag11, X, 21, 83));
    for (int j = 0; j <= 62; ++j) {
        const auto it = cantitati.find(j + 21);
        if (it != cantitati.end())
            ScrieSuma(t, TextSuma(it->second), X + 165, Y + 4 * j, 2, bunuri.Loc(t, Y + 4 * j));
    }
    t.FontBold = false;
}

// ---- Goods check-list ----

namespace {
// The names of the goods list from `primul` on, padded with empty names to `cate`.
QStringList NumeBunuri(const std::map<qint64, QString>& bunuri, int primul, int cate)
{
    QStringList nume;
    for (auto it = bunuri.lower_bound(primul); it != bunuri.end() && nume.size() < cate; ++it)
        nume << it->second;
    while (nume.size() < cate)
        nume << QString();
    return nume;
}

void TabelGospodarie(PageCanvas& t, const std::map<qint64, QString>& bunuri, double X, double Y, int subtire, int groasa, int primulBun, int primulNr,
                     int randuri, double stangaCantitati)
{
    const QStringList nume = NumeBunuri(bunuri, primulBun, randuri);
    t.DrawWidth = subtire;
    t.FontName = QStringLiteral("Times New Roman");
    // A row is as high as its text at 10 points: the number and the name
    // stand a quarter of a millimetre above the row's top, so that the
    // descenders keep off the rule under them.
    for (int j = 0; j < randuri; ++j) {
        Scrie(t, X + 2, Y + 4 * j - 0.25, TextNumarTiparit(primulNr + j));
        // The name keeps left of the quantities' rule, wherever it stands.
        ScrieValoare(t, X + 10, Y + 4 * j - 0.25, nume.at(j), stangaCantitati - X - 10.5);
        t.Line(X, Y + 4 * j, X + 170, Y + 4 * j);
    }
    const double jos = 4.0 * randuri;
    t.Line(X, Y + jos, X + 170, Y + jos);
    t.Line(X + 8, Y, X + 8, Y + jos);
    t.Line(stangaCantitati, Y, stangaCantitati, Y + jos);
    t.DrawWidth = groasa;
    t.Line(X, Y, X + 170, Y + jos, true);
    t.DrawWidth = subtire;
}
} // namespace

void DeseneazaBunuriDetinute(PageCanvas& t, const std::map<qint64, QString>& bunuri, double X, double Y, int subtire, int)
{
    t.FontSize = 10;
    t.FontBold = true;
    t.FontUnderline = true;
    t.FontItalic = true;
    Scrie(t, X + 2, Y + 3, QStringLiteral("Familia/persoana singura indreptatita detine in proprietate/folosinta?"));
    Scrie(t, X + 2, Y + 8, QStringLiteral("Bunuri imobile"));
    t.FontItalic = false;
    t.FontBold = false;
    t.DrawWidth = subtire;
    t.Line(X + 2, Y + 13, X + 6, Y + 17, true);
    Scrie(t, X + 8, Y + 13,
          QStringLiteral("Cladiri sau alte spatii locative, altele decat locuinte de domiciliu si anexele gospodaresti"));
    t.DrawWidth = subtire;
    t.Line(X + 2, Y + 18, X + 6, Y + 22, true);
    Scrie(t, X + 8, Y + 18,
          QStringLiteral("Terenuri de imprejmuire a locuintei si curtea aferenta si alte terenuri intravilane care "
                         "depasesc 1.000 mp"));
    Scrie(t, X + 8, Y + 23, QStringLiteral("in zona urbana si 2000 mp in zona rurala"));
    t.FontItalic = true;
    t.FontBold = true;
    Scrie(t, X + 2, Y + 29, QStringLiteral("Bunuri mobile, aflate in stare de functionare"));
    t.FontItalic = false;
    t.FontBold = false;
    const QStringList nume = NumeBunuri(bunuri, 3, 8);
    for (int j = 0; j < 8; ++j) {
        Scrie(t, X + 8, Y + 35 + 7 * j, nume.at(j));
        t.DrawWidth = subtire;
        t.Line(X + 2, Y + 35 + 7 * j, X + 6, Y + 39 + 7 * j, true);
    }
    t.FontUnderline = false;
    t.FontBold = false;
}

void DeseneazaGospodarie(PageCanvas& t, const std::map<qint64, QString>& bunuri, double X, double Y, int subtire, int groasa,
                         double stangaCantitati)
{
    t.FontItalic = true;
    t.FontBold = true;
    t.FontUnderline = true;
    Scrie(t, X + 2, Y - 5, QStringLiteral("Terenuri, animale si pasari din gospodarie"));
    t.FontItalic = false;
    t.FontBold = false;
    t.FontUnderline = false;
    TabelGospodarie(t, bunuri, X, Y, subtire, groasa, 11, 1, 12, stangaCantitati > 0 ? stangaCantitati : X + 158);
}

void DeseneazaGospodariePag11(PageCanvas& t, const std::map<qint64, QString>& bunuri, double X, double Y,
                              int subtire, int groasa, double stangaCantitati)
{
    TabelGospodarie(t, bunuri, X, Y, subtire, groasa, 23, 13, 63, stangaCantitati > 0 ? stangaCantitati : X + 158);
}

// ---- Writers of page 12 ----

namespace {

// A text written one character every `pas` mm along a dotted line, its
// characters spread evenly: the same gap between each two of them, the
// places' room shared out, whatever the letters' widths; it starts and ends
// where one character to a place would. A text longer than the places is
// written as Cerere12::ScrieInCasute writes it, in the room `loc` gives it.
void ScrieUniform(PageCanvas& t, const QString& text, double x, double y, double pas, int casute, const LocValoare& loc)
{
    std::vector<QString> c;
    if (!text.isEmpty())
        Functii::SirInVector(text, c);
    const int n = int(c.size());
    if (n < 2 || n > casute) {
        Cerere12::ScrieInCasute(t, text, x, y, pas, false, casute, 1, loc);
        return;
    }
    double latimi = 0;
    for (int i = 0; i + 1 < n; ++i)
        latimi += t.TextWidth(c[std::size_t(i)]);
    const double spatiu = std::max(0.0, ((n - 1) * pas - latimi) / (n - 1));
    double cx = x;
    for (const QString& ch : c) {
        t.CurrentX = cx;
        t.CurrentY = y;
        t.Print(ch);
        cx += t.TextWidth(ch) + spatiu;
    }
}

} // namespace

void ScrieModPlata(PageCanvas& t, const Inregistrare& cerere, double X, double Y)
{
    t.FontSize = 10;
    const qint64 mod = cerere.isNull(QStringLiteral("ModPlata")) ? 0 : cerere.integer(QStringLiteral("ModPlata"));
    if (mod == 1) {
        Cerere12::ScrieInCasute(t, QStringLiteral("X"), X + 6, Y + 15, 0, 0);
    } else if (mod == 2) {
        Cerere12::ScrieInCasute(t, QStringLiteral("X"), X + 6, Y + 22, 0, 0);
        // On the three dotted lines, which end at X + 150; a longer text runs
        // on to the block's frame.
        const LocValoare loc{X + 166};
        Cerere12::ScrieInCasute(t, cerere.text(QStringLiteral("NumeTitularCont")), X + 71, Y + 22, 3, 0, 26, 1, loc);
        ScrieUniform(t, cerere.text(QStringLiteral("Cont")), X + 73, Y + 29, 3, 25, loc);
        Cerere12::ScrieInCasute(t, cerere.text(QStringLiteral("Banca")), X + 68, Y + 36, 3, 0, 27, 1, loc);
    }
}

void ScrieDataSiNume(PageCanvas& t, const ContextTiparire& ctx, const Inregistrare& cerere, const std::optional<Inregistrare>& titular,
                     double X, double Y)
{
    t.FontSize = 10;
    Cerere12::ScrieInCasute(t, TextDataTiparita(ctx, cerere.date(QStringLiteral("DataCerere"))), X + 17, Y + 28.5, 2.5,
                            0);
    // A name longer than its line runs on to the frame, then takes a second
    // line above the signature's row.
    if (titular)
        ScrieValoare(t, X + 42, Y + 36,
                     titular->text(QStringLiteral("Nume")) + QStringLiteral(" ") + titular->text(QStringLiteral("Prenume")),
                     125, LocValoare{X + 166});
}

// ---- Pages ----

namespace {
// Pages 8 and 9: the thick frame, 166 mm wide and `inaltime` high from the
// origin, the data in bold, the table in thin lines.
LiniiPagina IncepePaginaVenituri(PageCanvas& t, ContextTiparire& ctx, double inaltime,
                                 void (*completeaza)(PageCanvas&, const ContextTiparire&, double, double))
{
    const LiniiPagina linii = PregatesteTinta(t, ctx);
    t.DrawWidth = linii.groasa;
    t.Line(ctx.OrigineX, ctx.OrigineY, ctx.OrigineX + 166, ctx.OrigineY + inaltime, true);
    t.DrawWidth = linii.subtire;
    t.FontBold = true;
    if (ctx.completat())
        completeaza(t, ctx, ctx.OrigineX, ctx.OrigineY);
    t.FontBold = false;
    return linii;
}
} // namespace


void TiparestePag8(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina linii = IncepePaginaVenituri(t, ctx, 223, CompleteazaPag8);
    TabelPag8(t, ctx.OrigineX, ctx.OrigineY, linii.subtire, linii.groasa);
}

void TiparestePag9(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina linii = IncepePaginaVenituri(t, ctx, 229, CompleteazaPag9);
    TabelPag9(t, ctx.OrigineX, ctx.OrigineY, linii.subtire, linii.groasa);
}

void TiparestePag10(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina linii = PregatesteTinta(t, ctx);
    const int subtire = linii.subtire, groasa = linii.groasa;
    if (ctx.completat())
        CompleteazaPag10(t, ctx, ctx.OrigineX, 30);
    // The table is drawn thin as after the pages before it, also when this
    // page is drawn alone.
    t.DrawWidth = subtire;
    const double X = ctx.OrigineX, Y = ctx.OrigineY;
    TabelPag10(t, X, Y, subtire, groasa);
    DeseneazaBunuriDetinute(t, ctx.liste().Bunuri, X, Y + 98, subtire, groasa);
    DeseneazaGospodarie(t, ctx.liste().Bunuri, X, Y + 197, subtire, groasa,
                        StangaCantitati(ctx, FontCantitatiPag10, X, 9, 20));
}

void TiparestePag11(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina linii = IncepePagina(t);
    const int subtire = linii.subtire, groasa = linii.groasa;
    ctx.OrigineY = 10;
    ctx.OrigineX = 25;
    // The quantities and the table take the look they have after page 10.
    t.FontName = QStringLiteral("Times New Roman");
    t.FontSize = 10;
    if (ctx.completat())
        CompleteazaPag11(t, ctx, ctx.OrigineX, 20);
    DeseneazaGospodariePag11(t, ctx.liste().Bunuri, ctx.OrigineX, ctx.OrigineY + 10, subtire, groasa,
                             StangaCantitati(ctx, FontCantitatiPag11, ctx.OrigineX, 21, 83));
    if (!ctx.esteCerere() && !ctx.esteAncheta())
        ui().message(QStringLiteral("Tip transmis incorect!"));
}

} // namespace kestrova::Cerere8910
