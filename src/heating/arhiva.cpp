#include "heating/arhiva.h"

#include "platform/db/database.h"

namespace kestrova::incalzire {

qint64 ArhiveazaCentralizator(Database& db, std::uint8_t tipArhiva, const QString& denumire, const QDate& data,
                              qint64 sesiune, int luna, const QString& codAbonat)
{
    const QString noi = QStringLiteral(
        "UPDATE Cereri SET CentralizatorID = ? WHERE Cuantum <> 0 AND SesiuneID = ? "
        "AND CAST(strftime('%m', DataCurenta) AS INTEGER) = ? AND TipCerere = 1 "
        "AND (CentralizatorID = 0 OR CentralizatorID IS NULL) ");
    QString sql;
    switch (tipArhiva) {
    case Arhiva::Lemne:
        sql = noi + QStringLiteral("AND TipID = 1");
        break;
    case Arhiva::GazIndividual:
        sql = noi + QStringLiteral("AND TipID = 2 AND CerereID IN (SELECT CerereID FROM CereriGaz WHERE TipAbonatGaz = 0)");
        break;
    case Arhiva::GazColectiv:
        sql = noi + QStringLiteral("AND TipID = 2 AND CerereID IN "
                                   "(SELECT CerereID FROM CereriGaz WHERE TipAbonatGaz <> 0 AND CodAbonat = ?)");
        break;
    default:
        return 0;
    }
    Tranzactie tr(db);
    const qint64 id = db.nextKey(QStringLiteral("Centralizatoare"), QStringLiteral("CentralizatorID"));
    if (id > 32767)
        throw DbError(DbError::Kind::Constraint,
                      QStringLiteral("Numarul centralizatoarelor arhivate a ajuns la limita de 32767."));
    db.exec(QStringLiteral("INSERT INTO Centralizatoare (CentralizatorID, Denumire, Data, Tip) VALUES (?, ?, ?, ?)"),
            {id, denumire, data, tipArhiva});
    Params params{id, sesiune, luna};
    if (tipArhiva == Arhiva::GazColectiv)
        params << codAbonat;
    if (db.exec(sql, params) == 0)
        return 0; // rolled back with the transaction
    tr.commit();
    return id;
}

std::optional<int> TipCentralizator(const Database& db, qint64 centralizatorID)
{
    const auto r = db.first(QStringLiteral("SELECT Tip FROM Centralizatoare WHERE CentralizatorID = ?"),
                            {centralizatorID});
    if (!r || r->isNull(QStringLiteral("Tip")))
        return std::nullopt;
    return static_cast<int>(r->integer(QStringLiteral("Tip")));
}

qint64 UltimulCentralizator(const Database& db)
{
    return db.scalar(QStringLiteral("SELECT MAX(CentralizatorID) FROM Centralizatoare")).toLongLong();
}

} // namespace kestrova::incalzire
