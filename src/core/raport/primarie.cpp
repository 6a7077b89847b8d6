/*
 * Reads the DatePrimarie table anew at each call and keeps no copy; an absent row travels on as an
 * empty optional and ends as an empty list.
 */
#include "core/raport/primarie.h"

namespace kestrova::primarie {

qint64 NrRanduri(Database& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM DatePrimarie")).toLongLong();
}

std::optional<Row> PrimulRand(Database& db)
{
    return db.first(QStringLiteral("SELECT * FROM DatePrimarie ORDER BY rowid LIMIT 1"));
}

QVariantList Valori(const std::optional<Row>& rand)
{
    QVariantList v;
    if (rand)
        for (int i = 0; i < rand->size(); ++i)
            v << rand->value(i);
    return v;
}

} // namespace kestrova::primarie
