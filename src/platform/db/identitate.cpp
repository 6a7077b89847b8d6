// What file a Database has open: its identity as a damage mark names it, the
// file the system names by its device and inode, what the file says it is,
// and the file opened again when another one was put at its path.
#include "platform/db/interne.h"
#include "platform/ini/jurnal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova {

using namespace bdintern;

namespace bdintern {

// The page size the header gives; 0 when it gives none SQLite would take.
int marimePagina(const QByteArray& antet)
{
    if (antet.size() < 100 || !antet.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return 0;
    const int p = (static_cast<quint8>(antet[16]) << 8) | static_cast<quint8>(antet[17]);
    const int marime = p == 1 ? 65536 : p;
    return marime >= 512 && marime <= 65536 && (marime & (marime - 1)) == 0 ? marime : 0;
}

Identitate identitateFisier(const QString& cale)
{
    Identitate id;
    QFile f(cale);
    if (!f.open(QIODevice::ReadOnly))
        return id;
    const QByteArray inceput = f.read(100);
    const int pagina = marimePagina(inceput);
    const QByteArray antet = inceput + f.read((pagina > 0 ? pagina : 4096) - inceput.size());
    const QFileInfo info(cale);
    id.marime = info.size();
    id.modificat = info.lastModified().toSecsSinceEpoch();
    if (const std::optional<StareFisier> stare = fisierLa(cale))
        id.modificatNs = stare->modificatNs;
    id.antet = QCryptographicHash::hash(antet, QCryptographicHash::Sha256).toHex();
    return id;
}

QHash<const Database*, FisierDeschis>& fisiereDeschise()
{
    static auto* f = new QHash<const Database*, FisierDeschis>;
    return *f;
}

std::optional<StareFisier> fisierLa(const QString& cale)
{
    struct stat st {};
    if (::stat(QFile::encodeName(cale).constData(), &st) != 0)
        return std::nullopt;
    return StareFisier{st.st_dev, st.st_ino, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

QByteArray StareFisier::text() const
{
    return QByteArray::number(quint64(dispozitiv)) + ':' + QByteArray::number(quint64(inod)) + ':'
           + QByteArray::number(marime) + ':' + QByteArray::number(modificatNs);
}

std::optional<quint32> contorAntet(const QString& cale)
{
    QFile f(cale);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray antet = f.read(100);
    if (marimePagina(antet) == 0)
        return std::nullopt;
    return (quint32(quint8(antet[24])) << 24) | (quint32(quint8(antet[25])) << 16) | (quint32(quint8(antet[26])) << 8)
           | quint32(quint8(antet[27]));
}

std::optional<quint32> contorConexiune(sqlite3* h)
{
    sqlite3_file* f = nullptr;
    if (!h || sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return std::nullopt;
    unsigned char b[4] = {};
    if (f->pMethods->xRead(f, b, 4, 24) != SQLITE_OK)
        return std::nullopt;
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

std::optional<unsigned> versiuneDate(sqlite3* h)
{
    unsigned v = 0;
    if (!h || sqlite3_file_control(h, "main", SQLITE_FCNTL_DATA_VERSION, &v) != SQLITE_OK)
        return std::nullopt;
    return v;
}

IdentitateFisier identitateConexiune(sqlite3* h)
{
    IdentitateFisier id;
    if (!h)
        return id;
    const auto unu = [h](const char* sql, const auto& fa) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            fa(st);
        sqlite3_finalize(st);
    };
    unu("PRAGMA main.application_id", [&](sqlite3_stmt* st) { id.tip = quint32(sqlite3_column_int64(st, 0)); });
    // A file without the table has no identity: its statement is not made.
    unu("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = 'IdentitateFisier'", [&](sqlite3_stmt*) {
        unu("SELECT Identitate FROM main.IdentitateFisier ORDER BY rowid LIMIT 1", [&](sqlite3_stmt* st) {
            id.cheie = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        });
    });
    return id;
}

void marcheazaInlocuit(const QString& cale)
{
    for (auto it = fisiereDeschise().begin(); it != fisiereDeschise().end(); ++it)
        if (it.key()->file() == cale)
            it->inlocuit = true;
}

namespace {

// The checks of each Database given some, kept while it closes and opens
// again. Never destroyed, as BD() is not.
QHash<const Database*, VerificareFisier>& verificari()
{
    static auto* v = new QHash<const Database*, VerificareFisier>;
    return *v;
}

// The file at `cale` and its change counter as they are between two
// writes: read under a read lock of its own, so that another PC's commit
// under way is waited for, never seen half-made. Nothing when it cannot be
// read so.
std::optional<std::pair<StareFisier, quint32>> privireSubBlocare(const QString& cale)
{
    sqlite3* h = nullptr;
    std::optional<std::pair<StareFisier, quint32>> out;
    if (sqlite3_open_v2(QFile::encodeName(cale).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(h, BusyTimeoutMs);
        if (sqlite3_exec(h, "BEGIN; SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK) {
            const std::optional<StareFisier> stare = fisierLa(cale);
            const std::optional<quint32> contor = contorAntet(cale);
            if (stare && contor)
                out = std::make_pair(*stare, *contor);
        }
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(h);
    return out;
}

} // namespace

void uitaVerificarea(const Database* db)
{
    verificari().remove(db);
}

const VerificareFisier* verificareDe(const Database* db)
{
    const auto it = verificari().constFind(db);
    return it == verificari().constEnd() ? nullptr : &it.value();
}

} // namespace bdintern

void SeteazaVerificareFisier(Database& db, VerificareFisier verificare)
{
    if (!verificare.fisierNou && !verificare.identitate && !verificare.textAlt && !verificare.anunt)
        verificari().remove(&db);
    else
        verificari()[&db] = std::move(verificare);
}

IdentitateFisier CitesteIdentitate(Database& db)
{
    // Through a statement of the layer first: the file at the path is looked
    // at (and opened anew) as for any reading.
    db.scalar(QStringLiteral("SELECT 1"));
    return identitateConexiune(handleOf(db.m_connection));
}

IdentitateFisier DaIdentitate(Database& db, TipFisier tip)
{
    Tranzactie t(db);
    IdentitateFisier id = identitateConexiune(handleOf(db.m_connection));
    if (id.tip == 0) {
        db.exec(QStringLiteral("PRAGMA application_id = %1").arg(qint64(quint32(tip))));
        id.tip = quint32(tip);
    }
    if (id.cheie.isEmpty()) {
        if (!db.tableExists(QString::fromLatin1(TabelaIdentitate)))
            db.exec(QStringLiteral("CREATE TABLE IdentitateFisier (Identitate TEXT NOT NULL)"));
        id.cheie = QUuid::createUuid().toString(QUuid::WithoutBraces);
        db.exec(QStringLiteral("INSERT INTO IdentitateFisier (Identitate) VALUES (?)"), {id.cheie});
    }
    t.commit();
    return id;
}

QString TextAltFisier(const QString& fisier, bool faraIdentitate)
{
    const QString nume = QDir::toNativeSeparators(fisier);
    const QString cum = faraIdentitate
        ? QStringLiteral("Baza de date %1 nu mai are semnul de recunoastere al bazei de date deschise de program")
        : QStringLiteral("Baza de date %1 are alt semn de recunoastere decat baza de date deschisa de program: este "
                         "alta baza de date, sau aceeasi careia i s-a dat alt semn");
    return cum.arg(nume)
        + QStringLiteral(". Programul nu scrie nimic in ea: nu s-a salvat nimic. Daca este baza de date cu care "
                         "lucrati, porniti din nou programul. Numai daca nu este, puneti-o la loc pe cea cu care "
                         "lucrati.");
}

std::optional<QString> MotivNescriere(const QString& fisier)
{
    if (fisier.isEmpty())
        return std::nullopt;
    const QFileInfo info(fisier);
    const QString dosar = QDir::toNativeSeparators(info.absolutePath());
    const auto scris = [](const QString& cale) {
        return ::access(QFile::encodeName(cale).constData(), W_OK) == 0 ? 0 : errno;
    };
    if (const int e = scris(info.absolutePath()); e == EROFS)
        return QStringLiteral("discul pe care se afla dosarul %1 este doar pentru citire").arg(dosar);
    else if (e == EACCES || e == EPERM)
        return QStringLiteral("dosarul %1 este doar pentru citire (programul scrie in el jurnalul bazei de date)")
            .arg(dosar);
    if (const int e = scris(fisier); e == EROFS || e == EACCES || e == EPERM)
        return QStringLiteral("fisierul %1 este doar pentru citire").arg(QDir::toNativeSeparators(fisier));
    return std::nullopt;
}

QString TextNescriere(const QString& fisier, const QString& motiv)
{
    return QStringLiteral("Baza de date %1 nu poate fi scrisa: %2. Nu s-a salvat nimic, iar datele se pot citi in "
                          "continuare. Cereti persoanei care se ocupa de calculatoare sa faca din nou posibila "
                          "scrierea, apoi incercati din nou.")
        .arg(QDir::toNativeSeparators(fisier), motiv);
}

// What the file at the path is, told from the connection open on it.
std::optional<DbError> Database::altaIdentitate()
{
    const VerificareFisier* v = verificareDe(this);
    if (!v || !v->identitate || !v->identitate->are())
        return std::nullopt;
    const IdentitateFisier acum = identitateConexiune(handleOf(m_connection));
    if (acum == *v->identitate)
        return std::nullopt;
    const bool fara = !acum.are();
    JurnalizeazaEroare(QStringLiteral("%1: alta identitate (%2 %3, nu %4 %5)")
                           .arg(m_file)
                           .arg(acum.tip)
                           .arg(acum.cheie)
                           .arg(v->identitate->tip)
                           .arg(v->identitate->cheie));
    return DbError(DbError::Kind::Replaced, v->textAlt ? v->textAlt(m_file, fara) : TextAltFisier(m_file, fara));
}

DbError Database::refuzaFisierul(const QString& caleFisier, OpenMode mod, const DbError& e)
{
    const QString fisier = caleFisier;
    const std::optional<StareFisier> stare = fisierLa(fisier);
    close();
    m_file = fisier;
    m_modRefuzat = mod;
    m_stareRefuzata = stare ? stare->text() : QByteArray();
    m_refuz = e;
    return e;
}

void Database::laFisierulDeAcum() const
{
    if (m_depth > 0 || m_deschidere || m_inVerificare)
        return;
    // Under a CitireUnitara the file was looked at as it began.
    if (const auto c = fisiereDeschise().constFind(this); c != fisiereDeschise().constEnd() && c->citire)
        return;
    auto* self = const_cast<Database*>(this);
    if (m_refuz) {
        // The file refused is there still: refused again; another one is
        // tried.
        const std::optional<StareFisier> acum = fisierLa(m_file);
        if (!acum || acum->text() == m_stareRefuzata)
            throw *m_refuz;
        self->redeschide(QString(m_file), m_modRefuzat);
        return;
    }
    if (m_file.isEmpty())
        return;
    // A damage mark this process heeds, found void: the file was put back
    // from its copy (esteDeteriorat marks it replaced).
    if (fisiereDeteriorate().contains(m_file))
        esteDeteriorat(m_file);
    const auto it = fisiereDeschise().find(this);
    if (it == fisiereDeschise().end())
        return;
    const std::optional<StareFisier> acum = fisierLa(m_file);
    if (!acum)
        throw DbError(DbError::Kind::Unreachable, cause(SqliteCantOpen) + u' ' + urmare(SqliteCantOpen), SqliteCantOpen);
    bool nou = it->inlocuit || !acum->acelasiFisier(it->stare);
    bool altii = false;
    if (!nou && !(*acum == it->stare)) {
        // Changed in place: by this connection's own write, by another PC's
        // commit (its change counter raised), or by something that left
        // the counter as it was (a copy written over it, a write rolled
        // back, a journal played back, a touched time), after which SQLite
        // would go on with the pages it holds of the file.
        std::optional<quint32> contor = contorConexiune(handleOf(m_connection));
        StareFisier stare = *acum;
        const bool scris = std::exchange(m_scrisDeNoi, false);
        if (!contor) {
            nou = true;
        } else if (!scris && it->contor && *contor == *it->contor) {
            // Looked at again between two commits: a commit under way may
            // show its pages before its counter.
            const auto privire = privireSubBlocare(m_file);
            nou = !privire || !privire->first.acelasiFisier(it->stare) || privire->second == *it->contor;
            if (privire) {
                contor = privire->second;
                stare = privire->first;
            }
        }
        if (!nou) {
            altii = !scris && (!it->contor || *contor != *it->contor);
            it->stare = stare;
            it->contor = contor;
        }
    }
    if (nou) {
        // Opened again on the file now at the path, when no statement of it
        // is running; else the statement is refused, the next one finds it
        // done.
        const StatementCache& st = statementsOf(this);
        const bool inLucru = std::any_of(st.entries.cbegin(), st.entries.cend(), [](const auto& e) { return e->inUse; })
                             || std::any_of(st.raw.cbegin(), st.raw.cend(), [](const auto& e) { return e->inUse; });
        if (inLucru)
            throw DbError(DbError::Kind::Replaced,
                          QStringLiteral("Fisierul bazei de date %1 s-a schimbat in timp ce era citit, asa ca citirea "
                                         "s-a oprit; nu s-a salvat nimic. Incercati din nou.")
                              .arg(QDir::toNativeSeparators(m_file)));
        JurnalizeazaEroare(QStringLiteral("%1 s-a schimbat pe disc; deschis din nou").arg(m_file));
        self->redeschide(QString(m_file), it->mod == OpenMode::Create ? OpenMode::Existing : it->mod);
        return;
    }
    // Another connection committed: what the file holds now is looked at.
    if (altii)
        if (const std::optional<DbError> e = self->altaIdentitate())
            throw self->refuzaFisierul(m_file, it->mod, *e);
}

bool Database::deschisDinNou() const
{
    if (m_deschidere || m_inVerificare || m_file.isEmpty())
        return false;
    auto* self = const_cast<Database*>(this);
    const auto it = fisiereDeschise().find(this);
    if (it == fisiereDeschise().end())
        return false;
    const std::optional<StareFisier> acum = fisierLa(m_file);
    if (!acum)
        throw DbError(DbError::Kind::Unreachable, cause(SqliteCantOpen) + u' ' + urmare(SqliteCantOpen), SqliteCantOpen);
    sqlite3* h = handleOf(m_connection);
    const std::optional<unsigned> versiune = versiuneDate(h);
    // Another connection committed since the last look (seen by this
    // transaction's lock, or by a read meanwhile): SQLite reads its pages
    // anew by itself.
    const bool altii = versiune && *versiune != it->versiune;
    const bool scris = std::exchange(m_scrisDeNoi, false);
    if (it->inlocuit || !acum->acelasiFisier(it->stare))
        return true;
    if (!(*acum == it->stare)) {
        // Changed in place while no connection committed to it and this one
        // did not write: nothing it holds of the file is used any more.
        if (!altii && !scris)
            return true;
        it->stare = *acum;
        it->contor = contorConexiune(h);
    }
    if (altii) {
        it->versiune = *versiune;
        it->contor = contorConexiune(h);
        if (const std::optional<DbError> e = self->altaIdentitate())
            throw self->refuzaFisierul(m_file, it->mod, *e);
    }
    return false;
}

void Database::redeschide(const QString& caleFisier, OpenMode mod)
{
    // A copy: closing clears the name the caller may have given.
    const QString fisier = caleFisier;
    m_refuz.reset();
    try {
        open(fisier, mod);
    } catch (const DbError& e) {
        throw refuzaFisierul(fisier, mod,
                             DbError(e.kind() == DbError::Kind::Missing ? DbError::Kind::Unreachable : e.kind(),
                                     QStringLiteral("Baza de date %1 a fost inlocuita cu alt fisier, care nu poate fi "
                                                    "folosit: %2")
                                         .arg(QDir::toNativeSeparators(fisier), e.description()),
                                     e.number()));
    }
    const VerificareFisier* v = verificareDe(this);
    if (!v)
        return;
    struct Garda {
        bool& in;
        ~Garda() { in = false; }
    } garda{m_inVerificare = true};
    try {
        if (v->fisierNou)
            v->fisierNou(*this);
    } catch (const DbError& e) {
        throw refuzaFisierul(fisier, mod, e);
    }
    if (const std::optional<DbError> e = altaIdentitate())
        throw refuzaFisierul(fisier, mod, *e);
}

} // namespace kestrova
