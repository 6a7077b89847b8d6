#pragma once
// The allowance calculation's reference data read from the database: the
// scale (Barem), the goods values (ListaBife) and the ISR and income
// thresholds (DateGen). Each call runs its query afresh; database errors
// reach the caller as DbError.

#include "application/calculcuantum.h"
#include "platform/db/database.h"

namespace kestrova {

class DateCalculBD : public DateCalculCuantum {
public:
    explicit DateCalculBD(Database& db) : m_db(db) {}

    std::optional<Currency> Barem(int tip, int nrPers, Currency clasa, const QDate& dataStare) override;
    std::optional<Currency> ValoareBifa(int nrBifa) override;
    std::optional<QString> Isr() override;
    std::optional<QString> PraguriVenit() override;

private:
    Database& m_db;
};

// The editor's calculation over the program's database BD().
Currency CalculCuantum(const SetLucruCerere& set, const QString& venitPeMembru, int tipCerere,
                       const QDate& dataStare, QLineEdit* txtNrCopii);

} // namespace kestrova
