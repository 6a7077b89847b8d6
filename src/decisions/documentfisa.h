#pragma once
// The calculation sheet of an application: how its allowance was worked
// out, on the day the sheet is issued.

#include "platform/rtf/rtf.h"

#include <QDate>
#include <optional>

namespace kestrova {

class Database;

// The placeholder values of the sheet, read from `db`. `dataFisa` is the
// issue date; without one the sheet carries today's date. Nothing after the
// clerk has been told why no sheet can be made.
std::optional<rtf::Valori> ValoriFisa(Database& db, qint64 cerereID, const QDate& dataFisa = {});

// Fills the body of "fisa.rtf"; false after telling the clerk why.
bool CompleteazaFisa(qint64 cerereID, QByteArray& corp, const QDate& dataFisa = {});

} // namespace kestrova
