#pragma once
// The save of the town hall's data: the DatePrimarie row every reader uses
// (the first, read through core/raport/primarie.h), with the county and the
// locality kept as the first rows of Judete and Localitati. The three tables
// are written in one transaction.

#include "core/raport/primarie.h"
#include "platform/db/database.h"

#include <QHash>
#include <QString>

namespace kestrova {

namespace primarie {

// Writes the values (by column name) into the first DatePrimarie row, or a
// new one when the table is empty, then the county into the first row of
// Judete and the locality into the first row of Localitati (a new row with
// key 1 when the table is empty), all in one transaction. Refused with
// RandModificat, nothing written, when the first row is no longer as the
// window loaded it (`incarcat`, from Valori), naming each field changed
// with both values. A save that changes none of the three writes nothing.
void Salveaza(Database& db, const QList<QPair<QString, Param>>& valori, const QString& judet,
              const QString& localitate, const std::optional<QVariantList>& incarcat = std::nullopt);

} // namespace primarie

} // namespace kestrova
