/*
 * Runs SQL text through SQLite's C API on one open connection and hands back a row count, a change
 * count or the rows themselves. Each of the three query methods prepares and binds through the
 * same helper, steps the statement and finalizes it before returning, so preparation is part of
 * every call and no statement outlives one. The connection is opened in the constructor and closed
 * in the destructor.
 */
#include "interogarebruta.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace kestrova::bench {

namespace {

// The statement prepared and its parameters bound; null when it failed.
sqlite3_stmt* pregateste(sqlite3* db, const QString& sql, const QVariantList& parametri)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    // The tail pointer is null, so only the first statement of the text is compiled and anything
    // after its semicolon is not run.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n  %s\n", sqlite3_errmsg(db), text.constData());
        return nullptr;
    }
    // SQLite numbers parameters from 1, the list from 0: {2, 6} binds 2 to the first and 6 to the
    // second.
    for (int i = 0; i < parametri.size(); ++i) {
        const QVariant& p = parametri[i];
        if (p.isNull()) {
            sqlite3_bind_null(st, i + 1);
            continue;
        }
        switch (p.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            sqlite3_bind_int64(st, i + 1, p.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(st, i + 1, p.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = p.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since b is gone before the statement
            // is first stepped.
            sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = p.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    return st;
}

} // namespace

ConexiuneBruta::ConexiuneBruta(const QString& fisier)
{
    // SQLITE_OPEN_CREATE is not given, so a missing file is an error instead of a new empty
    // database.
    if (sqlite3_open_v2(QFile::encodeName(fisier).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s: %s\n", qPrintable(fisier), sqlite3_errmsg(m_db));
}

ConexiuneBruta::~ConexiuneBruta()
{
    sqlite3_close_v2(m_db);
}

qint64 ConexiuneBruta::Parcurge(const QString& sql, const QVariantList& parametri)
{
    sqlite3_stmt* st = pregateste(m_db, sql, parametri);
    if (!st)
        return -1;
    const int coloane = sqlite3_column_count(st);
    qint64 randuri = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < coloane; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, i)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, i)); break;
            case SQLITE_NULL: break;
            case SQLITE_BLOB: benchmark::DoNotOptimize(sqlite3_column_blob(st, i)); break;
            default:
                // The text is fetched before its length: the fetch may convert the value to UTF-8,
                // and the length is that of the converted form.
                benchmark::DoNotOptimize(sqlite3_column_text(st, i));
                benchmark::DoNotOptimize(sqlite3_column_bytes(st, i));
                break;
            }
        }
        ++randuri;
    }
    sqlite3_finalize(st);
    // A step that ends in an error also gives -1, so a partial count never passes for a result.
    return rc == SQLITE_DONE ? randuri : -1;
}

qint64 ConexiuneBruta::Executa(const QString& sql, const QVariantList& parametri)
{
    sqlite3_stmt* st = pregateste(m_db, sql, parametri);
    if (!st)
        return -1;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "%s\n  %s\n", sqlite3_errmsg(m_db), qPrintable(sql));
        return -1;
    }
    return sqlite3_changes64(m_db);
}

ConexiuneBruta::Tabel ConexiuneBruta::Citeste(const QString& sql, const QVariantList& parametri)
{
    Tabel t;
    sqlite3_stmt* st = pregateste(m_db, sql, parametri);
    if (!st)
        return t;
    const int coloane = sqlite3_column_count(st);
    for (int i = 0; i < coloane; ++i)
        t.coloane << QString::fromUtf8(sqlite3_column_name(st, i));
    while (sqlite3_step(st) == SQLITE_ROW) {
        QVariantList rand;
        for (int i = 0; i < coloane; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: rand << qlonglong(sqlite3_column_int64(st, i)); break;
            case SQLITE_FLOAT: rand << sqlite3_column_double(st, i); break;
            case SQLITE_NULL: rand << QVariant(); break;
            case SQLITE_BLOB:
                // The bytes are copied into the row because SQLite's pointer holds only until the
                // next step.
                rand << QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
                break;
            default:
                rand << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                          sqlite3_column_bytes(st, i));
                break;
            }
        }
        t.randuri << rand;
    }
    sqlite3_finalize(st);
    return t;
}

} // namespace kestrova::bench
