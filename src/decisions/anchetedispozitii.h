#pragma once
// The inquiries and decisions of one application as the main window's panes
// show them, and the deletion of one of them.

#include "platform/db/database.h"

namespace kestrova::decizii {

// The application's inquiries, newest first.
Rows AncheteCerere(Database& db, qint64 cerereId);
// The application's decisions, newest first.
Rows DispozitiiCerere(Database& db, qint64 cerereId);

// One decision by its key; nothing when it is no longer there.
std::optional<Row> Dispozitia(Database& db, qint64 dispozitieId);

// Delete one inquiry or one decision by its key. A row another PC removed
// meanwhile is gone all the same: that is no error.
void StergeAncheta(Database& db, qint64 anchetaId);
void StergeDispozitie(Database& db, qint64 dispozitieId);

} // namespace kestrova::decizii
