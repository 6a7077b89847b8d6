#pragma once
// The dwelling blocks the dwelling page and the modification form draw: model, legal regime, kind.

#include "printforms/cerere67.h"

#include <array>

namespace kestrova::Cerere67 {

// ---- dwelling blocks (also page 2 of the modification form) ----
// The width, in mm, of a model's text in its row.
inline constexpr double LatimeModelLocuinta = 48.5;
// How far right of where they first stood the rooms' boxes (and their
// brace) stand, to leave the models that width: the marks of the rooms move
// with them.
inline constexpr double DeplasareCamere = 9;
// How much taller than its 3.75 mm each of the seven model rows stands
// because its model takes more lines at the least size a form prints (a
// list text is as long as its column takes); the rows after it, the block's
// end and what follows the block stand that much lower.
struct CrestereModele {
    std::array<double, 7> randuri{};
    // The room added above row `rand` (0 to 6) by the rows before it.
    double inainte(int rand) const;
    double total() const { return inainte(static_cast<int>(randuri.size())); }
};
// The rows' growth for the models `modele` (the first seven values of list 4).
CrestereModele MasoaraModele(const PageCanvas& tinta, const QStringList& modele);
// Model (`modele`: the first seven values of list 4) and rooms; a model
// longer than its row wraps inside it at the least size, and the row grows
// (MasoaraModele).
void DeseneazaModelLocuinta(PageCanvas& tinta, const QStringList& modele, double x, double y, int subtire,
                            int groasa);
// Legal regime and how the dwelling was acquired.
void DeseneazaRegimJuridic(PageCanvas& tinta, double x, double y, int subtire, int groasa);
// Type A / type B.
void DeseneazaTipLocuinta(PageCanvas& tinta, double x, double y, int subtire, int groasa);

} // namespace kestrova::Cerere67
