#pragma once
// The allowance calculation's reference data read from the database: the
// scale (Barem), the goods values (ListaBife) and the ISR and income
// thresholds (DateGen). Each call runs its query afresh; database errors
// reach the caller as DbError.

#include "application/calculcuantum.h"
#include "platform/db/database.h"

#include <vector>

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

// The reference data of one run over many applications: the scales, the
// ISR and the thresholds are read once, when the object is made; the goods
// values are read from the database at each call. The ISR may be set to a
// value not stored yet (the new ISR of a recalculation).
class DateCalculRulare : public DateCalculCuantum {
public:
    explicit DateCalculRulare(Database& db);

    std::optional<Currency> Barem(int tip, int nrPers, Currency clasa, const QDate& data) override;
    std::optional<Currency> ValoareBifa(int nrBifa) override;
    std::optional<QString> Isr() override { return m_isr; }
    std::optional<QString> PraguriVenit() override { return m_praguri; }

    void setIsr(const QString& text) { m_isr = text; }

private:
    struct RandBarem {
        int tip;
        int nrPers;
        Currency suma;
        Currency barem;
        QDate inceput;
        QDate stop;  // no date: still in force
    };
    Database& m_db;
    std::vector<RandBarem> m_barem;
    std::optional<QString> m_isr;
    std::optional<QString> m_praguri;
};

// The editor's calculation over the program's database BD().
Currency CalculCuantum(const SetLucruCerere& set, const QString& venitPeMembru, int tipCerere,
                       const QDate& dataStare, QLineEdit* txtNrCopii);

} // namespace kestrova
