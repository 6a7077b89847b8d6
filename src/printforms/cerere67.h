#pragma once
// The dwelling page (page 6) and the first income page (page 7), the three
// dwelling blocks the modification form also draws, and the digit boxes of
// an amount column.

#include "platform/canvas/pagecanvas.h"
#include "platform/currency/currency.h"
#include "printforms/contexttiparire.h"

namespace kestrova::Cerere67 {


// Six vertical lines 5 mm apart from x to x + 25, from y1 to y2, in the pen
// in force: the left edges of six digit boxes (the caller draws the right
// edge at x + 30 and the lines above and below).
void DeseneazaCasuteSuma(PageCanvas& tinta, double x, double y1, double y2, int subtire, int groasa);

// ---- page routines ----
void TiparestePag6(PageCanvas& tinta, ContextTiparire& ctx);
void TiparestePag7(PageCanvas& tinta, ContextTiparire& ctx);

// ---- dwelling blocks (also page 2 of the modification form) ----
// Model (`modele`: the first seven values of list 4) and rooms.
void DeseneazaModelLocuinta(PageCanvas& tinta, const QStringList& modele, double x, double y, int subtire,
                            int groasa);
// Legal regime and how the dwelling was acquired.
void DeseneazaRegimJuridic(PageCanvas& tinta, double x, double y, int subtire, int groasa);
// Type A / type B.
void DeseneazaTipLocuinta(PageCanvas& tinta, double x, double y, int subtire, int groasa);

// ---- blocks of page 6 ----
void DeseneazaCapitolLocuinta(PageCanvas& tinta, TipFormular tipFormular, double x, double y, int subtire, int groasa);
// `varianta` 0: the block of page 6; any other value a frame 3 mm wider.
void DeseneazaPolita(PageCanvas& tinta, double x, double y, int subtire, int groasa, int varianta);
// `varianta` other than 0: also the short title.
void DeseneazaIncalzire(PageCanvas& tinta, double x, double y, int subtire, int groasa, int varianta);
void DeseneazaCapitolVenituri(PageCanvas& tinta, TipFormular tipFormular, double x, double y, int subtire, int groasa);
void CompleteazaPagina6(PageCanvas& tinta, const ContextTiparire& ctx, double x, double y);

// ---- page 7 ----
void DeseneazaVenituri1La7(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaVenituri8La20(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void CompleteazaPagina7(PageCanvas& tinta, const ContextTiparire& ctx, double x, double y);

} // namespace kestrova::Cerere67
