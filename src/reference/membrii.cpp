/*
 * Streams the persons row by row to a callback and, separately, finds typed text by a linear scan
 * over the callback's keys.
 */
#include "reference/membrii.h"

namespace kestrova::membrii {

void Toate(Database& db, const std::function<void(qint64 cheie, const QStringList& texte)>& fa)
{
    QStringList texte;  // one list for every row
    texte.reserve(6);
    db.forEach(QStringLiteral("SELECT m.MembruID, m.Nume, m.Prenume, m.CNP, t.DenScurt, m.SerieBI, m.NrBI"
                              " FROM Membrii m LEFT JOIN TipuriActe t ON t.TipActID = m.TipAct"
                              " ORDER BY m.MembruID"),
               {}, [&](const Row& r) {
                   // The next row overwrites this list, so `fa` must copy what it keeps, not hold
                   // the reference.
                   texte.clear();
                   for (int i = 1; i <= 6; ++i)
                       texte << r.value(i).toString();  // NULL -> ""
                   fa(r.value(0).toLongLong(), texte);
               });
}

int PrimaPotrivire(int numar, const std::function<QStringView(int)>& cheie, const QString& text)
{
    // Only the typed text is folded here; `startsWith` is case-sensitive, so `cheie` must return
    // folded keys.
    const QString cautat = CheieCautare(text.trimmed());
    for (int i = 0; i < numar; ++i)
        if (cheie(i).startsWith(cautat))
            return i;
    return -1;
}

} // namespace kestrova::membrii
