// What file a Database has open: its identity as a damage mark names it, the
// file the system names by its device and inode, and the file opened again
// when another one was put at its path.
#include "platform/db/interne.h"
#include "platform/ini/jurnal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

const VerificareFisier* verificareDe(const Database* db)
{
    const auto it = verificari().constFind(db);
    return it == verificari().constEnd() ? nullptr : &it.value();
}

} // namespace bdintern

void SeteazaVerificareFisier(Database& db, VerificareFisier verificare)
{
    verificari()[&db] = std::move(verificare);
}

QString TextFisierInlocuit(const QString& fisier)
{
    return QStringLiteral("Baza de date %1 a fost inlocuita cu alt fisier dupa ce s-a deschis aceasta fereastra, asa "
                          "ca nu s-a salvat nimic: fisierul de acum a ramas cum era. Inchideti fereastra si "
                          "deschideti-o din nou, ca sa lucrati pe datele din fisierul de acum (fereastra principala: "
                          "porniti din nou programul).")
        .arg(QDir::toNativeSeparators(fisier));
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

void Database::vazut() const
{
    const auto it = fisiereDeschise().find(this);
    if (it == fisiereDeschise().end())
        return;
    if (const std::optional<StareFisier> acum = fisierLa(m_file); acum && acum->inod == it->stare.inod
                                                                   && acum->dispozitiv == it->stare.dispozitiv) {
        it->stare = *acum;
        it->contor = contorAntet(m_file).value_or(it->contor);
    }
}

void Database::laFisierulDeAcum() const
{
    if (m_depth > 0 || m_deschidere || m_inVerificare)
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
    bool inlocuit = it->inlocuit || acum->dispozitiv != it->stare.dispozitiv || acum->inod != it->stare.inod;
    if (!inlocuit && !(*acum == it->stare)) {
        // Changed in place: another PC's commit raises the counter; a copy
        // written over the file takes it back, or leaves it as it was.
        std::optional<quint32> contor = contorAntet(m_file);
        StareFisier stare = *acum;
        if (!contor || *contor <= it->contor) {
            // Looked at again between two commits: a commit under way may
            // show its pages before its counter.
            const auto privire = privireSubBlocare(m_file);
            contor = privire ? std::optional<quint32>(privire->second) : std::nullopt;
            if (privire)
                stare = privire->first;
        }
        if (!contor || *contor < it->contor || (*contor == it->contor && !(stare == it->stare))) {
            inlocuit = true;
        } else {
            it->stare = stare;
            it->contor = *contor;
            m_schimbatDeAltii = true;
        }
    }
    if (!inlocuit)
        return;
    // Opened again on the file now at the path, when no statement of it is
    // running; else the statement is refused, the next one finds it done.
    const QString fisier = m_file;
    const OpenMode mod = it->mod == OpenMode::Create ? OpenMode::Existing : it->mod;
    const StatementCache& st = statementsOf(this);
    const bool inLucru = std::any_of(st.entries.cbegin(), st.entries.cend(), [](const auto& e) { return e->inUse; })
                         || std::any_of(st.raw.cbegin(), st.raw.cend(), [](const auto& e) { return e->inUse; });
    if (inLucru)
        throw DbError(DbError::Kind::Replaced, TextFisierInlocuit(fisier));
    JurnalizeazaEroare(QStringLiteral("%1 a fost inlocuit; deschis din nou").arg(fisier));
    self->redeschide(fisier, mod);
}

void Database::redeschide(const QString& caleFisier, OpenMode mod)
{
    // A copy: closing clears the name the caller may have given.
    const QString fisier = caleFisier;
    const auto refuza = [&](const DbError& e) {
        const std::optional<StareFisier> stare = fisierLa(fisier);
        close();
        m_file = fisier;
        m_modRefuzat = mod;
        m_stareRefuzata = stare ? stare->text() : QByteArray();
        m_refuz = e;
        return e;
    };
    m_refuz.reset();
    try {
        open(fisier, mod);
    } catch (const DbError& e) {
        throw refuza(DbError(e.kind() == DbError::Kind::Missing ? DbError::Kind::Unreachable : e.kind(),
                             QStringLiteral("Baza de date %1 a fost inlocuita cu alt fisier, care nu poate fi "
                                            "folosit: %2")
                                 .arg(QDir::toNativeSeparators(fisier), e.description()),
                             e.number()));
    }
    const VerificareFisier* v = verificareDe(this);
    if (!v || !v->fisierNou)
        return;
    struct Garda {
        bool& in;
        ~Garda() { in = false; }
    } garda{m_inVerificare = true};
    try {
        v->fisierNou(*this);
    } catch (const DbError& e) {
        throw refuza(e);
    }
}

void Database::cereScriitorLaZi() const
{
    const VerificareFisier* v = verificareDe(this);
    if (!v || !v->deschidereScriitor || m_inVerificare)
        return;
    if (const std::optional<quint64> n = v->deschidereScriitor(); n && *n != m_numarDeschidere)
        throw DbError(DbError::Kind::Replaced, TextFisierInlocuit(m_file));
}

} // namespace kestrova
