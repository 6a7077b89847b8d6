#include "reference/importbd.h"
#include "reference/importstrain.h"
#include "reference/persoanecnp.h"

#include "core/asteptare.h"
#include "core/bd/catalog.h"
#include "core/bd/createbd.h"
#include "core/globals.h"
#include "core/scrierebloc.h"
#include "platform/db/fisiere.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <memory>

namespace kestrova {

namespace {

const QString Membrii = QStringLiteral("Membrii");
const QString Familii = QStringLiteral("Familii");
const QString Cereri = QStringLiteral("Cereri");
const QString CereriMembrii = QStringLiteral("CereriMembrii");

QString nativ(const QString& fisier)
{
    return QDir::toNativeSeparators(QFileInfo(fisier).absoluteFilePath());
}

// A value as the file holds it, for the messages: a whole number too large
// for a key in all its digits, not in powers of ten.
QString textValoare(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d))
            return QString::number(d, 'f', 0);
    }
    return v.toString();
}
QString caText(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("-") : textValoare(v);
}

// The columns a table has in this database that the copy has too, in this
// database's order.
QStringList coloaneComune(const Database& db, const Database& sursa, const QString& tabela)
{
    QSet<QString> dinSursa;
    for (const ColumnInfo& c : sursa.columns(tabela))
        dinSursa.insert(c.name.toLower());
    QStringList comune;
    for (const ColumnInfo& c : db.columns(tabela))
        if (dinSursa.contains(c.name.toLower()))
            comune << c.name;
    return comune;
}

QString cheia(const QString& tabela)
{
    const catalog::Coloana* c = catalog::TabelaDupaNume(tabela).cheie();
    return c ? c->nume : QString();
}

// One table of the copy read whole, and the statement that writes its rows here.
struct Tabel {
    QStringList coloane;
    Rows randuri;

    int pozitie(const QString& coloana) const
    {
        for (int i = 0; i < coloane.size(); ++i)
            if (coloane[i].compare(coloana, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QString insert(const QString& tabela) const
    {
        QStringList nume, semne;
        for (const QString& c : coloane) {
            nume << Database::quoteName(c);
            semne << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(Database::quoteName(tabela), nume.join(QStringLiteral(", ")), semne.join(QStringLiteral(", ")));
    }
};

Tabel citeste(const Database& db, const Database& sursa, const QString& tabela, const QString& ordine)
{
    Tabel t;
    t.coloane = coloaneComune(db, sursa, tabela);
    QStringList nume;
    for (const QString& c : t.coloane)
        nume << Database::quoteName(c);
    t.randuri = sursa.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                .arg(nume.join(QStringLiteral(", ")), Database::quoteName(tabela), ordine));
    return t;
}

// The values of a row as they are stored, ready to be bound.
Params valori(const Row& r)
{
    Params p;
    p.reserve(r.size());
    for (int i = 0; i < r.size(); ++i)
        p << Param(r.value(i));
    return p;
}

std::optional<qint64> numar(const Row& r, int pozitie)
{
    if (pozitie < 0 || r.value(pozitie).isNull())
        return std::nullopt;
    return r.value(pozitie).toLongLong();
}

bool gol(const Row& r, int pozitie)
{
    return pozitie < 0 || r.value(pozitie).toString().trimmed().isEmpty();
}

// The first value of a row that the program's own save would not store,
// in words, or nothing. Keys and references are replaced by the import and
// are not looked at.
std::optional<QString> randNepermis(const Tabel& t, const QString& tabela, const Row& r, const QStringList& inlocuite)
{
    for (int i = 0; i < t.coloane.size(); ++i) {
        if (inlocuite.contains(t.coloane[i], Qt::CaseInsensitive))
            continue;
        if (const std::optional<QString> m = ValoareNepermisa(tabela, t.coloane[i], r.value(i)))
            return m;
    }
    return std::nullopt;
}

RezultatImport refuz(const QString& motiv)
{
    RezultatImport r;
    r.stare = RezultatImport::Stare::Refuzat;
    r.motiv = motiv;
    return r;
}

RezultatImport renuntat()
{
    RezultatImport r;
    r.stare = RezultatImport::Stare::Renuntat;
    return r;
}

// The rows left out, for the end of a message: their count and the first of them.
QString listaOmise(const QStringList& omise)
{
    if (omise.isEmpty())
        return {};
    constexpr int Afisate = 20;
    QString text = QStringLiteral("\n\nRanduri neimportate (cu cheile din fisier): %1").arg(omise.size());
    for (int i = 0; i < std::min<int>(Afisate, omise.size()); ++i)
        text += QStringLiteral("\n- ") + omise[i];
    if (omise.size() > Afisate)
        text += QStringLiteral("\n... si inca %1").arg(omise.size() - Afisate);
    return text;
}

// The tables that belong to one application, after its member links: each
// row follows its application (CerereID) to its new key; `cheie` is the
// table's own key, drawn anew; `persoane` are columns naming a person of the
// family. `eticheta` names the kind in the end message.
struct TabelFamilie {
    const char* tabela;
    const char* ordine;
    const char* cheie;
    std::vector<const char*> persoane;
    const char* eticheta;
};
const std::vector<TabelFamilie>& tabeleFamilie()
{
    static const std::vector<TabelFamilie> t = {
        {"Venituri", "CerereID, rowid", nullptr, {}, "Venituri"},
        {"BifeText", "CerereID, rowid", nullptr, {}, "Bunuri"},
        {"Locuinte", "CerereID, rowid", nullptr, {}, "Locuinte"},
        {"CMIesiti", "CerereID, rowid", nullptr, {"MembruID"}, "Membri iesiti"},
        {"Anchete", "AnchetaID", "AnchetaID", {}, "Anchete"},
        {"Dispozitii", "DispozitieID", "DispozitieID", {"BeneficiarID"}, "Dispozitii"},
        {"Adeverinte", "AdevID", "AdevID", {"MembruID"}, "Adeverinte"},
        {"IstoricCereri", "CerereID, rowid", nullptr, {}, "Istoric cereri"},
    };
    return t;
}

// The person a column names: nothing for NULL and 0 (no person), the key
// otherwise; a value that is no whole number is an error (nullopt twice).
std::optional<std::optional<qint64>> persoanaDin(const Row& r, int pozitie)
{
    if (pozitie < 0 || r.value(pozitie).isNull())
        return std::optional<qint64>();
    bool ok = false;
    const qint64 n = r.value(pozitie).toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n == 0 ? std::optional<qint64>() : std::optional<qint64>(n);
}

// A row to write: its statement and values.
struct Scriere {
    const QString* sql;
    Params valori;
};

// The dates of a row kept as their day: "2014-03-01 00:00:00" is stored as "2014-03-01".
void ziuaDatelor(const QString& tabela, const Tabel& t, Params& p)
{
    for (int i = 0; i < t.coloane.size(); ++i) {
        const catalog::Coloana* c = nullptr;
        try {
            c = catalog::TabelaDupaNume(tabela).coloana(t.coloane[i]);
        } catch (const std::out_of_range&) {
        }
        if (!c || c->tip != catalog::Tip::Date)
            continue;
        const QVariant v = p[i].value();
        if (v.typeId() == QMetaType::QString && v.toString().size() > 10)
            p[i] = Param(v.toString().left(10));
    }
}

// NrCerere, DataCerere and the holder's CNP, as one text.
QString semnatura(const QVariant& nrCerere, const QDate& data, const QString& cnp)
{
    return QStringLiteral("%1|%2|%3").arg(nrCerere.toLongLong()).arg(data.toString(Qt::ISODate), cnp.trimmed());
}

// NrCerere, DataCerere and the holder's CNP of every application, as one text each.
QList<QString> semnaturiCereri(const Database& db)
{
    QList<QString> v;
    db.forEach(QStringLiteral("SELECT C.NrCerere, C.DataCerere, M.CNP FROM Cereri AS C "
                              "LEFT JOIN Membrii AS M ON M.MembruID = C.MembruID1"),
               {}, [&](const Row& r) {
                   v << semnatura(r.value(QStringLiteral("NrCerere")), r.date(QStringLiteral("DataCerere")),
                                  r.text(QStringLiteral("CNP")));
               });
    return v;
}

// The rows of the copy written into db, inside the caller's transaction.
// A family (a dossier, its application and every row of the application)
// comes whole or not at all; persons come with the families that use them,
// a person of this register with the same CNP and name is used as it is.
RezultatImport scrie(Database& db, const Database& sursa, const QString& fisier)
{
    RezultatImport rez;
    const Tabel persoane = citeste(db, sursa, Membrii, QStringLiteral("MembruID"));
    const Tabel dosare = citeste(db, sursa, Familii, QStringLiteral("FamilieID"));
    const Tabel cereri = citeste(db, sursa, Cereri, QStringLiteral("CerereID"));
    const Tabel legaturi = citeste(db, sursa, CereriMembrii, QStringLiteral("CerereID, MembruID, rowid"));
    std::vector<Tabel> alte;
    for (const TabelFamilie& tf : tabeleFamilie()) {
        const QString nume = QString::fromLatin1(tf.tabela);
        Tabel t;
        if (sursa.tableExists(nume) && db.tableExists(nume))
            t = citeste(db, sursa, nume, QString::fromLatin1(tf.ordine));
        alte.push_back(std::move(t));
    }

    // An application's state is one of this register's states (the list
    // of states, when it has any): the lists and payments go by it.
    QSet<qint64> stari;
    for (const Row& r : db.query(QStringLiteral("SELECT DataID FROM DateGen WHERE Tip = 1")))
        stari.insert(r.integer(QStringLiteral("DataID")));

    // ---- persons: why each cannot come, or the person of this register it is
    const int kM = persoane.pozitie(cheia(Membrii));
    const int numeM = persoane.pozitie(QStringLiteral("Nume"));
    const int prenumeM = persoane.pozitie(QStringLiteral("Prenume"));
    const int cnpM = persoane.pozitie(QStringLiteral("CNP"));
    const auto text = [](const Row& r, int i) { return i < 0 ? QString() : r.value(i).toString().trimmed(); };
    PersoaneDupaCnp cnpuri(db);
    QHash<qint64, const Row*> persoana;        // old key -> row
    QHash<qint64, QString> persoanaGresita;    // old key -> why it cannot come
    QHash<qint64, qint64> persoanaExistenta;   // old key -> person of this register
    QHash<qint64, qint64> aceeasiPersoana;     // old key -> first person of the file with its CNP
    for (const Row& r : persoane.randuri) {
        const qint64 k = r.value(kM).toLongLong();
        persoana.insert(k, &r);
        if (const std::optional<QString> gresit = randNepermis(persoane, Membrii, r, {cheia(Membrii)})) {
            persoanaGresita.insert(k, *gresit);
            continue;
        }
        const PersoaneDupaCnp::Potrivire p =
            cnpuri.Potriveste(k, text(r, cnpM), text(r, numeM), text(r, prenumeM), QStringLiteral("fisier"));
        switch (p.fel) {
        case PersoaneDupaCnp::Potrivire::Fel::Noua: break;
        case PersoaneDupaCnp::Potrivire::Fel::DinRegistru: persoanaExistenta.insert(k, p.cheie); break;
        case PersoaneDupaCnp::Potrivire::Fel::CaPrima: aceeasiPersoana.insert(k, p.cheie); break;
        case PersoaneDupaCnp::Potrivire::Fel::Refuzata: persoanaGresita.insert(k, p.motiv); break;
        }
    }
    // Why a person a family names cannot come with it, or nothing.
    const auto lipsaPersoana = [&](qint64 k) -> std::optional<QString> {
        if (!persoana.contains(k))
            return QStringLiteral("persoana %1 lipseste").arg(k);
        if (persoanaGresita.contains(k))
            return QStringLiteral("persoana %1: ").arg(k) + persoanaGresita.value(k);
        return std::nullopt;
    };

    // ---- the rows of each application, by its key in the file
    const int kF = dosare.pozitie(cheia(Familii));
    const int kC = cereri.pozitie(cheia(Cereri));
    const int famC = cereri.pozitie(QStringLiteral("FamilieID"));
    const int nrC = cereri.pozitie(QStringLiteral("NrCerere"));
    const int dataC = cereri.pozitie(QStringLiteral("DataCerere"));
    const int stareC = cereri.pozitie(QStringLiteral("Stare"));
    const int titulari[] = {cereri.pozitie(QStringLiteral("MembruID1")), cereri.pozitie(QStringLiteral("MembruID2"))};
    const auto numeCerere = [&](const Row& r) {
        return QStringLiteral("cererea %1 (nr. %2)").arg(caText(r.value(kC)), nrC < 0 ? QStringLiteral("-") : caText(r.value(nrC)));
    };
    QHash<qint64, const Row*> dosar;
    for (const Row& r : dosare.randuri)
        dosar.insert(r.value(kF).toLongLong(), &r);
    QHash<qint64, const Row*> cerereDosar; // dossier key -> its application
    QSet<qint64> cereriFisier;
    for (const Row& r : cereri.randuri) {
        const qint64 f = r.value(famC).toLongLong();
        cereriFisier.insert(r.value(kC).toLongLong());
        if (r.value(famC).isNull() || !dosar.contains(f))
            rez.Omise << numeCerere(r) + QStringLiteral(": dosarul %1 lipseste").arg(caText(r.value(famC)));
        else if (cerereDosar.contains(f))
            rez.Omise << numeCerere(r) + QStringLiteral(": dosarul %1 are deja o cerere").arg(f);
        else
            cerereDosar.insert(f, &r);
    }
    const int cL = legaturi.pozitie(QStringLiteral("CerereID"));
    const int mL = legaturi.pozitie(QStringLiteral("MembruID"));
    QHash<qint64, QList<const Row*>> legaturiCererii;
    for (const Row& r : legaturi.randuri) {
        const qint64 c = r.value(cL).toLongLong();
        if (!cereriFisier.contains(c))
            rez.Omise << QStringLiteral("membrul %1 al cererii %2: cererea %2 lipseste")
                             .arg(caText(r.value(mL)), caText(r.value(cL)));
        else
            legaturiCererii[c] << &r;
    }
    std::vector<QHash<qint64, QList<const Row*>>> alteCererii(alte.size());
    for (std::size_t i = 0; i < alte.size(); ++i) {
        const int c = alte[i].pozitie(QStringLiteral("CerereID"));
        if (c < 0)
            continue;
        QSet<qint64> spuse;
        for (const Row& r : alte[i].randuri) {
            const qint64 k = r.value(c).toLongLong();
            if (cereriFisier.contains(k))
                alteCererii[i][k] << &r;
            else if (!spuse.contains(k)) {
                spuse.insert(k);
                rez.Omise << QStringLiteral("%1 ale cererii %2: cererea %2 lipseste")
                                 .arg(QString::fromLatin1(tabeleFamilie()[i].tabela), caText(r.value(c)));
            }
        }
    }

    // ---- families: each one whole, or left out with why
    const QList<QString> aici = semnaturiCereri(db);
    const QSet<QString> existente(aici.begin(), aici.end());
    struct Familie {
        const Row* dosar;
        const Row* cerere;
        QSet<qint64> persoane;
    };
    std::vector<Familie> familii;
    for (const Row& d : dosare.randuri) {
        const qint64 f = d.value(kF).toLongLong();
        const QString numeDosar = QStringLiteral("dosarul %1").arg(f);
        if (!cerereDosar.contains(f)) {
            rez.Omise << numeDosar + QStringLiteral(": nu are nici o cerere in fisier");
            continue;
        }
        const Row& c = *cerereDosar.value(f);
        const qint64 k = c.value(kC).toLongLong();
        Familie fam{&d, &c, {}};
        // The holder and the partner: a value that is no key is named by the row's check.
        const auto cere = [&](int pozitie) -> std::optional<QString> {
            const std::optional<std::optional<qint64>> p = persoanaDin(c, pozitie);
            if (!p)
                return QStringLiteral("%1: valoarea \"%2\" nu este o persoana")
                    .arg(cereri.coloane[pozitie], caText(c.value(pozitie)));
            if (!*p)
                return std::nullopt;
            if (const std::optional<QString> m = lipsaPersoana(**p))
                return m;
            fam.persoane.insert(**p);
            return std::nullopt;
        };
        std::optional<QString> deCe;
        if (const std::optional<QString> g =
                randNepermis(cereri, Cereri, c,
                             {cheia(Cereri), QStringLiteral("FamilieID"), QStringLiteral("MembruID1"), QStringLiteral("MembruID2")}))
            deCe = *g;
        else if (const std::optional<qint64> s = numar(c, stareC); !stari.isEmpty() && s && !stari.contains(*s))
            deCe = QStringLiteral("Stare: starea %1 nu exista in lista starilor").arg(*s);
        else if (const std::optional<QString> g = randNepermis(dosare, Familii, d, {cheia(Familii)}))
            deCe = numeDosar + QStringLiteral(": ") + *g;
        for (const int t : titulari)
            if (!deCe)
                deCe = cere(t);
        for (const Row* l : legaturiCererii.value(k)) {
            if (deCe)
                break;
            const QString numeMembru = QStringLiteral("membrul %1: ").arg(caText(l->value(mL)));
            if (const std::optional<QString> g = randNepermis(legaturi, CereriMembrii, *l,
                                                              {QStringLiteral("CerereID"), QStringLiteral("MembruID")}))
                deCe = numeMembru + *g;
            else if (const std::optional<std::optional<qint64>> p = persoanaDin(*l, mL); !p || !*p)
                deCe = numeMembru + QStringLiteral("nu este o persoana");
            else if (const std::optional<QString> m = lipsaPersoana(**p))
                deCe = numeMembru + *m;
            else
                fam.persoane.insert(**p);
        }
        for (std::size_t i = 0; i < alte.size() && !deCe; ++i) {
            const TabelFamilie& tf = tabeleFamilie()[i];
            const QString tabela = QString::fromLatin1(tf.tabela);
            QStringList inlocuite{QStringLiteral("CerereID")};
            if (tf.cheie)
                inlocuite << QString::fromLatin1(tf.cheie);
            for (const char* p : tf.persoane)
                inlocuite << QString::fromLatin1(p);
            for (const Row* r : alteCererii[i].value(k)) {
                if (deCe)
                    break;
                if (const std::optional<QString> g = randNepermis(alte[i], tabela, *r, inlocuite)) {
                    deCe = tabela + QStringLiteral(": ") + *g;
                    break;
                }
                for (const char* coloana : tf.persoane) {
                    const std::optional<std::optional<qint64>> p = persoanaDin(*r, alte[i].pozitie(QString::fromLatin1(coloana)));
                    if (!p)
                        deCe = tabela + QStringLiteral(": %1 nu este o persoana").arg(QString::fromLatin1(coloana));
                    else if (!*p)
                        continue;
                    else if (const std::optional<QString> m = lipsaPersoana(**p))
                        deCe = tabela + QStringLiteral(": ") + *m;
                    else
                        fam.persoane.insert(**p);
                    if (deCe)
                        break;
                }
            }
        }
        if (deCe) {
            rez.Omise << QStringLiteral("familia din dosarul %1, ").arg(f) + numeCerere(c) + QStringLiteral(": ") + *deCe;
            continue;
        }
        // Brought by an earlier import of the file (or typed here): the same
        // number, date and holder's CNP.
        const std::optional<std::optional<qint64>> titular = persoanaDin(c, titulari[0]);
        const QString cnpTitular = titular && *titular ? text(*persoana.value(**titular), cnpM) : QString();
        if (existente.contains(semnatura(nrC < 0 ? QVariant() : c.value(nrC),
                                         dataC < 0 ? QDate() : dateFromDb(c.value(dataC)), cnpTitular))) {
            ++rez.Existente;
            continue;
        }
        familii.push_back(std::move(fam));
    }
    if (familii.empty() && rez.Existente > 0)
        return refuz(QStringLiteral("%1 cereri din fisierul %2 exista deja in baza de date (acelasi numar, aceeasi "
                                    "data si acelasi CNP al titularului): fisierul pare importat deja. Nu s-a "
                                    "importat nimic.")
                         .arg(rez.Existente)
                         .arg(nativ(fisier))
                     + listaOmise(rez.Omise));
    {
        // Persons of the file no family brings.
        QSet<qint64> folosite;
        for (const Familie& f : familii)
            for (const qint64 p : f.persoane)
                folosite.insert(aceeasiPersoana.value(p, p));
        for (const Row& r : persoane.randuri) {
            const qint64 k = r.value(kM).toLongLong();
            if (!folosite.contains(aceeasiPersoana.value(k, k)) && !persoanaExistenta.contains(k))
                ++rez.PersoaneNeaduse;
        }
    }

    // ---- new keys, above this register's largest, in the order of the file's
    QHash<qint64, qint64> membru;
    std::vector<Scriere> plan;
    const QString sqlM = persoane.insert(Membrii);
    {
        QSet<qint64> folosite;
        for (const Familie& f : familii)
            for (const qint64 p : f.persoane)
                folosite.insert(p);
        QList<qint64> noi(folosite.begin(), folosite.end());
        std::sort(noi.begin(), noi.end());
        qint64 urmatorul = db.nextKey(Membrii, cheia(Membrii));
        for (const qint64 k : noi) {
            if (persoanaExistenta.contains(k)) {
                membru.insert(k, persoanaExistenta.value(k));
                ++rez.PersoaneExistente;
                continue;
            }
            if (aceeasiPersoana.contains(k))
                continue;
            const qint64 nou = urmatorul++;
            membru.insert(k, nou);
            Params p = valori(*persoana.value(k));
            p[kM] = nou;
            plan.push_back({&sqlM, std::move(p)});
            ++rez.Persoane;
        }
        for (const qint64 k : noi)
            if (aceeasiPersoana.contains(k)) {
                const qint64 prima = aceeasiPersoana.value(k);
                if (!membru.contains(prima)) {
                    // The first of its CNP is brought by no family: it comes for this one.
                    const qint64 nou = urmatorul++;
                    membru.insert(prima, nou);
                    Params p = valori(*persoana.value(prima));
                    p[kM] = nou;
                    plan.push_back({&sqlM, std::move(p)});
                    ++rez.Persoane;
                }
                membru.insert(k, membru.value(prima));
            }
    }
    const auto persoanaNoua = [&](const Row& r, int pozitie) -> Param {
        const std::optional<std::optional<qint64>> p = persoanaDin(r, pozitie);
        if (!p || !*p)
            return Param(r.value(pozitie));
        return Param(membru.value(**p));
    };

    const QString sqlF = dosare.insert(Familii);
    const QString sqlC = cereri.insert(Cereri);
    const QString sqlL = legaturi.insert(CereriMembrii);
    std::vector<QString> sqlAlte;
    std::vector<qint64> cheiAlte;
    for (std::size_t i = 0; i < alte.size(); ++i) {
        const TabelFamilie& tf = tabeleFamilie()[i];
        sqlAlte.push_back(alte[i].coloane.isEmpty() ? QString() : alte[i].insert(QString::fromLatin1(tf.tabela)));
        cheiAlte.push_back(tf.cheie && !alte[i].coloane.isEmpty()
                               ? db.nextKey(QString::fromLatin1(tf.tabela), QString::fromLatin1(tf.cheie))
                               : 0);
    }
    std::vector<Scriere> dosareNoi, cereriNoi, legaturiNoi;
    std::vector<std::vector<Scriere>> alteNoi(alte.size());
    std::vector<int> alteNr(alte.size(), 0);
    const int nrF = dosare.pozitie(QStringLiteral("Nr"));
    const int apF = dosare.pozitie(QStringLiteral("Ap"));
    qint64 familieNoua = std::max(db.nextKey(Familii, cheia(Familii)), db.nextKey(Cereri, cheia(Cereri)));
    for (const Familie& f : familii) {
        const qint64 nou = familieNoua++;
        const qint64 vechi = f.cerere->value(kC).toLongLong();
        Params pd = valori(*f.dosar);
        pd[kF] = nou;
        ziuaDatelor(Familii, dosare, pd);
        dosareNoi.push_back({&sqlF, std::move(pd)});
        ++rez.Dosare;
        if (gol(*f.dosar, nrF))
            ++rez.FaraNrCasa;
        if (gol(*f.dosar, apF))
            ++rez.FaraNrAp;
        Params pc = valori(*f.cerere);
        pc[kC] = nou;
        pc[famC] = nou;
        for (const int t : titulari)
            if (t >= 0)
                pc[t] = persoanaNoua(*f.cerere, t);
        ziuaDatelor(Cereri, cereri, pc);
        cereriNoi.push_back({&sqlC, std::move(pc)});
        ++rez.Cereri;
        for (const Row* l : legaturiCererii.value(vechi)) {
            Params p = valori(*l);
            p[cL] = nou;
            p[mL] = persoanaNoua(*l, mL);
            ziuaDatelor(CereriMembrii, legaturi, p);
            legaturiNoi.push_back({&sqlL, std::move(p)});
            ++rez.Legaturi;
        }
        for (std::size_t i = 0; i < alte.size(); ++i) {
            const TabelFamilie& tf = tabeleFamilie()[i];
            const QString tabela = QString::fromLatin1(tf.tabela);
            for (const Row* r : alteCererii[i].value(vechi)) {
                Params p = valori(*r);
                p[alte[i].pozitie(QStringLiteral("CerereID"))] = nou;
                if (tf.cheie)
                    p[alte[i].pozitie(QString::fromLatin1(tf.cheie))] = cheiAlte[i]++;
                for (const char* coloana : tf.persoane)
                    if (const int poz = alte[i].pozitie(QString::fromLatin1(coloana)); poz >= 0)
                        p[poz] = persoanaNoua(*r, poz);
                ziuaDatelor(tabela, alte[i], p);
                alteNoi[i].push_back({&sqlAlte[i], std::move(p)});
                ++alteNr[i];
            }
        }
    }
    for (std::vector<Scriere>* v : {&dosareNoi, &cereriNoi, &legaturiNoi})
        std::move(v->begin(), v->end(), std::back_inserter(plan));
    for (std::size_t i = 0; i < alte.size(); ++i) {
        std::move(alteNoi[i].begin(), alteNoi[i].end(), std::back_inserter(plan));
        rez.Alte << std::pair<QString, int>(QString::fromLatin1(tabeleFamilie()[i].eticheta), alteNr[i]);
    }

    const int total = static_cast<int>(plan.size());
    std::unique_ptr<Progress> progres =
        ui().progress(QStringLiteral("Se importa persoanele, dosarele si cererile..."), total, QStringLiteral("Import"));
    ScriereBlocuri scriere(db, *progres);
    for (Scriere& s : plan)
        if (!scriere.adauga(*s.sql, std::move(s.valori)))
            return renuntat();
    if (!scriere.incheie(total))
        return renuntat();
    rez.stare = RezultatImport::Stare::Importat;
    return rez;
}

} // namespace

std::optional<QString> RefuzaFisierul(const Database& db, const QString& fisier)
{
    QFile f(fisier);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Fisierul %1 nu poate fi citit: %2").arg(nativ(fisier), f.errorString());
    const QByteArray antet = f.read(16);
    f.close();
    if (antet != QByteArray("SQLite format 3\0", 16))
        return QStringLiteral("Fisierul %1 nu este o baza de date SQLite. Alegeti o baza de date Kestrova105.")
            .arg(nativ(fisier));
    if (QFileInfo(fisier).canonicalFilePath() == QFileInfo(db.file()).canonicalFilePath())
        return QStringLiteral("Fisierul %1 este chiar baza de date in care lucrati. Alegeti baza de date din care "
                              "se importa.")
            .arg(nativ(fisier));
    return std::nullopt;
}

std::optional<QString> ValoareNepermisa(const QString& tabela, const QString& coloana, const QVariant& v)
{
    const catalog::Coloana* c = nullptr;
    try {
        c = catalog::TabelaDupaNume(tabela).coloana(coloana);
    } catch (const std::out_of_range&) {
    }
    if (!c || v.isNull())
        return std::nullopt;
    const QString text = textValoare(v);
    const QString arata = text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
    const auto nepermis = [&](const QString& deCe) {
        return std::optional<QString>(QStringLiteral("%1: valoarea \"%2\" %3").arg(c->nume, arata, deCe));
    };
    if (v.typeId() == QMetaType::QByteArray)
        return nepermis(QStringLiteral("nu este un text sau un numar"));
    switch (c->tip) {
    case catalog::Tip::Boolean:
    case catalog::Tip::Byte:
    case catalog::Tip::Integer:
    case catalog::Tip::Long: {
        // As the program reads them: a whole number, a number with no
        // fraction, or a text of digits; an empty text is no value.
        bool ok = false;
        qint64 n = 0;
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            ok = std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9e15;
            n = static_cast<qint64>(d);
        } else if (text.trimmed().isEmpty()) {
            return std::nullopt;
        } else {
            n = text.trimmed().toLongLong(&ok);
        }
        if (!ok)
            return nepermis(QStringLiteral("nu este un numar intreg"));
        if (n < 0)
            return nepermis(QStringLiteral("nu poate fi negativ"));
        const std::optional<catalog::Interval> i = catalog::IntervalColoana(*c);
        if (i && (n < i->min || n > i->max))
            return nepermis(QStringLiteral("nu este intre %1 si %2").arg(i->min).arg(i->max));
        return std::nullopt;
    }
    case catalog::Tip::Currency:
        try {
            if (currencyFromDb(v) < Currency())
                return nepermis(QStringLiteral("nu poate fi negativa"));
        } catch (const DbError&) {
            return nepermis(QStringLiteral("nu este o suma de bani"));
        }
        return std::nullopt;
    case catalog::Tip::Single:
    case catalog::Tip::Double: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return nepermis(QStringLiteral("nu este un numar"));
        if (d < 0)
            return nepermis(QStringLiteral("nu poate fi negativ"));
        return std::nullopt;
    }
    case catalog::Tip::Date: {
        // ISO text, a time of day after it at most; a year below 1900 is
        // the stored form of no date.
        if (v.typeId() != QMetaType::QString)
            return nepermis(QStringLiteral("nu este o data"));
        const QString t = text.trimmed();
        if (t.isEmpty())
            return std::nullopt;
        const bool ora = t.size() == 10
            || ((t[10] == u' ' || t[10] == u'T') && QTime::fromString(t.mid(11), Qt::ISODate).isValid());
        if (!QDate::fromString(t.left(10), Qt::ISODate).isValid() || !ora)
            return nepermis(QStringLiteral("nu este o data"));
        return std::nullopt;
    }
    case catalog::Tip::Text:
    case catalog::Tip::Memo:
        if (c->marime > 0 && text.size() > c->marime)
            return std::optional<QString>(QStringLiteral("%1: textul \"%2\" are %3 caractere, iar in baza de date incap cel mult %4")
                                              .arg(c->nume, arata)
                                              .arg(text.size())
                                              .arg(c->marime));
        if (!c->permiteGol && text.isEmpty())
            return std::optional<QString>(QStringLiteral("%1: nu poate fi gol").arg(c->nume));
        for (const QChar ch : text)
            if ((ch.unicode() < 0x20 && ch != u'\t' && ch != u'\r' && ch != u'\n') || ch.unicode() == 0x7F) {
                QString aratat = arata;
                for (QChar& x : aratat)
                    if (x.unicode() < 0x20 || x.unicode() == 0x7F)
                        x = u'?';
                return std::optional<QString>(
                    QStringLiteral("%1: textul \"%2\" contine un caracter de control (cod %3)")
                        .arg(c->nume, aratat)
                        .arg(ch.unicode()));
            }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> CopiazaPentruImport(const Database& db, const QString& fisier, const QString& copie)
{
    if (const std::optional<QString> motiv = RefuzaFisierul(db, fisier))
        return motiv;
    // Copied as a reader of it sees it: rows another program has committed,
    // also those still in a log beside the file, and nothing half-written.
    try {
        copyDatabaseFile(fisier, copie);
    } catch (const DbError& e) {
        return QStringLiteral("Fisierul %1 nu poate fi importat: %2").arg(nativ(fisier), e.description());
    }
    // A file that is read-only where it lies (a share, a disc) gives a copy that the upgrade can write.
    QFile::setPermissions(copie, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A damaged file would come in with rows missing: nothing of it is read.
    QStringList probleme;
    try {
        Database c;
        c.open(copie);
        probleme = databaseProblems(c, 5);
    } catch (const DbError& e) {
        probleme << e.description();
    }
    if (!probleme.isEmpty())
        return QStringLiteral("Fisierul %1 este deteriorat si nu poate fi importat. Nu s-a importat nimic.\n"
                              "Verificarea lui a gasit:\n%2")
            .arg(nativ(fisier), probleme.join(u'\n'));
    return std::nullopt;
}

RezultatImport ImportaBaza(Database& db, const QString& fisier)
{
    QTemporaryDir temporar;
    if (!temporar.isValid())
        return refuz(QStringLiteral("Nu s-a putut face copia temporara a fisierului %1: %2")
                         .arg(nativ(fisier), temporar.errorString()));
    const QString copie = temporar.filePath(QStringLiteral("Kestrova105.mdb"));
    if (const std::optional<QString> motiv = CopiazaPentruImport(db, fisier, copie))
        return refuz(*motiv);
    return ImportaCopie(db, copie, fisier);
}

RezultatImport ImportaCopie(Database& db, const QString& copie, const QString& fisier)
{
    // The upgrade works on the copy.
    Database sursa;
    const QString neimportabil = QStringLiteral("Fisierul %1 nu poate fi importat: ").arg(nativ(fisier));
    try {
        sursa.open(copie);
        VerificaTabeleProgram(sursa);
        if (!sursa.tableExists(CereriMembrii))
            return refuz(neimportabil + QStringLiteral("fisierul nu are tabela %1 a programului").arg(CereriMembrii));
        ActualizareSchema(sursa);
    } catch (const DbError& e) {
        return refuz(neimportabil + e.description());
    }

    // The write lock first, then the test of what is here already: of two
    // PCs importing the same file at once the second finds the first one's rows.
    Tranzactie tranzactie(db);
    RezultatImport r = scrie(db, sursa, fisier);
    if (r.stare == RezultatImport::Stare::Importat)
        tranzactie.commit();
    return r;
}

QString MesajImport(const RezultatImport& r)
{
    // The two counts of dossiers without a number read " fara numar de casa"
    // alone when every number was found.
    const auto numar = [](int n) { return n > 0 ? QString::number(n) : QString(); };
    QString text = QStringLiteral("Import terminat.\nPersoane: %1\nDosare: %2\nCereri: %3\nMembri in cereri: %4\n")
                       .arg(r.Persoane)
                       .arg(r.Dosare)
                       .arg(r.Cereri)
                       .arg(r.Legaturi);
    if (r.Venituri > 0)
        text += QStringLiteral("Venituri: %1\n").arg(r.Venituri);
    for (const auto& [fel, n] : r.Alte)
        text += QStringLiteral("%1: %2\n").arg(fel).arg(n);
    if (r.PersoaneExistente > 0)
        text += QStringLiteral("Persoane care erau deja in registru (acelasi CNP si nume): %1\n").arg(r.PersoaneExistente);
    if (r.Existente > 0)
        text += QStringLiteral("Familii care erau deja in registru, lasate asa cum sunt: %1\n").arg(r.Existente);
    if (r.PersoaneNeaduse > 0)
        text += QStringLiteral("Persoane din fisier fara familie importata: %1\n").arg(r.PersoaneNeaduse);
    text += numar(r.FaraNrCasa) + QStringLiteral(" fara numar de casa\n");
    text += numar(r.FaraNrAp) + QStringLiteral(" fara numar apartament");
    if (!r.NumereSchimbate.isEmpty()) {
        text += QStringLiteral("\n\nNumere de dosar deja folosite, inlocuite cu numere noi la dosar si la cerere: %1")
                    .arg(r.NumereSchimbate.size());
        for (const RezultatImport::NumarSchimbat& n : r.NumereSchimbate)
            text += QStringLiteral("\n- %1: %2 -> %3").arg(n.familie).arg(n.vechi).arg(n.nou);
    }
    return text + listaOmise(r.Omise);
}

namespace {

void arata(const RezultatImport& r)
{
    switch (r.stare) {
    case RezultatImport::Stare::Refuzat:
        ui().message(r.motiv, MsgIcon::Warning);
        break;
    case RezultatImport::Stare::Renuntat:
        ui().message(QStringLiteral("Importul a fost oprit. Nu s-a importat nimic."));
        break;
    case RezultatImport::Stare::Importat:
        ui().message(MesajImport(r), MsgIcon::Information);
        break;
    }
}

} // namespace

bool ImportDinAltaBaza()
{
    // Shows the outcome; true for a committed import.
    const auto arataImport = [](const RezultatImport& r) {
        arata(r);
        return r.stare == RezultatImport::Stare::Importat;
    };
    try {
        // The foreign register's tables brought into this database file.
        if (AreTabeleStraine(BD())) {
            const std::optional<QString> lipsa = LipsuriStraine(BD());
            // The count reads the whole foreign register: seconds for a large one.
            MarimeStraina marime;
            if (!lipsa && !CuAsteptare([&] {
                    marime = NumaraStrain(BD());
                    return true;
                }))
                return false;
            const Answer a = ui().ask(
                QStringLiteral("Baza de date contine tabelele dbo_ ale unui registru strain")
                    + (lipsa ? QStringLiteral(", dar incomplete.\n") + *lipsa
                             : QStringLiteral(": ") + IntrebareStrain(marime))
                    + QStringLiteral("\n\nImportati registrul strain?\nDa: se importa acum.\nNu: alegeti o alta baza "
                                     "de date din care se importa."),
                MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Import"));
            if (a == Answer::Yes) {
                return arataImport(ImportaRegistruStrain(BD()));
            }
            if (a != Answer::No)
                return false;
        }

        const QString fisier = ui().chooseOpenFile(QStringLiteral("Alegeti baza de date din care se importa"), setari().CaleBD,
                                                   QStringLiteral("Baze de date (*.mdb *.db);;Toate fisierele (*)"));
        if (fisier.isEmpty())
            return false;
        QTemporaryDir temporar;
        if (!temporar.isValid()) {
            arata(refuz(QStringLiteral("Nu s-a putut face copia temporara a fisierului %1: %2")
                            .arg(nativ(fisier), temporar.errorString())));
            return false;
        }
        const QString copie = temporar.filePath(QStringLiteral("Kestrova105.mdb"));
        if (const std::optional<QString> motiv = CopiazaPentruImport(BD(), fisier, copie)) {
            arata(refuz(*motiv));
            return false;
        }
        std::optional<MarimeStraina> strain;
        {
            Database c;
            c.open(copie);
            if (AreTabeleStraine(c)) {
                if (const std::optional<QString> lipsa = LipsuriStraine(c)) {
                    arata(refuz(*lipsa));
                    return false;
                }
                if (!CuAsteptare([&] {
                        strain = NumaraStrain(c, SchemaPrincipala, &BD());
                        return true;
                    }))
                    return false;
            }
        }
        if (!strain)
            return arataImport(ImportaCopie(BD(), copie, fisier));
        if (ui().yesNo(QStringLiteral("Fisierul %1 contine tabelele dbo_ ale unui registru strain: ").arg(nativ(fisier))
                           + IntrebareStrain(*strain) + QStringLiteral("\n\nImportati registrul strain?"),
                       MsgIcon::Question, QStringLiteral("Import")))
            return arataImport(ImportaRegistruStrainDinCopie(BD(), copie, fisier));
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
    return false;
}

} // namespace kestrova
