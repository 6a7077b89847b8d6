#pragma once
// The import of a foreign register (importstrain.h), its stages sharing
// what is declared here: the foreign tables and the register read (importcitire.cpp),
// each person and family checked (importverificare.cpp), the plan of keys,
// numbers and rows (importplan.cpp), the rows written (importscriere.cpp).
// For the import's own files only.

#include "import/importbd.h"
#include "import/importverificare.h"
#include "import/mersimport.h"

#include "platform/currency/currency.h"
#include "platform/db/database.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kestrova::importstrain {

// Foreign keys compared as the foreign register wrote them: 12, 12.0 and
// "12" are one key. An empty text for NULL.
QString cheie(const QVariant& v);
// A value's text, trimmed.
QString trim(const QVariant& v);
// A whole number or nothing (NULL); a value that is neither is an error.
std::optional<std::optional<qint64>> numarSauGol(const QVariant& v);
// A number, or NULL for none.
Param param(const std::optional<qint64>& n);
// A foreign table of the schema, quoted for a statement.
QString tabel(const QString& schema, const char* nume);
// Rows of a foreign table by the key in one column: the first row of each key.
QHash<QString, Row> primulDupa(const Rows& randuri, const QString& coloana);
// The foreign register refused with the reason, nothing written.
RezultatImport refuz(const QString& motiv);

inline const QString SqlMembru = QStringLiteral(
    "INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI, ID, id_loc, id_strada, id_nr_postal, "
    "id_nr_bloc, id_nr_ap, scara) VALUES (?, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
inline const QString SqlDosar =
    QStringLiteral("INSERT INTO Familii (FamilieID, NrDosar, Judet, Localitate, Strada, Nr, Ap) VALUES (?, ?, ?, ?, ?, ?, ?)");
inline const QString SqlCerere = QStringLiteral(
    "INSERT INTO Cereri (CerereID, FamilieID, NrCerere, MembruID1, MembruID2, Stare, VenitTotal, NrMembrii, NrCopii, "
    "Cuantum, TipCerere, Lege416) VALUES (?, ?, ?, ?, ?, 2, ?, ?, 0, 0, 0, 0)");
inline const QString SqlLegatura = QStringLiteral(
    "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Rudenie, OcupatieID, Ocupatie, TipMembru) "
    "VALUES (?, ?, ?, ?, ?, ?, 0)");
inline const QString SqlVenit = QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (?, ?, ?)");

struct Scriere {
    const QString* sql;
    Params valori;
};
inline const QString SqlImportata =
    QStringLiteral("INSERT INTO CereriImportate (CerereID, NrCerere, DataCerere, CNP) VALUES (?, ?, NULL, ?)");

// A family that comes whole: what its dossier, application, member links and
// incomes get, the keys and the number given when it is written.
struct FamilieStraina {
    QString h;          // the holder's key in the foreign register
    QString titular;    // the holder's name, for the end message
    QString cine;       // the family in words: holder's key, name and dossier number
    QString cnpTitular; // what the family is known by at a later run, with its number
    qint64 nrDosar = 0; // the foreign dossier number, 0 without one
    std::optional<QString> strada, nr, ap;
    qint64 titularID = 0;
    qint64 membri = 0;
    QList<Params> legaturi; // each without the application's key, which goes first
    QStringList cnpuri;     // of its members
    QMap<qint64, Currency> venitPeCod;
};

// The first keys of the new rows: drawn again inside the writing transaction.
struct PrimeleChei {
    qint64 membru = 1;
    qint64 familie = 1;
};

struct Plan {
    RezultatImport rez; // Refuzat with the reason, or what will be written
    std::vector<Scriere> scrieri;
};

Plan refuzPlan(const QString& motiv);

// The window, when there is one, told from `deLa` to `panaLa`.
struct Etape {
    Mers* mers = nullptr;
    int deLa = 0, panaLa = 0;
    void la(qint64 facut, qint64 total, bool acum = false) const
    {
        if (mers)
            mers->intre(deLa, panaLa, facut, total, acum);
    }
};

// Plan and write on the import's window: the count before the question,
// the plan made again inside the writing transaction, the rows written.
constexpr int PasNumarat = 500;
constexpr int PasPlanificat = 600;

// ---- read (importcitire.cpp)

struct CititStrain {
    Rows persoane;                // by ascending id
    QHash<QString, int> persoana; // id -> its first row
    QHash<QString, int> ori;      // id -> how many rows hold it
    QHash<QString, Row> documente, strazi, blocuri, apartamente, rudenii, ocupatii;
    QHash<QString, QList<Row>> venituri; // every income row of a person
    Rows familie;                        // by holder, then member
};

CititStrain citesteStrain(const Database& strain, const QString& schema, const Etape& etape);

// What the register holds that the plan needs: the town hall's county and
// locality, the list of incomes, and what an earlier run of a foreign
// register brought (its persons by their foreign key, its families by
// their holder).
struct Registrul {
    QString judet, localitate;
    QSet<qint64> coduriVenit;
    QHash<QString, qint64> persoaneAduse; // foreign id -> MembruID
    QHash<QString, std::pair<QString, QString>> numeAduse; // foreign id -> its surname and first name here
    QSet<QString> titulariAdusi;          // foreign ids of the holders of applications
    QSet<QString> familiiAduse;           // "number|holder's CNP" of the families brought
};

Registrul citesteRegistrul(const Database& registru);

// ---- check (importverificare.cpp)

struct PersoaneStraine {
    QHash<QString, qint64> membru;   // foreign id -> MembruID
    QHash<QString, QString> gresita; // foreign id -> why it did not come
    QHash<QString, QString> cnp;     // foreign id -> its CNP, trimmed
};

QString numePersoana(const Row& r);

// Why a foreign person cannot come, its CNP aside (PersoaneDupaCnp).
std::optional<QString> persoanaGresita(const Row& r, const QString& id, int ori);

// What the family check needs besides the family's rows.
struct Context {
    const CititStrain& citit;
    const Registrul& aici;
    const PersoaneStraine& persoane;
    const PersoaneInCereri& inCereri;
};

// The families that come, in the order of their holders; those already in
// counted, those left out listed with why (rez); their members' CNPs then
// held in `inCereri`.
std::vector<FamilieStraina> verificaFamiliile(RezultatImport& rez, const Context& x, PersoaneInCereri& inCereri,
                                              const std::function<void()>& unul);

// ---- plan (importplan.cpp)

// Every foreign person: the person an earlier run brought, this register's
// person of the same CNP and name, a new person (written by the plan), or
// left out with why.
// `unul` is called for each person looked at, `tine` during the read of the register.
PersoaneStraine planificaPersoane(Plan& plan, const CititStrain& c, const Registrul& aici, const Database& registru,
                                  qint64 primaCheie, const std::function<void()>& unul, const std::function<void()>& tine);

// What the foreign tables of `schema` in `strain` bring into the register of
// `registru`, nothing written: read, each person and family checked, then
// planned. The two are one database when the foreign tables are in the
// register's file or attached to it.
Plan planifica(const Database& registru, const Database& strain, const QString& schema, PrimeleChei chei,
               const Etape& etape = {});

// The first keys of the new rows as they would be drawn now, for a count:
// the largest of the register's plus one.
PrimeleChei primeleChei(const Database& db);

// ---- write (importscriere.cpp)

// Inside the caller's transaction: what the foreign tables of `schema` give,
// written into db under keys and numbers drawn now.
RezultatImport scrie(Database& db, const QString& schema, Mers& mers);

} // namespace kestrova::importstrain
