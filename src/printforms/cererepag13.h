#pragma once
// The closing pages: payment mode, declaration and documents handed in
// (page 12), the closing page of the social inquiry (page 13) and the
// payment commitment.

#include "platform/canvas/pagecanvas.h"
#include "printforms/contexttiparire.h"

namespace kestrova::CererePag13 {

void TiparestePag12(PageCanvas& tinta, ContextTiparire& ctx);
void TiparestePag13(PageCanvas& tinta, ContextTiparire& ctx);
void TiparesteAngajament(PageCanvas& tinta, ContextTiparire& ctx);

} // namespace kestrova::CererePag13
