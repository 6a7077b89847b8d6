#include "ingrila.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/grid/raportgrid.h"

namespace kestrova::bench {

void OKInGrila(Grid& g, const rapoarte::Constructor& raport, const rapoarte::OptiuniRaport& o)
{
    grid::InitGrid(g, 10, false, setari().HeightRowRaport);
    raport(BD(), g, rapoarte::Mediu::Grila, o);
    g.Refresh();
    g.SetAutoRedraw(true);
    g.viewport()->repaint();
}

int RaportInGrilaAfisata(benchmark::State& state, const rapoarte::Constructor& raport,
                         const rapoarte::OptiuniRaport& o)
{
    Grid g;
    g.resize(1400, 900);
    g.show();
    for (auto _ : state)
        OKInGrila(g, raport, o);
    return g.Rows();
}

} // namespace kestrova::bench
