#pragma once
// Page 6, the dwelling page: its chapters and its fill.

#include "printforms/cerere67.h"

namespace kestrova::Cerere67 {

void TiparestePag6(PageCanvas& tinta, ContextTiparire& ctx);
// ---- blocks of page 6 ----
void DeseneazaCapitolLocuinta(PageCanvas& tinta, TipFormular tipFormular, double x, double y, int subtire, int groasa);
void DeseneazaCapitolVenituri(PageCanvas& tinta, TipFormular tipFormular, double x, double y, int subtire, int groasa);
void CompleteazaPagina6(PageCanvas& tinta, const ContextTiparire& ctx, double x, double y);

} // namespace kestrova::Cerere67
