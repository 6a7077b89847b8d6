#pragma once
// The import of another register of the program (importbd.h), its stages
// sharing one state: the copy read table by table (importcitire.cpp), the
// persons and families checked and planned (importbd.cpp), the rows written
// from the copy (importscriere.cpp). For the import's own files only.

#include "import/importbd.h"
#include "import/importstrainintern.h"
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
    qint64 rand = 0; // the row's place among its application's rows of its table, in the order read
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

// A column naming a person of the file, as SQL: the person's key, a text
// of digits read as the number it holds (the key the rows are written under).
inline QString cheiePersoanaSql(const QString& coloana)
{
    return QStringLiteral("(CASE typeof(%1) WHEN 'integer' THEN %1 ELSE CAST(trim(%1) AS INTEGER) END)").arg(coloana);
}

// The persons' keys here as one shift of the file's: the key of `de` to
// `pana` of the file is the key plus `cu` (temp.import_persoane holds
// exactly those, each so).
struct Decalaj {
    qint64 de, pana, cu;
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
//
// What the import knows of the file is kept in the copy and in temporary
// tables of db, never row by row in memory, so the memory it takes does not
// grow with the file: while reading, only the faults found (by application,
// the first one in the order above) and the persons whose own row is refused
// (temp.import_gresite); the application of each dossier is
// temp.import_c. Each run of scrie decides the persons (temp.import_pm: the
// register's person, the first of the file with the same CNP and name, or
// refused) and the families (temp.import_familii, in the order written).
// A count's decisions are kept for the write that follows it: taken as they
// are when the register has not been written by any other connection since
// the count began (the foreign import's StareRegistru), made again otherwise.
class Import {
public:
    Import(Database& db, Mers& mers) : m_db(db), m_mers(mers) {}
    ~Import();
    Import(const Import&) = delete;
    Import& operator=(const Import&) = delete;

    // Reads the copy attached to db as SchemaCopie, every table once,
    // keeping only what decides the families.
    void citesteCopia();
    // Decides the families and writes them from the copy attached as
    // SchemaCopie, inside the caller's transaction; or, `doarNumara`, only
    // decides them and tells which numbers would change and which decisions
    // share a number (NumereSchimbate, DispozitiiComune, Cereri), writing
    // nothing. The count's decisions (the persons of this register by CNP,
    // the families here already, the numbers taken) are those the write
    // after it uses while the register stands as it did when the count
    // began; a commit of another connection since has them made again.
    RezultatImport scrie(const QString& fisier, bool doarNumara = false);

private:
    // The holder's name as the file holds it, or nothing.
    QString numeTitular(const std::optional<qint64>& titular) const;
    // A family as the clerk finds it in the other register: its dossier's
    // and application's numbers and its holder, never the file's keys.
    static QString numeFamilie(const QVariant& nrDosar, const QVariant& nrCerere, const QString& titular);
    // The same for the application `cerere` of the file, read from the copy.
    QString numeFamilieCererii(qint64 cerere) const;
    // Why the person `k` that a row names cannot come by its own row (not in
    // the file, its row refused), from the columns at `i` of a read row
    // (cheiePersoanaSql, then the reason and whether it is in the file:
    // coloaneVerificare); nothing when it can.
    std::optional<QString> lipsaPersoana(qint64 k, const RowView& r, int i) const;
    // Why a row of the copy's table `t` (of m_tabele's place `tabel`) cannot
    // come, its columns `fara` passed over; a value the row gives otherwise
    // than the editors hold it (a number as text, a text to clean:
    // CitesteValoareIn) is kept to be written in its place (inlocuieste).
    std::optional<QString> randNepermis(int tabel, const Tabel& t, const RowView& r, const std::vector<bool>& fara);
    void inlocuieste(int tabel, int coloana, qint64 rand, const QVariant& valoare);
    void scrieInlocuirile();
    // A column of the copy's row `s` as it is written: the value kept in its
    // place, when one is (randNepermis), or the copy's.
    QString sursa(int tabel, const Tabel& t, int i) const;
    // The column `c` of the copy's table `t` (of m_tabele's place `tabel`)
    // as it is written: a date with a time of day after it kept as its
    // day, where the reading met one (m_zileCuOra); otherwise as it is.
    QString scrisa(int tabel, const Tabel& t, int i, const QString& c) const;
    QString coloaneVerificare(const QString& coloana) const;
    // Every row of the copy's table `t` in `ordine`, its own columns
    // followed by `extra` from the joins `legaturi` and by its row id,
    // handed to `fa`; a row for which `bun` (SQL) is 1 needs no look and
    // is passed over, only counted.
    void citeste(const Tabel& t, const QString& ordine, const QString& extra, const QString& legaturi,
                 const std::function<void(const RowView&)>& fa, const QString& bun = {});
    // As SQL over the copy's row `s`: 1 when randNepermis would find
    // nothing in the row and keep no value in its place (every value one
    // that SigurPermisa settles), the columns `fara` passed over.
    QString randSigur(const Tabel& t, const std::vector<bool>& fara) const;
    // As SQL: 1 when the column `coloana` of the row names no person or a
    // person the row may name as she is (lipsaPersoana finds nothing).
    QString persoanaBuna(const QString& coloana) const;
    // As SQL: the place of the copy's row `s` of `t` among the rows of its
    // application in the order `ordine` (1 for the first), which is where
    // its faults stand in the order read (Loc::rand).
    static QString randInCerere(const Tabel& t, const QString& ordine);
    // The rows of the tables read so far, counted as read.
    void tabelCitit(const Tabel& t);
    void citestePersoane();
    void citesteDosare();
    void citesteCereri();
    void citesteLegaturi();
    void citesteAlte(std::size_t i);
    void cnpuriDublate();
    void verificaPersoanele();
    QHash<qint64, Problema> persoaneRefuzate();
    std::optional<QString> verificaFamiliile(const QString& fisier);
    std::vector<qint64> planificaNumerele();
    RezultatImport numara(const std::vector<qint64>& numereNoi);
    qint64 planificaPersoanele();
    qint64 planificaFamiliile(const std::vector<qint64>& numereNoi);
    void scrieCereri(const std::vector<qint64>& noi, qint64 prima);
    std::vector<PasCopiere> pasiDeCopiere(qint64 primaPersoana, qint64 primaFamilie, qint64 nrFamilii);
    void copiaza(std::vector<PasCopiere>& pasi);
    void noteazaSemnaturile(qint64 primaFamilie);
    void dispozitiiComune(qint64 familii);
    void stergeTabeleleRularii();
    // The tables' places for randNepermis and sursa.
    static constexpr int TPersoane = 0, TDosare = 1, TCereri = 2, TLegaturi = 3, TAlte = 4;
    void randCitit()
    {
        ++m_citite;
        m_mers.intre(PasActualizat, PasCitit, m_citite, m_deCitit);
    }

    Database& m_db;
    Mers& m_mers;
    RezultatImport m_rez;
    qint64 m_citite = 0, m_deCitit = 0;
    qint64 m_cititeTabele = 0;        // the rows of the tables read whole
    QHash<QString, qint64> m_randuri; // the rows of each table of the copy
    qint64 m_persoane = 0, m_deVerificat = 0; // rows of the persons, of the dossiers and member links

    Tabel m_tPersoane, m_tDosare, m_tCereri, m_tLegaturi;
    std::vector<Tabel> m_tAlte;
    QHash<qint64, Problema> m_probleme;      // application key -> the first fault found reading it
    QHash<qint64, QString> m_dosareGresite;  // dossier key -> why its row cannot come
    bool m_gresite = false;                  // whether any person's own row is refused
    // The values written in place of the copy's (temp.import_inlocuiri):
    // those not yet stored, and the columns (table's place, column) that have any.
    QList<Params> m_inlocuiri;
    QSet<std::pair<int, int>> m_coloaneInlocuite;
    // The date columns (table's place, column) in which the reading let a
    // value other than a stored day alone through (a time of day after
    // it): only they are cut to their day when written.
    QSet<std::pair<int, int>> m_zileCuOra;
    // The CNPs (trimmed) that more than one person of the file may hold:
    // only they are remembered while the persons are decided (one person
    // per CNP).
    QSet<QString> m_cnpDublate;
    // The persons' new keys as one shift, when they are (planificaPersoanele).
    std::optional<Decalaj> m_decalaj;
    // Of the families of the run: how many, and of them the dossiers without a house or flat number.
    qint64 m_familii = 0, m_faraNr = 0, m_faraAp = 0;
    // What the last count decided, with temp.import_pm and temp.import_familii:
    // the register as it stood when the count began, the result as the
    // write starts from it (the decisions sharing a number told), the
    // families' new numbers.
    struct Numaratoare {
        importstrain::StareRegistru stare;
        RezultatImport rez;
        std::vector<qint64> numereNoi;
    };
    std::optional<Numaratoare> m_numarat;
};

} // namespace kestrova::importregistru
