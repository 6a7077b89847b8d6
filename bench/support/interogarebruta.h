#pragma once
// The baseline most figures stand beside: a SELECT stepped through on a QtSql
// connection of its own (not the program's database layer), every value of
// every row read once.
//
//     ConexiuneBruta c(fisier);
//     for (auto _ : state) randuri = c.Parcurge(sql, {2, 6});

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace kestrova::bench {

class ConexiuneBruta {
public:
    explicit ConexiuneBruta(const QString& fisier);
    ~ConexiuneBruta();
    ConexiuneBruta(const ConexiuneBruta&) = delete;
    ConexiuneBruta& operator=(const ConexiuneBruta&) = delete;

    // The rows read; -1 when the query failed.
    qint64 Parcurge(const QString& sql, const QVariantList& parametri = {});
    QSqlDatabase& db() { return m_db; }

private:
    QString m_nume;
    QSqlDatabase m_db;
};

} // namespace kestrova::bench
