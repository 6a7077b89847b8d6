#pragma once
// The statistical report of the heating-aid window (modes 4 and 7): laid out
// in the window's grid when the window opens and on every click of
// chkExtrage, and exported to a workbook by the window's Export button.
//
// The window keeps one StareAnexa4 for its whole life and hands it to both
// calls; the report reads the database, the grid, the session and the tick
// from it, and keeps the scale's labels and amount slots in it between calls.

#include "core/raport/sesiune.h"
#include "platform/grid/sheet.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class QWidget;

namespace kestrova {
class Database;
class Grid;
}

namespace kestrova::incalzire {

// What the statistical report uses of the heating-aid window.
struct StareAnexa4 {
    // "Incalzire.db", open for the window's life (the town hall's row and the
    // settings stay in BD()).
    Database* bd = nullptr;
    // The window's grid; the report prepares it itself (it does not call
    // FormatareGrid) and switches its redrawing back on when done.
    Grid* grid = nullptr;
    // The current session (SesiuneCurenta); nothing when none is marked.
    std::optional<Sesiune> sesiune;
    // chkExtrage's value: 1 ticked (the counts also take the session before).
    int chkExtrage = 0;
    // The window that shows the report (parent of the office program's
    // messages); may be null in tests.
    QWidget* fereastra = nullptr;
    // The scale's 9 labels and 10 amount slots, empty when the window is
    // created and kept for its whole life; filled by IncarcaBarem.
    std::array<QString, 9> IntervaleBarem;
    std::array<QString, 10> CuantumBarem;
};

// Lays the report of the heating kind (1 wood, 2 gas) out in the grid. A
// database failure is thrown as DbError, the grid's redrawing back on (the
// window empties it: no count of a part read stays).
void AfisAnexa4(std::uint8_t tip, StareAnexa4& stare);
// The report of the heating kind as a workbook sheet with its page set-up;
// nothing (the clerk told why) without a session or when its data cannot be
// read (the heating file named).
std::optional<grid::Sheet> FoaieAnexa4(std::uint8_t tip, StareAnexa4& stare);
// The name of that workbook.
QString TitluAnexa4(std::uint8_t tip);
// The cells of the report laid out in `afisat` whose counts the heating file
// gives otherwise now (the report made again in a scratch grid and its
// cells compared); 0 when they are all as shown. A database failure is
// thrown as DbError.
int CifreSchimbateAnexa4(std::uint8_t tip, const StareAnexa4& stare, const grid::Sheet& afisat);
// Writes that sheet as a workbook and opens it.
void ExportAnexa4(std::uint8_t tip, StareAnexa4& stare);

} // namespace kestrova::incalzire
