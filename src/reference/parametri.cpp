#include "reference/parametri.h"

namespace kestrova {

ParametruCitit CitesteParametru(Database& db, const QString& denumire)
{
    const std::optional<Row> r = db.first(QStringLiteral("SELECT Continut FROM DateGen WHERE Denumire = ?"), {denumire});
    if (!r)
        return {};
    return {r->text(QStringLiteral("Continut"))};
}

void ScrieParametru(Database& db, const QString& denumire, const QString& continut)
{
    if (db.exec(QStringLiteral("UPDATE DateGen SET Continut = ? WHERE Denumire = ?"), {continut, denumire}) == 0)
        db.exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES (?, 0, 0, ?, 0)"),
                {denumire, continut});
}

void ScrieParametruNeschimbat(Database& db, const QString& denumire, const QString& continut,
                              const ParametruCitit& incarcat, RandTinut ce)
{
    // The one field the window shows, by what it holds, its decimals after
    // a comma as the window shows them.
    const QString eticheta = ce == RandTinut::Isr       ? QStringLiteral("ISR")
                             : ce == RandTinut::Praguri ? QStringLiteral("Pragurile de venit")
                                                        : denumire;
    const auto campuri = [&eticheta](const ParametruCitit& p) {
        return CampuriTinute{{eticheta, p.continut.value_or(QString()).replace(u'.', u',')}};
    };
    const ParametruCitit acum = CitesteParametru(db, denumire);
    VerificaNeschimbat(std::optional(acum), incarcat, ce, campuri);
    if (acum.continut != continut)
        ScrieParametru(db, denumire, continut);
}

} // namespace kestrova
