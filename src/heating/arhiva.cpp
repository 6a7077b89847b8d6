/*
 * Turns an archive kind, a session, a month and, for collective gas, a subscriber code into one
 * SQL condition over Cereri, and builds the marking, the counting and the search for an earlier
 * archive on it. selectieArhiva pairs the condition with its positional parameters, so the queries
 * around it must bind their own values in the order their placeholders stand in the text.
 * ArhiveazaCentralizator does its check, insert and update in one transaction that is committed
 * only when at least one application was marked. The remaining functions read stored centralizers
 * or word the counts and results for the clerk.
 */
#include "heating/arhiva.h"

#include "core/functii.h"
#include "core/raport/sesiune.h"
#include "platform/db/database.h"
#include "platform/ui/numarat.h"

#include <QStringList>

namespace kestrova::incalzire {

namespace {

// The applications the archive of `tipArhiva` marks, archived or not: the
// month's new ones of the kind (and of the subscriber code); nothing for a
// kind without an archive.
std::optional<Interogare> selectieArhiva(std::uint8_t tipArhiva, qint64 sesiune, int luna, const QString& codAbonat)
{
    // The month comes out of strftime as two digits, so the cast is needed to compare it with the
    // integer: "03" becomes 3. The year is not tested; the session alone bounds it. A row with a
    // null Cuantum or DataCurenta fails the comparison and is left out.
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
        // This is the one kind with a third placeholder, and it stands last in the text, after the
        // session and the month.
        selectie += QStringLiteral("AND TipID = 2 AND CerereID IN "
                                   "(SELECT CerereID FROM CereriGaz WHERE TipAbonatGaz <> 0 AND CodAbonat = ?)");
        break;
    default:
        return std::nullopt;
    }
    // The values follow the placeholders: session, month, then the code only where the condition
    // asks for it. A surplus or missing value would no longer match the text.
    Params params{sesiune, luna};
    if (tipArhiva == Arhiva::GazColectiv)
        params << codAbonat;
    return Interogare{selectie, params};
}

// Appended after the condition, hence the leading space and AND. An application counts as not
// archived with 0 as well as with null, and the text has no placeholder, so it leaves the order of
// parameters unchanged.
const QString kNearhivata = QStringLiteral(" AND (CentralizatorID = 0 OR CentralizatorID IS NULL)");

} // namespace

RezultatArhivare ArhiveazaCentralizator(Database& db, std::uint8_t tipArhiva, const QString& denumire, const QDate& data,
                                qint64 sesiune, int luna, const QString& codAbonat)
{
    const std::optional<Interogare> s = selectieArhiva(tipArhiva, sesiune, luna, codAbonat);
    // A kind without an archive leaves before the transaction opens, with id 0 and neither a
    // refusal nor an earlier centralizer.
    if (!s)
        return {};
    const QString& selectie = s->sql;

    Tranzactie tr(db);
    // Read again under the write lock: a close committed since the window's
    // check is seen here, and nothing is stored.
    if (auto refuz = RefuzSesiuneInchisa(sesiune, SesiuneCurenta(db), QStringLiteral("arhivarea")))
        return {0, std::nullopt, std::move(refuz)};
    // The key is taken inside the transaction, together with the insert that uses it. An id of
    // 32767 is still accepted; 32768 throws before anything is written.
    const qint64 id = db.nextKey(QStringLiteral("Centralizatoare"), QStringLiteral("CentralizatorID"));
    if (id > 32767)
        throw DbError(DbError::Kind::Constraint,
                      QStringLiteral("Numarul centralizatoarelor arhivate a ajuns la limita de 32767."));
    db.exec(QStringLiteral("INSERT INTO Centralizatoare (CentralizatorID, Denumire, Data, Tip) VALUES (?, ?, ?, ?)"),
            {id, denumire, data, tipArhiva});
    // The new id is bound first because SET stands before WHERE, then the condition's own values.
    // Without kNearhivata the update would move applications out of the centralizer that already
    // holds them. The number of rows changed decides whether the insert above is kept.
    if (db.exec(QStringLiteral("UPDATE Cereri SET CentralizatorID = ? WHERE ") + selectie + kNearhivata,
                Params{id} << s->params)
        > 0) {
        tr.commit();
        return {id, std::nullopt, std::nullopt};
    }
    // Nothing to mark (the new row goes with the transaction): were they archived already?
    RezultatArhivare r;
    // Runs before the transaction ends, but the centralizer just inserted does not get in the way:
    // the lookup starts from the ids carried by applications, and the update gave the new id to
    // none.
    r.deja = ArhivateDeja(db, tipArhiva, sesiune, luna, codAbonat);
    return r;
}

std::optional<CentralizatorArhivat> ArhivateDeja(const Database& db, std::uint8_t tipArhiva, qint64 sesiune, int luna,
                                                 const QString& codAbonat)
{
    const std::optional<Interogare> s = selectieArhiva(tipArhiva, sesiune, luna, codAbonat);
    if (!s)
        return std::nullopt;
    // Ids grow, so the largest one among the selected applications is the newest: with
    // applications marked 4 and 7 the answer is 7. With none marked, MAX gives null, which equals
    // no id, and the query finds no row. An id whose row is gone from Centralizatoare gives
    // nothing either.
    const std::optional<Row> c = db.first(
        QStringLiteral("SELECT CentralizatorID, Denumire, Data, Tip FROM Centralizatoare WHERE CentralizatorID = "
                       "(SELECT MAX(CentralizatorID) FROM Cereri WHERE ")
            + s->sql + QStringLiteral(" AND CentralizatorID <> 0)"),
        s->params);
    if (!c)
        return std::nullopt;
    return CentralizatorArhivat{c->integer(QStringLiteral("CentralizatorID")), c->text(QStringLiteral("Denumire")),
                                c->date(QStringLiteral("Data")), int(c->integer(QStringLiteral("Tip")))};
}

CereriArhivare NumaraArhivare(const Database& db, std::uint8_t tipArhiva, qint64 sesiune, int luna,
                              const QString& codAbonat, const Interogare& stat)
{
    const std::optional<Interogare> s = selectieArhiva(tipArhiva, sesiune, luna, codAbonat);
    if (!s)
        return {};
    // The same filter as the update's, so the count announced before the archive and the rows
    // marked by it agree as long as the data stays unchanged in between.
    const QString marcate = QStringLiteral("SELECT CerereID FROM Cereri WHERE ") + s->sql + kNearhivata;
    CereriArhivare n;
    n.arhivate = db.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + marcate + u')', s->params).toLongLong();
    // Counts the statement's rows outside the set to be marked: a statement of 10 rows, 8 of them
    // in that set, leaves 2. The statement's parameters come first, as its text does, and are
    // copied so that `stat` stays as it was.
    n.raman = db.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + stat.sql
                            + QStringLiteral(") AS S WHERE S.CerereID NOT IN (") + marcate + u')',
                        Params(stat.params) << s->params)
                  .toLongLong();
    return n;
}

QString IntrebareArhivare(const CereriArhivare& n)
{
    // The pronoun has to agree with the count: 1 takes "ea", any other number "ele". The sentence
    // about rows that stay is added only when there are some.
    QString text = QStringLiteral("ATENTIE! Arhivarea se face dupa ce v-ati tiparit Centralizatorul si Statul de Plata. "
                                  "Se arhiveaza %1: dupa arhivare %2 n-o sa mai apara in viitoarele "
                                  "Centralizatoare si State de Plata.")
                       .arg(Numarat(n.arhivate, QStringLiteral("cerere noua a lunii"),
                                    QStringLiteral("cereri noi ale lunii")),
                            n.arhivate == 1 ? QStringLiteral("ea") : QStringLiteral("ele"));
    if (n.raman > 0)
        text += QStringLiteral(" Nu se arhiveaza %1 din acest stat: %2 in viitoarele Centralizatoare si State de "
                               "Plata ale lunii.")
                    .arg(Numarat(n.raman, QStringLiteral("cerere de modificare"), QStringLiteral("cereri de modificare")),
                         n.raman == 1 ? QStringLiteral("ea va aparea in continuare")
                                      : QStringLiteral("ele vor aparea in continuare"));
    return text + QStringLiteral("\nSigur vreti sa ARHIVATI?");
}

// Meant for the case where nothing was marked, so n.arhivate is not read. An earlier centralizer
// takes precedence over the other two texts.
QString MesajNimicDeArhivat(const CereriArhivare& n, const std::optional<CentralizatorArhivat>& deja)
{
    const QString raman =
        Numarat(n.raman, QStringLiteral("cerere de modificare"), QStringLiteral("cereri de modificare"))
        + QStringLiteral(" din acest stat nu se arhiveaza.");
    if (deja)
        return MesajArhivateDeja(*deja) + (n.raman > 0 ? u' ' + raman : QString());
    if (n.raman == 0)
        return QStringLiteral("Nu exista nici o cerere pentru arhivare");
    return QStringLiteral("Nu exista nici o cerere noua pentru arhivare: ") + raman;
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
    // A missing centralizer and one stored without a kind give the same answer, so the caller
    // can't tell them apart.
    if (!r || r->isNull(QStringLiteral("Tip")))
        return std::nullopt;
    return static_cast<int>(r->integer(QStringLiteral("Tip")));
}

ArhivateDupa CereriArhivateDupa(const Database& db, qint64 afisata, const QSet<qint64>& cereri, const QSet<qint64>& afara)
{
    ArhivateDupa a;
    QSet<qint64> ale;
    // The keys are asked in groups, and the results add up across the calls in `a` and `ale`.
    // Since `cereri` is a set, no application is counted twice. `afisata` goes in as the extra
    // parameter because its placeholder stands before those of the keys.
    CheiInGrupuri(
        QList<qint64>(cereri.cbegin(), cereri.cend()),
        [&](const QString& semne, const Params& p) {
            // Null is taken as 0, and 0 is excluded. With `afisata` 5, an application now under 7
            // is found, one still under 5 or under none is not; with `afisata` 0 every archived
            // one is found.
            db.forEach(QStringLiteral("SELECT CentralizatorID FROM Cereri WHERE COALESCE(CentralizatorID, 0) NOT IN (0, "
                                      "?) AND CerereID IN (")
                           + semne + u')',
                       p, [&](const Row& r) {
                           const qint64 c = r.integer(QStringLiteral("CentralizatorID"));
                           if (!afara.contains(c)) {
                               ++a.cereri;
                               ale.insert(c);
                           }
                       });
        },
        {afisata});
    if (ale.isEmpty())
        return a;
    // Filtering here avoids a second query split by ids, and the order by id puts the oldest
    // first. An id without a row in Centralizatoare stays in the count of applications but is not
    // listed.
    for (const Row& r : db.query(QStringLiteral("SELECT CentralizatorID, Denumire, Data, Tip FROM Centralizatoare "
                                               "ORDER BY CentralizatorID")))
        if (ale.contains(r.integer(QStringLiteral("CentralizatorID"))))
            a.centralizatoare.push_back({r.integer(QStringLiteral("CentralizatorID")), r.text(QStringLiteral("Denumire")),
                                         r.date(QStringLiteral("Data")), int(r.integer(QStringLiteral("Tip")))});
    return a;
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
    // The parts are joined at the end, so a missing date leaves no doubled separator behind.
    QStringList parti{QString::number(c.id)};
    if (c.data.isValid())
        parti << Functii::TextDataScurta(c.data);
    parti << c.denumire;
    return parti.join(QStringLiteral(" - "));
}

} // namespace kestrova::incalzire
