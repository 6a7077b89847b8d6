#include "reference/mentenanta.h"

#include "application/datecalculbd.h"
#include "core/bd/liste.h"
#include "core/globals.h"
#include "core/listedategen.h"
#include "core/scrierebloc.h"
#include "household/adeverintebd.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/ui.h"
#include "reference/parametri.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <vector>

namespace kestrova::mentenanta {

namespace {

bool Continua(const QString& intrebare)
{
    return confirmIrreversible(intrebare);
}

bool Copiaza(const Copie& copie)
{
    return !copie || copie();
}

void FacutaPeAltCalculator(const QString& facuta)
{
    ui().message(MesajFacutaPeAltCalculator(facuta), MsgIcon::Information);
}

// Once the clerk agreed, before the copy: a change another PC made while the
// question was open (`deFacut` finds nothing left) is told (`facuta`) without
// copying the register for nothing. True when the run goes on to the copy.
template <class DeFacut>
bool IncaDeFacut(const DeFacut& deFacut, const QString& facuta)
{
    if (deFacut())
        return true;
    FacutaPeAltCalculator(facuta);
    return false;
}

// Before changing `n` rows: with none, `sfarsit(0)` says so and the change
// gives 0; otherwise the clerk confirms `intrebare` (with %1 the count), the
// rows are counted again by `numara` (IncaDeFacut) and the register is
// copied first, a refusal giving nothing. False when the change stops here,
// with its outcome in `rezultat`.
template <class Numara, class Sfarsit>
bool Inceput(int n, const Numara& numara, const QString& intrebare, const QString& facuta, const Copie& copie,
             const Sfarsit& sfarsit, std::optional<int>& rezultat)
{
    rezultat.reset();
    if (n == 0) {
        sfarsit(0);
        rezultat = 0;
        return false;
    }
    return Continua(intrebare.arg(n)) && IncaDeFacut([&] { return numara() > 0; }, facuta) && Copiaza(copie);
}

// The texts of list `tip` of DateGen by code (the first of a code stored twice).
QHash<qint64, QString> TexteLista(Database& db, int tip)
{
    QHash<qint64, QString> texte;
    for (const ElementLista& e : CitesteListaDateGen(db, tip))
        if (!texte.contains(e.cod))
            texte.insert(e.cod, e.text);
    return texte;
}

// A code as a question names it: "3 (SUSPENDAT)", or "3" alone when the list lacks it.
QString CodSiNume(qint64 cod, const QHash<qint64, QString>& texte)
{
    const QString nume = texte.value(cod);
    return nume.isEmpty() ? QString::number(cod) : QStringLiteral("%1 (%2)").arg(cod).arg(nume);
}

// Writes the rows in blocks of one prepared statement inside the caller's
// transaction, telling the progress window between blocks; false when the
// clerk pressed Cancel (the caller then rolls back).
bool ScrieInBlocuri(Database& db, Progress& progres, const QString& sql, const QList<Params>& randuri)
{
    ScriereBlocuri scriere(db, progres);
    for (const Params& p : randuri)
        if (!scriere.adauga(sql, p))
            return false;
    return scriere.incheie(int(randuri.size()));
}

// One statement (or a few) as a run of one step under the progress window.
bool IntrUnPas(Progress& progres, const std::function<void()>& fa)
{
    if (!progres.step(0))
        return false;
    fa();
    return progres.step(1);
}

QList<Params> Chei(const Rows& randuri, const QString& coloana)
{
    QList<Params> chei;
    chei.reserve(randuri.size());
    for (const Row& r : randuri)
        chei.append(Params{r.integer(coloana)});
    return chei;
}

// In one transaction: the applications `citeste` finds now (under the write
// lock) get `sql`, bound to their CerereID, with a progress window showing
// `mesaj`; `sfarsit` is told the count. Cancel rolls back and gives nothing;
// so does a change another PC made in between (none left of the rows the
// clerk agreed to), which `facuta` names.
template <class Citeste, class Sfarsit>
std::optional<int> ModificaCereri(Database& db, const Citeste& citeste, const QString& mesaj, const QString& sql,
                                  const Sfarsit& sfarsit, const QString& facuta)
{
    Tranzactie t(db);
    const QList<Params> chei = Chei(citeste(), QStringLiteral("CerereID"));
    if (chei.isEmpty()) {
        FacutaPeAltCalculator(facuta);
        return std::nullopt;
    }
    const std::unique_ptr<Progress> progres = ui().progress(mesaj, int(chei.size()), QStringLiteral("Mentenanta"));
    if (!ScrieInBlocuri(db, *progres, sql, chei))
        return std::nullopt;
    t.commit();
    sfarsit(int(chei.size()));
    return int(chei.size());
}

// ---- 1 November 2014 ----

const QString MotivNoiembrie = QStringLiteral("Modificarea nivelului lunar al ASF");

struct Noiembrie {
    QList<Params> scrieri;  // (amount, CerereID)
    QString lipsa;          // the message of a missing scale row; the run stops
};

// The applications in payment that do not carry the change yet, with their
// amounts; one that a run (of this PC or another) already changed, and that
// would get the same values again, is left out.
Noiembrie CereriNoiembrie(Database& db, bool pastreazaData)
{
    DateCalculRulare date(db);
    Noiembrie n;
    const Rows randuri = db.query(
        QStringLiteral("SELECT CerereID, NrCerere, NrCopii, TipCerere, VenitPeMembru, Stare, MotivStare, DataStare, "
                       "DataCerere, Cuantum FROM Cereri WHERE Stare IN (1, 2, 6, 7, 8) ORDER BY CerereID"));
    n.scrieri.reserve(randuri.size());
    for (const Row& r : randuri) {
        const int copii = int(r.integer(QStringLiteral("NrCopii")));
        const int tip = int(r.integer(QStringLiteral("TipCerere")));
        const Currency venit = r.currency(QStringLiteral("VenitPeMembru"));
        const std::optional<Currency> cuantum = CuantumNoiembrie2014(date, Data1Nov2014, copii, tip, venit);
        if (!cuantum) {
            n.lipsa = QStringLiteral("Baremul nu are rand pentru cererea nr %1 la 01.11.2014 (tip cerere %2, %3 copii, "
                                     "venit pe membru %4). Nu s-a modificat nici o cerere.")
                          .arg(r.text(QStringLiteral("NrCerere")))
                          .arg(tip)
                          .arg(copii)
                          .arg(venit.toPlainString());
            return n;
        }
        const bool facuta = r.integer(QStringLiteral("Stare")) == 7 && r.date(QStringLiteral("DataStare")) == Data1Nov2014
                            && r.text(QStringLiteral("MotivStare")) == MotivNoiembrie
                            && !r.isNull(QStringLiteral("Cuantum")) && r.currency(QStringLiteral("Cuantum")) == *cuantum
                            && (pastreazaData || r.date(QStringLiteral("DataCerere")) == Data1Nov2014);
        if (!facuta)
            n.scrieri.append(Params{*cuantum, r.integer(QStringLiteral("CerereID"))});
    }
    return n;
}

QHash<qint64, int> NumarPeStare(Database& db, bool doarDin1Nov)
{
    QHash<qint64, int> numar;
    const QString sql = doarDin1Nov
        ? QStringLiteral("SELECT Stare, COUNT(*) AS Nr FROM Cereri WHERE substr(DataStare, 1, 10) = ? GROUP BY Stare")
        : QStringLiteral("SELECT Stare, COUNT(*) AS Nr FROM Cereri GROUP BY Stare");
    const Params p = doarDin1Nov ? Params{Data1Nov2014} : Params{};
    for (const Row& r : db.query(sql, p))
        if (!r.isNull(QStringLiteral("Stare")))
            numar.insert(r.integer(QStringLiteral("Stare")), int(r.integer(QStringLiteral("Nr"))));
    return numar;
}

void RapoarteStari(Database& db)
{
    const Rows stari = db.query(QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = 1 ORDER BY DataID"));
    const QHash<qint64, int> toate = NumarPeStare(db, false);
    const QHash<qint64, int> din1Nov = NumarPeStare(db, true);
    QString linii1, linii2;
    int total = 0, bune = 0, total2 = 0;
    for (const Row& s : stari) {
        const qint64 stare = s.integer(QStringLiteral("DataID"));
        const QString nume = s.text(QStringLiteral("Continut"));
        const int n = toate.value(stare), n2 = din1Nov.value(stare);
        linii1 += QStringLiteral("%1: %2\n").arg(nume).arg(n);
        linii2 += QStringLiteral("%1: %2\n").arg(nume).arg(n2);
        total += n;
        total2 += n2;
        if (stare == 2 || stare == 6 || stare == 7 || stare == 8)
            bune += n;
    }
    ui().message(linii1 + QStringLiteral("\n--------------------------\nTotal: %1\nTotal bune: %2").arg(total).arg(bune));
    ui().message(QStringLiteral("Din 1 noiembrie 2014\n") + linii2
                 + QStringLiteral("\n-------------------\nTotal: %1").arg(total2));
}

// ---- the working month's granted applications ----

Rows CereriDataStare(Database& db, bool suprascrie)
{
    const QDate inceput(lunaActiva().An, lunaActiva().Luna, 1);
    QString sql = QStringLiteral("SELECT CerereID FROM Cereri WHERE Stare = 2 AND DataCerere >= ? AND DataCerere < ?");
    // Only the rows it changes: a second run (here or on another PC) finds none.
    sql += suprascrie ? QStringLiteral(" AND (DataStare IS NULL OR DataStare <> DataCerere)")
                      : QStringLiteral(" AND (DataStare IS NULL OR DataStare < '1900-01-01')");
    return db.query(sql, {inceput, inceput.addMonths(1)});
}

// ---- kinship ----

struct Rudenii {
    int din3 = 0;
    int din4 = 0;
};

Rudenii NumaraRudenii(Database& db)
{
    const Row r = db.one(QStringLiteral("SELECT COALESCE(SUM(RudenieID = 3), 0) AS Din3, "
                                        "COALESCE(SUM(RudenieID = 4), 0) AS Din4 FROM CereriMembrii"));
    return {int(r.integer(QStringLiteral("Din3"))), int(r.integer(QStringLiteral("Din4")))};
}

QString MesajRudenie(const Rudenii& n, const QHash<qint64, QString>& texte)
{
    return QStringLiteral("A fost modificat rudenie de la 3(%1) la 2(%2) la %3 cereri\n"
                          "A fost modificat rudenie de la 4(%4) la 3(%1) la %5 cereri")
        .arg(texte.value(3), texte.value(2))
        .arg(n.din3)
        .arg(texte.value(4))
        .arg(n.din4);
}

} // namespace

CopieOdata::CopieOdata(Fa fa) : m_fa(std::move(fa)) {}

bool CopieOdata::operator()()
{
    if (!m_cale.isEmpty())
        return true;
    try {
        m_cale = m_fa();
        return true;
    } catch (const DbError& e) {
        ui().message(MesajCopieEsuata(e.description()), MsgIcon::Critical);
        return false;
    }
}

bool CopieOdata::Ruleaza(const std::function<bool(const Copie&)>& ruleaza)
{
    // Removes the copy of this run when the run did not change the register.
    struct Curata {
        CopieOdata& copie;
        bool faraCopie;
        bool scris = false;
        ~Curata()
        {
            if (faraCopie && !scris && !copie.m_cale.isEmpty()) {
                QFile::remove(copie.m_cale);
                copie.m_cale.clear();
            }
        }
    } curata{*this, m_cale.isEmpty()};
    curata.scris = ruleaza([this] { return (*this)(); });
    return curata.scris;
}

QString MesajFacutaPeAltCalculator(const QString& facuta)
{
    return facuta + QStringLiteral(" intre timp, pe alt calculator. Nu s-a modificat nimic.");
}

QString MesajCopieEsuata(const QString& cauza)
{
    return QStringLiteral("Nu s-a putut face copia bazei de date, de aceea nu s-a modificat nimic.\n") + cauza;
}

std::optional<Currency> CuantumNoiembrie2014(DateCalculCuantum& date, const QDate& dataStare, int nrCopii,
                                             int tipCerere, Currency venitPeMembru)
{
    if (nrCopii <= 0)
        return Currency();
    const bool dupaIulie2013 = dataStare >= QDate(2013, 7, 1);
    const Currency limita = Currency::fromLei(dupaIulie2013 ? 530 : 370);
    Currency clasa;
    if (venitPeMembru <= Currency::fromLei(200))
        clasa = *Currency::parse(u"0.4");
    else if (venitPeMembru <= limita)
        clasa = *Currency::parse(dupaIulie2013 ? u"1.06" : u"0.74");
    else
        return Currency();
    const std::optional<Currency> barem = date.Barem(tipCerere, std::min(nrCopii, 4), clasa, dataStare);
    if (!barem)
        return std::nullopt;
    return *barem * 500;
}

std::optional<int> GenereazaCereri1Nov2014(Database& db, bool pastreazaData, const Copie& copie)
{
    RapoarteStari(db);
    if (!Continua(QStringLiteral("Merg mai departe?")))
        return std::nullopt;
    if (lunaActiva().Luna != 11 || lunaActiva().An != 2014) {
        ui().message(QStringLiteral("Seteaza luna si an corect!"));
        return std::nullopt;
    }
    const Noiembrie inainte = CereriNoiembrie(db, pastreazaData);
    if (!inainte.lipsa.isEmpty()) {
        ui().message(inainte.lipsa, MsgIcon::Critical);
        return std::nullopt;
    }
    const auto sfarsit = [](int n) {
        ui().message(QStringLiteral("Au fost create %1 cereri de modificare cu Data de 1 noiembrie 2014").arg(n));
    };
    const QString facuta = QStringLiteral("Cererile de modificare cu Data de 1 noiembrie 2014 au fost create");
    const auto numara = [&] {
        // A scale row gone meanwhile is told under the write lock below.
        const Noiembrie acum = CereriNoiembrie(db, pastreazaData);
        return acum.lipsa.isEmpty() ? int(acum.scrieri.size()) : 1;
    };
    std::optional<int> gata;
    if (!Inceput(int(inainte.scrieri.size()), numara, QStringLiteral("Nr cereri bune (de schimbat): %1\nSe vor modifica %1 cereri. Continuati?"),
                 facuta, copie, sfarsit, gata))
        return gata;

    Tranzactie t(db);
    // Read again under the write lock: what another PC changed meanwhile counts.
    const Noiembrie acum = CereriNoiembrie(db, pastreazaData);
    if (!acum.lipsa.isEmpty()) {
        ui().message(acum.lipsa, MsgIcon::Critical);
        return std::nullopt;
    }
    if (acum.scrieri.isEmpty()) {
        FacutaPeAltCalculator(facuta);
        return std::nullopt;
    }
    QList<Params> scrieri;
    scrieri.reserve(acum.scrieri.size());
    for (const Params& p : acum.scrieri)
        scrieri.append(Params{Data1Nov2014, MotivNoiembrie, Data1Nov2014, p[0], p[1]});
    const QString sql = pastreazaData
        ? QStringLiteral("UPDATE Cereri SET Stare = 7, MotivStare = ?, DataStare = ?, "
                         "Cuantum = ?, Versiune = marca_noua() WHERE CerereID = ?")
        : QStringLiteral("UPDATE Cereri SET DataCerere = ?, Stare = 7, MotivStare = ?, DataStare = ?, "
                         "Cuantum = ?, Versiune = marca_noua() WHERE CerereID = ?");
    if (pastreazaData)
        for (Params& p : scrieri)
            p.removeFirst();
    const std::unique_ptr<Progress> progres =
        ui().progress(QStringLiteral("Se modifica cererile..."), int(scrieri.size()), QStringLiteral("Mentenanta"));
    if (!ScrieInBlocuri(db, *progres, sql, scrieri))
        return std::nullopt;
    t.commit();
    sfarsit(int(scrieri.size()));
    return int(scrieri.size());
}

std::optional<int> RecalculareDataStare(Database& db, bool suprascrie, const Copie& copie)
{
    const auto sfarsit = [](int n) {
        ui().message(QStringLiteral("A fost modificata Data Stare la %1 cereri").arg(n));
    };
    const QString facuta = QStringLiteral("Data Stare a fost modificata");
    const auto numara = [&] { return int(CereriDataStare(db, suprascrie).size()); };
    std::optional<int> gata;
    if (!Inceput(numara(), numara,
                 QStringLiteral("Se vor modifica %1 cereri aprobate in luna de lucru: DataStare = DataCerere. "
                                "Continuati?"),
                 facuta, copie, sfarsit, gata))
        return gata;
    return ModificaCereri(
        db, [&] { return CereriDataStare(db, suprascrie); }, QStringLiteral("Se modifica data starii..."),
        QStringLiteral("UPDATE Cereri SET DataStare = DataCerere, Versiune = marca_noua() "
                       "WHERE CerereID = ?"),
        sfarsit, facuta);
}

QString ParametruRudenie()
{
    return QStringLiteral("RUDENIE_MIGRATA");
}

std::optional<int> RecalculRudenie(Database& db, const Copie& copie)
{
    const auto migrata = [&db] {
        return db.first(QStringLiteral("SELECT Continut FROM DateGen WHERE Denumire = ?"), {ParametruRudenie()});
    };
    if (const std::optional<Row> facuta = migrata()) {
        const QDate data = QDate::fromString(facuta->text(QStringLiteral("Continut")), Qt::ISODate);
        ui().message(QStringLiteral("Rudeniile au fost deja mutate (3 la 2, 4 la 3) la data de %1. "
                                    "O noua rulare le-ar muta inca o data, de aceea nu s-a modificat nimic.")
                         .arg(data.isValid() ? data.toString(QStringLiteral("dd.MM.yyyy"))
                                             : facuta->text(QStringLiteral("Continut"))),
                     MsgIcon::Warning);
        return std::nullopt;
    }
    const QHash<qint64, QString> texte = TexteLista(db, 2);
    const Rudenii inainte = NumaraRudenii(db);
    if (inainte.din3 + inainte.din4 == 0) {
        ui().message(MesajRudenie(inainte, texte));
        return 0;
    }
    if (!Continua(QStringLiteral("Se vor modifica %1 rudenii:\n"
                                 "%2 de la 3 (%3) la 2 (%4)\n"
                                 "%5 de la 4 (%6) la 3 (%3)\n"
                                 "Continuati?")
                      .arg(inainte.din3 + inainte.din4)
                      .arg(inainte.din3)
                      .arg(texte.value(3), texte.value(2))
                      .arg(inainte.din4)
                      .arg(texte.value(4))))
        return std::nullopt;
    const QString facuta = QStringLiteral("Rudeniile au fost mutate (3 la 2, 4 la 3)");
    if (!IncaDeFacut([&] { return !migrata(); }, facuta) || !Copiaza(copie))
        return std::nullopt;
    Tranzactie t(db);
    // Read again under the write lock: another PC may have moved them since the question.
    if (migrata()) {
        FacutaPeAltCalculator(facuta);
        return std::nullopt;
    }
    Rudenii facute;
    const std::unique_ptr<Progress> progres =
        ui().progress(QStringLiteral("Se modifica rudeniile..."), 1, QStringLiteral("Mentenanta"));
    if (!IntrUnPas(*progres, [&] {
            facute = NumaraRudenii(db);
            db.exec(QStringLiteral("UPDATE Cereri SET Versiune = marca_noua() WHERE CerereID IN "
                                   "(SELECT CerereID FROM CereriMembrii WHERE RudenieID IN (3, 4))"));
            // Both codes in one statement, so that no 4 goes on to 2.
            db.exec(QStringLiteral("UPDATE CereriMembrii SET RudenieID = CASE RudenieID WHEN 3 THEN 2 ELSE 3 END "
                                   "WHERE RudenieID IN (3, 4)"));
            ScrieParametru(db, ParametruRudenie(), QDate::currentDate().toString(Qt::ISODate));
        }))
        return std::nullopt;
    t.commit();
    ui().message(MesajRudenie(facute, texte));
    return facute.din3 + facute.din4;
}

std::optional<int> RecalculStare(Database& db, const Copie& copie)
{
    const auto sfarsit = [](int n) { ui().message(QStringLiteral("A fost modifcat Stare = 5 la %1 cereri").arg(n)); };
    const QString selectie = QStringLiteral("SELECT CerereID FROM Cereri WHERE Stare = 3");
    // The states by the names of this register's own list: what code 3 holds here is what the clerk agrees to.
    const QHash<qint64, QString> stari = TexteLista(db, 1);
    const QString facuta = QStringLiteral("Cererile din Stare = 3 au fost trecute in Stare = 5");
    const auto numara = [&] { return int(db.query(selectie).size()); };
    std::optional<int> gata;
    if (!Inceput(numara(), numara,
                 QStringLiteral("Se vor modifica %1 cereri din Stare = ") + CodSiNume(3, stari)
                     + QStringLiteral(" in Stare = ") + CodSiNume(5, stari) + QStringLiteral(". Continuati?"),
                 facuta, copie, sfarsit, gata))
        return gata;
    return ModificaCereri(
        db, [&] { return db.query(selectie); }, QStringLiteral("Se modifica starea cererilor..."),
        QStringLiteral("UPDATE Cereri SET Stare = 5, Versiune = marca_noua() WHERE CerereID = ?"), sfarsit,
        facuta);
}

std::optional<int> RecalculActe(Database& db, const Copie& copie)
{
    const auto sfarsit = [](int n) { ui().message(QStringLiteral("Au fost refacute %1 adeverinte.").arg(n)); };
    const adeverinte::CurenteTabela inainte = adeverinte::NumaraCurenteTabela(db);
    if (inainte.schimbate == 0) {
        sfarsit(inainte.curente);
        return inainte.curente;
    }
    if (!Continua(QStringLiteral("Se vor modifica %1 adeverinte; vor fi curente %2. Continuati?")
                      .arg(inainte.schimbate)
                      .arg(inainte.curente)))
        return std::nullopt;
    const QString facuta = QStringLiteral("Adeverintele curente au fost refacute");
    if (!IncaDeFacut([&] { return adeverinte::NumaraCurenteTabela(db).schimbate > 0; }, facuta) || !Copiaza(copie))
        return std::nullopt;
    Tranzactie t(db);
    adeverinte::CurenteTabela facute;
    const std::unique_ptr<Progress> progres =
        ui().progress(QStringLiteral("Se refac adeverintele curente..."), 1, QStringLiteral("Mentenanta"));
    if (!IntrUnPas(*progres, [&] { facute = adeverinte::RecalculeazaCurenteTabela(db); }))
        return std::nullopt;
    // The flags are set under the write lock: none to change means another PC set them since the question.
    if (facute.schimbate == 0) {
        FacutaPeAltCalculator(facuta);
        return std::nullopt;
    }
    t.commit();
    sfarsit(facute.curente);
    return facute.curente;
}

bool IncarcaListaBunuri(Database& db, const QString& folder, const Copie& copie)
{
    // The file is read and checked before the clerk is asked: a broken one
    // is refused without a question.
    const std::optional<std::vector<RandLista>> randuri = CitesteListaBife(folder);
    if (!randuri)
        return false;
    const qint64 n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaBife")).toLongLong();
    if (!Continua(QStringLiteral("Se vor modifica cele %1 randuri ale listei de bunuri, refacute din bife.txt. "
                                 "Continuati?")
                      .arg(n)))
        return false;
    if (!Copiaza(copie))
        return false;
    ScrieListaBife(db, *randuri);
    return true;
}

} // namespace kestrova::mentenanta
