#include "household/adeverintebd.h"
#include "core/scriererefuzata.h"

#include "core/functii.h"
#include "core/inregistrarestearsa.h"
#include "household/adeverinte.h"
#include "household/versiunecerere.h"
#include "platform/db/identitate.h"

#include <QSet>
#include <utility>
#include <vector>

namespace kestrova::adeverinte {

namespace {

// The current certificates of the applications that hold a right, whose
// family exists, expiring between the two bound dates (whole ISO dates).
const QString DinActe = QStringLiteral(
    " FROM Familii AS F JOIN Cereri AS C ON F.FamilieID = C.FamilieID"
    " JOIN Adeverinte AS A ON C.CerereID = A.CerereID");
const QString ConditieActe = QStringLiteral(
    " WHERE C.Stare IN (2, 6, 7, 8) AND A.DataExpAdev >= ? AND A.DataExpAdev <= ? AND A.AdvCurenta = 1");

Params LunaLui(const QDate& azi)
{
    const QDate prima(azi.year(), azi.month(), 1);
    return {prima, prima.addMonths(1).addDays(-1)};
}

// The text of a kind (the first row of list 30 with the code wins).
const QString TextTip = QStringLiteral(
    "(SELECT G.Continut FROM DateGen AS G WHERE G.Tip = 30 AND G.DataID = A.TipAdeverinta"
    " ORDER BY G.Ordine LIMIT 1)");

QString NumeIntreg(const Row& r, const QString& nume, const QString& prenume)
{
    return r.text(nume) + u' ' + r.text(prenume);
}

Adeverinta DinRand(const Row& r)
{
    Adeverinta a;
    a.AdevID = r.integer(QStringLiteral("AdevID"));
    a.CerereID = r.integer(QStringLiteral("CerereID"));
    a.MembruID = r.integer(QStringLiteral("MembruID"));
    if (!r.isNull(QStringLiteral("TipAdeverinta")))
        a.TipAdeverinta = int(r.integer(QStringLiteral("TipAdeverinta")));
    a.NrAdev = r.text(QStringLiteral("NrAdev"));
    a.DataAdeverinta = r.date(QStringLiteral("DataAdeverinta"));
    a.DataDepunerii = r.date(QStringLiteral("DataDepunerii"));
    a.DataExpAdev = r.date(QStringLiteral("DataExpAdev"));
    a.AdvCurenta = int(r.integer(QStringLiteral("AdvCurenta")));
    return a;
}

DbError Disparuta()
{
    return DbError(DbError::Kind::RowGone, QStringLiteral("Adeverinta nu mai exista in baza de date."));
}

} // namespace

QString RandNegasit()
{
    return QStringLiteral("Randul curent nu a fost gasit. Dati clic pe Cerere!");
}

// ---- certificates that expire ----

QString SqlActeCareExpira()
{
    return QStringLiteral("SELECT A.AdevID, A.CerereID, A.MembruID, M.MembruID AS Persoana, M.Nume, M.Prenume, ") +
           TextTip + QStringLiteral(" AS Tip, A.DataExpAdev") + DinActe +
           QStringLiteral(" LEFT JOIN Membrii AS M ON M.MembruID = A.MembruID") + ConditieActe +
           QStringLiteral(" ORDER BY M.Nume, M.Prenume, A.DataExpAdev, A.CerereID, A.AdevID");
}

QList<ActExpira> ActeCareExpira(const QDate& azi)
{
    QList<ActExpira> acte;
    const Rows randuri = BD().query(SqlActeCareExpira(), LunaLui(azi));
    acte.reserve(randuri.size());
    for (const Row& r : randuri) {
        ActExpira a;
        a.AdevID = r.integer(QStringLiteral("AdevID"));
        a.CerereID = r.integer(QStringLiteral("CerereID"));
        a.MembruID = r.integer(QStringLiteral("MembruID"));
        if (!r.isNull(QStringLiteral("Persoana")))
            a.Membru = NumeIntreg(r, QStringLiteral("Nume"), QStringLiteral("Prenume"));
        a.Tip = r.text(QStringLiteral("Tip"));
        a.DataExpAdev = r.date(QStringLiteral("DataExpAdev"));
        acte.push_back(a);
    }
    return acte;
}

bool ExistaActeCareExpira(const QDate& azi)
{
    return BD().scalar(QStringLiteral("SELECT 1") + DinActe + ConditieActe + QStringLiteral(" LIMIT 1"), LunaLui(azi))
        .isValid();
}

QString TextDataExpira(const QDate& data)
{
    if (!data.isValid())
        return {};
    return Functii::DouaCifre(data.day()) + u'-' + Functii::DouaCifre(data.month()) + u'-' +
           QString::number(data.year());
}

// ---- pupils ----

QString SqlElevi()
{
    // Children: the kinship codes of a child (as the allowance calculation
    // counts them); pupils: school situation 3 "ELEV CL I-VIII", 4 "ELEV CL IX-XII".
    return QStringLiteral(
        "SELECT C.CerereID, C.NrCerere, T.Nume AS TNume, T.Prenume AS TPrenume, CM.MembruID,"
        " M.Nume, M.Prenume, M.CNP"
        " FROM Cereri AS C JOIN Membrii AS T ON C.MembruID1 = T.MembruID"
        " JOIN CereriMembrii AS CM ON CM.CerereID = C.CerereID"
        " LEFT JOIN Membrii AS M ON M.MembruID = CM.MembruID"
        " WHERE (CM.RudenieID IN (3, 6, 7, 8, 9, 10) AND CM.Studii IN (3, 4)) OR CM.OcupatieID IN (8, 9)"
        " ORDER BY C.CerereID, CM.rowid");
}

void Elevi(const std::function<void(Elev&&)>& fa)
{
    // A hundred thousand rows: each is made into its pupil as it is read,
    // by position in the order of SqlElevi's columns, since a lookup by
    // name costs more than the value.
    const auto text = [](const Row& r, int i) {
        const QVariant v = r.value(i);
        return v.isNull() ? QString() : v.toString();
    };
    // The pupils of one application share its number and holder's names.
    Elev frate;
    BD().forEach(SqlElevi(), {}, [&](const Row& r) {
        Elev e;
        e.CerereID = r.value(0).toLongLong();
        if (e.CerereID == frate.CerereID && frate.CerereID != 0) {
            e.NrCerere = frate.NrCerere;
            e.TitularNume = frate.TitularNume;
            e.TitularPrenume = frate.TitularPrenume;
        } else {
            const QVariant nr = r.value(1);
            e.NrCerere = nr.isNull() ? QString() : QString::number(nr.toLongLong());
            e.TitularNume = text(r, 2);
            e.TitularPrenume = text(r, 3);
            frate = e;
        }
        e.MembruID = r.value(4).toLongLong();
        e.ElevNume = text(r, 5);
        // Most pupils bear the holder's surname: one text serves both.
        if (e.ElevNume == e.TitularNume)
            e.ElevNume = e.TitularNume;
        e.ElevPrenume = text(r, 6);
        e.CNP = text(r, 7).trimmed();
        fa(std::move(e));
    });
}

std::vector<Elev> Elevi()
{
    std::vector<Elev> elevi;
    Elevi([&](Elev&& e) { elevi.push_back(std::move(e)); });
    return elevi;
}

QDate DataVarsta(int luna, int an)
{
    return QDate(an, 1, 1).addMonths(luna);
}

QDate NastereElev(const QString& cnp)
{
    if (cnp.trimmed().isEmpty())
        return {};
    const QDate nastere = Functii::DataNasteriiDinCNP(cnp, false);
    if (!nastere.isValid() || nastere.year() < 1900)
        return {};
    return nastere;
}

VarstaElev Varsta(const QString& cnp, const QDate& referinta)
{
    return VarstaDinNastere(cnp, NastereElev(cnp), referinta);
}

VarstaElev VarstaDinNastere(const QString& cnp, const QDate& nastere, const QDate& referinta)
{
    VarstaElev v;
    if (!nastere.isValid())
        return v;
    v.DataNasterii = Functii::DataNasteriiDinCNPText(cnp);
    const int varsta = Functii::VarstaInAni(referinta, nastere);
    v.Varsta = QString::number(varsta);
    v.Negativa = varsta < 0;
    return v;
}

// ---- certificates of a pupil ----

AntetAdeverinta CitesteAntet(Database& db, qint64 cerereId, qint64 membruId)
{
    AntetAdeverinta a;
    const auto nume = [&db](qint64 id) {
        const std::optional<Row> r =
            db.first(QStringLiteral("SELECT Nume, Prenume FROM Membrii WHERE MembruID = ?"), {id});
        return r ? NumeIntreg(*r, QStringLiteral("Nume"), QStringLiteral("Prenume")) : QString();
    };
    if (const std::optional<Row> c =
            db.first(QStringLiteral("SELECT NrCerere, MembruID1 FROM Cereri WHERE CerereID = ?"), {cerereId})) {
        if (!c->isNull(QStringLiteral("NrCerere")))
            a.NrCerere = QString::number(c->integer(QStringLiteral("NrCerere")));
        a.Titular = nume(c->integer(QStringLiteral("MembruID1")));
    }
    a.Elev = nume(membruId);
    return a;
}

QList<Adeverinta> AdeverinteElev(qint64 cerereId, qint64 membruId)
{
    QList<Adeverinta> v;
    for (const Row& r : BD().query(
             QStringLiteral("SELECT * FROM Adeverinte WHERE CerereID = ? AND MembruID = ? ORDER BY AdevID"),
             {cerereId, membruId}))
        v.push_back(DinRand(r));
    return v;
}

namespace {

std::optional<Adeverinta> citeste(Database& db, qint64 adevId)
{
    const std::optional<Row> r = db.first(QStringLiteral("SELECT * FROM Adeverinte WHERE AdevID = ?"), {adevId});
    if (!r)
        return std::nullopt;
    return DinRand(*r);
}

} // namespace

std::optional<Adeverinta> CitesteAdeverinta(qint64 adevId)
{
    return citeste(BD(), adevId);
}

CampuriTinute CampuriAdeverinta(TexteDateGen& liste, const Adeverinta& a)
{
    return {
        {QString::fromLatin1(EtichetaNrAdev), a.NrAdev.trimmed()},
        {QString::fromLatin1(EtichetaDataAdev), Functii::TextDataScurta(a.DataAdeverinta)},
        {QString::fromLatin1(EtichetaDataDepunerii), Functii::TextDataScurta(a.DataDepunerii)},
        {QString::fromLatin1(EtichetaDataExpirarii), Functii::TextDataScurta(a.DataExpAdev)},
        CampCodat(QString::fromLatin1(EtichetaTipAdev), liste.text(ListaTipuri, a.TipAdeverinta.value_or(0)),
                  a.TipAdeverinta.value_or(0)),
    };
}

bool RecalculeazaCurenta(Database& db, qint64 cerereId, qint64 membruId, int tip)
{
    const Rows randuri = db.query(QStringLiteral("SELECT AdevID, DataExpAdev, AdvCurenta FROM Adeverinte "
                                                 "WHERE CerereID = ? AND MembruID = ? AND TipAdeverinta = ? "
                                                 "ORDER BY AdevID"),
                                  {cerereId, membruId, tip});
    std::vector<QDate> expirari;
    expirari.reserve(std::size_t(randuri.size()));
    for (const Row& r : randuri)
        expirari.push_back(r.date(QStringLiteral("DataExpAdev")));
    const std::vector<bool> curente = Curente(expirari);
    QList<Params> schimbari;
    for (qsizetype i = 0; i < randuri.size(); ++i) {
        const int flag = curente[std::size_t(i)] ? 1 : 0;
        const Row& r = randuri[i];
        if (r.isNull(QStringLiteral("AdvCurenta")) || r.integer(QStringLiteral("AdvCurenta")) != flag)
            schimbari.push_back({flag, r.integer(QStringLiteral("AdevID"))});
    }
    if (!schimbari.isEmpty())
        db.execMany(QStringLiteral("UPDATE Adeverinte SET AdvCurenta = ? WHERE AdevID = ?"), schimbari);
    return !schimbari.isEmpty();
}

namespace {

// Each certificate with its stored flag and the flag of the rule. An expiry
// date is one only when it reads as a date from 1900 on (as dateFromDb reads
// it); within a group the latest date is current, ties all of them, and when
// no row of the group has a date, all are.
const char* const SqlFlaguri =
    "WITH d AS ("
    " SELECT AdevID, CerereID, MembruID, TipAdeverinta, AdvCurenta,"
    "  CASE WHEN date(substr(DataExpAdev, 1, 10), '+0 days') = substr(DataExpAdev, 1, 10)"
    "   AND substr(DataExpAdev, 1, 10) >= '1900-01-01' THEN substr(DataExpAdev, 1, 10) END AS Exp"
    " FROM Adeverinte),"
    " n AS ("
    " SELECT AdevID, CerereID, AdvCurenta,"
    "  CASE WHEN CerereID IS NULL OR MembruID IS NULL OR TipAdeverinta IS NULL THEN 0"
    "   WHEN Exp IS NULL THEN (MAX(Exp) OVER g IS NULL)"
    "   ELSE (Exp = MAX(Exp) OVER g) END AS Flag"
    " FROM d WINDOW g AS (PARTITION BY CerereID, MembruID, TipAdeverinta)) ";

} // namespace

CurenteTabela NumaraCurenteTabela(Database& db)
{
    const Row r = db.one(QString::fromLatin1(SqlFlaguri)
                         + QStringLiteral("SELECT COALESCE(SUM(Flag), 0) AS Curente,"
                                          " COALESCE(SUM(AdvCurenta IS NOT Flag), 0) AS Schimbate FROM n"));
    return {int(r.integer(QStringLiteral("Curente"))), int(r.integer(QStringLiteral("Schimbate")))};
}

CurenteTabela RecalculeazaCurenteTabela(Database& db, const QDate& azi)
{
    Tranzactie t(db);
    // One pass of the rule finds the certificates whose flag changes; only
    // those are written, and nothing at all when none does.
    QList<Params> flaguri;
    QList<Params> versiuni;
    QSet<qint64> cereri;
    db.forEach(QString::fromLatin1(SqlFlaguri)
                   + QStringLiteral("SELECT AdevID, CerereID, Flag FROM n WHERE AdvCurenta IS NOT Flag"),
               {}, [&](const Row& r) {
                   flaguri.append(Params{r.value(2).toLongLong(), r.value(0).toLongLong()});
                   const QVariant cerere = r.value(1);
                   if (!cerere.isNull() && !cereri.contains(cerere.toLongLong())) {
                       cereri.insert(cerere.toLongLong());
                       versiuni.append(Params{cerere.toLongLong()});
                   }
               });
    int schimbate = 0;
    if (!flaguri.isEmpty()) {
        schimbate = db.execMany(QStringLiteral("UPDATE Adeverinte SET AdvCurenta = ? WHERE AdevID = ?"), flaguri);
        // An editor open on one of these applications would write its older flags back.
        db.execMany(QStringLiteral("UPDATE Cereri SET Versiune = marca_noua() WHERE CerereID = ?"),
                    versiuni);
    }
    // Every flag is now the rule's 0 or 1.
    const int curente =
        int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Adeverinte WHERE AdvCurenta = 1")).toLongLong());
    // The count now includes the writes above: until another write, or
    // another day, the flags stay as the rule leaves them. (Its row comes
    // with the counting triggers, from the upgrade; without it the rule
    // always runs.)
    db.exec(QStringLiteral("UPDATE StareAdeverinte SET Recalculat = COALESCE(Schimbari, 0), DataRecalcul = ?"), {azi});
    t.commit();
    return {curente, schimbate};
}

std::optional<CurenteTabela> RecalculeazaCurenteTabelaLaNevoie(Database& db, const QDate& azi)
{
    Tranzactie t(db);
    const std::optional<Row> stare =
        db.first(QStringLiteral("SELECT COALESCE(Schimbari, 0) = Recalculat AND DataRecalcul = ? AS Neschimbat"
                                " FROM StareAdeverinte"),
                 {azi});
    if (stare && stare->integer(QStringLiteral("Neschimbat")) == 1) {
        t.commit();
        return std::nullopt;
    }
    // A register made readable only since it was opened is not written by
    // the list that asks for the recompute: it is told why, with nothing written.
    if (const std::optional<MotivRefuz> refuz = MotivRefuzScriere(db); refuz && !refuz->deteriorat)
        throw DbError(DbError::Kind::Unreachable, TextNescriere(db.file(), refuz->nescriere));
    const CurenteTabela facute = RecalculeazaCurenteTabela(db, azi);
    t.commit();
    return facute;
}

namespace {

// The rule of the same certificate (MesajAdeverintaExistenta) over the
// stored certificates, inside the writing transaction: another of the
// member's certificates in the application with the kind and expiry date.
void VerificaAdeverintaExistenta(Database& db, qint64 cerere, qint64 membru, const Adeverinta& a, qint64 exceptie)
{
    if (!a.TipAdeverinta || !a.DataExpAdev.isValid())
        return;
    if (!db.first(QStringLiteral("SELECT 1 FROM Adeverinte WHERE CerereID = ? AND MembruID = ? AND TipAdeverinta = ?"
                                 " AND substr(DataExpAdev, 1, 10) = ? AND AdevID <> ? LIMIT 1"),
                  {cerere, membru, *a.TipAdeverinta, a.DataExpAdev, exceptie}))
        return;
    const std::optional<Row> tip = db.first(
        QStringLiteral("SELECT Continut FROM DateGen WHERE Tip = 30 AND DataID = ? ORDER BY Ordine LIMIT 1"),
        {*a.TipAdeverinta});
    throw AdeverintaExistenta(
        MesajAdeverintaExistenta(tip ? tip->text(QStringLiteral("Continut")) : QString::number(*a.TipAdeverinta),
                                 a.DataExpAdev));
}

} // namespace

qint64 SalveazaAdeverinta(Database& db, const Adeverinta& a, const std::optional<Adeverinta>& incarcat)
{
    Tranzactie t(db);
    qint64 id = a.AdevID;
    qint64 cerere = a.CerereID;
    qint64 membru = a.MembruID;
    std::optional<int> tipVechi;
    const QString nr = a.NrAdev.trimmed();
    // Whether a row changes: only then does the application get a new version.
    bool schimbat = true;
    if (id == 0) {
        // Deleted on another PC since the window opened: nothing is written under it.
        CereCererea(db, cerere);
        VerificaAdeverintaExistenta(db, cerere, membru, a, 0);
        id = db.nextKey(QStringLiteral("Adeverinte"), QStringLiteral("AdevID"));
        db.exec(QStringLiteral("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, NrAdev, DataAdeverinta, "
                               "DataDepunerii, TipAdeverinta, DataExpAdev) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, cerere, membru, nr, a.DataAdeverinta, a.DataDepunerii, a.TipAdeverinta, a.DataExpAdev});
    } else {
        const std::optional<Adeverinta> acum = citeste(db, id);
        if (!acum)
            throw Disparuta();
        cerere = acum->CerereID;
        membru = acum->MembruID;
        CereCererea(db, cerere);
        // Changed on another PC since the editor loaded it: refused, naming what changed.
        TexteDateGen liste(db);
        const auto campuri = [&liste](const Adeverinta& x) { return CampuriAdeverinta(liste, x); };
        if (incarcat)
            VerificaNeschimbat(std::optional(*acum), *incarcat, RandTinut::Adeverinta, campuri);
        tipVechi = acum->TipAdeverinta;
        if (tipVechi != a.TipAdeverinta || acum->DataExpAdev != a.DataExpAdev)
            VerificaAdeverintaExistenta(db, cerere, membru, a, id);
        Adeverinta scrisa = a;
        scrisa.NrAdev = nr;
        schimbat = campuri(scrisa) != campuri(*acum);
        if (schimbat)
            db.execOne(QStringLiteral("UPDATE Adeverinte SET NrAdev = ?, DataAdeverinta = ?, DataDepunerii = ?, "
                                      "TipAdeverinta = ?, DataExpAdev = ? WHERE AdevID = ?"),
                       {nr, a.DataAdeverinta, a.DataDepunerii, a.TipAdeverinta, a.DataExpAdev, id});
    }
    if (a.TipAdeverinta && RecalculeazaCurenta(db, cerere, membru, *a.TipAdeverinta))
        schimbat = true;
    if (tipVechi && tipVechi != a.TipAdeverinta && RecalculeazaCurenta(db, cerere, membru, *tipVechi))
        schimbat = true;
    // An editor open on the application would write its older certificates
    // back; a save that changed no row leaves it able to save.
    if (schimbat)
        MarcheazaCerereModificata(db, cerere);
    t.commit();
    return id;
}

void StergeAdeverinta(Database& db, qint64 adevId)
{
    Tranzactie t(db);
    const std::optional<Row> r = db.first(
        QStringLiteral("SELECT CerereID, MembruID, TipAdeverinta FROM Adeverinte WHERE AdevID = ?"), {adevId});
    if (!r)
        throw Disparuta();
    db.execOne(QStringLiteral("DELETE FROM Adeverinte WHERE AdevID = ?"), {adevId});
    if (!r->isNull(QStringLiteral("TipAdeverinta")))
        RecalculeazaCurenta(db, r->integer(QStringLiteral("CerereID")), r->integer(QStringLiteral("MembruID")),
                            int(r->integer(QStringLiteral("TipAdeverinta"))));
    MarcheazaCerereModificata(db, r->integer(QStringLiteral("CerereID")));
    t.commit();
}

} // namespace kestrova::adeverinte
