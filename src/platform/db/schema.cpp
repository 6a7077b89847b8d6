// The schema: tables, columns, indexes and foreign keys asked and changed,
// by names the program's own code gives, checked and quoted.
#include "platform/db/interne.h"

#include <QRegularExpression>

namespace kestrova {

using namespace bdintern;

// ---- schema ---------------------------------------------------------------

QString Database::quoteName(const QString& name)
{
    // Accepts an ASCII letter or underscore first, then letters, digits and underscores: "ux_a_b"
    // passes, "2a", "a-b" and an empty name throw. No accepted name can hold a double quote, so it
    // is wrapped below without escaping.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valid.match(name).hasMatch())
        throw DbError(DbError::Kind::Other, QStringLiteral("Nume nepermis: \"%1\"").arg(name));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QStringList Database::tables() const
{
    QStringList out;
    // An underscore is a wildcard in LIKE; without the escape a table called "sqlitex1" would be
    // left out together with SQLite's own.
    for (const Row& r : query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
             "ORDER BY name")))
        out << r.text(QStringLiteral("name"));
    return out;
}

// The name is bound as a value, not pasted into the SQL, so one that quoteName would refuse just
// finds nothing. NOCASE follows SQLite, which takes "Abc" and "abc" for the same table. A view
// does not count.
bool Database::tableExists(const QString& table) const
{
    return first(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                 {table})
        .has_value();
}

bool Database::indexExists(const QString& index) const
{
    return first(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"),
                 {index})
        .has_value();
}

// In the order the columns were declared. A table that does not exist gives an empty list, not an
// error, and the lookups built on this then answer "no such column".
QList<ColumnInfo> Database::columns(const QString& table) const
{
    QList<ColumnInfo> out;
    for (const Row& r : query(QStringLiteral("SELECT name, type, \"notnull\" AS nn, dflt_value, pk "
                                             "FROM pragma_table_info(?) ORDER BY cid"),
                              {table})) {
        ColumnInfo c;
        c.name = r.text(QStringLiteral("name"));
        c.type = r.text(QStringLiteral("type"));
        c.notNull = r.boolean(QStringLiteral("nn"));
        // pk is the column's place in the primary key, counted from 1, and 0 outside it: for
        // PRIMARY KEY (a, b) it is 1 and 2, so both are marked.
        c.primaryKey = r.integer(QStringLiteral("pk")) > 0;
        // The default as SQL text, so a text default keeps its quotes; a column without one gives
        // an empty string.
        c.defaultValue = r.text(QStringLiteral("dflt_value"));
        out << c;
    }
    return out;
}

std::optional<ColumnInfo> Database::column(const QString& table, const QString& column) const
{
    for (const ColumnInfo& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

bool Database::columnExists(const QString& table, const QString& column) const
{
    return this->column(table, column).has_value();
}

// Empty both for a missing column and for one declared without a type; columnExists tells them
// apart.
QString Database::columnType(const QString& table, const QString& column) const
{
    const auto c = this->column(table, column);
    return c ? c->type : QString();
}

bool Database::isUnique(const QString& table, const QString& column) const
{
    const QList<ColumnInfo> cols = columns(table);
    int pkCount = 0;
    bool columnIsPk = false;
    for (const ColumnInfo& c : cols) {
        if (c.primaryKey) {
            ++pkCount;
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                columnIsPk = true;
        }
    }
    // The key is looked at apart from the indexes because an INTEGER PRIMARY KEY has no index to
    // be listed. In a key of two columns neither is unique by itself, hence the count.
    if (columnIsPk && pkCount == 1)
        return true;
    for (const Row& idx : query(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1"), {table})) {
        const Rows parts = query(QStringLiteral("SELECT name FROM pragma_index_info(?)"), {idx.text(QStringLiteral("name"))});
        // An index over (a, b) keeps only the pair unique, so it proves nothing about a alone and
        // is passed over.
        if (parts.size() == 1 && parts[0].text(QStringLiteral("name")).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A key over several columns comes as one entry per column pair. Where the declaration names no
// parent column, parentColumn is empty, and foreignKeyExists does not match it to a named one.
QList<ForeignKey> Database::foreignKeys(const QString& table) const
{
    QList<ForeignKey> out;
    for (const Row& r : query(QStringLiteral("SELECT \"from\" AS col, \"table\" AS parent, \"to\" AS pcol, on_update, "
                                             "on_delete FROM pragma_foreign_key_list(?) ORDER BY id, seq"),
                              {table})) {
        ForeignKey fk;
        fk.column = r.text(QStringLiteral("col"));
        fk.parentTable = r.text(QStringLiteral("parent"));
        fk.parentColumn = r.text(QStringLiteral("pcol"));
        fk.onUpdate = r.text(QStringLiteral("on_update"));
        fk.onDelete = r.text(QStringLiteral("on_delete"));
        out << fk;
    }
    return out;
}

bool Database::foreignKeyExists(const QString& table, const QString& column, const QString& parentTable,
                                const QString& parentColumn) const
{
    for (const ForeignKey& fk : foreignKeys(table))
        if (fk.column.compare(column, Qt::CaseInsensitive) == 0
            && fk.parentTable.compare(parentTable, Qt::CaseInsensitive) == 0
            && fk.parentColumn.compare(parentColumn, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Database::addColumn(const QString& table, const QString& column, const QString& definition)
{
    // Only the names are checked; the definition goes into the SQL as it stands. SQLite refuses a
    // PRIMARY KEY or UNIQUE column here.
    exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoteName(table), quoteName(column), definition));
}

void Database::renameColumn(const QString& table, const QString& from, const QString& to)
{
    exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(quoteName(table), quoteName(from), quoteName(to)));
}

void Database::dropColumn(const QString& table, const QString& column)
{
    exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoteName(table), quoteName(column)));
}

void Database::renameTable(const QString& from, const QString& to)
{
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteName(from), quoteName(to)));
}

// SQLite cannot add a constraint to an existing table, so the table is built again with it under a
// temporary name, filled, and put in the old one's place. Whether the key is there already is not
// looked at; foreignKeyExists answers that.
void Database::addForeignKey(const QString& table, const QString& constraintName, const QString& column,
                             const QString& parentTable, const QString& parentColumn)
{
    // Quoted before anything is changed, so a bad name throws with the table untouched.
    const QString qTable = quoteName(table);
    const QString qName = quoteName(constraintName);
    const QString qColumn = quoteName(column);
    const QString qParent = quoteName(parentTable);
    const QString qParentColumn = quoteName(parentColumn);

    // Where foreign keys are enforced, dropping a table first deletes its rows, which would
    // cascade into the tables that refer to it. A table that refers to itself is refused too,
    // being among tables().
    for (const QString& other : tables())
        for (const ForeignKey& fk : foreignKeys(other))
            if (fk.parentTable.compare(table, Qt::CaseInsensitive) == 0)
                throw DbError(DbError::Kind::Other,
                              QStringLiteral("Tabela %1 este referita de %2 si nu poate fi refacuta").arg(table, other));

    Tranzactie t(*this);
    const QString createSql = scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? "
                                                    "COLLATE NOCASE"),
                                     {table})
                                  .toString();
    // From the first parenthesis to the last, so inner ones stay in the body: "CREATE TABLE t (id
    // INTEGER, nume VARCHAR(20))" gives "id INTEGER, nume VARCHAR(20)".
    const qsizetype open = createSql.indexOf(QLatin1Char('('));
    const qsizetype close = createSql.lastIndexOf(QLatin1Char(')'));
    if (createSql.isEmpty() || open < 0 || close < open)
        throw DbError(DbError::Kind::Other, QStringLiteral("Tabela %1 nu exista").arg(table));
    const QString body = createSql.mid(open + 1, close - open - 1);
    const QString temp = table + QStringLiteral("_refacuta");
    const QString qTemp = quoteName(temp);

    QStringList names;
    for (const ColumnInfo& c : columns(table))
        names << quoteName(c.name);
    const QString list = names.join(QStringLiteral(", "));

    // Its indexes and triggers go with the old table and are made again.
    QStringList indexes;
    // Read before the DROP, which takes these rows away. Indexes SQLite makes for UNIQUE and
    // PRIMARY KEY have no sql; the new table's own constraints bring them back.
    for (const Row& r : query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger')"
                                             " AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"),
                              {table}))
        indexes << r.text(QStringLiteral("sql"));

    // The constraint comes last because SQL wants table constraints after the columns. All the
    // arguments go into one arg() call, so a "%1" inside the old body is not taken for a
    // placeholder.
    exec(QStringLiteral("CREATE TABLE %1 (%2, CONSTRAINT %3 FOREIGN KEY (%4) REFERENCES %5 (%6) "
                        "ON UPDATE CASCADE ON DELETE CASCADE)")
             .arg(qTemp, body, qName, qColumn, qParent, qParentColumn));
    // The columns are named on both sides, so values do not depend on position. With foreign keys
    // enforced, a row whose value has no parent makes this fail; NULL passes.
    exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(qTemp, list, qTable));
    exec(QStringLiteral("DROP TABLE %1").arg(qTable));
    // Only now is the old name free, and the saved statements below need it, since they name the
    // table by it.
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(qTemp, qTable));
    for (const QString& sql : indexes)
        exec(sql);
    t.commit();
}

// Can be called again: the index made here is what isUnique finds next time. For table "t" and
// column "cod" it is named ux_t_cod. Duplicate values already in the column make the CREATE fail.
void Database::ensureUnique(const QString& table, const QString& column)
{
    if (isUnique(table, column))
        return;
    exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
             .arg(quoteName(QStringLiteral("ux_%1_%2").arg(table, column)), quoteName(table), quoteName(column)));
}

} // namespace kestrova
