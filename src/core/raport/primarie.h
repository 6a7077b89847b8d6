#pragma once
// The town hall's data as every report, statement and form reads it: the
// DatePrimarie row every reader uses (the first). Its save, with the county
// and the locality, is reference/primarie.h.

#include "platform/db/database.h"

#include <QString>

namespace kestrova {

namespace primarie {

// Number of rows of DatePrimarie.
qint64 NrRanduri(Database& db);

// The first row of DatePrimarie, or nothing.
std::optional<Row> PrimulRand(Database& db);
// The values of that row in column order (empty for no row): what a window
// loaded, for its save to compare.
QVariantList Valori(const std::optional<Row>& rand);

} // namespace primarie

} // namespace kestrova
