#pragma once
// The database held by another PC: a second connection takes the exclusive
// lock for the life of the object, so every read and write of BD() fails as
// busy (after a short wait instead of the program's 15 s).

#include "platform/db/database.h"

namespace kestrova::test {

class BazaBlocata {
public:
    BazaBlocata()
    {
        m_altPC.open(BD().file());
        BD().query(QStringLiteral("PRAGMA busy_timeout = 50"));
        m_altPC.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~BazaBlocata()
    {
        m_altPC.exec(QStringLiteral("ROLLBACK"));
        m_altPC.close();
        BD().query(QStringLiteral("PRAGMA busy_timeout = 15000"));
    }
    BazaBlocata(const BazaBlocata&) = delete;
    BazaBlocata& operator=(const BazaBlocata&) = delete;

private:
    Database m_altPC;
};

} // namespace kestrova::test
