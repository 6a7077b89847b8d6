#pragma once
// The amount primitive every page writes its amounts with: the digits one
// per box, right-aligned, as long as they fit the boxes and the row; a
// longer amount shares the same boxes, a few characters to a box, smaller;
// a lower row gets smaller letters in the middle of the row. No character
// stands on a box's edge or a rule. And the rows of a table's amount column,
// read from the table's own rules; and the sharing of a row of boxes among
// more characters than boxes, which the box rows of texts use too.

#include "platform/canvas/pagecanvas.h"

#include <QString>
#include <functional>
#include <vector>

namespace kestrova {

// Where an amount may stand: across, from the left edge of its first box to
// the right edge of its last; down, between the rules above and below its row.
// `casute` false: a column without boxes (the pitch only places the digits).
struct LocSuma {
    double stanga = 0;
    double dreapta = 0;
    double sus = 0;
    double jos = 0;
    bool casute = true;
};

// Writes `text` with its last character at x (the text's top at y), each
// earlier character `pas` mm further left, when every character so stays
// inside `loc`. Otherwise, in boxes of `pas` mm from loc.stanga, the text is
// shared among the boxes from the right, a few characters to a box (a comma
// with the digit before it), each box's characters in its middle, all in
// the size the widest box's share allows; in a column without boxes it is
// one run ending where the last character would have ended, smaller when
// needed. Letters that would cross or touch the row's rules go to the
// middle of the row, smaller when the row is lower than the letters. No
// letter is made smaller than MarimeMinima (or the page's size, when
// smaller): an amount whose shares would need that is written as a box
// row writes a long text (Cerere12::ScrieInCasute: the boxes filled in
// order, then more lines above the row). The font is left as it was; the
// empty text draws nothing.
void ScrieSuma(PageCanvas& tinta, const QString& text, double x, double y, double pas, const LocSuma& loc);

// The characters of a text shared among `casute` boxes when they are more
// than the boxes: every box gets as many, the first boxes one more for what
// is left over; with `virgulaLaCifra` a comma or point stays with the
// character before it. Fewer characters than boxes: one to a box.
std::vector<QString> GrupePeCasute(const std::vector<QString>& caractere, int casute, bool virgulaLaCifra);

// Makes the canvas's font smaller, when needed, so that the widest of the
// shares is no wider than `libera` mm (from the size `marime`).
void MicsoreazaPentruGrupe(PageCanvas& tinta, const std::vector<QString>& grupe, double libera, double marime);

// Room kept between a box's content and the box's edges, in mm.
inline constexpr double SpatiuCasuta = 0.3;

// The rows of an amount column: the rules a table drawing makes across it.
class RanduriColoana {
public:
    // The horizontal rules that `tabel` draws over the column [stanga, dreapta]
    // (drawn on a recording, not on the page); `casute` false for a column
    // without boxes.
    RanduriColoana(const std::function<void(PageCanvas&)>& tabel, double stanga, double dreapta, bool casute = true);
    // The place of an amount whose text's top is at y in the canvas's font:
    // the row holding the middle of the text's line.
    LocSuma Loc(const PageCanvas& tinta, double y) const;

private:
    double m_stanga, m_dreapta;
    bool m_casute;
    std::vector<double> m_reguli;
};

} // namespace kestrova
