// Page 2: the entitled person. The data first on the filled kinds, then
// the blocks in their fixed order (the font carries from one to the next),
// then the thick page frame.

#include "printforms/pagina2.h"
#include "printforms/blocuripersoana.h"
#include "printforms/pagina1.h"
#include "printforms/scriitori.h"
#include "printforms/cerere12.h"
#include "printforms/formular.h"

namespace kestrova::Cerere12 {

// As on page 1, the values go first because their extra lines decide where the blocks stand. The
// fill starts 5 mm below the origin, so its offsets are smaller than the drawers': civil status
// marks at 5 + 106.25 + 2 meet the boxes at 110.25 + 3, both 113.25.
void TiparestePag2(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina l = IncepePagina(t);
    const TipFormular tip = ctx.TipFormular;
    t.FontName = QStringLiteral("Times New Roman");
    ctx.OrigineY = 10;
    ctx.OrigineX = 25;
    // The address's long values push the blocks under it down.
    const CresteriPagina2 crestere =
        EsteCompletat(tip) ? CompleteazaPagina2(t, ctx, ctx.OrigineY + 5) : CresteriPagina2{};
    const double x = ctx.OrigineX;
    const double y = ctx.OrigineY;
    // Under the address, under the lived-abroad block, under the worked-abroad block.
    const double jos = y + crestere.domiciliu.total();
    // Each sum includes the one before, so a block moves by the growth of everything above it. If
    // the address takes 4 mm and the lived-abroad block 3 mm, the studies move by 7, and the
    // income block by 7 plus the worked-abroad growth.
    const double jos1 = jos + crestere.locuit.total(), jos2 = jos1 + crestere.lucrat.total();
    DeseneazaAntetPag2(t, x, y - 5, l.subtire, l.groasa, tip);
    DeseneazaDatePersonale(t, 0, x, y + 5, l.subtire, l.groasa);
    DeseneazaStareCivila(t, x, jos + 110.25, l.subtire, l.groasa);
    DeseneazaActIdentitate(t, x, y + 45, l.subtire, l.groasa);
    DeseneazaTipuriActe(t, x, y + 48, l.subtire, l.groasa);
    DeseneazaDomiciliu(t, x, y + 76, l.subtire, l.groasa, crestere.domiciliu);
    DeseneazaLocuitAfara(t, x, jos + 123.5, l.subtire, l.groasa, crestere.locuit);
    DeseneazaStudii(t, x, jos1 + 144.5, l.subtire, l.groasa);
    DeseneazaOcupatie(t, x, jos1 + 150.75, l.subtire, l.groasa);
    DeseneazaLucratAfara(t, x, jos1 + 168, l.subtire, l.groasa, crestere.lucrat);
    // Drawn before the income and disability blocks although it stands below them on paper, so the
    // sequence of calls can't be read as the layout.
    DeseneazaDrepturiAsistenta(t, x, jos2 + 204, l.subtire, l.groasa);
    DeseneazaVenituriTotale(t, x, jos2 + 189, l.subtire, l.groasa);
    DeseneazaDizabilitate(t, x, jos2 + 197, l.subtire, l.groasa);
    t.DrawWidth = l.groasa;
    // The allowances block ends at 204 + 41 = 245, so the frame closes 2 mm under it. Using jos2
    // keeps that gap whatever the three growths are.
    t.Line(x - 2, y + 16, x + 172, jos2 + 247, true);
    t.DrawWidth = l.subtire;
}

void DeseneazaAntetPag2(PageCanvas& t, double x, double y, int, int, TipFormular tip)
{
    const QString capitol = EsteCerere(tip) ? QStringLiteral("Cap. 2.") : QStringLiteral("Cap. 1.");
    t.FontUnderline = true;
    t.FontBold = true;
    t.FontItalic = true;
    t.FontSize = 12;
    Scrie(t, x + 7, y + 1, QStringLiteral("Pentru"));
    Scrie(t, x + 7, y + 7, capitol);
    t.FontSize = 9;
    t.FontUnderline = false;
    Scrie(t, x + 23, y + 8, QStringLiteral("Date despre persoana indreptatita"));
    t.FontItalic = false;
}

void DeseneazaStareCivila(PageCanvas& t, double x, double y, int subtire, int)
{
    InceputBloc(t, x, y + 2, x + 169, y + 14, subtire);
    Scrie(t, x + 3, y + 6, QStringLiteral("Starea civila?"));
    t.FontBold = false;
    t.FontUnderline = true;
    // Each entry is the box's x and y and its label, which starts 5 mm to the right.
    // ScrieStareCivila finds these boxes by coordinates and not by position in this list, so the
    // entries can be reordered, but a moved box needs its mark moved as well.
    const std::tuple<double, double, const char*> casute[] = {
        {75, 3, "necasatorit(a)"}, {40, 3, "casatorit(a)"},      {40, 8, "vaduv(a)"},
        {125, 3, "uniune consensuala"}, {125, 8, "despartit(a) in fapt"}, {75, 8, "divortat(a)"},
    };
    for (const auto& [cx, cy, text] : casute) {
        Casuta(t, x + cx, y + cy);
        Scrie(t, x + cx + 5, y + cy, QString::fromLatin1(text));
    }
}

void DeseneazaDrepturiAsistenta(PageCanvas& t, double x, double y, int subtire, int)
{
    InceputBloc(t, x, y + 1, x + 169, y + 41, subtire);
    t.FontItalic = false;
    Scrie(t, x + 3, y + 2,
          QStringLiteral("Daca beneficiaza sau a beneficiat de unele drepturi de asistenta sociala? (se vor atasa "
                         "acte doveditoare)"));
    t.FontUnderline = true;
    const auto casuta = [&](double cx, double cy, const QString& text) {
        Casuta(t, x + cx, y + cy);
        Scrie(t, x + cx + 5, y + cy, text);
    };
    casuta(7, 6, QStringLiteral("Nu"));
    casuta(7, 12, QStringLiteral("Da,din alte tari"));
    casuta(7, 18, QStringLiteral("Da,din Romania"));
    // The bracket ties the three allowances on the right to "Da,din Romania", the only answer
    // after which ScrieDrepturiAsistenta marks them.
    t.Line(x + 40, y + 14, x + 37, y + 20);
    t.Line(x + 37, y + 20, x + 40, y + 26);
    casuta(41, 12, QStringLiteral("Ajutor Social"));
    casuta(41, 18, QStringLiteral("Alocatia pentru Sustinerea Familiei"));
    t.Line(x + 102, y + 12, x + 104, y + 17);
    t.Line(x + 104, y + 17, x + 101, y + 22);
    Scrie(t, x + 107, y + 15, QStringLiteral("Drepturi in curs"));
    casuta(41, 24, QStringLiteral("Ajutorul pentru Incalzirea Locuintei (pentru sezonul rece anterior)"));
    // Two slanting strokes spread from x + 73 over the four fuels, showing that they detail the
    // heating allowance just above.
    t.Line(x + 7, y + 32, x + 73, y + 29);
    t.Line(x + 73, y + 29, x + 138, y + 32);
    const std::pair<double, const char*> incalzire[] = {
        {7, "Energie termica"}, {40, "Gaze naturale"}, {73, "Energie electrica"}, {106, "Lemne, carbuni"}};
    for (const auto& [cx, text] : incalzire) {
        // Each fuel has a 4 mm cell for its mark and a 28 mm cell for its name. The first pair
        // spans 7 to 39 and the next starts at 40, so the step of 33 leaves 1 mm between pairs.
        t.Line(x + cx, y + 33, x + cx + 4, y + 39, true);
        t.Line(x + cx + 4, y + 33, x + cx + 32, y + 39, true);
        t.FontUnderline = false;
        Scrie(t, x + cx + 5, y + 34, QString::fromLatin1(text));
    }
}

CresteriPagina2 CompleteazaPagina2(PageCanvas& t, const ContextTiparire& ctx, double y)
{
    t.FontBold = true;
    t.FontSize = 9;
    t.FontUnderline = false;
    t.FontName = QStringLiteral("MS Sans Serif");
    const DateFormular& date = ctx.date();
    const std::optional<Inregistrare>& familie = date.Familie;
    // Without a family or a holder nothing is written, and the default result is returned so that
    // the page is still drawn with its blocks.
    if (!familie)
        return {};
    const std::optional<Inregistrare>& persoana = date.Titular;
    if (!persoana)
        return {};
    const double x0 = ctx.OrigineX;
    ScrieIdentitate(t, date.Liste, *persoana, x0, y, true);
    CresteriPagina2 c;
    c.domiciliu = ScrieDomiciliu(t, *familie, x0 + 0.5, y + 72.5, 1.5);
    // jos, jos1 and jos2 add up the growths in the same order as TiparestePag2, only from a y 5 mm
    // lower. A new block that can grow must be added to both chains, or the values under it will
    // leave their boxes.
    const double jos = y + c.domiciliu.total();
    ScrieStareCivila(t, *persoana, x0, jos + 106.25);
    c.locuit = ScrieLocuitStrainatate(t, *persoana, x0, jos + 120.5);
    const double jos1 = jos + c.locuit.total();
    ScrieStudii(t, *persoana, x0, jos1 + 133.5);
    ScrieOcupatie(t, date.Liste, *persoana, x0 + 1.25, jos1 + 145.75);
    c.lucrat = ScrieLucratStrainatate(t, *persoana, x0, jos1 + 165);
    const double jos2 = jos1 + c.lucrat.total();
    ScrieVenit(t, *persoana, x0 + 15, jos2 + 183.5);
    ScrieDizabilitate(t, *persoana, x0 + 1, jos2 + 192);
    ScrieDrepturiAsistenta(t, *persoana, x0 + 1, jos2 + 199);
    return c;
}

void ScrieStareCivila(PageCanvas& t, const Inregistrare& r, double x, double y)
{
    t.FontSize = 10;
    // A null status leaves all six boxes empty.
    if (r.isNull(QStringLiteral("StCivila")))
        return;
    // Each entry is a code and the place of its mark. The codes don't follow the printed order: 1
    // is "casatorit(a)" at 40, although "necasatorit(a)", code 2, comes first in the drawer's
    // list.
    BifeazaCod(t, x, y, r.integer(QStringLiteral("StCivila")),
               {{1, 41.25, 2}, {2, 76, 2}, {3, 41.25, 7}, {4, 76, 7}, {5, 126, 7}, {6, 126, 2}});
}

void ScrieDrepturiAsistenta(PageCanvas& t, const Inregistrare& r, double x, double y)
{
    t.FontSize = 10;
    if (r.isNull(QStringLiteral("DrAsSociala")))
        return;
    // Only the third answer goes on to the allowances.
    const qint64 drept = r.integer(QStringLiteral("DrAsSociala"));
    // The printed rows are 1, 3, 2 from top to bottom, so the third row, "Da,din Romania", is code
    // 2. "Nu" and "Da,din alte tari" stop here, and allowance fields still filled in the record
    // are then not printed.
    if (!BifeazaCod(t, x, y, drept, {{1, 7, 6}, {3, 7, 12}, {2, 7, 18}}) || drept != 2)
        return;
    // The three allowances are tested independently, so one person can have several marked.
    if (r.integer(QStringLiteral("VMG")) == 1)
        Bifeaza(t, x + 41, y + 12);
    if (r.integer(QStringLiteral("Alocatie")) == 1)
        Bifeaza(t, x + 41, y + 18);
    // The fuel is marked only together with the heating allowance itself. Codes 3 and 4 are
    // swapped against the printed order: 3 marks "Lemne, carbuni" at 106 and 4 marks "Energie
    // electrica" at 73.
    if (r.integer(QStringLiteral("Incalzire")) == 1) {
        Bifeaza(t, x + 41, y + 24);
        BifeazaCod(t, x, y, r.integer(QStringLiteral("TipIncalzTrecut")),
                   {{1, 7, 34}, {2, 40, 34}, {3, 106, 34}, {4, 73, 34}});
    }
}

} // namespace kestrova::Cerere12
