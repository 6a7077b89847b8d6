#pragma once
// Loading the settings file into the globals.

#include "platform/ini/fileinihelper.h"

#include <QString>
#include <optional>

namespace kestrova {

// The lenient number reading of settings values: leading blanks skipped, an
// optional sign, the digits at the front with an optional "." decimal part;
// a text that does not begin with a number counts as 0. The result is taken
// to the nearest whole number (halves to even).
long long NumarSetare(const QString& text);

// A whole number that fits [min, max], or nothing.
std::optional<long long> NumarInLimite(const QString& text, long long min, long long max);

// Reads every key of the settings file into its global, applies the
// defaults and writes the main defaults back. A stored number that does not
// fit its global (a Byte above 255, a month above 12, a year beyond 16 bits)
// loads as the key's default.
void CitesteSetari(FileIniHelper& ini);

} // namespace kestrova
