/*
 * Makes the stored form of a password and checks typed text against it. HashParola joins the
 * prefix, iteration count, salt and derived key with '$'; citesteHash takes such a text apart and
 * refuses it if a part is wrong. ParolaCorecta derives a key from the typed text with the stored
 * salt and count, then compares it with the stored one. Non-empty values without the prefix are
 * compared as plain text.
 */
#include "core/parola.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>
#include <optional>

namespace kestrova {

namespace {
const QString Prefix = QStringLiteral("pbkdf2-sha256");
constexpr int Iteratii = 120000;
constexpr int LungimeCheie = 32;
constexpr int IteratiiMinime = 10000;
constexpr int IteratiiMaxime = 10000000;

struct HashStocat {
    int iteratii = 0;
    QByteArray sare;
    QByteArray hash;
};

// The parts of a stored hash; nothing when it is damaged.
std::optional<HashStocat> citesteHash(const QString& stocata)
{
    // '$' does not occur in base64, so a whole value gives exactly four parts; one without the
    // hash field gives three and is refused.
    const QStringList parti = stocata.split(u'$');
    if (parti.size() != 4 || parti[0] != Prefix)
        return std::nullopt;
    bool ok = false;
    const int iteratii = parti[1].toInt(&ok);
    if (!ok || iteratii < IteratiiMinime || iteratii > IteratiiMaxime)
        return std::nullopt;
    const auto sare = QByteArray::fromBase64Encoding(parti[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parti[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sare || !hash || sare.decoded.isEmpty() || hash.decoded.size() != LungimeCheie)
        return std::nullopt;
    return HashStocat{iteratii, sare.decoded, hash.decoded};
}

bool egaleTimpConstant(const QByteArray& a, const QByteArray& b)
{
    // Unequal lengths set a bit that the loop cannot clear, so a matching beginning is not enough.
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
    // The 16 bytes are filled as four 32-bit numbers, so the size must stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sare.data()), sare.size() / 4);
    // The count is stored with the hash, so values made with another Iteratii can still be
    // checked, within the limits above.
    return Prefix + u'$' + QString::number(Iteratii) + u'$' + QString::fromLatin1(sare.toBase64()) + u'$'
           + QString::fromLatin1(deriva(parola, sare, Iteratii).toBase64());
}

bool ParolaInClar(const QString& stocata)
{
    return !stocata.isEmpty() && !stocata.startsWith(Prefix + u'$');
}

bool ParolaDeteriorata(const QString& stocata)
{
    return !stocata.isEmpty() && !ParolaInClar(stocata) && !citesteHash(stocata);
}

bool ParolaCorecta(const QString& stocata, const QString& tastata)
{
    if (stocata.isEmpty())
        return tastata.isEmpty();
    if (ParolaInClar(stocata))
        return egaleTimpConstant(stocata.toUtf8(), tastata.toUtf8());
    const std::optional<HashStocat> h = citesteHash(stocata);
    // A damaged value matches no typed text, not even an empty one.
    if (!h)
        return false;
    return egaleTimpConstant(deriva(tastata, h->sare, h->iteratii), h->hash);
}

} // namespace kestrova
