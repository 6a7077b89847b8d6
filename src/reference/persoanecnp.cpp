/*
 * Decides whether an imported person is already known by CNP. The constructor loads the register's
 * CNPs stored with blanks around them; Potriveste then checks the register, through an exact
 * look-up or the caller's own result combined with those loaded rows, and after it the persons
 * remembered from the import. Because each new person may be remembered, the answer depends on the
 * order of the calls.
 */
#include "reference/persoanecnp.h"

namespace kestrova {

namespace {

// The blanks QString::trimmed takes away, as SQLite's trim() is told them.
const char* const Blancuri = "char(32, 9, 10, 11, 12, 13, 133, 160)";

} // namespace

PersoaneDupaCnp::PersoaneDupaCnp(const Database& db, const std::function<void()>& citit) : m_db(db)
{
    db.forEachRow(QStringLiteral("SELECT MembruID, Nume, Prenume, CNP FROM Membrii WHERE CNP <> trim(CNP, %1) "
                                 "ORDER BY MembruID")
                      .arg(QString::fromLatin1(Blancuri)),
                  {}, [&](const RowView& r) {
                      if (citit)
                          citit();
                      const QString cnp = r.text(3).trimmed();
                      // Rows come by ascending MembruID, so keeping the first entry keeps the
                      // lowest key when several rows trim to the same CNP.
                      if (!cnp.isEmpty() && !m_registru.contains(cnp))
                          m_registru.insert(cnp, {r.integer(0), r.text(1).trimmed(), r.text(2).trimmed()});
                  });
    if (citit)
        citit();
}

std::optional<PersoaneDupaCnp::Persoana> PersoaneDupaCnp::dinRegistru(const QString& cnp) const
{
    std::optional<Persoana> p;
    if (const std::optional<Row> r = m_db.first(
            QStringLiteral("SELECT MembruID, Nume, Prenume FROM Membrii WHERE CNP = ? ORDER BY MembruID LIMIT 1"), {cnp}))
        p = Persoana{r->integer(QStringLiteral("MembruID")), r->text(QStringLiteral("Nume")).trimmed(),
                     r->text(QStringLiteral("Prenume")).trimmed()};
    // The exact look-up misses rows stored with blanks, so the lower key of the two sources wins:
    // 12 from the query and 7 from the hash give 7.
    if (const auto b = m_registru.constFind(cnp); b != m_registru.cend() && (!p || b->cheie < p->cheie))
        p = *b;
    return p;
}

QString PersoaneDupaCnp::CautareSql(const QString& cnp)
{
    // The argument is pasted in as SQL text, so it must be an expression such as a column or a
    // placeholder, not a bare CNP value. The cnp_m alias keeps the inner columns apart from the
    // caller's.
    return QStringLiteral("(SELECT cnp_m.MembruID FROM main.Membrii AS cnp_m WHERE cnp_m.CNP = %1 ORDER BY cnp_m.MembruID "
                          "LIMIT 1)")
        .arg(cnp);
}

PersoaneDupaCnp::Potrivire PersoaneDupaCnp::Potriveste(qint64 cheie, const QString& cnp, const QString& nume,
                                                       const QString& prenume, const QString& sursa, bool retine,
                                                       const std::optional<Gasita>& gasita)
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
    std::optional<Persoana> registru;
    // A result looked up under another CNP, untrimmed for instance, is ignored and the search is
    // made here. A matching one without a key still goes through the hash, as the caller's
    // statement cannot see the CNPs stored with blanks.
    if (gasita && gasita->cnp == c) {
        if (gasita->cheie)
            registru = Persoana{*gasita->cheie, gasita->nume.trimmed(), gasita->prenume.trimmed()};
        if (const auto b = m_registru.constFind(c); b != m_registru.cend() && (!registru || b->cheie < registru->cheie))
            registru = *b;
    } else {
        registru = dinRegistru(c);
    }
    if (const std::optional<Persoana>& a = registru) {
        if (acelasiNume(*a))
            return {Fel::DinRegistru, a->cheie, {}};
        return {Fel::Refuzata, 0,
                QStringLiteral("CNP-ul %1 este in registru al persoanei %2 %3").arg(c, a->nume, a->prenume)};
    }
    // Reached only when the register lacks the CNP, so the key returned here belongs to the other
    // register.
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
