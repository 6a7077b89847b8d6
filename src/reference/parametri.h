#pragma once
// Reading and writing a parameter row of DateGen ('ISR', 'PRAGURI_VENIT').

#include "household/versiunecerere.h"
#include "platform/db/database.h"

#include <optional>

namespace kestrova {

// A parameter row as a window loaded it: its Continut, nothing when the
// database had no such row.
struct ParametruCitit {
    std::optional<QString> continut;
    bool operator==(const ParametruCitit&) const = default;
};
ParametruCitit CitesteParametru(Database& db, const QString& denumire);

// The captions of the fields that show the parameters: the ISR window's
// value and the scale window's two income thresholds. A refusal of a save
// names them so.
inline constexpr const char* EtichetaIsr = "Valoare";
inline constexpr const char* EtichetaPrag1 = "Prag 1";
inline constexpr const char* EtichetaPrag2 = "Prag 2";

// Sets the Continut of the parameter row; a missing row is added as the seed
// of a new database adds it.
void ScrieParametru(Database& db, const QString& denumire, const QString& continut);

// The same for a window that showed the row as `incarcat`, inside the
// caller's writing transaction: when another PC changed the row meanwhile,
// nothing is written and RandModificat naming `ce` and the value as loaded
// and as it is now is thrown. A value the row already holds is not written.
void ScrieParametruNeschimbat(Database& db, const QString& denumire, const QString& continut,
                              const ParametruCitit& incarcat, RandTinut ce);

} // namespace kestrova
