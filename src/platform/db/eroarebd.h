#pragma once
// What happened, of a database failure whose description says more: the
// description of a failure SQLite reports is what happened, what stayed as
// it was and what the clerk can do; a caller that says itself what stayed
// (the import: nothing imported, the register as it was) takes the cause.

#include "platform/db/database.h"

#include <QString>

namespace kestrova {

// The description of `e` without what it adds after the cause; the whole
// description when it adds nothing.
QString CauzaEroare(const DbError& e);

// The failure of a file SQLite's own check (databaseProblems) finds
// damaged, told as a damage SQLite meets while reading is told: what
// happened, that nothing was changed in the file and what to do.
DbError EroareDeteriorata();

// SQLite's own (English) text of `e`, when `e` is the last failure SQLite
// reported, else nothing: for a reader that turns it into Romanian words
// (the report templates' author is told which table or column is wrong).
// Never shown as it is.
QString TextSqlite(const DbError& e);

} // namespace kestrova
