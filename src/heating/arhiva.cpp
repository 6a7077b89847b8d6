#include "heating/arhiva.h"

#include "core/functii.h"
#include "core/raport/sesiune.h"
#include "platform/db/database.h"

#include <QStringList>

namespace kestrova::incalzire {

RezultatArhivare ArhiveazaCentralizator(Database& db, std::uint8_t tipArhiva, const QString& denumire, const QDate& data,
                                qint64 sesiune, int luna, const QString& codAbonat)
{
    // The month's new applications of the kind, archived or not.
    QString selectie = QStringLiteral("Cuantum <> 0 AND SesiuneID = ? AND CAST(strftime('%m', DataCurenta) AS INTEGER) = ? "
                                      "AND TipCerere = 1 ");
    switch (tipArhiva) {
    case Arhiva::Lemne:
        selectie += QStringLiteral("AND TipID = 1");
        break;
    case Arhiva::GazIndividual:
        selectie += QStringLiteral("AND TipID = 2 AND CerereID IN (SELECT CerereID FROM CereriGaz WHERE TipAbonatGaz = 0)");
        break;
    case Arhiva::GazColectiv:
        selectie += QStringLiteral("AND TipID = 2 AND CerereID IN "
                                   "(SELECT CerereID FROM CereriGaz WHERE TipAbonatGaz <> 0 AND CodAbonat = ?)");
        break;
    default:
        return {};
    }
    Params params{sesiune, luna};
    if (tipArhiva == Arhiva::GazColectiv)
        params << codAbonat;

    Tranzactie tr(db);
    // Read again under the write lock: a close committed since the window's
    // check is seen here, and nothing is stored.
    if (auto refuz = RefuzSesiuneInchisa(sesiune, SesiuneCurenta(db), QStringLiteral("arhivarea")))
        return {0, std::nullopt, std::move(refuz)};
    const qint64 id = db.nextKey(QStringLiteral("Centralizatoare"), QStringLiteral("CentralizatorID"));
    if (id > 32767)
        throw DbError(DbError::Kind::Constraint,
                      QStringLiteral("Numarul centralizatoarelor arhivate a ajuns la limita de 32767."));
    db.exec(QStringLiteral("INSERT INTO Centralizatoare (CentralizatorID, Denumire, Data, Tip) VALUES (?, ?, ?, ?)"),
            {id, denumire, data, tipArhiva});
    if (db.exec(QStringLiteral("UPDATE Cereri SET CentralizatorID = ? WHERE ") + selectie
                    + QStringLiteral(" AND (CentralizatorID = 0 OR CentralizatorID IS NULL)"),
                Params{id} << params)
        > 0) {
        tr.commit();
        return {id, std::nullopt, std::nullopt};
    }
    // Nothing to mark (the new row goes with the transaction): were they archived already?
    RezultatArhivare r;
    if (const std::optional<Row> c = db.first(
            QStringLiteral("SELECT CentralizatorID, Denumire, Data, Tip FROM Centralizatoare WHERE CentralizatorID = "
                           "(SELECT MAX(CentralizatorID) FROM Cereri WHERE ")
                + selectie + QStringLiteral(" AND CentralizatorID <> 0)"),
            params))
        r.deja = CentralizatorArhivat{c->integer(QStringLiteral("CentralizatorID")), c->text(QStringLiteral("Denumire")),
                                      c->date(QStringLiteral("Data")), int(c->integer(QStringLiteral("Tip")))};
    return r;
}

QString MesajArhivateDeja(const CentralizatorArhivat& c)
{
    return QStringLiteral("Cererile acestui stat au fost arhivate deja, in centralizatorul %1. Nu s-a arhivat nimic.")
        .arg(TextCentralizator(c));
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
