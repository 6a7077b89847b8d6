#pragma once
// The beneficiary statement (report "Borderou beneficiari"): the holders of
// the applications whose state is one of those chosen in the state list and
// changed in the working month, under the header of the grid template
// Acte/Borderou_beneficiari.cel. The grid keeps the template's look with
// its own lines from row 6; the workbook is the same sheet, ruled from the
// titles' row 5, written under a name of the town hall's locality.

#include "reports/raport.h"

#include <QString>

namespace kestrova::rapoarte {

// The template's name in the program's folder Acte.
inline const QString SablonBorderou = QStringLiteral("Borderou_beneficiari.cel");

// Builds the statement into `foaie` from the template (false, with the
// template's message, when it cannot be read; the sheet is then unchanged).
bool BorderouBeneficiari(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o);

// The workbook version written as "borderou_ASF_<Localitate>" (.xlsx, or
// .ods with LibreOffice) and opened; false when nothing was opened.
bool ExportBorderouBeneficiari(Database& db, const OptiuniRaport& o);

} // namespace kestrova::rapoarte
