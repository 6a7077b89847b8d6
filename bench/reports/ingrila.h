#pragma once
// A report built into a shown grid as the reports window's OK builds it: the
// grid prepared (InitGrid turns redraw off), the report, refresh, redraw on,
// the visible rows painted, and the check of what another PC changed that
// its print makes first. Measured once per iteration of `state`.

#include "reports/raport.h"

#include <benchmark/benchmark.h>

namespace kestrova {
class Grid;
}

namespace kestrova::bench {

// One OK into the grid: prepared, the applications' versions kept as the
// window keeps them (in o.afisate, or a list of its own), the report,
// refresh, redraw on, painted; then the check the print makes before it
// prints (nothing changed: no question).
void OKInGrila(Grid& g, const rapoarte::Constructor& raport, const rapoarte::OptiuniRaport& o);

// The grid's row count after the last iteration.
int RaportInGrilaAfisata(benchmark::State& state, const rapoarte::Constructor& raport,
                         const rapoarte::OptiuniRaport& o);

} // namespace kestrova::bench
