#pragma once
// Bringing a database up to the catalogue at every start, and the seeds of
// the lookup lists, parameters and allowance scales.

#include "platform/db/database.h"

namespace kestrova {

// Runs every step of the schema upgrade. Each step first tests the schema
// and acts only when something is missing or still present, and runs in its
// own transaction, so a run that stopped half-way resumes at the next start
// and a database that is up to date is left as it is. A database error
// leaves the step that failed undone and is thrown to the caller.
void ActualizareBD(Database& db = BD());

// Lookup-list values of later versions, three text fixes, one retired value
// and the two parameters "ISR" and "PRAGURI_VENIT" (only when missing).
void CompleteazaDateGen(Database& db = BD());

// The 48 rows of the three legal scales (only the missing ones) and the
// closing dates of the two older scales.
void CompleteazaBarem(Database& db = BD());

// The first filling of the current-certificate flag: for every member and
// certificate kind, the certificate that expires last gets AdvCurenta = 1.
// Runs only while no certificate holds the flag.
void CompleteazaAdvCurenta(Database& db = BD());

} // namespace kestrova
