#pragma once
// Writing a parameter row of DateGen ('ISR', 'PRAGURI_VENIT').

#include "platform/db/database.h"

namespace kestrova {

// Sets the Continut of the parameter row; a missing row is added as the seed
// of a new database adds it.
void ScrieParametru(Database& db, const QString& denumire, const QString& continut);

} // namespace kestrova
