#pragma once
// The active month and year (LunaSetata, AnSetat) as the clerk types them:
// a month that becomes active must be one of the payment months (StatePlata).

#include "platform/db/database.h"

#include <QString>
#include <optional>

namespace kestrova {

// The number at the start of a typed text (blanks before it passed over,
// digits and "." taken), 0 when there is none: "03" is 3, "3.5" stays 3.5.
double NumarTastat(const QString& text);

// Whether StatePlata holds the month of the year. A fraction matches no row.
bool ExistaLunaPlata(Database& db, double an, double luna);

} // namespace kestrova
