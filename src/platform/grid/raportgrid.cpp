/*
 * Readies a report's grid and page, and runs its preview and printing. A report starts with
 * InitGrid, or with InitGridSablon over an opened template; both leave redraw off, and the caller
 * turns it on again once the grid is filled. TiparireGrid keeps a reference to the grid and the
 * function that sets its page up, so both the grid and what that function uses must outlive it.
 */
#include "platform/grid/raportgrid.h"

#include "platform/grid/grid.h"
#include "platform/grid/printers.h"
#include "platform/ui/ui.h"
#include "platform/ui/valoaretinuta.h"

#include <limits>

namespace kestrova {

namespace grid {

GridStyle StilRaport()
{
    GridStyle s;
    s.DisplayRowNumbers = false;
    s.DisplayColumnLetters = false;
    s.ShowGridLines = true;
    s.Appearance = 1;
    s.BackColorFixed = QColor(90, 158, 214);
    s.BackColorFixedSel = QColor(110, 160, 230);
    s.BackColorBkg = QColor(90, 158, 214);
    s.BackColorSel = QColor(231, 235, 247);
    s.GridColor = QColor(148, 190, 231);
    s.ShowFocusRect = true;
    return s;
}

namespace {

void stilSiFont(Sheet& g, const QString& numeFont, double marimeFont, bool bold)
{
    // For InitGridSablon this is the call that turns redraw off; after InitGrid's own call it
    // changes nothing.
    g.SetAutoRedraw(false);
    g.SetStyle(StilRaport());
    g.SetDefaultFont(numeFont, marimeFont, bold);
}

} // namespace

void InitGrid(Sheet& g, double marimeFont, bool bold, int inaltimeRand)
{
    // Redraw off first: the grid keeps showing the last list while the
    // clearing and the new list are made, instead of painting a cleared one.
    g.SetAutoRedraw(false);
    // With a single row the range would run from row 1 to row 0, and the sheet's clip would swap
    // the two and clear the fixed row. Reaching the last row and column from 1 also drops the
    // rows' own heights and the columns' own widths (Sheet::clearRange).
    if (g.Rows() >= 2)
        g.Range(1, 1, g.Rows() - 1, g.Cols() - 1).Clear();
    stilSiFont(g, QStringLiteral("Arial"), marimeFont, bold);
    g.SetDefaultRowHeight(inaltimeRand);
    // Clearing cells does not touch the page setup, so the last report's repeated rows and footer
    // row are reset here.
    g.PageSetup().SetRepeatRows(0, 0);
    g.PageSetup().FooterRow = 0;
}

void InitGridSablon(Sheet& g, const QString& numeFont, double marimeFont, bool bold, int inaltimeRand)
{
    stilSiFont(g, numeFont, marimeFont, bold);
    if (inaltimeRand > 0)
        g.SetDefaultRowHeight(inaltimeRand);
}

std::optional<int> CodHartie(int format)
{
    switch (format) {
    case 0:
        return PaperA3;
    case 1:
        return PaperA4;
    case 2:
        return PaperA5;
    default:
        return std::nullopt;
    }
}

void SetarePaginaGrid(Sheet& g, const FormatPagina& pagina)
{
    SetCurrentPrinter(pagina.imprimanta);
    PageSettings& p = g.PageSetup();
    if (const auto cod = CodHartie(pagina.format))
        p.PaperSize = *cod;
    p.Orientation = pagina.portret ? Portrait : Landscape;
    p.SetMargins(1.4, 0.5, 0.5, 1.0);
}

void SetarePaginaExcel(Sheet& foaie, int format, bool portret)
{
    PageSettings& p = foaie.PageSetup();
    // Without a paper code the message is shown and the rest of the setup still goes on; the sheet
    // keeps the paper it had.
    if (const auto cod = CodHartie(format))
        p.PaperSize = *cod;
    else
        ui().message(QStringLiteral("Nesetat formatul paginii!"));
    p.Orientation = portret ? Portrait : Landscape;
    p.SetMargins(1.4, 0.5, 0.5, 1.0);
    p.FitToWidth = true;
}

} // namespace grid

namespace {

// The page prompt's text; its box is named by it, as the box names itself.
const QString TextPromptPagina = QStringLiteral("Introduceti nr paginii pe care doriti sa o tipariti");

} // namespace

TiparireGrid::TiparireGrid(Grid& grid, std::function<void()> setarePagina)
    : m_grid(grid), m_setarePagina(std::move(setarePagina))
{
    // The lambda holds this object's address, so the object must stay in place while the function
    // is in use.
    tipareste = [this](int pagina) { return pagina == 0 ? m_grid.PrintAll() : m_grid.PrintPage(pagina); };
}

FormatNumar TiparireGrid::FormatPagina()
{
    FormatNumar f;
    f.minim = 1;
    f.maxim = std::numeric_limits<std::int16_t>::max();
    return f;
}

void TiparireGrid::Previzualizare()
{
    m_setarePagina();
    m_grid.PrintPreview(100);
}

bool TiparireGrid::TiparireToate()
{
    if (!ui().yesNo(QStringLiteral("Doriti sa tipariti toate paginile?"), MsgIcon::None))
        return false;
    // Set up after the question, so that a No leaves the current printer and the page as they
    // were.
    m_setarePagina();
    return tipareste(0);
}

bool TiparireGrid::TiparirePagina()
{
    // Cancel gives no value and an empty answer is tested before ok(), so both end without a
    // message; the warning is left for a text that was typed and refused.
    const std::optional<QString> raspuns = ui().inputNumber(TextPromptPagina, QStringLiteral("?"), FormatPagina());
    if (!raspuns)
        return false;
    const NumarCitit pagina = CitesteNumar(*raspuns, FormatPagina());
    if (pagina.gol)
        return false;
    if (!pagina.ok()) {
        // As the box itself tells a text it holds: the field named, the text
        // quoted as it holds it, what it is and why.
        ui().message(QStringLiteral("Campul \"%1\": ").arg(TextPromptPagina)
                         + TextTinut(*raspuns, pagina.motiv, FelTextNumar(*raspuns, FormatPagina())),
                     MsgIcon::Warning);
        return false;
    }
    m_setarePagina();
    return tipareste(int(pagina.intreg()));
}

} // namespace kestrova
