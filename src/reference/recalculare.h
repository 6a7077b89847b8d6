#pragma once
// A new ISR and the recalculation of the stored monthly amounts (Cuantum)
// of every application that holds a current right (states 2, 6, 7 and 8).
// Each amount is the one the application editor computes for the
// application when it is opened and confirmed: the editor's calculation
// (CalculeazaCuantum) over the inputs the editor loads for it, with the new
// ISR and the active month. The inputs are read in bulk, one query per
// table, and the reference data once for the run.
//
// The run is all or nothing: it writes inside one transaction (a savepoint
// when the caller already holds one), under the progress window.

#include "application/calculcuantum.h"
#include "platform/db/database.h"
#include "reference/parametri.h"

#include <QString>
#include <optional>
#include <vector>

namespace kestrova {

struct RezultatRecalculare {
    enum class Stare {
        Recalculat,  // every amount written (and committed with the caller's transaction)
        Oprit,       // the thresholds cannot be read: nothing written
        Renuntat,    // the clerk pressed "Renunt": nothing written
    };
    Stare stare = Stare::Oprit;
    int NrCereri = 0;      // applications recalculated, those with amount 0 included
    int NrZero = 0;        // of them, those whose amount is now 0
    int NrModificate = 0;  // of them, those whose stored amount changed
    // Why the run stopped, for the clerk, once the transaction is rolled back.
    std::vector<MesajCalcul> Mesaje;
};

// Recalculates the amounts of the applications in states 2, 6, 7 and 8 with
// the reference data `date` (the ISR among them) and the active month
// (LunaSetata, AnSetat). Stops, writing nothing, when the income thresholds
// cannot be read (the messages come back in the result). Database errors
// are thrown as DbError; what was written is rolled back.
RezultatRecalculare RecalculeazaCuantumuri(Database& db, DateCalculCuantum& date);

// What the ISR window's confirmation does: the ISR text is stored in DateGen
// and every current amount recalculated with it, in one transaction that is
// committed only when the run completes. With `incarcat` (the ISR row as the
// window loaded it), an ISR another PC changed meanwhile refuses the whole
// action with RandModificat: nothing is written.
RezultatRecalculare SchimbaIsr(Database& db, const QString& textIsr,
                               const std::optional<ParametruCitit>& incarcat = std::nullopt);

// The ISR as the window's two boxes give it and show it.
// The stored text: the whole lei as a number without leading zeros, then "."
// and the decimals as typed when they are not all zero ("525", "525.5",
// "525.050"); an empty box counts as 0.
QString TextIsr(const QString& valoare, const QString& zecimale);
// Whether the text may be stored as the ISR: at least 1 leu.
bool IsrValid(const QString& text);
// The boxes of a stored text: split at "."; anything but two pieces shows
// the first piece (the whole text without ".") beside "000".
struct CasuteIsr {
    QString valoare;
    QString zecimale;
};
CasuteIsr CasuteDinIsr(const QString& stocat);

// The message that closes a completed run, naming the ISR it used (the
// stored text, shown with a decimal comma).
QString MesajRecalculare(const RezultatRecalculare& r, const QString& textIsr);

} // namespace kestrova
