#pragma once
// The archive of centralizers: a named centralizer stored with the next id,
// and the month's new, not yet archived applications of the statement's
// heating kind (and, for collective gas, of the subscriber code) marked with
// it, in one transaction. Nothing marked: nothing stored. A session that is
// no longer the current one when the write begins is archived no more.

#include "heating/selectii.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrova {
class Database;
}

namespace kestrova::incalzire {

// Archive kinds (Centralizatoare.Tip).
namespace Arhiva {
constexpr std::uint8_t Lemne = 1;
constexpr std::uint8_t GazIndividual = 2;
constexpr std::uint8_t GazColectiv = 3;
} // namespace Arhiva

// The longest name a centralizer takes.
constexpr int kMaxDenumire = 30;

// A stored centralizer, as the archived statements offer it.
struct CentralizatorArhivat {
    qint64 id = 0;
    QString denumire;
    QDate data;
    int tip = 0;
};

struct RezultatArhivare {
    qint64 id = 0; // the new centralizer; 0 when no application was there to mark
    // With nothing marked: the newest centralizer that holds applications
    // of that selection, when another PC (or an earlier run) archived them.
    std::optional<CentralizatorArhivat> deja;
    // The session was closed (or another opened) on another PC before the
    // write: why nothing was stored.
    std::optional<QString> refuzSesiune;
};

// Stores the centralizer and marks its applications, both selected under the
// write lock, where the session is read again: one no longer current stores
// and marks nothing. Nothing marked: nothing stored. DbError on a failure,
// with nothing stored or marked.
RezultatArhivare ArhiveazaCentralizator(Database& db, std::uint8_t tipArhiva, const QString& denumire, const QDate& data,
                                qint64 sesiune, int luna, const QString& codAbonat = {});

// What the archive would do now to the statement the window shows (`stat`,
// its selection): how many applications it marks (the month's new ones of
// the kind, not yet archived) and how many rows of the statement it leaves
// as they are (the modifications), which keep appearing in the month's
// current statements.
struct CereriArhivare {
    qint64 arhivate = 0;
    qint64 raman = 0;
};
CereriArhivare NumaraArhivare(const Database& db, std::uint8_t tipArhiva, qint64 sesiune, int luna,
                              const QString& codAbonat, const Interogare& stat);

// The question before the archive, saying which rows it archives and which
// stay.
QString IntrebareArhivare(const CereriArhivare& n);


// The newest centralizer that holds applications the archive of that kind
// would mark, when another PC (or an earlier run) archived them; nothing
// when none does.
std::optional<CentralizatorArhivat> ArhivateDeja(const Database& db, std::uint8_t tipArhiva, qint64 sesiune, int luna,
                                                 const QString& codAbonat = {});

// What the clerk is told when the applications were archived already.
QString MesajArhivateDeja(const CentralizatorArhivat& c);

// Nothing for the archive to mark: no new application in the statement, or
// they were archived already (`deja`); the modifications it leaves are named
// when there are.
QString MesajNimicDeArhivat(const CereriArhivare& n, const std::optional<CentralizatorArhivat>& deja);

// The archive kind of a stored centralizer; nothing when there is none
// with that id.
std::optional<int> TipCentralizator(const Database& db, qint64 centralizatorID);

// The applications of `cereri` (those a statement shows) that a
// centralizer marks now other than the one they were shown under
// (`afisata`: the archive shown, 0 for a statement of the rows not yet
// archived), those of the centralizers in `afara` aside: how many, and
// those centralizers, the oldest first. Each application is looked at
// itself: a centralizer's id is the largest plus one, so after a backup put
// back another centralizer may carry an id the statement already knew.
struct ArhivateDupa {
    qint64 cereri = 0;
    std::vector<CentralizatorArhivat> centralizatoare;
};
ArhivateDupa CereriArhivateDupa(const Database& db, qint64 afisata, const QSet<qint64>& cereri, const QSet<qint64>& afara);

// Every stored centralizer, the newest (the largest id) first.
std::vector<CentralizatorArhivat> CentralizatoareArhivate(const Database& db);

// Its line in the choice list: "5 - 15.01.2008 - Ianuarie lemne" (no date:
// the number and the name).
QString TextCentralizator(const CentralizatorArhivat& c);

} // namespace kestrova::incalzire
