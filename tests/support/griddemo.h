#pragma once
// A small window with a grid holding a sample report (merged title, borders,
// aligned columns, many rows) and buttons for page setup, preview, printing
// and saving: a place to see the grid control work.

class QWidget;

namespace kestrova {

class Grid;

// Fills a grid with the sample report of `rows` data rows.
void fillDemoGrid(Grid& grid, int rows);
// The demo window (not shown); its grid is named "Grid".
QWidget* makeGridDemoWindow(QWidget* parent = nullptr);

} // namespace kestrova
