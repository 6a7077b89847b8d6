#pragma once
// The centralised situation of the beneficiaries ("Lista toti beneficiarii"):
// every application in the payment states with its holder and the members of
// its family, one numbered row per person, in the grid or as a workbook.

#include "reports/raport.h"

#include <QStringList>

namespace kestrova::rapoarte {

bool SituatieCentralizata(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o);

} // namespace kestrova::rapoarte
