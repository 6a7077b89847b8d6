/*
 * Keeps one fixed table with a row for each kind of printed form and answers questions about a
 * kind by looking up its row. EsteCompletat, EsteCerere and EsteAncheta all go through
 * DescrierePentru, so for them a new kind needs nothing but its row.
 */
#include "printforms/tipformular.h"

namespace kestrova {

std::span<const DescriereFormular> TabelFormulare()
{
    using D = DocumentFormular;
    // Built once, on the first call, and kept until the program ends, so the spans and row
    // pointers handed out stay valid.
    static const DescriereFormular tabel[] = {
        {TipFormular::CerereCompletata, D::Cerere, true, QStringLiteral("Anexa 1"), QStringLiteral("Cerere"), 8, true},
        {TipFormular::AnchetaCompletata, D::Ancheta, true, QStringLiteral("Ancheta sociala"),
         QStringLiteral("Ancheta sociala"), 9, false},
        {TipFormular::CerereGoala, D::Cerere, false, QStringLiteral("Anexa 1"), QStringLiteral("Cerere"), 8, true},
        {TipFormular::AnchetaGoala, D::Ancheta, false, QStringLiteral("Ancheta sociala"), QStringLiteral("Ancheta sociala"),
         9, false},
        {TipFormular::ModificareCompletata, D::Modificare, true, QStringLiteral("Anexa 1a"),
         QStringLiteral("Anexa 1a"), 0, true},
        {TipFormular::ModificareGoala, D::Modificare, false, QStringLiteral("Anexa 1a"), QStringLiteral("Anexa 1a"),
         0, true},
    };
    return tabel;
}

const DescriereFormular* DescrierePentru(TipFormular tip)
{
    // The kind is compared, not used as an index, so the lookup does not depend on the order of
    // the rows.
    for (const DescriereFormular& d : TabelFormulare())
        if (d.tip == tip)
            return &d;
    return nullptr;
}

bool EsteCompletat(TipFormular tip)
{
    const DescriereFormular* d = DescrierePentru(tip);
    return d && d->completat;
}

bool EsteCerere(TipFormular tip)
{
    const DescriereFormular* d = DescrierePentru(tip);
    return d && d->document == DocumentFormular::Cerere;
}

bool EsteAncheta(TipFormular tip)
{
    const DescriereFormular* d = DescrierePentru(tip);
    return d && d->document == DocumentFormular::Ancheta;
}

std::optional<TipFormular> TipFormularDinCod(int cod)
{
    // Only the first four kinds have a number here: 3 gives CerereGoala, while 0 and 5 give
    // nothing, although 5 is the value of ModificareCompletata.
    if (cod >= 1 && cod <= 4)
        return static_cast<TipFormular>(cod);
    return std::nullopt;
}

} // namespace kestrova
