#pragma once
// The register as the running program knows it: by the identity written in
// it (platform/db/identitate.h), given at the start. A file put at its path
// while the program runs (by a move, or by a copy written over it) is the
// same register when it holds the same identity: every window goes on and
// each row's own check decides. It is another register, refused by every
// window with words naming the file, when its identity differs or it has
// none, or when it fails the start's checks of its tables. The town hall's
// data, which a clerk corrects, and which window writes have no part in it.

#include "platform/db/identitate.h"

namespace kestrova {

class Database;

// Installed by the start-up for the register, once it passed its checks and
// was given its identity (`identitate`, DaIdentitate).
void UrmaresteInlocuirea(Database& db, const IdentitateFisier& identitate);

// The words of another register at the path of `fisier` (VerificareFisier::textAlt).
QString TextAltRegistru(const QString& fisier, bool faraIdentitate);

} // namespace kestrova
