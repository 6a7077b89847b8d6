#pragma once
// The lists of applications by state and of the children turning 18 and 7,
// built in the list frame (cadrulista.h) for the grid or a workbook.

#include "reports/raport.h"

namespace kestrova::rapoarte {

// Applications by state code: 0 all, 2 in payment (states 2, 6, 7, 8), any
// other one state; the family type and the member rows from the options.
bool CereriStare(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o, int stare);
// The members turning 18 in the month after the working month (grid version
// for both media).
bool Copii18Ani(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o);
// The persons whose CNP gives the working month of the working year less seven.
bool Copii7Ani(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o);
// The same list where only a CNP of 13 characters or more counts: a Null or
// shorter one never matches (the second reports window's export).
bool Copii7AniCnpIntreg(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o);

} // namespace kestrova::rapoarte
