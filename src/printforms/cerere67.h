#pragma once
// The digit boxes of an amount column and the insurance and heating blocks
// the dwelling page and the modification form share. Pages 6 and 7 and the
// dwelling blocks have their own headers (pagina6.h, pagina7.h,
// blocurilocuinta.h).

#include "platform/canvas/pagecanvas.h"
#include "platform/currency/currency.h"
#include "printforms/contexttiparire.h"

namespace kestrova::Cerere67 {

// Six vertical lines 5 mm apart from x to x + 25, from y1 to y2, in the pen
// in force: the left edges of six digit boxes (the caller draws the right
// edge at x + 30 and the lines above and below).
void DeseneazaCasuteSuma(PageCanvas& tinta, double x, double y1, double y2, int subtire, int groasa);

// `varianta` 0: the block of page 6; any other value a frame 3 mm wider.
void DeseneazaPolita(PageCanvas& tinta, double x, double y, int subtire, int groasa, int varianta);
// `varianta` other than 0: also the short title.
void DeseneazaIncalzire(PageCanvas& tinta, double x, double y, int subtire, int groasa, int varianta);

} // namespace kestrova::Cerere67
