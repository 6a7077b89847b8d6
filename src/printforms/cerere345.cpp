// The family chapter: page 3, the children pages and the other-adults
// pages, with the adult and child blocks and their data.

#include "printforms/cerere345.h"
#include "printforms/blocuripersoana.h"
#include "printforms/scriitori.h"

#include "printforms/cerere12.h"
#include "printforms/formular.h"
#include "printforms/valori.h"

#include "platform/canvas/recordingcanvas.h"

#include <algorithm>

namespace kestrova::Cerere345 {


namespace {

// Every page of the chapter starts here. It moves the origin kept in `ctx` to (25, 10), which the
// printers then read back, and returns the thin and thick pen widths for the blocks.
LiniiPagina Start(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina l = IncepePagina(t);
    ctx.OrigineY = 10;
    ctx.OrigineX = 25;
    return l;
}

// Sets only the face and weight. The size stays the caller's, so the two counts on page 3 print at
// the heading's 10 points, while the person writers set 11 themselves.
void Date(PageCanvas& t)
{
    t.FontBold = true;
    t.FontName = QStringLiteral("MS Sans Serif");
}

// The room child `nr`'s school takes in its block; nothing on a blank form.
CrestereScoala CrestereCopil(const PageCanvas& t, const ContextTiparire& ctx, int nr)
{
    if (!ctx.completat())
        return {};
    const QList<Inregistrare>& copii = ctx.date().Copii;
    // A number past the list is normal: the last children page still draws three blocks, and those
    // without a child keep their plain height.
    if (nr < 1 || nr > copii.size())
        return {};
    return MasoaraScoala(t, copii[nr - 1]);
}

// The school section's lines: the school's dotted line ends at x + 155, the
// block's frame stands at x + 169 (the writer's point is 1.5 mm right of
// the block's).
constexpr double CapatScoala = 169 - 1.5 - 1;

} // namespace

// The data go on the page before the blocks, because only writing the partner tells how far the
// second heading and the child's block must move. With 6 mm of growth the heading goes from y +
// 140 to y + 146 and the child's block from y + 137 to y + 143.
void TiparestePag3(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina l = Start(t, ctx);
    const double x = ctx.OrigineX;
    const double y = ctx.OrigineY;
    t.FontName = QStringLiteral("Times New Roman");
    t.FontBold = true;
    t.FontUnderline = true;
    t.FontSize = 10;
    Scrie(t, x + 5, y + 1, ctx.esteCerere() ? QStringLiteral("Cap. 3.") : QStringLiteral("Cap. 2."));
    t.FontUnderline = false;
    Scrie(t, x + 17, y + 1, QStringLiteral("Date despre familia persoanei indreptatite formata din"));
    LiniePunctata(t, x + 102, y + 5, x + 108, y + 5);
    Scrie(t, x + 110, y + 1, QStringLiteral("persoane majore (inclusiv persoana"));
    Scrie(t, x, y + 6, QStringLiteral("indreptatita) si "));
    LiniePunctata(t, x + 25, y + 10, x + 33, y + 10);
    Scrie(t, x + 36, y + 6, QStringLiteral("copii:"));
    // A hair above its place: its descenders keep off the block's frame under it.
    Scrie(t, x + 5, y + 9.75, QStringLiteral("a) Date despre partenerul/partenera persoanei indreptatite:"));
    // The partner's long data push the children's heading and block down.
    const CrestereMajor partener = ctx.completat() ? CompleteazaPagina3(t, ctx, x, y) : CrestereMajor{};
    Scrie(t, x + 5, y + 140 + partener.total(), QStringLiteral("b) Date despre copiii persoanei indreptatite"));
    // The partner is number 0, and y + 8 must stay the point CompleteazaPagina3 writes the partner
    // at, or the data leave their boxes.
    DeseneazaBlocMajor(t, 0, x, y + 8, l.subtire, l.groasa, partener);
    // The child's own growth is measured apart, since CompleteazaPagina3 returns only the
    // partner's.
    DeseneazaBlocCopil(t, 1, x, y + 137 + partener.total(), l.subtire, l.groasa, CrestereCopil(t, ctx, 1));
}

void TiparestePagCopii(PageCanvas& t, ContextTiparire& ctx, int pagina)
{
    const LiniiPagina l = Start(t, ctx);
    // A block that a long school makes taller pushes the next ones down.
    double y = ctx.OrigineY;
    for (int i = 0; i < 3; ++i) {
        // Child 1 is on page 3, so the children pages go on from 2: `pagina` 3 gives 3 * 1 + 0 - 1
        // = 2, then 3 and 4, and `pagina` 4 gives 5 to 7.
        const int n = 3 * (pagina - 2) + i - 1;
        const CrestereScoala c = CrestereCopil(t, ctx, n);
        if (ctx.completat())
            CompleteazaCopil(t, ctx, n, ctx.OrigineX + 1.5, y + 8);
        DeseneazaBlocCopil(t, n, ctx.OrigineX, y, l.subtire, l.groasa, c);
        // A plain frame runs from y + 8 to y + 79.5, so a step of 80 leaves 8.5 mm before the next
        // one. The growth is added to keep that gap.
        y += 80 + c.total();
    }
}

// Unlike the children pages, nothing is measured beforehand: writing an adult returns the growth,
// and the block is then drawn around the data with it.
void TiparestePagMajori(PageCanvas& t, ContextTiparire& ctx, int pagina, int ultimaPagCopii)
{
    const LiniiPagina l = Start(t, ctx);
    t.FontName = QStringLiteral("Times New Roman");
    t.FontBold = true;
    t.FontUnderline = false;
    t.FontSize = 10;
    // Only the first adults page carries the heading.
    if (pagina - ultimaPagCopii == 1)
        Scrie(t, ctx.OrigineX + 5, ctx.OrigineY,
              QStringLiteral("c) Date despre celelalte persoane majore din familia persoanei indreptatite:"));
    // An adult's long data push the next adult down.
    double y = ctx.OrigineY;
    for (int i = 0; i < 2; ++i) {
        // Two adults a page, counted from 1: the first page after the children gives 2 * 1 + 0 - 1
        // = 1 and then 2, the second page 3 and 4.
        const int n = 2 * (pagina - ultimaPagCopii) + i - 1;
        const CrestereMajor c = ctx.completat() ? CompleteazaMajor(t, ctx, n, ctx.OrigineX, y) : CrestereMajor{};
        DeseneazaBlocMajor(t, n, ctx.OrigineX, y, l.subtire, l.groasa, c);
        // The plain frame ends at y + 128.5 and the next one starts at y + 124 + 6, which leaves
        // 1.5 mm between them.
        y += 124 + c.total();
    }
    t.FontBold = false;
    t.FontSize = 10;
}

// The offsets here pair with those of ScrieMembruMajor, so a part moved in one must move in the
// other. Parts under the lived-abroad rows hang from `y1`, those under the worked-abroad rows from
// `y2`. With growths of 4 and 3 mm the studies go to y + 71.5, the income to y + 119 and the
// frame's end to y + 135.5.
void DeseneazaBlocMajor(PageCanvas& t, int nr, double x, double y, int subtire, int groasa, const CrestereMajor& c)
{
    const double y1 = y + c.locuit.total(), y2 = y + c.total();
    t.DrawWidth = groasa;
    t.Line(x - 2, y + 6, x + 172, y2 + 128.5, true);
    t.DrawWidth = subtire;
    Cerere12::DeseneazaDatePersonale(t, nr, x, y - 5, subtire, groasa);
    Cerere12::DeseneazaActIdentitate(t, x, y + 35, subtire, groasa);
    Cerere12::DeseneazaLocuitAfara(t, x, y + 46.5, subtire, groasa, c.locuit);
    Cerere12::DeseneazaStudii(t, x, y1 + 67.5, subtire, groasa);
    Cerere12::DeseneazaOcupatie(t, x, y1 + 74, subtire, groasa);
    Cerere12::DeseneazaLucratAfara(t, x, y1 + 91, subtire, groasa, c.lucrat);
    Cerere12::DeseneazaVenituriTotale(t, x, y2 + 112, subtire, groasa);
    Cerere12::DeseneazaDizabilitate(t, x, y2 + 120, subtire, groasa);
}

// Its point is 1.5 mm left of and 8 mm above the one ScrieMembruCopil gets for the same child. The
// school section takes the whole `c` because it shares the growth out between its two lines; what
// stands under it moves by the total.
void DeseneazaBlocCopil(PageCanvas& t, int nr, double x, double y, int subtire, int groasa, const CrestereScoala& c)
{
    t.DrawWidth = groasa;
    t.Line(x - 2, y + 8, x + 172, y + 79.5 + c.total(), true);
    t.DrawWidth = subtire;
    DeseneazaIdentitateCopil(t, nr, x, y - 5, subtire, groasa);
    DeseneazaRelatieCopil(t, x, y + 26, subtire, groasa);
    DeseneazaSituatieScolaraCopil(t, x, y + 45, subtire, groasa, c);
    Cerere12::DeseneazaDizabilitate(t, x, y + 58 + c.total(), subtire, groasa);
    DeseneazaDrepturiAsistentaCopil(t, x, y + 65 + c.total(), subtire, groasa);
}

void DeseneazaIdentitateCopil(PageCanvas& t, int nr, double x, double y, int subtire, int)
{
    // The caller passes its own y less 5, so this frame starts at the block's y + 9, 1 mm inside
    // the thick one.
    t.Line(x, y + 14, x + 169, y + 37, true);
    t.DrawWidth = subtire;
    t.FontName = QStringLiteral("Times New Roman");
    t.FontBold = true;
    t.FontSize = 20;
    t.FontUnderline = false;
    Scrie(t, x + 8, y + 16, QString::number(nr) + QLatin1Char('.'));
    t.FontSize = 10;
    Scrie(t, x + 16.5, y + 16, QStringLiteral("Numele"));
    // The width is given as right end less left end. The 30, 29 and 16 cells of the names and the
    // personal code are also the limits ScrieMembruCopil writes with, so the two must change
    // together.
    RandCelule(t, x + 28.5, y + 16, 30, 164 - 28.5);
    Scrie(t, x + 16.5, y + 20, QStringLiteral("Prenumele"));
    RandCelule(t, x + 33.5, y + 21, 29, 164.5 - 33.5);
    Scrie(t, x + 5, y + 26, QStringLiteral("Cod numeric personal"));
    RandCelule(t, x + 39, y + 26, 16, 112 - 39);
    Scrie(t, x + 3, y + 31, QStringLiteral("Act identitate/doveditor* (copie atasata)"));
    RandCelule(t, x + 64, y + 32, 4, 82 - 64);
    t.FontBold = false;
    Scrie(t, x + 86, y + 31, QStringLiteral("Seria"));
    RandCelule(t, x + 96, y + 32, 3, 109.5 - 96);
    Scrie(t, x + 113, y + 31, QStringLiteral("Nr"));
    RandCelule(t, x + 120, y + 32, 7, 151.5 - 120);
}

void DeseneazaRelatieCopil(PageCanvas& t, double x, double y, int subtire, int)
{
    InceputBloc(t, x, y + 7, x + 169, y + 18, subtire);
    Scrie(t, x + 2, y + 8, QStringLiteral("Relatia de rudenie cu"));
    Scrie(t, x + 2, y + 12, QStringLiteral("persoana indreptatita?"));
    t.FontBold = false;
    t.FontUnderline = true;
    // Offsets of the answer boxes from the block's point, in three columns of two rows.
    // ScrieRelatieCopil ticks these same places by code, so moving a box here means moving its
    // tick there.
    const std::tuple<double, double, const char*> casute[] = {
        {40, 8, "copil natural"},
        {40, 13, "copil in tutela"},
        {74, 8, "copil adoptat"},
        {74, 13, "copil in curatela"},
        {108, 8, "copil in plasament familial"},
        {108, 13, "copil incredintat in vederea adoptiei"},
    };
    for (const auto& [cx, cy, text] : casute) {
        Casuta(t, x + cx, y + cy);
        Scrie(t, x + cx + 5, y + cy, QString::fromLatin1(text));
    }
}

void DeseneazaSituatieScolaraCopil(PageCanvas& t, double x, double y, int subtire, int, const CrestereScoala& c)
{
    // The frame grows with both values, so the locality's last line stays inside it.
    InceputBloc(t, x, y, x + 169, y + 12 + c.total(), subtire);
    t.FontItalic = false;
    t.FontUnderline = false;
    Scrie(t, x + 3, y + 4, QStringLiteral("Situatia scolara?"));
    t.FontBold = false;
    t.FontUnderline = true;
    // The boxes stay put however long the school is; their ticks are placed in
    // ScrieSituatieScolaraCopil.
    const std::tuple<double, double, const char*> casute[] = {
        {40, 2, "prescolar"}, {40, 7, "fara studii"}, {74, 2, "elev cls. I-VIII"}, {74, 7, "elev cls.IX-XII"}};
    for (const auto& [cx, cy, text] : casute) {
        Casuta(t, x + cx, y + cy);
        Scrie(t, x + cx + 5, y + cy, QString::fromLatin1(text));
    }
    // Two facing arrowheads, > and <, part the answer boxes from the school's lines. They keep
    // their 10 mm height when the section grows.
    t.Line(x + 100, y + 1, x + 103, y + 6);
    t.Line(x + 103, y + 6, x + 100, y + 11);
    t.Line(x + 108, y + 1, x + 105, y + 6);
    t.Line(x + 105, y + 6, x + 108, y + 11);
    t.FontUnderline = false;
    // A value in more lines has its dotted line under the last of them.
    Scrie(t, x + 111, y + 2, QStringLiteral("Scoala nr"));
    // With the school 4 mm longer and the locality on one line, the school's dots go from y + 6 to
    // y + 10, the locality's caption from y + 7 to y + 11 and its dots from y + 11 to y + 15.
    LiniePunctata(t, x + 125, y + 6 + c.scoala, x + 155, y + 6 + c.scoala);
    Scrie(t, x + 111, y + 7 + c.scoala, QStringLiteral("Loc. "));
    LiniePunctata(t, x + 120, y + 11 + c.total(), x + 155, y + 11 + c.total());
}

void DeseneazaDrepturiAsistentaCopil(PageCanvas& t, double x, double y, int subtire, int)
{
    InceputBloc(t, x, y + 1, x + 169, y + 13, subtire);
    t.FontItalic = false;
    t.FontUnderline = false;
    Scrie(t, x + 3, y + 2,
          QStringLiteral("Daca beneficiaza de unele drepturi de asistenta sociala? (se vor atasa acte doveditoare"));
    t.FontBold = false;
    t.FontUnderline = true;
    // From left to right the boxes stand for codes 1, 3 and 2 of ScrieDrepturiAsistentaCopil, not
    // in the order of the codes.
    t.Line(x + 7, y + 7, x + 11, y + 11, true);
    Scrie(t, x + 12, y + 7, QStringLiteral("Nu"));
    t.Line(x + 40, y + 7, x + 44, y + 11, true);
    Scrie(t, x + 45, y + 7, QStringLiteral("Da,din alte tari"));
    t.Line(x + 74, y + 7, x + 79, y + 11, true);
    Scrie(t, x + 80, y + 7, QStringLiteral("Da,din Romania"));
    t.FontUnderline = false;
}

// ---- data ----

CrestereMajor CompleteazaPagina3(PageCanvas& t, const ContextTiparire& ctx, double x, double y)
{
    const DateFormular& date = ctx.date();
    const QList<Inregistrare>& copii = date.Copii;
    Date(t);
    Scrie(t, x + 103, y, TextNumarTiparit(date.NrMajori));
    // The children are counted from the list itself, while the adults' number is a field of its
    // own.
    Scrie(t, x + 27, y + 5, TextNumarTiparit(copii.size()));
    CrestereMajor c;
    // Page 3 has room for one partner, so only the first is written; with none, the growth stays
    // zero and the block prints empty.
    if (!date.Parteneri.isEmpty())
        c = ScrieMembruMajor(t, date.Liste, date.Parteneri.first(), x, y + 8);
    // This is the block's y + 137 plus the writer's 8 mm, moved by the same growth as the block
    // drawn later.
    if (!copii.isEmpty())
        ScrieMembruCopil(t, date.Liste, copii.first(), x + 1.5, y + 145 + c.total());
    return c;
}

void CompleteazaCopil(PageCanvas& t, const ContextTiparire& ctx, int nr, double x, double y)
{
    const QList<Inregistrare>& copii = ctx.date().Copii;
    Date(t);
    // The font is set before this check, so the canvas is left in the data font's face and weight
    // even when there is no such child.
    if (nr >= 1 && nr <= copii.size())
        ScrieMembruCopil(t, ctx.liste(), copii[nr - 1], x, y);
}

CrestereMajor CompleteazaMajor(PageCanvas& t, const ContextTiparire& ctx, int nr, double x, double y)
{
    const QList<Inregistrare>& majori = ctx.date().AltiMajori;
    Date(t);
    if (nr >= 1 && nr <= majori.size())
        return ScrieMembruMajor(t, ctx.liste(), majori[nr - 1], x, y);
    // No such adult means no growth: the block keeps its plain height and is left to fill in by
    // hand.
    return {};
}

CrestereMajor ScrieMembruMajor(PageCanvas& t, const ListeFormular& liste, const Inregistrare& r, double x, double y)
{
    t.FontUnderline = false;
    t.FontBold = true;
    t.FontSize = 11;
    t.FontName = QStringLiteral("MS Sans Serif");
    Cerere12::ScrieIdentitate(t, liste, r, x, y - 5, true);
    CrestereMajor c;
    // Must come before the studies, occupation and work abroad, whose places depend on the room
    // these periods take.
    c.locuit = Cerere12::ScrieLocuitStrainatate(t, r, x, y + 48.5);
    const double y1 = y + c.locuit.total();
    Cerere12::ScrieStudii(t, r, x, y1 + 61.75);
    Cerere12::ScrieOcupatie(t, liste, r, x + 1.25, y1 + 74.5);
    c.lucrat = Cerere12::ScrieLucratStrainatate(t, r, x, y1 + 93);
    // Taken only now, when `c.lucrat` is filled in; any earlier the total would miss the
    // worked-abroad rows and the income would land on them.
    const double y2 = y + c.total();
    Cerere12::ScrieVenit(t, r, x + 15, y2 + 111.5);
    Cerere12::ScrieDizabilitate(t, r, x + 1, y2 + 120);
    return c;
}

void ScrieMembruCopil(PageCanvas& t, const ListeFormular& liste, const Inregistrare& r, double x, double y)
{
    // MasoaraScoala sets this same font. If one changes without the other, the measured growth no
    // longer matches the written text and the frame misses it.
    t.FontUnderline = false;
    t.FontBold = true;
    t.FontSize = 11;
    t.FontName = QStringLiteral("MS Sans Serif");
    Cerere12::ScrieInCasute(t, TextCamp(r, QStringLiteral("Nume")), x + 28, y + 2, 4.5, false, 30);
    Cerere12::ScrieInCasute(t, TextCamp(r, QStringLiteral("Prenume")), x + 33, y + 7, 4.5, false, 29);
    Cerere12::ScrieInCasute(t, TextCamp(r, QStringLiteral("CNP")), x + 39.5, y + 12, 4.5, false, 16);
    if (!r.isNull(QStringLiteral("TipAct"))) {
        // A code with no text in the lists leaves the boxes empty.
        if (const std::optional<QString> act = TextTipAct(liste, r.integer(QStringLiteral("TipAct"))))
            Cerere12::ScrieInCasute(t, *act, x + 72.5, y + 18, 4.5, false);
    }
    // From the second box of the series and of the number onwards.
    Cerere12::ScrieInCasute(t, TextCamp(r, QStringLiteral("SerieBI")), x + 100, y + 18, 4.5, false, 2);
    // Both limits are the boxes left after the first: 2 of 3 and 6 of 7. The number's second box
    // starts at the block's x + 124.5, and with the 1.5 mm of the writer's point the text starts
    // at x + 126, inside it.
    Cerere12::ScrieInCasute(t, TextCamp(r, QStringLiteral("NrBI")), x + 124.5, y + 18, 4.5, false, 6, 1.5);
    ScrieRelatieCopil(t, r, x, y + 18);
    // The disability and the rights follow the school's growth, as their blocks do in
    // DeseneazaBlocCopil.
    const CrestereScoala c = ScrieSituatieScolaraCopil(t, r, x, y + 30);
    Cerere12::ScrieDizabilitate(t, r, x - 0.5, y + 50 + c.total());
    ScrieDrepturiAsistentaCopil(t, r, x + 10, y + 63 + c.total());
}

void ScrieRelatieCopil(PageCanvas& t, const Inregistrare& r, double x, double y)
{
    // The codes go down each column of boxes, then to the next. Code 3 ticks at x + 39.5, which is
    // the block's x + 41, 1 mm inside the box at x + 40. Any other code ticks nothing.
    switch (r.integer(QStringLiteral("RudenieID"))) {
    case 3: Cerere12::Bifeaza(t, x + 39.5, y + 8); break;
    case 6: Cerere12::Bifeaza(t, x + 39.5, y + 13); break;
    case 7: Cerere12::Bifeaza(t, x + 73.5, y + 8); break;
    case 8: Cerere12::Bifeaza(t, x + 73.5, y + 13); break;
    case 9: Cerere12::Bifeaza(t, x + 107.5, y + 8); break;
    case 10: Cerere12::Bifeaza(t, x + 107.5, y + 13); break;
    default: break;
    }
}

// Runs the real writer on a recording canvas, so measuring and printing share one layout rule and
// nothing reaches the page.
CrestereScoala MasoaraScoala(const PageCanvas& t, const Inregistrare& r)
{
    RecordingCanvas proba(t.isPreview());
    // Copies only the drawing state of the page's canvas, so the page's own font stays as it was.
    static_cast<StareCanvas&>(proba) = t;
    proba.FontUnderline = false;
    proba.FontBold = true;
    proba.FontSize = 11;
    proba.FontName = QStringLiteral("MS Sans Serif");
    // The origin does not matter: the text's start and its right limit both move with x, so the
    // room between them is the same.
    return ScrieSituatieScolaraCopil(proba, r, 0, 0);
}

CrestereScoala ScrieSituatieScolaraCopil(PageCanvas& t, const Inregistrare& r, double x, double y)
{
    if (!r.isNull(QStringLiteral("Studii"))) {
        // Codes 1 and 2 are the left column of boxes, 3 and 4 the right one, top before bottom.
        switch (r.integer(QStringLiteral("Studii"))) {
        case 1: Cerere12::Bifeaza(t, x + 39.75, y + 9); break;
        case 2: Cerere12::Bifeaza(t, x + 39.75, y + 14); break;
        case 3: Cerere12::Bifeaza(t, x + 73.5, y + 9); break;
        case 4: Cerere12::Bifeaza(t, x + 73.5, y + 14); break;
        default: break;
        }
    }
    // The dotted lines of the school and its locality end at x + 155; a
    // longer text runs on to the block's frame, then takes more lines under
    // its own, and the block grows by them.
    const LocValoare loc{x + CapatScoala};
    const auto rand = [&](const QString& text, double xText, double yText, int locuri) {
        // Turns the writer's result into the millimetres taken past the first line, the measure
        // the blocks are shifted by.
        return CrestereLinii(t, Cerere12::ScrieInCasute(t, text, xText, yText, 3, false, locuri, 1, loc));
    };
    CrestereScoala c;
    // Ten places of 3 mm fill the 30 mm of dots. A longer name has from x + 124 to x + 165.5, thus
    // 41.5 mm a line, ending 1 mm short of the frame.
    c.scoala = rand(TextCamp(r, QStringLiteral("UScolara")), x + 124, y + 8, 10);
    // Needs the school's growth first, or a school in two lines would run into the locality.
    c.localitate = rand(TextCamp(r, QStringLiteral("LocScoala")), x + 118, y + 13 + c.scoala, 12);
    return c;
}

void ScrieDrepturiAsistentaCopil(PageCanvas& t, const Inregistrare& r, double x, double y)
{
    // No answer recorded leaves all three boxes empty, which differs from code 1, a ticked "Nu".
    if (r.isNull(QStringLiteral("DrAsSociala")))
        return;
    switch (r.integer(QStringLiteral("DrAsSociala"))) {
    case 1: Cerere12::Bifeaza(t, x - 3.5, y + 1); break;
    // The writer's x is the block's x + 11.5, so this tick falls at x + 75.5, in the box for
    // Romania; code 3 falls at x + 41, in the one for other countries.
    case 2: Cerere12::Bifeaza(t, x + 64, y + 1); break;
    case 3: Cerere12::Bifeaza(t, x + 29.5, y + 1); break;
    default: break;
    }
}

} // namespace kestrova::Cerere345
