#include "reference/luniplata.h"

#include "core/globals.h"

namespace kestrova::luniplata {

LuniAn Luni(Database& db, int an, const QString& separatorLipsa, const QString& separatorDubluri)
{
    LuniAn l;
    int numar[13] = {};
    for (const Row& r : db.query(QStringLiteral("SELECT Luna FROM StatePlata WHERE An = ?"), {an})) {
        l.areRanduri = true;
        const qint64 luna = r.integer(QStringLiteral("Luna"));
        if (luna >= 1 && luna <= 12)
            ++numar[luna];
    }
    for (int m = 1; m <= 12; ++m) {
        if (numar[m] == 0)
            l.lipsa += NumeLuni[static_cast<std::size_t>(m)] + separatorLipsa;
        else if (numar[m] > 1)
            l.dubluri += NumeLuni[static_cast<std::size_t>(m)] + separatorDubluri;
    }
    return l;
}

QString TotiLunile(const QString& separator)
{
    QString t;
    for (int m = 1; m <= 12; ++m)
        t += NumeLuni[static_cast<std::size_t>(m)] + separator;
    return t;
}

std::optional<QString> VerificaLuniAn(Database& db, int an)
{
    const QString virgula = QStringLiteral(", ");
    const LuniAn l = Luni(db, an, virgula, QStringLiteral(","));
    if (l.areRanduri) {
        if (!l.lipsa.isEmpty() && l.lipsa != TotiLunile(virgula))
            return QStringLiteral("Pentru anul %1 nu exista lunile: %2. Corectati!").arg(an).arg(l.lipsa);
        if (!l.dubluri.isEmpty())
            return QStringLiteral("Pentru anul %1 lunile: %2se gasesc de mai multe ori. Corectati!").arg(an).arg(l.dubluri);
        if (l.lipsa.isEmpty())
            return QStringLiteral("Anul %1 exista.").arg(an);
        return std::nullopt;  // rows, but none of them a month from 1 to 12
    }
    // The first year of a table with no months at all has no year before it to check.
    if (!db.first(QStringLiteral("SELECT 1 FROM StatePlata")))
        return std::nullopt;
    const LuniAn anterior = Luni(db, an - 1, virgula, QStringLiteral(","));
    if (!anterior.lipsa.isEmpty())
        return QStringLiteral("Pentru anul %1 nu exista lunile: %2. Corectati!").arg(an - 1).arg(anterior.lipsa);
    if (!anterior.dubluri.isEmpty())
        return QStringLiteral("Pentru anul %1 lunile: %2se gasesc de mai multe ori. Corectati!")
            .arg(an - 1)
            .arg(anterior.dubluri);
    return std::nullopt;
}

std::optional<QString> GenereazaAn(Database& db, int an)
{
    // The check and the twelve rows under one write lock: another PC cannot
    // generate the same year in between.
    Tranzactie t(db);
    if (std::optional<QString> refuz = VerificaLuniAn(db, an))
        return refuz;
    for (int m = 1; m <= 12; ++m) {
        const qint64 id = db.nextKey(QStringLiteral("StatePlata"), QStringLiteral("StatPlataID"));
        db.exec(QStringLiteral("INSERT INTO StatePlata (StatPlataID, Luna, An) VALUES (?, ?, ?)"), {id, m, an});
    }
    t.commit();
    return std::nullopt;
}

} // namespace kestrova::luniplata
