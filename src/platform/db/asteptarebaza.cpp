// Another PC's lock waited for: in sight under the window the database was
// given (SeteazaAsteptare), or heard by a caller's task (DatabaseWatch).
#include "platform/db/interne.h"
#include "platform/db/asteptarebaza.h"

#include <QDir>
#include <QThread>
#include <utility>

namespace kestrova {

using namespace bdintern;

namespace {

// Waiting windows up now: the statements' quick way past the registry.
int ferestreAsteptare = 0;
// Waits given up whose statement has not told it yet: the same for the
// check after each statement.
int renuntariNespuse = 0;

void renunta(Asteptare& a)
{
    if (!std::exchange(a.oprita, true))
        ++renuntariNespuse;
}

// The clerk's giving up, taken once by what tells it.
bool renuntareLuata(Asteptare* a)
{
    if (!a || !std::exchange(a->oprita, false))
        return false;
    --renuntariNespuse;
    return true;
}

// A lock held this long is waited for in sight (the window itself comes up
// half a second later): another PC's ordinary commit is over long before.
constexpr int AsteptareNevazutaMs = 100;

} // namespace

namespace bdintern {

int ferestreSpuse = 0;

// Never destroyed, as BD() is not.
QHash<const Database*, std::shared_ptr<Asteptare>>& asteptari()
{
    static auto* a = new QHash<const Database*, std::shared_ptr<Asteptare>>;
    return *a;
}

Asteptare* asteptareDe(const Database* db)
{
    const auto it = asteptari().constFind(db);
    return it == asteptari().constEnd() ? nullptr : it->get();
}

// The connection's wait for a lock: under the window when there is one,
// else the busy timeout.
void armeaza(Asteptare& a)
{
    if (!a.handle)
        return;
    if (!a.fereastra) {
        sqlite3_busy_timeout(a.handle, BusyTimeoutMs);
        return;
    }
    sqlite3_busy_handler(
        a.handle,
        [](void* p, int ori) -> int {
            auto* a = static_cast<Asteptare*>(p);
            // A giving up not told yet stays: the next wait of the same
            // write ends at once.
            if (ori == 0 && !a->vazuta)
                a->ceas.start();
            if (a->oprita)
                return 0;
            if (a->ceas.elapsed() >= AsteptareNevazutaMs) {
                a->inFereastra = true;
                ++ferestreSpuse;
                try {
                    if (!a->vazuta) {
                        a->vazuta = a->fereastra();
                        if (a->vazuta)
                            ++ferestreAsteptare;
                    }
                    if (a->vazuta && !a->vazuta->tine())
                        renunta(*a);
                } catch (...) {
                    renunta(*a);
                }
                a->inFereastra = false;
                --ferestreSpuse;
                // Given up: the statement ends here, wherever it waits. A
                // busy answer alone ends it only where it waits for a lock
                // to begin or to commit; a statement that waits to write
                // its cache out to the file in its middle would take it as
                // "not now" and go on, and come back for the lock later.
                // Interrupted, its transaction rolls back whole; one that
                // ends before it looks at the interruption is told by
                // dupaPas.
                if (a->oprita)
                    sqlite3_interrupt(a->handle);
                // No window to wait under: as long as the busy timeout.
                if (a->oprita || (!a->vazuta && a->ceas.elapsed() >= BusyTimeoutMs))
                    return 0;
            }
            QThread::msleep(20);
            return 1;
        },
        &a);
}

// A statement of `db` has ended: its waiting window, if any, closes. One
// refused while the window is told leaves it to its own.
void incheieAsteptarea(const Database* db) noexcept
{
    if (ferestreAsteptare == 0)
        return;
    if (Asteptare* a = asteptareDe(db); a && a->vazuta && !a->inFereastra) {
        a->vazuta.reset();
        --ferestreAsteptare;
    }
}

DbError dupaAsteptare(const Database* db, const DbError& eroare)
{
    const DbError e = numitInMesaje(db) ? cuNumeleFisierului(*db, eroare) : eroare;
    // A file opened only to read, or one that is no database at all when
    // opened, is left without a mark beside it.
    const auto deschis = fisiereDeschise().constFind(db);
    const bool doarCitire = deschis != fisiereDeschise().constEnd() && deschis->mod == Database::OpenMode::ReadOnly;
    if (e.kind() == DbError::Kind::Damaged && !doarCitire)
        marcheazaDeteriorata(db);
    Asteptare* a = asteptareDe(db);
    if (a && a->inFereastra)
        return e;
    const bool oprita = renuntareLuata(a);
    incheieAsteptarea(db);
    if (oprita && (e.kind() == DbError::Kind::Busy || (e.number() & 0xFF) == SqliteInterrupt))
        return DbError(DbError::Kind::Busy, TextAsteptareOprita(db->file()));
    return e;
}

void dupaPas(const Database* db)
{
    if (renuntariNespuse == 0)
        return;
    Asteptare* a = asteptareDe(db);
    if (!a || a->inFereastra || !renuntareLuata(a))
        return;
    incheieAsteptarea(db);
    // Outside a transaction the statement that waited committed by itself
    // (its commit waited no more): done, as it says.
    if (db->inTransaction())
        throw DbError(DbError::Kind::Busy, TextAsteptareOprita(db->file()));
}

} // namespace bdintern

QString TextAsteptareOprita(const QString& fisier)
{
    const QString baza = fisier.isEmpty() ? QStringLiteral("baza de date")
                                          : QStringLiteral("baza de date %1").arg(QDir::toNativeSeparators(fisier));
    return QStringLiteral("Ati renuntat la asteptare: %1 era folosita de alt calculator, asa ca nu s-a salvat nimic. "
                          "Puteti incerca din nou.")
        .arg(baza);
}

void SeteazaAsteptare(Database& db, FereastraAsteptare fereastra)
{
    std::shared_ptr<Asteptare>& a = asteptari()[&db];
    if (!a)
        a = std::make_shared<Asteptare>();
    incheieAsteptarea(&db);
    a->fereastra = std::move(fereastra);
    armeaza(*a);
}

DatabaseWatch::DatabaseWatch(const Database& db, std::function<bool(bool)> tine) : m_tine(std::move(tine))
{
    if (!db.isOpen())
        return;
    // A wait under the database's own window has no timeout of SQLite's.
    const Asteptare* proprie = asteptareDe(&db);
    m_timeout = proprie && proprie->fereastra ? BusyTimeoutMs
                                              : db.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt();
    m_ceas.start();
    arma(handleOf(db.m_connection));
    if (!m_handle)
        return;
    // The connection opened anew on the file at the path (identitate.h)
    // takes the handlers along.
    m_db = &db;
    db.m_veghe = this;
}

void DatabaseWatch::arma(::sqlite3* h)
{
    m_handle = h;
    if (!m_handle)
        return;
    sqlite3_busy_handler(
        m_handle,
        [](void* p, int ori) -> int {
            auto* w = static_cast<DatabaseWatch*>(p);
            if (ori == 0)
                w->m_asteptare.start();
            if (w->m_asteptare.elapsed() >= w->m_timeout || !w->spune(true))
                return 0;
            QThread::msleep(25);
            return 1;
        },
        this);
    // Every thousand steps of a statement: a look at the clock, the caller
    // told a few times a second.
    sqlite3_progress_handler(
        m_handle, 1000,
        [](void* p) -> int {
            auto* w = static_cast<DatabaseWatch*>(p);
            return w->m_ceas.elapsed() >= 40 && !w->spune(false) ? 1 : 0;
        },
        this);
}

DatabaseWatch::~DatabaseWatch()
{
    if (m_db && m_db->m_veghe == this)
        m_db->m_veghe = nullptr;
    if (!m_handle)
        return;
    sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    // The database's own wait again, when it has one.
    for (const std::shared_ptr<Asteptare>& a : std::as_const(asteptari()))
        if (a->handle == m_handle && a->fereastra) {
            armeaza(*a);
            return;
        }
    sqlite3_busy_timeout(m_handle, m_timeout);
}

bool DatabaseWatch::spune(bool asteapta)
{
    m_ceas.restart();
    if (!m_stopped && !m_tine(asteapta))
        m_stopped = true;
    return !m_stopped;
}

} // namespace kestrova
