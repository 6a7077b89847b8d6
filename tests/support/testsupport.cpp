#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

QString dataDir()
{
    const QString fromEnv = qEnvironmentVariable("KESTROVA_DATA_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStringLiteral(KESTROVA_SOURCE_DATA_DIR);
}

} // namespace kestrova::test
