#include "ingrila.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/grid/raportgrid.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWindow>
#include <stdexcept>

namespace kestrova::bench {

namespace {

// Counts the paintings of the grid's viewport: a grid that never painted
// measured nothing of what the clerk waits for.
class Picturi : public QObject {
public:
    int numar = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++numar;
        return false;
    }
};

} // namespace

void OKInGrila(Grid& g, const rapoarte::Constructor& raport, const rapoarte::OptiuniRaport& o)
{
    // The applications shown kept with their versions, as the window's OK
    // keeps them (its count of other connections' commits read before the
    // rows), for the check its print makes first.
    rapoarte::CereriAfisate afisate;
    rapoarte::OptiuniRaport cu = o;
    if (!cu.afisate)
        cu.afisate = &afisate;
    grid::InitGrid(g, 10, false, setari().HeightRowRaport);
    cu.afisate->Incepe(BD());
    raport(BD(), g, rapoarte::Mediu::Grila, cu);
    g.Refresh();
    g.SetAutoRedraw(true);
    // The update the grid asked for is painted as the event loop paints it.
    QCoreApplication::processEvents();
    // The print's check: nothing changed elsewhere, no question.
    if (!cu.afisate->Acceptate(BD(), QStringLiteral("tiparirea"), QStringLiteral("nu s-a tiparit nimic")))
        throw std::runtime_error("the check found a change");
}

int RaportInGrilaAfisata(benchmark::State& state, const rapoarte::Constructor& raport,
                         const rapoarte::OptiuniRaport& o)
{
    Grid g;
    g.resize(1400, 900);
    g.show();
    // Shown on the screen (offscreen too) before it can paint.
    const QDeadlineTimer limita(10000);
    while (!(g.windowHandle() && g.windowHandle()->isExposed()) && !limita.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    Picturi picturi;
    g.viewport()->installEventFilter(&picturi);
    int oki = 0;
    for (auto _ : state) {
        OKInGrila(g, raport, o);
        ++oki;
    }
    g.viewport()->removeEventFilter(&picturi);
    if (picturi.numar < oki)
        state.SkipWithError("the grid did not paint after each OK");
    state.counters["picturi"] = picturi.numar;
    return g.Rows();
}

} // namespace kestrova::bench
