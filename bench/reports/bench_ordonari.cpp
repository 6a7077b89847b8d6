// Every report type the reports window orders, in each ordering it offers
// and with the filters it offers, over the large register whose every
// application changed state in the working month: the report built into a
// scratch sheet in the grid's version, as OK builds it, so that each
// ordering is measured beside the same report in the order of entry (the
// window's default), run by the same program.

#include "registrumartie.h"
#include "core/globals.h"
#include "reports/anexa7.h"
#include "platform/grid/sheet.h"
#include "platform/ui/ui.h"
#include "reports/raport.h"
#include "scriptedui/scriptedui.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <utility>
#include <vector>

using namespace kestrova;

namespace {

using rapoarte::TipRaport;

// The filters the window offers beside the ordering: the application type
// of the lists of one state, the members of "In plata" (with a type too),
// the months of "Cereri - 6 luni".
enum Filtru {
    FaraFiltru,
    Complementare,          // cboTipCerere "Complementare"
    Monoparentale,          // cboTipCerere "Monoparentale"
    CuMembrii,              // chkMembrii ticked ("In plata")
    NrLuni,                 // txtNrLuni "6" ("Cereri - 6 luni")
    ComplementareCuMembrii, // "Complementare", chkMembrii ticked
    MonoparentaleCuMembrii, // "Monoparentale", chkMembrii ticked
};

// Every pair of positions the two ordering combos offer, the order of entry
// (the default) first: the first combo's four items, each with every one of
// the second combo's five, the same item twice included. A combo nothing
// was chosen in yet (-1, at opening) orders as its first item.
std::vector<std::pair<int, int>> PerechiOrdonare()
{
    std::vector<std::pair<int, int>> perechi;
    for (int ordine0 = 0; ordine0 < 4; ++ordine0)
        for (int ordine1 = 0; ordine1 < 5; ++ordine1)
            perechi.emplace_back(ordine0, ordine1);
    return perechi;
}

// The report of argument 0, ordered by the combos of arguments 1 and 2,
// filtered by argument 3.
void RaportOrdonat(benchmark::State& state)
{
    bench::RegistruMartie reg(50000);
    // The statement of the beneficiaries reads its template from the
    // program folder's "Acte".
    CaleAplicatie = QCoreApplication::applicationDirPath();
    rapoarte::OptiuniRaport o = bench::OptiuniMartie();
    o.tip = static_cast<int>(state.range(0));
    o.ordine0 = static_cast<int>(state.range(1));
    o.ordine1 = static_cast<int>(state.range(2));
    switch (static_cast<Filtru>(state.range(3))) {
    case FaraFiltru: break;
    case Complementare: o.tipCerere = 1; break;
    case Monoparentale: o.tipCerere = 2; break;
    case CuMembrii: o.membrii = true; break;
    case NrLuni: o.nrLuni = QStringLiteral("6"); break;
    case ComplementareCuMembrii: o.tipCerere = 1; o.membrii = true; break;
    case MonoparentaleCuMembrii: o.tipCerere = 2; o.membrii = true; break;
    }
    // The window's states of the statement at opening: "ACORDAT",
    // "SUSPENDAT", "MODIFICARE CUANTUM" and "SCHIMBARE TITULAR".
    o.stari = {2, 3, 7, 8};
    o.nrBorderou = QStringLiteral("1");
    o.dataBorderou = QDate(2024, 3, 31);
    const rapoarte::Constructor raport = rapoarte::ConstructorPentru(o.tip);
    // Built once before the measure, so that the default ordering, measured
    // first, does not alone pay for the register's pages read from the disk.
    {
        grid::Sheet foaie;
        raport(BD(), foaie, rapoarte::Mediu::Grila, o);
    }
    int randuri = 0;
    for (auto _ : state) {
        grid::Sheet foaie;
        if (!raport(BD(), foaie, rapoarte::Mediu::Grila, o))
            state.SkipWithError("the report was not built");
        randuri = foaie.Rows();
    }
    static_cast<ScriptedUi&>(ui()).clear();
    state.counters["randuri"] = randuri;
}

// Each type whose rows follow the ordering combos (the expiring
// certificates and the centralised situation have an order of their own),
// in every pair of the combos, with every filter the window shows for it.
void Cazuri(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"tip", "ord0", "ord1", "filtru"});
    struct Caz {
        TipRaport tip;
        Filtru filtru;
    };
    const Caz cazuri[] = {
        {TipRaport::ToateCererile, FaraFiltru},
        {TipRaport::ToateCererile, Complementare},
        {TipRaport::ToateCererile, Monoparentale},
        {TipRaport::InPlata, FaraFiltru},
        {TipRaport::InPlata, Complementare},
        {TipRaport::InPlata, Monoparentale},
        {TipRaport::InPlata, CuMembrii},
        {TipRaport::InPlata, ComplementareCuMembrii},
        {TipRaport::InPlata, MonoparentaleCuMembrii},
        {TipRaport::Suspendate, FaraFiltru},
        {TipRaport::Suspendate, Complementare},
        {TipRaport::Suspendate, Monoparentale},
        {TipRaport::Incetate, FaraFiltru},
        {TipRaport::Incetate, Complementare},
        {TipRaport::Incetate, Monoparentale},
        {TipRaport::Respinse, FaraFiltru},
        {TipRaport::Respinse, Complementare},
        {TipRaport::Respinse, Monoparentale},
        {TipRaport::Copii18Ani, FaraFiltru},
        {TipRaport::CuAdeverinte, FaraFiltru},
        {TipRaport::FaraAdeverinte, FaraFiltru},
        {TipRaport::Copii7Ani, FaraFiltru},
        {TipRaport::Anexa3PlatiNoiRepuneri, FaraFiltru},
        {TipRaport::Anexa3Noi, FaraFiltru},
        {TipRaport::Anexa3Repuneri, FaraFiltru},
        {TipRaport::Anexa4ModificariIncetari, FaraFiltru},
        {TipRaport::Anexa4Suspendari, FaraFiltru},
        {TipRaport::Anexa4Toate, FaraFiltru},
        {TipRaport::Cereri6Luni, FaraFiltru},
        {TipRaport::Cereri6Luni, NrLuni},
        {TipRaport::ListaCopii, FaraFiltru},
        {TipRaport::ListaAdulti, FaraFiltru},
        {TipRaport::BorderouBeneficiari, FaraFiltru},
        {TipRaport::ListaMembrii, FaraFiltru},
    };
    for (const Caz& c : cazuri)
        for (const auto& [ordine0, ordine1] : PerechiOrdonare())
            b->Args({static_cast<int>(c.tip), ordine0, ordine1, c.filtru});
}
BENCHMARK(RaportOrdonat)->Apply(Cazuri)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Anexa 7", the window's other list, which the same combos order: the
// applications in payment with workers on record, over the same register
// whose every application was given one to three workers from January 2024
// (the generated register records none).
void Anexa7Ordonata(benchmark::State& state)
{
    bench::RegistruMartie reg(50000);
    BD().exec(QStringLiteral("UPDATE Cereri SET NrLucratori = 1 + CerereID % 3, DataStart = '2024-01-01'"));
    CaleAplicatie = QCoreApplication::applicationDirPath();
    rapoarte::OptiuniRaport o = bench::OptiuniMartie();
    o.ordine0 = static_cast<int>(state.range(0));
    o.ordine1 = static_cast<int>(state.range(1));
    {
        grid::Sheet foaie;
        rapoarte::Anexa7(BD(), foaie, rapoarte::Mediu::Grila, o);
    }
    int randuri = 0;
    for (auto _ : state) {
        grid::Sheet foaie;
        if (!rapoarte::Anexa7(BD(), foaie, rapoarte::Mediu::Grila, o))
            state.SkipWithError("the report was not built");
        randuri = foaie.Rows();
    }
    static_cast<ScriptedUi&>(ui()).clear();
    state.counters["randuri"] = randuri;
}
void CazuriAnexa7(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"ord0", "ord1"});
    for (const auto& [ordine0, ordine1] : PerechiOrdonare())
        b->Args({ordine0, ordine1});
}
BENCHMARK(Anexa7Ordonata)->Apply(CazuriAnexa7)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
