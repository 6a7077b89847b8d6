#include "platform/net/net.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <curl/curl.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <sodium.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
    return AntetSemnat(cale, versiune) + continut;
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
    return numar && lungime == corp.size() - inainte;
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

// libcurl's global state, made once. libcurl reads SSLKEYLOGFILE as it
// starts and would write the TLS secrets of every exchange into the file it
// names; how the program connects takes nothing from the environment, so it
// starts while the process loads, before main and before any other thread,
// with that name hidden from it and put back at once.
// OpenSSL, as libcurl (and Qt) start it, reads the configuration file that
// OPENSSL_CONF names (else its own), and that file may load any library as a
// provider or an engine (found where OPENSSL_MODULES or OPENSSL_ENGINES say)
// and run it in the program. It is started first here without a
// configuration: OpenSSL reads one once per process, so no later start
// reads it either, and only its built-in default provider is used.
bool PornesteOpenSsl()
{
    return OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr) == 1
        && OPENSSL_init_ssl(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr) == 1;
}

bool PornesteCurl()
{
    if (!PornesteOpenSsl())
        return false;
    static const char* const ascunse[] = {"SSLKEYLOGFILE"};
    std::vector<std::pair<const char*, std::string>> puse;
    for (const char* nume : ascunse) {
        if (const char* valoare = std::getenv(nume)) {
            puse.emplace_back(nume, valoare);
            ::unsetenv(nume);
        }
    }
    const bool gata = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    for (const auto& [nume, valoare] : puse)
        ::setenv(nume, valoare.c_str(), 1);
    return gata;
}
const bool curlPornit = PornesteCurl();

bool CurlGata()
{
    return curlPornit;
}

// The rule of an answer that stands still: it ends once less than `minim`
// bytes came in the last `ms` (a sliding window: the bytes of each moment's
// last `ms`, not a count restarted now and then). Every byte of the answer
// counts, its headers too: libcurl's own low-speed limit counts the body
// alone (headers trickled for longer than its time would end as a stall)
// and looks at a speed averaged over whole seconds.
class Asteptare {
public:
    Asteptare(int ms, qint64 minim) : m_ms(ms), m_minim(std::max<qint64>(minim, 1)) { m_sosiri.push_back({0, 0}); }

    // `total` bytes have come by `acum` (ms from the start).
    void primit(qint64 acum, qint64 total)
    {
        m_sosiri.push_back({acum, total});
        // An arrival whose bytes before it are `minim` short of the total no
        // longer decides when the window runs short.
        while (m_sosiri.size() > 1 && m_sosiri.front().second <= total - m_minim)
            m_sosiri.pop_front();
    }
    bool oprit(qint64 acum) const { return m_sosiri.front().first + m_ms <= acum; }
    QString motiv() const
    {
        return QStringLiteral("Serverul a trimis mai putin de %1 octeti in %2 ms").arg(m_minim).arg(m_ms);
    }

private:
    int m_ms;
    qint64 m_minim;
    std::deque<std::pair<qint64, qint64>> m_sosiri; // (ms, bytes by then)
};

// One exchange as libcurl's callbacks see it. libcurl frames the answer
// (status line, headers, Content-Length or chunks); what is ours is said
// here: the bounds, the deadlines, the stop and the progress.
struct Schimb {
    Schimb(const OptiuniCerere& o, Raspuns& r)
        : o(o), r(r), asteptare(o.asteptareMs, o.progresMinim),
          termenMs(o.termenIntreg ? o.termen.pentru(0) : std::numeric_limits<qint64>::max())
    {
        trecut.start();
    }

    const OptiuniCerere& o;
    Raspuns& r;
    QElapsedTimer trecut;
    Asteptare asteptare;
    qint64 termenMs;
    qint64 primit = 0;          // every byte of the answer so far, headers too
    qint64 octetiAntete = 0;
    int liniiAntete = 0;
    int intermediare = 0;       // interim answers (1xx) ended so far
    bool anteteGata = false;    // the final answer's headers have come
    qint64 anuntat = -1;        // its Content-Length; -1: none
    QByteArray lungime;         // the Content-Length as sent
    QString motiv;              // why we ended it; empty: libcurl's result says

    bool opreste(const QString& m)
    {
        if (motiv.isEmpty())
            motiv = m;
        return false;
    }
    qint64 corp() const { return r.corp.size() - r.inainte; }
    QString preaMare() const { return QStringLiteral("Raspunsul depaseste %1 octeti").arg(o.limitaOcteti); }

    void sosit(qint64 octeti)
    {
        primit += octeti;
        asteptare.primit(trecut.elapsed(), primit);
    }

    // Whether the exchange may go on; false once a bound or the caller ends it.
    bool continua()
    {
        if (!motiv.isEmpty())
            return false;
        if (o.oprire && o.oprire->load())
            return opritAcum(QStringLiteral("Schimbul a fost oprit"));
        if (o.sfarsit.hasExpired())
            return opritAcum(QStringLiteral("Termenul schimburilor a trecut"));
        const qint64 acum = trecut.elapsed();
        if (acum >= termenMs)
            return opritAcum(QStringLiteral("Schimbul nu s-a incheiat in %1 ms").arg(termenMs));
        if (asteptare.oprit(acum))
            return opritAcum(asteptare.motiv());
        return true;
    }

    // Ended by us while the server had not done its part: the reason, then
    // how far the server had come.
    bool opritAcum(const QString& m) { return opreste(m + QStringLiteral(": ") + stadiu()); }
    curl_off_t timp(CURLINFO ce) const
    {
        curl_off_t us = 0;
        return curl_easy_getinfo(easy, ce, &us) == CURLE_OK ? us : 0;
    }
    bool numeGasit() const { return timp(CURLINFO_NAMELOOKUP_TIME_T) > 0; }
    QString stadiu() const
    {
        if (!numeGasit())
            return QStringLiteral("numele serverului nu primise raspuns");
        if (!tlsInceput)
            return QStringLiteral("serverul nu acceptase conexiunea");
        if (timp(CURLINFO_APPCONNECT_TIME_T) == 0)
            return QStringLiteral("serverul nu incheiase legatura TLS");
        if (primit == 0)
            return QStringLiteral("serverul nu trimisese antetele raspunsului");
        if (!anteteGata)
            return QStringLiteral("serverul nu trimisese toate antetele");
        if (anuntat >= 0)
            return QStringLiteral("serverul trimisese %1 din %2 octeti").arg(corp()).arg(anuntat);
        return QStringLiteral("serverul trimisese %1 octeti").arg(corp());
    }

    // A line of the headers as it came, before libcurl reads it (the status
    // line, each header, the blank line; interim answers' and the trailer's
    // too, though libcurl leaves out the blank line that ends an interim
    // answer): what HTTP/1.1 does not allow ends the exchange, named. libcurl
    // takes some of it (a status line "HTTP/2 200", a bare CR) and refuses
    // other parts with a cause that is not what the server did.
    void linieVenita(QByteArrayView linie)
    {
        if (!motiv.isEmpty())
            return;
        const auto gresit = [this](const QString& ce) {
            opreste(QStringLiteral("Raspunsul nu este HTTP/1.1 corect: ") + ce);
        };
        if (linie.endsWith('\n'))
            linie.chop(1);
        if (linie.endsWith('\r'))
            linie.chop(1);
        for (const char c : linie) {
            const auto u = static_cast<unsigned char>(c);
            if (u == '\r')
                return gresit(QStringLiteral("o linie a antetelor are un CR fara LF dupa el"));
            if ((u < 0x20 && u != '\t') || u == 0x7f)
                return gresit(QStringLiteral("o linie a antetelor are caracterul de control \\x%1")
                                  .arg(u, 2, 16, QLatin1Char('0')));
        }
        if (linie.isEmpty()) {
            asteptStare = true;
            antetInBloc = false;
            return;
        }
        if (asteptStare && !anteteGata) {
            asteptStare = false;
            antetInBloc = false;
            // HTTP-version SP 3DIGIT, then SP and a reason or nothing.
            const bool stare = (linie.startsWith("HTTP/1.1 ") || linie.startsWith("HTTP/1.0 ")) && linie.size() >= 12
                && std::all_of(linie.begin() + 9, linie.begin() + 12, [](char c) { return c >= '0' && c <= '9'; })
                && (linie.size() == 12 || linie[12] == ' ');
            if (!stare)
                return gresit(QStringLiteral("linia de stare este %1").arg(CitatServer(linie)));
            // 101 switches to the protocol the request asked for in
            // Upgrade; this request asks for none (libcurl would read what
            // follows as the body).
            if (linie.sliced(9, 3) == "101")
                gresit(QStringLiteral("serverul a trecut la alt protocol (101), pe care cererea nu l-a cerut"));
            return;
        }
        asteptStare = false;
        if (linie.front() == ' ' || linie.front() == '\t') {
            // A folded line continues the header before it (libcurl joins it).
            if (!antetInBloc)
                gresit(QStringLiteral("primul antet incepe cu un spatiu, ca o continuare a unui antet care lipseste"));
            return;
        }
        const qsizetype douaPuncte = linie.indexOf(':');
        const auto token = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
        };
        if (douaPuncte <= 0 || !std::all_of(linie.begin(), linie.begin() + douaPuncte, token))
            return gresit(QStringLiteral("linia de antet %1 nu are forma nume: valoare").arg(CitatServer(linie)));
        antetInBloc = true;
    }
    bool tlsInceput = false;  // the connection is made: TLS's first message has gone
    bool asteptStare = true;  // the next line is a status line
    bool antetInBloc = false; // a header came since the last status line

    // A line of the headers (the status line and the blank line too, interim
    // answers' and the trailer's as well).
    bool antet(QByteArrayView linie)
    {
        if (!motiv.isEmpty())
            return false;
        sosit(linie.size());
        octetiAntete += linie.size();
        if (octetiAntete > LimitaAntete)
            return opreste(QStringLiteral("Antetele raspunsului depasesc %1 octeti").arg(LimitaAntete));
        const QByteArray text = linie.toByteArray().trimmed();
        if (text.isEmpty()) {
            long status = 0;
            if (anteteGata || curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK)
                return true;
            if (status >= 200)
                return sfarsitAntete(int(status));
            if (status >= 100) {
                // An interim answer has ended (101 was refused at its status
                // line): the answer's own status line comes next. libcurl
                // shows linieVenita no blank line after an interim answer,
                // so this one says it.
                if (++intermediare > NumarMaximIntermediare)
                    return opreste(QStringLiteral("Raspunsul are mai mult de %1 raspunsuri intermediare (1xx)")
                                       .arg(NumarMaximIntermediare));
                asteptStare = true;
                antetInBloc = false;
            }
            return true;
        }
        if (text.startsWith("HTTP/")) {
            // An interim answer's headers are not the answer's.
            r.antete.clear();
            lungime.clear();
            return true;
        }
        if (++liniiAntete > NumarMaximAntete)
            return opreste(QStringLiteral("Raspunsul are mai mult de %1 antete").arg(NumarMaximAntete));
        if (anteteGata)
            return true; // the trailer: bounded, not kept
        // A folded line continues the header before it (linieVenita refused
        // one with no header before it).
        if (linie.front() == ' ' || linie.front() == '\t') {
            if (!r.antete.isEmpty())
                r.antete.last().second += ' ' + text;
            return true;
        }
        const qsizetype douaPuncte = text.indexOf(':');
        if (douaPuncte <= 0)
            return true;
        const QByteArray nume = text.left(douaPuncte).trimmed();
        const QByteArray valoare = text.mid(douaPuncte + 1).trimmed();
        r.antete.append({nume, valoare});
        // Content-Length is digits and one value (libcurl takes "+5" and
        // the last of two).
        if (nume.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            const bool cifre = !valoare.isEmpty()
                && std::all_of(valoare.begin(), valoare.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!cifre)
                return opreste(QStringLiteral("Content-Length nu este o lungime: %1").arg(CitatServer(valoare)));
            if (!lungime.isNull() && valoare != lungime)
                return opreste(QStringLiteral("Raspunsul are doua Content-Length diferite: %1 si %2")
                                   .arg(CitatServer(lungime), CitatServer(valoare)));
            lungime = valoare;
        }
        return true;
    }

    bool sfarsitAntete(int status)
    {
        anteteGata = true;
        r.status = status;
        // Which of the two says where the body ends is not sure: the answer
        // may have been made to be read two ways.
        if (r.areAntet("Content-Length") && r.areAntet("Transfer-Encoding"))
            return opreste(QStringLiteral("Raspunsul are atat Content-Length, cat si Transfer-Encoding: nu se stie "
                                          "unde se termina"));
        curl_off_t n = -1;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &n) == CURLE_OK && n >= 0)
            anuntat = n;
        if (anuntat > o.limitaOcteti)
            return opreste(preaMare());
        if (anuntat > 0)
            r.corp.reserve(r.inainte + anuntat);
        // The body's time, by the size announced; a body of no announced
        // size earns its time as it comes.
        termenMs = o.termenIntreg ? o.termen.pentru(std::max<qint64>(anuntat, 0)) : std::numeric_limits<qint64>::max();
        if (o.progres)
            o.progres(0, anuntat);
        return continua();
    }

    bool date(const char* p, size_t n)
    {
        sosit(qint64(n));
        if (corp() + qint64(n) > o.limitaOcteti)
            return opreste(preaMare());
        r.corp.append(p, qsizetype(n));
        if (anuntat < 0 && o.termenIntreg)
            termenMs = o.termen.pentru(corp());
        if (o.progres)
            o.progres(corp(), anuntat);
        return continua();
    }

    CURL* easy = nullptr;
};

size_t LaAntet(char* p, size_t marime, size_t n, void* s)
{
    return static_cast<Schimb*>(s)->antet(QByteArrayView(p, qsizetype(marime * n))) ? marime * n : 0;
}

size_t LaDate(char* p, size_t marime, size_t n, void* s)
{
    return static_cast<Schimb*>(s)->date(p, marime * n) ? marime * n : 0;
}

int LaProgres(void* s, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* schimb = static_cast<Schimb*>(s);
    if (schimb->continua())
        return 0;
    // Ended while the name server has not answered: libcurl, ending the
    // transfer here, would wait for its resolver thread. Cere's loop leaves
    // it instead, right after this step.
    return schimb->numeGasit() ? 1 : 0;
}

int LaDepanare(CURL*, curl_infotype fel, char* p, size_t n, void* s)
{
    if (fel == CURLINFO_HEADER_IN)
        static_cast<Schimb*>(s)->linieVenita(QByteArrayView(p, qsizetype(n)));
    else if (fel == CURLINFO_SSL_DATA_OUT)
        static_cast<Schimb*>(s)->tlsInceput = true;
    return 0;
}

size_t Arunca(char*, size_t marime, size_t n, void*)
{
    return marime * n;
}

QString OctetiPlani(QByteArrayView octeti, qsizetype maxim, bool citat);

// What a libcurl failure says the server did, in words for the log, then
// libcurl's own text. `anteteGata`: the answer's headers had all come.
QString EroareCurl(CURLcode cod, const char* detaliu, bool anteteGata)
{
    QString cauza;
    switch (cod) {
    case CURLE_COULDNT_RESOLVE_HOST:
        cauza = QStringLiteral("Numele serverului nu a fost gasit");
        break;
    case CURLE_COULDNT_CONNECT:
        cauza = QStringLiteral("Serverul nu poate fi contactat");
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        cauza = QStringLiteral("Certificatul serverului a fost refuzat");
        break;
    case CURLE_SSL_CONNECT_ERROR:
        cauza = QStringLiteral("Serverul nu a incheiat legatura TLS");
        break;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
        cauza = QStringLiteral("Raspunsul a fost intrerupt");
        break;
    case CURLE_GOT_NOTHING:
        cauza = QStringLiteral("Serverul a inchis conexiunea fara sa raspunda");
        break;
    case CURLE_SEND_ERROR:
        cauza = QStringLiteral("Serverul a inchis conexiunea inainte sa primeasca cererea");
        break;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_CONTENT_ENCODING:
        cauza = QStringLiteral("Raspunsul nu este HTTP/1.1 corect");
        break;
    // libcurl keeps a header line in a buffer of CURL_MAX_HTTP_HEADER bytes
    // and says "out of memory" for a longer one.
    case CURLE_OUT_OF_MEMORY:
        cauza = anteteGata ? QStringLiteral("Schimbul a esuat")
                           : QStringLiteral("Serverul a trimis o linie de antet mai lunga de %1 octeti")
                                 .arg(CURL_MAX_HTTP_HEADER);
        break;
    // A header line libcurl could not keep (linieVenita names those it knows).
    case CURLE_BAD_FUNCTION_ARGUMENT:
        cauza = anteteGata ? QStringLiteral("Schimbul a esuat")
                           : QStringLiteral("Raspunsul nu este HTTP/1.1 corect: un antet nu poate fi citit");
        break;
    default:
        cauza = QStringLiteral("Schimbul a esuat");
    }
    // libcurl's words may hold the server's bytes (a certificate's names).
    const QByteArrayView text = QByteArrayView(detaliu && *detaliu ? detaliu : curl_easy_strerror(cod)).trimmed();
    return QStringLiteral("%1: %2 (curl %3)").arg(cauza, OctetiPlani(text, 200, false)).arg(int(cod));
}

// What an exchange holds while libcurl works on it. One that ends before
// the name server answered still has libcurl's resolver thread waiting for
// it, which libcurl joins as the handle goes: such a handle is handed to a
// thread of its own that lets it go, and nobody waits for that thread.
struct Legatura {
    // Let go in the reverse order: the handle out of the multi handle (the
    // destructor), the handle, the multi handle, the request's headers.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> antete{
        curl_slist_append(curl_slist_append(nullptr, "Content-Type: application/octet-stream"), "Expect:"),
        curl_slist_free_all};
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi{curl_multi_init(), curl_multi_cleanup};
    std::unique_ptr<CURL, void (*)(CURL*)> easy{curl_easy_init(), curl_easy_cleanup};
    bool adaugat = false; // the easy handle is in the multi handle

    ~Legatura()
    {
        if (adaugat)
            curl_multi_remove_handle(multi.get(), easy.get());
    }
};

void LasaSaSeIncheie(std::unique_ptr<Legatura> l)
{
    // Nothing of the exchange that ends now is told anything more.
    CURL* e = l->easy.get();
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, Arunca);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, nullptr);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Arunca);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, nullptr);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, nullptr);
    curl_easy_setopt(e, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, nullptr);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, nullptr);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, nullptr);
    std::thread([l = std::move(l)]() mutable { l.reset(); }).detach();
}

} // namespace

Raspuns Cere(const QUrl& adresa, const OptiuniCerere& optiuni)
{
    Raspuns r;
    r.corp = optiuni.inainte;
    r.inainte = optiuni.inainte.size();
    const auto esec = [&r](const QString& motiv) {
        r.eroare = motiv;
        r.corp.clear();
        return r;
    };
    if (!adresa.isValid() || adresa.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || adresa.host().isEmpty())
        return esec(QStringLiteral("Adresa nu este https: %1").arg(LiniePlana(adresa.toString())));
    // Past the shared deadline, or stopped: no connection is made.
    if (optiuni.sfarsit.hasExpired())
        return esec(QStringLiteral("Termenul schimburilor a trecut: cererea nu a mai fost facuta"));
    if (optiuni.oprire && optiuni.oprire->load())
        return esec(QStringLiteral("Schimbul a fost oprit: cererea nu a mai fost facuta"));
    if (!CurlGata())
        return esec(QStringLiteral("Biblioteca libcurl nu porneste"));

    auto legatura = std::make_unique<Legatura>();
    if (!legatura->easy || !legatura->multi || !legatura->antete)
        return esec(QStringLiteral("Biblioteca libcurl nu porneste"));
    Schimb s(optiuni, r);
    s.easy = legatura->easy.get();
    char detaliu[CURL_ERROR_SIZE] = "";
    CURL* e = legatura->easy.get();
    const QByteArray url = adresa.toEncoded();
    // HTTPS only, HTTP/1.1, peer and name verified against the system's
    // store (or the authorities given), no redirect, no proxy, no cookie, no
    // compression, a connection of its own: the body arrives as the server
    // holds it. A POST with no body.
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, 0L);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, legatura->antete.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detaliu);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(optiuni.limitaOcteti));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, LaAntet);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &s);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, LaDate);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &s);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, LaProgres);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &s);
    // The header lines as they came, before libcurl reads them.
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, LaDepanare);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, &s);
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
    // The authorities given replace the system's store, which is never
    // named by the environment (SSL_CERT_FILE and SSL_CERT_DIR are not read).
    QByteArray pem;
    for (const QSslCertificate& c : optiuni.autoritati)
        pem += c.toPem();
    curl_blob autoritati{pem.data(), size_t(pem.size()), CURL_BLOB_COPY};
    if (!pem.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &autoritati);
        curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }

    // The exchange runs in this thread, looked at every few milliseconds:
    // the stop and the deadlines end it within a step, whatever libcurl's
    // own callbacks are waiting for.
    legatura->adaugat = curl_multi_add_handle(legatura->multi.get(), e) == CURLM_OK;
    const bool peFirulFerestrelor = QCoreApplication::instance()
        && QThread::currentThread() == QCoreApplication::instance()->thread();
    CURLcode rezultat = CURLE_OK;
    int ruleaza = 1;
    while (ruleaza) {
        if (curl_multi_perform(legatura->multi.get(), &ruleaza) != CURLM_OK) {
            s.opreste(QStringLiteral("Biblioteca libcurl a esuat"));
            break;
        }
        if (ruleaza && !s.continua())
            break;
        if (ruleaza)
            curl_multi_poll(legatura->multi.get(), nullptr, 0, 20, nullptr);
        // On the window's thread its timers and painting go on meanwhile;
        // the clerk's keys and clicks wait until the exchange ends.
        if (ruleaza && peFirulFerestrelor)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    int ramase = 0;
    while (CURLMsg* m = curl_multi_info_read(legatura->multi.get(), &ramase))
        if (m->msg == CURLMSG_DONE)
            rezultat = m->data.result;
    long status = 0;
    if (curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK)
        r.status = int(status);
    // Ended while the name server had not answered: libcurl's resolver
    // thread is left to end by itself. Past that point nothing of libcurl
    // waits as the handle goes.
    if (ruleaza && !s.numeGasit())
        LasaSaSeIncheie(std::move(legatura));
    else
        legatura.reset();

    if (!s.motiv.isEmpty())
        return esec(s.motiv);
    if (rezultat == CURLE_FILESIZE_EXCEEDED)
        return esec(s.preaMare());
    if (rezultat != CURLE_OK)
        return esec(EroareCurl(rezultat, detaliu, s.anteteGata));
    // A body is whole only when its length or its last chunk says so: one
    // that ends where the connection ends may have been cut anywhere.
    const bool bucati = r.antet("Transfer-Encoding").trimmed().toLower().endsWith("chunked");
    if (s.anuntat < 0 && !bucati)
        return esec(QStringLiteral("Raspunsul nu are lungime: nu se stie daca a venit intreg"));
    return r;
}

namespace {

// Whether a character is shown as it is in a plain line: no control, no
// line or paragraph separator, nothing invisible or unassigned.
bool Vizibil(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

QString Hex(char32_t c, int cifre)
{
    return QString::number(uint(c), 16).rightJustified(cifre, QLatin1Char('0'));
}

// A character as \xHH (below 0x80) or \u{HHHH}; a byte that is no UTF-8 as \xHH.
QString Scapat(char32_t c)
{
    return c < 0x80 ? QStringLiteral("\\x") + Hex(c, 2) : QStringLiteral("\\u{") + Hex(c, 4) + u'}';
}
QString ScapatOctet(unsigned char b)
{
    return QStringLiteral("\\x") + Hex(b, 2);
}

// The UTF-8 character at `p` (at most `n` bytes): its code point and length;
// a length of 0 when the bytes there are not one.
std::pair<char32_t, int> CaracterUtf8(const unsigned char* p, qsizetype n)
{
    const unsigned char b = p[0];
    int lungime = 0;
    char32_t c = 0;
    char32_t minim = 0;
    if (b < 0x80)
        return {b, 1};
    if (b >= 0xc2 && b <= 0xdf) {
        lungime = 2;
        c = b & 0x1f;
        minim = 0x80;
    } else if (b >= 0xe0 && b <= 0xef) {
        lungime = 3;
        c = b & 0x0f;
        minim = 0x800;
    } else if (b >= 0xf0 && b <= 0xf4) {
        lungime = 4;
        c = b & 0x07;
        minim = 0x10000;
    } else {
        return {0, 0};
    }
    if (n < lungime)
        return {0, 0};
    for (int i = 1; i < lungime; ++i) {
        if ((p[i] & 0xc0) != 0x80)
            return {0, 0};
        c = (c << 6) | (p[i] & 0x3f);
    }
    if (c < minim || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
        return {0, 0};
    return {c, lungime};
}

// Bytes as one plain line of at most `maxim` characters, each one that is
// not shown as it is written \xHH or \u{HHHH} and a byte that is no UTF-8
// \xHH (read from the bytes: a decoded text would hold U+FFFD instead);
// `citat`: between quotation marks, a quotation mark or backslash after a
// backslash. A longer text is cut, its length said after it.
QString OctetiPlani(QByteArrayView octeti, qsizetype maxim, bool citat)
{
    QString text = citat ? QStringLiteral("\"") : QString();
    qsizetype caractere = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(octeti.data());
    qsizetype i = 0;
    while (i < octeti.size() && caractere < maxim) {
        const auto [c, lungime] = CaracterUtf8(p + i, octeti.size() - i);
        if (lungime == 0) {
            text += ScapatOctet(p[i]); // a byte that is no UTF-8
            i += 1;
        } else {
            if (citat && (c == u'"' || c == u'\\'))
                text += u'\\' + QString(QChar(c));
            else if (Vizibil(c))
                text += QString::fromUcs4(&c, 1);
            else
                text += Scapat(c);
            i += lungime;
        }
        ++caractere;
    }
    if (citat)
        text += u'"';
    if (i < octeti.size())
        text += QStringLiteral("... (%1 octeti)").arg(octeti.size());
    return text;
}

} // namespace

QString CitatServer(QByteArrayView octeti, qsizetype maxim)
{
    return OctetiPlani(octeti, maxim, true);
}

QString LiniePlana(QStringView text)
{
    QString linie;
    linie.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (Vizibil(c))
            linie += QString::fromUcs4(&c, 1);
        else
            linie += Scapat(c);
    }
    return linie;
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

QByteArray AntetSemnat(const QString& cale, const QString& versiune)
{
    return kPrefixSemnatura + cale.toUtf8() + '\n' + versiune.toUtf8() + '\n';
}

bool VerificaMesaj(const QByteArray& cheiePublica, const QByteArray& fisierSig, const QString& cale,
                   const QString& versiune, QByteArrayView mesaj, QString* motiv)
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
    // The path and the version compared and quoted as the file holds them:
    // bytes that are no UTF-8 are said as they came, not as decoded.
    const QList<QByteArray> linii = Linii(fisierSig);
    if (linii[0] != cale.toUtf8())
        return refuza(QStringLiteral("semnatura este pentru %1, nu pentru %2")
                          .arg(CitatServer(linii[0]), CitatServer(cale.toUtf8())));
    if (linii[1] != versiune.toUtf8())
        return refuza(QStringLiteral("semnatura este pentru versiunea %1, nu %2")
                          .arg(CitatServer(linii[1]), CitatServer(versiune.toUtf8())));
    if (!mesaj.startsWith(AntetSemnat(cale, versiune))
        || crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sig->semnatura.constData()),
                                       reinterpret_cast<const unsigned char*>(mesaj.data()),
                                       static_cast<unsigned long long>(mesaj.size()),
                                       reinterpret_cast<const unsigned char*>(cheiePublica.constData())) != 0)
        return refuza(QStringLiteral("semnatura nu corespunde continutului"));
    if (motiv)
        motiv->clear();
    return true;
}

bool VerificaSemnatura(const QByteArray& cheiePublica, const QByteArray& fisierSig,
                       const QString& cale, const QString& versiune,
                       const QByteArray& continut, QString* motiv)
{
    return VerificaMesaj(cheiePublica, fisierSig, cale, versiune, Mesaj(cale, versiune, continut), motiv);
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
