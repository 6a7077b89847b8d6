#include "interogarebruta.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace kestrova::bench {

namespace {
int conexiuni = 0;
}

ConexiuneBruta::ConexiuneBruta(const QString& fisier)
    : m_nume(QStringLiteral("bench_bruta_%1").arg(++conexiuni))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nume);
    m_db.setDatabaseName(fisier);
    m_db.open();
}

ConexiuneBruta::~ConexiuneBruta()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_nume);
}

qint64 ConexiuneBruta::Parcurge(const QString& sql, const QVariantList& parametri)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& p : parametri)
        q.addBindValue(p);
    if (!q.exec())
        return -1;
    const int coloane = q.record().count();
    qint64 randuri = 0;
    while (q.next()) {
        for (int i = 0; i < coloane; ++i)
            benchmark::DoNotOptimize(q.value(i));
        ++randuri;
    }
    return randuri;
}

} // namespace kestrova::bench
