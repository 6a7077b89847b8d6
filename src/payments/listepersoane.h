#pragma once
// The two lists of the second reports window: the persons (holders) of the
// applications of a state in the grid, and the children turning seven in
// the working month as a workbook.

#include "reports/raport.h"

namespace kestrova::plati {

// The holders of the applications of `codStare` (0 every application, 2
// those with a current right: states 2, 6, 7 and 8, any other that one
// state), narrowed by o.tipCerere (1 or 2) and ordered by o.ordine0 and
// o.ordine1, one numbered row each, under the lists' heading "LISTA" /
// "persoanelor" and above the social worker's footer. False when the clerk
// cancelled (the sheet is then empty). Database failures throw DbError.
bool ListaPersoane(Database& db, grid::Sheet& foaie, const rapoarte::OptiuniRaport& o, int codStare);

// The workbook sheet of the children turning seven in the working month
// (their CNP's year digits the working year less seven and its month digits
// the working month; a Null or short CNP never matches), once for each
// application that lists them, on A4.
bool FoaieCopii7Ani(Database& db, grid::Sheet& foaie, const rapoarte::OptiuniRaport& o);

// The name under which the children's workbook is written.
QString TitluCopii7Ani();

} // namespace kestrova::plati
