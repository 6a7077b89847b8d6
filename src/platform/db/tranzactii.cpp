// Transactions: the outermost BEGIN IMMEDIATE, inner ones savepoints; a file
// found damaged refused before the write lock and nothing of a transaction
// that met the damage committed.
#include "platform/db/citireunitara.h"
#include "platform/db/interne.h"
#include "platform/ini/jurnal.h"

#include <QAbstractEventDispatcher>
#include <algorithm>
#include <utility>


namespace kestrova {

using namespace bdintern;

// ---- transactions ---------------------------------------------------------

void Database::begin()
{
    // The reads of a CitireUnitara end before the write lock is asked for.
    if (m_depth == 0 && !incheieCitirea(*this))
        throw DbError(DbError::Kind::Other, QStringLiteral("O citire a bazei de date este in curs."));
    // A file refused is refused again, or another one at the path tried.
    if (m_refuz)
        laFisierulDeAcum();
    // A transaction is for writing: refused on a damaged file before it
    // takes the write lock.
    inainteDeScriere();
    if (m_depth == 0) {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        // The one look at the file of the transaction, with the write lock
        // held (identitate.h): a file changed at its path is opened anew
        // and the transaction begun on it; another file is refused.
        for (int i = 0;; ++i) {
            bool nou = false;
            try {
                nou = deschisDinNou();
            } catch (const DbError&) {
                if (isOpen() && m_depth == 0)
                    try {
                        exec(QStringLiteral("ROLLBACK"));
                    } catch (const DbError&) {
                    }
                throw;
            }
            if (!nou)
                break;
            try {
                exec(QStringLiteral("ROLLBACK"));
            } catch (const DbError&) {
            }
            // Changed again while it was opened anew: looked at once more
            // by the next transaction, as any file changed meanwhile.
            if (i > 0)
                break;
            JurnalizeazaEroare(QStringLiteral("%1 s-a schimbat pe disc; deschis din nou").arg(m_file));
            redeschide(QString(m_file), fisiereDeschise().value(this).mod == OpenMode::Create
                                            ? OpenMode::Existing
                                            : fisiereDeschise().value(this).mod);
            inainteDeScriere();
            exec(QStringLiteral("BEGIN IMMEDIATE"));
        }
        // Another PC may have found the file damaged while this one waited
        // for the write lock: looked at again once the lock is held.
        if (damaged()) {
            try {
                exec(QStringLiteral("ROLLBACK"));
            } catch (const DbError&) {
            }
            throw bazaDeteriorata(this);
        }
    } else {
        exec(QStringLiteral("SAVEPOINT tr%1").arg(m_depth));
    }
    ++m_depth;
}

void Database::commitTop()
{
    // Damage found in the transaction (here, or by another PC meanwhile):
    // nothing of it is committed.
    if (m_depth == 1 && (m_marcatInTranzactie || damaged())) {
        rollbackTop();
        throw bazaDeteriorata(this);
    }
    if (m_depth == 1)
        exec(QStringLiteral("COMMIT"));
    else
        exec(QStringLiteral("RELEASE tr%1").arg(m_depth - 1));
    --m_depth;
    if (m_depth == 0)
        m_scrisDeNoi = true;
}

void Database::rollbackTop() noexcept
{
    if (m_depth <= 0 || !isOpen())
        return;
    try {
        if (m_depth == 1) {
            exec(QStringLiteral("ROLLBACK"));
        } else {
            exec(QStringLiteral("ROLLBACK TO tr%1").arg(m_depth - 1));
            exec(QStringLiteral("RELEASE tr%1").arg(m_depth - 1));
        }
    } catch (const DbError&) {
        // SQLite may have rolled back on its own already (I/O or full disk).
    }
    --m_depth;
    // The damage found in the transaction: the file is named as its
    // rollback left it.
    if (m_depth == 0 && std::exchange(m_marcatInTranzactie, false))
        marcheazaFisier(m_file);
}

bool bdintern::incheieCitirea(Database& db) noexcept
{
    const auto it = fisiereDeschise().find(&db);
    if (it == fisiereDeschise().end() || !it->citire)
        return true;
    // A statement of it still reading: it goes on until that is done.
    const StatementCache& st = statementsOf(&db);
    if (std::any_of(st.entries.cbegin(), st.entries.cend(), [](const auto& e) { return e->inUse; })
        || std::any_of(st.raw.cbegin(), st.raw.cend(), [](const auto& e) { return e->inUse; }))
        return false;
    it->citire = false;
    try {
        db.exec(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        // Ended already with the connection's own failure.
    }
    return true;
}

CitireUnitara::CitireUnitara(Database& db) : m_db(db)
{
    if (m_db.inTransaction())
        return;
    const auto deschis = [this] { return fisiereDeschise().find(&m_db); };
    if (deschis() != fisiereDeschise().end() && deschis()->citire)
        return;
    // The one look at the file (a statement that reads no table, so SQLite
    // takes no lock for it): opened anew, or refused, here.
    m_db.scalar(QStringLiteral("SELECT 1"));
    if (deschis() == fisiereDeschise().end())
        return;
    m_db.exec(QStringLiteral("BEGIN"));
    const auto it = deschis();
    it->citire = true;
    m_a = true;
    // Ended before the program waits for the clerk: another PC's commit
    // never waits for a message to be read.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        m_asteptare = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [this] { incheie(); });
}

CitireUnitara::~CitireUnitara()
{
    incheie();
    if (m_a) {
        // A statement still reading as it goes (left by an exception): ended
        // all the same, its read with it.
        QObject::disconnect(m_asteptare);
        if (const auto it = fisiereDeschise().find(&m_db); it != fisiereDeschise().end())
            it->citire = false;
        try {
            m_db.exec(QStringLiteral("COMMIT"));
        } catch (const DbError&) {
        }
    }
}

void CitireUnitara::incheie()
{
    if (m_a && incheieCitirea(m_db)) {
        m_a = false;
        QObject::disconnect(m_asteptare);
    }
}

Tranzactie::Tranzactie(Database& db) : m_db(db), m_level(db.m_depth)
{
    m_db.begin();
}

Tranzactie::~Tranzactie()
{
    if (!m_done && m_db.m_depth == m_level + 1)
        m_db.rollbackTop();
}

void Tranzactie::commit()
{
    if (m_done || m_db.m_depth != m_level + 1)
        throw DbError(DbError::Kind::Other, QStringLiteral("Tranzactia nu mai este deschisa"));
    m_db.commitTop();
    m_done = true;
}

void Tranzactie::rollback()
{
    if (m_done)
        return;
    if (m_db.m_depth == m_level + 1)
        m_db.rollbackTop();
    m_done = true;
}

} // namespace kestrova
