#pragma once
// The reports of the reports window: one builder per report type, filling a
// sheet for one medium. The window reads its options into `OptiuniRaport`,
// prepares the sheet (the grid, or a scratch sheet for a workbook), calls the
// builder of the chosen type and shows, prints or exports what it built.

#include "platform/grid/sheet.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace kestrova {

class Database;

namespace rapoarte {

// Where a report goes: the window's grid (grid units, grid look) or a
// workbook written by Functii::ExportaFoaie (spreadsheet widths and heights).
enum class Mediu { Grila, Foaie };

// The window's options at the moment OK or Export is pressed.
struct OptiuniRaport {
    int tip = -1;               // cboTipRaport position, 0..21
    int ordine0 = -1;           // cboOrd(0) position, -1 none
    int ordine1 = -1;           // cboOrd(1) position, -1 none
    int tipCerere = -1;         // cboTipCerere position: 0 Toate, 1 Complementare, 2 Monoparentale; -1 none
    bool membrii = false;       // chkMembrii shown and ticked
    QString nrLuni;             // txtNrLuni as typed
    QList<int> stari;           // codes of the states selected in lstStare
    QString nrBorderou;         // txtNrBord as typed
    QDate dataBorderou;         // dtpBorderou, invalid when empty
    int formatPagina = 1;       // cboFormatPagina position: 0 A3, 1 A4, 2 A5, -1 none
    bool portret = false;       // chkPortret
    int luna = 1;               // working month 1..12 (LunaSetata)
    int an = 2013;              // working year (AnSetat)
    // The day the report runs: a certificate is valid in the pupils lists
    // when it expires after it.
    QDate azi = QDate::currentDate();
    // Run after the current-certificate flags were recomputed (the main
    // window's notice of expiring certificates); may be empty.
    std::function<void()> dupaRecalculareActe;
};

// Builds one report into `foaie` (whose previous content the builder
// replaces) and returns true; false when the clerk cancelled the progress
// window, the sheet then being left empty. Messages go through ui();
// database failures are thrown as DbError.
using Constructor = std::function<bool(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)>;

// The builder of a report type, or an empty function for a type that has none.
Constructor ConstructorPentru(int tip);

// A report type whose Export (when the office program is not LibreOffice)
// writes and opens a file of its own, instead of the window's workbook of
// the builder's sheet: true when it opened one. Empty for the other types.
using Exportator = std::function<bool(Database& db, const OptiuniRaport& o)>;
Exportator ExportPentru(int tip);

} // namespace rapoarte
} // namespace kestrova
