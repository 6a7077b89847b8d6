// How many pages a form has and which routine draws each page index.

#include "printforms/paginiformular.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace kestrova;
using R = RutinaFormular;

namespace {

// Sets only the fields the page plan is tested on and leaves the rest at their defaults. Taking
// the kind as a plain int lets the tests loop over kinds and also pass 5, which is no known kind.
ContextTiparire ctx(int tip, int cerere13 = 0, int ancheta14 = 0, int angajament = 0)
{
    ContextTiparire c;
    c.TipFormular = static_cast<TipFormular>(tip);
    c.Cerere13Pag = static_cast<std::uint8_t>(cerere13);
    c.Ancheta14Pag = static_cast<std::uint8_t>(ancheta14);
    c.AngajamentPlata = static_cast<std::uint8_t>(angajament);
    return c;
}

} // namespace

TEST(PlanPagini, PageCountsByKindOptionsAndFamily)
{
    // The last two numbers are page indices from 0, not counts: 2 means that page 3 is the last
    // page for that group, with no extra pages.
    struct Caz {
        const char* ce;
        ContextTiparire c;
        int copii, majori;
        int n, ultimaCopii, ultimaMajori;
    };
    // Page 3 has room for one child, and the rows fit three children or two other adults on each
    // extra page. The fixed plan keeps at least one extra page for children and two for adults.
    // Five children with the fixed plan: children end at index 4, adults at 4 + 2 = 6, and an
    // application has 8 more than that, 14 pages. An inquiry has 9 more, and the commitment adds
    // one to an application. Blank forms ignore the family counts and follow the fixed plan.
    const Caz cazuri[] = {
        {"blank application", ctx(3), 7, 9, 13, 3, 5},
        {"blank inquiry", ctx(4), 0, 0, 14, 3, 5},
        {"blank application with the commitment", ctx(3, 0, 0, 1), 0, 0, 14, 3, 5},
        {"blank inquiry, the commitment is not its page", ctx(4, 0, 0, 1), 0, 0, 14, 3, 5},
        {"no children, no other adults", ctx(1), 0, 0, 10, 2, 2},
        {"one child: page 3 is enough", ctx(1), 1, 0, 10, 2, 2},
        {"two children", ctx(1), 2, 0, 11, 3, 3},
        {"four children", ctx(1), 4, 0, 11, 3, 3},
        {"five children", ctx(1), 5, 0, 12, 4, 4},
        {"three other adults", ctx(1), 0, 3, 12, 2, 4},
        {"fixed plan, four and four", ctx(1, 1), 4, 4, 13, 3, 5},
        {"fixed plan, five children", ctx(1, 1), 5, 0, 14, 4, 6},
        {"fixed plan, five other adults", ctx(1, 1), 0, 5, 14, 3, 6},
        {"fixed plan, both", ctx(1, 1), 5, 5, 15, 4, 7},
        {"fixed plan with the commitment", ctx(1, 1, 0, 1), 0, 0, 14, 3, 5},
        {"inquiry, no members", ctx(2), 0, 0, 11, 2, 2},
        {"inquiry, fixed plan, no members", ctx(2, 0, 1), 0, 0, 14, 3, 5},
        {"inquiry, the application's fixed plan does not count", ctx(2, 1, 0), 0, 0, 11, 2, 2},
        {"inquiry, fixed plan, seven children", ctx(2, 0, 1, 1), 7, 0, 15, 4, 6},
        {"an unknown kind", ctx(5), 3, 3, 0, 0, 0},
    };
    for (const Caz& c : cazuri) {
        const PlanPagini p = CalculeazaPagini(c.c, c.copii, c.majori);
        // The row's description is printed on failure, as the numbers alone would not tell which
        // case broke.
        EXPECT_EQ(p.nrPagini, c.n) << c.ce;
        EXPECT_EQ(p.ultimaPagCopii, c.ultimaCopii) << c.ce;
        EXPECT_EQ(p.ultimaPagMajori, c.ultimaMajori) << c.ce;
    }
}

TEST(PlanPagini, EveryButtonHasAPageAndNoPageIsLeftOut)
{
    for (const int tip : {1, 2, 3, 4})
        for (const int angajament : {0, 1})
            for (int copii = 0; copii <= 8; ++copii)
                for (int majori = 0; majori <= 7; ++majori)
                    for (const int fix : {0, 1}) {
                        // The same value goes into both fixed plan options, because each kind
                        // looks only at its own.
                        const PlanPagini p = CalculeazaPagini(ctx(tip, fix, fix, angajament), copii, majori);
                        for (int i = 0; i < p.nrPagini; ++i)
                            EXPECT_NE(RutinaPaginii(static_cast<TipFormular>(tip), p, i), R::Niciuna) << tip << " " << i;
                        // The first index past the longest form. The index nrPagini would not do:
                        // for an application without the commitment it is the last adults page +
                        // 8, which still answers Angajament.
                        EXPECT_EQ(RutinaPaginii(static_cast<TipFormular>(tip), p, p.ultimaPagMajori + 9), R::Niciuna) << tip;
                        const R ultima = RutinaPaginii(static_cast<TipFormular>(tip), p, p.nrPagini - 1);
                        const bool cerere = tip == 1 || tip == 3;
                        // An inquiry ends with page 12 even when the commitment is asked for.
                        EXPECT_EQ(ultima, cerere ? (angajament ? R::Angajament : R::Pag12) : R::Pag12);
                    }
}

TEST(PlanPagini, DispatchByIndex)
{
    // Application without the fixed plan, no members (C = M = 2).
    const PlanPagini gol = CalculeazaPagini(ctx(1), 0, 0);
    // The plan has 10 pages, yet index 10 still answers Angajament: the routine is chosen from the
    // position after the last adults page, without checking the page count. Callers must therefore
    // stop at nrPagini themselves.
    const std::pair<int, R> cerere[] = {{0, R::Pag1}, {1, R::Pag2}, {2, R::Pag3}, {3, R::Pag6}, {4, R::Pag7},
                                        {5, R::Pag8}, {6, R::Pag9}, {7, R::Pag10}, {8, R::Pag11}, {9, R::Pag12},
                                        {10, R::Angajament}, {11, R::Niciuna}, {-1, R::Niciuna}};
    for (const auto& [i, r] : cerere)
        EXPECT_EQ(RutinaPaginii(TipFormular::CerereCompletata, gol, i), r) << i;
    // Inquiry with the fixed plan, no members (C = 3, M = 5).
    const PlanPagini fix = CalculeazaPagini(ctx(2, 0, 1), 0, 0);
    // Indices up to C after page 3 are children's pages, then those up to M are adults' pages, and
    // page 6 follows at M + 1. Page 13 comes before page 12, which closes the inquiry.
    const std::pair<int, R> ancheta[] = {{2, R::Pag3},   {3, R::PagCopii}, {4, R::PagMajori}, {5, R::PagMajori},
                                         {6, R::Pag6},   {7, R::Pag7},     {11, R::Pag11},    {12, R::Pag13},
                                         {13, R::Pag12}, {14, R::Niciuna}};
    for (const auto& [i, r] : ancheta)
        EXPECT_EQ(RutinaPaginii(TipFormular::AnchetaCompletata, fix, i), r) << i;
    // Index 2 is page 3 whatever C is.
    EXPECT_EQ(RutinaPaginii(TipFormular::CerereCompletata, PlanPagini{10, 1, 1}, 2), R::Pag3);
    // The commitment closes the application.
    const PlanPagini angajament = CalculeazaPagini(ctx(3, 0, 0, 1), 0, 0);
    // Here M is 5, so page 12 falls at 5 + 7 = 12 and the commitment at 5 + 8 = 13, the last of 14
    // pages.
    EXPECT_EQ(RutinaPaginii(TipFormular::CerereGoala, angajament, 13), R::Angajament);
    EXPECT_EQ(RutinaPaginii(TipFormular::CerereGoala, angajament, 12), R::Pag12);
}

TEST(PlanPagini, PagesEachPrintButtonPrints)
{
    // Even and odd refer to page numbers counted from 1, while the list holds indices from 0. The
    // even pages 2, 4 and up to 12 are therefore indices 1, 3 and up to 11.
    EXPECT_EQ(PaginiDeTiparit(AlegerePagini::Pare, 13, 0), (QList<int>{1, 3, 5, 7, 9, 11}));
    EXPECT_EQ(PaginiDeTiparit(AlegerePagini::Impare, 13, 0), (QList<int>{0, 2, 4, 6, 8, 10, 12}));
    // The last argument is the current page; it makes no difference when all pages are printed.
    EXPECT_EQ(PaginiDeTiparit(AlegerePagini::Toate, 3, 1), (QList<int>{0, 1, 2}));
    EXPECT_EQ(PaginiDeTiparit(AlegerePagini::Curenta, 13, 4), (QList<int>{4}));
    // With no current page, given as -1, the first page is printed.
    EXPECT_EQ(PaginiDeTiparit(AlegerePagini::Curenta, 13, -1), (QList<int>{0}));
    // An empty QList of numbers is checked by isEmpty(): Qt 6.4's operator== hands memcmp the null data of
    // a list that never held anything (UBSan's "null pointer passed as argument").
    EXPECT_TRUE(PaginiDeTiparit(AlegerePagini::Pare, 1, 0).isEmpty());
}
