#include "core/parola.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace kestrova {

namespace {
const QString Prefix = QStringLiteral("pbkdf2-sha256");
constexpr int Iteratii = 120000;
constexpr int LungimeCheie = 32;

bool egaleTimpConstant(const QByteArray& a, const QByteArray& b)
{
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray deriva(const QString& parola, const QByteArray& sare, int iteratii)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, parola.toUtf8(), sare, iteratii,
                                              LungimeCheie);
}
} // namespace

QString HashParola(const QString& parola)
{
    QByteArray sare(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sare.data()), sare.size() / 4);
    return Prefix + u'$' + QString::number(Iteratii) + u'$' + QString::fromLatin1(sare.toBase64()) + u'$'
           + QString::fromLatin1(deriva(parola, sare, Iteratii).toBase64());
}

bool ParolaInClar(const QString& stocata)
{
    return !stocata.isEmpty() && !stocata.startsWith(Prefix + u'$');
}

bool ParolaCorecta(const QString& stocata, const QString& tastata)
{
    if (stocata.isEmpty())
        return tastata.isEmpty();
    if (ParolaInClar(stocata))
        return egaleTimpConstant(stocata.toUtf8(), tastata.toUtf8());
    const QStringList parti = stocata.split(u'$');
    if (parti.size() != 4)
        return false;
    bool ok = false;
    const int iteratii = parti[1].toInt(&ok);
    if (!ok || iteratii < 1)
        return false;
    const QByteArray sare = QByteArray::fromBase64(parti[2].toLatin1());
    const QByteArray asteptat = QByteArray::fromBase64(parti[3].toLatin1());
    return egaleTimpConstant(deriva(tastata, sare, iteratii), asteptat);
}

} // namespace kestrova
