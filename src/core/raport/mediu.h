#pragma once

namespace kestrova::rapoarte {

// Where a report goes: the window's grid (grid units, grid look) or a
// workbook written by Functii::ExportaFoaie (spreadsheet widths and heights).
enum class Mediu { Grila, Foaie };

} // namespace kestrova::rapoarte
