#include "import/importcopie.h"
#include "import/numereimport.h"
#include "import/importmesaje.h"
#include "platform/ini/jurnal.h"
#include "platform/ini/scriereintreaga.h"

#include "core/pornire.h"
#include "import/mersimport.h"
#include "platform/db/fisiere.h"
#include "platform/db/eroarebd.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestrova {

namespace {

const QString PrefixCopie = QStringLiteral("Kestrova105-import-");
const QString FisierCopie = QStringLiteral("Kestrova105.mdb");
const QString LacatCopie = QStringLiteral("import.lock");


} // namespace

std::optional<QString> RefuzaFisierul(const Database& db, const QString& fisier)
{
    QFile f(fisier);
    if (!f.open(QIODevice::ReadOnly))
    {
        JurnalizeazaEroare(QStringLiteral("Fisierul %1: %2").arg(fisier, f.errorString()));
        return QStringLiteral("Fisierul %1 nu poate fi citit. Nu s-a importat nimic. Verificati ca fisierul exista si ca "
                              "aveti drept de citire a lui.")
            .arg(CaleInMesaj(fisier));
    }
    const QByteArray antet = f.read(16);
    f.close();
    if (antet != QByteArray("SQLite format 3\0", 16))
        return QStringLiteral("Fisierul %1 nu este o baza de date SQLite. Alegeti o baza de date a programului.")
            .arg(CaleInMesaj(fisier));
    if (QFileInfo(fisier).canonicalFilePath() == QFileInfo(db.file()).canonicalFilePath())
        return QStringLiteral("Fisierul %1 este chiar baza de date in care lucrati. Alegeti baza de date din care "
                              "se importa.")
            .arg(CaleInMesaj(fisier));
    return std::nullopt;
}

std::optional<QString> CopiazaSubFereastra(const Database& db, const QString& fisier, const QString& copie, Mers* mers)
{
    if (const std::optional<QString> motiv = RefuzaFisierul(db, fisier))
        return motiv;
    // Copied as a reader of it sees it: rows another program has committed,
    // also those still in a log beside the file, and nothing half-written.
    // A file another PC is writing is read once its write ends: the wait is a
    // step of the window, which is up and hears "Renunt" meanwhile.
    bool oprit = false, asteapta = false;
    const auto inAsteptare = [&] {
        if (!mers)
            return true;
        if (!asteapta) {
            asteapta = true;
            mers->eticheta(QStringLiteral("Fisierul este folosit acum de alt calculator: se asteapta eliberarea lui..."));
        }
        try {
            mers->la(PasCopiat / 2);
        } catch (const Oprit&) {
            oprit = true;
            return false;
        }
        return true;
    };
    // The copy of a large file takes a second or more: the window is told
    // after each few megabytes (at once after the first, however fast the
    // disk), and "Renunt" ends it with no copy left.
    bool primul = true;
    const auto copiat = [&](qint64 pagini, qint64 total) {
        if (!mers)
            return true;
        try {
            mers->intre(0, PasCopiat, pagini, total, std::exchange(primul, false));
        } catch (const Oprit&) {
            oprit = true;
            return false;
        }
        return true;
    };
    try {
        copyDatabaseFile(fisier, copie, inAsteptare, copiat);
    } catch (const DbError& e) {
        if (oprit)
            throw Oprit{};
        return MesajNeimportabil(fisier, e);
    }
    if (asteapta)
        mers->eticheta(QStringLiteral("Se copiaza fisierul..."));
    if (mers) {
        mers->eticheta(QStringLiteral("Se verifica fisierul..."));
        mers->la(PasCopiat, true);
    }
    // A damaged file would come in with rows missing: nothing of it is read.
    QStringList probleme;
    bool opritLaVerificare = false;
    try {
        Database c;
        c.open(copie);
        // The check of a large file takes seconds: the window is told meanwhile.
        std::optional<BazaAscultata> ascultata;
        if (mers)
            ascultata.emplace(c, *mers);
        probleme = databaseProblems(c, 5);
        opritLaVerificare = ascultata && ascultata->oprita();
    } catch (const DbError& e) {
        probleme << CauzaEroare(e);
    }
    if (opritLaVerificare)
        throw Oprit{};
    // What the check found is SQLite's own text: for the log.
    if (!probleme.isEmpty()) {
        JurnalizeazaEroare(QStringLiteral("Verificarea fisierului %1: %2").arg(fisier, probleme.join(QStringLiteral("; "))));
        return QStringLiteral("Fisierul %1 este deteriorat si nu poate fi importat. Nu s-a importat nimic: registrul a "
                              "ramas cum era.\nCereti o copie buna a fisierului si incercati din nou.")
            .arg(CaleInMesaj(fisier));
    }
    if (mers)
        mers->la(PasVerificat, true);
    return std::nullopt;
}

CopieImport::CopieImport() : m_folder(QDir(QDir::tempPath()).filePath(PrefixCopie + QStringLiteral("XXXXXX")))
{
    if (!m_folder.isValid()) {
        JurnalizeazaEroare(QStringLiteral("Folderul temporar al importului: ") + m_folder.errorString());
        m_eroare = MotivNescris(QDir::tempPath(), QStringLiteral("Folderul temporar %1 nu permite scrierea.")
                                                      .arg(QDir::toNativeSeparators(QDir::tempPath())));
        return;
    }
    // Only its user may enter it (made so already where the system allows).
    QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_lacat = std::make_unique<QLockFile>(QDir(m_folder.path()).filePath(LacatCopie));
    m_lacat->setStaleLockTime(0);
    bool blocat = false;
    {
        // The lock file too is its user's alone from the moment it exists.
#ifdef Q_OS_UNIX
        const mode_t masca = ::umask(077);
#endif
        blocat = m_lacat->tryLock(0);
#ifdef Q_OS_UNIX
        ::umask(masca);
#endif
    }
    if (!blocat) {
        m_eroare = QStringLiteral("Blocarea %1 nu a putut fi facuta.").arg(QDir::toNativeSeparators(m_lacat->fileName()));
        m_lacat.reset();
    }
}

CopieImport::~CopieImport()
{
    m_lacat.reset();
}

bool CopieImport::valida() const
{
    return m_folder.isValid() && m_lacat;
}

QString CopieImport::eroare() const
{
    return m_eroare;
}

QString CopieImport::fisier() const
{
    return QDir(m_folder.path()).filePath(FisierCopie);
}

int StergeCopiiRamase(const QString& folder)
{
    const QDir temporar(folder.isEmpty() ? QDir::tempPath() : folder);
    const QDateTime acum = QDateTime::currentDateTime();
    // A folder of this user's, not a link to elsewhere.
    const auto alMeu = [](const QFileInfo& f) {
        if (!f.isDir() || f.isSymLink())
            return false;
#ifdef Q_OS_UNIX
        return f.ownerId() == ::getuid();
#else
        return true;
#endif
    };
    // A lock that no running program holds: its program was killed or crashed.
    const auto lacatLiber = [](const QString& lacat) {
        QLockFile l(lacat);
        l.setStaleLockTime(0);
        if (!l.tryLock(0))
            return false;
        l.unlock();
        return true;
    };
    int sterse = 0;
    const QDir::Filters foldere = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden;
    for (const QFileInfo& f : temporar.entryInfoList({PrefixCopie + QLatin1Char('*')}, foldere)) {
        if (!alMeu(f))
            continue;
        const QString lacat = QDir(f.filePath()).filePath(LacatCopie);
        // Just made by an import that has not locked it yet.
        if (!QFileInfo::exists(lacat) && f.lastModified().secsTo(acum) < 60)
            continue;
        // Held by a program still running: its import goes on.
        if (lacatLiber(lacat) && QDir(f.filePath()).removeRecursively())
            ++sterse;
    }
    static const QRegularExpression vechi(QStringLiteral("^Kestrova105-[A-Za-z0-9]{6}$"));
    for (const QFileInfo& f : temporar.entryInfoList({QStringLiteral("Kestrova105-??????")}, foldere)) {
        if (!vechi.match(f.fileName()).hasMatch() || !alMeu(f))
            continue;
        QDir d(f.filePath());
        // The lock folder of a start by a switch: it goes once its program has ended.
        if (const QString lacat = d.filePath(NumeBlocareProprie()); QFileInfo::exists(lacat)) {
            if (lacatLiber(lacat) && d.removeRecursively())
                ++sterse;
            continue;
        }
        // Left empty by a start that was killed; one just made may be a start's not locked yet.
        if (d.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (f.lastModified().secsTo(acum) >= 60 && temporar.rmdir(f.fileName()))
                ++sterse;
            continue;
        }
        // The copies of earlier versions, which held no lock: no import runs an hour.
        if (!QFileInfo::exists(d.filePath(FisierCopie)))
            continue;
        bool recent = false;
        for (const QFileInfo& c : QDir(f.filePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            recent = recent || c.lastModified().secsTo(acum) < 3600;
        if (!recent && f.lastModified().secsTo(acum) >= 3600 && QDir(f.filePath()).removeRecursively())
            ++sterse;
    }
    return sterse;
}

std::optional<QString> CopiazaPentruImport(const Database& db, const QString& fisier, const QString& copie)
{
    return CopiazaSubFereastra(db, fisier, copie, nullptr);
}

} // namespace kestrova
