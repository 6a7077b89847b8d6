#pragma once
// The dwelling blocks the dwelling page and the modification form draw: model, legal regime, kind.

#include "printforms/cerere67.h"

namespace kestrova::Cerere67 {

// ---- dwelling blocks (also page 2 of the modification form) ----
// The width, in mm, of a model's text in its row.
inline constexpr double LatimeModelLocuinta = 48.5;
// How far right of where they first stood the rooms' boxes (and their
// brace) stand, to leave the models that width: the marks of the rooms move
// with them.
inline constexpr double DeplasareCamere = 9;
// Model (`modele`: the first seven values of list 4) and rooms.
void DeseneazaModelLocuinta(PageCanvas& tinta, const QStringList& modele, double x, double y, int subtire,
                            int groasa);
// Legal regime and how the dwelling was acquired.
void DeseneazaRegimJuridic(PageCanvas& tinta, double x, double y, int subtire, int groasa);
// Type A / type B.
void DeseneazaTipLocuinta(PageCanvas& tinta, double x, double y, int subtire, int groasa);

} // namespace kestrova::Cerere67
