// The statements of a Database: run with bound values, kept prepared while
// they are the same text, read whole, row by row or in place, and the
// second connection that may only read.
#include "platform/db/interne.h"
#include "platform/db/asteptarebaza.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>

namespace kestrova {

using namespace bdintern;

namespace {

QVariant normalised(const QVariant& v)
{
    return v.isNull() ? QVariant() : v;
}

// Set by the authorizer when it refuses: SQLite then reports the refusal
// under more than one code.
thread_local bool citireRefuzata = false;

int refuza()
{
    citireRefuzata = true;
    return SQLITE_DENY;
}

// The authorizer of the reading connection: a statement may select, read
// columns, call functions (not load_extension) and recurse, and ask the
// pragmas that only describe the schema. Anything else (a pragma that sets
// a value, such as journal_mode or query_only; ATTACH, and VACUUM, which
// attaches its target; a transaction, a temporary table) is refused when
// the statement is prepared, before it runs.
int autorizeazaCitire(void*, int actiune, const char* a, const char* b, const char*, const char*)
{
    switch (actiune) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return b && sqlite3_stricmp(b, "load_extension") == 0 ? refuza() : SQLITE_OK;
    case SQLITE_PRAGMA: {
        static const char* const descriu[] = {"table_info", "table_xinfo", "index_list", "index_info",
                                              "index_xinfo", "foreign_key_list"};
        for (const char* p : descriu)
            if (a && sqlite3_stricmp(a, p) == 0)
                return SQLITE_OK;
        return refuza();
    }
    default:
        return refuza();
    }
}

} // namespace

namespace bdintern {

StatementKind statementKind(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    qsizetype j = i;
    while (j < sql.size() && sql[j].isLetter())
        ++j;
    const QStringView word = QStringView(sql).mid(i, j - i);
    const auto is = [word](const char* w) { return word.compare(QLatin1StringView(w), Qt::CaseInsensitive) == 0; };
    if (is("SELECT") || is("WITH") || is("INSERT") || is("UPDATE") || is("DELETE") || is("REPLACE"))
        return StatementKind::Rows;
    if (is("BEGIN") || is("COMMIT") || is("END") || is("ROLLBACK") || is("SAVEPOINT") || is("RELEASE"))
        return StatementKind::Transaction;
    return StatementKind::Other;
}

// The statements of each open Database (the program has one, tools and
// tests a few), dropped when it closes. Never destroyed, as BD() is not.
QHash<const Database*, StatementCache>& statementCaches()
{
    static auto* caches = new QHash<const Database*, StatementCache>;
    return *caches;
}

StatementCache& statementsOf(const Database* db)
{
    return statementCaches()[db];
}

void dropStatements(const Database* db)
{
    statementCaches().remove(db);
}

} // namespace bdintern

namespace {

// A transaction SQLite ended by itself (rolled back whole when a statement
// of it was interrupted, or by some I/O failures): what follows it would be
// written row by row, each committed at once, so nothing more runs until
// the transaction is rolled back as the caller's error handling does.
void tranzactiaTine(const Database& db, sqlite3* handle)
{
    if (db.inTransaction() && handle && sqlite3_get_autocommit(handle) != 0)
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("Scrierea a fost oprita inainte de sfarsit, asa ca nu s-a salvat nimic. "
                                     "Puteti incerca din nou."));
}

} // namespace

// Runs one statement and hands back the executed query.
class Database::Statement {
public:
    // A statement on another connection of the same file (the reading one)
    // is never kept.
    Statement(const Database& db, const QString& sql, const Params& params, bool keep = true,
              const QString* connection = nullptr)
        : m_sfarsit{&db}, m_lease{take(db, sql, keep && !connection, connection)}, m_query(m_lease.entry->query)
    {
        StatementCache::Entry& e = *m_lease.entry;
        if (!e.prepared || e.bound != params.size()) {
            if (!m_query.prepare(sql))
                throw dupaAsteptare(m_sfarsit.db, makeError(m_query.lastError()));
            e.prepared = true;
            e.bound = params.size();
            e.columns.reset();
        }
        // A statement that writes first finds the file fit for it (a damaged
        // file is only read); BEGIN, COMMIT and ROLLBACK are Tranzactie's.
        if (!m_sfarsit.db->m_deschidere && statementKind(sql) != StatementKind::Transaction) {
            const QVariant h = m_query.result() ? m_query.result()->handle() : QVariant();
            sqlite3_stmt* s = h.isValid() ? *static_cast<sqlite3_stmt* const*>(h.constData()) : nullptr;
            if (s && !connection)
                tranzactiaTine(*m_sfarsit.db, sqlite3_db_handle(s));
            if (!s || !sqlite3_stmt_readonly(s))
                m_sfarsit.db->inainteDeScriere();
        }
        for (int i = 0; i < params.size(); ++i)
            m_query.bindValue(i, params[i].value());
        if (!m_query.exec())
            throw dupaAsteptare(m_sfarsit.db, makeError(m_query.lastError()));
        dupaPas(m_sfarsit.db);
    }

    Rows rows(int limit = -1, QStringList* names = nullptr)
    {
        Rows out;
        const auto columns = columnsOf(names);
        const int n = int(columns->names.size());
        while ((limit < 0 || out.size() < limit) && m_query.next()) {
            Row r;
            r.m_columns = columns;
            r.m_values.reserve(n);
            for (int i = 0; i < n; ++i)
                r.m_values << normalised(m_query.value(i));
            out << r;
        }
        throwIfFailed();
        return out;
    }

    // One Row for the whole result, its values replaced by each next row.
    qint64 each(const std::function<void(const Row&)>& fa)
    {
        Row r;
        r.m_columns = columnsOf(nullptr);
        const int n = int(r.m_columns->names.size());
        r.m_values.resize(n);
        qint64 count = 0;
        while (m_query.next()) {
            for (int i = 0; i < n; ++i)
                r.m_values[i] = normalised(m_query.value(i));
            fa(r);
            ++count;
        }
        throwIfFailed();
        return count;
    }

    int changed() const { return m_query.numRowsAffected(); }

private:
    std::shared_ptr<const Row::Columns> columnsOf(QStringList* names) const
    {
        const QSqlRecord rec = m_query.record();
        auto kept = std::static_pointer_cast<const Row::Columns>(m_lease.entry->columns);
        if (!kept || !sameColumns(*kept, rec)) {
            auto columns = std::make_shared<Row::Columns>();
            for (int i = 0; i < rec.count(); ++i) {
                columns->names << rec.fieldName(i);
                columns->tables << rec.field(i).tableName();
            }
            // Of two columns with one name (SELECT * over a join) the first wins.
            for (int i = rec.count() - 1; i >= 0; --i)
                columns->index.insert(rec.fieldName(i).toLower(), i);
            for (int i = 0; i < rec.count(); ++i)
                if (columns->index.value(rec.fieldName(i).toLower()) == i)
                    columns->spelled.insert(rec.fieldName(i), i);
            kept = columns;
            m_lease.entry->columns = kept;
        }
        if (names)
            *names = kept->names;
        return kept;
    }

    static bool sameColumns(const Row::Columns& c, const QSqlRecord& rec)
    {
        if (c.names.size() != rec.count())
            return false;
        for (int i = 0; i < rec.count(); ++i)
            if (c.names[i] != rec.fieldName(i))
                return false;
        return true;
    }

    void throwIfFailed() const
    {
        if (m_query.lastError().isValid())
            throw dupaAsteptare(m_sfarsit.db, makeError(m_query.lastError()));
    }

    // The statement taken for this call, reset and handed back when the
    // call is done (also when it throws).
    struct Lease {
        std::shared_ptr<StatementCache::Entry> entry;
        ~Lease()
        {
            entry->query.finish();
            entry->inUse = false;
        }
    };
    static std::shared_ptr<StatementCache::Entry> take(const Database& db, const QString& sql, bool keep,
                                                       const QString* connection)
    {
        db.requireOpen();
        if (connection)
            return std::make_shared<StatementCache::Entry>(QSqlDatabase::database(*connection, false));
        return statementsOf(&db).take(QSqlDatabase::database(db.m_connection, false), sql, keep);
    }

    SfarsitAsteptare m_sfarsit;
    Lease m_lease;
    QSqlQuery& m_query;
};

Rows Database::query(const QString& sql, const Params& params) const
{
    laFisierulDeAcum();
    Statement st(*this, sql, params);
    return st.rows();
}

qint64 Database::forEach(const QString& sql, const Params& params, const std::function<void(const Row&)>& fa) const
{
    laFisierulDeAcum();
    Statement st(*this, sql, params);
    return st.each(fa);
}

namespace {

// Binds the values to a statement of forEachRow or execMany as QtSql binds
// them. Every parameter is bound anew (their count is the statement's), so
// nothing of an earlier run is left to clear. A text's UTF-8 bytes are kept
// in `texte` and handed to SQLite without a copy of its own: the caller
// keeps `texte` until the statement has run, or binds it anew.
void bindRaw(sqlite3* handle, sqlite3_stmt* st, const Params& params, std::vector<QByteArray>& texte)
{
    sqlite3_reset(st);
    texte.clear();
    if (sqlite3_bind_parameter_count(st) != params.size())
        throw DbError(DbError::Kind::Other, QStringLiteral("Numarul valorilor nu este cel al comenzii"));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i].value();
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::LongLong:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(st, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                // Handed over as UTF-8, the file's own encoding: SQLite would
                // otherwise translate each UTF-16 text itself, character by
                // character, on its way into the file.
                texte.push_back(v.toString().toUtf8());
                const QByteArray& t = texte.back();
                rc = sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_STATIC);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throw sqliteError(handle, rc, QString());
    }
}

// A statement of forEachRow or execMany, reset and handed back when the
// call is done (also when it throws).
struct RawLease {
    explicit RawLease(std::shared_ptr<StatementCache::Raw> r) : raw(std::move(r)) {}
    RawLease(const RawLease&) = delete;
    RawLease& operator=(const RawLease&) = delete;
    ~RawLease()
    {
        sqlite3_reset(raw->stmt);
        sqlite3_clear_bindings(raw->stmt);
        raw->inUse = false;
    }
    std::shared_ptr<StatementCache::Raw> raw;
};

} // namespace

qint64 Database::forEachRow(const QString& sql, const Params& params,
                            const std::function<void(const RowView&)>& fa) const
{
    laFisierulDeAcum();
    requireOpen();
    sqlite3* handle = handleOrThrow(m_connection);
    const RawLease lease{statementsOf(this).takeRaw(handle, sql)};
    sqlite3_stmt* st = lease.raw->stmt;
    tranzactiaTine(*this, handle);
    std::vector<QByteArray> texte;
    bindRaw(handle, st, params, texte);
    qint64 count = 0;
    const int columns = sqlite3_column_count(st);
    const SfarsitAsteptare sfarsit{this};
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw dupaAsteptare(this, sqliteError(handle, rc, QString()));
        fa(RowView(st, columns));
        ++count;
    }
    return count;
}

std::optional<Row> Database::first(const QString& sql, const Params& params) const
{
    laFisierulDeAcum();
    Statement st(*this, sql, params);
    Rows r = st.rows(1);
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

Row Database::one(const QString& sql, const Params& params) const
{
    auto r = first(sql, params);
    if (!r)
        throw DbError(DbError::Kind::RowGone, QStringLiteral("Inregistrarea nu mai exista"));
    return *r;
}

QVariant Database::scalar(const QString& sql, const Params& params) const
{
    auto r = first(sql, params);
    if (!r || r->size() == 0)
        return {};
    return r->value(0);
}

Rows Database::queryReadOnly(const QString& sql, const Params& params, QStringList* columns) const
{
    laFisierulDeAcum();
    requireOpen();
    // A statement of nothing but blanks and comments reaches SQLite as no
    // statement at all; it is refused here.
    static const QRegularExpression vid(QStringLiteral(R"(\A(\s|--[^\n]*(\n|\z)|/\*.*?\*/)*\z)"),
                                        QRegularExpression::DotMatchesEverythingOption);
    if (vid.match(sql).hasMatch())
        throw DbError(DbError::Kind::Other, QStringLiteral("Interogarea este goala"));
    const QString citire = openReadingConnection();
    citireRefuzata = false;
    try {
        Statement st(*this, sql, params, false, &citire);
        return st.rows(-1, columns);
    } catch (const DbError& e) {
        // Refused by the authorizer, or a write the read-only connection
        // could not make: told as such, not as missing access rights.
        const int cod = e.number() & 0xFF;
        if (citireRefuzata || cod == SqliteAuth || cod == SqliteReadOnly)
            throw DbError(DbError::Kind::NotReading, QStringLiteral("Comanda nu doar citeste datele"), e.number());
        throw;
    }
}

QString Database::readingConnection() const
{
    return m_connection + QStringLiteral("_citire");
}

QString Database::openReadingConnection() const
{
    const QString nume = readingConnection();
    if (QSqlDatabase::contains(nume))
        return nume;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nume);
    db.setDatabaseName(m_file);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    const auto renunta = [&db, &nume] {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nume);
    };
    if (!db.open()) {
        const DbError err = makeError(db.lastError());
        renunta();
        throw err;
    }
    sqlite3* h = handleOf(nume);
    QSqlQuery pragma(db);
    if (!h || !pragma.exec(QStringLiteral("PRAGMA query_only = ON"))) {
        const DbError err = h ? makeError(pragma.lastError())
                              : DbError(DbError::Kind::Other, QStringLiteral("Legatura SQLite nu este disponibila"));
        pragma = QSqlQuery();
        renunta();
        throw err;
    }
    pragma = QSqlQuery();
    try {
        registerFunctions(nume);
    } catch (...) {
        renunta();
        throw;
    }
    sqlite3_set_authorizer(h, autorizeazaCitire, nullptr);
    return nume;
}

int Database::exec(const QString& sql, const Params& params)
{
    // BEGIN is Tranzactie's, which looks at the file once the lock is held.
    if (statementKind(sql) != StatementKind::Transaction)
        laFisierulDeAcum();
    int changed = 0;
    {
        Statement st(*this, sql, params);
        changed = st.changed();
    }
    if (m_depth == 0 && !m_deschidere && statementKind(sql) != StatementKind::Transaction)
        m_scrisDeNoi = true;
    return changed;
}

int Database::execOne(const QString& sql, const Params& params)
{
    const int n = exec(sql, params);
    if (n <= 0)
        throw DbError(DbError::Kind::RowGone, QStringLiteral("Inregistrarea nu mai exista"));
    return n;
}

int Database::execMany(const QString& sql, const QList<Params>& lists)
{
    laFisierulDeAcum();
    requireOpen();
    // Bound and stepped on the SQLite handle: QtSql's own bookkeeping of
    // each run would cost more than a one-row write.
    sqlite3* handle = handleOrThrow(m_connection);
    const RawLease lease{statementsOf(this).takeRaw(handle, sql)};
    sqlite3_stmt* st = lease.raw->stmt;
    tranzactiaTine(*this, handle);
    if (!sqlite3_stmt_readonly(st))
        inainteDeScriere();
    int changed = 0;
    const SfarsitAsteptare sfarsit{this};
    // Rows for a temporary table outside a transaction go in as one
    // transaction of the temporary schema, not one each: the same rows,
    // those before a failing one kept as before (committed, then the
    // failure thrown), without a commit per row. Nothing of the file is
    // locked by it.
    static const QRegularExpression temporar(QStringLiteral("^\\s*INSERT(\\s+OR\\s+\\w+)?\\s+INTO\\s+temp\\."),
                                              QRegularExpression::CaseInsensitiveOption);
    const bool temporara = temporar.match(sql).hasMatch();
    const bool grupat = m_depth == 0 && lists.size() > 1 && sqlite3_get_autocommit(handle) != 0 && temporara
        && sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    const auto incheie = [&] {
        if (grupat && sqlite3_get_autocommit(handle) == 0 && sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    };
    std::vector<QByteArray> texte;
    for (const Params& params : lists) {
        try {
            bindRaw(handle, st, params, texte);
        } catch (...) {
            incheie();
            throw;
        }
        int rc = sqlite3_step(st);
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) {
            const DbError e = sqliteError(handle, rc, QString());
            sqlite3_reset(st);
            incheie();
            throw dupaAsteptare(this, e);
        }
        changed += sqlite3_changes(handle);
        if (m_depth > 0) {
            try {
                dupaPas(this);
            } catch (...) {
                sqlite3_reset(st);
                throw;
            }
        }
    }
    sqlite3_reset(st);
    if (grupat && sqlite3_get_autocommit(handle) == 0) {
        const int rc = sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const DbError e = sqliteError(handle, rc, QString());
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
            throw dupaAsteptare(this, e);
        }
    }
    // Rows of a temporary table leave the register's file as it was.
    if (m_depth == 0 && !temporara)
        m_scrisDeNoi = true;
    return changed;
}

qint64 Database::nextKey(const QString& table, const QString& column)
{
    if (!inTransaction())
        throw DbError(DbError::Kind::Other, QStringLiteral("Cheia noua se ia numai intr-o tranzactie"));
    const QVariant max = scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(quoteName(column), quoteName(table)));
    return max.isNull() ? 1 : max.toLongLong() + 1;
}

} // namespace kestrova
