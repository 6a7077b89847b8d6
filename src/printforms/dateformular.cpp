/*
 * Gathers what a form prints into plain values with one series of queries through BD(). Citeste
 * fills the lists first and, for a key other than 0, adds the application's records, members,
 * counts and amounts. Rows are copied into Inregistrare, which keys its values by lower-case
 * column name, so the pages need no database row afterwards. The family must be read before the
 * applicant, because its record supplies MembruID1. A record that is not found stays an empty
 * optional and does not stop the reading.
 */
#include "printforms/dateformular.h"

#include "platform/db/database.h"
#include "core/raport/primarie.h"


namespace kestrova {

Inregistrare::Inregistrare(const Row& rand)
{
    for (int i = 0; i < rand.size(); ++i) {
        const QString nume = rand.columnName(i).toLower();
        // A SELECT * over a join can return one name twice, such as MembruID from Membrii and from
        // CereriMembrii. Keeping the first makes the table named first in the query win, so the
        // order of the tables in a join matters.
        if (!m_valori.contains(nume))
            m_valori.insert(nume, rand.value(i));
    }
}

Inregistrare& Inregistrare::set(const QString& coloana, const QVariant& valoare)
{
    // Unlike the constructor, a later value replaces the earlier one, even when the names differ
    // only in case.
    m_valori.insert(coloana.toLower(), valoare);
    return *this;
}

bool Inregistrare::has(const QString& coloana) const
{
    return m_valori.contains(coloana.toLower());
}

QVariant Inregistrare::value(const QString& coloana) const
{
    // An unknown column gives an invalid QVariant, which counts as null, so isNull() cannot tell a
    // missing column from a stored Null; has() can.
    return m_valori.value(coloana.toLower());
}

bool Inregistrare::isNull(const QString& coloana) const
{
    return value(coloana).isNull();
}

QString Inregistrare::text(const QString& coloana) const
{
    return textFromDb(value(coloana));
}

qint64 Inregistrare::integer(const QString& coloana) const
{
    return integerFromDb(value(coloana), coloana);
}

bool Inregistrare::boolean(const QString& coloana) const
{
    return integer(coloana) != 0;
}

Currency Inregistrare::currency(const QString& coloana) const
{
    return currencyFromDb(value(coloana), coloana);
}

QDate Inregistrare::date(const QString& coloana) const
{
    return dateFromDb(value(coloana));
}

namespace {

QList<Inregistrare> Inregistrari(const Rows& randuri)
{
    QList<Inregistrare> r;
    r.reserve(randuri.size());
    for (const Row& rand : randuri)
        r.append(rand);
    return r;
}

// The members of an application of the kinships given, in the order of the
// application editor (kinship, then MembruID).
QList<Inregistrare> MembriiCuRudenia(qint64 cerereID, const QString& rudenii)
{
    // The kinship list becomes part of the SQL text, so it must be a fixed list in parentheses
    // written in the code; only the application key is bound.
    return Inregistrari(BD().query(QStringLiteral("SELECT * FROM Membrii AS M INNER JOIN CereriMembrii AS CM ON "
                                                  "M.MembruID = CM.MembruID WHERE CM.RudenieID IN ") +
                                       rudenii + QStringLiteral(" AND CM.CerereID = ? ORDER BY CM.RudenieID, M.MembruID"),
                                   {cerereID}));
}

} // namespace

ListeFormular DateFormular::CitesteListe()
{
    ListeFormular l;
    for (const Row& r : BD().query(QStringLiteral("SELECT Continut FROM DateGen WHERE Tip = 4 ORDER BY Ordine LIMIT 7")))
        l.ModeleLocuinta << r.text(QStringLiteral("Continut"));
    for (const Row& r : BD().query(QStringLiteral("SELECT Denumire FROM ListaActe ORDER BY NrAct LIMIT 28")))
        l.Acte << r.text(QStringLiteral("Denumire"));
    for (const Row& r : BD().query(QStringLiteral("SELECT NrBifa, Denumire FROM ListaBife ORDER BY NrBifa")))
        l.Bunuri.emplace(r.integer(QStringLiteral("NrBifa")), r.text(QStringLiteral("Denumire")));
    // The LEFT JOIN keeps the codes that have no row in TipuriActe; for them DenScurt is Null.
    for (const Row& r : BD().query(QStringLiteral("SELECT D.DataID, D.Continut, T.DenScurt FROM DateGen AS D"
                                                  " LEFT JOIN TipuriActe AS T ON T.TipActID = D.DataID"
                                                  " WHERE D.Tip = 28"))) {
        // A short name made only of spaces counts as missing too, and the full Continut is taken
        // instead.
        const QString scurt = r.text(QStringLiteral("DenScurt")).trimmed();
        l.TipuriActe.emplace(r.integer(QStringLiteral("DataID")),
                             scurt.isEmpty() ? r.text(QStringLiteral("Continut")) : scurt);
    }
    for (const Row& r : BD().query(QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = 3")))
        l.Ocupatii.emplace(r.integer(QStringLiteral("DataID")), r.text(QStringLiteral("Continut")));
    if (const std::optional<Row> p = primarie::PrimulRand(BD()))
        l.Primarie = *p;
    return l;
}

DateFormular DateFormular::Citeste(qint64 cerereID)
{
    DateFormular d;
    d.Liste = CitesteListe();
    // Blank forms stop here: they have the lists, while the records stay empty and both counts
    // stay 0.
    if (cerereID == 0)
        return d;
    const Params id{cerereID};
    if (const std::optional<Row> c = BD().first(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), id))
        d.Cerere = *c;
    d.Familie = CitesteFamilie(cerereID);
    // The applicant is found by the family's MembruID1, and must also have a CereriMembrii row for
    // this application. Without a family there is no key to look for, and Titular stays empty.
    if (d.Familie)
        d.Titular = CitestePersoana(cerereID, d.Familie->integer(QStringLiteral("MembruID1")));
    // Found by kinship 1 and not by MembruID1, so this record can exist when Titular does not, and
    // the reverse.
    if (const std::optional<Row> r = BD().first(
            QStringLiteral("SELECT VMG, Alocatie, Incalzire FROM CereriMembrii WHERE CerereID = ? AND RudenieID = 1"),
            id))
        d.Drepturi = *r;
    d.Parteneri = MembriiCuRudenia(cerereID, QStringLiteral("(2)"));
    d.Copii = MembriiCuRudenia(cerereID, QStringLiteral("(3,6,7,8,9,10)"));
    d.AltiMajori = MembriiCuRudenia(cerereID, QStringLiteral("(4,5)"));
    // Kinship 1 is counted here although none of the three lists above holds it. One member each
    // of kinship 1, 2 and 4 and two of kinship 3 give NrMajori 3 and NrMembri 5.
    d.NrMajori = BD().scalar(QStringLiteral("SELECT Count(M.MembruID) FROM Membrii AS M INNER JOIN CereriMembrii AS CM "
                                            "ON M.MembruID = CM.MembruID WHERE CM.RudenieID IN (1,2,4,5) AND "
                                            "CM.CerereID = ?"),
                             id)
                     .toLongLong();
    // Counts the CereriMembrii rows alone, with no join to Membrii and no filter on kinship.
    d.NrMembri =
        BD().scalar(QStringLiteral("SELECT COUNT(CerereID) FROM CereriMembrii WHERE CerereID = ?"), id).toLongLong();
    for (const Row& r : BD().query(QStringLiteral("SELECT CodVenit, Valoare FROM Venituri WHERE CerereID = ?"), id)) {
        VenitFormular v;
        v.cod = r.integer(QStringLiteral("CodVenit"));
        // A Null amount keeps its entry with no value, so a page can tell it from a stored 0.
        if (!r.isNull(QStringLiteral("Valoare")))
            v.valoare = r.currency(QStringLiteral("Valoare"));
        d.Venituri.push_back(v);
    }
    for (const Row& r : BD().query(QStringLiteral("SELECT NrBifa, Valoare FROM BifeText WHERE CerereID = ?"), id)) {
        // Here a Null drops the entry altogether. If a NrBifa comes twice, emplace keeps the first
        // quantity.
        if (!r.isNull(QStringLiteral("Valoare")))
            d.CantitatiBunuri.emplace(r.integer(QStringLiteral("NrBifa")), r.currency(QStringLiteral("Valoare")));
    }
    for (const Row& r : BD().query(QStringLiteral("SELECT Cod FROM Locuinte WHERE CerereID = ? ORDER BY Cod"), id))
        d.Locuinte << r.integer(QStringLiteral("Cod"));
    // UNION merges the three sources without duplicates, so a person found in several is read
    // once. The key is bound three times, once for each placeholder. These records hold the
    // columns of Membrii alone; kinship and rights come from the joined records above.
    for (const Row& r : BD().query(QStringLiteral("SELECT * FROM Membrii WHERE MembruID IN (SELECT MembruID FROM "
                                                  "CereriMembrii WHERE CerereID = ? UNION SELECT MembruID FROM "
                                                  "CMIesiti WHERE CerereID = ? UNION SELECT MembruID1 FROM Cereri "
                                                  "WHERE CerereID = ?)"),
                                   {cerereID, cerereID, cerereID}))
        d.Membri.emplace(r.integer(QStringLiteral("MembruID")), r);
    return d;
}

std::optional<Inregistrare> CitesteFamilie(qint64 cerereID)
{
    const std::optional<Row> r = BD().first(
        QStringLiteral("SELECT * FROM Familii AS F INNER JOIN Cereri AS C ON F.FamilieID = C.FamilieID "
                       "WHERE C.CerereID = ?"),
        {cerereID});
    if (!r)
        return std::nullopt;
    return Inregistrare(*r);
}

std::optional<Inregistrare> CitestePersoana(qint64 cerereID, qint64 membruID)
{
    const std::optional<Row> r = BD().first(
        QStringLiteral("SELECT * FROM Membrii AS M INNER JOIN CereriMembrii AS CM ON M.MembruID = "
                       "CM.MembruID WHERE CM.MembruID = ? AND CM.CerereID = ?"),
        {membruID, cerereID});
    if (!r)
        return std::nullopt;
    return Inregistrare(*r);
}

} // namespace kestrova
