/*
 * Fixtures that change state outside themselves in the constructor and put it back in the
 * destructor: the installed Ui, the environment, a path's permissions. The old value is kept in
 * the object, so nested ones must end in reverse order. A temporary folder that cannot be made or
 * a file that cannot be opened throws.
 */
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

namespace kestrova::test {

ScopedUi::ScopedUi()
{
    auto ui = std::make_unique<ScriptedUi>();
    m_ui = ui.get();
    m_previous = setUi(std::move(ui));
}

ScopedUi::~ScopedUi()
{
    setUi(std::move(m_previous));
}

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes);
    return path;
}

DoarCitire::DoarCitire(const QString& path, bool folder)
    : m_path(path), m_folder(folder), m_permissions(int(QFile::permissions(path)))
{
    // A folder keeps its execute bits, without which its files could not be reached.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
                                    | (folder ? QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther
                                              : QFileDevice::Permissions()));
    // Tried only if the bits alone did not stop writing.
    if (writable() && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0)
        m_immutable = true;
    m_ok = !writable();
}

DoarCitire::~DoarCitire()
{
    // The attribute goes first: an immutable file refuses a change of permissions.
    if (m_immutable)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    QFile::setPermissions(m_path, QFileDevice::Permissions(m_permissions));
}

bool DoarCitire::writable() const
{
    if (m_folder) {
        QFile f(QDir(m_path).filePath(QStringLiteral("proba-scriere")));
        const bool scris = f.open(QIODevice::WriteOnly);
        if (scris)
            f.remove();
        return scris;
    }
    // ReadWrite keeps the contents, where WriteOnly would truncate the file being probed.
    QFile f(m_path);
    return f.open(QIODevice::ReadWrite);
}

QString dataDir()
{
    const QString fromEnv = qEnvironmentVariable("KESTROVA_DATA_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStringLiteral(KESTROVA_SOURCE_DATA_DIR);
}

DocumenteTemporare::DocumenteTemporare()
    : m_home(qgetenv("HOME"))
    , m_config(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("HOME", QFile::encodeName(m_acasa.path()));
    // Qt reads user-dirs.dirs from here before ~/.config, so a value left set could lead Documents
    // outside the temporary home.
    qunsetenv("XDG_CONFIG_HOME");
}

DocumenteTemporare::~DocumenteTemporare()
{
    qputenv("HOME", m_home);
    // An unset and an empty variable both read as empty; both end unset.
    if (m_config.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_config);
}

QString DocumenteTemporare::folder() const
{
    return QDir(m_acasa.path()).filePath(QStringLiteral("Documents"));
}

} // namespace kestrova::test
