#pragma once
// The import of another register of the program: the persons, dossiers,
// applications and member links of another Kestrova105 database file, of
// any generation the schema upgrade knows, added to this database under new
// keys.
//
// The chosen file is never changed: it is copied into a temporary folder and
// the copy is brought to today's columns by the schema steps of the upgrade
// (ActualizareSchema). Every column that a table has in this database and in
// the copy is taken over; a column the copy lacks keeps its default. Keys are
// new, above this database's largest: persons in the order of their former
// keys, dossiers likewise, each application under its dossier's new key, the
// member links following the new keys of their application and person. A
// row that points to a person, dossier or application that is not in the
// file is left out and named in the end message.
//
// The run is all or nothing: one transaction under the progress window,
// rolled back on "Renunt" or on an error.

#include "platform/db/database.h"

#include <QString>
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
    // The rows left out, each in words, with the keys they have in the file.
    QStringList Omise;
};

// Why the file cannot be imported into `db`, decided before it is copied:
// it is not an SQLite database, or it is the file of `db` itself.
std::optional<QString> RefuzaFisierul(const Database& db, const QString& fisier);

// How many applications of `sursa` are already in `db`: the same NrCerere,
// DataCerere and CNP of the holder (MembruID1).
int CereriExistente(const Database& db, const Database& sursa);

// Checks the file, brings a temporary copy of it up to date and imports it
// into `db`. A file that is not a database of the program (RefuzaFisierul,
// VerificaTabeleProgram, no CereriMembrii), that cannot be brought up to
// date, or whose applications are already here is refused with the reason.
// Database errors of the import itself are thrown as DbError, with nothing
// written.
RezultatImport ImportaBaza(Database& db, const QString& fisier);

// The message that closes a completed import.
QString MesajImport(const RezultatImport& r);

// The clerk's import: the file picked through ui(), ImportaBaza on BD(), the
// refusal, the end message or the error shown.
void ImportDinAltaBaza();

} // namespace kestrova
