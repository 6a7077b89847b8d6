#pragma once
// Database files other than the one open: the leftovers of a backup that was
// stopped, a copy of another database file as a reader of it sees it, its
// check, and reading it attached to the open database.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kestrova {

// Removes what a backup stopped half-way (a killed program, a PC switched
// off) left beside the database `file`: its hidden ".NAME_copie_...part"
// files. A copy that another program is writing at that moment is left
// alone. Returns how many files were removed.
int removeBackupLeftovers(const QString& file);

// Copies the database `source` to the new file `target` as a reader of it
// sees it now: committed rows only, including those still in a write-ahead
// log beside it, page for page (a damaged file gives a damaged copy; see
// databaseProblems). The source is opened read-only and never changed; the
// journal of a writer stopped half-way is rolled back in the copy, not in
// the source. The copy and its journal are readable and writable by their
// user alone from the moment they exist. A failure is a DbError and leaves
// no `target`. While another program's write holds the source, the copy
// waits for it up to the busy timeout; `whileWaiting`, when given, is called
// every few tens of milliseconds of that wait, and its false ends it (a
// DbError of kind Busy). `afterStep`, when given, is told after each few
// megabytes copied how many of the source's pages are copied of how many,
// and its false ends the copy (a DbError), leaving no `target`.
void copyDatabaseFile(const QString& source, const QString& target, const std::function<bool()>& whileWaiting = {},
                      const std::function<bool(qint64 copied, qint64 total)>& afterStep = {});

// What SQLite's quick check finds wrong in the database, at most `limit`
// lines; empty when the file is sound.
QStringList databaseProblems(const Database& db, int limit = 10);

// Attaches another database file read-only under `schema` (its tables are
// then read as schema.table), and detaches it. Not inside a Tranzactie.
void attachReadOnly(Database& db, const QString& file, const QString& schema);
void detach(Database& db, const QString& schema);

// The column names of a table of the schema ("main" or an attached one), in
// their order; empty when the table is missing.
QStringList columnsIn(const Database& db, const QString& schema, const QString& table);

// Whether a table of the schema names its rows by rowid: an ordinary table
// (not a view, not WITHOUT ROWID) with no column of its own under that name.
bool areRowid(const Database& db, const QString& schema, const QString& table);

// A number that changes whenever another connection (another PC, another
// program) has committed a change to the database file since the last
// time it was asked on this connection (SQLite's data_version), and when
// `db` was opened anew on a file put at its path: what was read earlier on
// `db` still holds while it stays the same. This connection's own commits
// leave it as it is.
qint64 versiuneDate(const Database& db);

} // namespace kestrova
