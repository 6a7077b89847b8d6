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

void StergeAncheta(Database& db, qint64 anchetaId)
{
    db.exec(QStringLiteral("DELETE FROM Anchete WHERE AnchetaID = ?"), {anchetaId});
}

void StergeDispozitie(Database& db, qint64 dispozitieId)
{
    db.exec(QStringLiteral("DELETE FROM Dispozitii WHERE DispozitieID = ?"), {dispozitieId});
}

} // namespace kestrova::decizii
