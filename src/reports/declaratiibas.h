#pragma once
// The two beneficiary statements of the statement buttons, always written as
// Calc documents: "A23BAS" lists the holders of the applications with a
// current, suspended or terminated right, each followed by the other members
// of the household; "A25BAS" lists the holders of the applications with a
// current right.

#include "platform/grid/sheet.h"

#include <QString>

namespace kestrova {

class Database;

namespace rapoarte {

enum class DeclaratieBAS { A23 = 0, A25 = 1 };

// "A23BAS" or "A25BAS".
QString NumeDeclaratie(DeclaratieBAS d);

// The first data row: 7 in "A23BAS", 8 in "A25BAS"; the column titles stand
// on the row above it.
int PrimulRandDeclaratie(DeclaratieBAS d);

// The statement built whole in a sheet: a title, the column titles and the
// rows, every value a text.
grid::Sheet ConstruiesteDeclaratie(Database& db, DeclaratieBAS d);

// Builds the statement and writes it as "<name>_ASF.ods", opened in Calc
// whatever the office setting; a copy still open is refused with "Inchideti
// mai intai ods-ul deschis anterior". False when nothing was opened.
bool ExportaDeclaratie(Database& db, DeclaratieBAS d);

} // namespace rapoarte
} // namespace kestrova
