/*
 * Builds page 1 of the modification form: the header, chapter I, the capacity boxes and chapter
 * II. When the context asks for a completed form, the values are written first, because a long
 * address makes its block taller and the room it took decides where the labels and frames below it
 * go. That room travels from the address fill back to the page method, then into the address
 * drawers and the outer frames. Labels and values keep separate coordinates that meet on the page,
 * so moving a block means changing both. Drawers and fills share the canvas's font and pen, and
 * several rely on what the previous call left.
 */
#include "printforms/cererem12.h"

#include "platform/canvas/recordingcanvas.h"
#include "printforms/pagina1.h"

#include "platform/ui/ui.h"
#include "printforms/cerere12.h"
#include "printforms/formular.h"
#include "printforms/valori.h"

namespace kestrova::CerereM12 {




// ---- Layout ----

void DeseneazaAntetM(PageCanvas& t, const ContextTiparire& ctx, double X, double Y, int subtire, int groasa)
{
    // The title font is set after the shared header box is drawn and holds for the rest of the
    // header. On return the font is still Monotype Corsiva at size 10, with bold and underline
    // off.
    Cerere12::DeseneazaCasetaAntet(t, ctx, X, Y, ctx.OrigineX, ctx.OrigineY, subtire, groasa);
    t.FontName = QStringLiteral("Monotype Corsiva");
    t.FontBold = true;
    t.FontSize = 15;
    Scrie(t, X + 20, Y + 20, QStringLiteral("CERERE - DECLARATIE PE PROPRIA RASPUNDERE "));
    Scrie(t, X + 8, Y + 26,
          QStringLiteral("pentru modificarea cererii de acordare a unor drepturi de asistenta sociala"));
    Scrie(t, X + 40, Y + 32, QStringLiteral("sau pentru acordarea unor noi drepturi"));
    t.FontSize = 10;
    const QString intro[] = {
        QStringLiteral("Stimati cetateni, Statul român, din dorinta fireasca de a va ajuta, promoveaza acest nou tip "
                       "de Cerere"),
        QStringLiteral("- Declaratie pe propria raspundere care se va folosi doar în cazul în care conditiile legale "
                       "va permit si"),
        QStringLiteral("si acordarea altor drepturi de asistenta sociala sau în cazul în care au aparut modificari in "
                       "structura"),
        QStringLiteral("familiei/gospodariei sau a veniturilor"),
        QStringLiteral("Pentru aceasta va adresam rugamintea sa cititi cu foarte multa atentie formularul si sa "
                       "completati"),
        QStringLiteral("cu sinceritate toate datele solicitate, conform indicatiilor de mai jos."),
    };
    // The bound must match the number of strings in intro. The lines stand 4 apart, from Y + 40 to
    // Y + 60, which leaves a gap before the salutation at Y + 68.
    for (int i = 0; i < 6; ++i)
        Scrie(t, X + 10, Y + 40 + 4 * i, intro[i]);
    t.FontUnderline = true;
    Scrie(t, X + 1, Y + 68, QStringLiteral("Stimate/a domnule/doamna director,"));
    Scrie(t, X + 1, Y + 72, QStringLiteral("Cap.I"));
    t.FontUnderline = false;
    Scrie(t, X + 12, Y + 72, QStringLiteral("- Subsemnatul/a,"));
    t.FontBold = false;
}

// Sets the font's name, weight, slant, underline and size itself, so its labels don't depend on
// the caller. The frame is the exception: it is drawn before DrawWidth is set and takes the pen
// width in force. With NrMembru 0, as page 1 passes it, no number is printed.
void DeseneazaNumeCNP(PageCanvas& t, int NrMembru, double X, double Y, int subtire, int)
{
    t.Line(X + 1, Y + 8, X + 167, Y + 27, true);
    t.DrawWidth = subtire;
    t.FontName = QStringLiteral("Times New Roman");
    t.FontBold = true;
    t.FontSize = 18;
    t.FontUnderline = false;
    if (NrMembru > 0)
        Scrie(t, X + 5, Y + 12, QString::number(NrMembru) + QStringLiteral("."));
    t.FontName = QStringLiteral("Times New Roman");
    t.FontBold = true;
    t.FontItalic = false;
    t.FontUnderline = false;
    t.FontSize = 10;
    // The last two numbers of a row are its count of boxes and their width, about 4.5 a box: 16
    // boxes take 72.25. CompleteazaIdentitate steps by the same 4.5, so a change here must be made
    // there too.
    RanduriEtichetate(t, X, Y,
                      {{15, 11, "Numele", 34, 11, 29, 130.75},
                       {15, 15, "Prenumele", 34, 16, 29, 130.75},
                       {5, 21, "Cod numeric personal", 40, 21, 16, 72.25}});
}

// Font name and underline are not set here; on page 1 they come from DeseneazaNumeCNP, called just
// before. The first label is bold and the others plain, hence the two calls for the rows.
void DeseneazaActIdentitate(PageCanvas& t, double X, double Y, int subtire, int)
{
    t.Line(X + 1, Y + 2, X + 167, Y + 12, true);
    t.DrawWidth = subtire;
    t.FontSize = 10;
    t.FontBold = true;
    t.FontItalic = false;
    RanduriEtichetate(t, X, Y, {{3, 3, "Act de identitate/doveditor* (copie atasata)", 72, 3, 3, 14}});
    t.FontBold = false;
    RanduriEtichetate(t, X, Y,
                      {{88, 3, "Seria", 98, 3, 3, 13.5},
                       {115, 3, "Nr", 122, 3, 7, 31.5},
                       {3, 7, "Eliberat de", 23, 8, 16, 72},
                       {100, 7, "La data de", 118, 8, 8, 36}});
}

// The growth must be the one CompleteazaDomiciliu returned for this same address, otherwise labels
// and values part. The frame's bottom edge moves by the total, a row by the growth given for its
// row number.
void DeseneazaDomiciliu(PageCanvas& t, double X, double Y, int subtire, int, const Cerere12::CrestereRanduri& crestere)
{
    InceputBloc(t, X + 1, Y + 1, X + 167, Y + 35 + crestere.total(), subtire);
    t.FontItalic = false;
    Scrie(t, X + 3, Y + 2, QStringLiteral("Domiciliul conform act de identitate:"));
    t.FontBold = false;
    t.FontSize = 10;
    // Each row with the block's row it is, which the address's long values push down.
    const std::pair<RandEticheta, int> randuri[] = {
        {{3, 10, "Strada", 15, 10, 33, 0}, 0},     {{3, 15, "Nr", 10, 15, 5, 0}, 1},
        {{37, 15, "Bl.", 43, 15, 5, 0}, 1},        {{70, 15, "Sc.", 76, 15, 2, 0}, 1},
        {{89, 15, "Et.", 95, 15, 2, 0}, 1},        {{107, 15, "Apart.", 118, 15, 4, 0}, 1},
        {{140, 15, "Sector", 150, 15, 2, 0}, 1},   {{3, 20, "Localitatea", 20, 20, 32, 0}, 2},
        {{6, 25, "Judet", 16, 25, 19, 0}, 3},      {{3, 30, "Telefon", 16, 30, 14, 0}, 4},
        {{84, 30, "Mobil", 95, 30, 14, 0}, 4},
    };
    // Rows are drawn one at a time because the shift depends on the row number; labels sharing a
    // number, such as Nr and Bl., stay level.
    for (const auto& [r, rand] : randuri)
        RanduriEtichetate(t, X, Y + crestere.pana(rand), {r});
}

void DeseneazaCalitate(PageCanvas& t, double X, double Y, int subtire, int)
{
    t.FontSize = 10;
    t.FontName = QStringLiteral("Monotype Corsiva");
    t.FontBold = true;
    // This frame holds the two capacities that also need chapter II; the one at Y - 13 holds the
    // applicant acting in his own name. The underlined hints on the right follow the same split.
    t.Line(X + 1, Y - 27, X + 167, Y - 14, true);
    t.DrawWidth = subtire;
    t.Line(X + 4, Y - 25, X + 8, Y - 21, true);
    Scrie(t, X + 9, Y - 25, QStringLiteral("In numele persoanei indreptatite"));
    t.Line(X + 4, Y - 19, X + 8, Y - 15, true);
    Scrie(t, X + 9, Y - 19, QStringLiteral("In calitate de reprezentant al familiei mele"));
    t.Line(X + 1, Y - 13, X + 167, Y - 6, true);
    t.Line(X + 4, Y - 12, X + 8, Y - 8, true);
    Scrie(t, X + 9, Y - 12, QStringLiteral("In nume propriu"));
    t.FontItalic = false;
    t.FontBold = false;
    t.FontUnderline = true;
    Scrie(t, X + 100, Y - 24, QStringLiteral("Se completeaza si Cap. II"));
    Scrie(t, X + 100, Y - 12, QStringLiteral("Nu se mai completeaza si Cap. II"));
}

// Must follow DeseneazaCalitate on page 1, which leaves Monotype Corsiva at size 10 for the
// heading. "Cap. II" takes that size and the sentence after it goes down to 9.
void DeseneazaCap2(PageCanvas& t, double X, double Y, int, int)
{
    t.FontUnderline = true;
    t.FontBold = true;
    t.FontItalic = true;
    Scrie(t, X + 1, Y + 9, QStringLiteral("Cap. II"));
    t.FontSize = 9;
    t.FontUnderline = false;
    Scrie(t, X + 12, Y + 9, QStringLiteral("- Depun prezenta cerere pentru persoana îndreptatita"));
    t.FontItalic = false;
}

// ---- Fill ----

void CompleteazaNrDosar(PageCanvas& t, const Inregistrare& cerere, double X, double Y)
{
    // A blank after the longer label, up to the form's name at x 137.
    const double x = Cerere12::XValoriNrDosar(t, X);
    // 135 is a position on the page, not an offset from X, so the room for the value shrinks if
    // the block moves right.
    const double latime = 135 - x;
    ScrieValoare(t, x, Y, cerere.text(QStringLiteral("NrDosar")), latime);
    const QDate d = cerere.date(QStringLiteral("DataCerere"));
    if (d.isValid())
        ScrieValoare(t, x, Y + 5, TextData(d), latime);
}

// Leaves the font at size 9, which CompleteazaDomiciliu then uses without setting it, so the
// identity has to be written before the address.
void CompleteazaIdentitate(PageCanvas& t, const ListeFormular& liste, const Inregistrare& titular, double X, double Y)
{
    t.FontSize = 9;
    // A longer text may run on to `capat` (from X): the next label of its
    // row or the block's frame (X + 147).
    const auto casute = [&](const QString& text, double x, double y, int n, double decalaj = 1, double capat = 0) {
        // The limit is measured from this method's X, which page 1 sets 20 right of the origin:
        // 146 ends at 166 from the origin, just inside the block's frame at 167.
        Cerere12::ScrieInCasute(t, text, X + x, Y + y, 4.5, 0, n, decalaj, LocValoare{capat > 0 ? X + capat : 0});
    };
    casute(titular.text(QStringLiteral("Nume")), 15.25, -0.5, 29, 1.25, 146);
    casute(titular.text(QStringLiteral("Prenume")), 15.25, 4, 29, 1.25, 146);
    casute(titular.text(QStringLiteral("CNP")), 21.75, 9.25, 16);
    // A missing TipAct leaves its boxes blank. A value with no text in the lists shows a message,
    // and the remaining fields are still written.
    if (!titular.isNull(QStringLiteral("TipAct"))) {
        const qint64 tip = titular.integer(QStringLiteral("TipAct"));
        if (const std::optional<QString> act = TextTipAct(liste, tip))
            casute(*act, 53, 17.5, 3);
        else
            ui().message(QStringLiteral("Pentru TipAct = ") + QString::number(tip) +
                             QStringLiteral(" nu exista date in tabela DateGen. Sunati la 0700-111222"));
    }
    casute(titular.text(QStringLiteral("SerieBI")), 79, 17.5, 3);
    casute(titular.text(QStringLiteral("NrBI")), 103.5, 17.5, 7, 1.5);
    casute(titular.text(QStringLiteral("Eliberat")), 4, 22.5, 16, 1, 79); // up to "La data de"
    const QDate d = titular.date(QStringLiteral("DataElib"));
    // 30 December 1899 is day zero of OLE Automation dates, so a stored zero counts as no date and
    // the boxes stay blank.
    if (d.isValid() && d > QDate(1899, 12, 30))
        casute(TextData(d, QString()), 99.5, 22.5, 8);
}

Cerere12::CrestereRanduri CompleteazaDomiciliu(PageCanvas& t, const Inregistrare& cerere, double X, double Y)
{
    // A longer text runs on up to the next label of its row or the block's
    // frame (X + 167); its lines past two push the rows under it down.
    const auto scrie = [&](PageCanvas& c, const Cerere12::CrestereRanduri& g) {
        Cerere12::CrestereRanduri n;
        const auto camp = [&](int rand, const char* nume, double x, double y, int casute, bool dreapta, double capat) {
            n.adauga(c, rand,
                     Cerere12::ScrieInCasute(c, cerere.text(QString::fromLatin1(nume)), X + x, Y + y + g.pana(rand), 4.5,
                                             dreapta, casute, 1, LocValoare{capat > 0 ? X + capat : 0}));
        };
        camp(0, "Strada", 16, -34, 33, false, 166);
        camp(1, "Nr", 11, -29, 5, false, 36);
        camp(1, "Bloc", 44, -29, 5, false, 69);
        camp(1, "Sc", 81.5, -29, 2, true, 0);
        camp(1, "Ap", 132.5, -29, 4, true, 0);
        camp(2, "Localitate", 21, -24, 32, false, 166);
        camp(3, "Judet", 17, -19, 19, false, 166);
        camp(4, "Telefon", 17, -14, 14, false, 83);
        camp(4, "Mobil", 96, -14, 14, false, 166);
        return n;
    };
    // The rows' growth is known once their texts have been laid out, so the address is written
    // twice: first on a recording canvas with no shifts, to measure, then on the real one with the
    // measured shifts. The trial canvas takes over the font state, since another font would wrap
    // the text differently.
    RecordingCanvas proba(t.isPreview());
    static_cast<StareCanvas&>(proba) = t;
    const Cerere12::CrestereRanduri c = scrie(proba, {});
    scrie(t, c);
    return c;
}

void BifeazaCalitate(PageCanvas& t, const Inregistrare& cerere, double X, double Y)
{
    t.FontSize = 10;
    if (cerere.isNull(QStringLiteral("ReprLegal")))
        return;
    const qint64 r = cerere.integer(QStringLiteral("ReprLegal"));
    // The offsets lead to the boxes of DeseneazaCalitate from top to bottom: 2 marks the entitled
    // person, 1 the family's representative, 3 the applicant's own name. Another value gives 0 and
    // no mark.
    const double y = r == 2 ? -41 : r == 1 ? -35 : r == 3 ? -28 : 0;
    if (y != 0)
        Cerere12::ScrieInCasute(t, QStringLiteral("X"), X + 5.25, Y + y, 0, 0);
}

CresteriPagina1M CompleteazaPagina1M(PageCanvas& t, const ContextTiparire& ctx, double X, double Y)
{
    t.FontUnderline = false;
    t.FontBold = true;
    t.FontSize = 11;
    t.FontName = QStringLiteral("MS Sans Serif");
    const DateFormular& date = ctx.date();
    const std::optional<Inregistrare>& p = date.Liste.Primarie;
    // On the header box's dotted line, wrapped upwards inside the box (three
    // lines at most) when it is long, as on the application form.
    if (p && !p->isNull(QStringLiteral("Localitate")))
        ScrieValoareInCaseta(t, X + 50, Y - 13, 45, 4.5, 3, p->text(QStringLiteral("Localitate")));

    const std::optional<Inregistrare>& cerere = date.Familie;
    const std::optional<Inregistrare>& titular = date.Titular;
    // The locality is already written at this point. Without a request or a holder the growth
    // returned is zero, so the page is still drawn, with its blocks in their usual places.
    if (!cerere || !titular) {
        ui().message(QStringLiteral("Cererea selectata nu are titular"));
        return {};
    }
    if (ctx.NrCerereTiparita == 1)
        CompleteazaNrDosar(t, *cerere, X + 1, Y - 37.5);
    CompleteazaIdentitate(t, date.Liste, *titular, X + 20, Y + 57);
    CresteriPagina1M c;
    c.cap1 = CompleteazaDomiciliu(t, *cerere, X, Y + 127.5);
    // Chapter II stands lower by the room the first address took.
    const double jos = Y + c.cap1.total();
    BifeazaCalitate(t, *cerere, X, jos + 167);
    // Chapter II repeats the holder and address of chapter I, 100 lower plus the growth. For
    // ReprLegal 3 it stays blank and cap2 remains zero.
    if (!cerere->isNull(QStringLiteral("ReprLegal")) && cerere->integer(QStringLiteral("ReprLegal")) < 3) {
        CompleteazaIdentitate(t, date.Liste, *titular, X + 20, jos + 157);
        c.cap2 = CompleteazaDomiciliu(t, *cerere, X, jos + 227.5);
    }
    return c;
}

// ---- Page ----

void TiparestePagM1(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina linii = IncepePagina(t);
    const int subtire = linii.subtire, groasa = linii.groasa;
    ctx.OrigineX = 25;
    ctx.OrigineY = 25;
    t.FontBold = true;
    Scrie(t, 137, ctx.OrigineY + 5, QStringLiteral("Anexa nr.1a la Normele metodologice"));
    t.FontBold = false;
    // Each address's long values push what follows it down.
    const CresteriPagina1M c =
        ctx.completat() ? CompleteazaPagina1M(t, ctx, ctx.OrigineX, ctx.OrigineY + 35) : CresteriPagina1M{};
    // What stands below the first address is placed from y2, what stands above it from OrigineY.
    // On a form left blank the two are equal.
    const double y2 = ctx.OrigineY + c.cap1.total();
    if (ctx.NrCerereTiparita == 1)
        Cerere12::DeseneazaNrDosarData(t, ctx.OrigineX + 1, ctx.OrigineY - 3, subtire, groasa, ctx.TipFormular);
    DeseneazaAntetM(t, ctx, ctx.OrigineX, ctx.OrigineY + 11, subtire, groasa);
    DeseneazaNumeCNP(t, 0, ctx.OrigineX, ctx.OrigineY + 81, subtire, groasa);
    DeseneazaActIdentitate(t, ctx.OrigineX, ctx.OrigineY + 107, subtire, groasa);
    CerereM12::DeseneazaDomiciliu(t, ctx.OrigineX, ctx.OrigineY + 119, subtire, groasa, c.cap1);
    DeseneazaCalitate(t, ctx.OrigineX, y2 + 186, subtire, groasa);
    DeseneazaCap2(t, ctx.OrigineX, y2 + 174, subtire, groasa);
    DeseneazaNumeCNP(t, 0, ctx.OrigineX, y2 + 181, subtire, groasa);
    DeseneazaActIdentitate(t, ctx.OrigineX, y2 + 207, subtire, groasa);
    CerereM12::DeseneazaDomiciliu(t, ctx.OrigineX, y2 + 219, subtire, groasa, c.cap2);
    t.DrawWidth = groasa;
    t.Line(ctx.OrigineX, ctx.OrigineY + 88, ctx.OrigineX + 169, y2 + 156, true);
    t.Line(ctx.OrigineX, y2 + 188, ctx.OrigineX + 169, y2 + 256 + c.cap2.total(), true);
    t.DrawWidth = subtire;
}

} // namespace kestrova::CerereM12
