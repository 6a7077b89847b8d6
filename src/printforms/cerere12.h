#pragma once
// The first pages' shared pieces: one character a box, the option mark,
// the code marks, and the blocks more than one page draws. Pages 1 and 2,
// the person-field writers and the person blocks have their own headers
// (pagina1.h, pagina2.h, scriitori.h, blocuripersoana.h).
//
// A drawer draws one block at (x, y) mm and takes the pen widths thin,
// thick; a writer writes one kind of data from an open row at (x, y). The
// canvas keeps its font and pen from one block to the next, so the order of
// the calls is part of a page's look.

#include "platform/canvas/pagecanvas.h"
#include "printforms/dateformular.h"
#include "printforms/contexttiparire.h"
#include "printforms/formular.h"

#include <array>
#include <initializer_list>

namespace kestrova::Cerere12 {

// Writes the text one character per box of `pas` mm at y: left to right
// from x, or with `directie` right-aligned so that the last character stands
// at x. The empty text draws nothing and leaves the position alone.
// `casute` is the number of boxes of the row (0: not bounded). In the forms'
// boxes (4.5 mm) a letter too wide for its box makes the row smaller, never
// below MarimeMinima (a letter still too wide there stands in the middle of
// its box, clear of both edges). A longer text stays inside the same boxes,
// a few characters to a box (GrupePeCasute), smaller so that no character
// reaches a box's edge; where that would go below MarimeMinima, the boxes are
// filled in order, as many characters to a box as it holds, or the text
// takes two lines over them (more when two do not hold it), the earlier
// ones above the row's base line. A smaller pitch is a dotted line: a
// longer text is one run over the row's length, smaller when needed, never
// below MarimeMinima. The font is left as it was.
// `decalaj` is how far right of its box's left edge the row writes a
// character (1 mm on most rows of the forms).
// `loc` is the room past the row (LocValoare): a dotted line's text that
// does not fit at the least size runs on and wraps in it as ScrieValoare
// writes it; a row of boxes fills, left to right, the free room up to
// `loc.capat` as further boxes before it takes two lines, and takes more
// lines above the row when two do not hold it. Returns the number of lines.
int ScrieInCasute(PageCanvas& tinta, const QString& text, double x, double y, double pas, bool directie,
                  int casute = 0, double decalaj = 1, const LocValoare& loc = {});
// How much lower, in mm, the rows of a block of box rows stand because a
// row took more lines than the two its room holds: `randuri[i]` is the room
// added above row i; a row stands lower by the room added above it and
// above every row before it, what follows the block by all of it.
struct CrestereRanduri {
    std::array<double, 5> randuri{};
    double pana(int rand) const;
    double total() const { return pana(static_cast<int>(randuri.size()) - 1); }
    // Row `rand` took `linii` lines at the canvas's least size, where its
    // room holds `incap` (the first row of a block, under its frame, one).
    void adauga(const PageCanvas& tinta, int rand, int linii, int incap = 2);
};
// The option mark "X" at (x, y).
void Bifeaza(PageCanvas& tinta, double x, double y);
// The place of one code among a question's boxes, from its corner.
struct LocCod {
    qint64 cod;
    double dx, dy;
};
// Marks the box of `cod`; false (and no mark) for a code that has none.
bool BifeazaCod(PageCanvas& tinta, double x, double y, qint64 cod, std::initializer_list<LocCod> locuri);

void DeseneazaActIdentitate(PageCanvas& tinta, double x, double y, int subtire, int groasa);
// `crestere`: the room the family's address takes past its rows (ScrieDomiciliu).
void DeseneazaDomiciliu(PageCanvas& tinta, double x, double y, int subtire, int groasa,
                        const CrestereRanduri& crestere = {});
// Moves y 6 mm lower on the inquiry kinds (written back).
void DeseneazaCalitate(PageCanvas& tinta, double x, double& y, int subtire, int groasa, TipFormular tipFormular);

// The dossier number and the application date beside the labels "Nr dosar" /
// "Data cerere" whose left edge is xEtichete.
void CompleteazaNrDosar(PageCanvas& tinta, const ContextTiparire& ctx, const Inregistrare& recFamilie, double xEtichete,
                        double y);
void BifeazaCalitate(PageCanvas& tinta, const Inregistrare& recFamilie, double x, double y, TipFormular tipFormular);

} // namespace kestrova::Cerere12
