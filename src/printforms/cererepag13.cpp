#include "printforms/cererepag13.h"

namespace kestrova::CererePag13 {

void TiparestePag12(PageCanvas&, ContextTiparire&) {}
void TiparestePag13(PageCanvas&, ContextTiparire&) {}
void TiparesteAngajament(PageCanvas&, ContextTiparire&) {}

} // namespace kestrova::CererePag13
