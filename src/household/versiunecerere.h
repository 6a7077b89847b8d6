#pragma once
// The version of an application (Cereri.Versiune): raised by every change of
// the application's rows, so that an editor opened before a change made on
// another PC does not write over it.

#include "platform/db/database.h"

#include <QString>

namespace kestrova {

// What the clerk reads when the application changed after it was loaded.
QString MesajCerereModificata();

// Raises the version of the application: a window other than the editor
// that changes the application's rows calls it in its transaction, so an
// editor opened before the change cannot write over it.
void MarcheazaCerereModificata(Database& db, qint64 cerereId);

} // namespace kestrova
