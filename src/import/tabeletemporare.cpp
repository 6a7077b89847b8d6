#include "import/tabeletemporare.h"

#include "platform/db/database.h"

namespace kestrova {

namespace {

constexpr int CacheTemporar = -8192; // KB

} // namespace

TabeleTemporare::TabeleTemporare(Database& db) : m_db(db)
{
    // (The temporary schema's cache may read as 0, the connection's own:
    // set to 0, it would be a cache of a few pages.)
    m_cache = m_db.scalar(QStringLiteral("PRAGMA temp.cache_size")).toLongLong();
    if (m_cache == 0)
        m_cache = m_db.scalar(QStringLiteral("PRAGMA main.cache_size")).toLongLong();
    m_stergereSigura = m_db.scalar(QStringLiteral("PRAGMA temp.secure_delete")).toLongLong();
    m_db.exec(QStringLiteral("PRAGMA temp.cache_size = %1").arg(CacheTemporar));
    m_db.exec(QStringLiteral("PRAGMA temp.secure_delete = FAST"));
}

TabeleTemporare::~TabeleTemporare()
{
    try {
        m_db.exec(QStringLiteral("PRAGMA temp.cache_size = %1").arg(m_cache));
        m_db.exec(QStringLiteral("PRAGMA temp.secure_delete = %1").arg(m_stergereSigura));
    } catch (const DbError&) {
    }
}

} // namespace kestrova
