/*
 * Holds the layout of the income tables as constant data: for each group of income rows, its
 * vertical positions, headings, column texts and row numbers. Nothing here draws; construieste()
 * builds the list once, Grupuri() keeps it for the life of the program, and GrupDupaNume()
 * searches that same list by the drawer name. The row numbers run from 21 to 81 without a gap or a
 * repeat, in the order of the groups, and the totals group, which has no rows, closes the list.
 */
#include "printforms/tabelvenituri.h"

#include <cstring>

namespace kestrova::tabelvenituri {

namespace {

// These texts recur in many groups, so a change to one shows up wherever it is named. Mandat and
// MandatB differ only in the blank at the end, which matters to code that compares or measures the
// text exactly.
constexpr const char* AdevAdm1 = "adeverinta eliberata de";
constexpr const char* AdevAdm2 = "Adm. financiara";
constexpr const char* Mandat = "mandat postal/ extras de";
constexpr const char* MandatB = "mandat postal/ extras de ";
constexpr const char* Cont = "cont/ decizie";

// The braces are matched to the fields of Grup by position, so an empty {} must stay: it holds the
// place of a list the group does not have, and without it the later lists would land in the wrong
// fields. Positions start over in each group, so moving a row touches the numbers of its own group
// only.
std::vector<Grup> construieste()
{
    std::vector<Grup> g;

    // The one group here with Font::GreutateMarime. It has no heading, so its first row starts
    // right at 2, the top of its extent.
    g.push_back({"DeseneazaVenituri21_24", Font::GreutateMarime, {{2, 42}}, {}, {14, 25.5, 34}, {}, {{2, 42}},
                 {{100, 16, AdevAdm1}, {100, 20, AdevAdm2}},
                 {
                     {21, 2, {2, 6, 10}},
                     {22, 14, {14, 18, 22}},
                     {23, 28, {26, 30}},
                     {24, 36, {34, 38}},
                 }});

    // A row's last list has one position for each of its text lines: row 25 has three, at 5.25, 9
    // and 12.75, all between the boundary at 5 and the end at 19.
    g.push_back({"DeseneazaVenituri25", Font::Tot, {{1, 19}},
                 {{3, 1.25, "VENITURI DIN CEDAREA FOLOSINTEI BUNURILOR"}}, {5}, {}, {{5, 19}},
                 {{100, 8.25, AdevAdm1}, {100, 12, AdevAdm2}},
                 {
                     {25, 10, {5.25, 9, 12.75}},
                 }});

    g.push_back({"DeseneazaVenituri26_30", Font::Tot, {{1, 27}}, {{3, 1.25, "VENITURI DIN INVESTITII"}}, {5},
                 {8.75, 12.5, 16.25, 23.25}, {{5, 27}}, {{100, 12.75, AdevAdm1}, {100, 16.5, AdevAdm2}},
                 {
                     {26, 5.25, {5.25}},
                     {27, 9, {9}},
                     {28, 12.75, {12.75}},
                     {29, 17.5, {16.5, 19.75}},
                     {30, 23.75, {23.5}},
                 }});

    // Six extents that touch, each ending where the next begins, alternate headings and rows: 1 to
    // 8.5 holds two heading lines, 8.5 to 27.25 rows 31 to 35, 27.25 to 31 a heading, 31 to 40
    // rows 36 and 37, 40 to 44 a heading, 44 to 59 rows 38 to 41. Making one block taller means
    // moving every number below it.
    g.push_back({"DeseneazaVenituri31_41", Font::Tot,
                 {{1, 8.5}, {8.5, 27.25}, {27.25, 31}, {31, 40}, {40, 44}, {44, 59}},
                 {{4, 1.25, "PENSII"}, {4, 5, "PENSII DE STAT"}, {4, 27.5, "PENSII AGRICULTORI"},
                  {4, 40.25, "PENSII MILITARE"}},
                 {4.75}, {12.25, 16, 19.75, 23.5, 35.75, 47.75, 51.5, 55.25}, {{8.5, 27.25}, {31, 40}, {44, 59}},
                 {{100, 15, MandatB}, {100, 18.75, Cont}, {100, 31.25, Mandat}, {100, 34.75, Cont},
                  {100, 48, Mandat}, {100, 51.75, " cont/ decizie"}},
                 {
                     {31, 8.75, {8.75}},
                     {32, 12.5, {12.5}},
                     {33, 16.25, {16.25}},
                     {34, 20, {20}},
                     {35, 23.75, {23.75}},
                     {36, 31.5, {31.5}},
                     {37, 36.25, {36.25}},
                     {38, 44.25, {44.25}},
                     {39, 48, {48}},
                     {40, 51.75, {51.75}},
                     {41, 55.5, {55.5}},
                 }});

    // The two plain number lists together give the row boundaries: 5, 16.25, 23.75 and 31.25, with
    // 38 as the end, so row 42 lies from 5 to 16.25 and row 43 from there to 23.75. The boundary
    // at 16.25 is in the second list, and the texts at 100 that start at 12.25 and 16 serve both
    // sides of it; those of row 44 stay between two boundaries of the first list.
    g.push_back({"DeseneazaVenituri42_45", Font::Tot, {{1, 38}}, {{4, 1.25, "INDEMNIZATII"}}, {5, 23.75, 31.25},
                 {16.25}, {{5, 38}},
                 {{100, 12.25, Mandat}, {100, 16, Cont}, {100, 24, AdevAdm1}, {100, 27.5, "angajator"}},
                 {
                     {42, 8.5, {5.25, 8.5, 12.25}},
                     {43, 17.5, {16.5, 19.75}},
                     {44, 25.5, {25.5}},
                     {45, 32, {31.5, 34.5}},
                 }});

    g.push_back({"DeseneazaVenituri46_49", Font::Tot, {{1, 27.25}},
                 {{4, 1.25, "INDEMNIZATII SI STIMULENTE PENTRU CRESTEREA COPILULUI"}}, {5, 12.5}, {20, 23.75},
                 {{5, 27.25}},
                 {{100, 5.25, AdevAdm1}, {100, 9, "angajator"}, {100, 16.75, MandatB}, {100, 20.25, Cont}},
                 {
                     {46, 7, {7}},
                     {47, 14.5, {13, 16.75}},
                     {48, 20.25, {20.25}},
                     {49, 23.75, {23.75}},
                 }});

    g.push_back({"DeseneazaVenituri50_59", Font::Tot, {{1, 72}}, {{4, 1.25, "INDEMNIZATII CU CARACTER PERMANENT"}},
                 {5}, {12.5, 20, 27.75, 38.75, 50.25, 54, 57.75, 61.5, 65.5}, {{5, 72}},
                 {{100, 12.75, MandatB}, {100, 16.5, Cont}, {100, 42.75, Mandat}, {100, 46.5, Cont}},
                 {
                     {50, 7, {5.25, 9}},
                     {51, 14.5, {12.75, 16.5}},
                     {52, 22, {20.25, 24}},
                     {53, 31.5, {27.75, 31.5, 35.25}},
                     {54, 42.75, {39.25, 42.75, 46.5}},
                     {55, 50.5, {50.5}},
                     {56, 54, {54}},
                     {57, 57.75, {57.75}},
                     {58, 61.5, {61.5}},
                     {59, 67.5, {65.5, 68.5}},
                 }});

    g.push_back({"DeseneazaVenituri60_63", Font::Tot, {{1, 50}}, {{4, 1.25, "VENITURI DIN ACTIVITATI AGRICOLE"}},
                 {5}, {16.5, 23.75, 31.25}, {{5, 50}}, {{100, 24.25, AdevAdm1}, {100, 28, AdevAdm2}},
                 {
                     {60, 9.5, {5.75, 9.5, 13}},
                     {61, 18.5, {16.75, 20.25}},
                     {62, 26, {24.25, 28}},
                     {63, 37.25, {31.75, 35.5, 39.25, 43, 46.5}},
                 }});

    g.push_back({"DeseneazaVenituri64_65", Font::Nimic, {{1, 20}},
                 {{4, 1.25, "VENITURI DIN PREMII SI DIN JOCURI DE NOROC"}}, {5}, {12.5}, {{5, 20}},
                 {{100, 9.25, AdevAdm1}, {100, 13, AdevAdm2}},
                 {
                     {64, 7, {7}},
                     {65, 14.5, {13, 16.5}},
                 }});

    // The heading takes two lines, at 1.25 and 5, so the row begins at 9 instead of the 5 used
    // under a single heading line.
    g.push_back({"DeseneazaVenituri66", Font::Tot, {{1, 16.5}},
                 {{4, 1.25, "VENITULUI DIN TRANSFERUL PROPRIETATILOR IMOBILIARE DIN PATRIMONIUL PERSONAL SI AL"},
                  {4, 5, "DEZMEMBRAMINTELOR ACESTUIA"}},
                 {9}, {}, {{9, 16.5}}, {{100, 9.5, AdevAdm1}, {100, 13.25, AdevAdm2}},
                 {
                     {66, 10.75, {9.5, 13.25}},
                 }});

    // One pair of texts at 100 serves all five rows: it stands at 31 and 34.75, around the middle
    // (about 33) of the span from 5 to 61.25.
    g.push_back({"DeseneazaVenituri67_71", Font::Tot, {{1, 61.25}}, {{4, 1.25, "VENITURI DIN ALTE SURSE"}}, {5},
                 {20, 31.25, 46.25, 53.75}, {{5, 61.25}}, {{100, 31, AdevAdm1}, {100, 34.75, AdevAdm2}},
                 {
                     {67, 11, {5.25, 8.75, 12.5, 16.25}},
                     {68, 23.75, {20.25, 23.75, 27.5}},
                     {69, 36.25, {31.5, 35, 38.75, 42.5}},
                     {70, 48, {46.5, 50}},
                     {71, 55.5, {54, 57.5}},
                 }});

    g.push_back({"DeseneazaVenituri72", Font::Tot, {{1, 9}}, {{4, 1.25, "VENITURI OBTINUTE DIN STRAINATATE"}}, {5}, {},
                 {{5, 9}}, {{100, 5.25, "Contract de munca"}},
                 {{72, 5.25, {5.25}}}});

    g.push_back({"DeseneazaVenituri73_74", Font::Tot, {{1, 17.25}}, {{4, 1.25, "ALOCATII"}}, {5, 12.5}, {},
                 {{5, 17.25}}, {{100, 5.25, MandatB}, {100, 8.75, Cont}, {100, 12.75, "Hotarare judecatoreasca"}},
                 {
                     {73, 7, {7}},
                     {74, 12.5, {12.5}},
                 }});

    g.push_back({"DeseneazaVenituri75", Font::Tot, {{1, 12.5}}, {{4, 1.25, "AJUTOARE"}}, {5}, {}, {{5, 12.5}},
                 {{100, 5.5, "mandat postal /extras de"}, {100, 9.25, Cont}},
                 {{75, 7, {5.5, 9}}}});

    // This group starts at 6 rather than 1, which shifts its heading to 6.25 and its first
    // boundary to 10. It has no texts at 100, hence the empty list before the rows.
    g.push_back({"DeseneazaVenituri76_78", Font::Nimic, {{6, 21.25}}, {{4, 6.25, "ALTE SURSE DE VENIT"}}, {10},
                 {13.75, 17.5}, {{10, 21.25}}, {},
                 {
                     {76, 10.25, {10.25}},
                     {77, 14, {14}},
                     {78, 17.75, {17.75}},
                 }});

    // The rows have a number and a position but no text lines, so code that reads a row's list
    // must accept an empty one. The three rows are equally high, 3.75 each: 9, 12.75, 16.5 and the
    // end at 20.25.
    g.push_back({"DeseneazaVenituri79_81", Font::Tot, {{1, 20.25}},
                 {{4, 1.25, "FAMILIA/PERSOANA SINGURA BENEFICIAZA DE UNELE DREPTURI SPECIALE CONFORM CONTRACTULUI "},
                  {4, 5, " COLECTIV SAU INDIVIDUAL DE MUNCA? (se vor mentiona natura lor si valoarea)"}},
                 {9, 12.75, 16.5}, {}, {{9, 20.25}}, {},
                 {{79, 9.25, {}}, {80, 13, {}}, {81, 16.75, {}}}});

    // Two separate extents, 33 to 39 and 40 to 45.5, each with its own label inside. With no row
    // entries, a search by row number passes over this group.
    Grup total{"DeseneazaTotalVenituri", Font::Nimic, {{33, 39}, {40, 45.5}},
               {{3, 34, "VENIT LUNAR TOTAL AL FAMILIEI "}, {3, 41, "VENIT NET LUNAR PE MEMBRU DE FAMILIE "}},
               {}, {}, {}, {}, {}};
    // Set by name because the braces above do not reach this field, and before push_back, which
    // stores a copy: a later change to `total` would not get into the list.
    total.totaluri = true;
    g.push_back(total);
    return g;
}

} // namespace

const std::vector<Grup>& Grupuri()
{
    // Built on the first call, and by one thread only even if several arrive together. The vector
    // is const and complete before anyone sees it, so references and pointers to its groups stay
    // valid until the program's static objects are destroyed.
    static const std::vector<Grup> grupuri = construieste();
    return grupuri;
}

// Returns a pointer into the list of Grupuri(), which the caller must not delete, or null when no
// group has that name. `drawer` must be a terminated string, not null, since strcmp reads it.
const Grup* GrupDupaNume(const char* drawer)
{
    // The whole name must match, case included: "DeseneazaVenituri26_30" finds its group,
    // "DeseneazaVenituri26" finds none. The names are all different, so the order of the list does
    // not affect the result.
    for (const Grup& g : Grupuri())
        if (std::strcmp(g.drawer, drawer) == 0)
            return &g;
    return nullptr;
}

} // namespace kestrova::tabelvenituri
