#include "household/versiunecerere.h"

namespace kestrova {

QString MesajCerereModificata()
{
    return QStringLiteral("Cererea a fost modificata pe alt calculator dupa ce ati deschis-o. "
                          "Inchideti si deschideti-o din nou.");
}

void MarcheazaCerereModificata(Database& db, qint64 cerereId)
{
    db.exec(QStringLiteral("UPDATE Cereri SET Versiune = COALESCE(Versiune, 0) + 1 WHERE CerereID = ?"), {cerereId});
}

} // namespace kestrova
