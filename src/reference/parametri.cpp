/*
 * Keeps named texts in the DateGen table, one row per Denumire. The guarded write reads the row
 * again, lets VerificaNeschimbat compare it with the copy the window loaded, and reaches the plain
 * write only when that call returns normally.
 */
#include "reference/parametri.h"

#include <QStringList>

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
    // The count of updated rows tells whether the row exists, so no separate look-up is needed
    // before the insert.
    if (db.exec(QStringLiteral("UPDATE DateGen SET Continut = ? WHERE Denumire = ?"), {continut, denumire}) == 0)
        db.exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES (?, 0, 0, ?, 0)"),
                {denumire, continut});
}

void ScrieParametruNeschimbat(Database& db, const QString& denumire, const QString& continut,
                              const ParametruCitit& incarcat, RandTinut ce)
{
    // The fields the window shows, by what they hold, their decimals after a
    // comma as the window shows them: the thresholds are two ("Prag 1|Prag 2").
    const auto campuri = [&](const ParametruCitit& p) {
        const QString text = p.continut.value_or(QString()).replace(u'.', u',');
        if (ce == RandTinut::Praguri) {
            // value() gives an empty text for a piece that is absent: "1000" yields "1000" and "".
            const QStringList praguri = text.split(u'|');
            return CampuriTinute{{QString::fromLatin1(EtichetaPrag1), praguri.value(0)},
                                 {QString::fromLatin1(EtichetaPrag2), praguri.value(1)}};
        }
        return CampuriTinute{{ce == RandTinut::Isr ? QString::fromLatin1(EtichetaIsr) : denumire, text}};
    };
    const ParametruCitit acum = CitesteParametru(db, denumire);
    VerificaNeschimbat(std::optional(acum), incarcat, ce, campuri);
    // A missing row differs even from an empty text, so saving "" still creates it.
    if (acum.continut != continut)
        ScrieParametru(db, denumire, continut);
}

} // namespace kestrova
