#include "printforms/cerere8910.h"

namespace kestrova::Cerere8910 {

void TiparestePag8(PageCanvas&, ContextTiparire&) {}
void TiparestePag9(PageCanvas&, ContextTiparire&) {}
void TiparestePag10(PageCanvas&, ContextTiparire&) {}
void TiparestePag11(PageCanvas&, ContextTiparire&) {}

} // namespace kestrova::Cerere8910
