#pragma once
// The recalculation of the stored monthly amounts (Cuantum) of every
// application that holds a current right (states 2, 6, 7 and 8), from the
// facts stored with each one: its type, its date, its income per member, its
// number of children and its children's reduction flags. The scale step is
// the editor's own (CalculBarem); the reference data come from one
// DateCalculCuantum read once for the run.
//
// The run is all or nothing: it checks the thresholds and computes every
// amount before it writes one, and it writes inside a transaction (a
// savepoint when the caller already holds one), under the progress window.

#include "application/calculcuantum.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>

namespace kestrova {

struct RezultatRecalculare {
    enum class Stare {
        Recalculat,  // every amount written (and committed with the caller's transaction)
        Oprit,       // an application or the thresholds stopped the run: nothing written
        Renuntat,    // the clerk pressed "Renunt": nothing written
    };
    Stare stare = Stare::Oprit;
    int NrCereri = 0;  // applications written, those with amount 0 included
    // Why the run stopped, for the clerk, once the transaction is rolled back.
    std::vector<MesajCalcul> Mesaje;
};

// Recalculates the amounts of the applications in states 2, 6, 7 and 8, or
// only of those dated from dinData when it is a valid date. A stop comes
// back with its messages (thresholds that cannot be read, or the first
// application in CerereID order that has no scale row, no family type or no
// date, with the number of others that fail likewise), shown by the caller
// after its rollback, so that no write lock is held while a message waits.
// Database errors are thrown as DbError; what was written is rolled back.
RezultatRecalculare RecalculeazaCuantumuri(Database& db, DateCalculCuantum& date, const QDate& dinData = {});

} // namespace kestrova
