#pragma once
// The import of another register of the program: the persons, dossiers,
// applications and member links of another Kestrova105 database file, of
// any generation the schema upgrade knows, added to this database under new
// keys.
//
// The chosen file is never changed: it is copied into a temporary folder as
// a reader of it sees it (CopiazaPentruImport), a damaged file is refused,
// and the copy is brought to today's columns by the schema steps of the
// upgrade (ActualizareSchema). Every column that a table has in this database and in
// the copy is taken over; a column the copy lacks keeps its default. Keys are
// new, above this database's largest: persons in the order of their former
// keys, dossiers likewise, each application under its dossier's new key, the
// member links following the new keys of their application and person. A
// row that points to a person, dossier or application that is not in the
// file is left out and named in the end message, and so is a row holding a
// value the program's own save would refuse (ValoareNepermisa) or an
// application whose state is not in this register's list of states.
//
// The run is all or nothing: one transaction under the progress window,
// rolled back on "Renunt" or on an error. The test whether the file is in
// already runs inside that transaction, so of two PCs importing it at once
// only the first one writes.

#include "platform/db/database.h"

#include <QString>
#include <QVariant>
#include <QStringList>
#include <optional>

namespace kestrova {

struct RezultatImport {
    enum class Stare {
        Importat, // every row written and committed
        Refuzat,  // the file cannot be imported (motiv says why): nothing written
        Renuntat, // the clerk pressed "Renunt": nothing written
    };
    Stare stare = Stare::Refuzat;
    QString motiv; // why the file was refused, for the clerk

    int Persoane = 0;
    int Dosare = 0;
    int Cereri = 0;
    int Legaturi = 0;
    int FaraNrCasa = 0; // imported dossiers with an empty Nr
    int FaraNrAp = 0;   // imported dossiers with an empty Ap
    int Venituri = 0;   // incomes written (the import of a foreign register)
    // The rows left out, each in words, with the keys they have in the file.
    QStringList Omise;
};

// Why the file cannot be imported into `db`, decided before it is copied:
// it is not an SQLite database, or it is the file of `db` itself.
std::optional<QString> RefuzaFisierul(const Database& db, const QString& fisier);

// How many applications of `sursa` are already in `db`: the same NrCerere,
// DataCerere and CNP of the holder (MembruID1).
int CereriExistente(const Database& db, const Database& sursa);

// Why `v`, read from another file, cannot be stored in the column `coloana`
// of `tabela` as the program's own save would store it: a number that is
// not whole or outside its column's range, an amount or a date that cannot
// be read, a text longer than its column. Nothing for a good value and for a
// column the catalogue does not know.
std::optional<QString> ValoareNepermisa(const QString& tabela, const QString& coloana, const QVariant& v);

// Copies the file to import into `copie` (a new file of a temporary folder)
// as a reader of it sees it, and checks the copy. Why it cannot be imported
// (RefuzaFisierul, a copy that failed, a damaged file), or nothing.
std::optional<QString> CopiazaPentruImport(const Database& db, const QString& fisier, const QString& copie);

// Checks the file, brings a temporary copy of it up to date and imports it
// into `db`. A file that is not a database of the program (RefuzaFisierul,
// VerificaTabeleProgram, no CereriMembrii), that is damaged, that cannot be
// brought up to date, or whose applications are already here is refused
// with the reason.
// Database errors of the import itself are thrown as DbError, with nothing
// written.
RezultatImport ImportaBaza(Database& db, const QString& fisier);
// The same, from a copy already made by CopiazaPentruImport; `fisier` names
// the file in the messages.
RezultatImport ImportaCopie(Database& db, const QString& copie, const QString& fisier);

// The message that closes a completed import.
QString MesajImport(const RezultatImport& r);

// The clerk's import. When the database file holds the tables of a foreign
// register, it first offers their import (ImportaRegistruStrain); otherwise,
// or on "Nu", the file picked through ui(): a file holding a foreign
// register's tables is offered for that import, any other goes through
// ImportaBaza. The refusal, the end message or the error is shown.
void ImportDinAltaBaza();

} // namespace kestrova
