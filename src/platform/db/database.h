#pragma once
// The database of the system: one SQLite file ("Kestrova105.mdb") opened
// through QtSql, shared by every PC of the office, reached through BD().
//
// The layer makes the safe way the easy way:
// - statements take bound parameters only; SQL text is built from fixed
//   fragments, never from values:
//       auto rows = BD().query("SELECT * FROM Cereri WHERE Stare = ? ORDER BY NrCerere", {2});
//       for (const Row& r : rows) r.text("Nume"); r.integer("NrCerere"); r.currency("Cuantum"); r.date("DataCerere");
//       BD().exec("UPDATE Cereri SET Cuantum = ? WHERE CerereID = ?", {suma, id});
//   Parameters may be numbers, bool, QString, Currency, QDate, nullptr or
//   std::nullopt (NULL), std::optional<T>. A null QString is stored as "".
// - reading follows the Null rules: Null text is "", Null number is 0,
//   Null date is no date (an invalid QDate); columns are found by name
//   without regard to case.
// - dates are stored as ISO text "YYYY-MM-DD"; no date (an invalid QDate or
//   a year below 1900) is stored as NULL, and a stored year below 1900 reads
//   as no date.
// - amounts are stored as plain numbers and read into Currency.
// - a change of several rows or tables runs in a transaction:
//       Tranzactie t(BD());
//       const qint64 id = BD().nextKey("Anchete", "AnchetaID");   // largest plus one
//       BD().exec("INSERT INTO Anchete (AnchetaID, CerereID) VALUES (?, ?)", {id, cerere});
//       t.commit();          // leaving the scope without commit() rolls back
//   The outermost transaction is BEGIN IMMEDIATE (it takes the write lock
//   at once, so a key read inside it stays free until commit); inner ones
//   are savepoints.
// - failures are thrown as DbError, whose kind() tells a busy database, an
//   unreachable folder or file, a row that is no longer there, a refused
//   value (constraint), a full disk, a damaged file and anything else apart.
//   The description of a failure SQLite reports is what the clerk reads:
//   what happened in Romanian ("Discul este plin."), what stayed as it was
//   and what to do (CauzaEroare, eroarebd.h); SQLite's text goes to the log.
//
// Declared column types of the system's tables (core/bd/catalog.h):
// INTEGER (also yes/no as 0/1), TEXT COLLATE NOCASE, DATETEXT (ISO date
// text, TEXT affinity), CURRENCY (a plain number) and REAL. Compare dates
// with whole ISO dates ('1900-01-01'), never with a bare year.
//
// Searching names: SQLite compares letters without regard to case for
// ASCII only. Every connection has the function cheie_cautare(text), the
// search key of a text: letters in lower case (all of Unicode) and the
// Romanian ă â î ș ş ț ţ without their marks (a i s t), so "Taranu" finds
// "Țăranu" and "ŢĂRANU", and "ȘERBAN" finds "Şerban"; blanks around are
// dropped and a run of blanks inside is one, so "  Costea " finds "Costea"
// and "Marian  Ion" is "Marian Ion". The key is computed
// when the query runs; nothing of it is stored. A prefix search is
//       "cheie_cautare(M.Nume) LIKE ? ESCAPE '\'"  with  {CautaPrefix(text)}
//
// One statement per call. Schema helpers (table and column tests, adding,
// renaming and dropping columns, renaming tables, adding a foreign key) take
// names from the program's own code; names are checked and quoted.

#include "platform/currency/currency.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_context;
struct sqlite3_value;

namespace kestrova {

struct IdentitateFisier;
class DatabaseWatch;
enum class TipFisier : quint32;

class DbError : public std::runtime_error {
public:
    enum class Kind {
        Busy,        // another PC holds the lock longer than the busy timeout
        Unreachable, // the folder or the file cannot be reached or read (network, permissions, I/O)
        Missing,     // the database file does not exist
        RowGone,     // the row to read or change is no longer there
        Constraint,  // a key, foreign key or check refused the value
        Full,        // the disk (or the share) holding the database is full
        Damaged,     // the file is damaged or is not a database
        Schema,      // the file lacks a table or column the program needs (another layout): nothing was written
        NotReading,  // queryReadOnly refused a statement that does more than read
        Replaced,    // the file at the path is no longer the one opened (identitate.h): nothing was written
        Other,
    };

    DbError(Kind kind, const QString& description, int number = 0);

    Kind kind() const { return m_kind; }
    // The SQLite result code, 0 when the error did not come from SQLite.
    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    Kind m_kind;
    QString m_description;
    int m_number;
};

// One bound value of a statement.
class Param {
public:
    Param() = default; // NULL
    Param(std::nullptr_t) {}
    Param(std::nullopt_t) {}
    Param(bool b) : m_value(qlonglong(b ? 1 : 0)) {}
    template <std::integral T>
    Param(T n) : m_value(static_cast<qlonglong>(n)) {}
    Param(double d) : m_value(d) {}
    Param(const QString& s) : m_value(s.isNull() ? QStringLiteral("") : s) {}
    Param(const char* s) : Param(QString::fromUtf8(s)) {}
    Param(Currency c);
    Param(const QDate& d);
    // A QVariant holding a QDate or a null QString is converted as above.
    Param(const QVariant& v);
    template <typename T>
    Param(const std::optional<T>& o) : Param(o ? Param(*o) : Param()) {}

    const QVariant& value() const { return m_value; }

private:
    QVariant m_value; // invalid = NULL
};
using Params = QList<Param>;

// Keys bound a few hundred at a time for an "IN (...)" list, within SQLite's
// limit on the values of one statement: `f` gets each group's placeholders
// ("?,?,?") and its values, `inainte` (the values bound before the list)
// followed by the group's keys.
void CheiInGrupuri(const QList<qint64>& chei, const std::function<void(const QString& semne, const Params& valori)>& f,
                   const Params& inainte = {});

// A new mark of a row (an application's Versiune): 64 bits drawn from the
// system's randomness, kept by the process that drew it, so that a list
// can tell a change saved on this PC from one made on another (a mark of
// another process, or one an older version counted). Every connection has
// it as the SQL function marca_noua().
qint64 MarcaNoua();
// Whether this process drew the mark.
bool MarcaDeAici(qint64 marca);

// The search key of a text, the same as the SQL function cheie_cautare.
QString CheieCautare(const QString& text);
// The text with %, _ and the escape character itself escaped for LIKE ... ESCAPE '\\'.
QString EscapeLike(const QString& text);
// The LIKE pattern (ESCAPE '\\') of the texts whose search key begins
// with the key of `text`.
QString CautaPrefix(const QString& text);

// ISO text of a date, or a null QVariant for no date (invalid, or a year below 1900).
QVariant dateToDb(const QDate& d);
// A stored date value; no date for NULL, unreadable text or a year below 1900.
QDate dateFromDb(const QVariant& v);
// A stored number as Currency: NULL is 0; text is read with "." or ","
// as separator. A value that is not a number, or that does not fit Currency,
// throws DbError naming `where` (the table and column, "Cereri.Cuantum").
Currency currencyFromDb(const QVariant& v, const QString& where = {});

// The readers of Row, RowView and every row-like record over a stored
// value: text (NULL is "", a real number without trailing zeros), and a
// whole number (NULL and a blank text are 0, a real number rounded; any
// other text throws DbError naming `column`).
QString textFromDb(const QVariant& v);
qint64 integerFromDb(const QVariant& v, const QString& column);

// One row of a result, read by column name (without regard to case) or position.
class Row {
public:
    Row() = default;

    int size() const { return m_values.size(); }
    QString columnName(int i) const;
    bool has(const QString& column) const;

    // The stored value as it is (an invalid QVariant for NULL).
    QVariant value(const QString& column) const;
    QVariant value(int i) const;
    bool isNull(const QString& column) const;

    QString text(const QString& column) const;       // NULL -> ""
    qint64 integer(const QString& column) const;     // NULL -> 0
    double real(const QString& column) const;        // NULL -> 0
    bool boolean(const QString& column) const;       // NULL -> false; any non-zero -> true
    Currency currency(const QString& column) const;  // NULL -> 0
    QDate date(const QString& column) const;         // NULL or year < 1900 -> invalid QDate

private:
    friend class Database;
    struct Columns {
        QStringList names;
        QStringList tables; // the table each column comes from; empty for an expression
        QHash<QString, int> index; // lower-case name -> first position
        // The names as the result spells them, each at the position index
        // gives it: a name asked as spelled is found without lowering it.
        QHash<QString, int> spelled;
    };
    int indexOf(const QString& column) const;

    std::shared_ptr<const Columns> m_columns;
    QList<QVariant> m_values;
};
using Rows = QList<Row>;

// One row of Database::forEachRow, read by position straight from the
// statement: a value becomes a QVariant only when value() asks for one.
// The readers give what Row's readers give for the same stored value.
// Valid only during the call.
class RowView {
public:
    // How the file stores a value.
    enum class Storage { Null, Integer, Real, Text, Blob };

    int size() const;
    bool isNull(int i) const;
    Storage storage(int i) const;
    // A stored number as it is, a stored text as its UTF-8 bytes (valid
    // only during the call), without making a QVariant: for code that
    // looks at many values and turns few of them into one.
    double real(int i) const;      // a number as a double; other values as SQLite converts them
    QByteArrayView utf8(int i) const; // a text's bytes; other values as SQLite converts them
    QVariant value(int i) const;                               // as Row::value
    QString text(int i) const;                                 // as Row::text
    // The same text written at the end of `into`, decoded straight into it.
    void appendText(int i, QString& into) const;
    qint64 integer(int i) const;                               // as Row::integer
    Currency currency(int i, const QString& where = {}) const; // as currencyFromDb(value(i), where)
    QDate date(int i) const;                                   // as dateFromDb(value(i))

private:
    friend class Database;
    RowView(sqlite3_stmt* s, int columns) : m_stmt(s), m_columns(columns) {}
    void checkIndex(int i) const;
    sqlite3_stmt* m_stmt;
    int m_columns; // the statement's, asked once for all its rows
};

struct ColumnInfo {
    QString name;
    QString type;      // the declared type, e.g. "INTEGER", "TEXT"
    bool notNull = false;
    bool primaryKey = false;
    QString defaultValue;
};

struct ForeignKey {
    QString column;
    QString parentTable;
    QString parentColumn;
    QString onUpdate; // "CASCADE", "NO ACTION", ...
    QString onDelete;
};

class Database {
public:
    // ReadOnly: an existing file opened for reading only (SQLITE_OPEN_READONLY):
    // every write fails and nothing, not even a journal, is written beside it.
    enum class OpenMode { Existing, Create, ReadOnly };

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file shared and read-write, with foreign keys on, a busy
    // timeout of 15 s and FULL synchronisation. A file that is missing is a
    // DbError of kind Missing unless mode is Create; a folder that cannot be
    // reached is Unreachable. An open database is closed first.
    //
    // Opening writes nothing into the file: its header is read (a file whose
    // size is not a whole number of its pages is damaged: marked so and
    // refused as Damaged), its schema is read, and that is all. The DELETE
    // journal (a file left in another journal mode is brought to it, which
    // rewrites it) is set by the first write, once the checks before it
    // have let it through; a file that is only read, or refused by its
    // caller's checks, is closed without a checkpoint and keeps every byte,
    // its "-wal" too.
    void open(const QString& file, OpenMode mode = OpenMode::Existing);
    // Closes the database; an open transaction is rolled back.
    void close();
    bool isOpen() const;
    QString file() const;
    // Every row of a SELECT.
    Rows query(const QString& sql, const Params& params = {}) const;
    // Every row of a SELECT handed to `fa` in turn as it is stepped
    // through, none of them kept: one Row whose values each next row
    // replaces, valid only during the call (copy what is to be kept). For
    // results too large to hold whole before they are used. An exception
    // thrown by `fa` stops the reading and passes on. Returns the rows read.
    qint64 forEach(const QString& sql, const Params& params, const std::function<void(const Row&)>& fa) const;
    // The same, each row handed as a RowView: for large results read value
    // by value, where making a QVariant of every value would cost more than
    // the reading itself.
    qint64 forEachRow(const QString& sql, const Params& params, const std::function<void(const RowView&)>& fa) const;
    // The first row, or nothing.
    std::optional<Row> first(const QString& sql, const Params& params = {}) const;
    // The first row; DbError RowGone when there is none.
    Row one(const QString& sql, const Params& params = {}) const;
    // The first column of the first row; an invalid QVariant when there is no row or it is NULL.
    QVariant scalar(const QString& sql, const Params& params = {}) const;
    // A scalar SQL function of the program's own (deterministic, harmless:
    // it reads only its arguments), for statements that would otherwise
    // hand every row to C++ to decide it. Registered on this connection now
    // and on every connection any Database opens from then on (a file
    // opened again at its path keeps it). Registering a name again with the
    // same function is nothing.
    using FunctieSql = void (*)(sqlite3_context*, int, sqlite3_value**);
    void adaugaFunctie(const char* nume, int argumente, FunctieSql functie);
    // Runs a statement that changes data or schema; returns the rows changed.
    int exec(const QString& sql, const Params& params = {});
    // Runs a change that must touch at least one row; DbError RowGone otherwise
    // (the row was deleted meanwhile, e.g. by another PC).
    int execOne(const QString& sql, const Params& params = {});
    // Runs one statement once for each parameter list, prepared once (bulk
    // writes); returns the rows changed in all.
    int execMany(const QString& sql, const QList<Params>& lists);
    // Runs one statement that may only read, for SQL that comes from a file
    // (report templates, the web form's query): on a second connection to
    // the file, opened read-only with query_only on and an authorizer that
    // lets through only reading (no pragma that sets a value, no ATTACH or
    // VACUUM, no load_extension, no transaction). Anything else fails as
    // DbError NotReading and changes nothing on disk. It sees what is
    // committed. An empty statement or text after the first statement is
    // an error. `columns` receives the result's column names in order (also
    // when there is no row).
    Rows queryReadOnly(const QString& sql, const Params& params = {}, QStringList* columns = nullptr) const;

    // The largest value of the key column plus one (1 for an empty table).
    // Only inside a Tranzactie: the write lock taken by BEGIN IMMEDIATE keeps
    // another PC from taking the same key before the commit.
    qint64 nextKey(const QString& table, const QString& column);
    bool inTransaction() const { return m_depth > 0; }

    // The file was found damaged, by this process or by another PC sharing
    // it: from then on nothing is written into it. A transaction and every
    // statement that would write fail as DbError Damaged saying so
    // (TextBazaDeteriorata), before they touch the file; reading goes on.
    //
    // The mark follows the file, not its name: the PC that meets the damage
    // writes a small mark file beside it (MarcaDeteriorare), never into the
    // damaged file, naming the file as it is (its size, its time of change
    // and a hash of its first page). Every PC reads it before each write
    // transaction (one look at the folder while there is none). A file
    // replaced since (by its copy) no longer matches: the mark is void, it
    // is removed, and the file is written again without a restart.
    bool damaged() const;
    // Marks the file damaged, as a statement that meets the damage does:
    // for a check of the caller's (SQLite's quick check) that found it so.
    void markDamaged();

    // Makes a copy of the database beside it, named from the file's name and
    // `when` (local time): "Kestrova105_copie_2025-03-14_153005.mdb". When
    // that name is taken, "_2", "_3", ... goes before the extension: an
    // existing file is never replaced. The copy is one consistent state of
    // the database also while other PCs write (it is read as one read
    // transaction), and it is opened and checked before its path is
    // returned. Not inside a Tranzactie. A failure is a DbError saying the
    // cause (a full disk, a folder that cannot be written) and leaves no
    // file behind.
    QString backup(const QDateTime& when = QDateTime::currentDateTime());

    // Schema.
    QStringList tables() const;
    bool tableExists(const QString& table) const;
    bool indexExists(const QString& index) const;
    QList<ColumnInfo> columns(const QString& table) const; // empty when the table is missing
    std::optional<ColumnInfo> column(const QString& table, const QString& column) const;
    bool columnExists(const QString& table, const QString& column) const;
    // The declared type, "" when the column is missing.
    QString columnType(const QString& table, const QString& column) const;
    // True when the column alone is the primary key or has a unique index.
    bool isUnique(const QString& table, const QString& column) const;
    QList<ForeignKey> foreignKeys(const QString& table) const;
    bool foreignKeyExists(const QString& table, const QString& column, const QString& parentTable,
                          const QString& parentColumn) const;

    // `definition` is the column's type and constraints, e.g. "TEXT COLLATE NOCASE".
    void addColumn(const QString& table, const QString& column, const QString& definition);
    void renameColumn(const QString& table, const QString& from, const QString& to);
    void dropColumn(const QString& table, const QString& column);
    void renameTable(const QString& from, const QString& to);
    // Rebuilds the table with one more foreign key (ON UPDATE CASCADE ON
    // DELETE CASCADE), keeping its rows, indexes and triggers. The table must not be
    // the parent of another table's foreign key. Rows without a parent make
    // it fail with a Constraint error and leave the table as it was.
    void addForeignKey(const QString& table, const QString& constraintName, const QString& column,
                       const QString& parentTable, const QString& parentColumn);
    // CREATE UNIQUE INDEX when the column is not unique yet.
    void ensureUnique(const QString& table, const QString& column);

    // Checks a table or column name given to the schema helpers and quotes it.
    static QString quoteName(const QString& name);

private:
    friend class Tranzactie;
    friend class DatabaseWatch;
    friend IdentitateFisier CitesteIdentitate(Database& db);
    friend IdentitateFisier DaIdentitate(Database& db, TipFisier tip);
    class Statement;
    void begin();
    void commitTop();
    void rollbackTop() noexcept;
    void requireOpen() const;
    static void registerFunctions(const QString& connection);
    QString readingConnection() const;
    QString openReadingConnection() const;

    // Before a statement that writes (outside a transaction) and before
    // BEGIN: the file found damaged is refused; the first write of the
    // connection sets the journal it writes with.
    void inainteDeScriere() const;
    void pregatesteScrierea() const;
    // Before a statement outside a transaction: a file replaced at its path
    // since it was opened is opened again, once it passes the checks given
    // for it (identitate.h); one that fails them is refused.
    void laFisierulDeAcum() const;
    // Inside a write transaction, once, after BEGIN IMMEDIATE: the same look,
    // with SQLite's count of other connections' commits; true when the file
    // at the path is to be opened anew (the caller rolls back first).
    bool deschisDinNou() const;
    void redeschide(const QString& fisier, OpenMode mod);
    // Another file at the path (or another identity in this one): every
    // statement refused with `e` while that file is there.
    DbError refuzaFisierul(const QString& fisier, OpenMode mod, const DbError& e);
    // The identity of the file open is the one given for it (identitate.h);
    // otherwise the refusal of another file.
    std::optional<DbError> altaIdentitate();

    QString m_connection;
    QString m_file;
    int m_depth = 0;
    bool m_deschidere = false; // open() sets the connection's own settings
    mutable bool m_scris = false; // the journal of writing is set
    bool m_marcatInTranzactie = false; // this transaction found the file damaged
    bool m_inVerificare = false; // the checks of a file opened anew are running
    // This connection wrote since it last looked at the file: the change of
    // its time and size is its own.
    mutable bool m_scrisDeNoi = false;
    // The caller's task hearing the connection (DatabaseWatch), moved to the
    // connection opened anew.
    mutable DatabaseWatch* m_veghe = nullptr;
    // A file put at the path that failed the checks: what every statement
    // says while that file is there.
    std::optional<DbError> m_refuz;
    OpenMode m_modRefuzat = OpenMode::Existing;
    QByteArray m_stareRefuzata;
    friend void marcheazaDeteriorata(const Database* db);
};

// The mark file of a database found damaged: beside it, named after it
// ("Kestrova105.mdb.deteriorat").
QString MarcaDeteriorare(const QString& fisier);

// What the clerk reads when a write is refused because the file is damaged.
QString TextBazaDeteriorata();
// The same naming the file (none for an empty name).
QString TextBazaDeteriorata(const QString& fisier);
// The words of `db`'s refusal: the register's name its file (identitate.h).
QString TextBazaDeteriorata(const Database& db);

// A transaction over a Database; the outermost is BEGIN IMMEDIATE, inner
// ones are savepoints. Without commit() it rolls back when it is destroyed
// (also when an exception leaves the scope).
class Tranzactie {
public:
    explicit Tranzactie(Database& db);
    ~Tranzactie();
    Tranzactie(const Tranzactie&) = delete;
    Tranzactie& operator=(const Tranzactie&) = delete;

    void commit();
    void rollback();

private:
    Database& m_db;
    int m_level;
    bool m_done = false;
};

// While it lives, the long things SQLite does on the connection of `db`
// hear their caller (a task under a progress window): the wait for a lock
// another PC holds (up to the busy timeout the connection had) and a
// statement that runs long each call `tine` every few tens of milliseconds,
// `tine(true)` while waiting for the lock. Its false ends the wait or stops
// the statement, which then fails as a DbError; stopped() tells that apart
// from a failure. `tine` must not throw, nor use the connection.
class DatabaseWatch {
public:
    DatabaseWatch(const Database& db, std::function<bool(bool asteapta)> tine);
    ~DatabaseWatch();
    DatabaseWatch(const DatabaseWatch&) = delete;
    DatabaseWatch& operator=(const DatabaseWatch&) = delete;

    bool stopped() const { return m_stopped; }

private:
    friend class Database;
    bool spune(bool asteapta);
    // Hooks the handlers onto the connection's handle `h`.
    void arma(::sqlite3* h);

    const Database* m_db = nullptr;
    ::sqlite3* m_handle = nullptr;
    std::function<bool(bool)> m_tine;
    int m_timeout = 0;
    QElapsedTimer m_ceas, m_asteptare;
    bool m_stopped = false;
};

// The one database of the program.
Database& BD();

// Opens BD() on a file for the life of the object and closes it afterwards
// (tests and command-line tools).
class ScopedBD {
public:
    explicit ScopedBD(const QString& file, Database::OpenMode mode = Database::OpenMode::Existing)
    {
        BD().open(file, mode);
    }
    ~ScopedBD() { BD().close(); }
    ScopedBD(const ScopedBD&) = delete;
    ScopedBD& operator=(const ScopedBD&) = delete;
};

} // namespace kestrova
