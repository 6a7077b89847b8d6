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

#include <initializer_list>

namespace kestrova::Cerere12 {

// Writes the text one character per box of `pas` mm at y: left to right
// from x, or with `directie` right-aligned so that the last character stands
// at x. The empty text draws nothing and leaves the position alone.
// `casute` is the number of boxes of the row (0: not bounded). In the forms'
// boxes (4.5 mm) a longer text stays inside the same boxes, a few characters
// to a box (GrupePeCasute), smaller so that no character reaches a box's
// edge, and a letter too wide for its box makes the row smaller; where that
// would go below the least size a form prints (MarimeMinima), the boxes are
// filled in order, as many characters to a box as it holds, or the text
// takes two lines over them, the first above the row's base line. A smaller
// pitch is a dotted line: a longer text is one run over the row's length,
// smaller when needed. The font is left as it was.
// `decalaj` is how far right of its box's left edge the row writes a
// character (1 mm on most rows of the forms).
void ScrieInCasute(PageCanvas& tinta, const QString& text, double x, double y, double pas, bool directie,
                   int casute = 0, double decalaj = 1);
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
void DeseneazaDomiciliu(PageCanvas& tinta, double x, double y, int subtire, int groasa);
// Moves y 6 mm lower on the inquiry kinds (written back).
void DeseneazaCalitate(PageCanvas& tinta, double x, double& y, int subtire, int groasa, TipFormular tipFormular);

// The dossier number and the application date beside the labels "Nr dosar" /
// "Data cerere" whose left edge is xEtichete.
void CompleteazaNrDosar(PageCanvas& tinta, const ContextTiparire& ctx, const Inregistrare& recFamilie, double xEtichete,
                        double y);
void BifeazaCalitate(PageCanvas& tinta, const Inregistrare& recFamilie, double x, double y, TipFormular tipFormular);

} // namespace kestrova::Cerere12
