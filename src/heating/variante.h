#pragma once
// Two further forms of the heating-aid statements, each in the window's grid
// and as a workbook: the wood statement with its two payment periods (the
// application's months, November to December, and the second period of
// CereriVelna, January to March) and the second version of the gas
// statement. They take their rows from the window's selections and their
// frame from the statements' shared frame. The window's "Doua perioade"
// check box shows the wood statement in its wood modes; no control starts
// the gas statement yet.
//
// The period texts take their years from the current session's AnActiv Y:
// "NOV - DEC Y", "IAN - MAR Y+1", "noiembrie Y - martie Y+1".

#include "heating/selectii.h"
#include "platform/db/database.h"
#include "platform/grid/sheet.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kestrova::incalzire {

// What a statement variant needs of the window: the heating database, the
// selection's parameters and the season year.
struct ContextStat {
    Database* bd = nullptr;
    ParametriSelectie selectie;
    std::optional<int> anActiv;
};

// The wood statement with two periods in the grid: the kind's rows (1 and 11
// the current statement, 5 and 12 an archived one, 3 and 4 the increases
// and decreases), a TOTAL row and the mayor's signature. Returns the number
// of rows listed (the window's NrCereriStat). A database failure is thrown
// as DbError, the grid's redrawing back on (the window empties the grid).
qint64 AfisStatLemne2Perioade(std::uint8_t tip, const ContextStat& c, grid::Sheet& g);

// The same statement in a workbook sheet: kinds 1 and 5 in 12 columns, 11
// and 12 in 14. False, with the message, for a kind without a layout (then
// nothing is written). Database failures are thrown as DbError.
bool FoaieStatLemne2Perioade(std::uint8_t tip, const ContextStat& c, grid::Sheet& f);
// Builds it and opens it through Functii::ExportaFoaie; false when nothing
// was opened (data that cannot be read is told naming the heating file).
bool ExportStatLemne2Perioade(std::uint8_t tip, const ContextStat& c);

// The second version of the gas statement in the grid (11 columns); returns
// the number of rows listed. Failures as for the wood statement.
qint64 AfisStatGazV2(std::uint8_t tip, const ContextStat& c, grid::Sheet& g);

// The same in a workbook sheet: kinds 1 and 5 in 8 columns, 11 and 12 in
// 10; any other kind is refused with a message before anything is written.
bool FoaieStatGazV2(std::uint8_t tip, const ContextStat& c, grid::Sheet& f);
bool ExportStatGazV2(std::uint8_t tip, const ContextStat& c);

// The message of a kind that has no workbook layout.
QString MesajFaraMacheta(std::uint8_t tip);

} // namespace kestrova::incalzire
