/*
 * Keeps a lock file that is created exclusively, judged when it already exists, and removed by its
 * owner. Ia() tries to create it first; failing that, it reads the file, weighs its age and owner,
 * and may replace it. The text written is remembered in m_continut, and Elibereaza() deletes the
 * file only while it still holds that text, so a lock taken over by another PC survives. The
 * destructor releases too.
 */
#include "application/blocaresalvare.h"

#include "platform/ui/ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace kestrova {

namespace {

struct ContinutBlocare {
    QString pc;
    qint64 pid = 0;
    QDateTime luata; // invalid when the file names no time
};

ContinutBlocare citeste(const QByteArray& date)
{
    ContinutBlocare c;
    const QStringList linii = QString::fromUtf8(date).split(u'\n');
    // Fewer than three lines leave the defaults: no name, process 0 and no time, so only the
    // file's own time can count.
    if (linii.size() >= 3) {
        c.pc = linii[0].trimmed();
        c.pid = linii[1].trimmed().toLongLong();
        c.luata = QDateTime::fromString(linii[2].trimmed(), Qt::ISODate);
    }
    return c;
}

// Whether a process of this PC is still running.
bool procesViu(qint64 pid)
{
    // Zero and negative numbers would make kill() address process groups. This process's own
    // number counts as not running, so a lock naming it can be taken over.
    if (pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
#ifdef Q_OS_UNIX
    // Signal 0 sends nothing and only checks. An error other than ESRCH, such as a lack of
    // permission, still means the process exists.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
#else
    return true;
#endif
}

} // namespace

std::optional<QDateTime> BlocareSalvare::MomentBlocare(const QDateTime& scris, const QDateTime& fisier,
                                                      const QDateTime& acum)
{
    std::optional<QDateTime> moment;
    for (const QDateTime& t : {scris, fisier}) {
        // A clock running ahead wrote it: no save began there.
        if (!t.isValid() || acum.secsTo(t) > VechimeMaximaSec)
            continue;
        // At 12:00:00, a written time of 12:05:00 is 300 s ahead and drops out; a file time of
        // 11:59:30 is then the result.
        if (!moment || t < *moment)
            moment = t;
    }
    return moment;
}

BlocareSalvare::BlocareSalvare(const QString& folder, const QString& pcName)
    : m_fisier(QDir(folder).filePath(NumeFisier())), m_pc(pcName.isEmpty() ? NumePCImplicit() : pcName)
{
}

BlocareSalvare::~BlocareSalvare()
{
    Elibereaza();
}

QString BlocareSalvare::NumePCImplicit()
{
    const QString h = QSysInfo::machineHostName();
    return h.isEmpty() ? QStringLiteral("PC") : h;
}

QString BlocareSalvare::continutPropriu() const
{
    // The line order must match what citeste() reads; UTC keeps PCs in different time zones
    // comparable.
    return m_pc + u'\n' + QString::number(QCoreApplication::applicationPid()) + u'\n'
           + QDateTime::currentDateTimeUtc().toString(Qt::ISODate) + u'\n';
}

bool BlocareSalvare::creeaza()
{
    QFile f(m_fisier);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    m_continut = continutPropriu();
    const QByteArray date = m_continut.toUtf8();
    // A file written only in part is removed, or this failed attempt would itself block later
    // saves.
    if (f.write(date) != date.size() || !f.flush()) {
        f.close();
        f.remove();
        return false;
    }
    f.close();
    return true;
}

bool BlocareSalvare::Ia()
{
    if (m_luata)
        return true;
    if (creeaza()) {
        m_luata = true;
        return true;
    }
    // The file is there: another save holds it, or one that stopped left it.
    QFile f(m_fisier);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray vechi = f.readAll();
    f.close();
    const ContinutBlocare c = citeste(vechi);
    const QDateTime acum = QDateTime::currentDateTimeUtc();
    const std::optional<QDateTime> luata =
        MomentBlocare(c.luata, QFileInfo(m_fisier).fileTime(QFileDevice::FileModificationTime).toUTC(), acum);
    // A lock exactly 120 s old still holds; at 121 s it is given up.
    const bool vechiDeTot = !luata || luata->secsTo(acum) > VechimeMaximaSec;
    const bool alAcestuiPC = !c.pc.isEmpty() && c.pc.compare(m_pc, Qt::CaseInsensitive) == 0 && !procesViu(c.pid);
    if (!vechiDeTot && !alAcestuiPC)
        return false;

    if (!c.pc.isEmpty())
        ui().message(QStringLiteral("Salvarea inceputa pe calculatorul %1 la %2 nu s-a incheiat. "
                                    "Blocarea ramasa de la ea este preluata de acest calculator.")
                         .arg(c.pc, (luata ? *luata : c.luata.isValid() ? c.luata : acum)
                                              .toLocalTime()
                                              .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))));
    // Taken over only when the file still holds what was judged: another
    // PC may have taken it over meanwhile.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inca = f.readAll();
    f.close();
    if (inca != vechi)
        return false;
    // If another PC creates the file between the removal and this creation, the exclusive create
    // fails and that PC keeps the lock.
    if (!QFile::remove(m_fisier) || !creeaza())
        return false;
    m_luata = true;
    return true;
}

void BlocareSalvare::Elibereaza()
{
    if (!m_luata)
        return;
    m_luata = false;
    QFile f(m_fisier);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const bool alMeu = f.readAll() == m_continut.toUtf8();
    f.close();
    if (alMeu)
        f.remove();
}

} // namespace kestrova
