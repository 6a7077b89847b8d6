#pragma once
// Reading a stored application into the editor's working set: the dwelling,
// dwelling kinds, incomes, goods and flags of the application, its members
// with their certificates, and the members who left. Each piece reads the
// database afresh (a handful of queries per application); database errors
// reach the caller as DbError.

#include "household/listemembri.h"
#include "household/workingset.h"
#include "platform/db/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kestrova {

// The stored rows the editor opens: the application and its family (nothing
// when the family is gone); nothing when the application is not there.
struct RanduriCerere {
    Row cerere;
    std::optional<Row> familie;
};
std::optional<RanduriCerere> CitesteRanduriCerere(Database& db, qint64 cerereId);

// The names of a lookup list with their keys, in stored order: the streets
// (Strazi) and the reasons (Motive) the editor offers.
struct NumeLista {
    QList<qint64> coduri;
    QStringList texte;
};
NumeLista CitesteStrazi(Database& db);
NumeLista CitesteMotive(Database& db);
// The county and the locality a new application starts with: the first
// stored of each list ("" when the list is empty).
struct LocImplicit {
    QString judet;
    QString localitate;
};
LocImplicit CitesteLocImplicit(Database& db);

// The dwelling data, dwelling kinds, incomes, goods quantities, the two flag
// texts, LunaGospod and the version of the application whose Cereri row is
// given (the row is the one the editor shows, so the version is that of what
// the clerk sees; the rows read after it can only be newer). Only
// what is found is set: the working set is expected empty. A stored byte
// column that does not fit its byte is a DbError (kind Other). Each part
// read whole (goods, dwelling kinds, incomes) is marked read in
// set.Necitite; one whose reading failed keeps its mark.
void IncarcaDateCerere(Database& db, const Row& cerere, SetLucruCerere& set);

// The members of the application, the entitled person first (by kinship
// code, then in the order stored), each with its certificates (latest
// expiry first), the derived texts of the members list and, in
// coloanaOcupatie, the text of the list's "Ocupatie" column (the schooling
// text for a child). A CNP of the wrong length or with an impossible month
// is reported to the clerk and the member is loaded all the same.
struct MembriIncarcati {
    std::vector<MembruCerere> membri;
    std::vector<QString> coloanaOcupatie;
};
// Without `mesaje`, a wrong CNP is not reported (its birth date stays empty).
MembriIncarcati IncarcaMembri(Database& db, qint64 cerereId, const ListeMembri& liste, bool mesaje = true);

// The birth date and its text for the members list, as the load derives them
// from a CNP; shows "CNP gresit!" or "CNP este gresit. Va rog sa corectati!".
void DataNasteriiLaIncarcare(const QString& cnp, QDate& data, QString& text);

// The members who left the application's family (CMIesiti), in stored order.
std::vector<MembruIesit> IncarcaIesiti(Database& db, qint64 cerereId, const ListeMembri& liste);

// A member is a child for the list's "Ocupatie" column when its kinship text
// holds "COPIL" in any case.
bool RudenieDeCopil(const QString& rudenieText);

} // namespace kestrova
