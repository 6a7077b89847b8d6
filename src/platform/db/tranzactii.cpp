// Transactions: the outermost BEGIN IMMEDIATE, inner ones savepoints; a file
// found damaged refused before the write lock and nothing of a transaction
// that met the damage committed.
#include "platform/db/interne.h"


namespace kestrova {

using namespace bdintern;

// ---- transactions ---------------------------------------------------------

void Database::begin()
{
    laFisierulDeAcum();
    // A transaction is for writing: refused on a damaged file before it
    // takes the write lock.
    inainteDeScriere();
    if (m_depth == 0) {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        // Changed by another connection since this one looked: still what
        // was opened, or taken for a file replaced (opened anew by the next
        // statement).
        if (const VerificareFisier* v = verificareDe(this); v && v->acelasi && m_schimbatDeAltii && !m_inVerificare) {
            bool acelasi = false;
            ++m_depth;
            try {
                acelasi = v->acelasi(*this);
            } catch (const DbError&) {
                rollbackTop();
                throw;
            }
            --m_depth;
            if (!acelasi) {
                try {
                    exec(QStringLiteral("ROLLBACK"));
                } catch (const DbError&) {
                }
                if (const auto f = fisiereDeschise().find(this); f != fisiereDeschise().end())
                    f->inlocuit = true;
                throw DbError(DbError::Kind::Replaced, TextFisierInlocuit(m_file));
            }
            m_schimbatDeAltii = false;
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
        vazut();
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
