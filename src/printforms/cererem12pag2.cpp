/*
 * Fills and draws a page of the form, and supplies the member block that the member pages reuse.
 * TiparestePagM2 sets the origin in the context, measures the dwelling models, writes the data
 * through CompleteazaPagina2M, then draws frames and labels. Boxes and their ticks have separate
 * offsets, so a section moved in one pass must move in the other; CoborareSubModele gives both the
 * same shifts. A changed member arrives as text, becomes a MembruA1 in convertMembrii and is
 * written by PopuleazaMembruA1. The canvas keeps its font and line width between calls, so the
 * drawing order matters.
 */
#include "printforms/cererem12pag2.h"
#include "printforms/blocurilocuinta.h"

#include "core/functii.h"
#include "platform/canvas/recordingcanvas.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "printforms/cererem12.h"
#include "printforms/cererem34.h"
#include "printforms/cerere12.h"
#include "printforms/cerere67.h"
#include "printforms/formular.h"
#include "printforms/suma.h"
#include "printforms/dictmembrii.h"
#include "printforms/valori.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>

namespace kestrova::CerereM12 {

namespace {

// A fault of the member conversion or fill, shown as number, description
// and source under the procedure's name.
struct Eroare {
    // Thrown and caught within convertMembrii and PopuleazaMembruA1; both catch it by reference
    // and pass it to Arata, so a bad entry costs a message and not the page.
    int numar;
    QString descriere;
};

void Arata(const Eroare& e, const QString& titlu)
{
    ui().message(TextEroare(e.numar, e.descriere, QStringLiteral("Kestrova105")),
                 MsgIcon::Critical, titlu);
}

// A whole number of a piece within [minim, maxim].
qint64 Numar(const QString& bucata, qint64 minim, qint64 maxim)
{
    bool ok = false;
    // Conversion fails on empty text, on "12.5" and on a number too large for 64 bits, so these
    // give fault 13. Fault 6 is left for a readable number outside the caller's range, such as
    // "300" where 0 to 255 is asked.
    const qint64 n = bucata.trimmed().toLongLong(&ok);
    if (!ok)
        throw Eroare{13, QStringLiteral("Tip de date nepotrivit (\"%1\")").arg(bucata)};
    if (n < minim || n > maxim)
        throw Eroare{6, QStringLiteral("Depasire de domeniu (\"%1\")").arg(bucata)};
    return n;
}

} // namespace

// Reads the pieces from left to right straight into the result, so a fault leaves the later fields
// at their defaults. "12|4" gives MembruID 12 and RudenieID 4, then fault 9 at the third piece,
// with suma zero and IntratIesit empty. Pieces after the sixth are ignored.
MembruA1 convertMembrii(const QString& Intrare)
{
    MembruA1 m;
    // Empty pieces are kept, so two bars in a row still hold a field's place. An empty entry
    // splits into one empty piece and therefore fails as a number (13), not as a missing piece
    // (9).
    const QStringList b = Intrare.split(QLatin1Char('|'));
    // Checks the index at the moment a piece is asked for, not the count up front; that is what
    // lets a short entry keep its leading fields.
    const auto bucata = [&b](int i) {
        if (i >= b.size())
            throw Eroare{9, QStringLiteral("Intrarea are doar %1 parti").arg(b.size())};
        return b.at(i);
    };
    try {
        m.MembruID = Numar(bucata(0), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
        m.RudenieID = static_cast<int>(Numar(bucata(1), 0, 255));
        // A member who entered or left without a reason recorded (older or
        // imported rows), without an income from work or without its
        // currency has empty pieces: no reason, 0 and no currency.
        m.MotivID = bucata(2).trimmed().isEmpty() ? QString() : QString::number(Numar(bucata(2), 0, 255));
        const QString textSuma = bucata(3).trimmed();
        // An empty sum becomes a zero amount, which PopuleazaMembruA1 prints as "Nu"; only text
        // that cannot be parsed gives an empty optional and a fault.
        const std::optional<Currency> suma = textSuma.isEmpty() ? Currency() : Currency::parse(textSuma);
        if (!suma)
            throw Eroare{13, QStringLiteral("Tip de date nepotrivit (\"%1\")").arg(bucata(3))};
        m.suma = *suma;
        m.TipValuta = bucata(4).trimmed().isEmpty() ? 0 : static_cast<int>(Numar(bucata(4), 0, 255));
        // Taken without trimming, and compared exactly with "intrat" and "iesit" in the fill: a
        // stray space here would leave both boxes unticked.
        m.IntratIesit = bucata(5);
    } catch (const Eroare& e) {
        Arata(e, QStringLiteral("convertMembrii error"));
    }
    return m;
}

// Adds fixed offsets to the fill origin, each set against a box of DeseneazaMembru. For example,
// the "intrat" tick at (X - 15, Y + 32.5) is (5, 41.5) from the block's point, just inside the box
// that DeseneazaIntratIesit draws at (4, 33 + 8 = 41). A fault part way leaves what is already
// written on the page.
void PopuleazaMembruA1(const DateFormular& date, const MembruA1& Membru, PageCanvas& Tinta, double X, double Y)
{
    try {
        const auto gasit = date.Membri.find(Membru.MembruID);
        // Points into the map held by the form data, so it is valid only while `date` is
        // unchanged; nothing is copied.
        const Inregistrare* r = gasit == date.Membri.end() ? nullptr : &gasit->second;
        if (!r)
            throw Eroare{3021, QStringLiteral("Persoana %1 nu exista").arg(Membru.MembruID)};

        // The font is set here and not taken from the caller, because page 2 arrives with the
        // larger font of its own data and the member pages with another state.
        Tinta.FontBold = true;
        Tinta.FontSize = 8;
        Tinta.FontName = QStringLiteral("MS Sans Serif");
        Tinta.FontUnderline = false;

        // Identity: an empty value prints nothing and the fill goes on.
        // A longer name runs on to the block's frame, the issuer up to "La data de".
        Cerere12::ScrieInCasute(Tinta, r->text(QStringLiteral("Nume")), X + 15, Y + 1.25, 4.5, false, 29, 1,
                                LocValoare{X + 146});
        Cerere12::ScrieInCasute(Tinta, r->text(QStringLiteral("Prenume")), X + 15, Y + 6.25, 4.5, false, 29, 1,
                                LocValoare{X + 146});
        Cerere12::ScrieInCasute(Tinta, r->text(QStringLiteral("CNP")), X + 21.25, Y + 11.25, 4.5, false, 16);
        // Type 0 means no document type and prints nothing. A type absent from the list shows a
        // message but, unlike a missing member, does not end the fill: the series, number and
        // issuer still print.
        const qint64 tipAct = r->integer(QStringLiteral("TipAct"));
        if (tipAct != 0) {
            if (const std::optional<QString> act = TextTipAct(date.Liste, tipAct))
                Cerere12::ScrieInCasute(Tinta, *act, X + 53, Y + 19.5, 4.5, false, 3);
            else
                Arata(Eroare{3021, QStringLiteral("Tipul de act %1 nu este in lista").arg(tipAct)},
                      QStringLiteral("PopuleazaMembruA1"));
        }
        Cerere12::ScrieInCasute(Tinta, r->text(QStringLiteral("SerieBI")), X + 79, Y + 19.5, 4.5, false, 3);
        Cerere12::ScrieInCasute(Tinta, r->text(QStringLiteral("NrBI")), X + 103.5, Y + 19.5, 4.5, false, 7, 1.5);
        // The issuer stands as low in its boxes as on page 1 (whose data are
        // a size larger): a second line above it keeps clear of the label.
        Cerere12::ScrieInCasute(Tinta, r->text(QStringLiteral("Eliberat")), X + 4, Y + 24.9, 4.5, false, 16, 1,
                                LocValoare{X + 79});
        const QDate elib = r->date(QStringLiteral("DataElib"));
        if (elib.isValid())
            Cerere12::ScrieInCasute(Tinta, TextData(elib, QString()), X + 99.5, Y + 24.5, 4.5, false, 8);

        // Any other text, including the empty default after a faulty entry, ticks neither box.
        if (Membru.IntratIesit == QLatin1String("intrat"))
            Cerere12::Bifeaza(Tinta, X - 15, Y + 32.5);
        else if (Membru.IntratIesit == QLatin1String("iesit"))
            Cerere12::Bifeaza(Tinta, X + 66, Y + 32.5);

        // Several codes share a box: 2 ticks "partener(a)", 4 and 5 "adult din familie", 3 and 6
        // to 10 "fiu (fiica)". The remaining codes, 0 and 1 among them, tick nothing.
        switch (Membru.RudenieID) {
        case 2: Cerere12::Bifeaza(Tinta, X + 41, Y + 41.5); break;
        case 4:
        case 5: Cerere12::Bifeaza(Tinta, X + 66, Y + 41.5); break;
        case 3:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10: Cerere12::Bifeaza(Tinta, X + 103.25, Y + 41.5); break;
        default: break;
        }

        struct Motiv {
            const char* cod;
            double x, y;
        };
        // The codes do not follow the reading order of DeseneazaMotiv's labels: 1 is "nou nascut",
        // 2 "angajat" below it, 3 "deces", 4 "plecat la munca" below that, 5 "casatorie" and 6
        // "despartit in fapt". The codes are compared as text, which works because convertMembrii
        // rewrites the number in plain form ("03" becomes "3"). An empty reason matches no row.
        static constexpr Motiv motive[] = {{"1", 41, 50.5}, {"2", 41, 56.5},     {"3", 66, 50.5},
                                           {"4", 66, 56.5}, {"5", 83, 50.5}, {"6", 103.25, 50.5}};
        for (const Motiv& mo : motive)
            if (Membru.MotivID == QLatin1String(mo.cod))
                Cerere12::Bifeaza(Tinta, X + mo.x, Y + mo.y);

        // Zero stands both for a recorded zero and for an empty sum, so either one ticks "Nu" and
        // skips the amount and the currency.
        if (Membru.suma.isZero()) {
            Cerere12::Bifeaza(Tinta, X - 15, Y + 71.5);
        } else {
            Cerere12::Bifeaza(Tinta, X - 1, Y + 71.5);
            // The four cells after "Da, in suma de", under the row of "lei"
            // and "dolari", above the question's frame.
            ScrieSuma(Tinta, QString::number(Membru.suma.roundedHalfEven(0).wholeLei()), X + 45, Y + 70.5, 4.5,
                      {X + 30, X + 48.25, Y + 69.5, Y + 77});
            // 1 is "lei", 2 "lire sterline" below it, 3 "dolari" and 4 "euro" below that. The 0
            // given for an empty piece leaves the currency unticked.
            switch (Membru.TipValuta) {
            case 1: Cerere12::Bifeaza(Tinta, X + 66, Y + 65.5); break;
            case 2: Cerere12::Bifeaza(Tinta, X + 66, Y + 71.5); break;
            case 3: Cerere12::Bifeaza(Tinta, X + 103.25, Y + 65.5); break;
            case 4: Cerere12::Bifeaza(Tinta, X + 103.25, Y + 71.5); break;
            default: break;
            }
        }
    } catch (const Eroare& e) {
        Arata(e, QStringLiteral("PopuleazaMembruA1"));
    } catch (const DbError& e) {
        // Reading a column can fail with a database fault; it is shown under the same title so
        // that the caller can go on to its next block.
        Arata(Eroare{e.number(), e.description()}, QStringLiteral("PopuleazaMembruA1"));
    }
}

namespace {
// How far below its point a member block's frame ends.
constexpr double JosMembru = 87.5;
// The lowest a page's drawing may reach: the printer's margin at the sheet's foot.
constexpr double JosFoaie = 287;
} // namespace

// Draws the thick outer frame, then stacks the questions inside it. Their frames begin 6 mm below
// the point passed, so the steps leave 1 mm between neighbours: entered/left covers 39 to 47,
// kinship 48 to 56, reason 57 to 71, income 72 to 86, and the outer frame closes at 87.5. A taller
// question means shifting those under it, JosMembru and the offsets in PopuleazaMembruA1.
void DeseneazaMembru(PageCanvas& Tinta, int NrMembru, double X, double Y, int LatimeSubtire, int LatimeGroasa)
{
    Tinta.DrawWidth = LatimeGroasa;
    Tinta.Line(X, Y + 7, X + 169, Y + JosMembru, true);
    Tinta.DrawWidth = LatimeSubtire;
    DeseneazaNumeCNP(Tinta, NrMembru, X, Y, LatimeSubtire, LatimeGroasa);
    DeseneazaActIdentitate(Tinta, X, Y + 26, LatimeSubtire, LatimeGroasa);
    CerereM34::DeseneazaIntratIesit(Tinta, X, Y + 33, LatimeSubtire, LatimeGroasa);
    CerereM34::DeseneazaRudenie(Tinta, X, Y + 42, LatimeSubtire, LatimeGroasa);
    CerereM34::DeseneazaMotiv(Tinta, X, Y + 51, LatimeSubtire, LatimeGroasa);
    CerereM34::DeseneazaVenitMunca(Tinta, X, Y + 66, LatimeSubtire, LatimeGroasa);
}

namespace {

// How much lower the blocks under the dwelling models stand when long models
// make their rows taller: each takes up what the free room above it leaves
// over (the page ends close to the sheet's margin): the dwelling type under
// 4 mm of room, the insurance (and the chapter's frame, and the heating)
// under 3 mm more, the first member's chapter under 4 mm more.
struct CoborareSubModele {
    // The declaration order matters: members are initialised in this order, and polita is computed
    // from tip, membru from polita. A growth of 12 mm gives tip 8, polita 5 and membru 1; a growth
    // of 4 mm or less moves nothing.
    double tip, polita, membru;
    explicit CoborareSubModele(const Cerere67::CrestereModele& modele)
        : tip(std::max(0.0, modele.total() - 4)), polita(std::max(0.0, tip - 3)), membru(std::max(0.0, polita - 4))
    {
    }
};

} // namespace

namespace {
// Page 2's origin.
constexpr double OrigineYPag2 = 10;

// The growth of the dwelling models' rows, measured in the font page 2
// draws them in.
Cerere67::CrestereModele ModelePag2(const ContextTiparire& ctx)
{
    // Measures on a canvas of its own, so the question can be asked before or outside the printing
    // of page 2 without touching the real canvas. Its page start and font name must stay the same
    // as in TiparestePagM2, or the two measurements could disagree.
    RecordingCanvas r(false);
    IncepePagina(r);
    r.FontName = QStringLiteral("Times New Roman");
    return Cerere67::MasoaraModele(r, ctx.liste().ModeleLocuinta);
}
} // namespace

// Without growth the block ends at 10 + 188 + 87.5 = 285.5, which leaves 1.5 mm up to JosFoaie.
// Going back through the absorbed 4, 3 and 4 mm, the models may grow by 12.5 mm in total before
// the block no longer fits.
bool Pagina2TineMembrul(const ContextTiparire& ctx)
{
    const CoborareSubModele g(ModelePag2(ctx));
    return OrigineYPag2 + 188 + g.membru + JosMembru <= JosFoaie;
}

void TiparestePagM2(PageCanvas& Tinta, ContextTiparire& ctx)
{
    const LiniiPagina l = IncepePagina(Tinta);
    const int subtire = l.subtire;
    const int groasa = l.groasa;
    Tinta.FontName = QStringLiteral("Times New Roman");
    // Both origins must be set before the fill: CompleteazaPagina2M takes the member block's place
    // from the context, not from its X0 and Y0.
    ctx.OrigineY = OrigineYPag2;
    ctx.OrigineX = 25;
    // Long models make their rows taller: the blocks under them move down,
    // and the first member's block, when it no longer fits, to the first
    // member page.
    const Cerere67::CrestereModele modele = Cerere67::MasoaraModele(Tinta, ctx.liste().ModeleLocuinta);
    const CoborareSubModele g(modele);
    // Decided once and used for both the fill and the drawing, so the member's data and its frame
    // stay or leave together.
    const bool membru = Pagina2TineMembrul(ctx);
    if (ctx.completat())
        CompleteazaPagina2M(Tinta, ctx, 1, ctx.OrigineY, modele, membru);

    DeseneazaBeneficii(Tinta, ctx.OrigineX, ctx.OrigineY, subtire, groasa, QStringLiteral("beneficiaza"));
    DeseneazaBeneficii(Tinta, ctx.OrigineX + 85, ctx.OrigineY, subtire, groasa, QStringLiteral("solicita"));
    // The chapter's frame grows by the shift of the insurance block, its last section: that block
    // ends at 135 + g.polita and the frame at 40 + 97 + g.polita, keeping 2 mm between them.
    DeseneazaCap3(Tinta, ctx.OrigineX, ctx.OrigineY + 40, subtire, groasa, g.polita);
    Cerere67::DeseneazaModelLocuinta(Tinta, ctx.liste().ModeleLocuinta, ctx.OrigineX, ctx.OrigineY + 54, subtire, groasa);
    Cerere67::DeseneazaRegimJuridic(Tinta, ctx.OrigineX + 110, ctx.OrigineY + 54, subtire, groasa);
    Cerere67::DeseneazaTipLocuinta(Tinta, ctx.OrigineX, ctx.OrigineY + 98 + g.tip, subtire, groasa);
    DeseneazaPolita(Tinta, ctx.OrigineX + 1, ctx.OrigineY + 120 + g.polita, subtire, groasa);
    DeseneazaIncalzire(Tinta, ctx.OrigineX, ctx.OrigineY + 144 + g.polita, subtire, groasa);
    // The chapter heading is printed even when the first member's block moves to the member page.
    DeseneazaCap4(Tinta, ctx.OrigineX, ctx.OrigineY + 188 + g.membru, subtire, groasa);
    if (membru)
        DeseneazaMembru(Tinta, 1, ctx.OrigineX, ctx.OrigineY + 188 + g.membru, subtire, groasa);
}

// X0 is an offset of 1 from the sheet's edge, while the drawing starts at OrigineX 25; the
// constants below already contain that 25. The first benefit's tick at X0 + 30 = 31 thus falls in
// the box drawn at 25 + 5 = 30.
void CompleteazaPagina2M(PageCanvas& Tinta, ContextTiparire& ctx, double X0, double Y0,
                         const Cerere67::CrestereModele& modele, bool cuMembru)
{
    const CoborareSubModele g(modele);
    Tinta.FontBold = true;
    Tinta.FontSize = 11;
    Tinta.FontName = QStringLiteral("MS Sans Serif");
    Tinta.FontUnderline = false;

    // Without an application, or without its row, the page's own data stay
    // empty; the member block still takes its entry.
    const DateFormular& date = ctx.date();
    const std::optional<Inregistrare>& c = date.Cerere;
    if (c) {
        if (const std::optional<Inregistrare>& t = date.Drepturi) {
            if (t->integer(QStringLiteral("VMG")) == 1)
                Cerere12::Bifeaza(Tinta, X0 + 30, Y0 + 20);
            if (t->integer(QStringLiteral("Alocatie")) == 1)
                Cerere12::Bifeaza(Tinta, X0 + 30, Y0 + 26);
            if (t->integer(QStringLiteral("Incalzire")) == 1)
                Cerere12::Bifeaza(Tinta, X0 + 30, Y0 + 32);
        }

        switch (c->integer(QStringLiteral("GospodLoc"))) {
        case 1: Cerere12::Bifeaza(Tinta, X0 + 59, Y0 + 48); break;
        case 2: Cerere12::Bifeaza(Tinta, X0 + 110, Y0 + 48); break;
        default: break;
        }

        // Rows of the models by code, from 1. Codes 7 and 8 share the last row, so the growth
        // index is capped at 6 for both: code 3 ticks at 68.25 plus the growth for index 2.
        // Several codes may be ticked, and those outside 1 to 8 are skipped.
        static constexpr double yModel[] = {60, 64, 68.25, 72.5, 76.75, 81, 85.25, 85.25};
        for (const qint64 cod : date.Locuinte) {
            if (cod >= 1 && cod <= 8)
                Cerere12::Bifeaza(Tinta, X0 + 31,
                                  Y0 + yModel[cod - 1] + modele.inainte(static_cast<int>(std::min<qint64>(cod, 7)) - 1));
        }

        // No rooms (0 or empty) marks no box; five or more the last one.
        static constexpr double yCamere[] = {64, 68.25, 72.5, 76.75};
        const qint64 camere = c->integer(QStringLiteral("NrCamere"));
        if (camere >= 1 && camere <= 4)
            Cerere12::Bifeaza(Tinta, X0 + 90 + Cerere67::DeplasareCamere, Y0 + yCamere[camere - 1]);
        else if (camere >= 5)
            Cerere12::Bifeaza(Tinta, X0 + 90 + Cerere67::DeplasareCamere, Y0 + 81);

        Tinta.FontSize = 10;
        switch (c->integer(QStringLiteral("RegimJuridLoc"))) {
        case 1: Cerere12::Bifeaza(Tinta, X0 + 136, Y0 + 62); break;
        case 2: Cerere12::Bifeaza(Tinta, X0 + 136, Y0 + 67); break;
        default: break;
        }
        switch (c->integer(QStringLiteral("TipDobandire"))) {
        case 1: Cerere12::Bifeaza(Tinta, X0 + 136, Y0 + 82); break;
        case 2: Cerere12::Bifeaza(Tinta, X0 + 136, Y0 + 87); break;
        default: break;
        }
        switch (c->integer(QStringLiteral("TipLocuinta"))) {
        case 1: Cerere12::Bifeaza(Tinta, X0 + 31, Y0 + 101 + g.tip); break;
        case 2: Cerere12::Bifeaza(Tinta, X0 + 31, Y0 + 110 + g.tip); break;
        default: break;
        }
        // The company, number and start date are printed only with a policy; otherwise "Nu" is
        // ticked even if those columns hold text. The offsets below follow g.polita, as the drawn
        // block does.
        if (c->boolean(QStringLiteral("Polita"))) {
            Cerere12::Bifeaza(Tinta, X0 + 95.75, Y0 + 121 + g.polita);
            // On the dotted lines of the insurance block, which end at x 192 and 143.
            Cerere12::ScrieInCasute(Tinta, c->text(QStringLiteral("SocietatePolita")), X0 + 128.5, Y0 + 120.5 + g.polita, 3, false,
                                    20);
            Cerere12::ScrieInCasute(Tinta, c->text(QStringLiteral("NrPolita")), X0 + 111.5, Y0 + 125.5 + g.polita, 3, false, 10);
            const QDate start = c->date(QStringLiteral("DataStartPolita"));
            if (start.isValid())
                Cerere12::ScrieInCasute(Tinta, TextData(start, QStringLiteral("-")), X0 + 168, Y0 + 125.5 + g.polita, 2, false);
        } else {
            Cerere12::Bifeaza(Tinta, X0 + 73, Y0 + 121 + g.polita);
        }
        static constexpr double yIncalzire[] = {146, 156, 166, 172};
        // The code indexes the table directly, so the range test must come first; 0 or an unknown
        // code ticks nothing.
        const qint64 incalzire = c->integer(QStringLiteral("TipIncalzire"));
        if (incalzire >= 1 && incalzire <= 4)
            Cerere12::Bifeaza(Tinta, X0 + 33, Y0 + yIncalzire[incalzire - 1] + g.polita);
    } else {
        // The branch above also drops to 10 on its way; without this the 11 set at the start would
        // carry on when there is no application.
        Tinta.FontSize = 10;
    }

    // The key is read but not advanced here, whereas TiparestePagM3 starts from whatever
    // IndexMembruA1 holds on entry.
    if (cuMembru && ctx.DictMembrii && ctx.DictMembrii->Exists(ctx.IndexMembruA1))
        PopuleazaMembruA1(ctx.date(), convertMembrii(ctx.DictMembrii->Item(ctx.IndexMembruA1)), Tinta, ctx.OrigineX + 20,
                          ctx.OrigineY + 197 + g.membru);
}

// A key other than "beneficiaza" gives the "Si care solicita:" heading. The fill ticks boxes only
// in the left block; the right one, 85 mm over, stays blank.
void DeseneazaBeneficii(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int /*LatimeGroasa*/,
                        const QString& Cheie)
{
    Tinta.FontUnderline = true;
    Tinta.FontBold = true;
    Tinta.FontItalic = true;
    Tinta.Line(X, Y + 13, X + 84, Y + 38, true);
    Tinta.DrawWidth = LatimeSubtire;
    Scrie(Tinta, X + 5, Y + 14, Cheie == QLatin1String("beneficiaza") ? QStringLiteral("Care beneficiaza de:")
                                               : QStringLiteral("Si care solicita:"));
    struct Rand {
        double r;
        const char* text;
    };
    static constexpr Rand randuri[] = {{20, "Venitul minim garantat"},
                                       {26, "Alocatia pentru Sustinerea familiei"},
                                       {32, "Ajutorul pentru Încalzirea locuintei"}};
    for (const Rand& rd : randuri) {
        Casuta(Tinta, X + 5, Y + rd.r);
        // Switched off only after the heading, which is the italic part; the rows keep its bold
        // and underline.
        Tinta.FontItalic = false;
        Scrie(Tinta, X + 11, Y + rd.r, QString::fromUtf8(rd.text));
    }
    Tinta.FontItalic = false;
}

// The frame is drawn first and the dwelling sections are placed inside it by the caller, so its
// height of 97 has to cover blocks drawn elsewhere.
void DeseneazaCap3(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa, double crestere)
{
    Tinta.DrawWidth = LatimeGroasa;
    InceputBloc(Tinta, X, Y + 6, X + 169, Y + 97 + crestere, LatimeSubtire, QStringLiteral("Monotype Corsiva"));
    Tinta.FontUnderline = true;
    Scrie(Tinta, X + 1, Y, QStringLiteral("Capitolul III. - Date privind locuinta persoanei îndreptatite:"));
    Tinta.Line(X + 1, Y + 7, X + 168, Y + 14, true);
    Tinta.FontName = QStringLiteral("Times New Roman");
    Tinta.FontItalic = false;
    Tinta.FontSize = 8;
    Scrie(Tinta, X + 4, Y + 8, QStringLiteral("Familia locuieste:"));
    Casuta(Tinta, X + 34, Y + 8);
    Tinta.FontUnderline = false;
    Scrie(Tinta, X + 39, Y + 8, QStringLiteral("singura"));
    Casuta(Tinta, X + 85, Y + 8);
    Scrie(Tinta, X + 90, Y + 8, QStringLiteral("impreuna cu alta persoana singura sau familie"));
}

// The dotted lines mark where the fill writes. With the block's point at x 26, they end at 26 +
// 166 = 192 for the company and 26 + 117 = 143 for the number.
void DeseneazaPolita(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int /*LatimeGroasa*/)
{
    InceputBloc(Tinta, X, Y, X + 167, Y + 15, LatimeSubtire);
    Tinta.FontItalic = true;
    Tinta.FontUnderline = true;
    Scrie(Tinta, X + 1, Y + 1, QStringLiteral("Daca are incheiata polita de"));
    Scrie(Tinta, X + 1, Y + 5, QStringLiteral("asigurare a locuintei?"));
    Tinta.FontItalic = false;
    Casuta(Tinta, X + 47, Y + 1);
    Tinta.FontUnderline = true;
    Scrie(Tinta, X + 52, Y + 1, QStringLiteral("Nu"));
    Casuta(Tinta, X + 70, Y + 1);
    Scrie(Tinta, X + 75, Y + 1, QStringLiteral("Da, la societatea"));
    LiniePunctata(Tinta, X + 101, Y + 5, X + 166, Y + 5);
    Tinta.FontUnderline = false;
    Scrie(Tinta, X + 70, Y + 7, QStringLiteral("Nr. polita "));
    LiniePunctata(Tinta, X + 86, Y + 10, X + 117, Y + 10);
    Scrie(Tinta, X + 121, Y + 7, QStringLiteral("Din data de"));
    LiniePunctata(Tinta, X + 140, Y + 10, X + 165, Y + 10);
}

// Sets the thick width, then hands over to the block of the same name in Cerere67; the qualifier
// is needed because the plain name would find this function.
void DeseneazaIncalzire(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa)
{
    Tinta.DrawWidth = LatimeGroasa;
    Cerere67::DeseneazaIncalzire(Tinta, X, Y, LatimeSubtire, LatimeGroasa, 1);
}

// Prints only the heading; the frame under it belongs to DeseneazaMembru, which starts 7 mm lower.
// It leaves Times New Roman, upright, for that block.
void DeseneazaCap4(PageCanvas& Tinta, double X, double Y, int /*LatimeSubtire*/, int /*LatimeGroasa*/)
{
    Tinta.FontName = QStringLiteral("Monotype Corsiva");
    Tinta.FontUnderline = true;
    Tinta.FontBold = true;
    Tinta.FontSize = 10;
    Scrie(Tinta, X + 1, Y, QStringLiteral("Capitolul IV - Date noi privind membrii de familie ai persoanei îndreptatite:"));
    Tinta.FontName = QStringLiteral("Times New Roman");
    Tinta.FontItalic = false;
}

} // namespace kestrova::CerereM12
