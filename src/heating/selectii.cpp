#include "heating/selectii.h"

namespace kestrova::incalzire {

namespace {

const QString kSelectLemne = QStringLiteral(
    "SELECT C.CerereID, C.NrCerere, C.NrDispozitie, C.DataDispozitie, C.Localitate, C.Strada, C.Nr, C.Sc, C.Ap, "
    "C.Sector, C.Cuantum, C.NrLuni, M.Nume, M.Prenume, M.CNP, M.Serie, M.Nr AS NrAct "
    "FROM Membrii AS M INNER JOIN Cereri AS C ON M.MembruID = C.MembruID ");
const QString kSelectGaz = QStringLiteral(
    "SELECT C.CerereID, CG.CodAbonat, CG.NumeAbonat, C.NrCerere, C.NrDispozitie, C.DataDispozitie, C.Localitate, "
    "C.Strada, C.Nr, C.Sc, C.Ap, C.Sector, C.Cuantum, C.NrLuni, M.Nume, M.Prenume, M.CNP, M.Serie, M.Nr AS NrAct "
    "FROM Membrii AS M INNER JOIN (Cereri AS C INNER JOIN CereriGaz AS CG ON C.CerereID = CG.CerereID) "
    "ON M.MembruID = C.MembruID ");

// The session and month of every current kind; the month of DataCurenta.
const QString kLunaSesiune =
    QStringLiteral(" AND C.SesiuneID = ? AND CAST(strftime('%m', C.DataCurenta) AS INTEGER) = ?");
const QString kNearhivat = QStringLiteral(" AND (C.CentralizatorID = 0 OR C.CentralizatorID IS NULL)");
// Gas without chkExtrage: modifications that did not change the amount stay out.
const QString kFaraDiferentaZero = QStringLiteral(" AND ((C.TipCerere = 2 AND C.Diferenta <> 0) OR C.TipCerere = 1)");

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

} // namespace

QStringList Ordonari()
{
    return {QStringLiteral("Ordinea introducerii datelor"), QStringLiteral("NrCerere"), QStringLiteral("NrDispozitie"),
            QStringLiteral("Nume"), QStringLiteral("Strada")};
}

Interogare InterogareStatLemne(std::uint8_t tip, const ParametriSelectie& p)
{
    QString where;
    Params params;
    switch (tip) {
    case Stat::Centralizator:
    case Stat::Plata:
        where = QStringLiteral("WHERE C.Cuantum <> 0") + kLunaSesiune + QStringLiteral(" AND C.TipID = 1") + kNearhivat;
        params = {p.sesiune, p.luna};
        break;
    case Stat::Pozitive:
    case Stat::Negative:
        where = (tip == Stat::Pozitive ? QStringLiteral("WHERE C.Diferenta > 0") : QStringLiteral("WHERE C.Diferenta < 0")) +
                kLunaSesiune + QStringLiteral(" AND C.TipID = 1 AND C.TipCerere = 2") + kNearhivat;
        params = {p.sesiune, p.luna};
        break;
    case Stat::CentralizatorArhivat:
    case Stat::PlataArhivata:
        return arhivata(kSelectLemne, p);
    default:
        return nimic(kSelectLemne);
    }
    return {kSelectLemne + where + ordine(p), params};
}

Interogare InterogareStatGaz(std::uint8_t tip, const ParametriSelectie& p)
{
    const QString filtru = p.extrage ? QString() : kFaraDiferentaZero;
    const QString individual = QStringLiteral(" AND CG.TipAbonatGaz = 0");
    QString where;
    Params params{p.sesiune, p.luna};
    switch (tip) {
    case Stat::Centralizator:
    case Stat::Plata:
        where = QStringLiteral("WHERE C.Cuantum <> 0") + kLunaSesiune + QStringLiteral(" AND C.TipID = 2") + kNearhivat +
                individual + filtru;
        break;
    case Stat::Pozitive:
        where = QStringLiteral("WHERE C.Cuantum <> 0") + kLunaSesiune +
                QStringLiteral(" AND C.TipID = 2 AND C.TipCerere = 1") + kNearhivat + individual;
        break;
    case Stat::Negative:
        where = QStringLiteral("WHERE C.Cuantum <> 0") + kLunaSesiune +
                QStringLiteral(" AND C.TipID = 2 AND C.TipCerere = 2") + kNearhivat + individual + filtru;
        break;
    case Stat::Incetari:
        where = QStringLiteral("WHERE C.Cuantum = 0") + kLunaSesiune +
                QStringLiteral(" AND C.TipID = 2 AND C.TipCerere = 2") + kNearhivat + individual + filtru;
        break;
    case Stat::Toti:
        where = QStringLiteral("WHERE C.Cuantum <> 0") + kLunaSesiune + QStringLiteral(" AND C.TipID = 2") + kNearhivat + filtru;
        break;
    case Stat::CentralizatorArhivat:
    case Stat::PlataArhivata:
        return arhivata(kSelectGaz, p);
    default:
        return nimic(kSelectGaz);
    }
    return {kSelectGaz + where + ordine(p), params};
}

Interogare InterogareStatGazColectiv(std::uint8_t tip, const QString& cod, const ParametriSelectie& p)
{
    const QString colectiv = QStringLiteral(" AND CG.TipAbonatGaz <> 0 AND CG.CodAbonat = ?");
    QString where;
    Params params{p.sesiune, p.luna, cod};
    switch (tip) {
    case Stat::Centralizator:
    case Stat::Plata:
        where = QStringLiteral("WHERE C.Cuantum <> 0") + kLunaSesiune + QStringLiteral(" AND C.TipID = 2") + kNearhivat + colectiv;
        break;
    case Stat::Pozitive:
    case Stat::Negative:
        where = QStringLiteral("WHERE C.Cuantum <> 0") + kLunaSesiune + QStringLiteral(" AND C.TipID = 2 AND C.TipCerere = ") +
                QString::number(tip == Stat::Pozitive ? 1 : 2) + kNearhivat + colectiv;
        break;
    case Stat::Incetari:
        where = QStringLiteral("WHERE C.Cuantum = 0") + kLunaSesiune + QStringLiteral(" AND C.TipID = 2 AND C.TipCerere = 2") +
                kNearhivat + colectiv;
        break;
    case Stat::CentralizatorArhivat:
    case Stat::PlataArhivata:
        return arhivata(kSelectGaz, p);
    default:
        return nimic(kSelectGaz);
    }
    return {kSelectGaz + where + ordine(p), params};
}

namespace {

Rows ruleaza(const Database& db, const Interogare& i)
{
    return db.query(i.sql, i.params);
}

} // namespace

Rows SqlStatLemne(const Database& db, std::uint8_t tip, const ParametriSelectie& p)
{
    return ruleaza(db, InterogareStatLemne(tip, p));
}

Rows SqlStatGaz(const Database& db, std::uint8_t tip, const ParametriSelectie& p)
{
    return ruleaza(db, InterogareStatGaz(tip, p));
}

Rows SqlStatGazColectiv(const Database& db, std::uint8_t tip, const QString& cod, const ParametriSelectie& p)
{
    return ruleaza(db, InterogareStatGazColectiv(tip, cod, p));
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
