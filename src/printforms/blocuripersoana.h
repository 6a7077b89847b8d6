#pragma once
// The blocks of one person's data the member pages draw: personal data, abroad, studies, occupation, incomes, disability.

#include "printforms/cerere12.h"

namespace kestrova::Cerere12 {

// ---- person-block drawers (page 2 and the member pages) ----
// `nrPersoana` 0 prints no number.
void DeseneazaDatePersonale(PageCanvas& tinta, int nrPersoana, double x, double y, int subtire, int groasa);
// `crestere`: the room the periods and countries take past their two rows
// (ScrieLocuitStrainatate, ScrieLucratStrainatate).
void DeseneazaLocuitAfara(PageCanvas& tinta, double x, double y, int subtire, int groasa,
                          const CrestereRanduri& crestere = {});
void DeseneazaLucratAfara(PageCanvas& tinta, double x, double y, int subtire, int groasa,
                          const CrestereRanduri& crestere = {});
void DeseneazaStudii(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaOcupatie(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaVenituriTotale(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaDizabilitate(PageCanvas& tinta, double x, double y, int subtire, int groasa);

} // namespace kestrova::Cerere12
