#pragma once
// The family chapter: page 3 (heading, the partner and the first child),
// the further children pages (three children each) and the other-adults
// pages (two adults each).

#include "platform/canvas/pagecanvas.h"
#include "printforms/dateformular.h"
#include "printforms/cerere12.h"
#include "printforms/contexttiparire.h"

namespace kestrova::Cerere345 {


void TiparestePag3(PageCanvas& tinta, ContextTiparire& ctx);
// A children page; `pagina` is its 0-based index in the form.
void TiparestePagCopii(PageCanvas& tinta, ContextTiparire& ctx, int pagina);
// An other-adults page after the last children page `ultimaPagCopii`.
void TiparestePagMajori(PageCanvas& tinta, ContextTiparire& ctx, int pagina, int ultimaPagCopii);

// The room an adult's periods and countries abroad take past their rows:
// the lived-abroad block's pushes the blocks under it down, both together
// the block's end.
struct CrestereMajor {
    Cerere12::CrestereRanduri locuit, lucrat;
    double total() const { return locuit.total() + lucrat.total(); }
};

// ---- blocks ----
// `crestere`: the room the adult's data take (nothing on a blank form).
void DeseneazaBlocMajor(PageCanvas& tinta, int nrPersoana, double x, double y, int subtire, int groasa,
                        const CrestereMajor& crestere = {});
// How much lower, in mm, a child's school and its locality push what
// follows them in the child block: the school's further lines the
// locality's line, both together the rest of the block.
struct CrestereScoala {
    double scoala = 0;
    double localitate = 0;
    double total() const { return scoala + localitate; }
};
// `crestere`: the room the child's school takes (nothing on a blank form).
void DeseneazaBlocCopil(PageCanvas& tinta, int nrPersoana, double x, double y, int subtire, int groasa,
                        const CrestereScoala& crestere = {});
void DeseneazaIdentitateCopil(PageCanvas& tinta, int nrPersoana, double x, double y, int subtire, int groasa);
void DeseneazaRelatieCopil(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaSituatieScolaraCopil(PageCanvas& tinta, double x, double y, int subtire, int groasa,
                                   const CrestereScoala& crestere = {});
void DeseneazaDrepturiAsistentaCopil(PageCanvas& tinta, double x, double y, int subtire, int groasa);

// ---- data ----
// Returns the room the partner's data take (CrestereMajor).
CrestereMajor CompleteazaPagina3(PageCanvas& tinta, const ContextTiparire& ctx, double x, double y);
// Child (other adult) number `nrPersoana`, counted from 1 in the order of
// the application editor, at the point given; nothing when there is none.
void CompleteazaCopil(PageCanvas& tinta, const ContextTiparire& ctx, int nrPersoana, double x, double y);
CrestereMajor CompleteazaMajor(PageCanvas& tinta, const ContextTiparire& ctx, int nrPersoana, double x, double y);
CrestereMajor ScrieMembruMajor(PageCanvas& tinta, const ListeFormular& liste, const Inregistrare& recPersoana, double x,
                               double y);
void ScrieMembruCopil(PageCanvas& tinta, const ListeFormular& liste, const Inregistrare& recPersoana, double x, double y);
void ScrieRelatieCopil(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);
// The school and its locality each on its dotted line, or, when one does
// not fit it at the least size a form prints, on to the block's frame and
// in more lines; returns the room they took past their lines.
CrestereScoala ScrieSituatieScolaraCopil(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);
// The same room, measured without writing (the canvas's font as the child
// is written in).
CrestereScoala MasoaraScoala(const PageCanvas& tinta, const Inregistrare& recPersoana);
void ScrieDrepturiAsistentaCopil(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);

} // namespace kestrova::Cerere345
