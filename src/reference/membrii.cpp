#include "reference/membrii.h"

namespace kestrova::membrii {

std::vector<Persoana> Toate(Database& db)
{
    std::vector<Persoana> v;
    db.forEach(QStringLiteral("SELECT m.MembruID, m.Nume, m.Prenume, m.CNP, t.DenScurt, m.SerieBI, m.NrBI"
                              " FROM Membrii m LEFT JOIN TipuriActe t ON t.TipActID = m.TipAct"
                              " ORDER BY m.MembruID"),
               {}, [&v](const Row& r) {
                   Persoana p;
                   p.cheie = r.value(0).toLongLong();
                   p.texte.reserve(6);
                   for (int i = 1; i <= 6; ++i)
                       p.texte << r.value(i).toString();  // NULL -> ""
                   v.push_back(std::move(p));
               });
    return v;
}

int PrimaPotrivire(int numar, const std::function<const QString&(int)>& cheie, const QString& text)
{
    const QString cautat = CheieCautare(text.trimmed());
    for (int i = 0; i < numar; ++i)
        if (cheie(i).startsWith(cautat))
            return i;
    return -1;
}

} // namespace kestrova::membrii
