#include "heating/statistica.h"

namespace kestrova::incalzire {

void AfisAnexa4(std::uint8_t, StareAnexa4&) {}

void ExportAnexa4(std::uint8_t, StareAnexa4&) {}

} // namespace kestrova::incalzire
