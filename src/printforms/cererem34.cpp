/*
 * Prints the member pages and the last page of the form, and draws the member block's questions
 * that page 2 also uses. TiparestePagM3 takes up to three entries from the context's key, moves
 * the key on and closes with chapter V on the last member page; TiparestePagM4 prints chapters VI
 * to VIII. In both, the data are written before the frames and labels, with offsets kept apart
 * from the drawing ones, so the two sets must change together. Font and line width persist on the
 * canvas, and several helpers rely on what the previous call left.
 */
#include "printforms/cererem34.h"

#include "core/functii.h"
#include "platform/db/database.h"
#include "printforms/adreseweb.h"
#include "printforms/cererem12.h"
#include "printforms/cererem12pag2.h"
#include "printforms/cerere12.h"
#include "printforms/cerere67.h"
#include "printforms/formular.h"
#include "printforms/suma.h"
#include "printforms/dictmembrii.h"

#include <optional>

namespace kestrova::CerereM34 {

namespace {


// The heading style of the last page's chapters.
void StilTitlu(PageCanvas& Tinta)
{
    Tinta.FontName = QStringLiteral("Monotype Corsiva");
    Tinta.FontUnderline = true;
    Tinta.FontBold = true;
    Tinta.FontSize = 10;
}

// A question's frame, its width and its font.
void Cadru(PageCanvas& Tinta, double X, double Y, double jos, int LatimeSubtire, bool subliniat)
{
    // The frame starts 6 mm below the point and ends at `jos` from the same point, not from the
    // frame's top. DeseneazaMembru spaces the questions by this rule.
    Tinta.Line(X + 1, Y + 6, X + 167, Y + jos, true);
    Tinta.DrawWidth = LatimeSubtire;
    Tinta.FontName = QStringLiteral("Times New Roman");
    Tinta.FontSize = 10;
    // False does not switch the underline off; it leaves whatever the caller had set.
    if (subliniat)
        Tinta.FontUnderline = true;
}

struct Optiune {
    // The box and its text have separate offsets, both counted from the question's point and not
    // from the frame. The ticks in PopuleazaMembruA1 are set against bx and by.
    double bx, by, tx, ty;
    const char* text;
};

void Optiuni(PageCanvas& Tinta, double X, double Y, std::initializer_list<Optiune> lista)
{
    for (const Optiune& o : lista) {
        Casuta(Tinta, X + o.bx, Y + o.by);
        Scrie(Tinta, X + o.tx, Y + o.ty, QString::fromUtf8(o.text));
    }
}

// Ticks the payment method and, for the two account methods, writes holder, account number and
// bank. The card rows are the same three rows 21 mm lower, matching the second panel of
// DeseneazaCap7. Code 1 has no account to write; other codes, 3 included, print nothing.
void CompleteazaModPlata(PageCanvas& Tinta, const Inregistrare& RecCerere, double X, double Y)
{
    Tinta.FontUnderline = false;
    Tinta.FontSize = 10;
    // A longer text runs on to the chapter's frame (X + 164).
    const LocValoare loc{X + 163};
    // `dy` moves all three rows at once: the holder stands at Y + 25 for a personal account and at
    // Y + 46 for a card.
    const auto cont = [&](double dy) {
        Cerere12::ScrieInCasute(Tinta, RecCerere.text(QStringLiteral("NumeTitularCont")), X + 71, Y + 25 + dy, 4.5, false,
                                18, 1, loc);
        Cerere12::ScrieInCasute(Tinta, RecCerere.text(QStringLiteral("Cont")), X + 44, Y + 31 + dy, 4.5, false, 24, 1,
                                loc);
        Cerere12::ScrieInCasute(Tinta, RecCerere.text(QStringLiteral("Banca")), X + 44, Y + 37 + dy, 4.5, false, 24, 1,
                                loc);
    };
    switch (RecCerere.integer(QStringLiteral("ModPlata"))) {
    case 1: Cerere12::Bifeaza(Tinta, X + 6, Y + 16); break;
    case 2:
        Cerere12::Bifeaza(Tinta, X + 6, Y + 26);
        cont(0);
        break;
    case 4:
        Cerere12::Bifeaza(Tinta, X + 6, Y + 47);
        cont(21);
        break;
    default: break;
    }
}

} // namespace

void TiparestePagM3(PageCanvas& Tinta, ContextTiparire& ctx)
{
    const LiniiPagina l = IncepePagina(Tinta);
    const int subtire = l.subtire;
    const int groasa = l.groasa;
    ctx.OrigineY = 5;
    ctx.OrigineX = 25;

    // Kept in a local because the context's key moves on during the fill, while the block numbers
    // and the last-page test still need the page's first key.
    const int a = ctx.IndexMembruA1;
    // A missing list counts as 0, so the page prints its blocks and also chapter V.
    const int numar = ctx.DictMembrii ? ctx.DictMembrii->Count() : 0;
    if (ctx.completat()) {
        // Counts the entries found, not the keys tried, so a missing key leaves no empty block
        // between two filled ones.
        int k = 0;
        for (int i = a; i <= a + 2; ++i) {
            if (!ctx.DictMembrii || !ctx.DictMembrii->Exists(i))
                continue;
            CerereM12::PopuleazaMembruA1(ctx.date(), CerereM12::convertMembrii(ctx.DictMembrii->Item(i)), Tinta, ctx.OrigineX + 20,
                                         ctx.OrigineY + 9 + 83 * k);
            ++k;
        }
        // Moves by the full three keys even when some were missing, so the next member page
        // continues after this page's range. A blank print leaves the key alone.
        ctx.IndexMembruA1 = a + 3;
    }
    // Blank or filled, the blocks are numbered from the page's first key.
    for (int j = 0; j <= 2; ++j)
        CerereM12::DeseneazaMembru(Tinta, a + j, ctx.OrigineX, ctx.OrigineY + 83 * j, subtire, groasa);

    // The page that holds the last key (the only one for up to four).
    if (a + 3 <= numar)
        return;
    // The total is written only when the family row exists and the column is not Null; otherwise
    // the cells stay empty under the printed question.
    if (ctx.completat()) {
        Tinta.FontBold = true;
        Tinta.FontUnderline = false;
        Tinta.FontSize = 10;
        if (const std::optional<Inregistrare>& f = ctx.date().Familie; f && !f->isNull(QStringLiteral("VenitTotal")))
            // The five cells of chapter V, inside its inner frame.
            ScrieSuma(Tinta, TextSuma(f->currency(QStringLiteral("VenitTotal"))), ctx.OrigineX + 100, ctx.OrigineY + 266,
                      4.5, {ctx.OrigineX + 80, ctx.OrigineX + 102.5, ctx.OrigineY + 264, ctx.OrigineY + 274});
    }
    DeseneazaCap5(Tinta, ctx.OrigineX, ctx.OrigineY + 256, subtire, groasa);
}

// The thick frame spans 6 to 20 and the thin one 8 to 18 below the point. With the chapter at 256,
// the inner frame is 264 to 274, the limits TiparestePagM3 gives to ScrieSuma.
void DeseneazaCap5(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa)
{
    Tinta.FontName = QStringLiteral("Monotype Corsiva");
    Tinta.FontUnderline = true;
    Tinta.FontBold = true;
    Tinta.FontSize = 10;
    Scrie(Tinta, X + 1, Y, QStringLiteral("Capitolul V: Date noi privind veniturile familiei (din tara sau strainatate):"));
    Tinta.DrawWidth = LatimeGroasa;
    Tinta.Line(X, Y + 6, X + 169, Y + 20, true);
    Tinta.DrawWidth = LatimeSubtire;
    Tinta.Line(X + 2, Y + 8, X + 167, Y + 18, true);
    Tinta.FontBold = false;
    Scrie(Tinta, X + 6, Y + 11, QStringLiteral("Familia realizeaza venituri totale în valoare de:"));
    Tinta.FontItalic = false;
    // Six strokes bound five cells of 4.5 mm, from X + 80 to X + 102.5. The amount's right limit
    // in TiparestePagM3 is that last stroke.
    for (int i = 0; i <= 5; ++i)
        Tinta.Line(X + 80 + 4.5 * i, Y + 11, X + 80 + 4.5 * i, Y + 14);
    Tinta.Line(X + 80, Y + 14, X + 102.7, Y + 14);
    Tinta.FontName = QStringLiteral("Times New Roman");
    Tinta.FontItalic = false;
}

// Passes false to Cadru, so the two options keep the underline state they find. There is no
// question text; the options alone fill the row.
void DeseneazaIntratIesit(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int /*LatimeGroasa*/)
{
    Cadru(Tinta, X, Y, 14, LatimeSubtire, false);
    Optiuni(Tinta, X, Y,
            {{4, 8, 9, 8, "Persoana nou intrata în randul membrilor familiei"},
             {85, 8, 90, 8, "Persoana iesita din randul membrilor familiei"}});
}

// The three boxes stand at 60, 85 and 122, and PopuleazaMembruA1 ticks about 1 mm to the right of
// each, for example at 20 + 41 = 61.
void DeseneazaRudenie(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int /*LatimeGroasa*/)
{
    Cadru(Tinta, X, Y, 14, LatimeSubtire, true);
    Scrie(Tinta, X + 4, Y + 8, QStringLiteral("Relatia de rudenie cu beneficiarul?"));
    Optiuni(Tinta, X, Y,
            {{60, 8, 65, 8, "partener(a)"}, {85, 8, 90, 8, "adult din familie"}, {122, 8, 127, 8, "fiu (fiica)"}});
}

// Its frame is 6 mm deeper than the kinship one, because the options take two rows, at 8 and 14.
// The fill's table of reasons relies on these six places.
void DeseneazaMotiv(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int /*LatimeGroasa*/)
{
    Cadru(Tinta, X, Y, 20, LatimeSubtire, true);
    Scrie(Tinta, X + 4, Y + 8, QStringLiteral("Motivul schimbarii"));
    Optiuni(Tinta, X, Y,
            {{60, 8, 65, 8, "nou nascut"},
             {85, 8, 90, 8, "deces"},
             {102, 8, 107, 8, "casatorie"},
             {122, 8, 127, 8, "despartit in fapt"},
             {60, 14, 65, 14, "angajat"},
             {85, 14, 90, 14, "plecat la munca în strainatate"}});
}

// The yes/no boxes share the lower row with "lire sterline" and "euro", while "lei" and "dolari"
// stand above. The order of the list has no effect on the print, as each option carries its own
// place.
void DeseneazaVenitMunca(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int /*LatimeGroasa*/)
{
    Cadru(Tinta, X, Y, 20, LatimeSubtire, true);
    Scrie(Tinta, X + 4, Y + 8, QStringLiteral("Realizeaza venituri din munca?"));
    Optiuni(Tinta, X, Y,
            {{85, 14, 90, 14, "lire sterline"},
             {85, 8, 90, 8, "lei"},
             {122, 8, 127, 8, "dolari"},
             {122, 14, 127, 14, "euro"},
             {4, 14, 9, 14, "Nu"},
             {18, 14, 24, 14, "Da, in suma de"}});
    // Five strokes bound four cells, from X + 50 to X + 68, for the whole amount written by
    // PopuleazaMembruA1; its limits there, X + 30 and X + 48.25 from the fill origin, are 50 and
    // 68.25 here.
    for (int i = 0; i <= 4; ++i)
        Tinta.Line(X + 50 + 4.5 * i, Y + 14, X + 50 + 4.5 * i, Y + 17);
    Tinta.Line(X + 50, Y + 17, X + 68.25, Y + 17);
}

void TiparestePagM4(PageCanvas& Tinta, ContextTiparire& ctx)
{
    const LiniiPagina l = IncepePagina(Tinta);
    const int subtire = l.subtire;
    const int groasa = l.groasa;
    ctx.OrigineY = 15;
    ctx.OrigineX = 25;
    // The fill origin (28, 39) is absolute and not derived from the context: it stands 3 mm right
    // of OrigineX and 24 mm under OrigineY. If the page origin or the 22 and 95 below change, this
    // pair or the fill's offsets must follow.
    if (ctx.completat())
        CompleteazaPagina4M(Tinta, ctx, 28, 39);
    DeseneazaCap6(Tinta, ctx.OrigineX, ctx.OrigineY, subtire, groasa);
    DeseneazaCap7(Tinta, ctx.OrigineX, ctx.OrigineY + 22, subtire, groasa);
    DeseneazaCap8(Tinta, ctx.liste(), ctx.OrigineX, ctx.OrigineY + 95, subtire, groasa);
}

// The payment needs only the application row, but the name and the date are reached only with a
// family row. Within that part a missing holder skips the name and still prints the date.
void CompleteazaPagina4M(PageCanvas& Tinta, ContextTiparire& ctx, double X, double Y)
{
    // A missing row or a Null value prints nothing for that value.
    const std::optional<Inregistrare>& c = ctx.date().Cerere;
    Tinta.FontSize = 10;
    Tinta.FontBold = true;
    if (c)
        CompleteazaModPlata(Tinta, *c, X, Y);
    Tinta.FontBold = true;
    const std::optional<Inregistrare>& f = ctx.date().Familie;
    if (!f)
        return;
    if (const std::optional<Inregistrare>& m = ctx.date().Titular) {
        Tinta.FontUnderline = false;
        // On the dotted name line, 52 mm long; a longer name runs on to the
        // frame, then takes a second line under it, above the date's row.
        ScrieValoare(Tinta, X + 35, Y + 118.5,
                     m->text(QStringLiteral("Nume")) + QStringLiteral("   ") + m->text(QStringLiteral("Prenume")), 52,
                     LocValoare{X + 166});
    }
    // Starts invalid and stays so unless the setting is 2 (the date stored with the family) or 3
    // (the context's current day); the date line is then left blank.
    QDate data;
    if (ctx.DataCerereTiparita == 2)
        data = f->date(QStringLiteral("DataCerere"));
    else if (ctx.DataCerereTiparita == 3)
        data = ctx.Azi;
    if (data.isValid())
        Scrie(Tinta, X + 15, Y + 126, Functii::DouaCifre(data.day()) + QLatin1Char('-') + Functii::DouaCifre(data.month()) + QLatin1Char('-') +
                 QString::number(data.year()));
}

// Draws the question and its two boxes only; CompleteazaPagina4M ticks neither.
void DeseneazaCap6(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa)
{
    // The heading keeps the italic the page finds.
    StilTitlu(Tinta);
    Tinta.DrawWidth = LatimeGroasa;
    Tinta.Line(X, Y + 6, X + 169, Y + 20, true);
    Tinta.DrawWidth = LatimeSubtire;
    Tinta.Line(X + 2, Y + 8, X + 167, Y + 17, true);
    Scrie(Tinta, X + 1, Y, QStringLiteral("Capitolul VI: Daca au aparut date noi privind bunurile declarate ale familiei:"));
    Tinta.FontName = QStringLiteral("Times New Roman");
    Tinta.FontItalic = false;
    Optiuni(Tinta, X, Y, {{8, 10, 13, 10, "Da"}, {30, 10, 35, 10, "Nu"}});
}

// The outer frame, 12 to 68, holds three inner ones: 14 to 24 for the postal order, 25 to 45 for
// the account and 46 to 66 for the card. Both account panels come from the same lambda, so a
// change to one changes the other.
void DeseneazaCap7(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa)
{
    StilTitlu(Tinta);
    Scrie(Tinta, X + 1, Y + 1, QStringLiteral("Cap. VII. Pentru cazul în care familia/persoana singura îndreptatita îndeplineste conditiile "
                        "pentru acordarea"));
    Scrie(Tinta, X + 1, Y + 5, QStringLiteral("unor beneficii sociale, va rugam sa ne comunicati modul de plata."));
    Tinta.FontName = QStringLiteral("Times New Roman");
    Tinta.FontItalic = false;
    Tinta.DrawWidth = LatimeGroasa;
    Tinta.Line(X, Y + 12, X + 169, Y + 68, true);
    Tinta.DrawWidth = LatimeSubtire;
    Tinta.Line(X + 2, Y + 14, X + 167, Y + 24, true);
    Optiuni(Tinta, X, Y, {{8, 18, 13, 18, "Mandat postal"}});
    Tinta.Line(X + 2, Y + 25, X + 167, Y + 45, true);
    Optiuni(Tinta, X, Y, {{8, 28, 13, 28, "În cont personal"}});
    Tinta.FontUnderline = false;
    // The rows of cells must agree with the counts and the 4.5 mm step in CompleteazaModPlata: 18
    // cells make 81 mm for the holder, and 24 make 108 for the number and the bank.
    const auto panou = [&](double dy) {
        Scrie(Tinta, X + 43, Y + 28 + dy, QStringLiteral("Nume titular cont"));
        RandCelule(Tinta, X + 73, Y + 28 + dy, 18, 81);
        Scrie(Tinta, X + 16, Y + 34 + dy, QStringLiteral("Numar cont bancar"));
        RandCelule(Tinta, X + 46, Y + 34 + dy, 24, 108.5);
        Scrie(Tinta, X + 16, Y + 40 + dy, QStringLiteral("Deschis la banca"));
        RandCelule(Tinta, X + 46, Y + 40 + dy, 24, 108.5);
    };
    panou(0);
    Tinta.Line(X + 2, Y + 46, X + 167, Y + 66, true);
    Casuta(Tinta, X + 8, Y + 49);
    // Turned on for this label alone, to match the other two methods, and off again before the
    // panel's captions.
    Tinta.FontUnderline = true;
    Scrie(Tinta, X + 13, Y + 49, QStringLiteral("În cont de card"));
    Tinta.FontUnderline = false;
    panou(21);
}

void DeseneazaCap8(PageCanvas& Tinta, const ListeFormular& liste, double X, double Y, int LatimeSubtire,
                   int LatimeGroasa)
{
    const std::optional<Inregistrare>& primarie = liste.Primarie;
    // Without a town hall row the prefix is empty and the notice goes straight on to
    // "ANPIS/AJPIS"; with one it reads "SPAS", the locality and a slash before it.
    const QString prefix = primarie ? QStringLiteral("SPAS ") + primarie->text(QStringLiteral("Localitate")) +
                                          QLatin1Char('/')
                                    : QString();
    StilTitlu(Tinta);
    Scrie(Tinta, X + 1, Y, QStringLiteral("Cap. VIII : Declaratia"));
    Tinta.DrawWidth = LatimeGroasa;
    Tinta.Line(X, Y + 8, X + 169, Y + 62, true);
    Tinta.DrawWidth = LatimeSubtire;
    Tinta.FontUnderline = false;
    Tinta.FontItalic = true;
    struct Rand {
        double y;
        QString text;
    };
    // Broken by hand to suit the frame's width, so a longer text needs a new break here. The last
    // line stands at 26, and the notice begins at 32.
    const Rand randuri[] = {
        {10, QStringLiteral("Solicitantul declara pe propria raspundere ca datele si informatiile prezentate sunt "
                            "complete si corespund")},
        {14, QStringLiteral("realitatii si se obliga sa aduca la cunostinta autoritatilor, în scris, orice modificare "
                            "a situatiei mai sus")},
        {18, QStringLiteral("prezentate care poate conduce la încetarea sau suspendarea drepturilor.")},
        {22, QStringLiteral("Prin prezenta cerere sunteti informat ca datele cu caracter personal sunt prelucrate in "
                            "scopul si pentru")},
        {26, QStringLiteral("indeplinirea atributiilor legale ale institutiei.")},
    };
    for (const Rand& r : randuri)
        Scrie(Tinta, X + 1, Y + r.y, r.text);
    // The notice wraps inside the frame, 3 mm from its right side, in its
    // four lines whatever the locality's length (smaller when it needs more).
    ScrieParagrafInLinii(Tinta, X + 1, Y + 32, 165, 0, 4, 4,
                         {{QStringLiteral("Am luat la cunostinta ca informatiile din prezenta cerere si din actele "
                                          "atasate la aceasta, vor fi prelucrate de ") +
                               prefix +
                               QStringLiteral("ANPIS/AJPIS cu respectarea prevederilor Regulamentului (UE) 2016/679 "
                                              "privind protectia persoanelor fizice în ceea ce priveste prelucrarea "
                                              "datelor cu caracter personal, si libera circulatie a acestor date."),
                           Tinta.FontBold}});
    Scrie(Tinta, X + 4, Y + 49, QStringLiteral("Numele solicitantului"));
    // Runs from 38 to 90, the 52 mm that CompleteazaPagina4M gives to ScrieValoare for the
    // applicant's name; both must change together.
    LiniePunctata(Tinta, X + 38, Y + 52, X + 90, Y + 52);
    Scrie(Tinta, X + 4, Y + 56, QStringLiteral("Data"));
    LiniePunctata(Tinta, X + 15, Y + 59, X + 40, Y + 59);
    Scrie(Tinta, X + 45, Y + 56, QStringLiteral("Semnatura"));
    LiniePunctata(Tinta, X + 65, Y + 59, X + 120, Y + 59);
    Tinta.FontName = QStringLiteral("Times New Roman");
    Tinta.FontItalic = false;
    Scrie(Tinta, X + 1, Y + 80, QStringLiteral("Pentru informatii suplimentare privind datele cu caracter personal puteti accesa pe ") +
             adreseweb::Nationala());
    // The second address is added only when the county is written exactly "CLUJ"; the row is
    // tested first because it may be absent.
    if (primarie && primarie->text(QStringLiteral("Judet")) == QLatin1String("CLUJ"))
        Scrie(Tinta, X + 1, Y + 84, QStringLiteral("sau ") + adreseweb::Cluj() + QStringLiteral(" ."));
}

} // namespace kestrova::CerereM34
