/*
 * Reads and writes single cells of one allowance scale, each found by start date, family kind,
 * income class and number of children. ScrieCoeficienti reads the cells through Coeficient inside
 * its transaction, compares them with what the window loaded, then updates those that differ. Both
 * take the lowest rowid when a cell has several rows, so the row compared is the row written.
 */
#include "reference/barem.h"

#include "household/versiunecerere.h"

namespace kestrova::barem {

// The income class is a decimal stored as a plain number: compared with a
// tolerance well below its fourth decimal.

std::optional<Currency> Coeficient(Database& db, const QDate& inceput, const Celula& c)
{
    // For the class 0.4 a stored 0.40001 is 0.00001 away and matches, while 0.4001 is 0.0001 away
    // and does not.
    const std::optional<Row> r = db.first(
        QStringLiteral("SELECT Barem FROM Barem WHERE DataInceput = ? AND Tip = ? AND ABS(Suma - ?) < 0.00005"
                       " AND NrPers = ? ORDER BY rowid"),
        {inceput, c.tip, c.suma, c.nrPers});
    if (!r)
        return std::nullopt;
    return r->currency(QStringLiteral("Barem"));
}

void ScrieCoeficienti(Database& db, const QDate& inceput, const std::vector<std::pair<Celula, Currency>>& valori,
                      const std::optional<std::vector<std::optional<Currency>>>& incarcati,
                      const QStringList& etichete)
{
    // Opened before the cells are read, so that the comparison and the updates belong to the same
    // transaction.
    Tranzactie t(db);
    std::vector<std::optional<Currency>> acum;
    for (const auto& v : valori)
        acum.push_back(Coeficient(db, inceput, v.first));
    // Each cell by the name its window gives it, its coefficient as text.
    const auto campuri = [&](const std::vector<std::optional<Currency>>& coef) {
        CampuriTinute c;
        for (std::size_t i = 0; i < valori.size(); ++i) {
            const Celula& cel = valori[i].first;
            const QString eticheta = qsizetype(i) < etichete.size()
                                         ? etichete[qsizetype(i)]
                                         : QStringLiteral("Coeficientul (tip %1, clasa %2, %3 copii)")
                                               .arg(cel.tip)
                                               .arg(cel.suma.toPlainString().replace(u'.', u','))
                                               .arg(cel.nrPers);
            // A cell without a coefficient, or one past the end of a shorter list, shows as an
            // empty text.
            c.push_back({eticheta, i < coef.size() && coef[i] ? coef[i]->toPlainString().replace(u'.', u',') : QString()});
        }
        return c;
    };
    if (incarcati)
        VerificaNeschimbat(std::optional(acum), *incarcati, RandTinut::Coeficienti, campuri);
    // Only the cells whose coefficient changes are written; none, nothing.
    for (std::size_t i = 0; i < valori.size(); ++i) {
        const auto& [c, coef] = valori[i];
        // A cell without a row has nothing in `acum`, so it is never skipped here and reaches
        // execOne, which fails before the commit.
        if (acum[i] && *acum[i] == coef)
            continue;
        db.execOne(QStringLiteral("UPDATE Barem SET Barem = ? WHERE rowid = (SELECT rowid FROM Barem"
                                  " WHERE DataInceput = ? AND Tip = ? AND ABS(Suma - ?) < 0.00005 AND NrPers = ?"
                                  " ORDER BY rowid LIMIT 1)"),
                   {coef, inceput, c.tip, c.suma, c.nrPers});
    }
    t.commit();
}

} // namespace kestrova::barem
