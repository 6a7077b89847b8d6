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

Currency CalculCuantum(const SetLucruCerere& set, const QString& venitPeMembru, int tipCerere,
                       const QDate& dataStare, QLineEdit* txtNrCopii)
{
    DateCalculBD date(BD());
    return CalculCuantum(set, venitPeMembru, tipCerere, dataStare, txtNrCopii, date);
}

} // namespace kestrova
