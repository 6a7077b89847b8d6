// Page 6: the family's dwelling (with whom the family lives, model and
// rooms, legal regime, type, insurance, heating) and the opening of the
// income chapter with its legal text.

#include "printforms/pagina6.h"
#include "printforms/blocurilocuinta.h"
#include "printforms/cerere12.h"
#include "printforms/cerere67.h"
#include "printforms/formular.h"
#include "printforms/valori.h"

namespace kestrova::Cerere67 {

namespace {

// Forwards to the mark routine of Cerere12, so that the fill below can call it without the
// namespace.
void Bifeaza(PageCanvas& t, double x, double y) { Cerere12::Bifeaza(t, x, y); }

// The label starts 5 mm right of the box's own x. The fill places its marks from the box, not from
// the label.
void CasutaText(PageCanvas& t, double x, double y, const QString& text)
{
    Casuta(t, x, y);
    Scrie(t, x + 5, y, text);
}

} // namespace

// The models are measured first, because their growth g is added to the y of the blocks under
// them. The fill runs before the blocks are drawn and gets the origin 0, 0: its numbers are page
// coordinates that already hold the 25 and 10 set here. Moving the origin or a block therefore
// means changing the numbers in CompleteazaPagina6 too.
void TiparestePag6(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina l = IncepePagina(t);
    const TipFormular tip = ctx.TipFormular;
    ctx.OrigineY = 10;
    ctx.OrigineX = 25;
    t.FontSize = 8;
    t.FontItalic = false;
    t.FontBold = true;
    // Long models make their rows taller: the blocks under them move down.
    const CrestereModele modele = MasoaraModele(t, ctx.liste().ModeleLocuinta);
    const double g = modele.total();
    if (EsteCompletat(tip))
        CompleteazaPagina6(t, ctx, 0, 0, modele);
    t.FontBold = false;
    const double x = ctx.OrigineX;
    const double y = ctx.OrigineY;
    // With y = 10 and g = 0 the chapter frame runs from 17 to 88, the insurance frame from 89 to
    // 119, the heating frame from 121 to 164 and the income frame from 177 to 258.
    DeseneazaCapitolLocuinta(t, tip, x, y + 1, l.subtire, l.groasa, g);
    DeseneazaModelLocuinta(t, ctx.liste().ModeleLocuinta, x, y + 18, l.subtire, l.groasa);
    // The legal regime stands beside the models, not under them, so its y takes no g.
    DeseneazaRegimJuridic(t, x + 110, y + 16, l.subtire, l.groasa);
    DeseneazaTipLocuinta(t, x, y + 59 + g, l.subtire, l.groasa);
    DeseneazaPolita(t, x, y + 79 + g, l.subtire, l.groasa, 0);
    DeseneazaIncalzire(t, x, y + 116 + g, l.subtire, l.groasa, 0);
    DeseneazaCapitolVenituri(t, tip, x, y + 160 + g, l.subtire, l.groasa);
    // The thick frame stands 2 mm outside the blocks on the left and right and closes 2 mm below
    // the heating frame, which leaves the income chapter outside it.
    t.DrawWidth = l.groasa;
    t.Line(x - 2, y + 6, x + 168, y + 156 + g, true);
    t.DrawWidth = l.subtire;
    t.FontSize = 8;
}

// The chapter is number 4 on the application and 3 otherwise; DeseneazaCapitolVenituri goes on
// with 5 and 4, so the two choices must change together. `crestere` moves the lower edge of the
// frame alone, since the question rows stand above the models.
void DeseneazaCapitolLocuinta(PageCanvas& t, TipFormular tip, double x, double y, int subtire, int, double crestere)
{
    InceputBloc(t, x, y + 6, x + 166, y + 77 + crestere, subtire);
    t.FontUnderline = true;
    Scrie(t, x + 1, y, EsteCerere(tip) ? QStringLiteral("Cap. 4.") : QStringLiteral("Cap. 3."));
    t.FontUnderline = false;
    Scrie(t, x + 13, y,
          QStringLiteral("In continuare se vor completa date privind locuinta familiei/persoanei singure "
                         "indreptatita: "));
    t.FontUnderline = true;
    t.Line(x + 1, y + 7, x + 163, y + 17, true);
    t.FontName = QStringLiteral("Times New Roman");
    t.FontSize = 8;
    Scrie(t, x + 4, y + 8, QStringLiteral("Familia/persoana singura indreptatita locuieste:"));
    // With x = 25 and y = 11 this box stands at 29, 23 and the second one at 110, 23. The fill
    // marks them 1 mm further right, for GospodLoc 1 and 2.
    Casuta(t, x + 4, y + 12);
    t.FontUnderline = false;
    Scrie(t, x + 10, y + 12, QStringLiteral("singura"));
    CasutaText(t, x + 85, y + 12, QStringLiteral("impreuna cu alta persoana singura sau familie"));
}

// A `varianta` other than 0 widens the frame by 3 mm and moves nothing inside it.
void DeseneazaPolita(PageCanvas& t, double x, double y, int subtire, int, int varianta)
{
    InceputBloc(t, x, y, x + (varianta == 0 ? 166 : 169), y + 30, subtire);
    t.FontUnderline = true;
    Scrie(t, x + 1, y + 1, QStringLiteral("Daca are incheiata polita de asigurare a locuintei?"));
    // With x = 25 and y = 89 this box stands at 32, 96, and the fill marks it at 33, 96. The
    // answers about the risks are 18 mm lower, at 114.
    Casuta(t, x + 7, y + 7);
    t.FontUnderline = true;
    Scrie(t, x + 12, y + 7, QStringLiteral("Nu"));
    CasutaText(t, x + 40, y + 7, QStringLiteral("Da, la societatea"));
    LiniePunctata(t, x + 73, y + 11, x + 155, y + 11);
    Scrie(t, x + 7, y + 13, QStringLiteral("Nr. polita "));
    LiniePunctata(t, x + 25, y + 17, x + 57, y + 17);
    Scrie(t, x + 60, y + 13, QStringLiteral("Valabila de la"));
    LiniePunctata(t, x + 84, y + 17, x + 105, y + 17);
    Scrie(t, x + 108, y + 13, QStringLiteral("La"));
    LiniePunctata(t, x + 115, y + 17, x + 155, y + 17);
    // Not turned off again before the block ends. DeseneazaIncalzire does not set the underline
    // before its title, so the look of that title depends on the order in which the two blocks are
    // drawn.
    t.FontUnderline = true;
    Scrie(t, x + 7, y + 19,
          QStringLiteral("Daca polita acopera riscurile obligatorii (cutremur, alunecari de teren, inundatii)?"));
    CasutaText(t, x + 7, y + 25, QStringLiteral("Nu"));
    CasutaText(t, x + 40, y + 25, QStringLiteral("Da"));
}

// Y is the line the source rows are counted from, not the top of the block: the frame starts 5 mm
// above it and the title 4 mm, so a caller must leave that room. `varianta` picks the frame's
// width and the title; the source rows are the same either way.
void DeseneazaIncalzire(PageCanvas& t, double X, double Y, int LatimeSubtire, int, int varianta)
{
    t.Line(X, Y - 5, X + (varianta == 0 ? 166 : 169), Y + 38, true);
    t.DrawWidth = LatimeSubtire;
    // A source: its line, its label, and for a supplied one the supplier's
    // and the client code's rows under it.
    struct Sursa {
        double y;
        const char* denumire;
        const char* cod; // nullptr: no supplier
        // Where the code's label starts: the long one at 22 and the short one at 47, both ahead of
        // the cells at 72.
        double xCod;
    };
    // The code row goes 5 mm under the name row, so a source with a supplier takes 10 mm (2 to 12,
    // 12 to 22) and the one without takes 6 (22 to 28). The underline is turned off here, which is
    // why the loop turns it on again for its labels.
    const auto furnizor = [&](const Sursa& s) {
        t.FontUnderline = false;
        Scrie(t, X + 57, Y + s.y, QStringLiteral("Denumire furnizor"));
        RandCelule(t, X + 90, Y + s.y, 16, 72);
        Scrie(t, X + s.xCod, Y + s.y + 5, QString::fromUtf8(s.cod));
        RandCelule(t, X + 72, Y + s.y + 5, 20, 90);
    };
    Casuta(t, X + 8, Y + 2);
    t.FontSize = 10;
    t.FontBold = true;
    Scrie(t, X + 2, Y - 4,
          varianta == 0 ? QStringLiteral("Familia/persoana singura se incalzeste cu:")
                        : QStringLiteral("Familia se incalzeste cu:"));
    // Printed in the state the insurance question leaves.
    Scrie(t, X + 14, Y + 2, QStringLiteral("ENERGIE TERMICA"));
    // This source stays out of the loop because the loop would force the underline on for its
    // label.
    furnizor({2, "ENERGIE TERMICA", "Codul titularului de contract", 22});
    for (const Sursa& s : {Sursa{12, "GAZE NATURALE", "Codul client", 47},
                           Sursa{22, "COMBUSTIBILI SOLIZI SI LICHIZI (lemne, carbuni, combustibili petrolieri)", nullptr, 0},
                           Sursa{28, "ENERGIE ELECTRICA", "Codul client", 47}}) {
        Casuta(t, X + 8, Y + s.y);
        t.FontUnderline = true;
        t.FontBold = true;
        Scrie(t, X + 14, Y + s.y, QString::fromUtf8(s.denumire));
        if (s.cod)
            furnizor(s);
    }
}

// The frame starts 7 mm below y, because the title at y - 3 and the month row at y + 2 stand above
// it.
void DeseneazaCapitolVenituri(PageCanvas& t, TipFormular tip, double x, double y, int subtire, int groasa)
{
    t.FontName = QStringLiteral("Times New Roman");
    t.FontUnderline = true;
    t.FontBold = true;
    t.FontSize = 10;
    Scrie(t, x + 1, y - 3, EsteCerere(tip) ? QStringLiteral("Cap. 5.") : QStringLiteral("Cap. 4."));
    t.FontUnderline = false;
    Scrie(t, x + 13, y - 3,
          QStringLiteral("In acest Capitol se vor completa datele privind toate veniturile si bunurile "
                         "familiei/persoanei singure"));
    Scrie(t, x, y + 2, QStringLiteral("indreptatite in luna"));
    LiniePunctata(t, x + 28, y + 5, x + 63, y + 5);
    t.DrawWidth = groasa;
    t.Line(x - 2, y + 7, x + 168, y + 88, true);
    t.DrawWidth = subtire;
    t.FontBold = false;
    t.FontSize = 8;
    // One element is one printed line. Neighbouring literals with no comma between them are joined
    // into one, so adding or losing a comma changes the number of lines. The text has diacritics,
    // hence fromUtf8 below.
    static const char* const lege[] = {
        "În conformitate cu prevederile art. 8 alin (1) din legea nr.416/2001, „La stabilirea venitului net lunar al "
        "familiei sau, după caz, al",
        "persoanei singure se iau în considerare toate veniturile pe care membrii acesteia le-au realizat în luna "
        "anterioară depunerii",
        "cererii, inclusiv cele care provin din drepturi de asigurări sociale de stat, asigurări de somaj, "
        "indemnizatii, alocatii si ajutoare cu",
        "caracter permanent, indiferent de bugetul din care se suportă, obligatii legale de întretinere si alte "
        "creante legale, cu exceptia",
        "alocatiei pentru sustinerea familiei , prevăzută de Legea nr. 277/2010, republicată, cu modificările si "
        "completările ulterioare, a",
        "alocatiei de stat pentru copii , prevăzută de Legea nr. 61/1993, republicată, cu modificările si "
        "completările ulterioare, a",
        "bugetului personal complementar prevăzut de Legea nr. 448/2006 privind protectia si promovarea drepturilor "
        "persoanelor cu",
        "handicap, republicată, cu modificările si completările ulterioare, a ajutoarelor de stat acordate în baza "
        "Ordonantei Guvernului",
        "nr. 14/2010 privind măsuri financiare pentru reglementarea ajutoarelor de stat acordate producătorilor "
        "agricoli, începând cu anul",
        "2010, aprobată cu modificări și completări prin Legea nr. 74/2010, cu completările ulterioare, a burselor "
        "scolare , a sumelor",
        "acordate în baza art. 51 alin. (2) din Legea educatiei nationale nr. 1/2011 , cu modificările si "
        "completările ulterioare, a",
        "stimulentului educational oferit, conform prevederilor Legii nr. 248/2015, cu modificările ulterioare, sub "
        "formă de tichet social",
        "pentru stimularea participării în învătământul prescolar a copiilor proveniti din familii defavorizate, a "
        "sprijinului financiar",
        "prevăzut de Hotărârea Guvernului nr. 1.488/2004 privind aprobarea criteriilor si a cuantumului sprijinului "
        "financiar ce se",
        "acordă elevilor în cadrul Programului national de protectie socială  , cu modificările si completările",
        "ulterioare, a sumelor acordate în baza Programului national de protectie socială  prevăzut de",
        "Hotărârea Guvernului nr. 1.062/2012 privind modalitatea de subventionare de către stat a costurilor pentru "
        "elevii care",
        "frecventează învătământul profesional, precum si veniturile obtinute din activitătile cu caracter ocazional "
        "desfăsurate de",
        "zilieri în conditiile Legii nr. 52/2011 privind exercitarea unor activităti cu caracter ocazional "
        "desfăsurate de zilieri, republicată.”",
    };
    // The bound is the number of elements in `lege` and must change with it. The last line lands
    // at y + 8 + 72 = y + 80, inside the frame that closes at y + 88.
    for (int i = 0; i < 19; ++i)
        Scrie(t, x + 2, y + 8 + 4 * i, QString::fromUtf8(lege[i]));
}

// Repeats, as fixed numbers, the places where the drawing routines put their boxes. Without an
// application record it returns before the first mark, with just the font changed.
void CompleteazaPagina6(PageCanvas& t, const ContextTiparire& ctx, double x, double y, const CrestereModele& modele)
{
    t.FontSize = 11;
    t.FontName = QStringLiteral("MS Sans Serif");
    const std::optional<Inregistrare>& cerere = ctx.date().Cerere;
    if (!cerere)
        return;
    const Inregistrare& c = *cerere;
    Cerere12::BifeazaCod(t, x, y, c.integer(QStringLiteral("GospodLoc")), {{1, 30, 23}, {2, 111, 23}});
    // Codes 7 and 8 share the row at 59.25. The growth is looked up by row index, so code 8 is
    // first cut to 7: it lands at 59.25 + inainte(6), while code 3 lands at 42.25 + inainte(2).
    static const double yLocuinta[] = {34, 38, 42.25, 46.5, 50.75, 55, 59.25, 59.25};
    // Several dwelling codes give several marks. A code outside 1 to 8 is skipped, since it would
    // index past the table.
    for (const qint64 cod : ctx.date().Locuinte) {
        if (cod >= 1 && cod <= 8)
            Bifeaza(t, x + 32, y + yLocuinta[cod - 1] + modele.inainte(static_cast<int>(std::min<qint64>(cod, 7)) - 1));
    }
    // Five rooms or more share the last box: 7 rooms give index min(7, 5) - 1 = 4, which is 55.
    // Zero or less leaves the boxes unmarked.
    const qint64 camere = c.integer(QStringLiteral("NrCamere"));
    if (camere >= 1) {
        static const double yCamere[] = {38, 42.25, 46.5, 50.75, 55};
        Bifeaza(t, x + 91 + DeplasareCamere, y + yCamere[std::min<qint64>(camere, 5) - 1]);
    }
    t.FontSize = 10;
    // Marked before y is moved, because the legal regime block is drawn without the growth.
    Cerere12::BifeazaCod(t, x, y, c.integer(QStringLiteral("RegimJuridLoc")), {{1, 137, 34}, {2, 137, 39}});
    Cerere12::BifeazaCod(t, x, y, c.integer(QStringLiteral("TipDobandire")), {{1, 137, 54}, {2, 137, 59}});
    // The blocks under the models stand lower by their rows' growth.
    y += modele.total();
    Cerere12::BifeazaCod(t, x, y, c.integer(QStringLiteral("TipLocuinta")), {{1, 32, 72}, {2, 32, 81}});
    // Without a policy the company, the number, the dates and the question about the risks stay
    // empty.
    if (!c.boolean(QStringLiteral("Polita"))) {
        Bifeaza(t, x + 33, y + 96);
    } else {
        Bifeaza(t, x + 66.25, y + 96);
        // On the dotted lines of the insurance block (x 98 to 180 and 50 to 82).
        Cerere12::ScrieInCasute(t, TextCamp(c, QStringLiteral("SocietatePolita")), x + 98, y + 95, 3, false, 27);
        Cerere12::ScrieInCasute(t, TextCamp(c, QStringLiteral("NrPolita")), x + 50, y + 101, 3, false, 10);
        Cerere12::ScrieInCasute(t, TextData(c.date(QStringLiteral("DataStartPolita"))), x + 110, y + 101, 2, false);
        Cerere12::ScrieInCasute(t, TextData(c.date(QStringLiteral("DataStopPolita"))), x + 143, y + 101, 2, false);
        if (c.boolean(QStringLiteral("AcoperaRiscuri")))
            Bifeaza(t, x + 66.25, y + 114);
        else
            Bifeaza(t, x + 33, y + 114);
    }
    // The rows follow DeseneazaIncalzire, whose Y is 126 before the growth: adding 2, 12, 22 and
    // 28 gives 128, 138, 148 and 154. A source moved there must be moved here too.
    Cerere12::BifeazaCod(t, x, y, c.integer(QStringLiteral("TipIncalzire")),
                         {{1, 34, 128}, {2, 34, 138}, {3, 34, 148}, {4, 34, 154}});
}

} // namespace kestrova::Cerere67
