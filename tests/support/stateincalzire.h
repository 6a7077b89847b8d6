#pragma once
// Every heating-aid statement a clerk prints or opens as a workbook, built
// over a heating register as the statements window builds it: wood (in one
// and, where asked, in two periods), individual gas and the collective
// consumers of the code with the most applications, each the grid with the
// window's page set up before a print and its workbook (none for a kind the
// export does not write). Test programs that include this link heating.

#include "heating/moduri.h"
#include "heating/statincalzire.h"
#include "heating/variante.h"
#include "platform/db/database.h"
#include "platform/grid/sheet.h"

#include <QString>
#include <optional>
#include <vector>

namespace kestrova::test {

struct StatTiparit {
    QString nume;
    grid::Sheet grila;
    std::optional<grid::Sheet> foaie;
};

inline std::vector<StatTiparit> StateIncalzire(Database& inc, const incalzire::ParametriSelectie& p, int anActiv,
                                               bool siDouaPerioade)
{
    using namespace incalzire;
    ContextStat context{&inc, p, anActiv};
    const QString cod = inc.scalar(QStringLiteral("SELECT CodAbonat FROM CereriGaz WHERE TipAbonatGaz <> 0 "
                                                  "GROUP BY CodAbonat ORDER BY COUNT(*) DESC LIMIT 1"))
                            .toString();
    std::vector<StatTiparit> rez;
    for (const DescriereMod& m : TabelModuri()) {
        if (m.fel != FelStat::Lemne && m.fel != FelStat::Gaz && m.fel != FelStat::GazColectiv)
            continue;
        for (const bool douaPerioade : {false, true}) {
            if (douaPerioade && (!siDouaPerioade || m.fel != FelStat::Lemne))
                continue;
            StatTiparit s{m.nume + (douaPerioade ? QStringLiteral(" (doua perioade)") : QString()), {}, {}};
            grid::Sheet& g = s.grila;
            if (m.fel == FelStat::Lemne && !douaPerioade) {
                AfisStatLemne(g, m.tip, inc, p);
                s.foaie = FoaieStatLemne(m.tip, inc, p);
            } else if (m.fel == FelStat::Lemne) {
                AfisStatLemne2Perioade(m.tip, context, g);
                grid::Sheet f;
                if (FoaieStatLemne2Perioade(m.tip, context, f))
                    s.foaie = std::move(f);
            } else if (m.fel == FelStat::GazColectiv) {
                AfisStatGazColectiv(g, m.tip, cod, inc, p);
                s.foaie = FoaieStatGazColectiv(m.tip, cod, inc, p);
            } else {
                AfisStatGaz(g, m.tip, inc, p);
                s.foaie = FoaieStatGaz(m.tip, inc, p, context.anActiv);
            }
            // The window's page setup before a print.
            grid::PageSettings& pagina = g.PageSetup();
            pagina.PaperSize = grid::PaperA4;
            pagina.Orientation = m.portret ? grid::Portrait : grid::Landscape;
            pagina.SetMargins(1.4, 0.5, 0.5, 1.0);
            rez.push_back(std::move(s));
        }
    }
    return rez;
}

} // namespace kestrova::test
