// Copies of the database: the dated backup beside it, the copy of another
// database file as a reader sees it, its check, and another file attached.
#include "platform/db/interne.h"
#include "platform/db/fisiere.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ini/jurnal.h"
#include "platform/ini/scriereintreaga.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>
#include <cerrno>

namespace kestrova {

using namespace bdintern;

// ---- backup ---------------------------------------------------------------

QString Database::backup(const QDateTime& when)
{
    requireOpen();
    const QString nereusita = QStringLiteral("Copia bazei de date nu a putut fi facuta. ");
    if (inTransaction())
        throw DbError(DbError::Kind::Other, nereusita + QStringLiteral("O modificare a bazei de date este in curs."));
    const QFileInfo info(m_file);
    const QDir folder = info.absoluteDir();
    const QString nume = info.completeBaseName() + QStringLiteral("_copie_") + when.toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
    const QString extensie = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();

    // Written under a name of its own first and given its dated name only
    // once checked: a copy that failed half-way is never taken for a good one.
    QTemporaryFile temporar(folder.filePath(u'.' + nume + extensie + QStringLiteral(".XXXXXX.part")));
    temporar.setAutoRemove(false);
    if (!temporar.open()) {
        JurnalizeazaEroare(QStringLiteral("Copia bazei de date: ") + temporar.errorString());
        const bool plin = QStorageInfo(folder.absolutePath()).bytesAvailable() == 0;
        const QString cauza = nereusita
            + (plin ? QStringLiteral("Discul este plin.")
                    : QStringLiteral("In dosarul %1 nu se poate scrie.").arg(QDir::toNativeSeparators(folder.absolutePath())));
        throw DbError(plin ? DbError::Kind::Full : DbError::Kind::Unreachable,
                      cauza + QStringLiteral(" Baza de date a ramas cum era. ")
                          + (plin ? QStringLiteral("Faceti loc pe disc si incercati din nou.")
                                  : QStringLiteral("Verificati drepturile de acces si incercati din nou.")));
    }
    const QString cale = temporar.fileName();
    temporar.close();
    // Held while it is written: the clean-up of another start leaves it alone.
    const FisierTinut tinut(cale);
    struct Sterge {
        QString cale;
        ~Sterge()
        {
            if (!cale.isEmpty())
                QFile::remove(cale);
        }
    } sterge{cale};

    try {
        // An existing empty file is what VACUUM INTO accepts as its target.
        exec(QStringLiteral("VACUUM INTO ?"), {cale});
        Database copie;
        copie.open(cale);
        const QString verificare = copie.scalar(QStringLiteral("PRAGMA quick_check")).toString();
        const qint64 obiecte = copie.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toLongLong();
        copie.close();
        if (verificare != QLatin1String("ok")
            || obiecte != scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toLongLong()) {
            JurnalizeazaEroare(QStringLiteral("Copia bazei de date, verificarea: ") + verificare.left(200));
            throw DbError(DbError::Kind::Damaged,
                          QStringLiteral("Copia scrisa nu a trecut verificarea; ea nu a fost pastrata. "
                                         "Baza de date a ramas cum era. Incercati din nou."));
        }
    } catch (const DbError& e) {
        // Another file at the path: not the copy failed, the file is no
        // longer the one opened, and its refusal says so whole.
        if (e.kind() == DbError::Kind::Replaced)
            throw;
        throw DbError(e.kind(), nereusita + e.description(), e.number());
    }
    // The copy is read by whoever may read the database.
    QFile::setPermissions(cale, QFile::permissions(m_file));

    // The rename never replaces a file: a name taken meanwhile (by another
    // PC's copy in the same second) moves on to the next suffix.
    for (int n = 1; n <= 100; ++n) {
        const QString tinta = folder.filePath(nume + (n > 1 ? QStringLiteral("_%1").arg(n) : QString()) + extensie);
        if (QFile::exists(tinta))
            continue;
        QFile f(cale);
        if (f.rename(tinta)) {
            sterge.cale.clear();
            return tinta;
        }
        if (!QFile::exists(tinta)) {
            JurnalizeazaEroare(QStringLiteral("Copia bazei de date, %1: %2").arg(tinta, f.errorString()));
            const QString cauza = nereusita + QStringLiteral("Fisierul %1 nu poate fi scris.").arg(QDir::toNativeSeparators(tinta));
            throw DbError(DbError::Kind::Unreachable,
                          cauza + QStringLiteral(" Baza de date a ramas cum era. Verificati drepturile de acces "
                                                 "si incercati din nou."));
        }
    }
    throw DbError(DbError::Kind::Other,
                  nereusita + QStringLiteral("Exista deja prea multe copii cu numele %1.").arg(nume + extensie));
}

int removeBackupLeftovers(const QString& file)
{
    const QFileInfo info(file);
    const QString extensie = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // ".NAME_copie_DATE[_N].EXT.XXXXXX.part", as backup() names its copy in
    // the making, and the "-journal" SQLite writes beside it while it fills it.
    const QRegularExpression nume(u'^' + QRegularExpression::escape(u'.' + info.completeBaseName() + QStringLiteral("_copie_"))
                                  + QStringLiteral(".+") + QRegularExpression::escape(extensie)
                                  + QStringLiteral("\\.[A-Za-z0-9]{6}\\.part(-journal)?$"));
    const QDir folder = info.absoluteDir();
    int sterse = 0;
    for (const QString& n : folder.entryList({QStringLiteral(".*.part"), QStringLiteral(".*.part-journal")},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        const QString cale = folder.filePath(n);
        // A journal belongs to its copy: left alone while that is held.
        const QString copie = n.endsWith(QLatin1String("-journal")) ? cale.chopped(8) : cale;
        if (nume.match(n).hasMatch() && !FisierTinut::EsteTinut(copie) && QFile::remove(cale))
            ++sterse;
    }
    return sterse;
}

namespace {

// A new file readable and writable by its user alone from the moment it
// exists (the umask can only narrow that); false when it exists already or
// cannot be made.
bool fisierPrivatNou(QFile& f)
{
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// `source` copied byte for byte into the new private file `target`.
bool copiePrivata(const QString& source, const QString& target)
{
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !fisierPrivatNou(out))
        return false;
    QByteArray bloc(1 << 16, Qt::Uninitialized);
    qint64 n = 0;
    while ((n = in.read(bloc.data(), bloc.size())) > 0)
        if (out.write(bloc.constData(), n) != n)
            return false;
    return n == 0 && out.flush();
}

// `source` copied into `target`, an empty file made for its user alone.
void copiazaBaza(const QString& source, const QString& target, const std::function<bool()>& whileWaiting,
                 const std::function<bool(qint64, qint64)>& afterStep, const QString& what)
{
    struct Legaturi {
        sqlite3* din = nullptr;
        sqlite3* in = nullptr;
        ~Legaturi()
        {
            sqlite3_close_v2(din);
            sqlite3_close_v2(in);
        }
    } l;
    int rc = sqlite3_open_v2(QFile::encodeName(QFileInfo(source).absoluteFilePath()).constData(), &l.din,
                             SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK)
        throw sqliteError(l.din, rc, what);
    // Another program's write holding the source is waited for up to the
    // busy timeout; `whileWaiting`, when given, is told every few tens of
    // milliseconds of it and ends the wait by answering false.
    struct Asteptare {
        const std::function<bool()>* spune;
        QElapsedTimer ceas;
    } asteptare{&whileWaiting, {}};
    if (whileWaiting) {
        asteptare.ceas.start();
        sqlite3_busy_handler(
            l.din,
            [](void* p, int) -> int {
                auto* a = static_cast<Asteptare*>(p);
                if (a->ceas.elapsed() >= BusyTimeoutMs || !(*a->spune)())
                    return 0;
                QThread::msleep(25);
                return 1;
            },
            &asteptare);
    } else {
        sqlite3_busy_timeout(l.din, BusyTimeoutMs);
    }
    rc = sqlite3_open_v2(QFile::encodeName(target).constData(), &l.in, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                         nullptr);
    const auto esec = [&](sqlite3* h, int cod) {
        const DbError e = sqliteError(h, cod, what);
        sqlite3_close_v2(l.in);
        l.in = nullptr;
        QFile::remove(target);
        QFile::remove(target + QStringLiteral("-journal"));
        return e;
    };
    if (rc != SQLITE_OK)
        throw esec(l.in, rc);
    // One read transaction of the source for the whole copy, taken before
    // its first page: what another PC commits meanwhile is either all in it
    // or not at all, however many steps the copy takes.
    rc = sqlite3_exec(l.din, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(l.din, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    struct Citire {
        sqlite3* db;
        ~Citire()
        {
            if (!sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    } citire{l.din};
    sqlite3_backup* b = nullptr;
    bool oprita = false;
    if (rc == SQLITE_OK) {
        b = sqlite3_backup_init(l.in, "main", l.din, "main");
        if (!b)
            throw esec(l.in, sqlite3_errcode(l.in));
        // A few megabytes a step; between steps the caller is told how far
        // the copy is and may end it.
        constexpr int PaginiPePas = 256;
        do {
            rc = sqlite3_backup_step(b, afterStep ? PaginiPePas : -1);
            if (rc == SQLITE_OK && afterStep) {
                const int total = sqlite3_backup_pagecount(b);
                if (!afterStep(total - sqlite3_backup_remaining(b), total)) {
                    oprita = true;
                    break;
                }
            }
        } while (rc == SQLITE_OK);
    }
    const int fin = b ? sqlite3_backup_finish(b) : SQLITE_OK;
    if (oprita)
        throw esec(nullptr, SQLITE_INTERRUPT);
    if (rc != SQLITE_DONE && (rc == SQLITE_READONLY_ROLLBACK || sqlite3_extended_errcode(l.din) == SQLITE_READONLY_ROLLBACK)) {
        // A writer stopped half-way left its journal beside the file, which
        // a reader may not roll back: the file and the journal are copied as
        // they lie and the copy is brought back to the last commit, as the
        // next writer of the file would bring the file.
        sqlite3_close_v2(l.in);
        l.in = nullptr;
        QFile::remove(target);
        const QString jurnal = target + QStringLiteral("-journal");
        const auto sterge = [&] {
            QFile::remove(target);
            QFile::remove(jurnal);
        };
        if (!copiePrivata(source, target) || !copiePrivata(source + QStringLiteral("-journal"), jurnal)) {
            sterge();
            throw DbError(DbError::Kind::Unreachable, what + QStringLiteral("Fisierul nu poate fi citit."));
        }
        sqlite3* copie = nullptr;
        rc = sqlite3_open_v2(QFile::encodeName(target).constData(), &copie, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(copie, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const DbError e = sqliteError(copie, rc, what);
            sqlite3_close_v2(copie);
            sterge();
            throw e;
        }
        sqlite3_close_v2(copie);
        return;
    }
    if (rc != SQLITE_DONE)
        throw esec(nullptr, rc);
    if (fin != SQLITE_OK)
        throw esec(l.in, fin);
}

} // namespace

void copyDatabaseFile(const QString& source, const QString& target, const std::function<bool()>& whileWaiting,
                      const std::function<bool(qint64 copied, qint64 total)>& afterStep)
{
    const QString what = QStringLiteral("Fisierul %1 nu a putut fi copiat. ").arg(QDir::toNativeSeparators(source));
    if (QFileInfo::exists(target))
        throw DbError(DbError::Kind::Other, what + QStringLiteral("Fisierul %1 exista deja.").arg(target));
    if (!QFileInfo(source).isFile())
        throw DbError(DbError::Kind::Missing, what + QStringLiteral("Fisierul nu exista."));
    // The copy may hold another office's register: made for its user alone
    // before SQLite writes a byte into it (SQLite gives its journal the
    // file's own mode), and given its name only when whole.
    const RezultatScriere scris = ScrieIntreg(
        target,
        [&](const QString& temporar) {
            copiazaBaza(source, temporar, whileWaiting, afterStep, what);
            return RezultatScriere::Reusit();
        },
        AccesFisier::Privat);
    if (!scris)
        throw DbError(scris.eroare.startsWith(CauzaSistem(ENOSPC, {})) ? DbError::Kind::Full : DbError::Kind::Unreachable,
                      what + scris.eroare);
}

QStringList databaseProblems(const Database& db, int limit)
{
    QStringList out;
    try {
        for (const Row& r : db.query(QStringLiteral("PRAGMA quick_check(%1)").arg(std::max(1, limit))))
            out << r.value(0).toString();
    } catch (const DbError& e) {
        return {e.description()};
    }
    if (out == QStringList{QStringLiteral("ok")})
        return {};
    return out;
}

void attachReadOnly(Database& db, const QString& file, const QString& schema)
{
    const QString uri = QStringLiteral("file:")
                        + QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(file).absoluteFilePath(), "/"))
                        + QStringLiteral("?mode=ro");
    db.exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(Database::quoteName(schema)), {uri});
}

void detach(Database& db, const QString& schema)
{
    db.exec(QStringLiteral("DETACH DATABASE %1").arg(Database::quoteName(schema)));
}

QStringList columnsIn(const Database& db, const QString& schema, const QString& table)
{
    QStringList out;
    for (const Row& r : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"), {table, schema}))
        out << r.text(QStringLiteral("name"));
    return out;
}

bool areRowid(const Database& db, const QString& schema, const QString& table)
{
    const std::optional<Row> t = db.first(
        QStringLiteral("SELECT 1 FROM pragma_table_list WHERE schema = ? AND name = ? AND type = 'table' AND wr = 0"),
        {schema, table});
    return t && !columnsIn(db, schema, table).contains(QStringLiteral("rowid"), Qt::CaseInsensitive);
}

qint64 versiuneDate(const Database& db)
{
    const qint64 v = db.scalar(QStringLiteral("PRAGMA main.data_version")).toLongLong();
    // A connection opened anew (another file put at the path, a copy put
    // back) counts from its own start: its opening is part of the number,
    // so a number read before it never stands for the file after. Read once
    // the statement has looked at the path.
    const auto d = fisiereDeschise().constFind(&db);
    return ((d == fisiereDeschise().constEnd() ? 0 : d->deschidere) << 32) + (v & 0xffffffff);
}

} // namespace kestrova
