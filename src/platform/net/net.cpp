#include "platform/net/net.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <sodium.h>

#include <algorithm>
#include <climits>
#include <deque>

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

namespace {

// An HTTP/1.1 answer read as its bytes come: the status line and the
// headers, bounded as a body is (LimitaAntete bytes, NumarMaximAntete
// lines, interim answers and a chunked body's trailer counted with them),
// then the body as the headers frame it: by its Content-Length, in chunks,
// or up to the close.
class CititorHttp {
public:
    enum class Stare { Antete, Corp, LungimeBucata, Bucata, SfarsitBucata, Remorci, Gata };

    explicit CititorHttp(Raspuns& r) : m_r(r) {}

    Stare stare() const { return m_stare; }
    bool antetePrimite() const { return m_stare != Stare::Antete; }
    // The announced length of the body; -1 when none.
    qint64 lungime() const { return m_lungime; }
    const QString& eroare() const { return m_eroare; }

    // Takes the bytes received; the body's bytes go to the answer's body.
    // False once the answer cannot be read (eroare() says why).
    bool adauga(const QByteArray& date)
    {
        qsizetype i = 0;
        while (i < date.size() && m_eroare.isEmpty() && m_stare != Stare::Gata) {
            switch (m_stare) {
            case Stare::Antete:
            case Stare::Remorci:
            case Stare::LungimeBucata:
            case Stare::SfarsitBucata:
                i = linii(date, i);
                break;
            case Stare::Corp: {
                qint64 n = date.size() - i;
                if (m_lungime >= 0)
                    n = std::min<qint64>(n, m_lungime - m_r.corp.size());
                m_r.corp.append(date.constData() + i, n);
                i += n;
                if (m_lungime >= 0 && m_r.corp.size() >= m_lungime)
                    m_stare = Stare::Gata;
                break;
            }
            case Stare::Bucata: {
                const qint64 n = std::min<qint64>(date.size() - i, m_ramasBucata);
                m_r.corp.append(date.constData() + i, n);
                i += n;
                m_ramasBucata -= n;
                if (m_ramasBucata == 0)
                    m_stare = Stare::SfarsitBucata;
                break;
            }
            case Stare::Gata:
                break;
            }
        }
        return m_eroare.isEmpty();
    }

    // The server closed the connection: a body read up to the close is
    // whole; anything else was cut.
    void inchis()
    {
        if (m_stare == Stare::Gata || !m_eroare.isEmpty())
            return;
        if (m_stare == Stare::Corp && m_lungime < 0)
            m_stare = Stare::Gata;
        else if (m_stare == Stare::Antete)
            m_eroare = QStringLiteral("Serverul a inchis legatura inainte de sfarsitul antetelor");
        else
            m_eroare = QStringLiteral("Serverul a inchis legatura inainte de sfarsitul raspunsului");
    }

private:
    bool esec(const QString& motiv)
    {
        if (m_eroare.isEmpty())
            m_eroare = motiv;
        return false;
    }

    // The lines of the headers, of a chunk's size and end, and of the
    // trailer, a byte at a time up to each line's end; returns where it stopped.
    qsizetype linii(const QByteArray& date, qsizetype i)
    {
        const bool antet = m_stare == Stare::Antete || m_stare == Stare::Remorci;
        while (i < date.size() && m_eroare.isEmpty()) {
            const qsizetype lf = date.indexOf('\n', i);
            const qsizetype capat = lf < 0 ? date.size() : lf + 1;
            m_linie.append(date.constData() + i, capat - i);
            if (antet)
                m_octetiAntete += capat - i;
            i = capat;
            if (antet && m_octetiAntete > LimitaAntete) {
                esec(QStringLiteral("Antetele raspunsului depasesc %1 octeti").arg(LimitaAntete));
                break;
            }
            if (!antet && m_linie.size() > 1024) {
                esec(QStringLiteral("Raspunsul are o linie de bucata prea lunga"));
                break;
            }
            if (lf < 0)
                break;
            QByteArray text = m_linie;
            m_linie.clear();
            text.chop(1);
            if (text.endsWith('\r'))
                text.chop(1);
            if (antet && !text.isEmpty() && ++m_liniiAntete > NumarMaximAntete + 1) { // the status line and the headers
                esec(QStringLiteral("Raspunsul are mai mult de %1 antete").arg(NumarMaximAntete));
                break;
            }
            if (!linie(text))
                break;
            if (m_stare != Stare::Antete && m_stare != Stare::Remorci && m_stare != Stare::LungimeBucata
                && m_stare != Stare::SfarsitBucata)
                break;
        }
        return i;
    }

    bool linie(const QByteArray& l)
    {
        switch (m_stare) {
        case Stare::Antete:
            if (m_status == 0)
                return statusul(l);
            if (!l.isEmpty())
                return antetul(l);
            return sfarsitAntete();
        case Stare::Remorci:
            if (l.isEmpty())
                m_stare = Stare::Gata;
            return true;
        case Stare::SfarsitBucata:
            if (!l.isEmpty())
                return esec(QStringLiteral("Raspunsul are o bucata fara sfarsit de linie"));
            m_stare = Stare::LungimeBucata;
            return true;
        case Stare::LungimeBucata: {
            QByteArray hex = l;
            if (const qsizetype p = hex.indexOf(';'); p >= 0)
                hex.truncate(p);
            hex = hex.trimmed();
            bool numar = false;
            const qint64 n = hex.size() <= 15 ? hex.toLongLong(&numar, 16) : -1;
            if (!numar || n < 0)
                return esec(QStringLiteral("Raspunsul are o lungime de bucata ilizibila"));
            if (n == 0) {
                m_stare = Stare::Remorci;
                return true;
            }
            m_ramasBucata = n;
            m_stare = Stare::Bucata;
            return true;
        }
        default:
            return true;
        }
    }

    bool statusul(const QByteArray& l)
    {
        // "HTTP/1.1 200 OK"
        const QList<QByteArray> parti = l.split(' ');
        bool numar = false;
        const int status = parti.size() >= 2 && parti[0].startsWith("HTTP/1.") && parti[1].size() == 3
                               ? parti[1].toInt(&numar)
                               : 0;
        if (!numar || status < 100)
            return esec(QStringLiteral("Raspunsul nu incepe cu o linie de stare HTTP"));
        m_status = status;
        return true;
    }

    bool antetul(const QByteArray& l)
    {
        // A line that goes on the one before (an old folding).
        if ((l.startsWith(' ') || l.startsWith('\t')) && !m_antete.isEmpty()) {
            m_antete.last().second += ' ' + l.trimmed();
            return true;
        }
        const qsizetype p = l.indexOf(':');
        if (p <= 0)
            return esec(QStringLiteral("Raspunsul are un antet fara nume"));
        m_antete.append({l.left(p).trimmed(), l.mid(p + 1).trimmed()});
        return true;
    }

    bool sfarsitAntete()
    {
        // An interim answer ("100 Continue"): the real one follows.
        if (m_status >= 100 && m_status < 200) {
            m_status = 0;
            m_antete.clear();
            return true;
        }
        m_r.status = m_status;
        m_r.antete = m_antete;
        bool bucati = false;
        for (const auto& [nume, valoare] : m_antete) {
            if (nume.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
                bucati = valoare.trimmed().toLower().endsWith("chunked");
        }
        if (m_status == 204 || m_status == 304) {
            m_stare = Stare::Gata;
            return true;
        }
        if (bucati) {
            m_stare = Stare::LungimeBucata;
            return true;
        }
        for (const auto& [nume, valoare] : m_antete) {
            if (nume.compare("Content-Length", Qt::CaseInsensitive) != 0)
                continue;
            bool numar = false;
            const qint64 n = valoare.trimmed().toLongLong(&numar);
            if (!numar || n < 0 || (m_lungime >= 0 && n != m_lungime))
                return esec(QStringLiteral("Raspunsul are o lungime ilizibila"));
            m_lungime = n;
        }
        m_stare = m_lungime == 0 ? Stare::Gata : Stare::Corp;
        return true;
    }

    Raspuns& m_r;
    Stare m_stare = Stare::Antete;
    QByteArray m_linie;
    qint64 m_octetiAntete = 0;
    int m_liniiAntete = 0;
    int m_status = 0;
    QList<QPair<QByteArray, QByteArray>> m_antete;
    qint64 m_lungime = -1;
    qint64 m_ramasBucata = 0;
    QString m_eroare;
};

} // namespace

namespace {

// The rule of a body that stands still, from the headers on: it ends once
// less than `minim` bytes came in the last `ms` (a sliding window: the bytes
// of each moment's last `ms`, not a count restarted now and then).
class AsteptareCorp {
public:
    AsteptareCorp(int ms, qint64 minim) : m_ms(ms), m_minim(std::max<qint64>(minim, 1)) {}

    void incepe(qint64 acum)
    {
        m_sosiri.clear();
        m_sosiri.push_back({acum, 0});
    }
    // `total` bytes of the body have come by `acum` (ms).
    void primit(qint64 acum, qint64 total)
    {
        m_sosiri.push_back({acum, total});
        // An arrival whose bytes before it are `minim` short of the total no
        // longer decides when the window runs short.
        while (m_sosiri.size() > 1 && m_sosiri.front().second <= total - m_minim)
            m_sosiri.pop_front();
    }
    // How long, with nothing more coming, the last `ms` still hold `minim`
    // bytes; 0 or less: they do not.
    qint64 ramasMs(qint64 acum) const { return m_sosiri.empty() ? m_ms : m_sosiri.front().first + m_ms - acum; }
    QString motiv() const
    {
        return QStringLiteral("Serverul a trimis mai putin de %1 octeti in %2 ms").arg(m_minim).arg(m_ms);
    }

private:
    int m_ms;
    qint64 m_minim;
    std::deque<std::pair<qint64, qint64>> m_sosiri; // (ms, bytes of the body by then)
};

} // namespace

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

    // HTTP/1.1, no compression, the connection closed after the answer: the
    // body arrives as the server holds it, so Content-Length counts the very
    // bytes received. Redirects are not followed; no cookie, no cache.
    const quint16 port = quint16(adresa.port(443));
    QByteArray gazda = adresa.host(QUrl::FullyEncoded).toLatin1();
    if (gazda.contains(':'))
        gazda = '[' + gazda + ']';
    if (port != 443)
        gazda += ':' + QByteArray::number(port);
    QByteArray tinta = adresa.path(QUrl::FullyEncoded).toLatin1();
    if (tinta.isEmpty())
        tinta = "/";
    if (adresa.hasQuery())
        tinta += '?' + adresa.query(QUrl::FullyEncoded).toLatin1();
    const QByteArray cerere = "POST " + tinta + " HTTP/1.1\r\nHost: " + gazda
        + "\r\nContent-Type: application/octet-stream\r\nContent-Length: 0\r\nAccept-Encoding: identity\r\n"
          "Connection: close\r\n\r\n";

    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    if (!optiuni.autoritati.isEmpty())
        ssl.setCaCertificates(optiuni.autoritati);
    QSslSocket legatura;
    legatura.setSslConfiguration(ssl);
    // What the socket holds unread is bounded by what is read at each step.
    legatura.setReadBufferSize(256 * 1024);
    CititorHttp cititor(r);

    QEventLoop bucla;
    // The wait for the server: until the headers, the connection's own steps
    // restart it; then it runs over the body as a window (AsteptareCorp).
    QTimer ceas;
    ceas.setSingleShot(true);
    ceas.setTimerType(Qt::PreciseTimer);
    QElapsedTimer trecut;
    trecut.start();
    AsteptareCorp fereastra(optiuni.asteptareMs, optiuni.progresMinim);
    // The whole exchange's deadline: data coming restarts `ceas`, never this.
    QTimer termen;
    termen.setSingleShot(true);
    qint64 termenMs = optiuni.termen.pentru(0);
    QString eroareProprie;
    bool corpIncheiat = false;
    // The deadline shared with other exchanges, and the stop asked from
    // another thread (looked at often enough for a button's answer).
    QTimer comun;
    comun.setSingleShot(true);
    // Never before the deadline: the next exchange sharing it must find it past.
    comun.setTimerType(Qt::PreciseTimer);
    QTimer veghe;
    veghe.setInterval(40);

    bool gata = false;
    // The socket is closed once the loop is left, not inside its own signals.
    auto incheie = [&] {
        gata = true;
        bucla.quit();
    };
    auto opreste = [&](const QString& motiv) {
        if (eroareProprie.isEmpty())
            eroareProprie = motiv;
        incheie();
    };
    auto prea_mare = [&] {
        return QStringLiteral("Raspunsul depaseste %1 octeti").arg(optiuni.limitaOcteti);
    };
    auto termenRamas = [&] {
        return static_cast<int>(std::clamp<qint64>(termenMs - trecut.elapsed(), 0, INT_MAX));
    };
    auto pornesteCeas = [&] { ceas.start(optiuni.asteptareMs); };

    QObject::connect(&ceas, &QTimer::timeout, &bucla, [&] {
        if (!cititor.antetePrimite()) {
            opreste(QStringLiteral("Serverul nu a trimis nimic nou in %1 ms").arg(optiuni.asteptareMs));
            return;
        }
        const qint64 ramas = fereastra.ramasMs(trecut.elapsed());
        if (ramas > 0)
            ceas.start(int(std::min<qint64>(ramas, INT_MAX)));
        else
            opreste(fereastra.motiv());
    });
    QObject::connect(&termen, &QTimer::timeout, &bucla, [&] {
        opreste(QStringLiteral("Schimbul nu s-a incheiat in %1 ms").arg(termenMs));
    });
    QObject::connect(&comun, &QTimer::timeout, &bucla, [&] { opreste(QStringLiteral("Termenul schimburilor a trecut")); });
    QObject::connect(&veghe, &QTimer::timeout, &bucla, [&] {
        if (optiuni.oprire->load())
            opreste(QStringLiteral("Schimbul a fost oprit"));
    });
    QObject::connect(&legatura, &QAbstractSocket::connected, &ceas, pornesteCeas);
    QObject::connect(&legatura, &QSslSocket::encrypted, &bucla, [&] {
        pornesteCeas();
        legatura.write(cerere);
    });
    QObject::connect(&legatura, &QAbstractSocket::bytesWritten, &ceas, [&] {
        if (!cititor.antetePrimite())
            pornesteCeas();
    });
    // Reads what came; false once the exchange is over.
    const auto citeste = [&]() -> bool {
        while (legatura.bytesAvailable() > 0 && eroareProprie.isEmpty() && !corpIncheiat) {
            const bool aveaAntete = cititor.antetePrimite();
            const qint64 inainte = r.corp.size();
            if (!cititor.adauga(legatura.read(64 * 1024))) {
                opreste(cititor.eroare());
                return false;
            }
            if (!aveaAntete && cititor.antetePrimite()) {
                if (cititor.lungime() > optiuni.limitaOcteti) {
                    opreste(prea_mare());
                    return false;
                }
                // The body's time, by the size announced; a body of no
                // announced size earns its time as it comes (below).
                fereastra.incepe(trecut.elapsed());
                termenMs = optiuni.termenIntreg ? optiuni.termen.pentru(std::max<qint64>(cititor.lungime(), 0))
                                                : qint64(INT_MAX);
                termen.start(termenRamas());
                ceas.start(int(std::clamp<qint64>(fereastra.ramasMs(trecut.elapsed()), 0, INT_MAX)));
                if (optiuni.progres)
                    optiuni.progres(r.corp.size(), cititor.lungime());
            }
            if (r.corp.size() > optiuni.limitaOcteti) {
                opreste(prea_mare());
                return false;
            }
            if (cititor.antetePrimite() && r.corp.size() > inainte) {
                fereastra.primit(trecut.elapsed(), r.corp.size());
                if (cititor.lungime() < 0 && optiuni.termenIntreg) {
                    termenMs = optiuni.termen.pentru(r.corp.size());
                    termen.start(termenRamas());
                }
                if (optiuni.progres)
                    optiuni.progres(r.corp.size(), cititor.lungime());
            }
            if (cititor.stare() == CititorHttp::Stare::Gata) {
                corpIncheiat = true;
                incheie();
                return false;
            }
        }
        return eroareProprie.isEmpty() && !corpIncheiat;
    };
    QObject::connect(&legatura, &QIODevice::readyRead, &bucla, [&] { citeste(); });
    // The server closed: what it sent before is read first.
    const auto inchis = [&] {
        if (!citeste())
            return;
        cititor.inchis();
        incheie();
    };
    QObject::connect(&legatura, &QAbstractSocket::disconnected, &bucla, inchis);
    QObject::connect(&legatura, &QAbstractSocket::errorOccurred, &bucla, [&](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError) {
            inchis();
            return;
        }
        if (eroareProprie.isEmpty() && !corpIncheiat)
            eroareProprie = legatura.errorString();
        incheie();
    });

    pornesteCeas();
    termen.start(static_cast<int>(std::min<qint64>(termenMs, INT_MAX)));
    if (!optiuni.sfarsit.isForever())
        comun.start(static_cast<int>(std::clamp<qint64>(optiuni.sfarsit.remainingTime(), 0, INT_MAX)));
    if (optiuni.oprire)
        veghe.start();
    legatura.connectToHostEncrypted(adresa.host(), port);
    if (!gata)
        bucla.exec(QEventLoop::ExcludeUserInputEvents);
    ceas.stop();
    termen.stop();
    comun.stop();
    veghe.stop();
    // Closed without telling anyone: the answer is what was read.
    QObject::disconnect(&legatura, nullptr, nullptr, nullptr);
    legatura.abort();

    if (eroareProprie.isEmpty() && !corpIncheiat && !cititor.eroare().isEmpty())
        eroareProprie = cititor.eroare();
    if (!eroareProprie.isEmpty()) {
        r.eroare = eroareProprie;
        r.corp.clear();
    }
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
