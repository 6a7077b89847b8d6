#pragma once
// Measures of the windows' designs.

namespace kestrova {

// Twips (1/1440 of an inch, the unit the windows are designed in) to pixels
// at 96 dots per inch.
constexpr int Twips(int twips) { return twips / 15; }

} // namespace kestrova
