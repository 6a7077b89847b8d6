#pragma once
// The income thresholds of the allowance calculation, as stored.

#include <QString>

namespace kestrova::Functii {

// What a thresholds text is worth, checked in this order.
enum class StarePraguri {
    Valide,      // two numbers separated by "|", as ImpartePraguri reads them
    Goale,       // empty or blanks only
    FaraBara,    // no "|"
    NuSuntNumere // a "|", but the pieces are not two numbers
};
// The one check of a thresholds text; touches nothing.
StarePraguri VerificaPraguri(const QString& text);

// The text of the "PRAGURI_VENIT" parameter row ("210.2|557.03" as seeded),
// unchanged. A missing row, an empty value or a value without "|" is told
// to the clerk (title "Eroare", stop icon) and gives the empty text; the
// numbers themselves are checked where they are used.
QString PraguriVenit();

} // namespace kestrova::Functii
