#include "application/datecalculbd.h"

namespace kestrova {

std::optional<Currency> DateCalculBD::Barem(int tip, int nrPers, Currency clasa, const QDate& dataStare)
{
    // The income class is a decimal stored as a plain number: compared with
    // a tolerance well below its fourth decimal.
    const std::optional<Row> rand = m_db.first(
        QStringLiteral("SELECT Barem FROM Barem WHERE NrPers = ? AND Tip = ? AND ABS(Suma - ?) < 0.00005"
                       " AND DataInceput <= ? AND (DataStop >= ? OR DataStop IS NULL)"),
        {nrPers, tip, clasa, dataStare, dataStare});
    if (!rand)
        return std::nullopt;
    return rand->currency(QStringLiteral("Barem"));
}

std::optional<Currency> DateCalculBD::ValoareBifa(int nrBifa)
{
    const std::optional<Row> rand =
        m_db.first(QStringLiteral("SELECT Valoare FROM ListaBife WHERE NrBifa = ?"), {nrBifa});
    if (!rand)
        return std::nullopt;
    return rand->currency(QStringLiteral("Valoare"));
}

std::optional<QString> DateCalculBD::Isr()
{
    const std::optional<Row> rand =
        m_db.first(QStringLiteral("SELECT Continut AS Valoare FROM DateGen WHERE Denumire = 'ISR'"));
    if (!rand)
        return std::nullopt;
    return rand->text(QStringLiteral("Valoare"));
}

std::optional<QString> DateCalculBD::PraguriVenit()
{
    const std::optional<Row> rand =
        m_db.first(QStringLiteral("SELECT Continut FROM DateGen WHERE Denumire = 'PRAGURI_VENIT'"));
    if (!rand)
        return std::nullopt;
    return rand->text(QStringLiteral("Continut"));
}

DateCalculRulare::DateCalculRulare(Database& db) : m_db(db)
{
    // In the database's own order, so that the first row found is the one
    // the editor's query returns first.
    const Rows randuri = db.query(QStringLiteral(
        "SELECT Tip, NrPers, Suma, Barem, DataInceput, DataStop FROM Barem ORDER BY rowid"));
    m_barem.reserve(static_cast<std::size_t>(randuri.size()));
    for (const Row& r : randuri) {
        if (r.isNull(QStringLiteral("Tip")) || r.isNull(QStringLiteral("NrPers")) || r.isNull(QStringLiteral("Suma")))
            continue;
        m_barem.push_back({static_cast<int>(r.integer(QStringLiteral("Tip"))),
                           static_cast<int>(r.integer(QStringLiteral("NrPers"))), r.currency(QStringLiteral("Suma")),
                           r.currency(QStringLiteral("Barem")), r.date(QStringLiteral("DataInceput")),
                           r.date(QStringLiteral("DataStop"))});
    }
    DateCalculBD bd(db);
    m_isr = bd.Isr();
    m_praguri = bd.PraguriVenit();
}

std::optional<Currency> DateCalculRulare::Barem(int tip, int nrPers, Currency clasa, const QDate& data)
{
    // As the query of DateCalculBD: a scale row without a start date is never in force.
    for (const RandBarem& r : m_barem)
        if (r.tip == tip && r.nrPers == nrPers && r.suma == clasa && r.inceput.isValid() && r.inceput <= data
            && (!r.stop.isValid() || r.stop >= data))
            return r.barem;
    return std::nullopt;
}

std::optional<Currency> DateCalculRulare::ValoareBifa(int nrBifa)
{
    return DateCalculBD(m_db).ValoareBifa(nrBifa);
}

Currency CalculCuantum(const SetLucruCerere& set, const QString& venitPeMembru, int tipCerere,
                       const QDate& dataStare, QLineEdit* txtNrCopii)
{
    DateCalculBD date(BD());
    return CalculCuantum(set, venitPeMembru, tipCerere, dataStare, txtNrCopii, date);
}

} // namespace kestrova
