#pragma once
// The program-wide globals: the program folder and the file names. The
// settings of "setari105.ini" are one value, setari() (core/setari.h); the
// working month is lunaActiva() (core/lunaactiva.h).

#include "core/lunaactiva.h"
#include "core/setari.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace kestrova {

// The program folder (where the executable, the settings file and the
// documents written by the program live). Set at start-up; tests point it
// at a temporary folder.
extern QString CaleAplicatie;
// The database file name inside the database folder (setari().CaleBD, also
// the folder of templates, list files and the lock file).
extern QString NumeBD;
// "setari105.ini"
extern const QString NumeFisierSetari;
// Full path of the settings file in the program folder.
QString CaleSetari();
// Full path of the database file: setari().CaleBD and NumeBD.
QString CaleFisierBD();

// The twelve month names, indexed 1 to 12 (index 0 is empty). Filled by InitLuni.
extern std::array<QString, 13> NumeLuni;
void InitLuni();

// The form server used when [Generale] ServerCerere is empty.
extern const QString ServerCerereImplicit;
// The update server used when [Generale] ServerActualizare is empty.
QString ServerActualizareImplicit();
// Puts a test server's address in place of the office's (empty: the
// office's again). Only tests call it, so that no test reaches the office.
void InlocuiesteServerActualizareImplicit(const QString& adresa);

// Puts every global, the settings and the working month back to their state
// before start-up (for tests).
void ResetGlobals();

} // namespace kestrova
