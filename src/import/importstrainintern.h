#pragma once
// The import of a foreign register (importstrain.h), its stages sharing
// what is declared here: the foreign tables and the register read (importcitire.cpp),
// each person and family checked (importverificare.cpp), the plan of keys,
// numbers and rows (importplan.cpp), the rows written (importscriere.cpp).
// For the import's own files only.

#include "import/importbd.h"
#include "import/importverificare.h"
#include "import/mersimport.h"
#include "import/tabeletemporare.h"

#include "platform/currency/currency.h"
#include "platform/db/database.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrova::importstrain {

// Foreign keys compared as the foreign register wrote them: 12, 12.0 and
// "12" are one key. An empty text for NULL.
QString cheie(const QVariant& v);
// The same of a row's value, a stored whole number written out without a QVariant.
QString cheie(const RowView& r, int i);
// A value's text as a one-line field takes it (TextPeUnRand), trimmed.
QString trim(const QVariant& v);
// A whole number or nothing (NULL); a value that is neither is an error. A
// text goes through the number reader (CitesteNumar): "1.000" is held.
std::optional<std::optional<qint64>> numarSauGol(const QVariant& v);
// A number, or NULL for none.
Param param(const std::optional<qint64>& n);
// A foreign table of the schema, quoted for a statement.
QString tabel(const QString& schema, const char* nume);
// As SQL: the key of a person's street, block or apartment in its list
// (`cheia` kstrada, kbloc or kap) as cheie() takes it, of the person `p`
// of temp.strain_p: set for a row that is not plain, the digits of its
// address key (or an empty text) for a plain one.
QString cheieAdresa(const QString& p, const char* cheia);
// As SQL: the name of the person `p` of temp.strain_p, for the messages
// (numePersoana): kept with a row that is not plain, of its own names for
// a plain one.
QString numele(const QString& p);

// How the rows of temp.strain_p are keyed (ord): in the order of their ids
// either way; by their places 1, 2, ... (when read sorted), or by keys
// rising as they were read, their places in ordonat (`ordonat`); and of
// these, by their ids themselves (`dupaId`: whole numbers, each once).
struct CheiPersoane {
    bool ordonat = false;
    bool dupaId = false;
};

// The window, when there is one, told from `deLa` to `panaLa`.
struct Etape {
    Mers* mers = nullptr;
    int deLa = 0, panaLa = 0;
    void la(qint64 facut, qint64 total, bool acum = false) const
    {
        if (mers)
            mers->intre(deLa, panaLa, facut, total, acum);
    }
    // Work that cannot say how far it is: the window answers and hears "Renunt".
    void tine() const
    {
        if (mers)
            mers->tine();
    }
};

// Rows written into a temporary table a block at a time; the last block
// by goleste().
class Bloc {
public:
    Bloc(Database& db, QString sql, const Etape& etape) : m_db(db), m_sql(std::move(sql)), m_etape(etape) {}
    void adauga(Params p)
    {
        m_randuri << std::move(p);
        if (m_randuri.size() == 2000)
            goleste();
    }
    void goleste()
    {
        if (m_randuri.isEmpty())
            return;
        m_db.execMany(m_sql, m_randuri);
        m_randuri.clear();
        m_etape.tine();
    }

private:
    Database& m_db;
    QString m_sql;
    const Etape& m_etape;
    QList<Params> m_randuri;
};

// Plan and write on the import's window: the count before the question,
// the plan made again inside the writing transaction, the rows written.
constexpr int PasNumarat = 500;
constexpr int PasPlanificat = 600;

// The first keys of the new rows: drawn again inside the writing transaction.
struct PrimeleChei {
    qint64 membru = 1;
    qint64 familie = 1;
};

// The first keys of the new rows as they would be drawn now, for a count:
// the largest of the register's plus one.
PrimeleChei primeleChei(const Database& db);

// The columns of dbo_persoane as the import reads them, in this order: the
// rows numePersoana and persoanaGresita take.
inline constexpr const char* ColoanePersoane[] = {"id", "Nume", "Prenume", "cui", "act_serie", "act_numar",
                                                  "id_loc", "id_strada", "id_nr_postal", "id_nr_bloc", "id_nr_ap", "scara"};

// A foreign person's name, for the messages.
QString numePersoana(const RowView& r);

// Why a foreign person cannot come, its CNP aside (PersoaneDupaCnp).
std::optional<QString> persoanaGresita(const RowView& r, const QString& id, int ori);

// The import of the foreign tables of `schema`, on the register's own
// connection `db` (the tables in its file or attached to it).
//
// What decides the persons and families is kept in temporary tables of
// that connection, never row by row in memory, so the memory the import
// takes does not grow with the file: the foreign rows under their keys as
// the foreign register wrote them (cheie), each person's decision (the
// person an earlier run brought, this register's person, a new person under
// its new key, or why it cannot come), the families that come with their
// links and incomes. Only the CNPs that can repeat are held (one person per
// CNP), and the numbers of the families
// (NumereImport).
class Import {
public:
    Import(Database& db, const QString& schema, const Etape& etape);
    ~Import();
    Import(const Import&) = delete;
    Import& operator=(const Import&) = delete;

    // What the import brings under keys from `chei` on: the persons and
    // families decided, nothing written; Refuzat with the reason when
    // nothing can come.
    RezultatImport planifica(PrimeleChei chei);
    // Once planned: the rows written into db, inside the caller's
    // transaction, the window told from PasPlanificat on; Oprit on "Renunt".
    void scrie(Mers& mers);
    // The families of the file, once planned: the runs of rows of one
    // holder (a row without one is none).
    qint64 familiiCitite() const { return m_familiiCitite; }

private:
    // ---- read (importcitire.cpp)
    void citeste();
    void citesteFamiliile();
    void citesteRegistrul();
    // ---- plan (importplan.cpp)
    void planificaPersoane(qint64 primaCheie);
    void planificaNumerele();
    // ---- check (importverificare.cpp)
    void verificaFamiliile();
    // Whether a family is left that does not plainly come.
    bool verificaFamiliileSimple();
    void scrieFamiliile(bool renumara);
    void stergeTabelele();
    // As SQL: the person `p` (of temp.strain_p or temp.strain_pm) is the
    // one of the foreign key `id` (as cheie() gives it): found by her row
    // when the rows are under their ids (a text a number reads alike, as
    // "12.0", is another key: the texts are compared too), else by the
    // index of the ids.
    QString persoanaCu(const QString& p, const QString& id) const;
    // As SQL: the place of the person `p` among the rows read (1, 2, ...).
    QString locul(const QString& p) const;
    // As SQL: the joins of the row `f` of temp.strain_f that its link is
    // made of (valoriLegatura): its person (pm), kinship (r) and occupation
    // (o). For the writing of a plain family's links (`scrise`: every
    // person they name is one that comes), the person is not read when her
    // key is worked out of her id (m_sir).
    QString legaturaDin(const QString& f, bool scrise = false) const;
    // As SQL: the values of the link of the row `f` as they are written
    // (MembruID, RudenieID, Rudenie, OcupatieID, Ocupatie), joined by
    // legaturaDin: the person's key here, a kinship or occupation found in
    // its list as its code and text, none as 0 and "-".
    QStringList valoriLegatura(const QString& f, bool scrise = false) const;
    void unul()
    {
        ++m_facute;
        m_etape.la(m_deFacut / 9 + m_facute, m_deFacut + m_deFacut / 9);
    }

    Database& m_db;
    TabeleTemporare m_temporare; // handed back once the tables are dropped (~Import)
    QString m_schema;
    Etape m_etape;
    RezultatImport m_rez;
    QString m_judet, m_localitate;
    QSet<qint64> m_coduriVenit;
    qint64 m_deFacut = 0, m_facute = 0;
    qint64 m_familii = 0;    // the families that come
    qint64 m_familiiCitite = 0;
    qint64 m_primaFamilie = 1;
    qint64 m_primaPersoana = 1;
    // The rows of dbo_persoane read (temp.strain_p's places 1 to this), and
    // the SQL of a plainly new person's key from her row `p` of it.
    qint64 m_persoaneCitite = 0;
    CheiPersoane m_chei;
    // The persons that take no new key (their row's dnou 0).
    qint64 m_decise = 0;
    QString m_cheieNoua;
    // When every person is new and the rows are under their ids, a run
    // without gaps from the first (as a rule): the shift from a person's id
    // to her key here.
    std::optional<qint64> m_sir;
};

// How the register stands for a plan: another connection's commit since
// changes it (SQLite's data_version), and so does a key drawn otherwise.
struct StareRegistru {
    qint64 versiune = 0;
    PrimeleChei chei;
    bool operator==(const StareRegistru& o) const
    {
        return versiune == o.versiune && chei.membru == o.chei.membru && chei.familie == o.chei.familie;
    }
};
StareRegistru stareRegistru(const Database& db);

} // namespace kestrova::importstrain

namespace kestrova {

// A count's plan kept for the import (NumaraStrain): the import itself, with
// its temporary tables on `db`, what it planned, and the register as it
// stood when the count began.
class PlanStrain {
public:
    Database* db = nullptr;
    importstrain::StareRegistru stare;
    std::unique_ptr<importstrain::Import> import;
    RezultatImport rez;
};

} // namespace kestrova

namespace kestrova::importstrain {

// Inside the caller's transaction: what the foreign tables of `schema` give,
// written into db under keys and numbers drawn now (importscriere.cpp); the
// count's plan `plan` written as it is when the register stands as it did.
RezultatImport scrie(Database& db, const QString& schema, Mers& mers, const std::shared_ptr<PlanStrain>& plan = {});

} // namespace kestrova::importstrain
