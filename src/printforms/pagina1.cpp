// Page 1 of the application form and of the social inquiry: the header,
// the applicant, the identity document, the address, the residence abroad
// and the capacity of the signer; for the filled kinds the data first.

#include "printforms/pagina1.h"
#include "printforms/scriitori.h"

#include "core/functii.h"
#include "platform/ui/ui.h"
#include "printforms/cerere12.h"
#include "printforms/formular.h"
#include "printforms/valori.h"

#include <algorithm>

namespace kestrova::Cerere12 {

namespace {

void Bold(PageCanvas& t, bool b) { t.FontBold = b; }

} // namespace

// The values are written before the labels and frames because only writing them shows how many
// extra lines they take. That growth then places the blocks below. The fill starts at OrigineY +
// 35, so its offsets are 35 less than the drawers' offsets here: the identity is filled at 57 and
// its block is drawn at 92. Moving a block means changing both numbers.
void TiparestePag1(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina l = IncepePagina(t);
    const TipFormular tip = ctx.TipFormular;
    // The origin is stored in the context, not in a local, because DeseneazaAntet takes the logos'
    // place from it and CompleteazaNrDosar the right limit of its values. It must be set before
    // either is called.
    ctx.OrigineX = 25;
    if (EsteCerere(tip) || EsteAncheta(tip)) {
        const bool cerere = EsteCerere(tip);
        ctx.OrigineY = cerere ? 25 : 15;
        t.DrawWidth = l.groasa;
        t.DrawWidth = l.subtire;
        Bold(t, true);
        Scrie(t, ctx.OrigineX + 114, ctx.OrigineY + 5,
              cerere ? QStringLiteral("Anexa nr.1 la Normele metodologice")
                     : QStringLiteral("Anexa nr.2 la Normele metodologice"));
        Bold(t, false);
    }
    // The address's long values push the blocks under it down.
    const CresteriPagina1 crestere =
        EsteCompletat(tip) ? CompleteazaPagina1(t, ctx, ctx.OrigineX, ctx.OrigineY + 35, tip) : CresteriPagina1{};
    // A longer address lowers the residence and capacity blocks; a longer residence lowers only
    // the capacity block. With 4 mm and 3 mm of growth, the residence starts at 192 + 4 and the
    // capacity at 202 + 4 + 3 below the origin.
    const double jos = crestere.domiciliu.total();
    // The same condition guards the values in CompleteazaPagina1, so labels and values appear
    // together or not at all.
    if (ctx.NrCerereTiparita == 1)
        DeseneazaNrDosarData(t, ctx.OrigineX + 1, ctx.OrigineY - 3, l.subtire, l.groasa, tip);
    DeseneazaAntet(t, ctx, ctx.OrigineX, ctx.OrigineY + 11, l.subtire, l.groasa, tip);
    DeseneazaSolicitant(t, ctx.OrigineX, ctx.OrigineY + 92, l.subtire, l.groasa, tip);
    DeseneazaActIdentitate(t, ctx.OrigineX, ctx.OrigineY + 132, l.subtire, l.groasa);
    DeseneazaTipuriActe(t, ctx.OrigineX, ctx.OrigineY + 134, l.subtire, l.groasa);
    DeseneazaDomiciliu(t, ctx.OrigineX, ctx.OrigineY + 163, l.subtire, l.groasa, crestere.domiciliu);
    DeseneazaResedinta(t, ctx.OrigineX, ctx.OrigineY + 192 + jos, l.subtire, l.groasa, tip, crestere.resedinta);
    // This is a variable because DeseneazaCalitate takes its y by reference and moves it down 6 mm
    // for the inquiry. The frame below is computed from the origin and doesn't depend on that
    // change.
    double yCalitate = ctx.OrigineY + 202 + jos + crestere.resedinta;
    DeseneazaCalitate(t, ctx.OrigineX, yCalitate, l.subtire, l.groasa, tip);
    if (EsteCerere(tip) || EsteAncheta(tip)) {
        t.DrawWidth = l.groasa;
        // The thick frame closes 1.5 mm under the residence block and leaves the capacity rows
        // outside. On the request the residence ends at 192 + 13 = 205 and the frame at 206.5; on
        // the inquiry they end at 212 and 213.5. Both growths are added so that the gap stays the
        // same.
        t.Line(ctx.OrigineX - 2, ctx.OrigineY + 98, ctx.OrigineX + 171,
               ctx.OrigineY + (EsteCerere(tip) ? 206.5 : 213.5) + jos + crestere.resedinta, true);
        t.DrawWidth = l.subtire;
    }
}

void DeseneazaNrDosarData(PageCanvas& t, double x, double y, int, int, TipFormular)
{
    // XValoriNrDosar measures "Data cerere" in this same face, weight and size to find where the
    // values begin. A change of font here has to be made there too, or the values may run into the
    // labels.
    t.FontName = QStringLiteral("Times New Roman");
    t.FontBold = true;
    t.FontSize = 12;
    Scrie(t, x, y, QStringLiteral("Nr dosar"));
    Scrie(t, x, y + 5, QStringLiteral("Data cerere"));
    t.FontBold = false;
}

void DeseneazaCasetaAntet(PageCanvas& t, const ContextTiparire& ctx, double x, double y, double origineX,
                          double origineY, int subtire, int groasa)
{
    t.FontItalic = false;
    t.FontUnderline = false;
    t.DrawWidth = groasa;
    // On page 1 this box starts at the origin + 11 and is 17 mm high, while the logos start at the
    // origin + 13, which puts them 2 mm inside its top edge. A caller that passes another y must
    // choose origineY to keep that distance.
    t.Line(x, y, x + 169, y + 17, true);
    t.DrawWidth = subtire;
    // The logos stand at the module's origin, wherever the header is drawn.
    DeseneazaSigla(t, ctx, QStringLiteral("sigla_guvern.jpg"), origineX + 2, origineY + 13, 10, 13.69,
                   QStringLiteral("Lipsa sigla Romania"));
    // The agency's logo between the locality's line (to x + 95) and the
    // agency's name (from x + 106), touching neither.
    DeseneazaSigla(t, ctx, QStringLiteral("siglaPlati.jpg"), origineX + 96, origineY + 13, 9, 12.32,
                   QStringLiteral("Lipsa sigla plati"));
    t.FontName = QStringLiteral("Times New Roman");
    t.FontBold = true;
    t.FontSize = 12;
    Scrie(t, x + 14, y + 1, QStringLiteral("UNITATEA"));
    Scrie(t, x + 14, y + 6, QStringLiteral("ADMINISTRATIV"));
    Scrie(t, x + 14, y + 11, QStringLiteral("TERITORIALA"));
    LiniePunctata(t, x + 50, y + 15, x + 95, y + 15);
    Scrie(t, x + 116, y + 1, QStringLiteral("AGENTIA NATIONALA"));
    Scrie(t, x + 130, y + 6, QStringLiteral("PENTRU"));
    Scrie(t, x + 106, y + 11, QStringLiteral("PLATI SI INSPECTIE SOCIALA"));
}

void DeseneazaAntet(PageCanvas& t, const ContextTiparire& ctx, double x, double y, int subtire, int groasa,
                    TipFormular tip)
{
    // Passes the context's origin separately from x and y, because the logos are placed from the
    // origin and not from the box. The font it leaves, bold Times New Roman 12, carries into the
    // certification square, where only the size is changed.
    DeseneazaCasetaAntet(t, ctx, x, y, ctx.OrigineX, ctx.OrigineY, subtire, groasa);
    if (ctx.CertificarePrimar != 0) {
        t.DrawWidth = groasa;
        t.Line(x, y + 20, x + 38, y + 45, true);
        t.DrawWidth = subtire;
        t.FontSize = 8;
        Scrie(t, x + 3, y + 22, QStringLiteral("CERTIFICARE PRIMAR"));
        t.FontSize = 10;
        t.Circle(x + 19, y + 35, 7.5);
        t.FontBold = false;
        Scrie(t, x + 17, y + 33, QStringLiteral("L.S."));
    }
    t.FontName = QStringLiteral("Monotype Corsiva");
    t.FontBold = true;
    t.FontSize = 15;
    // The certification square reaches x + 38, so the title starts at x + 40 when it is drawn and
    // moves back to x + 25 when it is not.
    const double xTitlu = ctx.CertificarePrimar != 0 ? x + 40 : x + 25;
    if (EsteCerere(tip)) {
        Scrie(t, xTitlu, y + 30, QStringLiteral("CERERE - DECLARATIE PE PROPRIA RASPUNDERE "));
        Scrie(t, xTitlu, y + 38, QStringLiteral("pentru acordarea unor drepturi de asistenta sociala"));
        t.FontSize = 10;
        ScrieLinii(t, x + 5, y + 51, 4, 5,
                   {QStringLiteral("Stimati cetateni, Statul roman, in conformitate cu prevederile constitutionale, "
                                   "doreste sa va ajute sa depasiti"),
                    QStringLiteral("momentele speciale prin care treceti, dvs. si familia dvs. Pentru aceasta va "
                                   "adresam rugamintea sa cititi cu foarte"),
                    QStringLiteral("multa atentie formularul si sa completati cu sinceritate toate datele "
                                   "solicitate, conform indicatiilor de mai jos.")});
        Scrie(t, x + 10, y + 63,
              QStringLiteral("Cu speranta ca situatia dvs. personala se va schimba in bine cat mai curand, va "
                             "multumim pentru intelegere!"));
        t.FontUnderline = true;
        Scrie(t, x + 10, y + 75, QStringLiteral("CAP.1."));
        t.FontUnderline = false;
        Scrie(t, x + 25, y + 75,
              QStringLiteral("Acest capitol al cererii se completeaza de catre solicitant. Daca solicitantul "
                             "este persoana indreptatita"));
        Scrie(t, x + 5, y + 80, QStringLiteral("sau reprezentantul familiei, datele se vor repeta la Cap. 2."));
    } else if (EsteAncheta(tip)) {
        Scrie(t, x + 50, y + 45, QStringLiteral("ANCHETA SOCIALA "));
        t.FontSize = 12;
        // Each row gives the label's x and y, its text, then the start, end and height of its
        // dotted line. CompleteazaPagina1 writes onto these lines: the number at x + 64 with a
        // width of 16 ends at 80, the end of the second line, and the date at x + 110 with a width
        // of 28 ends at 138, the end of the third.
        RanduriPunctate(t, x, y,
                        {{45, 53, "efectuata astazi", 75, 105, 57}, {25, 59, "urmare a cererii nr", 60, 80, 63},
                         {83, 59, "din data de ", 108, 138, 63}});
        Scrie(t, x + 60, y + 65, QStringLiteral("a solicitantului:"));
    }
    t.FontBold = false;
}

void DeseneazaSolicitant(PageCanvas& t, double x, double y, int subtire, int, TipFormular tip)
{
    InceputBloc(t, x, y + 8, x + 169, y + 40, subtire);
    t.FontItalic = false;
    t.FontUnderline = true;
    if (EsteCerere(tip))
        Scrie(t, x + 3, y + 9, QStringLiteral("Subsemnatul(a):"));
    else if (EsteAncheta(tip))
        Scrie(t, x + 3, y + 9, QStringLiteral("Domnul/Doamna:"));
    t.FontUnderline = false;
    // Each row holds the label's place and text, then the place of its cells, their number and
    // their total width. ScrieIdentitate is called at this same y, so a row moved here would no
    // longer lie under its value.
    RanduriEtichetate(t, x, y,
                      {{1, 16, "Numele", 14, 16, 34, 153.5},
                       {1, 20, "Prenumele", 19, 21, 33, 149},
                       {5, 26, "Cod numeric personal", 40, 26, 16, 73}});
    DeseneazaCetatenie(t, x, y);
}

void DeseneazaCetatenie(PageCanvas& t, double x, double y)
{
    Scrie(t, x + 11, y + 31, QStringLiteral("Cetatenia?"));
    CasuteOptiuni(t, x, y, {{18, 35, "Romana"}, {57, 30, "UE"}, {57, 35, "Non UE"}});
    // The two strokes form a bracket that joins the "UE" and "Non UE" boxes and points to the
    // country line, since the country belongs to either of those answers but not to "Romana".
    t.Line(x + 76, y + 30, x + 79, y + 35);
    t.Line(x + 79, y + 35, x + 76, y + 40);
    t.FontUnderline = false;
    Scrie(t, x + 84, y + 33, QStringLiteral("si anume (tara)"));
    LiniePunctata(t, x + 108, y + 37, x + 160, y + 37);
}

void DeseneazaActIdentitate(PageCanvas& t, double x, double y, int subtire, int)
{
    // Page 2 draws this block too. It sets its own size, weight and slant but not the font name,
    // which must already be set by whatever was drawn before it.
    t.Line(x, y + 2, x + 169, y + 12, true);
    t.DrawWidth = subtire;
    t.FontSize = 10;
    t.FontBold = true;
    t.FontItalic = false;
    Scrie(t, x + 3, y + 3, QStringLiteral("Act de identitate/doveditor* (copie atasata)"));
    RandCelule(t, x + 72, y + 3, 3, 14);
    t.FontBold = false;
    Scrie(t, x + 88, y + 3, QStringLiteral("Seria"));
    RandCelule(t, x + 98, y + 3, 3, 13.5);
    Scrie(t, x + 115, y + 3, QStringLiteral("Nr"));
    RandCelule(t, x + 122, y + 3, 7, 31.5);
    Scrie(t, x + 3, y + 7, QStringLiteral("Eliberat de"));
    RandCelule(t, x + 23, y + 8, 16, 72);
    Scrie(t, x + 100, y + 7, QStringLiteral("La data de"));
    RandCelule(t, x + 118, y + 8, 8, 36);
}

void DeseneazaTipuriActe(PageCanvas& t, double x, double y, int, int)
{
    // The first row stands at y + 11, so the caller passes a y slightly below that of the identity
    // block. On page 1 that block ends at 132 + 12 = 144 and the titles begin at 134 + 11 = 145.
    // The longest column has four entries and its last row is at 134 + 23 = 157, clear of the
    // address block, which starts at 164.
    t.FontSize = 8;
    struct Coloana {
        double dx;
        QString titlu;
        QStringList intrari;
    };
    const Coloana coloane[] = {
        {3, QStringLiteral("(*)Pentru cetatenii romani:"),
         {QStringLiteral("BI-buletin de identitate"), QStringLiteral("CI-carte de identitate "),
          QStringLiteral("CIP-carte de identitate provizorie "), QStringLiteral("P-pasaport")}},
        {56, QStringLiteral("(*)Pentru cetatenii straini sau apatrizi:"),
         {QStringLiteral("PST-permis de sedere temporara"), QStringLiteral("DI-document de identitate"),
          QStringLiteral("PSTL-permis de sedere pe termen lung")}},
        {106, QStringLiteral("(*)Pentru cetatenii UE, SEE sau din Conf.Elvetiana"),
         {QStringLiteral("CIN-certificat inregistrare"), QStringLiteral("CR-carte de rezidenta")}},
    };
    for (const Coloana& c : coloane) {
        t.FontUnderline = true;
        Scrie(t, x + c.dx, y + 11, c.titlu);
        t.FontUnderline = false;
        for (int i = 0; i < c.intrari.size(); ++i)
            Scrie(t, x + c.dx, y + 14 + 3 * i, c.intrari[i]);
    }
}

void DeseneazaDomiciliu(PageCanvas& t, double x, double y, int subtire, int, const CrestereRanduri& crestere)
{
    // The frame grows by the total, while each row inside moves only by the share that pana gives
    // for it. Frame and rows therefore have to use the same `crestere` that ScrieDomiciliu
    // returned for the values.
    InceputBloc(t, x, y + 1, x + 169, y + 30 + crestere.total(), subtire);
    t.FontItalic = false;
    Scrie(t, x + 3, y + 2, QStringLiteral("Domiciliul/Date de contact:"));
    t.FontBold = false;
    struct Rand {
        const char* eticheta;
        double ex, ey, cx, cy;
        int celule;
        double lungime;
        int rand; // the block's row, which the address's long values push down
    };
    // Each entry gives the label's place, the cells' place, their number and total width, and the
    // row. Five cells on 22.5 mm are 4.5 mm each, and the other entries keep about that pitch.
    // Entries that share a row number move down together, as "Telefon" and "Mobil" do.
    const Rand randuri[] = {
        {"Strada", 50, 2, 61, 3, 22, 99.25, 0}, {"Nr", 3, 10, 10, 10, 5, 22.5, 1},
        {"Bl.", 37, 10, 43, 10, 5, 22.5, 1},    {"Sc.", 70, 10, 76, 10, 2, 9, 1},
        {"Et.", 89, 10, 95, 10, 2, 9, 1},       {"Apart.", 107, 10, 118, 10, 4, 18, 1},
        {"Sector", 140, 10, 150, 10, 2, 9, 1},  {"Localitatea", 3, 15, 20, 15, 32, 144, 2},
        {"Judet", 6, 20, 16, 20, 19, 85.5, 3},  {"Telefon", 3, 25, 16, 25, 14, 63, 4},
        {"Mobil", 84, 25, 95, 25, 14, 63, 4},
    };
    for (const Rand& r : randuri) {
        const double jos = crestere.pana(r.rand);
        Scrie(t, x + r.ex, y + r.ey + jos, QString::fromLatin1(r.eticheta));
        RandCelule(t, x + r.cx, y + r.cy + jos, r.celule, r.lungime);
    }
}

void DeseneazaResedinta(PageCanvas& t, double x, double y, int subtire, int, TipFormular tip, double crestere)
{
    // Sets name, weight, slant and size itself, so the block looks the same whatever the address
    // block left. Underlining is not reset before the question is written, so it is taken from the
    // caller.
    t.FontName = QStringLiteral("Times New Roman");
    t.FontBold = true;
    t.FontItalic = false;
    t.FontSize = 10;
    Scrie(t, x + 3, y + 3, QStringLiteral("Resedinta (loc de sedere obisnuita) este in afara Romaniei?"));
    Casuta(t, x + 15, y + 8);
    t.FontBold = false;
    t.FontUnderline = true;
    Scrie(t, x + 20, y + 8, QStringLiteral("Nu"));
    if (EsteCerere(tip) || EsteAncheta(tip)) {
        // The inquiry puts the "Da," answer on a second row, 25 mm left and 6 mm lower.
        const bool cerere = EsteCerere(tip);
        // CompleteazaResedinta repeats this shift for its mark and values. If only one of the two
        // is changed, the inquiry's answer no longer falls on its box.
        const double dx = cerere ? 0 : -25;
        const double dy = cerere ? 0 : 6;
        t.Line(x, y + 2, x + 169, y + (cerere ? 13 : 20) + crestere, true);
        t.DrawWidth = subtire;
        Casuta(t, x + 40 + dx, y + 8 + dy);
        Scrie(t, x + 45 + dx, y + 8 + dy, QStringLiteral("Da,"));
        t.FontUnderline = false;
        Scrie(t, x + 51 + dx, y + 8 + dy, QStringLiteral("in localitatea"));
        // Values in more lines have their dotted lines under the last of them.
        const double linie = y + 11 + dy + crestere;
        LiniePunctata(t, x + 72 + dx, linie, x + 100 + dx, linie);
        Scrie(t, x + 105 + dx, y + 8 + dy, QStringLiteral("tara"));
        LiniePunctata(t, x + 113 + dx, linie, x + 150 + dx, linie);
    }
}

void DeseneazaCalitate(PageCanvas& t, double x, double& y, int, int, TipFormular tip)
{
    const QString optiuni[] = {QStringLiteral("In nume propriu"),
                               QStringLiteral("In calitate de reprezentant al familiei mele"),
                               QStringLiteral("In numele persoanei indreptatite")};
    const QString drepturi[] = {QStringLiteral("Ajutorului social"),
                                QStringLiteral("Alocatiei pt. sustinerea familiei"),
                                QStringLiteral("Ajutorului pentru incalzire")};
    // The request sets the boxes side by side, the inquiry one under the other.
    struct Asezare {
        double optiuni[3][2];
        double yTitlu;
        QString titlu;
        double drepturi[3][2];
    };
    if (EsteCerere(tip) || EsteAncheta(tip)) {
        const bool cerere = EsteCerere(tip);
        if (!cerere)
            y += 6;
        // Offsets are from y, which has already moved down for the inquiry. The request needs two
        // rows of boxes, at 7 and 19, with the title between them at 13. The inquiry needs three
        // rows for the capacity, the title at 25, and three more rows from 32. BifeazaCalitate
        // keeps its own table of marks for these boxes, so the two must change together.
        const Asezare a = cerere ? Asezare{{{4, 7}, {40, 7}, {114, 7}},
                                           13,
                                           QStringLiteral("Va rog sa aprobati acordarea:"),
                                           {{4, 19}, {40, 19}, {114, 19}}}
                                 : Asezare{{{4, 7}, {4, 13}, {4, 19}},
                                           25,
                                           QStringLiteral("Care s-a adresat primarului pentru acordarea:"),
                                           {{4, 32}, {4, 38}, {4, 44}}};
        for (int i = 0; i < 3; ++i) {
            Casuta(t, x + a.optiuni[i][0], y + a.optiuni[i][1]);
            // The title face is set once, at the first label, and carries through the other
            // options, the underlined title and the allowances. The reset at the end of the method
            // keeps it from spreading to what is drawn next.
            if (i == 0) {
                t.FontSize = 10;
                t.FontName = QStringLiteral("Monotype Corsiva");
                t.FontBold = true;
            }
            Scrie(t, x + a.optiuni[i][0] + 5, y + a.optiuni[i][1], optiuni[i]);
        }
        t.FontUnderline = true;
        Scrie(t, x + 4, y + a.yTitlu, a.titlu);
        t.FontUnderline = false;
        for (int i = 0; i < 3; ++i) {
            Casuta(t, x + a.drepturi[i][0], y + a.drepturi[i][1]);
            Scrie(t, x + a.drepturi[i][0] + 5, y + a.drepturi[i][1], drepturi[i]);
        }
    }
    t.FontName = QStringLiteral("Times New Roman");
    t.FontItalic = false;
    t.FontBold = false;
}

// ---- data ----

CresteriPagina1 CompleteazaPagina1(PageCanvas& t, const ContextTiparire& ctx, double x, double y, TipFormular tip)
{
    // Writes the values top to bottom and returns how far they pushed the blocks down, which
    // TiparestePag1 needs before it draws anything under the address. The y passed in is 35 mm
    // below the page's origin, so negative offsets such as y - 13 reach back into the header.
    t.FontUnderline = false;
    t.FontBold = true;
    t.FontSize = 11;
    t.FontName = QStringLiteral("MS Sans Serif");
    const DateFormular& date = ctx.date();
    // The town hall's locality on the header box's dotted line, wrapped
    // upwards inside the box (three lines at most) when it is long.
    if (date.Liste.Primarie)
        ScrieValoareInCaseta(t, x + 50, y - 13, 45, 4.5, 3, TextCamp(*date.Liste.Primarie, QStringLiteral("Localitate")));
    // Without a family record only the locality has been written. The default result then leaves
    // the blocks where the blank form has them.
    const std::optional<Inregistrare>& familie = date.Familie;
    if (!familie)
        return {};
    // The missing holder is reported here and not on page 2, where CompleteazaPagina2 returns
    // silently in the same case.
    const std::optional<Inregistrare>& persoana = date.Titular;
    if (!persoana) {
        ui().message(QStringLiteral("Cererea selectata nu are titular"));
        return {};
    }
    if (EsteAncheta(tip)) {
        if (ctx.NrCerereInAncheta != 0)
            ScrieValoare(t, x + 64, y + 34.5, TextCamp(*familie, QStringLiteral("NrCerere")), 16);
        ScrieValoare(t, x + 110, y + 34.5, TextData(familie->date(QStringLiteral("DataCerere"))), 28);
    }
    // Seen from the page's origin this is x + 1 and y - 2.5, half a millimetre under the labels
    // drawn at y - 3.
    if (ctx.NrCerereTiparita == 1)
        CompleteazaNrDosar(t, ctx, *familie, x + 1, y - 37.5);
    ScrieIdentitate(t, date.Liste, *persoana, x, y + 57, false);
    CresteriPagina1 c;
    c.domiciliu = ScrieDomiciliu(t, *familie, x, y + 129.5);
    // From here on the offsets count from the lowered y, and the capacity marks also add the
    // residence's growth. TiparestePag1 adds the same two amounts to the boxes, which keeps marks
    // and boxes together.
    const double jos = y + c.domiciliu.total();
    c.resedinta = CompleteazaResedinta(t, *persoana, x - 1, jos + 157, tip);
    BifeazaCalitate(t, *familie, x, jos + 173 + c.resedinta, tip);
    return c;
}

double XValoriNrDosar(PageCanvas& t, double xEtichete)
{
    // Copies only the drawing state, so the labels' font can be set for measuring and the caller's
    // font put back afterwards. Without the restore, the file number and date would be printed in
    // the labels' font instead of the one chosen for the values.
    const StareCanvas stare = t;
    t.FontName = QStringLiteral("Times New Roman");
    t.FontBold = true;
    t.FontItalic = false;
    t.FontUnderline = false;
    t.FontSize = 12;
    const double dupa = xEtichete + t.TextWidth(QStringLiteral("Data cerere "));
    static_cast<StareCanvas&>(t) = stare;
    // The values start at least 21 mm from the labels and move further right when the measured
    // text, with its trailing blank, is wider. A substitute font with broader letters thus doesn't
    // make the label and value overlap.
    return std::max(xEtichete + 21, dupa);
}

void CompleteazaNrDosar(PageCanvas& t, const ContextTiparire& ctx, const Inregistrare& familie, double xEtichete, double y)
{
    // Right of the longer label and a blank, up to the form's name at the origin + 114.
    const double x = XValoriNrDosar(t, xEtichete);
    // With the origin at 25 the labels stand at 26 and the values at 47 or later. The width is
    // then at most 25 + 112 - 47 = 90, which ends at 137, 2 mm before the form's name at 139.
    const double latime = ctx.OrigineX + 112 - x;
    ScrieValoare(t, x, y, TextCamp(familie, QStringLiteral("NrDosar")), latime);
    ScrieValoare(t, x, y + 5, TextData(familie.date(QStringLiteral("DataCerere"))), latime);
}

double CompleteazaResedinta(PageCanvas& t, const Inregistrare& persoana, double x, double y, TipFormular tip)
{
    t.FontSize = 10;
    const qint64 resedinta = persoana.integer(QStringLiteral("ResedintaID"));
    // The value 1 marks "Nu" and 2 marks "Da,"; any other value marks neither and adds no room.
    // The x passed in is 1 mm left of the block, so x + 17 falls 1 mm inside the box drawn at 15.
    if (resedinta == 1) {
        Bifeaza(t, x + 17, y + 8);
    } else if (resedinta == 2) {
        // On the inquiry the "Da," box and its lines are on the block's second row.
        const double dx = EsteAncheta(tip) ? -25 : 0;
        const double dy = EsteAncheta(tip) ? 6 : 0;
        Bifeaza(t, x + 42 + dx, y + 8 + dy);
        // Both texts start on the same row, so the block grows by the larger result and not by
        // their sum. Counted from the block, the locality stops at 104, just before "tara" at 105,
        // and the country at 168, inside the frame's edge at 169. The country's limit has no dx,
        // because the frame keeps its width on the inquiry.
        t.FontSize = 9;
        // On the dotted lines that end 1 mm right of x + 101 and x + 151; a
        // longer locality runs on up to "tara", a country to the frame, then
        // each takes more lines under its own, and the block grows by them.
        return CrestereLinii(t, std::max(
            ScrieInCasute(t, persoana.text(QStringLiteral("LocResedinta")), x + 73 + dx, y + 7 + dy, 3, false, 9, 1,
                          LocValoare{x + 105 + dx}),
            ScrieInCasute(t, persoana.text(QStringLiteral("TaraResedinta")), x + 125 + dx, y + 7 + dy, 3, false, 8, 1,
                          LocValoare{x + 169})));
    }
    return 0;
}

void BifeazaCalitate(PageCanvas& t, const Inregistrare& familie, double x, double y, TipFormular tip)
{
    t.FontSize = 10;
    // The marks for "in own name", "as the family's representative", "for
    // the entitled person" (ReprLegal 3, 1, 2), then the allowance asked for.
    const double cerere[4][2] = {{5.25, 1}, {41, 1}, {115.25, 1}, {41.25, 13}};
    // Offsets are from a y 6 mm below the request's capacity block and level with the inquiry's,
    // once that has moved down. On the request 208 + 1 meets the first row at 202 + 7, and on the
    // inquiry 208 + 7 meets it at 208 + 7.
    const double ancheta[4][2] = {{5.25, 7}, {5.2, 13}, {5.25, 19}, {5.25, 38}};
    if (!EsteCerere(tip) && !EsteAncheta(tip))
        return;
    const auto& loc = EsteCerere(tip) ? cerere : ancheta;
    const qint64 repr = familie.integer(QStringLiteral("ReprLegal"));
    if (repr >= 1 && repr <= 3) {
        // The boxes are printed in another order than the codes: 3 goes to entry 0, while 1 and 2
        // keep their own index. ReprLegal 1 on the request thus marks {41, 1}, the box "In
        // calitate de reprezentant al familiei mele". A code outside 1 to 3 leaves all three boxes
        // empty and never indexes the table.
        const int i = repr == 3 ? 0 : int(repr);
        Bifeaza(t, x + loc[i][0], y + loc[i][1]);
    }
    // This mark doesn't depend on the record: entry 3 is the second allowance, "Alocatiei pt.
    // sustinerea familiei". On the request it falls at 208 + 13 = 221, the row drawn at 202 + 19.
    Bifeaza(t, x + loc[3][0], y + loc[3][1]);
}

} // namespace kestrova::Cerere12
