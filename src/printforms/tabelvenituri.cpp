#include "printforms/tabelvenituri.h"

#include <cstring>

namespace kestrova::tabelvenituri {

namespace {

constexpr const char* AdevAdm1 = "adeverinta eliberata de";
constexpr const char* AdevAdm2 = "Adm. financiara";
constexpr const char* Mandat = "mandat postal/ extras de";
constexpr const char* MandatB = "mandat postal/ extras de ";
constexpr const char* Cont = "cont/ decizie";

std::vector<Grup> construieste()
{
    std::vector<Grup> g;

    g.push_back({"DeseneazaVenituri21_24", Font::GreutateMarime, {{2, 42}}, {}, {14, 25.5, 34}, {}, {{2, 42}},
                 {{100, 16, AdevAdm1}, {100, 20, AdevAdm2}},
                 {
                     {21, 2, {{12, 2, "Indemnizatia administratorilor, precum si suma din  profitul net"},
                              {12, 6, "cuvenite administratorilor societatilor comerciale potrivit actului"},
                              {12, 10, "constitutiv sau stabilite de adunarea generala a actionarilor"}}},
                     {22, 14, {{12, 14, "Sume reprezentand salarii sau diferente de salarii stabilite in baza"},
                               {12, 18, "unor hotarari judecatoresti ranase definitive si irevocabile, precum"},
                               {12, 22, "si actualizarea acestora cu indicele de inflatie"}}},
                     {23, 28, {{12, 26, "Indemnizatiile lunare platite conform legii de angajatori pep perioada"},
                               {12, 30, " de neconcurenta, stabilite conform contractului individual de munca"}}},
                     {24, 36, {{12, 34, "Orice alte sume sau avantaje de natura salariala ori asimilate salariilor"},
                               {12, 38, " in vederea impunerii"}}},
                 }});

    g.push_back({"DeseneazaVenituri25", Font::Tot, {{1, 19}},
                 {{3, 1.25, "VENITURI DIN CEDAREA FOLOSINTEI BUNURILOR"}}, {5}, {}, {{5, 19}},
                 {{100, 8.25, AdevAdm1}, {100, 12, AdevAdm2}},
                 {
                     {25, 10, {{12, 5.25, "Veniturile, in bani si/sau in natura, provenind din cedarea folosintei"},
                               {12, 9, "bunurilor mobile si imobile, obtinute de catre proprietar, uzufructuar"},
                               {12, 12.75, "sau alt detinator legal, altele decat veniturile din activitati independente"}}},
                 }});

    g.push_back({"DeseneazaVenituri26_30", Font::Tot, {{1, 27}}, {{3, 1.25, "VENITURI DIN INVESTITII"}}, {5},
                 {8.75, 12.5, 16.25, 23.25}, {{5, 27}}, {{100, 12.75, AdevAdm1}, {100, 16.5, AdevAdm2}},
                 {
                     {26, 5.25, {{12, 5.25, "Dividende"}}},
                     {27, 9, {{12, 9, "Venituri impozabile din dobanzi"}}},
                     {28, 12.75, {{12, 12.75, "Castiguri din transferul titlurilor de valoare"}}},
                     {29, 17.5, {{12, 16.5, "Venituri din operatiuni de vanzare-cumparare de valuta la termen,"},
                                 {12, 19.75, "pe baza de contract, precum si orice alte operatiuni similare"}}},
                     {30, 23.75, {{12, 23.5, "Venituri din lichidarea unei persoane juridice"}}},
                 }});

    g.push_back({"DeseneazaVenituri31_41", Font::Tot,
                 {{1, 8.5}, {8.5, 27.25}, {27.25, 31}, {31, 40}, {40, 44}, {44, 59}},
                 {{4, 1.25, "PENSII"}, {4, 5, "PENSII DE STAT"}, {4, 27.5, "PENSII AGRICULTORI"},
                  {4, 40.25, "PENSII MILITARE"}},
                 {4.75}, {12.25, 16, 19.75, 23.5, 35.75, 47.75, 51.5, 55.25}, {{8.5, 27.25}, {31, 40}, {44, 59}},
                 {{100, 15, MandatB}, {100, 18.75, Cont}, {100, 31.25, Mandat}, {100, 34.75, Cont},
                  {100, 48, Mandat}, {100, 51.75, " cont/ decizie"}},
                 {
                     {31, 8.75, {{12, 8.75, "Pensia pentru limita de varsta"}}},
                     {32, 12.5, {{12, 12.5, "Pensia anticipata"}}},
                     {33, 16.25, {{12, 16.25, "Pensia anticipata partiala"}}},
                     {34, 20, {{12, 20, "Pensia de invaliditate"}}},
                     {35, 23.75, {{12, 23.75, "Pensia de urmas"}}},
                     {36, 31.5, {{12, 31.5, "Pensie agricultor"}}},
                     {37, 36.25, {{12, 36.25, "Indemnizatia minima pentru pensionari"}}},
                     {38, 44.25, {{12, 44.25, "Pensie de serviciu"}}},
                     {39, 48, {{12, 48, "Pensia de invaliditate"}}},
                     {40, 51.75, {{12, 51.75, "Pensia de urmas"}}},
                     {41, 55.5, {{12, 55.5, "Pensia I.O.V.R."}}},
                 }});

    g.push_back({"DeseneazaVenituri42_45", Font::Tot, {{1, 38}}, {{4, 1.25, "INDEMNIZATII"}}, {5, 23.75, 31.25},
                 {16.25}, {{5, 38}},
                 {{100, 12.25, Mandat}, {100, 16, Cont}, {100, 24, AdevAdm1}, {100, 27.5, "angajator"}},
                 {
                     {42, 8.5, {{12, 5.25, "Indemnizatia pt oersoanele care si-au pierdut total sau partial"},
                                {12, 8.5, "capacitatea de munca ca urmare a participarii la revolutie si pt."},
                                {12, 12.25, "urmasii acestora"}}},
                     {43, 17.5, {{12, 16.5, "Indemnizatia de insotitor pentru pensionari gr. I"},
                                 {12, 19.75, "invaliditate/nevazatori handicap grav"}}},
                     {44, 25.5, {{12, 25.5, "Indemnizatia pentru incapacitatea temporara de munca"}}},
                     {45, 32, {{12, 31.5, "Indemnizatia lunara pentru activitatea de liber profesionist a"},
                               {12, 34.75, "artisitlor interpreti sau executanti"}}},
                 }});

    g.push_back({"DeseneazaVenituri46_49", Font::Tot, {{1, 27.25}},
                 {{4, 1.25, "INDEMNIZATII SI STIMULENTE PENTRU CRESTEREA COPILULUI"}}, {5, 12.5}, {20, 23.75},
                 {{5, 27.25}},
                 {{100, 5.25, AdevAdm1}, {100, 9, "angajator"}, {100, 16.75, MandatB}, {100, 20.25, Cont}},
                 {
                     {46, 7, {{12, 7, "Indemnizatia pentru maternitate"}}},
                     {47, 14.5, {{12, 13, "Indemnizatia pentru cresterea copilului pana la varsta de 2 sau 3"},
                                 {12, 16.75, "ani"}}},
                     {48, 20.25, {{12, 20.25, "Stimulent lunar/de insertie"}}},
                     {49, 24, {{12, 24, "Indemnizatia si ajutoare pentru cresterea copilului cu handicap"}}},
                 }});

    g.push_back({"DeseneazaVenituri50_59", Font::Tot, {{1, 72}}, {{4, 1.25, "INDEMNIZATII CU CARACTER PERMANENT"}},
                 {5}, {12.5, 20, 27.75, 38.75, 50.25, 54, 57.75, 61.5, 65.5}, {{5, 72}},
                 {{100, 12.75, MandatB}, {100, 16.5, Cont}, {100, 42.75, Mandat}, {100, 46.5, Cont}},
                 {
                     {50, 7, {{12, 5.25, "Indemnizatia lunara acordata magistratiilor inlaturati din justitie"},
                              {12, 9, "din considerente politice"}}},
                     {51, 14.5, {{12, 12.75, "Indemnizatia lunara acordata persoanelor persecutate din motive"},
                                 {12, 16.5, "politice sau etnice"}}},
                     {52, 22, {{12, 20.25, "Indemnizatia, sporul sau renta acordata invalizilor, veteranilor si"},
                               {12, 24, "vaduvelor de razboi"}}},
                     {53, 31.5, {{12, 27.75, "Indemnizatia lunara pentru persoanele care au efectuat stagiul"},
                                 {12, 31.5, "militar in cadrul Directiei Generale a Serviciului Muncii in perioada"},
                                 {12, 35.25, "1950-1961"}}},
                     {54, 42.75, {{12, 39.25, "Indemnizatia lunara pentru pensionarii sistemului de pensii"},
                                  {12, 42.75, "membrii ai uniunilor de creatie, legal constituite si recunoscute ca "},
                                  {12, 46.5, "persoane juridice de utilitate publica"}}},
                     {55, 50.5, {{12, 50.5, "Indemnizatia lunara pentru persoanele cu handicap"}}},
                     {56, 54, {{12, 54, "Indemnizatia cuvenita revolutionarilor"}}},
                     {57, 57.75, {{12, 57.75, "Indemnizatia de merit acordata in temeiul Legii nr.118/2002"}}},
                     {58, 61.5, {{12, 61.5, "Renta viagera pentru sportivi"}}},
                     {59, 67.5, {{12, 65.5, "Indemnizatie lunara de hrana pentru adulti si copii"},
                                 {12, 68.5, "infectati cu HIV sau bolnavi de SIDA"}}},
                 }});

    g.push_back({"DeseneazaVenituri60_63", Font::Tot, {{1, 50}}, {{4, 1.25, "VENITURI DIN ACTIVITATI AGRICOLE"}},
                 {5}, {16.5, 23.75, 31.25}, {{5, 50}}, {{100, 24.25, AdevAdm1}, {100, 28, AdevAdm2}},
                 {
                     {60, 9.5, {{12, 5.75, "Venituri din cultivarea si valorificarea florilor, legumelor si"},
                                {12, 9.5, "zarzavaturilor. in sere si solarii special destinate acestor scopuri"},
                                {12, 13.25, "si/sau in sistem irigat"}}},
                     {61, 18.5, {{12, 16.75, "Venituri din cultivarea si valorificarea arbustilor, plantelor"},
                                 {12, 20.5, "decorative si ciupercilor"}}},
                     {62, 26, {{12, 24.25, "Venituri din exploatarea pepinierelor viticole si pomicole si altele"},
                               {12, 28, "asemenea"}}},
                     {63, 37.25, {{12, 31.75, "Venituri din valorificarea produselor agricole obtinute dupa"},
                                  {12, 35.5, "recoltare, in stare naturala, de pe terenurile agricole proprietate"},
                                  {12, 39.25, "privata sau luate in arenda, catre unitati specializate pentru"},
                                  {12, 43, "colectare, unitati de procesare industriala sau catre alte unitati"},
                                  {12, 46.5, "pentru utilizare ca atare"}}},
                 }});

    g.push_back({"DeseneazaVenituri64_65", Font::Nimic, {{1, 20}},
                 {{4, 1.25, "VENITURI DIN PREMII SI DIN JOCURI DE NOROC"}}, {5}, {12.5}, {{5, 20}},
                 {{100, 9.25, AdevAdm1}, {100, 13, AdevAdm2}},
                 {
                     {64, 7, {{12, 7, "Veniturile din premii ce cuprind veniturile din concursuri"}}},
                     {65, 14.5, {{12, 13, "Veniturile din jocuri de noroc ce cuprind castigurile realizate ca"},
                                 {12, 16.75, "urmare a participarii la jocuri de noroc, inclusiv cele de tip jack-pot"}}},
                 }});

    g.push_back({"DeseneazaVenituri66", Font::Tot, {{1, 16.5}},
                 {{4, 1.25, "VENITULUI DIN TRANSFERUL PROPRIETATILOR IMOBILIARE DIN PATRIMONIUL PERSONAL SI AL"},
                  {4, 5, "DEZMEMBRAMINTELOR ACESTUIA"}},
                 {9}, {}, {{9, 16.5}}, {{100, 9.5, AdevAdm1}, {100, 13.25, AdevAdm2}},
                 {
                     {66, 10.75, {{12, 9.5, "Venituri din transferul dreptului de proprietate si al"},
                                  {12, 13.25, "dezmembramintelor acestuia, altele decat cele cu titlu de mostenire"}}},
                 }});

    g.push_back({"DeseneazaVenituri67_71", Font::Tot, {{1, 61.25}}, {{4, 1.25, "VENITURI DIN ALTE SURSE"}}, {5},
                 {20, 31.25, 46.25, 53.75}, {{5, 61.25}}, {{100, 31, AdevAdm1}, {100, 34.75, AdevAdm2}},
                 {
                     {67, 11, {{12, 5.25, "Prime de asigurari suportate de o persoana fizica independenta sau"},
                               {12, 8.75, "de orice alta entitate, in cadrul unei activitati pentru o persoana"},
                               {12, 12.5, "fizica in legatura cu suportatorul nu are o relatie generatoare de"},
                               {12, 16.25, "veituri si salarii"}}},
                     {68, 23.75, {{12, 20.25, "Castiguri primite de la societatile de asigurari, ca urmare a"},
                                  {12, 23.75, "contractului de asigurare incheiat intre parti cu ocazia tragerilor de"},
                                  {12, 27.5, "amortizare"}}},
                     {69, 36.25, {{12, 31.5, "Venituri sub forma diferentelro de pret pentru anumite bunuri,"},
                                  {12, 35, "servicii si alte drepturi, primite de persoanel fizice pensionari, fosti"},
                                  {12, 38.75, "salariati, potrivit clauzelor contractului de munca sau in baza unor"},
                                  {12, 42.5, "legi speciale"}}},
                     {70, 48, {{12, 46.5, "Venituri primite de persoanele fizice reprezentand onorarii din"},
                               {12, 50, "activitatea de arbitraj comercial"}}},
                     {71, 55.5, {{12, 54, "Venituri din alte surse sunt orice venituri identificate ca fiind"},
                                 {12, 57.5, "impozabile"}}},
                 }});

    g.push_back({"DeseneazaVenituri72", Font::Tot, {{1, 9}}, {{4, 1.25, "VENITURI OBTINUTE DIN STRAINATATE"}}, {5}, {},
                 {{5, 9}}, {{100, 5.25, "Contract de munca"}},
                 {{72, 5.25, {{12, 5.25, "Venituri obtinute din strainatate"}}}}});

    g.push_back({"DeseneazaVenituri73_74", Font::Tot, {{1, 17.25}}, {{4, 1.25, "ALOCATII"}}, {5, 12.5}, {},
                 {{5, 17.25}}, {{100, 5.25, MandatB}, {100, 8.75, Cont}, {100, 12.75, "Hotarare judecatoreasca"}},
                 {
                     {73, 7, {{12, 7, "Alocatia lunara de plasament"}}},
                     {74, 12.5, {{12, 12.5, "Alocatia de intretinere"}}},
                 }});

    g.push_back({"DeseneazaVenituri75", Font::Tot, {{1, 12.5}}, {{4, 1.25, "AJUTOARE"}}, {5}, {}, {{5, 12.5}},
                 {{100, 5.5, "mandat postal /extras de"}, {100, 9.25, Cont}},
                 {{75, 7, {{12, 5.5, "Ajutorul banesc lunar pentru persoanele care au devenit incapabile"},
                           {12, 9.25, "de munca in perioada efectuarii unei pedepse privative de libertate"}}}}});

    g.push_back({"DeseneazaVenituri76_78", Font::Nimic, {{6, 21.25}}, {{4, 6.25, "ALTE SURSE DE VENIT"}}, {10},
                 {13.75, 17.5}, {{10, 21.25}}, {},
                 {
                     {76, 10.25, {{12, 10.25, "Depozite bancare"}}},
                     {77, 14, {{12, 14, "Renta viagera agricola"}}},
                     {78, 17.75, {{12, 17.75, "Alte venituri"}}},
                 }});

    g.push_back({"DeseneazaVenituri79_81", Font::Tot, {{1, 20.25}},
                 {{4, 1.25, "FAMILIA/PERSOANA SINGURA BENEFICIAZA DE UNELE DREPTURI SPECIALE CONFORM CONTRACTULUI "},
                  {4, 5, " COLECTIV SAU INDIVIDUAL DE MUNCA? (se vor mentiona natura lor si valoarea)"}},
                 {9, 12.75, 16.5}, {}, {{9, 20.25}}, {},
                 {{79, 9.25, {}}, {80, 13, {}}, {81, 16.75, {}}}});

    Grup total{"DeseneazaTotalVenituri", Font::Nimic, {{33, 39}, {40, 45.5}},
               {{3, 34, "VENIT LUNAR TOTAL AL FAMILIEI "}, {3, 41, "VENIT NET LUNAR PE MEMBRU DE FAMILIE "}},
               {}, {}, {}, {}, {}};
    total.totaluri = true;
    g.push_back(total);
    return g;
}

} // namespace

const std::vector<Grup>& Grupuri()
{
    static const std::vector<Grup> grupuri = construieste();
    return grupuri;
}

const Grup* GrupDupaNume(const char* drawer)
{
    for (const Grup& g : Grupuri())
        if (std::strcmp(g.drawer, drawer) == 0)
            return &g;
    return nullptr;
}

} // namespace kestrova::tabelvenituri
