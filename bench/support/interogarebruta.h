#pragma once
// The baseline most figures stand beside: the same statements run with
// SQLite's C API alone on a connection of its own (no QtSql, no program
// layer), every value of every row read once in its stored type.
//
//     ConexiuneBruta c(fisier);
//     for (auto _ : state) randuri = c.Parcurge(sql, {2, 6});

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct sqlite3;

namespace kestrova::bench {

class ConexiuneBruta {
public:
    explicit ConexiuneBruta(const QString& fisier);
    ~ConexiuneBruta();
    ConexiuneBruta(const ConexiuneBruta&) = delete;
    ConexiuneBruta& operator=(const ConexiuneBruta&) = delete;

    // A SELECT stepped through, its parameters bound in order (integers,
    // reals, texts); the rows read, -1 when the statement failed.
    qint64 Parcurge(const QString& sql, const QVariantList& parametri = {});
    // A statement that writes or sets (BEGIN, UPDATE, PRAGMA ...) run to its
    // end; the rows it changed, -1 when it failed (the error on stderr).
    qint64 Executa(const QString& sql, const QVariantList& parametri = {});
    // The rows as values with the column names, to set up a measure (not
    // itself a baseline).
    struct Tabel {
        QStringList coloane;
        QList<QVariantList> randuri;
    };
    Tabel Citeste(const QString& sql, const QVariantList& parametri = {});
    sqlite3* handle() { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

} // namespace kestrova::bench
