#pragma once
// The one-off bulk corrections of the maintenance window, without a window.
//
// Each correction counts the rows it would change and asks "Se vor modifica
// N ... Continuati?" (No is the default); when the clerk agrees it counts
// them again (a change another PC made while the question was open is told
// then, before any copy), lets the caller copy the database (the `copie`
// hook; a failed copy changes nothing), then writes everything in one transaction under the progress
// window, where Cancel rolls the whole run back. It ends with its message
// and the number of rows changed. Database errors are thrown as DbError,
// with nothing written.
//
// A correction selects only the rows it would change, and selects them again
// (the kinship migration reads its record again) inside its transaction:
// when another PC made the change after the question, the clerk is told
// "... intre timp, pe alt calculator. Nu s-a modificat nimic." and nothing is
// written (the run gives nothing).

#include "application/calculcuantum.h"
#include "platform/currency/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace kestrova::mentenanta {

// Called once the clerk has agreed, before anything is written: true when
// the run may go on. An empty hook lets it go on.
using Copie = std::function<bool()>;

// The copy of the database a maintenance window makes before its first
// change, once for the life of the window: later runs find it made.
class CopieOdata {
public:
    // `fa` makes the copy and returns its path; it throws DbError on failure.
    using Fa = std::function<QString()>;
    explicit CopieOdata(Fa fa);
    // True when the copy exists, made now or before; on failure the clerk
    // is told why and nothing may be changed (false), and the next run
    // tries again.
    bool operator()();
    // Runs a change (`ruleaza` is true when it wrote) behind this copy. A
    // copy made for a run that then changed nothing (cancelled, failed, or
    // found done on another PC in the meantime) is removed, and the next
    // run makes one again. What `ruleaza` gave; an exception goes on.
    bool Ruleaza(const std::function<bool(const Copie&)>& ruleaza);
    // The copy's path, empty until one was made.
    const QString& cale() const { return m_cale; }

private:
    Fa m_fa;
    QString m_cale;
};
// The message of a copy that failed, with the cause.
QString MesajCopieEsuata(const QString& cauza);

// The message of a change the clerk agreed to that, read again under the
// write lock, has nothing left to do: another PC made it in between.
// `facuta` says what was done ("Rudeniile au fost mutate ...").
QString MesajFacutaPeAltCalculator(const QString& facuta);

// The date of the change of the allowance levels.
inline const QDate Data1Nov2014{2014, 11, 1};

// The monthly amount of an application after the change of 1 November 2014:
// 0 without children; the income class 0.4 up to 200 lei per member, then
// 0.74 up to 370 lei before 1 July 2013 and 1.06 up to 530 lei from then on
// (bounds inclusive), 0 above; the scale row of the family type, that class
// and the children (4 for four or more) in force on the date, times 500,
// with its four decimals. Nothing when the scale holds no such row.
std::optional<Currency> CuantumNoiembrie2014(DateCalculCuantum& date, const QDate& dataStare, int nrCopii,
                                             int tipCerere, Currency venitPeMembru);

// Every application in state 1, 2, 6, 7 or 8 becomes an amount change
// (state 7) dated 1 November 2014 with the amount above; `pastreazaData`
// keeps its application date. One that already carries exactly that change
// is left alone. Shows the two reports of the states and asks
// "Merg mai departe?" first; refused unless the working month is November
// 2014; stops, naming the application, when a scale row is missing. The
// number of applications changed, or nothing when nothing was written.
std::optional<int> GenereazaCereri1Nov2014(Database& db, bool pastreazaData, const Copie& copie = {});

// The granted applications (state 2) filed in the working month get their
// application date as state date; only those without a state date unless
// `suprascrie` (then those whose state date differs).
std::optional<int> RecalculareDataStare(Database& db, bool suprascrie, const Copie& copie = {});

// The kinship codes of the older coding moved by one statement: 3 becomes 2
// and 4 becomes 3. Done once per database: the run is recorded in DateGen
// ('RUDENIE_MIGRATA', the date) and a second run is refused.
std::optional<int> RecalculRudenie(Database& db, const Copie& copie = {});
// The parameter row that records the kinship migration.
QString ParametruRudenie();

// The applications in state 3 are marked rejected (state 5).
std::optional<int> RecalculStare(Database& db, const Copie& copie = {});

// The current-certificate flags of the whole table set again by the
// member editor's rule; the number of certificates that are current.
std::optional<int> RecalculActe(Database& db, const Copie& copie = {});

// The goods list reloaded from "bife.txt" of the folder (RefacereListaBife):
// the file is read and checked first, a missing, empty or broken one refused
// without asking; then the question and the copy. True when the reload ran.
bool IncarcaListaBunuri(Database& db, const QString& folder, const Copie& copie = {});

} // namespace kestrova::mentenanta
