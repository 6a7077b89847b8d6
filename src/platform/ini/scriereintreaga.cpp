#include "platform/ini/scriereintreaga.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ini/jurnal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <cerrno>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kestrova {

namespace {

// Below this much free space a failed write is put down to a full disk.
constexpr qint64 SpatiuDiscPlin = 1024 * 1024;

bool discPlin(const QString& folder)
{
    const QStorageInfo volum(folder);
    return volum.isValid() && volum.bytesAvailable() >= 0 && volum.bytesAvailable() < SpatiuDiscPlin;
}

bool doarCitire(const QString& folder)
{
    struct statvfs sv {};
    return ::statvfs(QFile::encodeName(folder).constData(), &sv) == 0 && (sv.f_flag & ST_RDONLY) != 0;
}

// The data of the file on the disk; 0 or the error number.
int LaDisc(const QString& cale, bool folder)
{
    const int fd = ::open(QFile::encodeName(cale).constData(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int cod = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && cod == 0)
        cod = errno;
    // A folder that cannot be synchronised (some network shares) is no fault.
    return folder && cod == EINVAL ? 0 : cod;
}

} // namespace

QString MotivNescris(const QString& folder, const QString& eroare)
{
    // The writer's own reason, under a cause the folder shows, goes to the log.
    const auto cu = [&](const QString& cauza) {
        if (!eroare.isEmpty() && !eroare.startsWith(cauza))
            JurnalizeazaEroare(QStringLiteral("%1: %2").arg(cauza, eroare));
        return cauza;
    };
    // A disk that can only be read says so whatever room it shows (none,
    // to some systems). Some writers (the workbook library) write their
    // parts in the system's temporary folder first.
    if (doarCitire(folder))
        return cu(CauzaSistem(EROFS, folder));
    if (discPlin(folder) || discPlin(QDir::tempPath()))
        return cu(CauzaSistem(ENOSPC, folder));
    return eroare.isEmpty() ? QStringLiteral("Fisierul nu a putut fi scris complet.") : eroare;
}

namespace {

mode_t ModNou(const QString& tinta)
{
    struct stat st {};
    if (::stat(QFile::encodeName(tinta).constData(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    const mode_t masca = ::umask(0);
    ::umask(masca);
    return 0666 & ~masca;
}

} // namespace

QString CauzaSistem(int cod, const QString& folder)
{
    const QString f = QDir::toNativeSeparators(folder);
    switch (cod) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Discul este plin.");
    case EROFS:
        return QStringLiteral("Folderul %1 se afla pe un disc care poate fi doar citit.").arg(f);
    case EACCES:
    case EPERM:
        return QStringLiteral("Nu aveti dreptul de a scrie in folderul %1.").arg(f);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Folderul %1 nu exista.").arg(f);
    case EFBIG:
        return QStringLiteral("Fisierul este prea mare pentru discul folderului %1.").arg(f);
    case EIO:
        return QStringLiteral("Discul folderului %1 nu poate fi scris (eroare de intrare/iesire).").arg(f);
    default:
        JurnalizeazaEroare(QStringLiteral("Eroarea de sistem %1 (%2) in %3").arg(cod).arg(QString::fromLocal8Bit(std::strerror(cod)), f));
        return QStringLiteral("Discul folderului %1 nu a primit datele.").arg(f);
    }
}

QString CauzaFisierDoarCitire(const QString& fisier)
{
    return QStringLiteral("Fisierul %1 poate fi doar citit (este protejat la scriere).").arg(QDir::toNativeSeparators(fisier));
}

namespace {

// The file is there and is marked to be only read: no one may write it, by
// its own permissions (an administrator too), or this user may not.
bool fisierDoarCitire(const QString& fisier)
{
    struct stat st {};
    const QByteArray cale = QFile::encodeName(fisier);
    if (::stat(cale.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return (st.st_mode & 0222) == 0 || ::access(cale.constData(), W_OK) != 0;
}

} // namespace

void StergeScrieriRamase(const QString& folder)
{
    // ".NAME.XXXXXX.part", and ".NAME.XXXXXX.part.YYYYYY" that the zip
    // library writes beside it and renames over it at the end.
    static const QRegularExpression nume(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}\\.part(\\.[A-Za-z0-9]{6})?$"));
    const QDir dir(folder);
    const QStringList candidati = dir.entryList({QStringLiteral(".*.part"), QStringLiteral(".*.part.*")},
                                                QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : candidati) {
        const QRegularExpressionMatch m = nume.match(n);
        if (!m.hasMatch())
            continue;
        const QString parte = dir.filePath(n.left(n.size() - m.capturedLength(1)));
        if (!FisierTinut::EsteTinut(parte))
            QFile::remove(dir.filePath(n));
    }
}

RezultatScriere ScrieIntreg(const QString& tinta, const std::function<RezultatScriere(const QString&)>& scrie,
                            AccesFisier acces)
{
    const QFileInfo info(tinta);
    const QString folder = info.absolutePath();
    if (info.isDir())
        return RezultatScriere::Esuat(QStringLiteral("%1 este un folder.").arg(QDir::toNativeSeparators(tinta)));
    if (!QFileInfo(folder).isDir())
        return RezultatScriere::Esuat(CauzaSistem(ENOENT, folder));
    // A file marked to be only read is not replaced, as its owner asked.
    if (fisierDoarCitire(tinta))
        return RezultatScriere::Esuat(CauzaFisierDoarCitire(tinta));
    StergeScrieriRamase(folder);

    QByteArray model = QFile::encodeName(QDir(folder).filePath(u'.' + info.fileName() + QStringLiteral(".XXXXXX.part")));
    const int fd = ::mkostemps(model.data(), 5, O_CLOEXEC); // made for its user alone
    if (fd < 0)
        return RezultatScriere::Esuat(CauzaSistem(errno, folder));
    ::close(fd);
    const QString temporar = QFile::decodeName(model);
    struct Sterge {
        QByteArray cale;
        ~Sterge()
        {
            if (!cale.isEmpty())
                ::unlink(cale.constData());
        }
    } sterge{model};
    // Held while it is written: a write running meanwhile in the same folder
    // leaves it alone (StergeScrieriRamase).
    const FisierTinut tinut(temporar);

    RezultatScriere r = scrie(temporar);
    if (r.ok) {
        if (const int cod = LaDisc(temporar, false))
            r = RezultatScriere::Esuat(CauzaSistem(cod, folder));
    }
    if (!r.ok) {
        if (!r.anulat)
            r.eroare = MotivNescris(folder, r.eroare);
        return r;
    }
    if (acces == AccesFisier::Obisnuit)
        ::chmod(model.constData(), ModNou(tinta));
    if (::rename(model.constData(), QFile::encodeName(tinta).constData()) != 0) {
        const int cod = errno;
        // The folder took the new file: the old one is what refuses.
        if ((cod == EPERM || cod == EACCES) && info.exists())
            return RezultatScriere::Esuat(CauzaFisierDoarCitire(tinta));
        return RezultatScriere::Esuat(QStringLiteral("Fisierul %1 nu poate fi inlocuit. %2")
                                          .arg(QDir::toNativeSeparators(tinta), MotivNescris(folder, CauzaSistem(cod, folder))));
    }
    sterge.cale.clear();
    LaDisc(folder, true); // the new name on the disk too
    return r;
}

namespace {

// Writes the chunks `urmator` gives (an empty one ends them) into the file;
// 0 or the error number.
int ScrieBucati(const QString& cale, const std::function<std::optional<QByteArray>()>& urmator, int* codCitire)
{
    const int fd = ::open(QFile::encodeName(cale).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int cod = 0;
    for (;;) {
        const std::optional<QByteArray> bucata = urmator();
        if (!bucata) {
            *codCitire = EIO;
            break;
        }
        if (bucata->isEmpty())
            break;
        const char* p = bucata->constData();
        qint64 ramas = bucata->size();
        while (ramas > 0 && cod == 0) {
            const ssize_t n = ::write(fd, p, size_t(ramas));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                cod = n < 0 ? errno : EIO;
            else {
                p += n;
                ramas -= n;
            }
        }
        if (cod != 0)
            break;
    }
    if (::close(fd) != 0 && cod == 0)
        cod = errno;
    return cod;
}

} // namespace

RezultatScriere ScrieOcteti(const QString& tinta, const QByteArray& octeti, AccesFisier acces)
{
    const QString folder = QFileInfo(tinta).absolutePath();
    return ScrieIntreg(
        tinta,
        [&](const QString& temporar) {
            bool dat = false;
            int codCitire = 0;
            const int cod = ScrieBucati(
                temporar,
                [&]() -> std::optional<QByteArray> {
                    if (dat)
                        return QByteArray();
                    dat = true;
                    return octeti;
                },
                &codCitire);
            return cod == 0 ? RezultatScriere::Reusit() : RezultatScriere::Esuat(CauzaSistem(cod, folder));
        },
        acces);
}

RezultatScriere CopiazaFisier(const QString& sursa, const QString& tinta, AccesFisier acces)
{
    QFile din(sursa);
    if (!din.open(QIODevice::ReadOnly))
        return RezultatScriere::Esuat(
            QStringLiteral("Fisierul %1 nu poate fi citit.").arg(QDir::toNativeSeparators(sursa)));
    const QString folder = QFileInfo(tinta).absolutePath();
    return ScrieIntreg(
        tinta,
        [&](const QString& temporar) {
            int codCitire = 0;
            const int cod = ScrieBucati(
                temporar,
                [&]() -> std::optional<QByteArray> {
                    const QByteArray bucata = din.read(1 << 16);
                    if (din.error() != QFileDevice::NoError)
                        return std::nullopt;
                    return bucata;
                },
                &codCitire);
            if (codCitire != 0)
                return RezultatScriere::Esuat(
                    QStringLiteral("Fisierul %1 nu poate fi citit.").arg(QDir::toNativeSeparators(sursa)));
            if (cod != 0)
                return RezultatScriere::Esuat(CauzaSistem(cod, folder));
            // A copy may be read and run as its source is, unless it is private.
            struct stat st {};
            if (acces == AccesFisier::Obisnuit && ::stat(QFile::encodeName(sursa).constData(), &st) == 0)
                ::chmod(QFile::encodeName(temporar).constData(), st.st_mode & 0777);
            return RezultatScriere::Reusit();
        },
        AccesFisier::Privat); // the permissions were given above
}

QString MesajNescris(const QString& tinta, const RezultatScriere& rezultat)
{
    const QFileInfo info(tinta);
    const QString fisier = QDir::toNativeSeparators(info.absoluteFilePath());
    QString text = rezultat.eroare.isEmpty() ? QStringLiteral("Fisierul %1 nu a putut fi scris.").arg(fisier)
                                             : QStringLiteral("Fisierul %1 nu a putut fi scris:\n%2").arg(fisier, rezultat.eroare);
    // A failed write leaves only an older file under the name.
    text += info.exists() ? QStringLiteral("\nFisierul mai vechi cu acest nume a ramas cum era.")
                          : QStringLiteral("\nNu a ramas niciun fisier cu acest nume.");
    text += rezultat.eroare.startsWith(CauzaSistem(ENOSPC, {}))
                ? QStringLiteral(" Faceti loc pe disc sau alegeti alt folder, apoi incercati din nou.")
            : rezultat.eroare == CauzaFisierDoarCitire(tinta)
                ? QStringLiteral(" Scoateti protectia la scriere a fisierului (din proprietatile lui) sau chemati persoana "
                                 "care se ocupa de calculatoare, apoi incercati din nou.")
                : QStringLiteral(" Alegeti alt folder sau incercati din nou.");
    return text;
}

QString VerificaPdf(const QString& cale)
{
    QFile f(cale);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Fisierul scris nu poate fi citit.");
    const qint64 marime = f.size();
    if (f.read(5) != "%PDF-")
        return QStringLiteral("Fisierul scris nu este un PDF.");
    const qint64 coada = std::min<qint64>(marime, 1024);
    if (!f.seek(marime - coada))
        return QStringLiteral("Fisierul scris nu poate fi citit.");
    const QByteArray sfarsit = f.read(coada);
    static const QRegularExpression trailer(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch m = trailer.match(QString::fromLatin1(sfarsit));
    if (!m.hasMatch())
        return QStringLiteral("Fisierul scris este incomplet (ii lipseste sfarsitul).");
    const qint64 xref = m.captured(1).toLongLong();
    if (xref <= 0 || xref >= marime || !f.seek(xref))
        return QStringLiteral("Fisierul scris este deteriorat (tabelul de referinte lipseste).");
    const QByteArray la = f.read(32);
    static const QRegularExpression flux(QStringLiteral("^\\d+\\s+\\d+\\s+obj"));
    if (!la.startsWith("xref") && !flux.match(QString::fromLatin1(la)).hasMatch())
        return QStringLiteral("Fisierul scris este deteriorat (tabelul de referinte lipseste).");
    return {};
}

} // namespace kestrova
