#pragma once
// The person-field writers the first pages and the member pages share: each writes one kind of data from an open row at (x, y).

#include "printforms/cerere12.h"

namespace kestrova::Cerere12 {

// ---- person-field writers (pages 1, 2 and the member pages) ----
// `blocPersoana` true for the person blocks of page 2 and the member pages.
void ScrieIdentitate(PageCanvas& tinta, const ListeFormular& liste, const Inregistrare& recPersoana, double x, double y, bool blocPersoana);
// `decalaj`: how far right of its box's left edge a character stands (page 2 writes 0.5 mm further right).
// A row whose text takes more than two lines pushes the rows under it down:
// returns that room, for the block's frame and what follows it.
CrestereRanduri ScrieDomiciliu(PageCanvas& tinta, const Inregistrare& recFamilie, double x, double y,
                               double decalaj = 1);
void ScrieStudii(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);
void ScrieOcupatie(PageCanvas& tinta, const ListeFormular& liste, const Inregistrare& recPersoana, double x, double y);
// A period or country longer than its dotted line runs on, then takes more
// lines under its row; returns the room that takes: the first row's pushes
// the second row down, both what follows the block.
CrestereRanduri ScrieLucratStrainatate(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);
CrestereRanduri ScrieLocuitStrainatate(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);
void ScrieVenit(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);
void ScrieDizabilitate(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);

} // namespace kestrova::Cerere12
