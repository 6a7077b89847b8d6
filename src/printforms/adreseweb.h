#pragma once
// The web addresses the printed forms give for further information.

#include <QString>

namespace kestrova::adreseweb {

// The national agency for payments and social inspection.
inline QString Nationala() { return QStringLiteral("www.mmanpis.ro"); }
// Its Cluj county office, printed after the national one when the town hall is in the county "CLUJ".
inline QString Cluj() { return QStringLiteral("cluj.mmanpis.ro"); }

} // namespace kestrova::adreseweb
