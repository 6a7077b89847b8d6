#pragma once
// Bringing a database up to the catalogue at every start, and the seeds of
// the lookup lists, parameters and allowance scales.

#include "platform/db/database.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace kestrova {

struct SchemaFisier;

// Whether the upgrade checks first what the file must hold
// (VerificaTabeleProgram), or its caller has just done so on the same open
// file (the start: once per start).
enum class VerificareSchema { Face, Facuta };

// Runs every step of the schema upgrade. Each step first tests the schema
// and acts only when something is missing or still present, and runs in its
// own transaction, so a run that stopped half-way resumes at the next start
// and a database that is up to date is left as it is. A database error
// leaves the step that failed undone and is thrown to the caller.
//
// Before any step the file must hold every table and column of the
// installed database and of every step before the last one it holds
// (VerificaTabeleProgram); a file without one is refused with a DbError
// naming them and left as it was.
void ActualizareBD(Database& db = BD(), VerificareSchema verificare = VerificareSchema::Face);

// The schema steps of ActualizareBD alone: tables, columns, relations and
// indexes of the catalogue, and the migrations of the rows they move (the
// income total, the renamed member columns, the current-certificate flag).
// No list is reloaded and nothing is seeded, so it needs no list files and
// brings any copy of a register (one being imported) to today's columns.
// The same checks, steps and errors as ActualizareBD.
//
// After every step has run, the file is marked (its user_version) with this
// program's schema and the file's schema cookie; while the mark still
// matches (SchemaLaZi), a later run skips the schema steps and only clears
// the certificates without dates and fills the current flag when none has it.
// What a step tells ("300 cereri calculate") goes to `spune` when given (a
// copy being imported is not the clerk's register), to a message box otherwise.
void ActualizareSchema(Database& db = BD(), VerificareSchema verificare = VerificareSchema::Face,
                       const std::function<void(const QString&)>& spune = {});

// The file carries the mark of this program's whole schema check, and its
// schema has not changed since: another program version's mark, a file no
// check has marked, or any change of a table, column, index or trigger
// after the mark (by any program) gives false.
bool SchemaLaZi(Database& db = BD());

// The mark SchemaLaZi looks for: this program's schema and the file's
// schema cookie as they are now.
qint64 MarcaSchema(Database& db = BD());

// A table (coloana empty) or a column that the schema upgrade makes, with
// the step that makes it (from 1, in the order the steps run).
struct ObiectActualizare {
    int pas;
    QString tabela;
    QString coloana;
    // Its values are computed by a step from what the file holds (the
    // current flag, the versions, the count of the certificates' writes):
    // missing from a file of a later layout, it is made again and filled.
    bool calculat = false;
};
// Every table and column the upgrade can make, step by step.
const std::vector<ObiectActualizare>& ObiecteActualizare();

// The file holds every table and column of the installed database, and
// every one that a step up to its layout makes (the last step it holds
// something of; for a file carrying the mark of this program's whole check,
// at least the steps every marking program ran): the upgrade adds a table
// or column only to a file whose layout comes from before the step that
// makes it. Each step runs in one transaction, so no step of a file this
// program wrote is half done: a file that lacks what a step up to its
// layout makes is incomplete, not older, and is never given the column of
// the clerk's data again, empty. Only a table or column whose values a step
// computes from the file (ObiectActualizare::calculat) may be missing; the
// upgrade makes it again and fills it.
// Otherwise a DbError of kind Schema naming what it lacks ("fisierul nu are
// tabela Strazi a programului; tabela Cereri nu are coloana Stare"). Reads
// the file's layout once, in one statement (CitesteSchema), and writes nothing.
void VerificaTabeleProgram(Database& db = BD());
void VerificaTabeleProgram(const SchemaFisier& schema);

// Tries a write that is rolled back at once. Nothing when the database can
// be written; when it cannot because its folder (where SQLite writes the
// journal) or the file itself is read-only, the reason in words for the
// clerk, naming the folder or file. Any other failure is thrown as DbError.
std::optional<QString> VerificaScriere(Database& db = BD());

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
