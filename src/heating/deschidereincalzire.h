#pragma once
// The heating-aid statements window opened from the main window: the clerk
// picks the statement by its name, the window opens over "Incalzire.db".

#include <QString>
#include <optional>

class QWidget;

namespace kestrova {

// The statement chosen in the choice window ("frmAlegeStat"), by its mode
// number (the rows of TabelModuri, heating/moduri.h); nothing on Cancel.
std::optional<int> AlegeModIncalzire(QWidget* parinte = nullptr);

// Asks for the statement and shows the window. A heating file that is
// missing, damaged or not one is told and nothing opens (frmGrid::Deschide);
// without an active session the window says so itself (the archived
// statements still open).
void DeschideIncalzire(QWidget* parinte = nullptr);

} // namespace kestrova
