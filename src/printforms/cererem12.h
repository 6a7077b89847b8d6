#pragma once
// Page 1 of the modification form: the header with its logos and titles,
// chapter I (the applicant), the capacity boxes, the heading and blocks of
// chapter II (the entitled person), and its fill. The name and identity
// boxes and the chapter II heading are also drawn by the form's later pages.

#include "platform/canvas/pagecanvas.h"
#include "printforms/cerere12.h"
#include "printforms/contexttiparire.h"

namespace kestrova::CerereM12 {


void TiparestePagM1(PageCanvas& t, ContextTiparire& ctx);

// ---- drawers ----
void DeseneazaAntetM(PageCanvas& t, const ContextTiparire& ctx, double X, double Y, int subtire, int groasa);
// `nrMembru` above 0 is printed before the box ("3.").
void DeseneazaNumeCNP(PageCanvas& t, int nrMembru, double X, double Y, int subtire, int groasa);
void DeseneazaActIdentitate(PageCanvas& t, double X, double Y, int subtire, int groasa);
// `crestere`: the room the family's address takes past its rows (CompleteazaDomiciliu).
void DeseneazaDomiciliu(PageCanvas& t, double X, double Y, int subtire, int groasa,
                        const Cerere12::CrestereRanduri& crestere = {});
// The three capacity boxes, all above Y.
void DeseneazaCalitate(PageCanvas& t, double X, double Y, int subtire, int groasa);
// "Cap. II - Depun prezenta cerere pentru persoana îndreptatita" in the font
// name and size in force; leaves bold on.
void DeseneazaCap2(PageCanvas& t, double X, double Y, int subtire, int groasa);

// ---- fill ----
// The room each of the two addresses (chapter I, chapter II) takes past its rows.
struct CresteriPagina1M {
    Cerere12::CrestereRanduri cap1, cap2;
};
CresteriPagina1M CompleteazaPagina1M(PageCanvas& t, const ContextTiparire& ctx, double X, double Y);
void CompleteazaNrDosar(PageCanvas& t, const Inregistrare& cerere, double X, double Y);
void CompleteazaIdentitate(PageCanvas& t, const ListeFormular& liste, const Inregistrare& titular, double X, double Y);
// A row whose text takes more than two lines pushes the rows under it down:
// returns that room.
Cerere12::CrestereRanduri CompleteazaDomiciliu(PageCanvas& t, const Inregistrare& cerere, double X, double Y);
void BifeazaCalitate(PageCanvas& t, const Inregistrare& cerere, double X, double Y);

} // namespace kestrova::CerereM12
