#include "reference/barem.h"

#include "household/versiunecerere.h"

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

void ScrieCoeficienti(Database& db, const QDate& inceput, const std::vector<std::pair<Celula, Currency>>& valori,
                      const std::optional<std::vector<std::optional<Currency>>>& incarcati)
{
    Tranzactie t(db);
    if (incarcati) {
        std::vector<std::optional<Currency>> acum;
        for (const auto& v : valori)
            acum.push_back(Coeficient(db, inceput, v.first));
        VerificaNeschimbat(std::optional(acum), *incarcati, RandTinut::Coeficienti);
    }
    for (const auto& [c, coef] : valori)
        db.execOne(QStringLiteral("UPDATE Barem SET Barem = ? WHERE rowid = (SELECT rowid FROM Barem"
                                  " WHERE DataInceput = ? AND Tip = ? AND ABS(Suma - ?) < 0.00005 AND NrPers = ?"
                                  " ORDER BY rowid LIMIT 1)"),
                   {coef, inceput, c.tip, c.suma, c.nrPers});
    t.commit();
}

} // namespace kestrova::barem
