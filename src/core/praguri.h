#pragma once
// The income thresholds of the allowance calculation, as stored.

#include <QString>

namespace kestrova::Functii {

// The text of the "PRAGURI_VENIT" parameter row ("210.2|557.03" as seeded),
// unchanged. A missing row, an empty value or a value without "|" is told
// to the clerk (title "Eroare", stop icon) and gives the empty text.
QString PraguriVenit();

} // namespace kestrova::Functii
