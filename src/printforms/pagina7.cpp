// Page 7: the first income table, codes 1 to 20, with the declared amounts
// on the filled kinds.

#include "printforms/pagina7.h"

#include "core/venituriformular.h"
#include <algorithm>
#include "printforms/cerere12.h"
#include "printforms/cerere67.h"
#include "printforms/formular.h"
#include "printforms/suma.h"

namespace kestrova::Cerere67 {

namespace {

// Latin-1 turns each byte into one character, so the labels and category texts printed through
// here must stay plain: a letter stored as two UTF-8 bytes would come out as two characters.
void Scrie(PageCanvas& t, double x, double y, const char* text) { kestrova::Scrie(t, x, y, QString::fromLatin1(text)); }

// A row's code text and its category lines, the texts of the income table
// placed at the given y.
void Rand(PageCanvas& t, double x, double y, int cod, double yCod, std::initializer_list<double> yCategorie)
{
    // The number's temporary buffer lives until the end of this statement, and by then Scrie has
    // made its own QString from it.
    Scrie(t, x + 6, y + yCod, QByteArray::number(cod).constData());
    const std::vector<const char*>& linii = venituriformular::RandCod(cod).linii;
    std::size_t i = 0;
    // Lines and heights are paired in order. Heights left over print nothing, and lines left over
    // are dropped, so a category text that gains a line also needs one more height in its call.
    for (const double yc : yCategorie)
        if (i < linii.size())
            Scrie(t, x + 12, y + yc, linii[i++]);
}

// A separator that leaves the proof-document column open.
void Separator(PageCanvas& t, double x, double y)
{
    // The gap from 98 to 133 lets one document text serve several codes. For codes 4 to 7 the
    // texts at 76.25 and 80 would otherwise be crossed by the rules at 76.5 and 80.25.
    t.Line(x + 2, y, x + 98, y);
    t.Line(x + 133, y, x + 163, y);
}

// A category's head: its title on the line at yTitlu, the rule under it,
// the code and document columns down to yJos and the amount boxes.
void CapCategorie(PageCanvas& t, double x, double y, double xTitlu, double yTitlu, const char* titlu, double yJos,
                  int subtire, int groasa)
{
    Scrie(t, x + xTitlu, y + yTitlu + 0.25, titlu);
    t.Line(x + 2, y + yTitlu + 4, x + 163, y + yTitlu + 4);
    t.Line(x + 11, y + yTitlu + 4, x + 11, y + yJos);
    t.Line(x + 98, y + yTitlu + 4, x + 98, y + yJos);
    DeseneazaCasuteSuma(t, x + 133, y + yTitlu + 4, y + yJos, subtire, groasa);
}
} // namespace

// The fill runs first, in bold, and gets an origin 20 mm higher than the table's: -10 against 10.
// CompleteazaPagina7 adds the 20 back when it draws the table for its own use, so the two offsets
// must change together.
void TiparestePag7(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina l = IncepePagina(t);
    ctx.OrigineY = 10;
    ctx.OrigineX = 25;
    t.FontBold = true;
    if (ctx.completat())
        CompleteazaPagina7(t, ctx, ctx.OrigineX, ctx.OrigineY - 20);
    t.FontBold = false;
    DeseneazaVenituri1La7(t, ctx.OrigineX, ctx.OrigineY, l.subtire, l.groasa);
    DeseneazaVenituri8La20(t, ctx.OrigineX, ctx.OrigineY + 70, l.subtire, l.groasa);
}

// Also draws the frames for the rest of the table: the inner one closes at y + 221, which is where
// the rows of codes 8 to 20, placed 70 mm lower, end at 151.
void DeseneazaVenituri1La7(PageCanvas& t, double x, double y, int subtire, int groasa)
{
    t.DrawWidth = groasa;
    t.Line(x, y + 7, x + 166, y + 223, true);
    t.DrawWidth = subtire;
    t.FontName = QStringLiteral("Times New Roman");
    t.Line(x + 2, y + 8, x + 163, y + 12, true);
    for (const double cx : {11.0, 98.0, 133.0})
        t.Line(x + cx, y + 8, x + cx, y + 12);
    t.FontSize = 8;
    t.FontBold = false;
    Scrie(t, x + 4, y + 8.25, "Cod");
    Scrie(t, x + 40, y + 8.25, "Categoria de venituri");
    Scrie(t, x + 103, y + 8.25, "Acte doveditoare*");
    Scrie(t, x + 136, y + 8.25, "Venitul realizat** lei");
    t.Line(x + 2, y + 13, x + 163, y + 221, true);

    // Codes 1 to 3. A category line stands at least 3.5 mm above the rule
    // under it, clear of the descenders.
    CapCategorie(t, x, y, 3, 13, "VENITURI DIN ACTIVITATI INDEPENDENTE ", 64.25, subtire, groasa);
    Separator(t, x, y + 35.25);
    Separator(t, x, y + 45.75);
    Scrie(t, x + 100, y + 37, "adeverinta eliberata de");
    Scrie(t, x + 100, y + 40.75, "Adm. financiara");
    Rand(t, x, y, 1, 24.5, {17.25, 20.75, 24.5, 28.25, 31.75});
    Rand(t, x, y, 2, 39, {36, 39.75});
    Rand(t, x, y, 3, 51, {46, 49.75, 53.5, 57.25, 61});

    // Codes 4 to 7.
    t.Line(x + 2, y + 65, x + 163, y + 87, true);
    CapCategorie(t, x, y, 4, 65, "SALARIUL SI ALTE DREPTURI SALARIALE", 87, subtire, groasa);
    for (const double ys : {72.75, 76.5, 80.25})
        Separator(t, x, y + ys);
    Scrie(t, x + 100, y + 76.25, "adeverinta eliberata de");
    Scrie(t, x + 100, y + 80, "angajator");
    Rand(t, x, y, 4, 69.25, {69.25});
    Rand(t, x, y, 5, 72.75, {72.75});
    Rand(t, x, y, 6, 76.5, {76.5});
    Rand(t, x, y, 7, 82, {82});
}

// Here y is 70 mm below the y of the first block, so the columns start at 17 + 70 = 87, right
// where the box of codes 4 to 7 closes. The outer frame must already be there.
void DeseneazaVenituri8La20(PageCanvas& t, double x, double y, int subtire, int groasa)
{
    t.FontBold = false;
    t.FontSize = 8;
    t.Line(x + 11, y + 17, x + 11, y + 151);
    t.Line(x + 98, y + 17, x + 98, y + 151);
    DeseneazaCasuteSuma(t, x + 133, y + 17, y + 151, subtire, groasa);
    Rand(t, x, y, 8, 18.25, {17.25, 20.5});
    Scrie(t, x + 100, y + 17.25, "adeverinta eliberata de");
    Scrie(t, x + 100, y + 20.75, "Adm. financiara");
    Rand(t, x, y, 9, 26, {26});
    Scrie(t, x + 100, y + 24, "mandat postal/ extras ");
    Scrie(t, x + 100, y + 28, "de cont/decizie");
    Rand(t, x, y, 10, 33.5, {32.25, 35.75});
    Rand(t, x, y, 11, 41, {39.75, 43.25});
    Rand(t, x, y, 12, 51, {47.25, 51, 54.5});
    Rand(t, x, y, 13, 65, {58.5, 63.25, 67, 70.75});
    Rand(t, x, y, 14, 78, {75.75, 79.5});
    Rand(t, x, y, 15, 90, {84.5, 88.25, 92});
    Scrie(t, x + 100, y + 87, "adeverinta eliberata de");
    Scrie(t, x + 100, y + 90.75, "Adm. financiara");
    Rand(t, x, y, 16, 101, {98, 101.75});
    Rand(t, x, y, 17, 110, {105.5, 109.25, 113});
    Rand(t, x, y, 18, 119, {119});
    Rand(t, x, y, 19, 126.5, {124.5, 128.25});
    Rand(t, x, y, 20, 140, {132, 135.75, 139.5, 143.25, 147});
    // These rules cross the document column too. Those at 24 and 32 close off code 9, which has a
    // proof document of its own, and 151 is the foot of the table.
    for (const double yl : {32.0, 24.0, 151.0})
        t.Line(x + 2, y + yl, x + 163, y + yl);
    for (const double ys : {39.25, 46.75, 58.0, 76.0, 83.5, 98.0, 105.5, 116.75, 124.25, 132.0})
        Separator(t, x, y + ys);
}

void CompleteazaPagina7(PageCanvas& t, const ContextTiparire& ctx, double x, double y)
{
    t.FontName = QStringLiteral("MS Sans Serif");
    t.FontSize = 11;
    // One height per code, counted from the fill's origin. Code 8 stands at 108.5; its block is
    // drawn at y + 90, so the amount falls at 18.5 in that block, next to the code number at
    // 18.25.
    static const double d[] = {45,    60,  75,  89,  92.5, 96.25, 101.5, 108.5, 115.5, 123.5,
                               131.5, 139.5, 155, 168, 180,  190,   200,   209,   216,   232};
    // The table is drawn 20 mm below the fill's origin.
    const RanduriColoana randuri(
        [x, y](PageCanvas& r) {
            // Must match the printed page: with y = -10 the two blocks land at 10 and 80, the same
            // places TiparestePag7 gives them.
            DeseneazaVenituri1La7(r, x, y + 20, 1, 2);
            DeseneazaVenituri8La20(r, x, y + 90, 1, 2);
        },
        x + 133, x + 163);
    // Sorted in a copy, as the context is const here. The stable sort keeps entries of equal code
    // in the order they came in.
    std::vector<VenitFormular> venituri = ctx.date().Venituri;
    std::stable_sort(venituri.begin(), venituri.end(),
                     [](const VenitFormular& a, const VenitFormular& b) { return a.cod < b.cod; });
    for (const VenitFormular& v : venituri) {
        // The check also guards the index into `d`; other codes have no row on this page. An entry
        // without a value is printed as a default Currency.
        if (v.cod >= 1 && v.cod <= 20) {
            const double yc = y + d[v.cod - 1];
            ScrieSuma(t, TextSuma(v.valoare.value_or(Currency())), x + 160, yc, 5, randuri.Loc(t, yc));
        }
    }
}

} // namespace kestrova::Cerere67
