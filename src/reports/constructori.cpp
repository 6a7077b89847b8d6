#include "reports/anexe34.h"
#include "reports/borderou.h"
#include "reports/listeacte.h"
#include "reports/listebeneficiari.h"
#include "reports/listecereri.h"
#include "reports/listamembrii.h"
#include "reports/situatiecentralizata.h"

namespace kestrova::rapoarte {

namespace {

Constructor cereriStare(int stare)
{
    return [stare](Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o) {
        return CereriStare(db, foaie, mediu, o, stare);
    };
}

} // namespace

// The report types and their builders; the types without one have none yet.
Constructor ConstructorPentru(int tip)
{
    switch (tip) {
    case 0: return cereriStare(0);
    case 1: return cereriStare(2);
    case 2: return cereriStare(3);
    case 3: return cereriStare(4);
    case 4: return cereriStare(5);
    case 5: return Copii18Ani;
    case 6:
        return [](Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o) {
            return AdeverinteScolarizare(db, foaie, mediu, o, true);
        };
    case 7:
        return [](Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o) {
            return AdeverinteScolarizare(db, foaie, mediu, o, false);
        };
    case 8: return Copii7Ani;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: return ConstructorAnexa(tip);
    case 15: return Cereri6Luni;
    case 16: return ActeExpira;
    case 17: return ListaCopii;
    case 18: return ListaAdulti;
    case 19: return SituatieCentralizata;
    case 20: return BorderouBeneficiari;
    case 21: return ListaMembrii;
    default: return {};
    }
}

// The reports whose workbook goes out under a name of its own.
Exportator ExportPentru(int tip)
{
    switch (tip) {
    case 20: return ExportBorderouBeneficiari;
    default: return {};
    }
}

} // namespace kestrova::rapoarte
