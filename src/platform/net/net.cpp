#include "platform/net/net.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

#include <sodium.h>

#include <algorithm>
#include <climits>

namespace kestrova::net {

namespace detail {
extern const char kCheieBirouBase64[]; // written by the build (cheiebirou.cpp.in)
}

namespace {

const QByteArray kPrefixSemnatura = QByteArrayLiteral("kestrova-semnatura-1\n");
const QByteArray kAntetPublica = QByteArrayLiteral("kestrova-cheie-publica-1");
const QByteArray kAntetSecreta = QByteArrayLiteral("kestrova-cheie-secreta-1");

bool SodiumGata()
{
    static const bool gata = sodium_init() >= 0;
    return gata;
}

QByteArray Mesaj(const QString& cale, const QString& versiune, const QByteArray& continut)
{
    return kPrefixSemnatura + cale.toUtf8() + '\n' + versiune.toUtf8() + '\n' + continut;
}

// Strict base64: any stray character makes the text unreadable.
std::optional<QByteArray> DinBase64(const QByteArray& text)
{
    const auto rezultat = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!rezultat)
        return std::nullopt;
    return rezultat.decoded;
}

// The lines of a small text file; a CR before each LF and one final line
// end are tolerated.
QList<QByteArray> Linii(QByteArray text)
{
    if (text.endsWith('\n'))
        text.chop(1);
    QList<QByteArray> linii = text.split('\n');
    for (QByteArray& l : linii) {
        if (l.endsWith('\r'))
            l.chop(1);
    }
    return linii;
}

// The errors Qt reports for an error status that was itself received whole:
// the exchange went well, only the status says no.
bool EroareDeStatus(QNetworkReply::NetworkError e)
{
    return (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError)
        || e == QNetworkReply::ProtocolInvalidOperationError
        || (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

QByteArray TextCheie(const QByteArray& antet, const QByteArray& cheie)
{
    return antet + '\n' + cheie.toBase64() + '\n';
}

QByteArray CitesteCheie(const QByteArray& antet, int lungime, const QByteArray& text)
{
    const QList<QByteArray> linii = Linii(text);
    if (linii.size() != 2 || linii[0] != antet)
        return {};
    const auto cheie = DinBase64(linii[1].trimmed());
    if (!cheie || cheie->size() != lungime)
        return {};
    return *cheie;
}

} // namespace

bool Raspuns::ok() const
{
    if (status != 200 || !eroare.isEmpty())
        return false;
    if (!areAntet("Content-Length"))
        return true;
    bool numar = false;
    const qint64 lungime = antet("Content-Length").trimmed().toLongLong(&numar);
    return numar && lungime == corp.size();
}

QByteArray Raspuns::antet(const QByteArray& nume) const
{
    for (const auto& [n, v] : antete) {
        if (n.compare(nume, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

bool Raspuns::areAntet(const QByteArray& nume) const
{
    for (const auto& pereche : antete) {
        if (pereche.first.compare(nume, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

qint64 Termen::pentru(qint64 octeti) const
{
    const qint64 rata = std::max<qint64>(octetiPeSecunda, 1);
    return ms + std::max<qint64>(octeti, 0) * 1000 / rata;
}

Raspuns Cere(const QUrl& adresa, const OptiuniCerere& optiuni)
{
    Raspuns r;
    if (!adresa.isValid() || adresa.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || adresa.host().isEmpty()) {
        r.eroare = QStringLiteral("Adresa nu este https: %1").arg(adresa.toString());
        return r;
    }
    // Past the shared deadline, or stopped: no connection is made.
    if (optiuni.sfarsit.hasExpired()) {
        r.eroare = QStringLiteral("Termenul schimburilor a trecut");
        return r;
    }
    if (optiuni.oprire && optiuni.oprire->load()) {
        r.eroare = QStringLiteral("Schimbul a fost oprit");
        return r;
    }

    QNetworkRequest cerere(adresa);
    cerere.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    cerere.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    cerere.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    cerere.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    cerere.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    // HTTP/1.1 and no compression: the body arrives as the server holds it,
    // so Content-Length counts the very bytes received.
    cerere.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    cerere.setRawHeader("Accept-Encoding", "identity");
    cerere.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));

    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    if (!optiuni.autoritati.isEmpty())
        ssl.setCaCertificates(optiuni.autoritati);
    cerere.setSslConfiguration(ssl);

    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* raspuns = manager.post(cerere, QByteArray());

    QEventLoop bucla;
    // No progress: restarted by the headers and by each `progresMinim`
    // bytes of the body, never by less.
    QTimer ceas;
    ceas.setSingleShot(true);
    ceas.setInterval(optiuni.asteptareMs);
    qint64 laUltimulPas = 0;
    // The whole exchange's deadline: data coming restarts `ceas`, never this.
    QElapsedTimer trecut;
    trecut.start();
    QTimer termen;
    termen.setSingleShot(true);
    qint64 termenMs = optiuni.termen.pentru(0);
    qint64 lungime = -1; // announced; -1 when none
    QString eroareProprie;
    // The deadline shared with other exchanges, and the stop asked from
    // another thread (looked at often enough for a button's answer).
    QTimer comun;
    comun.setSingleShot(true);
    // Never before the deadline: the next exchange sharing it must find it past.
    comun.setTimerType(Qt::PreciseTimer);
    QTimer veghe;
    veghe.setInterval(40);

    auto opreste = [&](const QString& motiv) {
        if (eroareProprie.isEmpty())
            eroareProprie = motiv;
        raspuns->abort();
    };
    auto prea_mare = [&] {
        return QStringLiteral("Raspunsul depaseste %1 octeti").arg(optiuni.limitaOcteti);
    };
    auto termenRamas = [&] {
        return static_cast<int>(std::clamp<qint64>(termenMs - trecut.elapsed(), 0, INT_MAX));
    };

    QObject::connect(&ceas, &QTimer::timeout, raspuns, [&] {
        opreste(QStringLiteral("Serverul nu a trimis nimic nou in %1 ms").arg(optiuni.asteptareMs));
    });
    QObject::connect(&termen, &QTimer::timeout, raspuns, [&] {
        opreste(QStringLiteral("Schimbul nu s-a incheiat in %1 ms").arg(termenMs));
    });
    QObject::connect(&comun, &QTimer::timeout, raspuns, [&] {
        opreste(QStringLiteral("Termenul schimburilor a trecut"));
    });
    QObject::connect(&veghe, &QTimer::timeout, raspuns, [&] {
        if (optiuni.oprire->load())
            opreste(QStringLiteral("Schimbul a fost oprit"));
    });
    QObject::connect(raspuns, &QNetworkReply::metaDataChanged, raspuns, [&] {
        ceas.start();
        bool numar = false;
        const qint64 anuntat = raspuns->header(QNetworkRequest::ContentLengthHeader).toLongLong(&numar);
        if (numar && anuntat > optiuni.limitaOcteti) {
            opreste(prea_mare());
            return;
        }
        // The body's time, by the size announced; a body of no announced
        // size earns its time as it comes (below).
        lungime = numar ? anuntat : -1;
        termenMs = optiuni.termen.pentru(numar ? anuntat : 0);
        termen.start(termenRamas());
        if (optiuni.progres)
            optiuni.progres(r.corp.size(), lungime);
    });
    QObject::connect(raspuns, &QNetworkReply::readyRead, raspuns, [&] {
        r.corp += raspuns->readAll();
        if (r.corp.size() > optiuni.limitaOcteti) {
            opreste(prea_mare());
            return;
        }
        if (r.corp.size() - laUltimulPas >= std::max<qint64>(optiuni.progresMinim, 1)
            || (lungime >= 0 && r.corp.size() >= lungime)) {
            laUltimulPas = r.corp.size();
            ceas.start();
        }
        if (lungime < 0) {
            termenMs = optiuni.termen.pentru(r.corp.size());
            termen.start(termenRamas());
        }
        if (optiuni.progres)
            optiuni.progres(r.corp.size(), lungime);
    });
    // Until the headers, the connection's own steps count as coming.
    QObject::connect(raspuns, &QNetworkReply::encrypted, &ceas, qOverload<>(&QTimer::start));
    QObject::connect(raspuns, &QNetworkReply::uploadProgress, &ceas, qOverload<>(&QTimer::start));
    QObject::connect(raspuns, &QNetworkReply::finished, &bucla, &QEventLoop::quit);

    ceas.start();
    termen.start(static_cast<int>(std::min<qint64>(termenMs, INT_MAX)));
    if (!optiuni.sfarsit.isForever())
        comun.start(static_cast<int>(std::clamp<qint64>(optiuni.sfarsit.remainingTime(), 0, INT_MAX)));
    if (optiuni.oprire)
        veghe.start();
    if (!raspuns->isFinished())
        bucla.exec(QEventLoop::ExcludeUserInputEvents);
    ceas.stop();
    termen.stop();
    comun.stop();
    veghe.stop();

    if (eroareProprie.isEmpty() && raspuns->bytesAvailable() > 0) {
        r.corp += raspuns->readAll();
        if (r.corp.size() > optiuni.limitaOcteti)
            eroareProprie = prea_mare();
    }
    const QVariant cod = raspuns->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    r.status = cod.isValid() ? cod.toInt() : 0;
    r.antete = raspuns->rawHeaderPairs();
    if (!eroareProprie.isEmpty())
        r.eroare = eroareProprie;
    else if (raspuns->error() != QNetworkReply::NoError && !(r.status >= 400 && EroareDeStatus(raspuns->error())))
        r.eroare = raspuns->errorString();
    if (!eroareProprie.isEmpty())
        r.corp.clear();
    delete raspuns;
    return r;
}

std::optional<Semnatura> CitesteSemnatura(const QByteArray& fisierSig)
{
    const QList<QByteArray> linii = Linii(fisierSig);
    if (linii.size() != 3)
        return std::nullopt;
    const auto semnatura = DinBase64(linii[2].trimmed());
    if (!semnatura || semnatura->size() != crypto_sign_BYTES)
        return std::nullopt;
    return Semnatura{QString::fromUtf8(linii[0]), QString::fromUtf8(linii[1]), *semnatura};
}

bool VerificaSemnatura(const QByteArray& cheiePublica, const QByteArray& fisierSig,
                       const QString& cale, const QString& versiune,
                       const QByteArray& continut, QString* motiv)
{
    auto refuza = [motiv](const QString& text) {
        if (motiv)
            *motiv = text;
        return false;
    };
    if (!SodiumGata())
        return refuza(QStringLiteral("biblioteca de semnaturi nu porneste"));
    if (cheiePublica.size() != crypto_sign_PUBLICKEYBYTES)
        return refuza(QStringLiteral("cheia publica nu are %1 octeti").arg(crypto_sign_PUBLICKEYBYTES));
    const auto sig = CitesteSemnatura(fisierSig);
    if (!sig)
        return refuza(QStringLiteral("fisierul de semnatura nu poate fi citit"));
    if (sig->cale != cale)
        return refuza(QStringLiteral("semnatura este pentru %1, nu pentru %2").arg(sig->cale, cale));
    if (sig->versiune != versiune)
        return refuza(QStringLiteral("semnatura este pentru versiunea \"%1\", nu \"%2\"").arg(sig->versiune, versiune));
    const QByteArray mesaj = Mesaj(cale, versiune, continut);
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sig->semnatura.constData()),
                                    reinterpret_cast<const unsigned char*>(mesaj.constData()),
                                    static_cast<unsigned long long>(mesaj.size()),
                                    reinterpret_cast<const unsigned char*>(cheiePublica.constData())) != 0)
        return refuza(QStringLiteral("semnatura nu corespunde continutului"));
    if (motiv)
        motiv->clear();
    return true;
}

QByteArray Semneaza(const QByteArray& cheieSecreta, const QString& cale,
                    const QString& versiune, const QByteArray& continut)
{
    if (!SodiumGata() || cheieSecreta.size() != crypto_sign_SECRETKEYBYTES)
        return {};
    const QByteArray mesaj = Mesaj(cale, versiune, continut);
    QByteArray semnatura(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(semnatura.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(mesaj.constData()),
                         static_cast<unsigned long long>(mesaj.size()),
                         reinterpret_cast<const unsigned char*>(cheieSecreta.constData()));
    return cale.toUtf8() + '\n' + versiune.toUtf8() + '\n' + semnatura.toBase64() + '\n';
}

QByteArray CheieBirou()
{
    return CitesteCheiePublica(kAntetPublica + '\n' + QByteArray(detail::kCheieBirouBase64));
}

PerecheChei GenereazaChei()
{
    PerecheChei chei;
    if (!SodiumGata())
        return chei;
    chei.publica.resize(crypto_sign_PUBLICKEYBYTES);
    chei.secreta.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(chei.publica.data()),
                        reinterpret_cast<unsigned char*>(chei.secreta.data()));
    return chei;
}

QByteArray TextCheiePublica(const QByteArray& cheie) { return TextCheie(kAntetPublica, cheie); }
QByteArray TextCheieSecreta(const QByteArray& cheie) { return TextCheie(kAntetSecreta, cheie); }

QByteArray CitesteCheiePublica(const QByteArray& text)
{
    return CitesteCheie(kAntetPublica, crypto_sign_PUBLICKEYBYTES, text);
}

QByteArray CitesteCheieSecreta(const QByteArray& text)
{
    return CitesteCheie(kAntetSecreta, crypto_sign_SECRETKEYBYTES, text);
}

QString TextNormalizat(const QByteArray& text)
{
    const QString s = QString::fromUtf8(text);
    if (!s.contains(QLatin1String("\r\n")))
        return s.trimmed();
    QString rezultat;
    for (const QString& linie : s.split(QStringLiteral("\r\n")))
        rezultat += linie.trimmed();
    return rezultat;
}

QStringList CaiSemnate(const QString& numeProgram)
{
    return {
        numeProgram + QLatin1Char('/') + numeProgram + QStringLiteral(".exe"),
        QStringLiteral("prag-asf.txt"),
        QStringLiteral("StartCerereWeb.html"),
        QStringLiteral("Kestrova105/Acte/sql_cerere.txt"),
        QStringLiteral("MTCORSVA.TTF"),
    };
}

} // namespace kestrova::net
