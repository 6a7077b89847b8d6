#pragma once
// A report that starts from a grid template of the program's folder
// ("Acte/ANEXA7.cel"): the template opened into the sheet, or the clerk
// told why not.

#include "platform/grid/sheet.h"

#include <QString>

namespace kestrova::rapoarte {

// Opens the template at `cale` into the sheet. A file that is not there:
// "Nu exista fisierul sablon '<nume>'. Sunati la 0700-111222!"; one that is
// there but cannot be read or is damaged is told so, naming it (the
// reason to the log). False then, the sheet as it was.
bool DeschideSablonGrila(grid::Sheet& foaie, const QString& cale, const QString& nume);

} // namespace kestrova::rapoarte
