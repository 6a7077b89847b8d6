#pragma once
// What file a Database has open, what file that is, and whether the file at
// its path is still it.
//
// A file of the system is known by what it holds, never by its time, size
// or inode: its kind, marked in its header (application_id: the register,
// the heating file), and an identity made once, when the file is made or
// first given one (DaIdentitate), kept in a row of its own table. Every
// copy and backup of the file holds the same identity, so a copy put back
// is the same file; a town hall corrected, a window, a question box change
// nothing of it.
//
// Once per write transaction, inside it (after BEGIN IMMEDIATE, the write
// lock held), the file at the path is looked at: one stat of the path, and
// SQLite's count of the commits of other connections (data_version), which
// costs no file call.
// - Another file at the path (another inode: a move), or the same file
//   changed while no connection committed to it (a copy written over it in
//   place whose change counter is the one the connection holds, but also
//   another PC's write rolled back, a journal played back, a touched time):
//   the connection is opened anew on the file now at the path, quietly, so
//   no page read from the former file is ever written into the new one.
// - Another connection committed (also a copy in place with another
//   change counter, whose pages SQLite then reads anew by itself): the
//   identity written in the file is read again.
// A statement outside a transaction looks at the path the same way before
// it runs (one stat; the header's change counter only when the file
// changed), so a reader is never shown pages of a former file either; the
// reads of a CitireUnitara (citireunitara.h) look once, as it begins, and
// all read the file as it was then.
//
// A file opened anew is used only once the checks given for the database
// pass on it (the register's: the start's checks of its tables) and its
// identity is the one given (VerificareFisier::identitate). A file whose
// identity differs, that has none, or that fails the checks is another
// file: every statement is refused with words naming it (textAlt, or the
// checks' own) until another file is at the path. What was committed in it
// stays as it is; the windows of the same file go on, each row's own check
// deciding.

#include "platform/db/database.h"

#include <QString>
#include <functional>
#include <optional>

namespace kestrova {

// The kinds of file of the system, as their header marks them.
enum class TipFisier : quint32 {
    Registru = 0x4B313035u,  // "K105"
    Incalzire = 0x4B313049u, // "K10I"
};

// What a file says it is: its kind and its identity; both empty (0, "")
// for a file never given one (made by an earlier program, or another
// program's).
struct IdentitateFisier {
    quint32 tip = 0;
    QString cheie;
    bool are() const { return tip != 0 && !cheie.isEmpty(); }
    bool operator==(const IdentitateFisier&) const = default;
};

// Reads what the open file says it is; writes nothing.
IdentitateFisier CitesteIdentitate(Database& db);
// Gives the open file its kind and an identity, in a transaction of its
// own, when it has none yet; a file that has one keeps it. Returns what the
// file is then. For a file whose checks have passed (the start's, the
// heating file's): it writes into it.
IdentitateFisier DaIdentitate(Database& db, TipFisier tip);

struct VerificareFisier {
    // Run on a file newly put at the path, once it is opened anew and before
    // any statement of the caller's: a DbError it throws refuses the file
    // (its description is what every statement then says).
    std::function<void(Database&)> fisierNou;
    // What the file is: a file at the path that holds another identity, or
    // none, is another file. Nothing: no identity is asked (a tool, a test).
    std::optional<IdentitateFisier> identitate;
    // The words of every statement while another file is at the path,
    // naming it (`fisier`, as the system writes it); `faraIdentitate`: the
    // file has no identity at all (made by an earlier program). Empty: the
    // data layer's own words.
    std::function<QString(const QString& fisier, bool faraIdentitate)> textAlt;
    // Told once, in words for the clerk, when a damage mark beside the file
    // cannot be used (something else, a folder, at its path).
    std::function<void(const QString&)> anunt;
    // The layer's failures name the file (the register's do; the heating
    // file's messages name it themselves).
    bool numesteFisierul = true;
};

// The checks of `db`, kept while it closes and opens again; empty ones for none.
void SeteazaVerificareFisier(Database& db, VerificareFisier verificare);

// Why the database file `fisier` cannot be written now, in words for the
// clerk naming the file or its folder (a disk or share mounted for reading
// only, a file or folder that can only be read: SQLite writes its journal
// beside the file); nothing when it can be. Asks the system, writes nothing.
std::optional<QString> MotivNescriere(const QString& fisier);

// What the clerk reads of a write that cannot be made for that reason:
// naming the file and the cause, that nothing was written and what to do.
QString TextNescriere(const QString& fisier, const QString& motiv);

// The data layer's words of another file at the path of `fisier`.
QString TextAltFisier(const QString& fisier, bool faraIdentitate);

} // namespace kestrova
