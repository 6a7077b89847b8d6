#pragma once
// The register replaced at its path while the program runs (by a move, or
// by a copy written over it). The file now at the path is opened anew only
// once it passes the start's checks (its tables and columns, no damage
// found, the town hall the program started on); another one is refused
// with the reason, naming the file. A window opened on the former file
// saves nothing into the new one: it is told so (TextFisierInlocuit,
// platform/db/identitate.h), while a window opened since saves as ever.

#include <QString>

namespace kestrova {

class Database;

// Installed by the start-up for the register, once it passed its checks:
// the town hall it holds is the one every later file must hold.
void UrmaresteInlocuirea(Database& db);

// The town hall a register holds, as the check compares it.
struct PrimarieRegistru {
    QString codFiscal;
    QString denumire;
    QString localitate;
};
PrimarieRegistru CheiePrimarie(Database& db);

// Another town hall's register differs in its fiscal code, its name and its
// locality at once; a clerk's correction changes one of them. Two registers
// without a town hall's row are taken for the same.
bool AceeasiPrimarie(const PrimarieRegistru& a, const PrimarieRegistru& b);

} // namespace kestrova
