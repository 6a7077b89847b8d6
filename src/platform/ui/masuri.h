#pragma once
// Measures of the windows: the original layouts give sizes in twips, 15 to
// a pixel on a screen of 96 dots per inch.

namespace kestrova {

constexpr int Twips(int twips) { return twips / 15; }

} // namespace kestrova
