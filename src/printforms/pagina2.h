#pragma once
// Page 2 of the application form and of the social inquiry: civil status, assistance rights, its fill.

#include "printforms/cerere12.h"

namespace kestrova::Cerere12 {

void TiparestePag2(PageCanvas& tinta, ContextTiparire& ctx);
// ---- page 2 ----
void DeseneazaAntetPag2(PageCanvas& tinta, double x, double y, int subtire, int groasa, TipFormular tipFormular);
void DeseneazaStareCivila(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaDrepturiAsistenta(PageCanvas& tinta, double x, double y, int subtire, int groasa);
// The room the family's address (ScrieDomiciliu) and the periods abroad
// (ScrieLocuitStrainatate, ScrieLucratStrainatate) take past their rows.
struct CresteriPagina2 {
    CrestereRanduri domiciliu, locuit, lucrat;
};
CresteriPagina2 CompleteazaPagina2(PageCanvas& tinta, const ContextTiparire& ctx, double y);
void ScrieStareCivila(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);
void ScrieDrepturiAsistenta(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);

} // namespace kestrova::Cerere12
