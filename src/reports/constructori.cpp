/*
 * Holds the table of reports offered by the program and finds a report's description or builder by
 * number. Small helpers compose each row: lista fills the common fields, and the others start from
 * its result and add what differs, such as the export medium, an annex code or the options shown.
 * The table is built once, on first use, and a row's position is the number it is looked up by, so
 * rows must not be reordered or inserted without keeping TipRaport in step.
 */
#include "reports/anexe34.h"
#include "reports/borderou.h"
#include "reports/listeacte.h"
#include "reports/listebeneficiari.h"
#include "reports/listecereri.h"
#include "reports/listamembrii.h"
#include "reports/situatiecentralizata.h"

#include <array>

namespace kestrova::rapoarte {

namespace {

// Binds the state to a builder that takes one argument more than a Constructor passes. It is
// captured by value because the lambda outlives this call.
Constructor cereriStare(int stare)
{
    return [stare](Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o) {
        return CereriStare(db, foaie, mediu, o, stare);
    };
}

Constructor adeverinteScolarizare(bool cuAdeverinta)
{
    return [cuAdeverinta](Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o) {
        return AdeverinteScolarizare(db, foaie, mediu, o, cuAdeverinta);
    };
}

// A report exported as its builder's workbook, with no option of its own.
DescriereRaport lista(TipRaport tip, const char* text, Constructor constructor)
{
    // Fields not set here keep the defaults of DescriereRaport. The label is read as Latin-1, so a
    // UTF-8 literal with diacritics would come out garbled.
    DescriereRaport d;
    d.tip = tip;
    d.text = QString::fromLatin1(text);
    d.constructor = std::move(constructor);
    return d;
}

// The row of a list of the applications in one state, which the clerk
// narrows by application type.
DescriereRaport cereri(TipRaport tip, const char* text, int stare, bool membrii = false)
{
    DescriereRaport d = lista(tip, text, cereriStare(stare));
    d.optiuni.tipCerere = true;
    d.optiuni.membrii = membrii;
    return d;
}

// A list whose workbook version is its grid version.
DescriereRaport grila(TipRaport tip, const char* text, Constructor constructor)
{
    DescriereRaport d = lista(tip, text, std::move(constructor));
    d.mediuExport = Mediu::Grila;
    return d;
}

// The code goes both into the builder and into codAnexa, from one argument, so the two cannot
// differ. The codes do not follow the table's order: the four after 1 are 3, 4, 2 and 5.
DescriereRaport anexa(TipRaport tip, const char* text, int cod)
{
    DescriereRaport d = lista(tip, text, ConstructorAnexa(cod));
    d.codAnexa = cod;
    return d;
}

// A list exported as its own workbook also with LibreOffice.
DescriereRaport proprie(DescriereRaport d)
{
    d.foaieProprie = true;
    return d;
}

using T = TipRaport;

// The size must match the rows: an extra one does not compile, but a missing one leaves an empty
// description at the end.
std::array<DescriereRaport, 22> tabel()
{
    DescriereRaport cereri6Luni = proprie(lista(T::Cereri6Luni, "Cereri - 6 luni", Cereri6Luni));
    cereri6Luni.optiuni.nrLuni = true;
    DescriereRaport borderou = proprie(lista(T::BorderouBeneficiari, "Borderou beneficiari", BorderouBeneficiari));
    // The only row with an export function of its own, which names the file after the locality.
    borderou.exportator = ExportBorderouBeneficiari;
    borderou.optiuni.borderou = true;
    return {{
        cereri(T::ToateCererile, "Toate cererile", 0),
        cereri(T::InPlata, "In plata", 2, true),
        cereri(T::Suspendate, "Suspendate", 3),
        cereri(T::Incetate, "Incetate", 4),
        cereri(T::Respinse, "Respinse", 5),
        grila(T::Copii18Ani, "Lista copii care implinesc 18 ani", Copii18Ani),
        grila(T::CuAdeverinte, "Lista copii care au adeverinte de scolarizare", adeverinteScolarizare(true)),
        grila(T::FaraAdeverinte, "Lista copii care nu au adeverinte de scolarizare", adeverinteScolarizare(false)),
        lista(T::Copii7Ani, "Lista copii care implinesc 7 ani in anul curent", Copii7Ani),
        anexa(T::Anexa3PlatiNoiRepuneri, "Anexa 3 - Plati noi + repuneri", 1),
        anexa(T::Anexa3Noi, "Anexa 3 - Noi", 3),
        anexa(T::Anexa3Repuneri, "Anexa 3 - Repuneri", 4),
        anexa(T::Anexa4ModificariIncetari, "Anexa 4 - Modificari/Incetari", 2),
        anexa(T::Anexa4Suspendari, "Anexa 4 - Suspendari", 5),
        anexa(T::Anexa4Toate, "Anexa 4 - Modificari/Incetari/Susp/Reluari", 6),
        cereri6Luni,
        lista(T::ActeExpira, "Lista acte care expira in luna curenta", ActeExpira),
        lista(T::ListaCopii, "Lista copii", ListaCopii),
        lista(T::ListaAdulti, "Lista adulti", ListaAdulti),
        lista(T::ListaBeneficiari, "Lista toti beneficiarii", SituatieCentralizata),
        borderou,
        proprie(lista(T::ListaMembrii, "Lista membrii", ListaMembrii)),
    }};
}

} // namespace

std::span<const DescriereRaport> TabelRapoarte()
{
    // Initialised on the first call and kept until the program ends, so spans and pointers into it
    // stay valid.
    static const std::array<DescriereRaport, 22> t = tabel();
    return t;
}

// Numbers outside the table, such as -1 or 22, give nullptr. The pointer refers to the static
// table and must not be deleted.
const DescriereRaport* DescrierePentru(int tip)
{
    const std::span<const DescriereRaport> t = TabelRapoarte();
    return tip >= 0 && tip < int(t.size()) ? &t[size_t(tip)] : nullptr;
}

// Returns a copy of the builder, or an empty Constructor for an unknown number, so the caller has
// to test it before the call.
Constructor ConstructorPentru(int tip)
{
    const DescriereRaport* d = DescrierePentru(tip);
    return d ? d->constructor : Constructor();
}

} // namespace kestrova::rapoarte
