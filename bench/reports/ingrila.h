#pragma once
// A report built into a shown grid as the reports window's OK builds it: the
// grid prepared (InitGrid turns redraw off), the report, refresh, redraw on,
// the visible rows painted. Measured once per iteration of `state`.

#include "reports/raport.h"

#include <benchmark/benchmark.h>

namespace kestrova {
class Grid;
}

namespace kestrova::bench {

// One OK into the grid: prepared, the report, refresh, redraw on, painted.
void OKInGrila(Grid& g, const rapoarte::Constructor& raport, const rapoarte::OptiuniRaport& o);

// The grid's row count after the last iteration.
int RaportInGrilaAfisata(benchmark::State& state, const rapoarte::Constructor& raport,
                         const rapoarte::OptiuniRaport& o);

} // namespace kestrova::bench
