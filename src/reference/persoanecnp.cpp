#include "reference/persoanecnp.h"

namespace kestrova {

PersoaneDupaCnp::PersoaneDupaCnp(const Database& db, const std::function<void()>& citit)
{
    db.forEach(QStringLiteral("SELECT MembruID, Nume, Prenume, CNP FROM Membrii ORDER BY MembruID"), {},
               [&](const Row& r) {
                   if (citit)
                       citit();
                   const QString cnp = r.text(QStringLiteral("CNP")).trimmed();
                   if (!cnp.isEmpty() && !m_registru.contains(cnp))
                       m_registru.insert(cnp, {r.integer(QStringLiteral("MembruID")), r.text(QStringLiteral("Nume")).trimmed(),
                                               r.text(QStringLiteral("Prenume")).trimmed()});
               });
}

PersoaneDupaCnp::Potrivire PersoaneDupaCnp::Potriveste(qint64 cheie, const QString& cnp, const QString& nume,
                                                       const QString& prenume, const QString& sursa, bool retine)
{
    using Fel = Potrivire::Fel;
    const QString c = cnp.trimmed();
    if (c.isEmpty())
        return {};
    // The names as the search of persons compares them: "Şerban" (cedilla)
    // and "ȘERBAN" (comma below) are one name.
    const auto acelasiNume = [&](const Persoana& p) {
        return CheieCautare(p.nume) == CheieCautare(nume.trimmed())
            && CheieCautare(p.prenume) == CheieCautare(prenume.trimmed());
    };
    if (const auto a = m_registru.constFind(c); a != m_registru.cend()) {
        if (acelasiNume(*a))
            return {Fel::DinRegistru, a->cheie, {}};
        return {Fel::Refuzata, 0,
                QStringLiteral("CNP-ul %1 este in registru al persoanei %2 %3").arg(c, a->nume, a->prenume)};
    }
    if (const auto p = m_import.constFind(c); p != m_import.cend()) {
        if (acelasiNume(*p))
            return {Fel::CaPrima, p->cheie, {}};
        return {Fel::Refuzata, 0, QStringLiteral("CNP-ul %1 este si al persoanei %2 din %3").arg(c).arg(p->cheie).arg(sursa)};
    }
    if (retine)
        m_import.insert(c, {cheie, nume.trimmed(), prenume.trimmed()});
    return {};
}

} // namespace kestrova
