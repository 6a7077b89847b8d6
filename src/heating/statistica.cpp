/*
 * Runs the report for the heating kind into the window's grid or into a workbook sheet, with
 * RaportAnexa4 doing the layout for both. The session id and the chkExtrage value come from
 * StareAnexa4, and these two paths write the scale's labels and amounts back into it. A third path
 * makes the report again in a scratch sheet and counts the cells that differ, leaving the state
 * unchanged.
 */
#include "heating/statistica.h"

#include "heating/anexa4.h"
#include "heating/cadrustat.h"
#include "heating/fisierincalzire.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/ui/ui.h"

#include <QDate>
#include <algorithm>

namespace kestrova::incalzire {

namespace {

OptiuniAnexa4 optiuni(std::uint8_t tip, const StareAnexa4& stare)
{
    return {tip, stare.sesiune->id, stare.chkExtrage};
}

void pastreaza(StareAnexa4& stare, const BaremAnexa4& barem)
{
    stare.IntervaleBarem = barem.IntervaleBarem;
    stare.CuantumBarem = barem.CuantumBarem;
}

} // namespace

QString TitluAnexa4(std::uint8_t tip)
{
    return tip == 1   ? QStringLiteral("Raport statistic Anexa 4 - lemne")
           : tip == 2 ? QStringLiteral("Raport statistic Anexa 4 - gaz")
                      : QStringLiteral("Raport statistic Anexa 4");
}

void AfisAnexa4(std::uint8_t tip, StareAnexa4& stare)
{
    if (!stare.bd || !stare.grid)
        return;
    if (!stare.sesiune) {
        ui().message(MesajFaraSesiune());
        return;
    }
    pastreaza(stare,
              RaportAnexa4(*stare.bd, BD(), *stare.grid, Mediu::Grila, optiuni(tip, stare), QDate::currentDate()));
}

std::optional<grid::Sheet> FoaieAnexa4(std::uint8_t tip, StareAnexa4& stare)
{
    if (!stare.bd)
        return std::nullopt;
    if (!stare.sesiune) {
        ui().message(MesajExportFaraSesiune());
        return std::nullopt;
    }
    grid::Sheet foaie;
    try {
        // When the report throws, pastreaza is not reached, so the state keeps the labels and
        // amounts of the previous run.
        pastreaza(stare, RaportAnexa4(*stare.bd, BD(), foaie, Mediu::Foaie, optiuni(tip, stare),
                                      QDate::currentDate()));
    } catch (const DbError& e) {
        ui().message(MesajNecitit(*stare.bd, e, QStringLiteral("nu s-a facut nici un document")),
                     MsgIcon::Critical);
        return std::nullopt;
    }
    foaie.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    grid::orientByShape(foaie);
    return foaie;
}

int CifreSchimbateAnexa4(std::uint8_t tip, const StareAnexa4& stare, const grid::Sheet& afisat)
{
    if (!stare.bd || !stare.sesiune)
        return 0;
    // The scratch sheet is laid out with Mediu::Grila, like the grid it is compared with, so that
    // only the data can differ and not the layout.
    grid::Sheet acum;
    RaportAnexa4(*stare.bd, BD(), acum, Mediu::Grila, optiuni(tip, stare), QDate::currentDate());
    int schimbate = 0;
    for (int r = 0; r < std::max(acum.Rows(), afisat.Rows()); ++r)
        for (int c = 0; c < std::max(acum.Cols(), afisat.Cols()); ++c) {
            // A cell outside one of the sheets counts as empty text there. If the new report has
            // one more row, its filled cells each count as changed and its empty ones do not.
            const bool aici = r < acum.Rows() && c < acum.Cols(), acolo = r < afisat.Rows() && c < afisat.Cols();
            if ((aici ? acum.text(r, c) : QString()) != (acolo ? afisat.text(r, c) : QString()))
                ++schimbate;
        }
    return schimbate;
}

void ExportAnexa4(std::uint8_t tip, StareAnexa4& stare)
{
    if (std::optional<grid::Sheet> foaie = FoaieAnexa4(tip, stare))
        ExportaStat(std::move(*foaie), TitluAnexa4(tip));
}

} // namespace kestrova::incalzire
