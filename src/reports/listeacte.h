#pragma once
// The lists of certificates: the applications whose pupil has or has not a
// valid school certificate, and the current certificates that expire in the
// working month, after the current flags of the whole table were set again.

#include "reports/raport.h"

namespace kestrova::rapoarte {

// The holders of the applications that have a pupil (a child by kinship
// whose Studii is 3 or 4), by whether the examined pupil, the one with the
// lowest MembruID, has a certificate recorded under that application that
// expires after o.azi (any kind counts). Grid version for both media.
bool AdeverinteScolarizare(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o, bool cuAdeverinta);

// In one transaction: the current flags of the whole certificate table set
// again when a certificate was written since they last were, or on a new
// day (adeverinte::RecalculeazaCurenteTabelaLaNevoie), then the certificates
// expiring in the working month of the applications in state 2, 3, 6, 7 or
// 8, by application number, the current ones only (a certificate replaced
// by a later one of its member and kind is not listed), in the grid and in
// the workbook alike. Then o.dupaRecalculareActe, when set. A cancel rolls the flags
// back and leaves the sheet empty.
bool ActeExpira(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o);

} // namespace kestrova::rapoarte
