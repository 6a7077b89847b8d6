#include "import/listaranduri.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace kestrova {

struct ListaRanduri::Rest {
    QTemporaryFile fisier;
    qint64 sfarsit = 0; // bytes written

    // A new file with no name in the folder: only this program's handle
    // reaches it.
    static std::shared_ptr<Rest> nou()
    {
        auto r = std::make_shared<Rest>();
        r->fisier.setFileTemplate(QDir(QDir::tempPath()).filePath(QStringLiteral("Kestrova105-lista-XXXXXX")));
        if (!r->fisier.open())
            return {};
        QFile::remove(r->fisier.fileName());
        r->fisier.setAutoRemove(false);
        return r;
    }

    bool scrie(const QByteArray& octeti)
    {
        if (!fisier.seek(sfarsit) || fisier.write(octeti) != octeti.size())
            return false;
        sfarsit += octeti.size();
        return true;
    }
};

namespace {

// One line of the list in its file: a line break inside it would make two.
QByteArray inFisier(const QString& rand)
{
    QString t = rand;
    t.replace(u'\n', u' ').replace(u'\r', u' ');
    return t.toUtf8() + '\n';
}

} // namespace

ListaRanduri& ListaRanduri::operator<<(const QString& rand)
{
    ++m_numar;
    if (m_primele.size() < InMesaj) {
        m_primele << rand;
        return *this;
    }
    if (m_inMemorie.isEmpty()) {
        // A copy that added lines of its own since this one was made: this
        // one goes on in a file of its own, with its own lines.
        if (m_rest && m_rest.use_count() > 1 && m_rest->sfarsit != m_octeti) {
            std::shared_ptr<Rest> al = Rest::nou();
            if (al && m_rest->fisier.seek(0)) {
                bool bun = true;
                for (qint64 ramas = m_octeti; bun && ramas > 0;) {
                    const QByteArray b = m_rest->fisier.read(std::min<qint64>(ramas, 1 << 16));
                    bun = !b.isEmpty() && al->scrie(b);
                    ramas -= b.size();
                }
                if (bun)
                    m_rest = std::move(al);
            }
        }
        if (!m_rest)
            m_rest = Rest::nou();
        if (m_rest && m_rest->sfarsit == m_octeti) {
            const QByteArray b = inFisier(rand);
            if (m_rest->scrie(b)) {
                m_octeti += b.size();
                return *this;
            }
        }
    }
    // No file to hold it (the temporary folder full or shut): kept here.
    m_inMemorie << rand;
    return *this;
}

bool ListaRanduri::fiecare(const std::function<void(const QString&)>& f) const
{
    for (const QString& r : m_primele)
        f(r);
    bool citit = true;
    if (m_octeti > 0) {
        citit = m_rest->fisier.seek(0);
        qint64 ramas = m_octeti;
        while (citit && ramas > 0) {
            const QByteArray rand = m_rest->fisier.readLine();
            citit = rand.endsWith('\n');
            if (citit) {
                ramas -= rand.size();
                f(QString::fromUtf8(rand.chopped(1)));
            }
        }
    }
    for (const QString& r : m_inMemorie)
        f(r);
    return citit;
}

QStringList ListaRanduri::toate() const
{
    QStringList out;
    fiecare([&](const QString& r) { out << r; });
    return out;
}

} // namespace kestrova
