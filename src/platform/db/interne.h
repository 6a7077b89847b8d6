#pragma once
// What the files of the database layer share among themselves and nobody
// else reads: SQLite's result codes, the errors made of them, the handle of
// a connection, the waits, the damage marks, the statements kept prepared
// and the files each Database has open. Not for code outside platform/db.

#include "platform/db/asteptarebaza.h"
#include "platform/db/database.h"
#include "platform/db/dataiso.h"
#include "platform/db/identitate.h"

#include <QByteArray>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <cmath>
#include <sqlite3.h>
#include <sys/types.h>

class QSqlError;

namespace kestrova::bdintern {

inline constexpr int BusyTimeoutMs = 15000;

// SQLite primary result codes that the kinds are told by.
inline constexpr int SqlitePerm = 3;
inline constexpr int SqliteBusy = 5;
inline constexpr int SqliteLocked = 6;
inline constexpr int SqliteReadOnly = 8;
inline constexpr int SqliteInterrupt = 9;
inline constexpr int SqliteIoErr = 10;
inline constexpr int SqliteCorrupt = 11;
inline constexpr int SqliteFull = 13;
inline constexpr int SqliteCantOpen = 14;
inline constexpr int SqliteConstraint = 19;
inline constexpr int SqliteNotADb = 26;
inline constexpr int SqliteAuth = 23;

// ---- errors (eroribd.cpp) ----
DbError::Kind kindOf(int code);
// What the clerk is told of a failure SQLite reports: what happened.
QString cause(int code);
// What stayed as it was and what the clerk can do, after the cause.
QString urmare(int code);
// A failure SQLite reports (`code`, its own `text`), as the clerk reads it
// after `what`; the number and SQLite's English go to the log.
DbError eroareSqlite(int code, const QString& text, const QString& what = {});
DbError makeError(const QSqlError& e);
// What follows the words of a file of another layout (a table or column the
// program needs is not in it): nothing changed, trying again does not help.
QString TextAltaForma();
// The failure of a statement of the register, naming its file.
DbError cuNumeleFisierului(const Database& db, const DbError& e);
// A failure of the C interface of SQLite, told as makeError tells QtSql's.
DbError sqliteError(sqlite3* handle, int code, const QString& what);

// ---- the connection (database.cpp) ----
// The connection's SQLite handle, or null.
sqlite3* handleOf(const QString& connection);
sqlite3* handleOrThrow(const QString& connection);

// ---- waits (asteptarebaza.cpp) ----
// The wait for another PC's lock of each Database given a window to wait
// under (SeteazaAsteptare), kept while it closes and opens again.
struct Asteptare {
    FereastraAsteptare fereastra;
    sqlite3* handle = nullptr; // while open
    std::unique_ptr<AsteptareVazuta> vazuta;
    QElapsedTimer ceas;
    bool oprita = false;
    // The window is being told: what it lets the program do meanwhile (a
    // timer's work) must not use the connection that waits.
    bool inFereastra = false;
};
QHash<const Database*, std::shared_ptr<Asteptare>>& asteptari();
Asteptare* asteptareDe(const Database* db);
// Waiting windows being told: the statements' quick way past the registry.
extern int ferestreSpuse;
// The connection's wait for a lock: under the window when there is one,
// else the busy timeout.
void armeaza(Asteptare& a);
// A statement of `db` has ended: its waiting window, if any, closes.
void incheieAsteptarea(const Database* db) noexcept;
// The error of a failed statement of `db`; the clerk's giving up its wait
// when that is what ended it.
DbError dupaAsteptare(const Database* db, const DbError& e);
// After a statement of `db` that went through: a wait in it the clerk gave
// up, which the statement ended before it looked at, ends its transaction
// all the same (a busy DbError saying so; the caller rolls back).
void dupaPas(const Database* db);
// Closes the waiting window of a statement when the statement is done (also
// when it throws).
struct SfarsitAsteptare {
    const Database* db;
    ~SfarsitAsteptare() { incheieAsteptarea(db); }
};

// ---- the file's identity (identitate.cpp) ----
// What a file is, as far as a mark needs: what changes when it is replaced
// by another file (its copy) and stays while it is only read. Not the
// inode: on a network share each PC may see another one.
struct Identitate {
    qint64 marime = -1;
    qint64 modificat = 0;  // seconds since the epoch (UTC)
    QByteArray antet;      // SHA-256 of the first page, hex
    // The time of change as this PC's system gives it, to the nanosecond:
    // what tells, on this PC, a copy written over the file in place whose
    // first page and size are those of the file it replaces.
    qint64 modificatNs = 0;
    bool aceeasiScriere(const Identitate& o) const { return *this == o && modificatNs == o.modificatNs; }
    // The same file: its size and first page as they were, its time of
    // change within the two seconds PCs of a share may round it to.
    bool operator==(const Identitate& o) const
    {
        return marime == o.marime && antet == o.antet && std::abs(modificat - o.modificat) <= 2;
    }
    bool valida() const { return marime >= 0 && !antet.isEmpty(); }
};

// The page size the header gives; 0 when it gives none SQLite would take.
int marimePagina(const QByteArray& antet);
Identitate identitateFisier(const QString& cale);
// The file each open Database has open, as this PC's system names it (its
// device and inode) and as the connection last looked at it (its size and
// time of change, the change counter of its header, SQLite's count of the
// other connections' commits): a file replaced at its path since is another
// one, and a connection to the one before would write where no one reads
// any more, or pages of it into the new one.
struct StareFisier {
    dev_t dispozitiv = 0;
    ino_t inod = 0;
    qint64 marime = -1;
    qint64 modificatNs = 0;
    bool operator==(const StareFisier&) const = default;
    bool acelasiFisier(const StareFisier& o) const { return dispozitiv == o.dispozitiv && inod == o.inod; }
    // As a refusal keeps it.
    QByteArray text() const;
};
struct FisierDeschis {
    StareFisier stare;
    std::optional<quint32> contor; // the header's change counter, when known
    unsigned versiune = 0;         // data_version at the last look inside a transaction
    Database::OpenMode mod = Database::OpenMode::Existing;
    // Found replaced by another look (a damage mark found void).
    bool inlocuit = false;
    // A read transaction of a CitireUnitara is open on the connection: its
    // statements read the file looked at when it began.
    bool citire = false;
    // Which opening of a connection this is: every opening in the process
    // has a number of its own (versiuneDate counts from it).
    qint64 deschidere = 0;
};
// The read transaction of a CitireUnitara on `db` ended (committed: it only
// read); false when it could not end now (a statement of it still reading).
bool incheieCitirea(Database& db) noexcept;

QHash<const Database*, FisierDeschis>& fisiereDeschise();
// One stat of the path.
std::optional<StareFisier> fisierLa(const QString& cale);
// The change counter of the header of the file at `cale`; nothing when it
// has no header SQLite would take.
std::optional<quint32> contorAntet(const QString& cale);
// The same read through the connection's own open file (one read).
std::optional<quint32> contorConexiune(sqlite3* h);
// SQLite's count of the commits of other connections the connection has
// seen (PRAGMA data_version), asked without a statement or a file call.
std::optional<unsigned> versiuneDate(sqlite3* h);
// What the file open on the connection says it is (application_id and the
// identity row), read without a statement kept prepared.
IdentitateFisier identitateConexiune(sqlite3* h);
// The file each open Database at `cale` has open was found replaced.
void marcheazaInlocuit(const QString& cale);
// The checks given for a Database (SeteazaVerificareFisier).
const VerificareFisier* verificareDe(const Database* db);
// A Database destroyed: its checks go with it.
void uitaVerificarea(const Database* db);
// The table of a file's identity.
inline constexpr const char* TabelaIdentitate = "IdentitateFisier";

// ---- damage marks (marcadeteriorare.cpp) ----
// The files found damaged, by their absolute path, each as it was when it
// was found so.
QHash<QString, Identitate>& fisiereDeteriorate();
QByteArray citesteFisierMic(const QString& cale);
// Marks the file at `cale` damaged as it is now, here and for every PC.
void marcheazaFisier(const QString& cale);
// The file at `cale` is held damaged, here or by another PC's mark.
bool esteDeteriorat(const QString& cale);
// The refusal of a write on a damaged file; naming the register's file.
DbError bazaDeteriorata(const Database* db);
// The register's messages name its file: a Database given checks
// (SeteazaVerificareFisier).
bool numitInMesaje(const Database* db);

// ---- statements (comenzi.cpp) ----
enum class StatementKind {
    Rows,        // reads or writes rows: kept prepared
    Transaction, // BEGIN, COMMIT, ROLLBACK, SAVEPOINT, RELEASE: run once
    Other,       // schema, pragmas, VACUUM: may change what prepared statements see
};

StatementKind statementKind(const QString& sql);

// The connection's prepared statements by SQL text. A statement is reset as
// soon as its call is done (so it holds no lock and no transaction waits on
// it); one already running (a forEach whose callback asks the same text)
// is not shared: the inner call gets a statement of its own.
struct StatementCache {
    struct Entry {
        explicit Entry(const QSqlDatabase& db) : query(db)
        {
            query.setForwardOnly(true);
            query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        }
        QSqlQuery query;
        bool prepared = false;
        bool inUse = false;
        qsizetype bound = 0; // values bound at the last run
        // The result's columns of the last run (Row::Columns), reused while
        // they stay the same.
        std::shared_ptr<const void> columns;
    };

    // Statements kept at most; past that the idle ones are dropped.
    static constexpr qsizetype Limit = 256;

    std::shared_ptr<Entry> take(const QSqlDatabase& db, const QString& sql, bool keep)
    {
        const StatementKind kind = statementKind(sql);
        if (kind == StatementKind::Other) {
            // finalised: a schema change must find none running
            entries.clear();
            raw.clear();
        }
        std::shared_ptr<Entry> e;
        if (keep && kind == StatementKind::Rows) {
            const auto it = entries.constFind(sql);
            if (it != entries.constEnd() && !it.value()->inUse) {
                e = it.value();
            } else if (it == entries.constEnd()) {
                if (entries.size() >= Limit)
                    entries.removeIf([](const auto& kv) { return !kv.value()->inUse; });
                e = std::make_shared<Entry>(db);
                entries.insert(sql, e);
            }
        }
        if (!e)
            e = std::make_shared<Entry>(db);
        e->inUse = true;
        return e;
    }

    QHash<QString, std::shared_ptr<Entry>> entries;

    // Statements of forEachRow, prepared on the connection's SQLite handle.
    struct Raw {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
        Raw() = default;
        Raw(const Raw&) = delete;
        Raw& operator=(const Raw&) = delete;
        ~Raw() { sqlite3_finalize(stmt); }
    };

    std::shared_ptr<Raw> takeRaw(sqlite3* handle, const QString& sql)
    {
        const StatementKind kind = statementKind(sql);
        if (kind == StatementKind::Other) {
            entries.clear();
            raw.clear();
        }
        std::shared_ptr<Raw> e;
        const auto it = raw.constFind(sql);
        if (it != raw.constEnd() && !it.value()->inUse) {
            e = it.value();
        } else {
            auto nou = std::make_shared<Raw>();
            const QByteArray text = sql.toUtf8();
            const char* rest = nullptr;
            const int rc = sqlite3_prepare_v3(handle, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                                              &nou->stmt, &rest);
            if (rc != SQLITE_OK)
                throw sqliteError(handle, rc, QString());
            if (rest && !QByteArray(rest).trimmed().isEmpty())
                throw DbError(DbError::Kind::Other, QStringLiteral("O singura comanda se poate rula odata"));
            e = nou;
            if (it == raw.constEnd() && kind == StatementKind::Rows) {
                if (raw.size() >= Limit)
                    raw.removeIf([](const auto& kv) { return !kv.value()->inUse; });
                raw.insert(sql, e);
            }
        }
        e->inUse = true;
        return e;
    }

    QHash<QString, std::shared_ptr<Raw>> raw;
};
StatementCache& statementsOf(const Database* db);
void dropStatements(const Database* db);

// ---- values (valori.cpp) ----
// A text in the stored form "YYYY-MM-DD..." read at once: the date, or no
// date for a day that does not exist or a year below 1900; nothing when the
// text is not in that form. `t` holds at least `n` characters.
template <typename Char>
std::optional<QDate> dataIso(const Char* t, qsizetype n)
{
    const std::optional<std::array<int, 3>> p = PartiDataIso(t, n);
    if (!p)
        return std::nullopt;
    const QDate d((*p)[0], (*p)[1], (*p)[2]);
    if (!d.isValid() || d.year() < 1900)
        return QDate();
    return d;
}


} // namespace kestrova::bdintern
