/*
 * Reads the household lists from ListaVenituri, ListaActe and ListaBife into plain vectors. The
 * queries for numbered rows rename their key to Nr, which lets randuri convert them all, while
 * BunuriCuValoare builds its wider rows itself.
 */
#include "household/listegospodarie.h"

#include "platform/db/database.h"

namespace kestrova {

namespace {

// Finds columns by name, so each query passed here must return Nr and Denumire.
std::vector<RandNumerotat> randuri(const Rows& rows)
{
    std::vector<RandNumerotat> l;
    l.reserve(rows.size());
    for (const Row& r : rows)
        l.push_back({r.integer(QStringLiteral("Nr")), r.text(QStringLiteral("Denumire"))});
    return l;
}

} // namespace

std::vector<RandNumerotat> TipuriVenit(Database& db)
{
    return randuri(db.query(QStringLiteral("SELECT CodVenit AS Nr, Denumire FROM ListaVenituri ORDER BY CodVenit")));
}

std::vector<RandNumerotat> ActeNecesare(Database& db)
{
    return randuri(db.query(QStringLiteral("SELECT NrAct AS Nr, Denumire FROM ListaActe ORDER BY NrAct")));
}

// The limit is exclusive: 10 returns the items numbered up to 9.
std::vector<RandNumerotat> BifeExcludere(Database& db, int primaCuValoare)
{
    return randuri(db.query(QStringLiteral("SELECT NrBifa AS Nr, Denumire FROM ListaBife WHERE NrBifa < ? ORDER BY NrBifa"),
                            {primaCuValoare}));
}

// Both ends are included: 10 and 12 return items 10, 11 and 12. A first number above the last
// gives an empty vector.
std::vector<BunCuValoare> BunuriCuValoare(Database& db, int prima, int ultima)
{
    std::vector<BunCuValoare> l;
    for (const Row& r : db.query(QStringLiteral("SELECT NrBifa, Tip, Cod, Denumire, Valoare FROM ListaBife "
                                                "WHERE NrBifa >= ? AND NrBifa <= ? ORDER BY NrBifa"),
                                 {prima, ultima}))
        l.push_back({r.integer(QStringLiteral("NrBifa")), r.text(QStringLiteral("Tip")), r.text(QStringLiteral("Cod")),
                     r.text(QStringLiteral("Denumire")), r.currency(QStringLiteral("Valoare"))});
    return l;
}

} // namespace kestrova
