#include "decisions/anchetedispozitii.h"

namespace kestrova::decizii {

Rows AncheteCerere(Database& db, qint64 cerereId)
{
    return db.query(QStringLiteral("SELECT * FROM Anchete WHERE CerereID = ? ORDER BY DataAncheta DESC"), {cerereId});
}

Rows DispozitiiCerere(Database& db, qint64 cerereId)
{
    return db.query(QStringLiteral("SELECT * FROM Dispozitii WHERE CerereID = ? ORDER BY DataDisp DESC"), {cerereId});
}

std::optional<Row> Dispozitia(Database& db, qint64 dispozitieId)
{
    return db.first(QStringLiteral("SELECT * FROM Dispozitii WHERE DispozitieID = ?"), {dispozitieId});
}

// A deletion is a write transaction of its own, so the register is looked
// at inside it as for every write (platform/db/identitate.h).
void StergeAncheta(Database& db, qint64 anchetaId)
{
    Tranzactie t(db);
    db.exec(QStringLiteral("DELETE FROM Anchete WHERE AnchetaID = ?"), {anchetaId});
    t.commit();
}

void StergeDispozitie(Database& db, qint64 dispozitieId)
{
    Tranzactie t(db);
    db.exec(QStringLiteral("DELETE FROM Dispozitii WHERE DispozitieID = ?"), {dispozitieId});
    t.commit();
}

} // namespace kestrova::decizii
