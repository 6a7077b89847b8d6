#pragma once
// The decision editor's record without its window: the pre-fill of a new
// decision from its application, the reading of a stored one, the checks
// before a save and the save itself.

#include "core/listedategen.h"
#include "household/versiunecerere.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kestrova {

class Database;

// Decision kinds (DateGen list 20, Dispozitii.Actiune).
enum ActiuneDispozitie : int {
    ActiuneAcordare = 1,
    ActiuneModificare = 2,
    ActiuneSuspendare = 3,
    ActiuneRespingere = 4,
    ActiuneIncetare = 5,
    ActiuneReluare = 6,
};

// The kind a new decision takes from the application's state; 0 for none.
int ActiuneDinStare(qint64 stare);

// A decision as the editor holds it. The number, year and amounts are the
// texts typed; the checks and the save read them by their numeric value.
struct DateDispozitie {
    qint64 DispozitieID = 0; // 0: a decision not stored yet
    qint64 CerereID = 0;
    int Actiune = 0;         // the kind (ActiuneDispozitie); 0: none chosen
    QString NrDisp;
    QDate DataDisp;          // no date: stored empty
    int Luna = 0;            // the month it applies from, 1 to 12; 0: none chosen
    QString An;              // the year it applies from
    QString Suma;            // the amount; the former amount of a modification
    QString SumaNoua;        // the new amount of a modification
    QString Motiv;

    // Shown only: the application's number and date.
    QString NrCerere;
    QDate DataCerere;
};

// A new decision on the application, filled from the application's state: the
// kind follows the state, the month and year its date, the amount the
// application's (for a modification the former amount is that of its latest
// decision) and the reason the state's. The decision date is left empty.
// Nothing when the application is not there.
std::optional<DateDispozitie> DispozitieDinCerere(Database& db, qint64 cerereId);
// A stored decision and its application's number and date; nothing when the
// decision is not there.
std::optional<DateDispozitie> CitesteDispozitie(Database& db, qint64 dispozitieId);

// The captions of the decision editor's fields. The amounts have none of
// their own (the words around them follow the kind): the editor's messages
// name them by EtichetaSuma and EtichetaSumaNoua.
inline constexpr const char* EtichetaTip = "Tip dispozitie";
inline constexpr const char* EtichetaNrDisp = "Nr dispozitie:";
inline constexpr const char* EtichetaDataDisp = "Data dispozitie:";
inline constexpr const char* EtichetaLuna = "Incepand cu luna:";
inline constexpr const char* EtichetaAn = "anul:";
inline constexpr const char* EtichetaSuma = "Suma";
inline constexpr const char* EtichetaSumaNoua = "Suma noua";
// The caption of the reason, which follows the kind chosen ("Motivul
// incetarii"); a kind without a reason keeps the window's first caption.
QString EtichetaMotiv(int actiune);
// The DateGen list of the decision kinds, as the editor shows it (in lower case).
inline constexpr int ListaTipuri = 20;

// The decision's own fields as the editor shows them (not its
// application's): what the check of a save compares and names. The kind's
// text is read from `liste`; the reason is named `etichetaMotiv`, the
// caption the editor shows for it (that of the kind on screen).
CampuriTinute CampuriDispozitie(TexteDateGen& liste, const DateDispozitie& d, const QString& etichetaMotiv);

// The field a refused save sends the clerk back to.
enum class CampDispozitie { Niciunul, Tip, Luna, An, NrDisp, Suma, SumaNoua };
struct RefuzDispozitie {
    QString mesaj;
    CampDispozitie camp = CampDispozitie::Niciunul;
};
// The checks before a save, in their order; the first that fails, or nothing
// when the decision may be saved. A stored decision that is no longer there
// throws DbError RowGone, an application that is no longer there
// CerereStearsa; another error while the application is read is a refusal with
// the error's description. A stored decision another PC changed since
// `incarcat` (the row as the window loaded it) was read throws RandModificat
// naming what changed, before any other check.
std::optional<RefuzDispozitie> VerificaDispozitie(Database& db, const DateDispozitie& d,
                                                  const std::optional<DateDispozitie>& incarcat = std::nullopt);

// A decision number is given once a year: the year of the decision's date,
// or of its start (An) when it has no date. A number of a range that a
// decision of that year already holds:
struct NumarOcupat {
    qint64 nrDisp = 0;
    qint64 nrCerere = 0; // the application of the decision holding it
    int an = 0;          // the year of the numbering
};
// The lowest number from nrMin to nrMax that a decision of year `an` other
// than `afara` (0: none) holds; nothing when they are all free. Every save
// of a decision asks it inside its writing transaction, so the answer holds
// until the commit.
std::optional<NumarOcupat> PrimulNumarOcupat(Database& db, qint64 nrMin, qint64 nrMax, int an, qint64 afara = 0);
// "Numarul de dispozitie 9500 a fost deja dat in anul 2026 (cererea nr. 12)."
QString MesajNumarOcupat(const NumarOcupat& o);

struct SalvareDispozitie {
    qint64 cheie = 0;                   // the decision's key once stored
    std::optional<NumarOcupat> ocupat;  // its number was taken: nothing was stored
};
// Stores the decision in one transaction: a new one under the table's largest
// key plus one, a stored one over its row (CuantumVechi is written for a
// modification only). A number (other than 0, no number) that another
// decision of its year holds is refused; a stored decision keeps the number
// and year it has, even where an older decision shares them. CerereStearsa
// when the application is no longer there (nothing written), DbError RowGone
// when the stored decision is no longer there, RandModificat (nothing
// written) when another PC changed it since `incarcat` was read.
SalvareDispozitie SalveazaDispozitie(Database& db, const DateDispozitie& d,
                                     const std::optional<DateDispozitie>& incarcat = std::nullopt);

} // namespace kestrova
