// What file a Database has open: its identity as a damage mark names it, the
// file the system names by its device and inode, and the file opened again
// when another one was put at its path.
#include "platform/db/interne.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>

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
    id.antet = QCryptographicHash::hash(antet, QCryptographicHash::Sha256).toHex();
    return id;
}

QHash<const Database*, FisierDeschis>& fisiereDeschise()
{
    static auto* f = new QHash<const Database*, FisierDeschis>;
    return *f;
}

std::optional<FisierDeschis> fisierLa(const QString& cale)
{
    struct stat st {};
    if (::stat(QFile::encodeName(cale).constData(), &st) != 0)
        return std::nullopt;
    return FisierDeschis{st.st_dev, st.st_ino};
}

} // namespace bdintern

void Database::laFisierulDeAcum()
{
    if (m_depth > 0 || m_deschidere || m_file.isEmpty())
        return;
    const auto it = fisiereDeschise().constFind(this);
    if (it == fisiereDeschise().constEnd())
        return;
    const std::optional<FisierDeschis> acum = fisierLa(m_file);
    if (acum && acum->dispozitiv == it->dispozitiv && acum->inod == it->inod)
        return;
    // Opened again on the file now at the path, when no statement of it is
    // running; else the write is refused, the next one finds it done.
    const QString fisier = m_file;
    const OpenMode mod = it->mod == OpenMode::Create ? OpenMode::Existing : it->mod;
    const StatementCache& st = statementsOf(this);
    const bool inLucru = std::any_of(st.entries.cbegin(), st.entries.cend(), [](const auto& e) { return e->inUse; })
                         || std::any_of(st.raw.cbegin(), st.raw.cend(), [](const auto& e) { return e->inUse; });
    if (!acum)
        throw DbError(DbError::Kind::Unreachable, cause(SqliteCantOpen) + u' ' + urmare(SqliteCantOpen), SqliteCantOpen);
    if (inLucru)
        throw DbError(DbError::Kind::Unreachable,
                      QStringLiteral("Fisierul %1 a fost inlocuit cat timp era deschis, asa ca nu s-a salvat nimic. "
                                     "Incercati din nou.")
                          .arg(QDir::toNativeSeparators(fisier)));
    open(fisier, mod);
}

} // namespace kestrova
