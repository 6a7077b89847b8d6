#pragma once
// The income declaration of an application: the family's members and their
// incomes on the twelve member rows and twelve income rows of its template.

#include "platform/rtf/rtf.h"

#include <optional>

namespace kestrova {

class Database;

// Rows of each table on the declaration template.
inline constexpr int kRanduriDeclaratie = 12;

// The placeholder values of the declaration, read from `db`: incomes by
// income code, members by kinship with the holder first. The total counts
// every income; when there are more than twelve incomes or members the
// clerk is told which rows the document lacks. Nothing after the clerk has
// been told why no declaration can be made.
std::optional<rtf::Valori> ValoriDeclaratie(Database& db, qint64 cerereID);

// Fills the body of "declaratie.rtf"; false after telling the clerk why.
bool CompleteazaDeclaratie(qint64 cerereID, QByteArray& corp);

} // namespace kestrova
