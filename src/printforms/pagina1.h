#pragma once
// Page 1 of the application form and of the social inquiry: its blocks and its fill.

#include "printforms/cerere12.h"

namespace kestrova::Cerere12 {

void TiparestePag1(PageCanvas& tinta, ContextTiparire& ctx);
// ---- drawers of page 1 ----
// The labels "Nr dosar" / "Data cerere" (also on page 1 of the modification form).
void DeseneazaNrDosarData(PageCanvas& tinta, double x, double y, int subtire, int groasa, TipFormular tipFormular);
// The framed header of the forms' first pages: the town hall and the agency,
// the logos placed from the page module's origin (origineX, origineY).
void DeseneazaCasetaAntet(PageCanvas& tinta, const ContextTiparire& ctx, double x, double y, double origineX,
                          double origineY, int subtire, int groasa);
void DeseneazaAntet(PageCanvas& tinta, const ContextTiparire& ctx, double x, double y, int subtire, int groasa,
                    TipFormular tipFormular);
void DeseneazaSolicitant(PageCanvas& tinta, double x, double y, int subtire, int groasa, TipFormular tipFormular);
// The citizenship question under the identity rows of a person (bold on
// entry; plain afterwards).
void DeseneazaCetatenie(PageCanvas& tinta, double x, double y);
void DeseneazaTipuriActe(PageCanvas& tinta, double x, double y, int subtire, int groasa);
// `crestere`: the room the residence's values take under their lines.
void DeseneazaResedinta(PageCanvas& tinta, double x, double y, int subtire, int groasa, TipFormular tipFormular,
                        double crestere = 0);
// ---- fills of page 1 ----
// The room the family's address takes past its rows (ScrieDomiciliu) and
// the room the residence abroad takes under its lines.
struct CresteriPagina1 {
    CrestereRanduri domiciliu;
    double resedinta = 0;
};
CresteriPagina1 CompleteazaPagina1(PageCanvas& tinta, const ContextTiparire& ctx, double x, double y,
                                   TipFormular tipFormular);
// Where those values start: a blank after the longer label.
double XValoriNrDosar(PageCanvas& tinta, double xEtichete);
// Returns how much lower a long locality or country abroad, in more lines
// under its own, makes the block's end.
double CompleteazaResedinta(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y,
                            TipFormular tipFormular);

} // namespace kestrova::Cerere12
