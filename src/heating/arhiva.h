#pragma once
// The archive of centralizers: a named centralizer stored with the next id,
// and the month's new, not yet archived applications of the statement's
// heating kind (and, for collective gas, of the subscriber code) marked with
// it, in one transaction. Nothing marked: nothing stored.

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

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

// Stores the centralizer and marks its applications; returns its id, or 0
// when no application was there to mark (then nothing is stored). DbError
// on a failure, with nothing stored or marked.
qint64 ArhiveazaCentralizator(Database& db, std::uint8_t tipArhiva, const QString& denumire, const QDate& data,
                              qint64 sesiune, int luna, const QString& codAbonat = {});

// The archive kind of a stored centralizer; nothing when there is none
// with that id.
std::optional<int> TipCentralizator(const Database& db, qint64 centralizatorID);

// The id of the centralizer archived last; 0 when none is.
qint64 UltimulCentralizator(const Database& db);

} // namespace kestrova::incalzire
