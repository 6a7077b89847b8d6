#pragma once
// A report that starts from a grid template of the program's folder
// ("Acte/ANEXA7.cel"): the template checked whole and opened into the
// sheet, or the clerk told why not.

#include "platform/grid/sheet.h"

#include <QString>

namespace kestrova::rapoarte {

// What a report writes into of its template: rows and columns up to these
// (the fixed row and column counted), which the template must have.
struct FormaSablon {
    int randuri = 0;
    int coloane = 0;
};

// Opens the template at `cale` (its name in any letter case) into the
// sheet, once it is found whole: a grid file read to its end, with the
// rows and columns of `forma`. One that is not there is told as missing,
// one that cannot be read or is damaged as such, named as it is on the disk,
// with what to do (MesajSablonLipsa, MesajSablonDeteriorat: the program's
// folder holds the only copy, so the program is reinstalled); the reason
// to the log. False then, and the sheet as it was.
bool DeschideSablonGrila(grid::Sheet& foaie, const QString& cale, const FormaSablon& forma);

} // namespace kestrova::rapoarte
