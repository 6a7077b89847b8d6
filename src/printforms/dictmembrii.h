#pragma once
// The changed members of an application as the modification form lists
// them: keys 1..n without gaps, first the members who left the family
// (CMIesiti), then those who entered it (CereriMembrii with StareMembru 2),
// each group by MembruID. Each entry is one text of six pieces joined by
// "|": MembruID, RudenieID, MotivID, the amount, TipValuta and "iesit" or
// "intrat"; a field without value is an empty piece, the amount is written
// with "." whatever the locale.

#include <QString>
#include <QStringList>

namespace kestrova {

class DictMembrii {
public:
    int Count() const { return static_cast<int>(m_intrari.size()); }
    bool Exists(int cheie) const { return cheie >= 1 && cheie <= Count(); }
    // The entry of a key; "" for a key that does not exist.
    QString Item(int cheie) const { return Exists(cheie) ? m_intrari.at(cheie - 1) : QString(); }
    // Adds an entry under the next key.
    void Add(const QString& intrare) { m_intrari.append(intrare); }

    // The list of an application read from BD(); empty for the key 0.
    static DictMembrii Citeste(qint64 cerereID);

private:
    QStringList m_intrari;
};

} // namespace kestrova
