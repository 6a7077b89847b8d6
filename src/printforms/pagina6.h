#pragma once
// Page 6, the dwelling page: its chapters and its fill.

#include "printforms/blocurilocuinta.h"
#include "printforms/cerere67.h"

namespace kestrova::Cerere67 {

void TiparestePag6(PageCanvas& tinta, ContextTiparire& ctx);
// ---- blocks of page 6 ----
// `crestere`: how much taller the model rows made the chapter's frame.
void DeseneazaCapitolLocuinta(PageCanvas& tinta, TipFormular tipFormular, double x, double y, int subtire, int groasa,
                              double crestere = 0);
void DeseneazaCapitolVenituri(PageCanvas& tinta, TipFormular tipFormular, double x, double y, int subtire, int groasa);
// `modele`: the model rows' growth (MasoaraModele); the marks under them move down by it.
void CompleteazaPagina6(PageCanvas& tinta, const ContextTiparire& ctx, double x, double y,
                        const CrestereModele& modele = {});

} // namespace kestrova::Cerere67
