#include "household/listemembri.h"

namespace kestrova {

ListeMembri ListeMembri::Citeste(Database& db)
{
    ListeMembri l;
    const Rows randuri =
        db.query(QStringLiteral("SELECT Tip, DataID, Continut FROM DateGen WHERE Tip IN (2, 3, 33) ORDER BY rowid"));
    for (const Row& r : randuri) {
        const qint64 cheie = r.integer(QStringLiteral("Tip")) * 1'000'000 + r.integer(QStringLiteral("DataID"));
        if (!l.m_texte.contains(cheie)) // the first row of a code, as a lookup finds it
            l.m_texte.insert(cheie, r.text(QStringLiteral("Continut")));
    }
    return l;
}

QString ListeMembri::text(int lista, qint64 cod) const
{
    return m_texte.value(lista * 1'000'000 + cod);
}

} // namespace kestrova
