// The empty structure of a person block: identity, lived and worked abroad,
// schooling, occupation, income and disability (page 2 and the adult
// blocks of the member pages).

#include "printforms/blocuripersoana.h"
#include "printforms/pagina1.h"
#include "printforms/cerere12.h"
#include "printforms/formular.h"

namespace kestrova::Cerere12 {

namespace {

// Every block begins alike: its frame in the width in force, then the thin
// width and Times New Roman bold 10.
void Inceput(PageCanvas& t, double x, double y, double sus, double jos, int subtire)
{
    // `sus` and `jos` are offsets from the block's y, so a frame may begin below the corner the
    // caller gives; its width is 169 mm in every block.
    InceputBloc(t, x, y + sus, x + 169, y + jos, subtire);
}

// Both abroad blocks come from here and differ only in their question. With no growth in `c` the
// frame runs from y + 2 to y + 20 and holds two rows 6 mm apart.
void Strainatate(PageCanvas& t, double x, double y, int subtire, const QString& intrebare, const CrestereRanduri& c)
{
    // The bottom edge takes the whole growth, including the room below the second row, so the
    // frame still closes under the last dotted line.
    Inceput(t, x, y, 2, 20 + c.total(), subtire);
    t.FontItalic = false;
    Scrie(t, x + 3, y + 3, intrebare);
    Casuta(t, x + 77, y + 3);
    t.FontUnderline = true;
    Scrie(t, x + 82, y + 3, QStringLiteral("Nu"));
    CasutaCuText(t, x + 7, y + 12, QStringLiteral("Da,"));
    t.FontUnderline = false;
    t.FontBold = false;
    // Two strokes meet at (x + 19, y + 14) and open to the right, tying "Da," to both period rows.
    t.Line(x + 22, y + 9, x + 19, y + 14);
    t.Line(x + 19, y + 14, x + 22, y + 19);
    // A row whose values took more lines pushes the second row down; its
    // dotted lines stand under the last of them.
    for (int rand = 0; rand < 2; ++rand) {
        // The label moves by the room added above its own row, the dotted line also by the room
        // added above the next one, which is this row's own extra lines. With `randuri` {0, 3},
        // row 0 keeps its label at y + 9 and has its line at y + 15; row 1 has them at y + 18 and
        // y + 21, and the frame ends at y + 23.
        const double sus = y + 6 * rand + c.pana(rand), linie = y + 12 + 6 * rand + c.pana(rand + 1);
        Scrie(t, x + 23, sus + 9, QStringLiteral("In perioada anilor"));
        LiniePunctata(t, x + 50, linie, x + 95, linie);
        Scrie(t, x + 100, sus + 9, QStringLiteral("Tara"));
        LiniePunctata(t, x + 110, linie, x + 155, linie);
    }
}

} // namespace

// The frame begins 13 mm under y, so the space above it is left to the caller.
void DeseneazaDatePersonale(PageCanvas& t, int nrPersoana, double x, double y, int subtire, int)
{
    Inceput(t, x, y, 13, 40, subtire);
    t.FontUnderline = false;
    if (nrPersoana > 0) {
        t.FontSize = 20;
        Scrie(t, x + 5, y + 15, QString::number(nrPersoana) + QLatin1Char('.'));
        // The canvas keeps its font, so the size goes back to 10 before the row labels are
        // written.
        t.FontSize = 10;
    }
    RanduriEtichetate(t, x, y,
                      {{16, 16, "Numele", 28, 16, 31, 140},
                       {16, 20, "Prenumele", 32.5, 21, 30, 135.5},
                       {5, 26, "Cod numeric personal", 40, 26, 16, 72.25}});
    DeseneazaCetatenie(t, x, y);
}

void DeseneazaLocuitAfara(PageCanvas& t, double x, double y, int subtire, int, const CrestereRanduri& c)
{
    Strainatate(t, x, y, subtire, QStringLiteral("Daca a locuit in afara tarii in ultimii 2 ani?"), c);
}

void DeseneazaLucratAfara(PageCanvas& t, double x, double y, int subtire, int, const CrestereRanduri& c)
{
    Strainatate(t, x, y, subtire, QStringLiteral("Daca a lucrat in afara tarii in ultimii 2 ani?"), c);
}

void DeseneazaStudii(PageCanvas& t, double x, double y, int subtire, int)
{
    Inceput(t, x, y, 0, 7, subtire);
    t.FontItalic = false;
    Scrie(t, x + 3, y + 2, QStringLiteral("Situatia scolara?"));
    CasuteOptiuni(t, x, y, {{40, 2, "Fara studii"}, {74, 2, "Generale"}, {108, 2, "Medii"}, {140, 2, "Superioare"}});
    // Left off for whatever is drawn next, since the canvas carries the underline over.
    t.FontUnderline = false;
}

void DeseneazaOcupatie(PageCanvas& t, double x, double y, int subtire, int)
{
    Inceput(t, x, y, 2, 18, subtire);
    Scrie(t, x + 2, y + 8, QStringLiteral("Situatia profesionala?"));
    // Two rows of options, at y + 3 and y + 8, in the same four columns as the schooling block.
    CasuteOptiuni(t, x, y,
                  {{40, 3, "salariat"}, {40, 8, "independent"}, {74, 3, "pensionar"}, {74, 8, "lucrator agricol"},
                   {108, 3, "somer"}, {108, 8, "lucrator ocazional"}, {140, 3, "student"}, {140, 8, "elev"}});
    // "Altele" and its dotted line form a third row, written without underline.
    t.FontUnderline = false;
    Scrie(t, x + 41, y + 13, QStringLiteral("Altele"));
    LiniePunctata(t, x + 52, y + 17, x + 155, y + 17);
}

void DeseneazaVenituriTotale(PageCanvas& t, double x, double y, int subtire, int)
{
    Inceput(t, x, y, 0, 7, subtire);
    t.FontItalic = false;
    Scrie(t, x + 3, y + 2, QStringLiteral("Venituri totale realizate in luna anterioara depunerii cererii?"));
    RandCelule(t, x + 120, y + 2.5, 4, 18);
    Scrie(t, x + 141, y + 1.5, QStringLiteral("lei"));
}

void DeseneazaDizabilitate(PageCanvas& t, double x, double y, int subtire, int)
{
    Inceput(t, x, y, 0, 7, subtire);
    t.FontItalic = false;
    Scrie(t, x + 3, y + 2, QStringLiteral("Grad de dizabilitate?"));
    Casuta(t, x + 40, y + 2);
    // The underline stays on through the "Da" answer and past the end of the block.
    t.FontUnderline = true;
    Scrie(t, x + 45, y + 2, QStringLiteral("Nu"));
    CasutaCuText(t, x + 74, y + 2, QStringLiteral("Da (se vor atasa acte doveditoare)"));
}

} // namespace kestrova::Cerere12
