#include "application/datecalculbd.h"

#include "application/campuricerere.h"
#include "core/functii.h"

#include <algorithm>

namespace kestrova {

namespace {

std::optional<Currency> suma(const std::optional<Row>& rand, const QString& coloana)
{
    if (!rand)
        return std::nullopt;
    return rand->currency(coloana);
}

// The text of a general setting, or nothing when the setting is missing.
std::optional<QString> continutDateGen(const Database& db, const QString& denumire)
{
    const std::optional<Row> rand =
        db.first(QStringLiteral("SELECT Continut FROM DateGen WHERE Denumire = ?"), {denumire});
    if (!rand)
        return std::nullopt;
    return rand->text(QStringLiteral("Continut"));
}

} // namespace

std::optional<Currency> DateCalculBD::Barem(int tip, int nrPers, Currency clasa, const QDate& dataStare)
{
    // The income class is a decimal stored as a plain number: compared with
    // a tolerance well below its fourth decimal.
    return suma(m_db.first(
                    QStringLiteral("SELECT Barem FROM Barem WHERE NrPers = ? AND Tip = ? AND ABS(Suma - ?) < 0.00005"
                                   " AND DataInceput <= ? AND (DataStop >= ? OR DataStop IS NULL)"),
                    {nrPers, tip, clasa, dataStare, dataStare}),
                QStringLiteral("Barem"));
}

std::optional<Currency> DateCalculBD::ValoareBifa(int nrBifa)
{
    return suma(m_db.first(QStringLiteral("SELECT Valoare FROM ListaBife WHERE NrBifa = ?"), {nrBifa}),
                QStringLiteral("Valoare"));
}

std::optional<QString> DateCalculBD::Isr()
{
    return continutDateGen(m_db, QStringLiteral("ISR"));
}

std::optional<QString> DateCalculBD::PraguriVenit()
{
    return continutDateGen(m_db, QStringLiteral("PRAGURI_VENIT"));
}

DateCalculRulare::DateCalculRulare(Database& db)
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
    // As the query of DateCalculBD: the first row of a number.
    for (const Row& r : db.query(QStringLiteral("SELECT NrBifa, Valoare FROM ListaBife ORDER BY rowid"))) {
        if (r.isNull(QStringLiteral("NrBifa")))
            continue;
        const int nr = static_cast<int>(r.integer(QStringLiteral("NrBifa")));
        if (!m_bife.contains(nr))
            m_bife.insert(nr, r.currency(QStringLiteral("Valoare")));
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

std::optional<Functii::Praguri> DateCalculRulare::PraguriCitite(std::vector<MesajCalcul>& mesaje)
{
    if (!m_praguriCitite) {
        PraguriCitire c;
        c.praguri = CitestePraguri(m_praguri, c.mesaje);
        m_praguriCitite = std::move(c);
    }
    mesaje.insert(mesaje.end(), m_praguriCitite->mesaje.begin(), m_praguriCitite->mesaje.end());
    return m_praguriCitite->praguri;
}

std::optional<Currency> DateCalculRulare::ValoareBifa(int nrBifa)
{
    const auto it = m_bife.constFind(nrBifa);
    if (it == m_bife.constEnd())
        return std::nullopt;
    return *it;
}

namespace {

// A stored code the editor keeps in a byte; one that does not fit stops its load.
std::uint8_t octet(const RowView& r, int i, const char* coloana)
{
    const qint64 n = r.value(i).toLongLong();
    if (n >= 0 && n <= 255)
        return static_cast<std::uint8_t>(n);
    return Octet(n, QString::fromLatin1(coloana));
}

// The income per member the editor's txtCerere(13) gives once it has loaded
// the application: the stored income per member, replaced by total / members
// as soon as the number of members is written into its field. The field
// holds the amount's plain text, which reads back as the same amount.
std::optional<Currency> venitPeMembruIncarcat(const QVariant& total, const QVariant& peMembru, const QVariant& nrMembrii)
{
    const Currency membri =
        nrMembrii.isNull() ? Currency() : Functii::ValoareCy(QString::number(nrMembrii.toLongLong()));
    if (membri > Currency())
        return VenitPeMembru(currencyFromDb(total, QStringLiteral("Cereri.VenitTotal")), membri);
    return peMembru.isNull() ? Currency() : currencyFromDb(peMembru, QStringLiteral("Cereri.VenitPeMembru"));
}

} // namespace

void CerereDeCalculat::Intrare(IntrareCalcul& in, int lunaSetata, int anSetat) const
{
    in.Membri = Membri;
    in.Bife = Bife;
    in.BifeValori.fill(Currency());
    for (const auto& [k, cantitate] : Bunuri)
        in.BifeValori[k] = cantitate;
    in.VenitPeMembru = VenitPeMembru;
    in.TipCerere = TipCerere;
    in.DataStare = DataStare;
    in.LunaSetata = lunaSetata;
    in.AnSetat = anSetat;
}

namespace {

// The applications that `stari` chooses (a fixed fragment: their states, or
// nothing for every one), read as the editor reads them for its calculation.
std::vector<CerereDeCalculat> CereriDeCalculat(Database& db, const QString& stari)
{
    const QString unde = stari.isEmpty() ? QString() : QStringLiteral(" WHERE Stare IN ") + stari;
    const QString undeC = stari.isEmpty() ? QString() : QStringLiteral(" WHERE C.Stare IN ") + stari;
    std::vector<CerereDeCalculat> cereri;
    QHash<qint64, std::size_t> pozitie;

    // Columns by position: every row of the register passes here, each
    // read straight from the statement into its application as the query
    // steps through it (room made first: an application is large to move).
    const qsizetype numar =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri") + unde).toLongLong();
    cereri.reserve(static_cast<std::size_t>(numar));
    pozitie.reserve(numar);
    db.forEachRow(QStringLiteral("SELECT CerereID, Cuantum, TipCerere, DataStare, VenitTotal, VenitPeMembru, NrMembrii,"
                                 " Bife FROM Cereri") + unde + QStringLiteral(" ORDER BY CerereID"),
                  {}, [&](const RowView& r) {
                      CerereDeCalculat& c = cereri.emplace_back();
                      c.CerereID = r.value(0).toLongLong();
                      c.CuantumNul = r.isNull(1);
                      c.Cuantum = r.currency(1, QStringLiteral("Cereri.Cuantum"));
                      c.TipCerere = static_cast<int>(r.value(2).toLongLong());
                      c.DataStare = r.date(3);
                      c.VenitPeMembru = venitPeMembruIncarcat(r.value(4), r.value(5), r.value(6));
                      c.Bife = r.value(7).toString();
                      pozitie.insert(c.CerereID, cereri.size() - 1);
                  });

    // Passes each row of a joined table to its application (the row's first
    // column); rows of applications not being computed are passed over.
    const auto laCererea = [&](const QString& sql, const auto& citeste) {
        db.forEachRow(sql, {}, [&](const RowView& r) {
            const auto it = pozitie.constFind(r.value(0).toLongLong());
            if (it != pozitie.constEnd())
                citeste(cereri[*it], r);
        });
    };

    // The members, as the editor joins them to their persons.
    laCererea(QStringLiteral("SELECT CM.CerereID, CM.RudenieID, CM.Data18Ani, CM.Repetent, CM.Abandon, CM.Peste20abs,"
                             " CM.Diminuare20, CM.Diminuare50 FROM Cereri AS C INNER JOIN CereriMembrii AS CM"
                             " ON CM.CerereID = C.CerereID INNER JOIN Membrii AS M ON M.MembruID = CM.MembruID") + undeC,
              [](CerereDeCalculat& c, const RowView& r) {
                  c.Membri.push_back({octet(r, 1, "RudenieID"), r.date(2), octet(r, 3, "Repetent"),
                                      octet(r, 4, "Abandon"), octet(r, 5, "Peste20abs"), octet(r, 6, "Diminuare20"),
                                      octet(r, 7, "Diminuare50")});
              });

    // Goods: BifeText.NrBifa k + 9 is position k; the first row of a number counts.
    laCererea(QStringLiteral("SELECT B.CerereID, B.NrBifa, B.Valoare FROM Cereri AS C INNER JOIN BifeText AS B"
                             " ON B.CerereID = C.CerereID") + undeC + QString::fromLatin1(stari.isEmpty() ? " WHERE" : " AND") +
                  QStringLiteral(" B.NrBifa BETWEEN 9 AND 83 ORDER BY B.rowid"),
              [](CerereDeCalculat& c, const RowView& r) {
                  const auto k = static_cast<std::uint8_t>(r.value(1).toLongLong() - 9);
                  std::vector<std::pair<std::uint8_t, Currency>>& bunuri = c.Bunuri;
                  if (std::none_of(bunuri.begin(), bunuri.end(), [k](const auto& b) { return b.first == k; }))
                      bunuri.emplace_back(k, r.currency(2, QStringLiteral("BifeText.Valoare")));
              });
    return cereri;
}

} // namespace

std::vector<CerereDeCalculat> CereriCurenteDeCalculat(Database& db)
{
    return CereriDeCalculat(db, QStringLiteral("(2, 6, 7, 8)"));
}

std::vector<CerereDeCalculat> ToateCererileDeCalculat(Database& db)
{
    return CereriDeCalculat(db, {});
}

RezultatCalcul CalculCuantum(const SetLucruCerere& set, const QString& venitPeMembru, int tipCerere,
                             const QDate& dataStare)
{
    DateCalculBD date(BD());
    return CalculCuantum(set, venitPeMembru, tipCerere, dataStare, date);
}

} // namespace kestrova
