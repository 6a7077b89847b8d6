#pragma once
// What file a Database has open, and whether the file at its path is still
// that file.
//
// Every statement outside a transaction first looks at the file at the
// path (one stat; its header read only when the file changed): a file put
// there since the connection opened, by a move (another file of the system)
// or by a copy written over it in place (the change counter SQLite keeps in
// the header gone back, or the same while the file changed; a damage mark
// found void because its file now reads whole), is opened anew before the
// statement runs. Nothing the connection read from the former file (SQLite's
// own cache of its pages) is then written into the new one. Another PC's
// ordinary write raises the counter and is no replacement.
//
// The new file is used only once the checks given for the database pass on
// it (the register's: the start's checks, the town hall it holds); a file
// that fails them is not used at all: each statement is refused with the
// check's words until another file is at the path. Each opening raises the
// database's opening number (Database::deschidere): a window keeps the number
// it was opened on, and its save writes nothing once the number is another
// (TextFisierInlocuit).

#include "platform/db/database.h"

#include <QString>
#include <functional>
#include <optional>

namespace kestrova {

struct VerificareFisier {
    // Run on a file newly put at the path, once it is opened anew and before
    // any statement of the caller's: a DbError it throws refuses the file
    // (its description is what every statement then says).
    std::function<void(Database&)> fisierNou;
    // Run inside a write transaction when another connection changed the
    // file since this one last looked: false when the file holds something
    // else than what was opened (another town hall's register copied over it
    // in place), which is then taken for a file replaced.
    std::function<bool(Database&)> acelasi;
    // The opening number the window now writing was opened on; nothing when
    // no window is writing (a tool, a test, the start). A number below the
    // database's own refuses the write (TextFisierInlocuit).
    std::function<std::optional<quint64>()> deschidereScriitor;
    // Told once, in words for the clerk, when a damage mark beside the file
    // cannot be used (something else, a folder, at its path).
    std::function<void(const QString&)> anunt;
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

// What a window opened on a file since replaced at its path is told of its
// save, naming the file.
QString TextFisierInlocuit(const QString& fisier);

} // namespace kestrova
