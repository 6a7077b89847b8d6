/*
 * Mounts a tmpfs of a given size on a folder by running the system's mount command. The
 * constructor tries the folder, the root check and the mount in turn; a step that fails leaves its
 * reason in m_motiv and m_montat false, and then DoarCitire and the destructor run no command.
 */
#include "support/discdetest.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kestrova::test {

DiscDeTest::DiscDeTest(const QString& folder, int kilo) : m_cale(folder)
{
    if (!QDir().mkpath(folder)) {
        m_motiv = QStringLiteral("the folder %1 cannot be made").arg(folder);
        return;
    }
    if (::geteuid() != 0) {
        m_motiv = QStringLiteral("mounting a file system needs root");
        return;
    }
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=%1k").arg(kilo), QStringLiteral("tmpfs"), folder});
    if (!mount.waitForFinished() || mount.exitCode() != 0) {
        m_motiv = QStringLiteral("a file system cannot be mounted here: ") + QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
        return;
    }
    m_montat = true;
}

DiscDeTest::~DiscDeTest()
{
    if (m_montat)
        QProcess::execute(QStringLiteral("umount"), {m_cale});
}

bool DiscDeTest::Umple()
{
    const QByteArray cale = QFile::encodeName(QDir(m_cale).filePath(QString::fromLatin1(Umplutura)));
    const int fd = ::open(cale.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray bloc(4096, 'x');
    bool plin = false;
    // Until a write finds no byte left (a short write takes the last ones).
    for (;;) {
        if (::write(fd, bloc.constData(), size_t(bloc.size())) < 0) {
            // errno is read before close() can change it. Only ENOSPC means the disk is full; a
            // write stopped by another error gives false.
            plin = errno == ENOSPC;
            break;
        }
    }
    ::close(fd);
    return plin;
}

// A remount keeps the files already there, so a test can switch the mode with its data in place.
// False as well when nothing is mounted.
bool DiscDeTest::DoarCitire(bool doar)
{
    return m_montat
           && QProcess::execute(QStringLiteral("mount"),
                                {QStringLiteral("-o"), doar ? QStringLiteral("remount,ro") : QStringLiteral("remount,rw"), m_cale})
                  == 0;
}

} // namespace kestrova::test
