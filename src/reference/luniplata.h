#pragma once
// The payment months (StatePlata): one row per month of a year. The checks
// that the windows make before writing, as texts for the clerk.

#include "platform/db/database.h"

#include <QString>
#include <optional>

namespace kestrova::luniplata {

// The months of the year that have no row and those that have more than
// one, each name followed by the separator.
struct LuniAn {
    QString lipsa;
    QString dubluri;
    bool areRanduri = false;
};
LuniAn Luni(Database& db, int an, const QString& separatorLipsa, const QString& separatorDubluri);

// The full list of missing months (a year without rows).
QString TotiLunile(const QString& separator);

// The check before a year is generated: nothing when the year may be
// generated (a year with no rows whose year before is complete, or any year
// when the table holds no month at all), else the message for the clerk.
std::optional<QString> VerificaLuniAn(Database& db, int an);

// Adds the twelve months of the year (in one transaction, keys MAX + 1
// onwards) after the check; the check's message when it refuses.
std::optional<QString> GenereazaAn(Database& db, int an);

} // namespace kestrova::luniplata
