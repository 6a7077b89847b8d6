#include "heating/selectii.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace kestrova::incalzire {

namespace {

// A wood row carries its second period (the first CereriVelna row of its
// application, as the two-period statement shows it), so that the rows a
// statement was laid out from hold every value it prints and the check
// before its print compares them all.
const QString kSelectLemne = QStringLiteral(
    "SELECT C.CerereID, C.NrCerere, C.NrDispozitie, C.DataDispozitie, C.Localitate, C.Strada, C.Nr, C.Sc, C.Ap, "
    "C.Sector, C.Cuantum, C.NrLuni, M.Nume, M.Prenume, M.CNP, M.Serie, M.Nr AS NrAct, C.Diferenta, "
    "V.Cuantum2, V.NrLuni2 "
    "FROM Membrii AS M INNER JOIN Cereri AS C ON M.MembruID = C.MembruID "
    "LEFT JOIN CereriVelna AS V ON V.rowid = "
    "(SELECT MIN(V1.rowid) FROM CereriVelna AS V1 WHERE V1.CerereID = C.CerereID) ");
const QString kSelectGaz = QStringLiteral(
    "SELECT C.CerereID, CG.CodAbonat, CG.NumeAbonat, C.NrCerere, C.NrDispozitie, C.DataDispozitie, C.Localitate, "
    "C.Strada, C.Nr, C.Sc, C.Ap, C.Sector, C.Cuantum, C.NrLuni, M.Nume, M.Prenume, M.CNP, M.Serie, M.Nr AS NrAct, "
    "C.Diferenta "
    "FROM Membrii AS M INNER JOIN (Cereri AS C INNER JOIN CereriGaz AS CG ON C.CerereID = CG.CerereID) "
    "ON M.MembruID = C.MembruID ");

// An amount or difference stored as a text SQL cannot compare as a number.
const QString kSumaNecitibila = QStringLiteral(
    "typeof(C.Cuantum) IN ('text', 'blob') OR typeof(C.Diferenta) IN ('text', 'blob')");

// The session and month of every current kind; the month of DataCurenta.
const QString kLunaSesiune =
    QStringLiteral(" AND C.SesiuneID = ? AND CAST(strftime('%m', C.DataCurenta) AS INTEGER) = ?");
const QString kNearhivat = QStringLiteral(" AND (C.CentralizatorID = 0 OR C.CentralizatorID IS NULL)");
// Gas without chkExtrage: modifications that did not change the amount stay out.
const QString kFaraDiferentaZero =
    QStringLiteral(" AND ((C.TipCerere = 2 AND C.Diferenta <> 0) OR C.TipCerere = 1 OR ") + kSumaNecitibila + u')';

// The columns of the order list's items 1 to 4 (item 0: order of entry).
const char* const kColoaneOrdine[] = {nullptr, "C.NrCerere", "C.NrDispozitie", "M.Nume", "C.Strada"};

QString ordine(const ParametriSelectie& p)
{
    const auto coloana = [](int i) -> QString {
        return i >= 1 && i <= 4 ? QString::fromLatin1(kColoaneOrdine[i]) : QString();
    };
    const QString prima = coloana(p.ordine1);
    if (prima.isEmpty())
        return QStringLiteral(" ORDER BY C.CerereID");
    const QString adoua = coloana(p.ordine2);
    return QStringLiteral(" ORDER BY ") + prima + (adoua.isEmpty() ? QString() : QStringLiteral(", ") + adoua) +
           QStringLiteral(", C.CerereID");
}

// The common head of a statement's filter: `conditie` on the amount, this
// session and month, the kind of aid, the kind of request when `tipCerere` is
// not 0, and only the rows not yet archived. A row whose amount cannot be
// read is taken whatever `conditie` says of it, so that the read itself
// tells it (ruleaza), never leaves it out unseen.
QString filtru(const char* conditie, int tipId, int tipCerere = 0)
{
    QString w = QStringLiteral("WHERE (") + QLatin1String(conditie) + QStringLiteral(" OR ") + kSumaNecitibila +
                u')' + kLunaSesiune + QStringLiteral(" AND C.TipID = ") + QString::number(tipId);
    if (tipCerere != 0)
        w += QStringLiteral(" AND C.TipCerere = ") + QString::number(tipCerere);
    return w + kNearhivat;
}

Interogare nimic(const QString& select)
{
    return {select + QStringLiteral("WHERE 0"), {}};
}

// The rows of one archived statement; none when no archive is chosen (not
// the rows marked 0).
Interogare arhivata(const QString& select, const ParametriSelectie& p)
{
    if (p.arhiva <= 0)
        return nimic(select);
    return {select + QStringLiteral("WHERE C.CentralizatorID = ?") + ordine(p), {p.arhiva}};
}

// The statement of `tip` from `select`: an archived kind by its archive,
// a current kind by `where` and `params`, a kind without a list (no `where`)
// gives no rows.
Interogare compune(const QString& select, std::uint8_t tip, const std::optional<QString>& where, const Params& params,
                   const ParametriSelectie& p)
{
    if (tip == Stat::CentralizatorArhivat || tip == Stat::PlataArhivata)
        return arhivata(select, p);
    if (!where)
        return nimic(select);
    return {select + *where + ordine(p), params};
}

} // namespace

QStringList Ordonari()
{
    return {QStringLiteral("Ordinea introducerii datelor"), QStringLiteral("NrCerere"), QStringLiteral("NrDispozitie"),
            QStringLiteral("Nume"), QStringLiteral("Strada")};
}

Interogare InterogareStatLemne(std::uint8_t tip, const ParametriSelectie& p)
{
    const auto where = [tip]() -> std::optional<QString> {
        switch (tip) {
        case Stat::Centralizator:
        case Stat::Plata:
            return filtru("C.Cuantum <> 0", 1);
        case Stat::Pozitive:
            return filtru("C.Diferenta > 0", 1, 2);
        case Stat::Negative:
            return filtru("C.Diferenta < 0", 1, 2);
        default:
            return std::nullopt;
        }
    };
    return compune(kSelectLemne, tip, where(), {p.sesiune, p.luna}, p);
}

Interogare InterogareStatGaz(std::uint8_t tip, const ParametriSelectie& p)
{
    const QString faraZero = p.extrage ? QString() : kFaraDiferentaZero;
    const QString individual = QStringLiteral(" AND CG.TipAbonatGaz = 0");
    const auto where = [&]() -> std::optional<QString> {
        switch (tip) {
        case Stat::Centralizator:
        case Stat::Plata:
            return filtru("C.Cuantum <> 0", 2) + individual + faraZero;
        case Stat::Pozitive:
            return filtru("C.Cuantum <> 0", 2, 1) + individual;
        case Stat::Negative:
            return filtru("C.Cuantum <> 0", 2, 2) + individual + faraZero;
        case Stat::Incetari:
            return filtru("C.Cuantum = 0", 2, 2) + individual + faraZero;
        case Stat::Toti:
            return filtru("C.Cuantum <> 0", 2) + faraZero;
        default:
            return std::nullopt;
        }
    };
    return compune(kSelectGaz, tip, where(), {p.sesiune, p.luna}, p);
}

Interogare InterogareStatGazColectiv(std::uint8_t tip, const QString& cod, const ParametriSelectie& p)
{
    const QString colectiv = QStringLiteral(" AND CG.TipAbonatGaz <> 0 AND CG.CodAbonat = ?");
    const auto where = [&]() -> std::optional<QString> {
        switch (tip) {
        case Stat::Centralizator:
        case Stat::Plata:
            return filtru("C.Cuantum <> 0", 2) + colectiv;
        case Stat::Pozitive:
            return filtru("C.Cuantum <> 0", 2, 1) + colectiv;
        case Stat::Negative:
            return filtru("C.Cuantum <> 0", 2, 2) + colectiv;
        case Stat::Incetari:
            return filtru("C.Cuantum = 0", 2, 2) + colectiv;
        default:
            return std::nullopt;
        }
    };
    return compune(kSelectGaz, tip, where(), {p.sesiune, p.luna, cod}, p);
}

namespace {

// The failure of an application whose amount (`cuantum`) or difference is
// stored as the text `valoare`.
DbError sumaNecitibila(qint64 cerere, const QString& nr, bool cuantum, const QString& valoare)
{
    return DbError(DbError::Kind::Other,
                   QStringLiteral("%1 cererii %2 este %4 \"%3\", nu ca numar, si nu poate fi numarat%5 sau adunat%5.")
                       .arg(cuantum ? QStringLiteral("Cuantumul") : QStringLiteral("Diferenta"),
                            nr.isEmpty() ? QStringLiteral("cu id-ul %1").arg(cerere) : QStringLiteral("nr. ") + nr,
                            valoare.left(40), cuantum ? QStringLiteral("scris") : QStringLiteral("scrisa"),
                            cuantum ? QString() : QStringLiteral("a")));
}

// A value SQL holds as a text (or bytes), not as a number.
bool text(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

} // namespace

void RefuzaSumaNecitibila(const Database& db, qint64 cerere)
{
    const std::optional<Row> r =
        db.first(QStringLiteral("SELECT NrCerere, Cuantum FROM Cereri WHERE CerereID = ?"), {cerere});
    throw sumaNecitibila(cerere, r ? r->text(QStringLiteral("NrCerere")) : QString(), true,
                         r ? r->text(QStringLiteral("Cuantum")) : QString());
}

namespace {

// The rows of a statement. A statement selected anew tells an amount its
// rows are selected by that SQL cannot compare (its filter takes such a row
// in): one is never left in or out of the list unseen. An archived
// statement shows its rows as they are.
Rows ruleaza(const Database& db, const Interogare& i, std::uint8_t tip, const ParametriSelectie& p)
{
    if (p.randuri)
        return *p.randuri;
    Rows randuri = db.query(i.sql, i.params);
    if (tip == Stat::CentralizatorArhivat || tip == Stat::PlataArhivata)
        return randuri;
    // The first in the order of the applications, as the statements name it.
    const Row* primul = nullptr;
    for (const Row& r : randuri)
        if ((text(r.value(QStringLiteral("Cuantum"))) || text(r.value(QStringLiteral("Diferenta"))))
            && (!primul || r.integer(QStringLiteral("CerereID")) < primul->integer(QStringLiteral("CerereID"))))
            primul = &r;
    if (primul) {
        const bool cuantum = text(primul->value(QStringLiteral("Cuantum")));
        throw sumaNecitibila(primul->integer(QStringLiteral("CerereID")), primul->text(QStringLiteral("NrCerere")),
                             cuantum, primul->text(cuantum ? QStringLiteral("Cuantum") : QStringLiteral("Diferenta")));
    }
    return randuri;
}

} // namespace

Rows SqlStatLemne(const Database& db, std::uint8_t tip, const ParametriSelectie& p)
{
    return ruleaza(db, InterogareStatLemne(tip, p), tip, p);
}

Rows SqlStatGaz(const Database& db, std::uint8_t tip, const ParametriSelectie& p)
{
    return ruleaza(db, InterogareStatGaz(tip, p), tip, p);
}

Rows SqlStatGazColectiv(const Database& db, std::uint8_t tip, const QString& cod, const ParametriSelectie& p)
{
    return ruleaza(db, InterogareStatGazColectiv(tip, cod, p), tip, p);
}

RanduriSchimbate RanduriSchimbateDupa(const Database& db, const Rows& randuri)
{
    RanduriSchimbate rez;
    if (randuri.isEmpty())
        return rez;
    // The same columns as the statement read, by key: a gas row has its
    // subscriber's columns.
    const bool gaz = randuri.first().has(QStringLiteral("CodAbonat"));
    QHash<qint64, Row> acum;
    QList<qint64> chei;
    chei.reserve(randuri.size());
    for (const Row& r : randuri)
        chei << r.integer(QStringLiteral("CerereID"));
    CheiInGrupuri(chei, [&](const QString& semne, const Params& p) {
        for (const Row& r : db.query((gaz ? kSelectGaz : kSelectLemne) + QStringLiteral("WHERE C.CerereID IN (") + semne + u')', p))
            acum.insert(r.integer(QStringLiteral("CerereID")), r);
    });
    for (const Row& r : randuri) {
        const qint64 id = r.integer(QStringLiteral("CerereID"));
        const QString nume = QStringLiteral("cererea nr. %1 (%2 %3)")
                                 .arg(r.text(QStringLiteral("NrCerere")), r.text(QStringLiteral("Nume")),
                                      r.text(QStringLiteral("Prenume")));
        const auto gasit = acum.constFind(id);
        if (gasit == acum.constEnd()) {
            rez.sterse << nume;
            continue;
        }
        for (int c = 0; c < r.size(); ++c)
            if (r.value(c) != gasit->value(c)) {
                rez.modificate << nume;
                break;
            }
    }
    return rez;
}

QStringList CoduriAbonatColectiv(const Database& db)
{
    QStringList coduri;
    for (const Row& r : db.query(QStringLiteral("SELECT CodAbonat FROM CereriGaz WHERE TipAbonatGaz <> 0 "
                                                "GROUP BY CodAbonat ORDER BY MIN(rowid)")))
        coduri << r.text(QStringLiteral("CodAbonat"));
    return coduri;
}

} // namespace kestrova::incalzire
