#include "reference/importbd.h"
#include "reference/mersimport.h"
#include "reference/importstrain.h"
#include "reference/importmesaje.h"
#include "reference/importverificare.h"
#include "reference/persoanecnp.h"

#include "core/asteptare.h"
#include "core/bd/catalog.h"
#include "core/bd/createbd.h"
#include "core/globals.h"
#include "platform/db/dataiso.h"
#include "platform/db/fisiere.h"
#include "platform/ui/redamemoria.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>


namespace kestrova {

namespace {

const QString Membrii = QStringLiteral("Membrii");
const QString Familii = QStringLiteral("Familii");
const QString Cereri = QStringLiteral("Cereri");
const QString CereriMembrii = QStringLiteral("CereriMembrii");

// The schema under which the copy is attached to the database while its rows are written.
const QString SchemaCopie = QStringLiteral("copie_import");

QString nativ(const QString& fisier)
{
    return QDir::toNativeSeparators(QFileInfo(fisier).absoluteFilePath());
}

QString caText(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("-") : TextValoare(v);
}

// Whether a dossier's or application's number of the file is none: NULL, an
// empty text or 0. It is written as 0, the register's "no number", and said.
bool faraNumar(const QVariant& v)
{
    if (v.isNull())
        return true;
    const QString t = TextValoare(v).trimmed();
    return t.isEmpty() || t == QStringLiteral("0");
}
// A number of the file as the clerk finds it on the dossier: "nr. 12", or
// "fara numar".
QString numarFisier(const QVariant& v)
{
    if (faraNumar(v))
        return QStringLiteral("fara numar");
    const QString t = TextValoare(v).trimmed();
    return QStringLiteral("nr. ") + TextInMesaj(t);
}

// The stages of the import on the progress window, after PasVerificat.
constexpr int PasActualizat = 200;
constexpr int PasCitit = 500;
constexpr int PasPlanificat = 550;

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

// One table of the copy as the import takes it: the columns it has here
// too, each with its column of the catalogue, looked up once.
struct Tabel {
    QString nume;
    QStringList coloane;
    std::vector<const catalog::Coloana*> catalog; // nullptr: a column the catalogue does not know

    bool gol() const { return coloane.isEmpty(); }
    int pozitie(const QString& coloana) const
    {
        for (int i = 0; i < coloane.size(); ++i)
            if (coloane[i].compare(coloana, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    // The positions of the columns named, for randNepermis to pass over.
    std::vector<bool> fara(const QStringList& nume) const
    {
        std::vector<bool> v(coloane.size(), false);
        for (int i = 0; i < coloane.size(); ++i)
            v[i] = nume.contains(coloane[i], Qt::CaseInsensitive);
        return v;
    }
};

Tabel tabel(const Database& db, const Database& sursa, const QString& nume)
{
    Tabel t;
    t.nume = nume;
    if (!sursa.tableExists(nume) || !db.tableExists(nume))
        return t;
    t.coloane = coloaneComune(db, sursa, nume);
    for (const QString& c : t.coloane)
        t.catalog.push_back(ColoanaCatalog(nume, c));
    return t;
}

// A key as the file holds it (0 for what is no number).
qint64 cheieDin(const RowView& r, int i)
{
    return i < 0 ? 0 : r.value(i).toLongLong();
}

// Every row of the table, in `ordine`, handed to `fa` as it is read.
void citeste(const Database& sursa, const Tabel& t, const QString& ordine,
             const std::function<void(const RowView&)>& fa)
{
    QStringList nume;
    for (const QString& c : t.coloane)
        nume << Database::quoteName(c);
    sursa.forEachRow(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                         .arg(nume.join(QStringLiteral(", ")), Database::quoteName(t.nume), ordine),
                     {}, fa);
}

std::optional<QString> randNepermis(const Tabel& t, const RowView& r, const std::vector<bool>& fara)
{
    for (int i = 0; i < t.coloane.size(); ++i) {
        if (fara[i] || !t.catalog[i])
            continue;
        const RowView::Storage s = r.storage(i);
        if (s == RowView::Storage::Null || SigurPermisa(*t.catalog[i], r, i, s))
            continue;
        if (std::optional<QString> m = ValoareNepermisaIn(t.catalog[i], r.value(i)))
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

// The person a value names: nothing for NULL and 0 (no person), the key
// otherwise; a value that is no whole number is an error (nullopt twice).
std::optional<std::optional<qint64>> persoanaDin(const QVariant& v)
{
    if (v.isNull())
        return std::optional<qint64>();
    bool ok = false;
    const qint64 n = v.typeId() == QMetaType::LongLong ? (ok = true, v.toLongLong()) : v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n == 0 ? std::optional<qint64>() : std::optional<qint64>(n);
}

// NrCerere, DataCerere and the holder's CNP, as one text.
QString semnatura(const QVariant& nrCerere, const QDate& data, const QString& cnp)
{
    return QStringLiteral("%1|%2|%3").arg(nrCerere.toLongLong()).arg(data.toString(Qt::ISODate), cnp.trimmed());
}

// NrCerere, DataCerere and the holder's CNP of every application, as one
// text each: as the application holds them, and, for an application an
// import brought, as the other register held them (a new number it got
// here, or a change made here since, leaves it known).
QSet<QString> semnaturiCereri(const Database& db)
{
    QSet<QString> v;
    db.forEachRow(QStringLiteral("SELECT C.NrCerere, C.DataCerere, M.CNP FROM Cereri AS C "
                                 "LEFT JOIN Membrii AS M ON M.MembruID = C.MembruID1 "
                                 "UNION ALL SELECT NrCerere, DataCerere, CNP FROM CereriImportate"),
                  {}, [&](const RowView& r) { v.insert(semnatura(r.value(0), r.date(1), r.text(2))); });
    return v;
}

// Where a fault of a family was found, in the order the family is looked
// at: the application's values, its state, the dossier's values, the holder,
// the partner, the member links row by row, then each table of the family
// row by row; in a row its values before the persons it names. The first
// fault in that order is the one the clerk is told.
struct Loc {
    int etapa = std::numeric_limits<int>::max();
    qint64 rand = 0;
    int parte = 0;
    auto operator<=>(const Loc&) const = default;
};
constexpr int EtapaCerere = 1, EtapaStare = 2, EtapaDosar = 3, EtapaTitular = 4, EtapaLegaturi = 6, EtapaAlte = 10;

struct Problema {
    Loc loc;
    QString text;
    bool are() const { return loc.etapa != std::numeric_limits<int>::max(); }
    void retine(const Loc& l, const QString& t)
    {
        if (l < loc) {
            loc = l;
            text = t;
        }
    }
};

// A person of the file: what the import knows of it once the file is read.
struct PersoanaFisier {
    qint64 cheie = 0;
    std::optional<QString> gresit; // why it cannot come
    QString cnp, nume, prenume;    // trimmed
    std::optional<qint64> existenta; // the person of this register it is (same CNP and name)
    int aceeasi = -1;                // the first person of the file with its CNP and name
};

// The application of one dossier of the file.
struct CerereFisier {
    qint64 cheie = 0;
    qint64 dosar = 0;
    QVariant nr;
    QDate data;
    std::optional<qint64> stare;
    std::optional<qint64> titular;
    Problema problema;
    int membri = 0; // its member links in the file
    bool inclusa = false;
};

struct DosarFisier {
    qint64 cheie = 0;
    qint64 nrDosar = 0;
    QVariant nr; // as the file holds it
    QString strada; // of the address, for a dossier named alone
    bool faraNr = false, faraAp = false;
    std::optional<QString> gresit;
};

// A person that a row of an application names, and where.
struct Referinta {
    int cerere; // index in the applications
    Loc loc;
    qint64 persoana;
    QString eticheta; // before the fault's text; a member link's is made when needed
};

// What an application of a family is known by at the next import of the
// file (semnaturiCereri).
struct Semnatura {
    qint64 nr;
    QDate data;
    QString cnp;
};

// One statement that copies the rows of a table from the copy, over the new
// keys from `prima` to `ultima`.
struct PasCopiere {
    QString sql;
    qint64 prima, ultima;  // the new keys the statement goes over
    bool areCheie = false; // the table has its own key, drawn anew:
    qint64 cheie = 0;      // the next one
    int* numar = nullptr;  // the count of the rows written
};

// The rows of the copy written into db, inside the caller's transaction.
// A family (a dossier, its application and every row of the application)
// comes whole or not at all; persons come with the families that use them,
// a person of this register with the same CNP and name is used as it is.
class Import {
public:
    Import(Database& db, Mers& mers) : m_db(db), m_mers(mers) {}

    // Reads the copy: every table once, keeping only what decides the families.
    void citesteCopia(const Database& sursa);
    // Decides the families and writes them from the copy attached as
    // SchemaCopie, inside the caller's transaction; or, `doarNumara`, only
    // decides them and tells which numbers would change and which decisions
    // share a number (NumereSchimbate, DispozitiiComune, Cereri), writing
    // nothing and leaving the import as it was read.
    RezultatImport scrie(const QString& fisier, bool doarNumara = false);

private:
    std::optional<QString> lipsaPersoana(qint64 k) const
    {
        const auto it = m_persoana.constFind(k);
        if (it == m_persoana.constEnd())
            return QStringLiteral("persoana %1 lipseste").arg(k);
        if (const std::optional<QString>& g = m_persoane[*it].gresit)
            return QStringLiteral("persoana %1: ").arg(k) + *g;
        return std::nullopt;
    }
    // The holder's name as the file holds it, or nothing.
    QString numeTitular(const std::optional<qint64>& titular) const
    {
        const auto it = titular ? m_persoana.constFind(*titular) : m_persoana.constEnd();
        if (it == m_persoana.constEnd())
            return {};
        const PersoanaFisier& p = m_persoane[*it];
        return TextInMesaj((p.nume + u' ' + p.prenume).trimmed());
    }
    // A family as the clerk finds it in the other register: its dossier's
    // and application's numbers and its holder, never the file's keys.
    QString numeFamilie(const CerereFisier& c) const
    {
        const auto d = m_dosar.constFind(c.dosar);
        const QString titular = numeTitular(c.titular);
        return QStringLiteral("familia din dosarul %1, cererea %2")
                   .arg(numarFisier(d == m_dosar.constEnd() ? QVariant() : m_dosare[*d].nr), numarFisier(c.nr))
            + (titular.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(titular));
    }
    void citestePersoane(const Database& sursa);
    void citesteDosare(const Database& sursa);
    void citesteCereri(const Database& sursa);
    void citesteLegaturi(const Database& sursa);
    void citesteAlte(const Database& sursa, std::size_t i);
    void verificaPersoanele();
    std::optional<QString> verificaFamiliile(const QString& fisier, std::vector<int>& familii,
                                             std::vector<Semnatura>& semnaturi);
    std::vector<qint64> planificaNumerele(const std::vector<int>& familii);
    RezultatImport numara(const std::vector<int>& familii, const std::vector<qint64>& numereNoi);
    qint64 planificaPersoanele();
    qint64 planificaFamiliile(const std::vector<int>& familii, const std::vector<qint64>& numereNoi);
    std::vector<PasCopiere> pasiDeCopiere(qint64 primaPersoana, qint64 primaFamilie, qint64 nrFamilii);
    void copiaza(std::vector<PasCopiere>& pasi);
    void noteazaSemnaturile(const std::vector<Semnatura>& semnaturi, qint64 primaFamilie);
    void dispozitiiComune(qint64 familii);
    std::optional<QString> inAltaCerere(const CerereFisier& c, int index, const std::vector<std::vector<qint64>>& membri,
                                        PersoaneInCereri& inCereri) const;
    std::vector<std::array<qint64, 5>> numereFamilii(const std::vector<int>& familii, const std::vector<qint64>& noi,
                                                     qint64 prima) const;
    void randCitit()
    {
        ++m_citite;
        m_mers.intre(PasActualizat, PasCitit, m_citite, m_deCitit);
    }

    Database& m_db;
    Mers& m_mers;
    RezultatImport m_rez;
    qint64 m_citite = 0, m_deCitit = 0;

    Tabel m_tPersoane, m_tDosare, m_tCereri, m_tLegaturi;
    std::vector<Tabel> m_tAlte;
    std::vector<PersoanaFisier> m_persoane; // by key
    QHash<qint64, int> m_persoana;
    std::vector<DosarFisier> m_dosare; // by key
    QHash<qint64, int> m_dosar;
    std::vector<CerereFisier> m_cereri; // one per dossier, by key
    QHash<qint64, int> m_cerere;        // application key -> index, for the applications of m_cereri
    QSet<qint64> m_cereriFisier;        // every application key of the file
    QHash<qint64, int> m_cerereDosar;   // dossier key -> its application
    std::vector<Referinta> m_referinte;
};

void Import::citesteCopia(const Database& sursa)
{
    m_tPersoane = tabel(m_db, sursa, Membrii);
    m_tDosare = tabel(m_db, sursa, Familii);
    m_tCereri = tabel(m_db, sursa, Cereri);
    m_tLegaturi = tabel(m_db, sursa, CereriMembrii);
    for (const TabelFamilie& tf : tabeleFamilie())
        m_tAlte.push_back(tabel(m_db, sursa, QString::fromLatin1(tf.tabela)));
    for (const Tabel* t : {&m_tPersoane, &m_tDosare, &m_tCereri, &m_tLegaturi})
        m_deCitit += sursa.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Database::quoteName(t->nume))).toLongLong();
    for (const Tabel& t : m_tAlte)
        if (!t.gol())
            m_deCitit += sursa.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Database::quoteName(t.nume))).toLongLong();

    m_mers.eticheta(QStringLiteral("Se citesc familiile din fisier..."));
    // The window is told after each table as well.
    const auto citit = [&] { m_mers.intre(PasActualizat, PasCitit, m_citite, m_deCitit, true); };
    citestePersoane(sursa);
    citit();
    citesteDosare(sursa);
    citit();
    citesteCereri(sursa);
    citit();
    citesteLegaturi(sursa);
    citit();
    for (std::size_t i = 0; i < m_tAlte.size(); ++i) {
        citesteAlte(sursa, i);
        citit();
    }
    m_mers.la(PasCitit, true);
}

void Import::citestePersoane(const Database& sursa)
{
    const int k = m_tPersoane.pozitie(cheia(Membrii));
    const int nume = m_tPersoane.pozitie(QStringLiteral("Nume"));
    const int prenume = m_tPersoane.pozitie(QStringLiteral("Prenume"));
    const int cnp = m_tPersoane.pozitie(QStringLiteral("CNP"));
    const std::vector<bool> fara = m_tPersoane.fara({cheia(Membrii)});
    const auto text = [](const RowView& r, int i) { return i < 0 ? QString() : r.text(i).trimmed(); };
    citeste(sursa, m_tPersoane, Database::quoteName(cheia(Membrii)), [&](const RowView& r) {
        PersoanaFisier p;
        p.cheie = cheieDin(r, k);
        p.gresit = randNepermis(m_tPersoane, r, fara);
        p.cnp = text(r, cnp);
        p.nume = text(r, nume);
        p.prenume = text(r, prenume);
        m_persoana.insert(p.cheie, static_cast<int>(m_persoane.size()));
        m_persoane.push_back(std::move(p));
        randCitit();
    });
}

void Import::citesteDosare(const Database& sursa)
{
    const int k = m_tDosare.pozitie(cheia(Familii));
    const int nr = m_tDosare.pozitie(QStringLiteral("Nr"));
    const int ap = m_tDosare.pozitie(QStringLiteral("Ap"));
    const int nrDosar = m_tDosare.pozitie(QStringLiteral("NrDosar"));
    const int strada = m_tDosare.pozitie(QStringLiteral("Strada"));
    const std::vector<bool> fara = m_tDosare.fara({cheia(Familii)});
    const auto gol = [](const RowView& r, int i) { return i < 0 || r.text(i).trimmed().isEmpty(); };
    citeste(sursa, m_tDosare, Database::quoteName(cheia(Familii)), [&](const RowView& r) {
        DosarFisier d;
        d.cheie = cheieDin(r, k);
        d.nrDosar = cheieDin(r, nrDosar);
        d.nr = nrDosar < 0 ? QVariant() : r.value(nrDosar);
        d.strada = strada < 0 ? QString() : r.text(strada).trimmed();
        d.faraNr = gol(r, nr);
        d.faraAp = gol(r, ap);
        d.gresit = randNepermis(m_tDosare, r, fara);
        m_dosar.insert(d.cheie, static_cast<int>(m_dosare.size()));
        m_dosare.push_back(std::move(d));
        randCitit();
    });
}

void Import::citesteCereri(const Database& sursa)
{
    const Tabel& t = m_tCereri;
    const int k = t.pozitie(cheia(Cereri));
    const int fam = t.pozitie(QStringLiteral("FamilieID"));
    const int nr = t.pozitie(QStringLiteral("NrCerere"));
    const int data = t.pozitie(QStringLiteral("DataCerere"));
    const int stare = t.pozitie(QStringLiteral("Stare"));
    const int titulari[] = {t.pozitie(QStringLiteral("MembruID1")), t.pozitie(QStringLiteral("MembruID2"))};
    const std::vector<bool> fara =
        t.fara({cheia(Cereri), QStringLiteral("FamilieID"), QStringLiteral("MembruID1"), QStringLiteral("MembruID2")});
    citeste(sursa, t, Database::quoteName(cheia(Cereri)), [&](const RowView& r) {
        randCitit();
        const qint64 cheie = cheieDin(r, k);
        m_cereriFisier.insert(cheie);
        const qint64 f = cheieDin(r, fam);
        // An application that no dossier takes: a family left out, named by
        // its number and its holder.
        const auto omisa = [&](const QString& deCe) {
            std::optional<qint64> titular;
            if (titulari[0] >= 0)
                if (const std::optional<std::optional<qint64>> p = persoanaDin(r.value(titulari[0])); p && *p)
                    titular = **p;
            const QString nume = numeTitular(titular);
            m_rez.Omise << QStringLiteral("cererea %1").arg(numarFisier(nr < 0 ? QVariant() : r.value(nr)))
                    + (nume.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(nume)) + QStringLiteral(": ") + deCe;
            ++m_rez.FamiliiOmise;
        };
        if (fam < 0 || r.isNull(fam) || !m_dosar.contains(f)) {
            omisa(QStringLiteral("dosarul ei lipseste din fisier"));
            return;
        }
        if (m_cerereDosar.contains(f)) {
            omisa(QStringLiteral("dosarul ei are deja o cerere in fisier (%1)").arg(numeFamilie(m_cereri[m_cerereDosar.value(f)])));
            return;
        }
        CerereFisier c;
        c.cheie = cheie;
        c.dosar = f;
        c.nr = nr < 0 ? QVariant() : r.value(nr);
        c.data = data < 0 ? QDate() : r.date(data);
        if (stare >= 0 && !r.isNull(stare))
            c.stare = r.value(stare).toLongLong();
        if (const std::optional<QString> g = randNepermis(t, r, fara))
            c.problema.retine({EtapaCerere, 0, 0}, *g);
        const int index = static_cast<int>(m_cereri.size());
        // The holder and the partner: a value that is no key is named by the row's check.
        for (int j = 0; j < 2; ++j) {
            if (titulari[j] < 0)
                continue;
            const std::optional<std::optional<qint64>> p = persoanaDin(r.value(titulari[j]));
            const Loc loc{EtapaTitular + j, 0, 0};
            if (!p)
                c.problema.retine(loc, QStringLiteral("%1: valoarea \"%2\" nu este o persoana")
                                           .arg(t.coloane[titulari[j]], caText(r.value(titulari[j]))));
            else if (*p)
                m_referinte.push_back({index, loc, **p, {}});
            if (j == 0 && p && *p)
                c.titular = **p;
        }
        m_cerereDosar.insert(f, index);
        m_cerere.insert(cheie, index);
        m_cereri.push_back(std::move(c));
    });
}

void Import::citesteLegaturi(const Database& sursa)
{
    const Tabel& t = m_tLegaturi;
    const int c = t.pozitie(QStringLiteral("CerereID"));
    const int m = t.pozitie(QStringLiteral("MembruID"));
    const std::vector<bool> fara = t.fara({QStringLiteral("CerereID"), QStringLiteral("MembruID")});
    qint64 rand = 0;
    citeste(sursa, t, QStringLiteral("CerereID, MembruID, rowid"), [&](const RowView& r) {
        randCitit();
        ++rand;
        const qint64 k = cheieDin(r, c);
        const QVariant membru = m < 0 ? QVariant() : r.value(m);
        if (!m_cereriFisier.contains(k)) {
            m_rez.Omise << QStringLiteral("membrul %1 al cererii %2: cererea %2 lipseste")
                               .arg(caText(membru), caText(r.value(c)));
            return;
        }
        const auto it = m_cerere.constFind(k);
        if (it == m_cerere.constEnd())
            return;
        CerereFisier& cerere = m_cereri[*it];
        ++cerere.membri;
        const auto eticheta = [&] { return QStringLiteral("membrul %1: ").arg(caText(membru)); };
        if (const std::optional<QString> g = randNepermis(t, r, fara)) {
            cerere.problema.retine({EtapaLegaturi, rand, 0}, eticheta() + *g);
            return;
        }
        const std::optional<std::optional<qint64>> p = persoanaDin(membru);
        if (!p || !*p)
            cerere.problema.retine({EtapaLegaturi, rand, 1}, eticheta() + QStringLiteral("nu este o persoana"));
        else
            // A key read as a number is told as that number (the usual case: no text kept).
            m_referinte.push_back(
                {*it, {EtapaLegaturi, rand, 2}, **p, membru.typeId() == QMetaType::LongLong ? QString() : eticheta()});
    });
}

void Import::citesteAlte(const Database& sursa, std::size_t i)
{
    const Tabel& t = m_tAlte[i];
    const TabelFamilie& tf = tabeleFamilie()[i];
    const int c = t.pozitie(QStringLiteral("CerereID"));
    if (t.gol() || c < 0)
        return;
    QStringList inlocuite{QStringLiteral("CerereID")};
    if (tf.cheie)
        inlocuite << QString::fromLatin1(tf.cheie);
    std::vector<int> persoane;
    for (const char* p : tf.persoane) {
        inlocuite << QString::fromLatin1(p);
        persoane.push_back(t.pozitie(QString::fromLatin1(p)));
    }
    const std::vector<bool> fara = t.fara(inlocuite);
    const int etapa = EtapaAlte + static_cast<int>(i);
    const QString eticheta = t.nume + QStringLiteral(": ");
    QSet<qint64> spuse;
    qint64 rand = 0;
    citeste(sursa, t, QString::fromLatin1(tf.ordine), [&](const RowView& r) {
        randCitit();
        ++rand;
        const qint64 k = cheieDin(r, c);
        if (!m_cereriFisier.contains(k)) {
            if (!spuse.contains(k)) {
                spuse.insert(k);
                m_rez.Omise << QStringLiteral("%1 ale cererii %2: cererea %2 lipseste").arg(t.nume, caText(r.value(c)));
            }
            return;
        }
        const auto it = m_cerere.constFind(k);
        if (it == m_cerere.constEnd())
            return;
        CerereFisier& cerere = m_cereri[*it];
        if (const std::optional<QString> g = randNepermis(t, r, fara)) {
            cerere.problema.retine({etapa, rand, 0}, eticheta + *g);
            return;
        }
        for (std::size_t j = 0; j < persoane.size(); ++j) {
            if (persoane[j] < 0)
                continue;
            const Loc loc{etapa, rand, 1 + static_cast<int>(j)};
            const std::optional<std::optional<qint64>> p = persoanaDin(r.value(persoane[j]));
            if (!p) {
                cerere.problema.retine(loc, eticheta + QStringLiteral("%1 nu este o persoana").arg(QString::fromLatin1(tf.persoane[j])));
                return;
            }
            if (*p)
                m_referinte.push_back({*it, loc, **p, eticheta});
        }
    });
}

// The statement that copies the rows of one table from the copy for the
// new keys from ? to ?: `din` joins the copy's table (as s) to the keys (as
// h), `coloana` gives the value of each column written.
QString copiere(const Tabel& t, const QString& din, const std::function<QString(int)>& coloana, const QString& ordine)
{
    QStringList nume, valori;
    for (int i = 0; i < t.coloane.size(); ++i) {
        nume << Database::quoteName(t.coloane[i]);
        valori << coloana(i);
    }
    return QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4 WHERE h.nou BETWEEN ? AND ? ORDER BY %5")
        .arg(Database::quoteName(t.nume), nume.join(QStringLiteral(", ")), valori.join(QStringLiteral(", ")), din, ordine);
}

// A column of the copy as it is written: a date kept as its day
// ("2014-03-01 00:00:00" is stored as "2014-03-01"), any other value as it is.
QString valoare(const Tabel& t, int i)
{
    const QString c = QStringLiteral("s.") + Database::quoteName(t.coloane[i]);
    if (t.catalog[i] && t.catalog[i]->tip == catalog::Tip::Date)
        return QStringLiteral("CASE WHEN typeof(%1) = 'text' AND length(%1) > 10 THEN substr(%1, 1, 10) ELSE %1 END").arg(c);
    return c;
}

// A column naming a person, as it is written: the person's key here; NULL,
// 0 and what is no key stay as they are.
QString persoana(const Tabel& t, int i)
{
    const QString c = QStringLiteral("s.") + Database::quoteName(t.coloane[i]);
    return QStringLiteral("COALESCE((SELECT m.nou FROM temp.import_persoane AS m WHERE m.vechi = "
                          "(CASE typeof(%1) WHEN 'integer' THEN %1 ELSE CAST(trim(%1) AS INTEGER) END)), %1)")
        .arg(c);
}

// A dossier's or application's number as it is written: the new one the
// family got (column `nou` of the keys, 0 for none), or the file's.
// A number the file does not hold (NULL, an empty text) is written as 0.
QString numarNou(const Tabel& t, int i, const char* nou)
{
    const QString v = valoare(t, i);
    return QStringLiteral("COALESCE(NULLIF(h.%1, 0), CASE WHEN %2 IS NULL OR trim(%2) = '' THEN 0 ELSE %2 END)")
        .arg(QString::fromLatin1(nou), v);
}

// Rows of numbers written a block at a time: the values bound are never all made at once.
template <std::size_t N>
void scrieNumere(Database& db, const QString& sql, const std::vector<std::array<qint64, N>>& randuri)
{
    constexpr std::size_t Bloc = 5000;
    QList<Params> bloc;
    for (std::size_t i = 0; i < randuri.size(); i += Bloc) {
        bloc.clear();
        for (std::size_t j = i; j < std::min(randuri.size(), i + Bloc); ++j) {
            Params p;
            for (const qint64 n : randuri[j])
                p << n;
            bloc << p;
        }
        db.execMany(sql, bloc);
    }
}

// Whether the column is the table's row id (its one INTEGER PRIMARY KEY):
// a row written without it gets the largest plus one.
bool cheieRand(const Database& db, const QString& tabela, const QString& coloana)
{
    int chei = 0;
    bool aCheie = false;
    for (const ColumnInfo& c : db.columns(tabela))
        if (c.primaryKey) {
            ++chei;
            aCheie = aCheie
                || (c.name.compare(coloana, Qt::CaseInsensitive) == 0 && c.type.compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0);
        }
    return chei == 1 && aCheie;
}

// How many families (or persons) one copying statement takes: a fraction of
// a second of work, after which the progress window is told.
constexpr qint64 FamiliiPeBloc = 2000;

// The rows of temp.import_cereri: each family's new key from `prima` on,
// its keys in the file and its new numbers (0: the file's own).
std::vector<std::array<qint64, 5>> Import::numereFamilii(const std::vector<int>& familii, const std::vector<qint64>& noi,
                                                         qint64 prima) const
{
    std::vector<std::array<qint64, 5>> randuri;
    randuri.reserve(familii.size());
    for (std::size_t k = 0; k < familii.size(); ++k) {
        const CerereFisier& c = m_cereri[familii[k]];
        const DosarFisier& d = m_dosare[m_dosar.value(c.dosar)];
        randuri.push_back({prima + static_cast<qint64>(k), c.cheie, c.dosar, noi[k] > 0 && d.nrDosar > 0 ? noi[k] : 0,
                           noi[k] > 0 && c.nr.toLongLong() > 0 ? noi[k] : 0});
    }
    return randuri;
}

// ---- check: why each person cannot come (the values, the person editor's
// rules, a CNP another name holds), or the person of this register it is.
void Import::verificaPersoanele()
{
    PersoaneDupaCnp cnpuri(m_db);
    QHash<qint64, int> locul; // key in the file -> its place among the persons
    for (int i = 0; i < static_cast<int>(m_persoane.size()); ++i) {
        PersoanaFisier& p = m_persoane[i];
        p.existenta.reset();
        p.aceeasi = -1;
        // As the person editor would save it: names and a valid CNP.
        if (!p.gresit)
            p.gresit = PersoanaNepermisa(p.nume, p.prenume, p.cnp);
        if (p.gresit)
            continue;
        locul.insert(p.cheie, i);
        using Fel = PersoaneDupaCnp::Potrivire::Fel;
        const PersoaneDupaCnp::Potrivire r = cnpuri.Potriveste(p.cheie, p.cnp, p.nume, p.prenume, QStringLiteral("fisier"));
        switch (r.fel) {
        case Fel::Noua: break;
        case Fel::DinRegistru: p.existenta = r.cheie; break;
        case Fel::CaPrima: p.aceeasi = locul.value(r.cheie, -1); break;
        case Fel::Refuzata: p.gresit = r.motiv; break;
        }
    }
}

// ---- check: each family whole, or left out with why; those already here
// counted. The families that come, by their application's index, and what
// each is known by at a later import; or why nothing can come.
std::optional<QString> Import::verificaFamiliile(const QString& fisier, std::vector<int>& familii,
                                                 std::vector<Semnatura>& semnaturi)
{
    RezultatImport& rez = m_rez;
    // An application's state is one of this register's states (the list
    // of states, when it has any): the lists and payments go by it.
    QSet<qint64> stari;
    m_db.forEachRow(QStringLiteral("SELECT DataID FROM DateGen WHERE Tip = 1"), {},
                    [&](const RowView& r) { stari.insert(r.integer(0)); });
    for (const Referinta& r : m_referinte)
        if (const std::optional<QString> m = lipsaPersoana(r.persoana))
            m_cereri[r.cerere].problema.retine(r.loc, (r.eticheta.isNull() && r.loc.etapa == EtapaLegaturi
                                                           ? QStringLiteral("membrul %1: ").arg(r.persoana)
                                                           : r.eticheta)
                                                          + *m);
    const QSet<QString> existente = semnaturiCereri(m_db);
    // The persons of each application's member links, and who is in an
    // application already: one person in one application.
    std::vector<std::vector<qint64>> membri(m_cereri.size());
    for (const Referinta& r : m_referinte)
        if (r.loc.etapa == EtapaLegaturi)
            membri[r.cerere].push_back(r.persoana);
    PersoaneInCereri inCereri(m_db);
    for (const DosarFisier& d : m_dosare) {
        const auto it = m_cerereDosar.constFind(d.cheie);
        if (it == m_cerereDosar.constEnd()) {
            rez.Omise << QStringLiteral("dosarul %1 (strada %2): nu are nici o cerere in fisier")
                             .arg(numarFisier(d.nr), d.strada.isEmpty() ? QStringLiteral("-") : d.strada);
            continue;
        }
        CerereFisier& c = m_cereri[*it];
        c.inclusa = false;
        if (!stari.isEmpty() && c.stare && !stari.contains(*c.stare))
            c.problema.retine({EtapaStare, 0, 0}, QStringLiteral("Stare: starea %1 nu exista in lista starilor").arg(*c.stare));
        if (d.gresit)
            c.problema.retine({EtapaDosar, 0, 0}, QStringLiteral("dosarul: ") + *d.gresit);
        if (c.problema.are()) {
            rez.Omise << numeFamilie(c) + QStringLiteral(": ") + c.problema.text;
            ++rez.FamiliiOmise;
            continue;
        }
        // Brought by an earlier import of the file (or typed here): the same
        // number, date and holder's CNP.
        const QString cnpTitular = c.titular ? m_persoane[m_persoana.value(*c.titular)].cnp : QString();
        if (existente.contains(semnatura(c.nr, c.data, cnpTitular))) {
            ++rez.Existente;
            continue;
        }
        if (const std::optional<QString> deCe = inAltaCerere(c, *it, membri, inCereri)) {
            rez.Omise << numeFamilie(c) + QStringLiteral(": ") + *deCe;
            ++rez.FamiliiOmise;
            continue;
        }
        c.inclusa = true;
        if (faraNumar(d.nr) || faraNumar(c.nr))
            rez.FaraNumar << numeFamilie(c);
        familii.push_back(*it);
        semnaturi.push_back({c.nr.toLongLong(), c.data, cnpTitular.trimmed()});
    }
    if (familii.empty() && rez.Existente == 0)
        return ((m_cereri.empty() && m_dosare.empty()
                          ? QStringLiteral("Fisierul %1 nu contine nici o familie. Nu s-a importat nimic.")
                          : QStringLiteral("Nici o familie din fisierul %1 nu se poate importa. Nu s-a importat nimic."))
                         .arg(nativ(fisier))
                     + ListaFaraNumar(rez.FaraNumar) + ListaOmise(rez.Omise));
    if (familii.empty())
        return (QStringLiteral("%1 din fisierul %2 exista deja in baza de date (acelasi numar, aceeasi "
                                    "data si acelasi CNP al titularului): fisierul pare importat deja. Nu s-a "
                                    "importat nimic.")
                         .arg(Numarat(rez.Existente, QStringLiteral("cerere"), QStringLiteral("cereri")))
                         .arg(nativ(fisier))
                     + ListaOmise(rez.Omise));
    return std::nullopt;
}

// ---- plan: the dossier and application numbers, a taken one giving way to
// a free one (NumereImport); 0 for a family that keeps its own.
std::vector<qint64> Import::planificaNumerele(const std::vector<int>& familii)
{
    NumereImport numere(m_db);
    for (const int i : familii)
        numere.Adauga(m_dosare[m_dosar.value(m_cereri[i].dosar)].nrDosar, m_cereri[i].nr.toLongLong());
    return numere.Imparte(
        [&](std::size_t k) {
            const QString titular = numeTitular(m_cereri[familii[k]].titular);
            return titular.isEmpty() ? QStringLiteral("familia fara titular") : QStringLiteral("familia ") + titular;
        },
        m_rez.NumereSchimbate);
}

// What the import would write, told before the question: the numbers that
// change, the decisions that share a number, nothing written.
RezultatImport Import::numara(const std::vector<int>& familii, const std::vector<qint64>& numereNoi)
{
    // The decisions that share a number and year with the register's:
    // the families' keys as they would be written, nothing else.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_cereri (nou INTEGER PRIMARY KEY, vechi INTEGER NOT NULL, "
                             "dosar INTEGER NOT NULL, nrdosar INTEGER NOT NULL, nrcerere INTEGER NOT NULL)"));
    struct Sterge {
        Database& db;
        ~Sterge()
        {
            try {
                db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.import_cereri"));
            } catch (const DbError&) {
            }
        }
    } sterge{m_db};
    scrieNumere(m_db, QStringLiteral("INSERT INTO temp.import_cereri (nou, vechi, dosar, nrdosar, nrcerere) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                numereFamilii(familii, numereNoi, 1));
    dispozitiiComune(static_cast<qint64>(familii.size()));
    RezultatImport numarat = m_rez;
    numarat.stare = RezultatImport::Stare::Importat; // what would be written
    numarat.Cereri = static_cast<int>(familii.size());
    return numarat;
}

// ---- plan: the persons the families bring, under new keys above this
// register's largest in the order of the file's (temp.import_persoane: every
// person's key here; temp.import_persoane_noi: the new ones). The first new key.
qint64 Import::planificaPersoanele()
{
    RezultatImport& rez = m_rez;
    std::vector<int> folosite;
    {
        std::vector<bool> folosita(m_persoane.size(), false);
        for (const Referinta& r : m_referinte)
            if (m_cereri[r.cerere].inclusa)
                folosita[m_persoana.value(r.persoana)] = true;
        // Persons of the file no family brings.
        std::vector<bool> adusa(m_persoane.size(), false);
        for (std::size_t i = 0; i < m_persoane.size(); ++i)
            if (folosita[i]) {
                folosite.push_back(static_cast<int>(i));
                adusa[m_persoane[i].aceeasi >= 0 ? m_persoane[i].aceeasi : i] = true;
            }
        for (std::size_t i = 0; i < m_persoane.size(); ++i) {
            const PersoanaFisier& p = m_persoane[i];
            if (!adusa[p.aceeasi >= 0 ? p.aceeasi : i] && !p.existenta)
                ++rez.PersoaneNeaduse;
        }
    }
    m_referinte = {};

    // ---- new keys, above this register's largest, in the order of the file's
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_persoane (vechi INTEGER PRIMARY KEY, nou INTEGER NOT NULL)"));
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_persoane_noi (nou INTEGER PRIMARY KEY, vechi INTEGER NOT NULL)"));
    std::vector<std::array<qint64, 2>> harta, noi; // old key, new key
    {
        std::vector<qint64> membru(m_persoane.size(), 0);
        std::vector<bool> areCheie(m_persoane.size(), false);
        qint64 urmatorul = m_db.nextKey(Membrii, cheia(Membrii));
        const auto nou = [&](int i) {
            membru[i] = urmatorul++;
            areCheie[i] = true;
            noi.push_back({m_persoane[i].cheie, membru[i]});
            ++rez.Persoane;
        };
        for (const int i : folosite) {
            if (const std::optional<qint64>& e = m_persoane[i].existenta) {
                membru[i] = *e;
                areCheie[i] = true;
                ++rez.PersoaneExistente;
                continue;
            }
            if (m_persoane[i].aceeasi < 0)
                nou(i);
        }
        for (const int i : folosite) {
            const int prima = m_persoane[i].aceeasi;
            if (prima < 0)
                continue;
            // The first of its CNP is brought by no family: it comes for this one.
            if (!areCheie[prima])
                nou(prima);
            membru[i] = membru[prima];
            areCheie[i] = true;
        }
        for (std::size_t i = 0; i < m_persoane.size(); ++i)
            if (areCheie[i])
                harta.push_back({m_persoane[i].cheie, membru[i]});
    }
    scrieNumere(m_db, QStringLiteral("INSERT INTO temp.import_persoane (vechi, nou) VALUES (?, ?)"), harta);
    scrieNumere(m_db, QStringLiteral("INSERT INTO temp.import_persoane_noi (vechi, nou) VALUES (?, ?)"), noi);
    return noi.empty() ? 0 : noi.front()[1];
}

// ---- plan: the families under new keys from the register's largest plus
// one (temp.import_cereri, with their new numbers); what was read goes once
// they are planned. The first family's key.
qint64 Import::planificaFamiliile(const std::vector<int>& familii, const std::vector<qint64>& numereNoi)
{
    RezultatImport& rez = m_rez;
    const qint64 primaFamilie = std::max(m_db.nextKey(Familii, cheia(Familii)), m_db.nextKey(Cereri, cheia(Cereri)));
    // A family's new dossier and application numbers, 0 for the file's own.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_cereri (nou INTEGER PRIMARY KEY, vechi INTEGER NOT NULL, "
                             "dosar INTEGER NOT NULL, nrdosar INTEGER NOT NULL, nrcerere INTEGER NOT NULL)"));
    {
        for (const int i : familii) {
            const CerereFisier& c = m_cereri[i];
            const DosarFisier& d = m_dosare[m_dosar.value(c.dosar)];
            ++rez.Dosare;
            ++rez.Cereri;
            if (d.faraNr)
                ++rez.FaraNrCasa;
            if (d.faraAp)
                ++rez.FaraNrAp;
        }
        scrieNumere(m_db, QStringLiteral("INSERT INTO temp.import_cereri (nou, vechi, dosar, nrdosar, nrcerere) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                    numereFamilii(familii, numereNoi, primaFamilie));
    }
    // What was read is not needed any more.
    m_persoane = {};
    m_persoana = {};
    m_cereri = {};
    m_cerere = {};
    m_cerereDosar = {};
    m_cereriFisier = {};
    m_dosare = {};
    m_dosar = {};
    return primaFamilie;
}

// ---- write: the statements that copy the rows of the families from the
// copy, each over the new keys of a stretch of families (PasCopiere).
std::vector<PasCopiere> Import::pasiDeCopiere(qint64 primaPersoana, qint64 primaFamilie, qint64 nrFamilii)
{
    const QString copie = SchemaCopie + QStringLiteral(".");
    const auto dinCopie = [&](const Tabel& t, const char* h, const QString& legatura) {
        return QStringLiteral("temp.%1 AS h JOIN %2%3 AS s ON s.%4")
            .arg(QString::fromLatin1(h), copie, Database::quoteName(t.nume), legatura);
    };
    std::vector<PasCopiere> pasi;
    RezultatImport& rez = m_rez;
    const qint64 ultimaFamilie = primaFamilie + nrFamilii - 1;
    if (rez.Persoane > 0) {
        const Tabel& t = m_tPersoane;
        const int k = t.pozitie(cheia(Membrii));
        pasi.push_back({copiere(t, dinCopie(t, "import_persoane_noi", Database::quoteName(cheia(Membrii)) + QStringLiteral(" = h.vechi")),
                                [&](int i) { return i == k ? QStringLiteral("h.nou") : valoare(t, i); },
                                QStringLiteral("h.nou")),
                        primaPersoana, primaPersoana + rez.Persoane - 1});
    }
    if (nrFamilii > 0) {
        {
            const Tabel& t = m_tDosare;
            const int k = t.pozitie(cheia(Familii));
            const int nr = t.pozitie(QStringLiteral("NrDosar"));
            pasi.push_back({copiere(t, dinCopie(t, "import_cereri", Database::quoteName(cheia(Familii)) + QStringLiteral(" = h.dosar")),
                                    [&](int i) {
                                        return i == k ? QStringLiteral("h.nou") : i == nr ? numarNou(t, i, "nrdosar") : valoare(t, i);
                                    },
                                    QStringLiteral("h.nou")),
                            primaFamilie, ultimaFamilie});
        }
        {
            const Tabel& t = m_tCereri;
            const std::vector<bool> cheie = t.fara({cheia(Cereri), QStringLiteral("FamilieID")});
            const std::vector<bool> titular = t.fara({QStringLiteral("MembruID1"), QStringLiteral("MembruID2")});
            const int nr = t.pozitie(QStringLiteral("NrCerere"));
            pasi.push_back({copiere(t, dinCopie(t, "import_cereri", Database::quoteName(cheia(Cereri)) + QStringLiteral(" = h.vechi")),
                                    [&](int i) {
                                        return cheie[i]     ? QStringLiteral("h.nou")
                                               : titular[i] ? persoana(t, i)
                                               : i == nr    ? numarNou(t, i, "nrcerere")
                                                            : valoare(t, i);
                                    },
                                    QStringLiteral("h.nou")),
                            primaFamilie, ultimaFamilie});
        }
        {
            const Tabel& t = m_tLegaturi;
            const int c = t.pozitie(QStringLiteral("CerereID"));
            const int m = t.pozitie(QStringLiteral("MembruID"));
            pasi.push_back({copiere(t, dinCopie(t, "import_cereri", QStringLiteral("CerereID = h.vechi")),
                                    [&](int i) {
                                        return i == c ? QStringLiteral("h.nou") : i == m ? persoana(t, i) : valoare(t, i);
                                    },
                                    QStringLiteral("h.nou, s.MembruID, s.rowid")),
                            primaFamilie, ultimaFamilie, false, 0, &rez.Legaturi});
        }
    }
    rez.Alte.clear();
    for (std::size_t i = 0; i < m_tAlte.size(); ++i)
        rez.Alte << std::pair<QString, int>(QString::fromLatin1(tabeleFamilie()[i].eticheta), 0);
    for (std::size_t i = 0; i < m_tAlte.size() && nrFamilii > 0; ++i) {
        const Tabel& t = m_tAlte[i];
        const TabelFamilie& tf = tabeleFamilie()[i];
        const int c = t.pozitie(QStringLiteral("CerereID"));
        if (t.gol() || c < 0)
            continue;
        // The rows of an application in the order the file gives them.
        const QString ordine = QStringLiteral("h.nou, s.") + QString::fromLatin1(tf.cheie ? tf.cheie : "rowid");
        const int k = tf.cheie ? t.pozitie(QString::fromLatin1(tf.cheie)) : -1;
        QStringList persoane;
        for (const char* p : tf.persoane)
            persoane << QString::fromLatin1(p);
        const std::vector<bool> dePersoana = t.fara(persoane);
        // The own key, largest plus one row after row in the order written:
        // a key that is the table's row id takes it by itself.
        const bool randNou = k >= 0 && cheieRand(m_db, t.nume, t.coloane[k]);
        pasi.push_back({copiere(t, dinCopie(t, "import_cereri", QStringLiteral("CerereID = h.vechi")),
                                [&](int j) {
                                    if (j == c)
                                        return QStringLiteral("h.nou");
                                    if (j == k)
                                        return randNou ? QStringLiteral("NULL")
                                                       : QStringLiteral("? + ROW_NUMBER() OVER (ORDER BY %1) - 1").arg(ordine);
                                    return dePersoana[j] ? persoana(t, j) : valoare(t, j);
                                },
                                ordine),
                        primaFamilie, ultimaFamilie, k >= 0 && !randNou,
                        k >= 0 && !randNou ? m_db.nextKey(t.nume, QString::fromLatin1(tf.cheie)) : 0, &rez.Alte[i].second});
    }
    return pasi;
}

// ---- write: every statement, a block of families at a time, the window
// told after each block.
void Import::copiaza(std::vector<PasCopiere>& pasi)
{
    qint64 deFacut = 0, facute = 0;
    for (const PasCopiere& p : pasi)
        deFacut += p.ultima - p.prima + 1;
    for (PasCopiere& p : pasi) {
        for (qint64 dela = p.prima; dela <= p.ultima; dela += FamiliiPeBloc) {
            const qint64 panala = std::min(p.ultima, dela + FamiliiPeBloc - 1);
            Params valori;
            if (p.areCheie)
                valori << p.cheie;
            valori << dela << panala;
            const int scrise = m_db.exec(p.sql, valori);
            p.cheie += scrise;
            if (p.numar)
                *p.numar += scrise;
            facute += panala - dela + 1;
            m_mers.intre(PasPlanificat, Mers::Pasi, facute, deFacut, true);
        }
    }
}

// ---- write: what each application is known by at the next import of the file.
void Import::noteazaSemnaturile(const std::vector<Semnatura>& semnaturi, qint64 primaFamilie)
{
    QList<Params> bloc;
    for (std::size_t k = 0; k < semnaturi.size(); ++k) {
        const Semnatura& x = semnaturi[k];
        bloc << Params{primaFamilie + static_cast<qint64>(k), x.nr, x.data.isValid() ? Param(x.data) : Param(), x.cnp};
        if (bloc.size() == 5000 || k + 1 == semnaturi.size()) {
            m_db.execMany(QStringLiteral("INSERT INTO CereriImportate (CerereID, NrCerere, DataCerere, CNP) "
                                         "VALUES (?, ?, ?, ?)"),
                          bloc);
            bloc.clear();
        }
    }
}

RezultatImport Import::scrie(const QString& fisier, bool doarNumara)
{
    m_mers.eticheta(QStringLiteral("Se pregateste importul..."));
    // A count leaves the import as it was read.
    const RezultatImport citit = m_rez;
    verificaPersoanele();
    m_mers.la(PasCitit + 10, true);
    std::vector<int> familii;
    std::vector<Semnatura> semnaturi;
    if (const std::optional<QString> nimic = verificaFamiliile(fisier, familii, semnaturi))
        return refuz(*nimic);
    const std::vector<qint64> numereNoi = planificaNumerele(familii);
    if (doarNumara) {
        const RezultatImport numarat = numara(familii, numereNoi);
        m_rez = citit;
        return numarat;
    }
    const qint64 primaPersoana = planificaPersoanele();
    const qint64 primaFamilie = planificaFamiliile(familii, numereNoi);
    m_mers.la(PasPlanificat, true);

    m_mers.eticheta(QStringLiteral("Se importa persoanele, dosarele si cererile..."));
    const qint64 nrFamilii = static_cast<qint64>(familii.size());
    std::vector<PasCopiere> pasi = pasiDeCopiere(primaPersoana, primaFamilie, nrFamilii);
    dispozitiiComune(nrFamilii);
    copiaza(pasi);
    noteazaSemnaturile(semnaturi, primaFamilie);
    m_db.exec(QStringLiteral("DROP TABLE temp.import_persoane"));
    m_db.exec(QStringLiteral("DROP TABLE temp.import_persoane_noi"));
    m_db.exec(QStringLiteral("DROP TABLE temp.import_cereri"));
    if (!m_mers.sfarsit())
        return renuntat();
    m_rez.stare = RezultatImport::Stare::Importat;
    return m_rez;
}

// Why the family cannot come as the member editor would let the clerk save
// it: an application without members, or a member who is in another
// application already (of this register, or of a family the import takes);
// or nothing, its members then held by it.
std::optional<QString> Import::inAltaCerere(const CerereFisier& c, int index, const std::vector<std::vector<qint64>>& membri,
                                            PersoaneInCereri& inCereri) const
{
    if (c.membri == 0)
        return QStringLiteral("cererea nu are nici un membru in fisier");
    QStringList cnpuri;
    for (const qint64 k : membri[static_cast<std::size_t>(index)]) {
        const PersoanaFisier& p = m_persoane[m_persoana.value(k)];
        if (const std::optional<QString> alta = inCereri.Refuz(p.cnp))
            return QStringLiteral("membrul %1: ").arg(TextInMesaj((p.nume + u' ' + p.prenume).trimmed())) + *alta;
        cnpuri << p.cnp;
    }
    for (const QString& cnp : cnpuri)
        inCereri.Adauga(cnp, numeFamilie(c));
    return std::nullopt;
}

// The decisions of the families about to be written (temp.import_cereri)
// whose number and year a decision of this register has too: they keep the
// number they were signed with and are named in the end message. The year
// of a decision's number is its date's, or its An without a date.
void Import::dispozitiiComune(qint64 familii)
{
    const auto it = std::find_if(m_tAlte.begin(), m_tAlte.end(), [](const Tabel& t) { return t.nume == QStringLiteral("Dispozitii"); });
    if (familii == 0 || it == m_tAlte.end() || it->pozitie(QStringLiteral("NrDisp")) < 0
        || it->pozitie(QStringLiteral("CerereID")) < 0)
        return;
    const auto an = [](const QDate& data, qint64 an) { return data.isValid() ? data.year() : an; };
    QSet<std::pair<qint64, qint64>> aici;
    m_db.forEachRow(QStringLiteral("SELECT NrDisp, DataDisp, An FROM main.Dispozitii WHERE NrDisp > 0"), {},
                    [&](const RowView& r) { aici.insert({an(r.date(1), r.integer(2)), r.integer(0)}); });
    if (aici.isEmpty())
        return;
    const auto coloana = [&](const char* c) {
        return it->pozitie(QString::fromLatin1(c)) >= 0 ? QStringLiteral("s.") + QString::fromLatin1(c) : QStringLiteral("NULL");
    };
    const QString nrCerere = m_tCereri.pozitie(QStringLiteral("NrCerere")) >= 0 ? QStringLiteral("c.NrCerere") : QStringLiteral("0");
    m_db.forEachRow(QStringLiteral("SELECT s.NrDisp, %1, %2, COALESCE(NULLIF(h.nrcerere, 0), %3) FROM temp.import_cereri AS h "
                                   "JOIN %4.Dispozitii AS s ON s.CerereID = h.vechi "
                                   "JOIN %4.Cereri AS c ON c.CerereID = h.vechi WHERE s.NrDisp > 0 ORDER BY h.nou, s.rowid")
                        .arg(coloana("DataDisp"), coloana("An"), nrCerere, SchemaCopie),
                    {}, [&](const RowView& r) {
                        const qint64 nr = r.integer(0), anul = an(r.date(1), r.integer(2));
                        if (aici.contains({anul, nr}))
                            m_rez.DispozitiiComune << QStringLiteral("dispozitia nr. %1 din anul %2, cererea nr. %3")
                                                          .arg(nr)
                                                          .arg(anul)
                                                          .arg(TextValoare(r.value(3)));
                    });
}

// Asked before anything is written, when numbers would change or decisions
// share a number (RezultatImport counted, not written): whether to go on.
using Intrebare = std::function<bool(const RezultatImport&)>;

// ImportaCopie under the caller's progress window.
RezultatImport importaCopie(Database& db, const QString& copie, const QString& fisier, Mers& mers,
                            const Intrebare& intreaba)
{
    Import import(db, mers);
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
        mers.la(PasActualizat, true);
        import.citesteCopia(sursa);
    }

    // The copy is read by the statements that write its rows.
    try {
        attachReadOnly(db, copie, SchemaCopie);
    } catch (const DbError& e) {
        return refuz(QStringLiteral("Fisierul %1 nu poate fi importat: %2").arg(nativ(fisier), e.description()));
    }
    struct Desprinde {
        Database& db;
        ~Desprinde()
        {
            try {
                detach(db, SchemaCopie);
            } catch (const DbError&) {
            }
        }
    } desprinde{db};
    // The question outside the transaction: no other PC waits on the clerk.
    if (intreaba) {
        const RezultatImport numarat = import.scrie(fisier, true);
        if (numarat.stare == RezultatImport::Stare::Refuzat)
            return numarat;
        const bool deSpus = !numarat.NumereSchimbate.isEmpty() || !numarat.DispozitiiComune.isEmpty()
            || !numarat.FaraNumar.isEmpty() || !numarat.Omise.isEmpty() || numarat.Existente > 0;
        if (deSpus && !intreaba(numarat))
            return renuntat();
    }
    // The write lock first, then the test of what is here already: of two
    // PCs importing the same file at once the second finds the first one's rows.
    Tranzactie tranzactie(db);
    RezultatImport r = import.scrie(fisier);
    if (r.stare == RezultatImport::Stare::Importat)
        tranzactie.commit();
    return r;
}

} // namespace

RezultatImport ImportaCopieSubFereastra(Database& db, const QString& copie, const QString& fisier, Mers& mers,
                                        const std::function<bool(const RezultatImport&)>& intreaba)
{
    struct Reda {
        ~Reda() { RedaMemoria(); }
    } reda;
    try {
        return importaCopie(db, copie, fisier, mers, intreaba);
    } catch (const Oprit&) {
        return renuntat();
    }
}

namespace {

std::unique_ptr<Progress> fereastraImport()
{
    return FereastraImport(QStringLiteral("Se copiaza fisierul..."));
}

} // namespace

RezultatImport ImportaBaza(Database& db, const QString& fisier)
{
    const std::unique_ptr<Progress> progres = fereastraImport();
    Mers mers(*progres);
    const CopieImport copie;
    if (!copie.valida())
        return refuz(QStringLiteral("Nu s-a putut face copia temporara a fisierului %1: %2").arg(nativ(fisier), copie.eroare()));
    try {
        mers.la(0, true);
        if (const std::optional<QString> motiv = CopiazaSubFereastra(db, fisier, copie.fisier(), &mers))
            return refuz(*motiv);
    } catch (const Oprit&) {
        return renuntat();
    }
    return ImportaCopieSubFereastra(db, copie.fisier(), fisier, mers);
}

RezultatImport ImportaCopie(Database& db, const QString& copie, const QString& fisier)
{
    const std::unique_ptr<Progress> progres = fereastraImport();
    Mers mers(*progres);
    return ImportaCopieSubFereastra(db, copie, fisier, mers);
}

} // namespace kestrova
