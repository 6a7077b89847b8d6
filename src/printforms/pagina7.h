#pragma once
// Page 7, the first income page: its income rows and its fill.

#include "printforms/cerere67.h"

namespace kestrova::Cerere67 {

void TiparestePag7(PageCanvas& tinta, ContextTiparire& ctx);
// ---- page 7 ----
void DeseneazaVenituri1La7(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaVenituri8La20(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void CompleteazaPagina7(PageCanvas& tinta, const ContextTiparire& ctx, double x, double y);

} // namespace kestrova::Cerere67
