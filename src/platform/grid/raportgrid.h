#pragma once
// What every report window does around its report grid: the report look
// before a report is built, the page setup taken from the window's page
// format, orientation and printer, the preview and the two print buttons,
// and the page setup of a sheet that goes to a workbook.
//
//   InitGrid(*grid, FontSize[0], FontB[0] != 0, HeightRowRaport);   // redraw off
//   ... the report fills the grid ...
//   grid->Refresh(); grid->SetAutoRedraw(true);
//
//   TiparireGrid tiparire(*grid, [this] { SetarePaginaGrid(*grid, {cboPrinter->currentText(),
//                                                cboFormatPagina->currentIndex(), chkPortret->isChecked()}); });
//   connect(cmdPreview, &QPushButton::clicked, [&] { tiparire.Previzualizare(); });

#include "platform/grid/sheet.h"
#include "platform/ui/numartastat.h"

#include <QString>
#include <functional>
#include <optional>

namespace kestrova {

class Grid;

namespace grid {

// The report grid's look: no row numbers or column letters, grid lines, a
// raised blue fixed row and column, a focus frame.
GridStyle StilRaport();

// Prepares the grid for a new report: the previous report's texts, merges
// and formats go (rows 1.. and columns 1..; the row and column counts stay),
// redraw goes off until the report has filled the grid, the report look,
// the default font Arial of the given size and weight, the default row
// height, no rows repeated on the printed pages.
void InitGrid(Sheet& g, double marimeFont, bool bold, int inaltimeRand);

// The same after a grid template was opened into the grid: nothing is
// cleared, the font is the one given, and with inaltimeRand 0 the template's
// row heights (its default included) stay as they are.
void InitGridSablon(Sheet& g, const QString& numeFont, double marimeFont, bool bold, int inaltimeRand);

// The page a report window asks for: a printer's device name, the position
// of its page-format list (0 A3, 1 A4, 2 A5, -1 none) and the orientation.
struct FormatPagina {
    QString imprimanta;
    int format = 1;
    bool portret = false;
};

// The paper code of a page-format position (8, 9, 11); none for -1 or a
// position outside the list.
std::optional<int> CodHartie(int format);

// Before a preview or print: the named printer becomes the current printer
// (an unknown name changes nothing); the paper (left as it was without a
// format), the orientation and the margins 1.4, 0.5, 0.5 and 1.0 cm.
void SetarePaginaGrid(Sheet& g, const FormatPagina& pagina);

// The page setup a sheet takes to its workbook: the paper of the format
// ("Nesetat formatul paginii!" and no paper without one), the orientation,
// the grid's margins and one page wide.
void SetarePaginaExcel(Sheet& foaie, int format, bool portret);

} // namespace grid

// The preview and print buttons of a report window. `setarePagina` sets the
// grid's page up from the window's controls just before each action; the
// page number is typed into a number input box (Ui::inputNumber,
// FormatPagina). Faults of the printer (none installed, a failed print) are
// told to the clerk by the grid; the window stays.
class TiparireGrid {
public:
    TiparireGrid(Grid& grid, std::function<void()> setarePagina);

    // A page number: a whole number of 1 to 32767.
    static FormatNumar FormatPagina();

    // The preview at 100 %.
    void Previzualizare();
    // "Doriti sa tipariti toate paginile?" Yes: the whole grid. False when
    // nothing printed.
    bool TiparireToate();
    // Asks for a page number; an empty answer or Cancel does nothing, and an
    // answer that is not a page number (put in without the box's keys) is
    // named to the clerk. False when nothing printed.
    bool TiparirePagina();

    // What prints: page 0 the whole grid, another the page of that number.
    // The grid's printing unless a test puts its own here.
    std::function<bool(int pagina)> tipareste;

private:
    Grid& m_grid;
    std::function<void()> m_setarePagina;
};

} // namespace kestrova
