#pragma once
// The list of the members ("Lista membrii"): the holder of every application
// in payment, then the other members of the application by name, numbered in
// one run. The grid version stands in the list frame (cadrulista.h); the
// workbook has a head, address form and frame of its own and no footer.

#include "reports/raport.h"

namespace kestrova::rapoarte {

bool ListaMembrii(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o);

} // namespace kestrova::rapoarte
