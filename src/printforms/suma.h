#pragma once
// The amount primitive every page writes its amounts with: the digits one
// per box, right-aligned, as long as they fit the boxes and the row; a
// longer amount or a lower row gets the amount as one run, smaller, inside
// the same boxes and row. And the rows of a table's amount column, read
// from the table's own rules.

#include "platform/canvas/pagecanvas.h"

#include <QString>
#include <functional>
#include <vector>

namespace kestrova {

// Where an amount may stand: across, from the left edge of its first box to
// the right edge of its last; down, between the rules above and below its row.
struct LocSuma {
    double stanga = 0;
    double dreapta = 0;
    double sus = 0;
    double jos = 0;
};

// Writes `text` with its last character at x (the text's top at y), each
// earlier character `pas` mm further left. When a character would leave
// `loc` the whole text is written as one run, in a smaller size when needed,
// ending where the last character would have ended; a text whose letters
// would cross the row's rules is moved inside the row, smaller when the row
// is lower than the letters. The font is left as it was; the empty text
// draws nothing.
void ScrieSuma(PageCanvas& tinta, const QString& text, double x, double y, double pas, const LocSuma& loc);

// The rows of an amount column: the rules a table drawing makes across it.
class RanduriColoana {
public:
    // The horizontal rules that `tabel` draws over the column [stanga, dreapta]
    // (drawn on a recording, not on the page).
    RanduriColoana(const std::function<void(PageCanvas&)>& tabel, double stanga, double dreapta);
    // The place of an amount whose text's top is at y in the canvas's font:
    // the row holding the middle of the text's line.
    LocSuma Loc(const PageCanvas& tinta, double y) const;

private:
    double m_stanga, m_dreapta;
    std::vector<double> m_reguli;
};

} // namespace kestrova
