#pragma once

#include "platform/db/database.h"

#include <QHash>
#include <QString>

namespace kestrova {

// The texts of the DateGen lists the members list shows: 2 kinship,
// 3 occupation, 33 children's schooling. Read once per opening.
class ListeMembri {
public:
    static ListeMembri Citeste(Database& db);
    QString Rudenie(qint64 cod) const { return text(2, cod); }
    QString Ocupatie(qint64 cod) const { return text(3, cod); }
    QString Scolarizare(qint64 cod) const { return text(33, cod); }

private:
    QString text(int lista, qint64 cod) const;
    QHash<qint64, QString> m_texte; // key: list * 1,000,000 + code
};

} // namespace kestrova
