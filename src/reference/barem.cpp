#include "reference/barem.h"

namespace kestrova::barem {

// The income class is a decimal stored as a plain number: compared with a
// tolerance well below its fourth decimal.

std::optional<Currency> Coeficient(Database& db, const QDate& inceput, const Celula& c)
{
    const std::optional<Row> r = db.first(
        QStringLiteral("SELECT Barem FROM Barem WHERE DataInceput = ? AND Tip = ? AND ABS(Suma - ?) < 0.00005"
                       " AND NrPers = ? ORDER BY rowid"),
        {inceput, c.tip, c.suma, c.nrPers});
    if (!r)
        return std::nullopt;
    return r->currency(QStringLiteral("Barem"));
}

void ScrieCoeficienti(Database& db, const QDate& inceput, const std::vector<std::pair<Celula, Currency>>& valori)
{
    Tranzactie t(db);
    for (const auto& [c, coef] : valori)
        db.execOne(QStringLiteral("UPDATE Barem SET Barem = ? WHERE rowid = (SELECT rowid FROM Barem"
                                  " WHERE DataInceput = ? AND Tip = ? AND ABS(Suma - ?) < 0.00005 AND NrPers = ?"
                                  " ORDER BY rowid LIMIT 1)"),
                   {coef, inceput, c.tip, c.suma, c.nrPers});
    t.commit();
}

} // namespace kestrova::barem
