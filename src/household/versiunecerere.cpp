#include "household/versiunecerere.h"

#include "platform/ui/ui.h"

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

void MarcheazaCereriFamilie(Database& db, qint64 familieId)
{
    db.exec(QStringLiteral("UPDATE Cereri SET Versiune = COALESCE(Versiune, 0) + 1 WHERE FamilieID = ?"), {familieId});
}

void MarcheazaCereriPersoana(Database& db, qint64 membruId)
{
    db.exec(QStringLiteral("UPDATE Cereri SET Versiune = COALESCE(Versiune, 0) + 1 WHERE CerereID IN "
                           "(SELECT CerereID FROM CereriMembrii WHERE MembruID = ?) OR MembruID1 = ? OR MembruID2 = ?"),
            {membruId, membruId, membruId});
}

bool SalvareReusita(const std::function<void()>& salveaza, const std::function<bool(const DbError&)>& eroare)
{
    try {
        salveaza();
    } catch (const RandModificat& e) {
        ui().message(e.mesaj());
        return false;
    } catch (const DbError& e) {
        if (!(eroare && eroare(e)))
            showError(e.number(), e.description());
        return false;
    }
    return true;
}

} // namespace kestrova
