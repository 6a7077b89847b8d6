#pragma once
// The import of another register of the program (importbd.h), its stages
// sharing one state: the copy read table by table (importcitire.cpp), the
// persons and families checked and planned (importbd.cpp), the rows written
// from the copy (importscriere.cpp). For the import's own files only.

#include "import/importbd.h"
#include "import/importverificare.h"
#include "import/mersimport.h"

#include "core/bd/catalog.h"
#include "platform/db/database.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <compare>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace kestrova::importregistru {

inline const QString Membrii = QStringLiteral("Membrii");
inline const QString Familii = QStringLiteral("Familii");
inline const QString Cereri = QStringLiteral("Cereri");
inline const QString CereriMembrii = QStringLiteral("CereriMembrii");

// The schema under which the copy is attached to the database while its rows are written.
inline const QString SchemaCopie = QStringLiteral("copie_import");

// The stages of the import on the progress window, after PasVerificat.
constexpr int PasActualizat = 200;
constexpr int PasCitit = 500;
constexpr int PasVerificatPersoane = 510;
constexpr int PasFamiliiVerificate = 540;
constexpr int PasPlanificat = 550;

// A value of the file for the messages: "-" for NULL.
QString caText(const QVariant& v);
// Whether a dossier's or application's number of the file is none: NULL, an
// empty text or 0. It is written as 0, the register's "no number", and said.
bool faraNumar(const QVariant& v);
// A number of the file as the clerk finds it on the dossier: "nr. 12", or
// "fara numar".
QString numarFisier(const QVariant& v);
// The key column of a table of the catalogue.
QString cheia(const QString& tabela);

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
const std::vector<TabelFamilie>& tabeleFamilie();

// Rows of numbers written a block at a time: the values bound are never all
// made at once. `scris`, when given, is called after each block.
template <std::size_t N>
void scrieNumere(Database& db, const QString& sql, const std::vector<std::array<qint64, N>>& randuri,
                 const std::function<void()>& scris = {})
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
        if (scris)
            scris();
    }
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

} // namespace kestrova::importregistru
