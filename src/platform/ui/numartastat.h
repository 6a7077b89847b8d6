#pragma once
// A number the clerk types: a whole number, or one with at most a few
// decimals after "," (a "." is taken as the decimal point too), with a "-" in
// front only where the field takes negatives. Blanks around the number and
// zeros in front of it are read as the number (" 007 " is 7). Anything else —
// a comma where no decimals are allowed, a thousands dot beside a decimal
// comma, letters, a second number — is not a number of the field: the field
// refuses the key at once with a tip saying why (FieldBehaviour::numar), and
// a save reads the text through CitesteNumar, never only its first digits.

#include "platform/currency/currency.h"

#include <QString>
#include <optional>

namespace kestrova {

struct FormatNumar {
    int zecimale = 0;      // decimals allowed after the comma (0: a whole number; at most 4)
    bool negativ = false;  // a "-" in front is allowed
    int cifre = 0;         // digits allowed before the comma (0: as many as fit)
    bool blancuri = true;  // blanks around the number are read; false for a code of digits (a CNP)
    // The whole numbers the field takes, when it takes only some (a row
    // height of 0 to 255): a number outside is named with the range.
    std::optional<qint64> minim = std::nullopt;
    std::optional<qint64> maxim = std::nullopt;
};

// What a field of a range says of a number outside it: "Campul primeste un
// numar intre 0 si 255."
QString TextInterval(const FormatNumar& format);

// What a typed text holds for a field of the given format.
struct NumarCitit {
    bool gol = false;                // nothing but blanks
    std::optional<Currency> valoare; // the number, when the text is one
    QString motiv;                   // why the text is not a number of the field ("" when it is)
    bool ok() const { return valoare.has_value(); }
    // The whole number (for a field without decimals).
    qint64 intreg() const { return valoare ? valoare->wholeLei() : 0; }
};

NumarCitit CitesteNumar(const QString& text, const FormatNumar& format);

// Why a text being typed cannot become a number of the field; "" while it
// still can ("", "-", "12," are on their way to one).
QString MotivRefuzNumar(const QString& text, const FormatNumar& format);

// A count with its noun as Romanian writes it: CuNumar(1, "o zecimala",
// "zecimale") is "o zecimala", 2 is "2 zecimale", 20 is "20 de zecimale".
QString CuNumar(int n, const QString& unu, const QString& multe);

} // namespace kestrova
