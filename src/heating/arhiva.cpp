#include "heating/arhiva.h"

#include "core/functii.h"
#include "platform/db/database.h"

#include <QStringList>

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

std::vector<CentralizatorArhivat> CentralizatoareArhivate(const Database& db)
{
    std::vector<CentralizatorArhivat> lista;
    for (const Row& r : db.query(QStringLiteral("SELECT CentralizatorID, Denumire, Data, Tip FROM Centralizatoare "
                                               "ORDER BY CentralizatorID DESC")))
        lista.push_back({r.integer(QStringLiteral("CentralizatorID")), r.text(QStringLiteral("Denumire")),
                         r.date(QStringLiteral("Data")), int(r.integer(QStringLiteral("Tip")))});
    return lista;
}

QString TextCentralizator(const CentralizatorArhivat& c)
{
    QStringList parti{QString::number(c.id)};
    if (c.data.isValid())
        parti << Functii::TextDataScurta(c.data);
    parti << c.denumire;
    return parti.join(QStringLiteral(" - "));
}

} // namespace kestrova::incalzire
