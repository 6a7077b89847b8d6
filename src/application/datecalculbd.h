#pragma once
// The allowance calculation's reference data read from the database: the
// scale (Barem), the goods values (ListaBife) and the ISR and income
// thresholds (DateGen). Each call runs its query afresh; database errors
// reach the caller as DbError.

#include "application/calculcuantum.h"
#include "platform/db/database.h"

#include <QHash>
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
// goods values, the ISR and the thresholds are read once, when the object is
// made. The ISR may be set to a value not stored yet (the new ISR of a
// recalculation).
class DateCalculRulare : public DateCalculCuantum {
public:
    explicit DateCalculRulare(Database& db);

    std::optional<Currency> Barem(int tip, int nrPers, Currency clasa, const QDate& data) override;
    std::optional<Currency> ValoareBifa(int nrBifa) override;
    std::optional<QString> Isr() override { return m_isr; }
    std::optional<QString> PraguriVenit() override { return m_praguri; }
    // Read once: the text does not change during the run.
    std::optional<Functii::Praguri> PraguriCitite(std::vector<MesajCalcul>& mesaje) override;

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
    std::vector<RandBarem> m_barem;
    QHash<int, Currency> m_bife;  // ListaBife: the first row of each number
    std::optional<QString> m_isr;
    std::optional<QString> m_praguri;
    struct PraguriCitire {
        std::optional<Functii::Praguri> praguri;
        std::vector<MesajCalcul> mesaje;
    };
    std::optional<PraguriCitire> m_praguriCitite;
};

// A stored application with what the application editor gives the
// calculation once it has opened it: the members (kinship, 18th birthday,
// school flags, reductions), the exclusion items, the goods quantities, the
// family type, the state date, and the income per member as the editor's
// field holds it (the stored total divided by the stored number of members
// when that number is above 0, else the stored income per member; no
// income reads as 0). Kept small, as many are held at once: the goods are
// only those stored, and the calculation's input is made from it when its
// turn comes (Intrare).
struct CerereDeCalculat {
    qint64 CerereID = 0;
    Currency Cuantum;           // the amount stored now (NULL reads as 0)
    bool CuantumNul = false;    // no amount stored
    std::vector<MembruCalcul> Membri;
    QString Bife;
    std::optional<Currency> VenitPeMembru = Currency();
    int TipCerere = 0;
    QDate DataStare;
    // Goods quantities by their position in IntrareCalcul::BifeValori (the
    // first row of each number); the others are 0.
    std::vector<std::pair<std::uint8_t, Currency>> Bunuri;

    // The calculation's input, with the active month, into `in` (reused
    // from one application to the next).
    void Intrare(IntrareCalcul& in, int lunaSetata, int anSetat) const;
};

// Every application of states 2, 6, 7 and 8, in CerereID order, read with
// one query per table (applications, members, goods). A stored byte code
// that does not fit a byte is a DbError (kind Other), as when the editor
// opens the application.
std::vector<CerereDeCalculat> CereriCurenteDeCalculat(Database& db);
// Every application of the register, whatever its state, read the same way.
std::vector<CerereDeCalculat> ToateCererileDeCalculat(Database& db);

// The editor's calculation over the program's database BD().
RezultatCalcul CalculCuantum(const SetLucruCerere& set, const QString& venitPeMembru, int tipCerere,
                             const QDate& dataStare);

} // namespace kestrova
