#pragma once
// The Annex 7 list: for the working month, every member fit for work (not
// exempt) of the applications in payment that have workers on record, one
// numbered row each, filled into the grid template Acte/ANEXA7.cel. No
// position of the report-type list reaches it: the reports window opens on
// it alone (frmRapoarte::ArataAnexa7).

#include "reports/raport.h"

#include <QString>
#include <QStringList>

namespace kestrova::rapoarte {

// The template beside the program.
QString CaleSablonAnexa7();

// Fills the list into `foaie`, replacing what it held.
// - Grid: the template as it is, styled for the grid, the town hall's values
//   appended to the header labels of rows 2 to 7, one row per person from
//   row 12 with a row inserted under each, so that what the template holds
//   below moves down.
// - Workbook: the template's head with the town hall's name alone in row 2,
//   the list from row 12 with the running number as a number, its lines and
//   the approval lines under it.
// A missing or unreadable template: the message, the sheet untouched, false.
// The applications whose member count differs from their workers are told
// in one message at the end. False also when the clerk cancelled the
// progress window (the sheet then left empty).
bool Anexa7(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o);

// The workbook version written as the fixed workbook "ANEXA7" and opened;
// false when nothing was opened.
bool ExportaAnexa7(Database& db, const OptiuniRaport& o);

} // namespace kestrova::rapoarte
