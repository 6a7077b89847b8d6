#pragma once
// Pages 8 to 11 of the application form and of the social inquiry: the
// income tables, their totals and the goods check-list.

#include "platform/canvas/pagecanvas.h"
#include "printforms/contexttiparire.h"

namespace kestrova::Cerere8910 {

void TiparestePag8(PageCanvas& tinta, ContextTiparire& ctx);
void TiparestePag9(PageCanvas& tinta, ContextTiparire& ctx);
void TiparestePag10(PageCanvas& tinta, ContextTiparire& ctx);
void TiparestePag11(PageCanvas& tinta, ContextTiparire& ctx);

} // namespace kestrova::Cerere8910
