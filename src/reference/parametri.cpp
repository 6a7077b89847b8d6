#include "reference/parametri.h"

namespace kestrova {

void ScrieParametru(Database& db, const QString& denumire, const QString& continut)
{
    if (db.exec(QStringLiteral("UPDATE DateGen SET Continut = ? WHERE Denumire = ?"), {continut, denumire}) == 0)
        db.exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES (?, 0, 0, ?, 0)"),
                {denumire, continut});
}

} // namespace kestrova
