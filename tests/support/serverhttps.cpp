#include "support/serverhttps.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <sys/socket.h>

namespace kestrova::test {

namespace {

// How much of an answer waits in a connection's buffer at a time.
constexpr qsizetype Bucata = 256 * 1024;

// A status not listed still makes a valid status line, such as "HTTP/1.1 503 Status"; clients go
// by the number.
QByteArray TextStatus(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// The C locale keeps the day and month names English on any machine, as HTTP requires, and the
// time is taken in UTC to agree with the fixed GMT.
QByteArray DataHttp()
{
    return QLocale::c().toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

// Builds the bytes that open the answer, with the body where it can follow at once. A raw answer
// is sent exactly as given: status, headers and the other settings of the text are passed over.
QByteArray Compune(const ServerHttps::Raspuns& r)
{
    if (r.brut)
        return r.corp;
    QByteArray text = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + TextStatus(r.status) + "\r\n";
    // Promises more than is sent, so the client sees the connection end too early: a body of 100
    // bytes is announced as 210. This length is written even when contentLength is off.
    if (r.fel == ServerHttps::Raspuns::Fel::InchideLaMijloc)
        text += "Content-Length: " + QByteArray::number(r.corp.size() * 2 + 10) + "\r\n";
    else if (r.contentLength)
        text += "Content-Length: " + QByteArray::number(r.lungimeGenerata > 0 ? r.lungimeGenerata : r.corp.size()) + "\r\n";
    if (r.date)
        text += "Date: " + DataHttp() + "\r\n";
    for (const auto& [nume, valoare] : r.antete)
        text += nume + ": " + valoare + "\r\n";
    // One connection carries one answer; primeste() does not answer a second request on it.
    text += "Connection: close\r\n\r\n";
    using Fel = ServerHttps::Raspuns::Fel;
    // The body stays out in three cases: picura() sends it later, trimite() generates it, or the
    // connection is to close after the headers.
    return r.fel == Fel::Picura || r.fel == Fel::InchideDupaAntete || r.lungimeGenerata > 0 ? text : text + r.corp;
}

// Ends the connection as the answer says.
void Inchide(QTcpSocket* socket, ServerHttps::Raspuns::Inchidere cum)
{
    using Inchidere = ServerHttps::Raspuns::Inchidere;
    // disconnectFromHost() lets the waiting data leave and closes TLS in order, so this way needs
    // no waiting here.
    if (cum == Inchidere::Tls) {
        socket->disconnectFromHost();
        return;
    }
    // What is written has left first; then the close, or a reset (a linger
    // of zero makes the close send RST).
    socket->flush();
    // abort() below throws away what is still unsent, hence the wait. It holds up the server's
    // thread, and with it the other connections, for up to two seconds.
    if (auto* ssl = qobject_cast<QSslSocket*>(socket))
        ssl->waitForBytesWritten(2000);
    if (cum == Inchidere::Reset) {
        const linger l{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    socket->abort();
}

// Lives in the server's thread: the listening socket and its connections.
class Lucrator : public QObject {
public:
    Lucrator(ServerHttps* server, const QSslConfiguration& ssl) : m_server(server), m_ssl(ssl) {}

    // Has to run in the server's thread, because the listening socket is created here as a child
    // of this object. Port 0 asks the system for a free one; the return value is the port given,
    // or 0 when listening fails.
    quint16 porneste()
    {
        m_ascultator = new QSslServer(this);
        m_ascultator->setSslConfiguration(m_ssl);
        QObject::connect(m_ascultator, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* s = m_ascultator->nextPendingConnection())
                primeste(s);
        });
        if (!m_ascultator->listen(QHostAddress::LocalHost, 0))
            return 0;
        return m_ascultator->serverPort();
    }

private:
    // Gathers one request and answers it once. The bytes received and the answered mark are shared
    // pointers held by the lambda, so they last as long as its connection to the socket.
    void primeste(QTcpSocket* socket)
    {
        auto primit = std::make_shared<QByteArray>();
        auto raspuns = std::make_shared<bool>(false);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto citeste = [this, socket, primit, raspuns] {
            *primit += socket->readAll();
            if (*raspuns)
                return;
            // A request may come in several pieces. Each arrival looks at all the bytes so far and
            // leaves again until the blank line after the headers is there.
            const qsizetype sfarsit = primit->indexOf("\r\n\r\n");
            if (sfarsit < 0)
                return;
            // Splitting at the line feed leaves a carriage return at the end of each line, which
            // trimmed() takes off below.
            const QList<QByteArray> linii = primit->left(sfarsit).split('\n');
            qint64 lungimeCorp = 0;
            for (const QByteArray& l : linii.mid(1)) {
                const qsizetype douaPuncte = l.indexOf(':');
                if (douaPuncte > 0 && l.left(douaPuncte).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
                    lungimeCorp = l.mid(douaPuncte + 1).trimmed().toLongLong();
            }
            // Waits for the body too: with the blank line found at 100 and a Content-Length of 20,
            // 124 bytes are needed. The body is only waited for; the record keeps method and path.
            if (primit->size() < sfarsit + 4 + lungimeCorp)
                return;
            *raspuns = true;
            // value() gives an empty array for a missing part, so a malformed request line does
            // not stop the test program. "GET /a%20b?x=1 HTTP/1.1" ends as method GET and path "a
            // b".
            const QList<QByteArray> cerere = linii.value(0).trimmed().split(' ');
            QByteArray tinta = cerere.value(1);
            // The query is cut before the percent signs are decoded, so an encoded question mark
            // stays part of the path.
            if (const qsizetype q = tinta.indexOf('?'); q >= 0)
                tinta.truncate(q);
            if (tinta.startsWith('/'))
                tinta.remove(0, 1);
            const ServerHttps::Raspuns r = m_server->raspunsPentru(cerere.value(0), QUrl::fromPercentEncoding(tinta));
            // The request is already recorded at this point. The connection stays open and silent
            // until the client leaves.
            if (r.fel == ServerHttps::Raspuns::Fel::FaraRaspuns)
                return;
            using Fel = ServerHttps::Raspuns::Fel;
            if (r.fel == Fel::AnteteFaraSfarsit || r.fel == Fel::LinieFaraSfarsit) {
                faraSfarsit(socket, "HTTP/1.1 200 OK\r\n", r.fel == Fel::AnteteFaraSfarsit);
                return;
            }
            // Here the whole text drips, headers and body alike; with Picura, further down, the
            // headers leave at once and only the body drips.
            if (r.fel == Fel::AntetePicurate) {
                picura(socket, Compune(r), r.pasMs, r.octetiPePas);
                return;
            }
            const bool picurat = r.fel == Fel::Picura;
            // For a dripped body the connection must stay open after the headers: picura() closes
            // it itself, and r.inchidere plays no part.
            trimite(socket, Compune(r), !picurat, r.inchidere, r.lungimeGenerata > 0 ? r.corp : QByteArray(),
                    r.lungimeGenerata);
            if (picurat)
                picura(socket, r.corp, r.pasMs, r.octetiPePas);
        };
        QObject::connect(socket, &QTcpSocket::readyRead, socket, citeste);
        // Bytes that came before the connection to readyRead was made may bring no further signal,
        // so they are read now.
        if (socket->bytesAvailable() > 0)
            citeste();
    }

    // Sends the answer a piece at a time, each as the one before has left:
    // the first bytes leave at once, and a client that gives up on a server
    // silent for a while sees data coming also when a big answer is
    // encrypted on a machine short of time.
    // A generated body (`model` repeated to `generat` bytes) follows `tot`,
    // made a piece at a time.
    static void trimite(QTcpSocket* socket, QByteArray tot, bool inchide = true,
                        ServerHttps::Raspuns::Inchidere cum = ServerHttps::Raspuns::Inchidere::Tls,
                        const QByteArray& model = {}, qint64 generat = 0)
    {
        auto date = std::make_shared<QByteArray>(std::move(tot));
        auto trimis = std::make_shared<qint64>(0);
        const qint64 total = date->size() + generat;
        // Room for a piece from any place in the model.
        QByteArray bucata;
        if (generat > 0)
            while (bucata.size() < Bucata + model.size())
                bucata += model;
        // The generated body repeats with this period. With 120 bytes of headers and a model of
        // 1000, the first generated piece ends at 262264, and the next begins at place 262144 %
        // 1000 = 144 in the model.
        const qsizetype perioada = std::max<qsizetype>(model.size(), 1);
        // What waits to be encrypted and what waits to leave, encrypted: a
        // client slower than the encryption holds the rest back.
        auto* ssl = qobject_cast<QSslSocket*>(socket);
        const auto inAsteptare = [socket, ssl] { return socket->bytesToWrite() + (ssl ? ssl->encryptedBytesToWrite() : 0); };
        auto urmatoarea = [socket, date, trimis, inchide, cum, total, bucata, perioada, inAsteptare] {
            // Fills up to about one piece of waiting data, then returns; the signals connected
            // below call it again as data leaves.
            while (*trimis < total && inAsteptare() < Bucata) {
                if (*trimis < date->size()) {
                    const qsizetype n = std::min<qint64>(Bucata, date->size() - *trimis);
                    socket->write(date->constData() + *trimis, n);
                    *trimis += n;
                } else {
                    // The model's place in the body where this piece begins.
                    const qsizetype start = qsizetype((*trimis - date->size()) % perioada);
                    const qsizetype n = qsizetype(std::min<qint64>(Bucata, total - *trimis));
                    socket->write(bucata.constData() + start, n);
                    *trimis += n;
                }
            }
            // Moving past the total comes before the close, because closing can itself send data
            // and so call this lambda again. With total + 1 neither the loop nor this branch is
            // entered a second time.
            if (*trimis == total) {
                *trimis = total + 1; // once
                if (inchide)
                    Inchide(socket, cum);
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, urmatoarea);
        if (ssl)
            QObject::connect(ssl, &QSslSocket::encryptedBytesWritten, socket, urmatoarea);
        // Starts the sending, as no signal comes before a first write. An answer of no bytes goes
        // straight to the close.
        urmatoarea();
    }

    // The bytes `bucata` at a time, until they are all sent or the client
    // leaves (the timer goes with the socket).
    static void picura(QTcpSocket* socket, const QByteArray& date, int pasMs, int bucata)
    {
        auto* pas = new QTimer(socket);
        auto trimis = std::make_shared<qsizetype>(0);
        QObject::connect(pas, &QTimer::timeout, socket, [socket, pas, date, trimis, bucata] {
            // The close comes one step after the last bytes: ten bytes at four a step leave as 4,
            // 4 and 2, and the fourth step disconnects.
            if (*trimis >= date.size()) {
                pas->stop();
                socket->disconnectFromHost();
                return;
            }
            // At least one byte a step, so a size of 0 or less still comes to an end.
            const qsizetype n = std::min<qsizetype>(std::max(bucata, 1), date.size() - *trimis);
            socket->write(date.constData() + *trimis, n);
            *trimis += n;
        });
        pas->start(pasMs);
    }

    // Header lines, or one line, without end: a block at a time, the next
    // once the last has left for the network, until the client leaves.
    static void faraSfarsit(QTcpSocket* socket, const QByteArray& inceput, bool linii)
    {
        auto numar = std::make_shared<qint64>(0);
        auto* ssl = qobject_cast<QSslSocket*>(socket);
        auto urmatoarea = [socket, ssl, linii, numar] {
            // What is still to be encrypted or to leave: the next block waits for it.
            if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > 0
                || (ssl && ssl->encryptedBytesToWrite() > 0))
                return;
            QByteArray bucata;
            // Blocks of at least 64 KB: numbered header lines, each complete and with a different
            // name, or sixteen runs of 4096 letters that carry on a single line.
            while (bucata.size() < 64 * 1024)
                bucata += linii ? "X-Umplutura-" + QByteArray::number(++*numar) + ": 0123456789\r\n" : QByteArray(4096, 'a');
            socket->write(bucata);
        };
        // For the single line, a header is opened here whose value the blocks then continue
        // without a line end.
        socket->write(inceput + (linii ? QByteArray() : QByteArray("X-Fara-Sfarsit: ")));
        // The next block once the last has left for the network.
        if (ssl)
            QObject::connect(ssl, &QSslSocket::encryptedBytesWritten, socket, urmatoarea);
        else
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, urmatoarea);
        // If the opening is still waiting to leave, this call writes nothing and the signal brings
        // the first block.
        urmatoarea();
    }

    // Not owned. The server outlives this object, since its destructor deletes the Lucrator first.
    ServerHttps* m_server;
    QSslConfiguration m_ssl;
    QSslServer* m_ascultator = nullptr;
};

// Runs openssl in the given folder, so the arguments can name files without a path. It blocks for
// up to a minute; a program that cannot start, crashes or returns other than 0 counts as failure,
// and only then is the error text written.
bool RuleazaOpenssl(const QString& folder, const QStringList& argumente, QString* eroare)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral("openssl"), argumente);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *eroare = QStringLiteral("openssl %1: %2 %3")
                      .arg(argumente.join(QLatin1Char(' ')), p.errorString(), QString::fromLocal8Bit(p.readAllStandardError()));
        return false;
    }
    return true;
}

} // namespace

// The steps depend on each other: the authority's key and certificate, then the server's key and
// signing request, then the certificate signed from both. The chain of conditions stops at the
// first that fails and keeps its error.
bool ServerHttps::faceCertificate()
{
    if (!m_dir.isValid()) {
        m_eroare = QStringLiteral("no temporary folder");
        return false;
    }
    const QString folder = m_dir.path();
    {
        QFile ext(m_dir.filePath(QStringLiteral("server.ext")));
        if (!ext.open(QIODevice::WriteOnly))
            return false;
        ext.write("basicConstraints=CA:FALSE\n"
                  "keyUsage=digitalSignature,keyEncipherment\n"
                  "extendedKeyUsage=serverAuth\n"
                  "subjectAltName=IP:127.0.0.1\n");
    }
    // -nodes leaves the keys without a passphrase; openssl would otherwise ask for one, and the
    // constructor reads the server's key without any.
    const QStringList cheieEc = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                 QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    if (!RuleazaOpenssl(folder, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + cheieEc
                            + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                          QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                          QStringLiteral("-subj"), QStringLiteral("/CN=Kestrova test authority")},
                        &m_eroare)
        || !RuleazaOpenssl(folder, QStringList{QStringLiteral("req")} + cheieEc
                               + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                             QStringLiteral("server.csr"), QStringLiteral("-subj"),
                                             QStringLiteral("/CN=127.0.0.1")},
                           &m_eroare)
        || !RuleazaOpenssl(folder,
                           {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                            QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                            QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"),
                            QStringLiteral("-extfile"), QStringLiteral("server.ext"), QStringLiteral("-out"),
                            QStringLiteral("server.pem")},
                           &m_eroare))
        return false;
    const QList<QSslCertificate> ca = QSslCertificate::fromPath(m_dir.filePath(QStringLiteral("ca.pem")));
    if (ca.size() != 1) {
        m_eroare = QStringLiteral("the authority's certificate cannot be read");
        return false;
    }
    // Kept for the clients, which have to accept this authority for the server's certificate to be
    // valid to them.
    m_autoritate = ca.first();
    return true;
}

// Each early return leaves m_fir empty and no server running; the destructor relies on that.
ServerHttps::ServerHttps()
{
    if (!faceCertificate())
        return;
    const QList<QSslCertificate> certificat = QSslCertificate::fromPath(m_dir.filePath(QStringLiteral("server.pem")));
    QFile fisierCheie(m_dir.filePath(QStringLiteral("server.key")));
    if (certificat.size() != 1 || !fisierCheie.open(QIODevice::ReadOnly)) {
        m_eroare = QStringLiteral("the server's certificate cannot be read");
        return;
    }
    const QSslKey cheie(fisierCheie.readAll(), QSsl::Ec, QSsl::Pem);
    if (cheie.isNull()) {
        m_eroare = QStringLiteral("the server's key cannot be read");
        return;
    }
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setLocalCertificate(certificat.first());
    ssl.setPrivateKey(cheie);
    // The server asks the client for no certificate.
    ssl.setPeerVerifyMode(QSslSocket::VerifyNone);

    m_fir = std::make_unique<QThread>();
    // The thread must be running before the blocking call below, which waits for its event loop.
    m_fir->start();
    // Created without a parent, because an object with a parent cannot be moved to another thread.
    auto* lucrator = new Lucrator(this, ssl);
    lucrator->moveToThread(m_fir.get());
    m_lucrator = lucrator;
    quint16 port = 0;
    // Blocking, so the port is known when the constructor ends and the reference to the local
    // variable stays valid while the lambda runs.
    QMetaObject::invokeMethod(lucrator, [lucrator, &port] { port = lucrator->porneste(); }, Qt::BlockingQueuedConnection);
    m_port = port;
    if (!m_port)
        m_eroare = QStringLiteral("the server cannot listen on 127.0.0.1");
}

ServerHttps::~ServerHttps()
{
    if (!m_fir)
        return;
    QObject* lucrator = m_lucrator;
    // The sockets and timers belong to the server's thread and have to be deleted there. The call
    // waits until that is done, and only then is the thread told to end.
    QMetaObject::invokeMethod(lucrator, [lucrator] { delete lucrator; }, Qt::BlockingQueuedConnection);
    m_fir->quit();
    m_fir->wait();
}

QUrl ServerHttps::adresa() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(m_port));
}

// The path has to look as primeste() hands it over: decoded, without the leading slash and without
// a query, such as "sub/a.txt". A second answer for the same path replaces the first, also while
// the server is running.
void ServerHttps::raspunde(const QString& cale, const Raspuns& raspuns)
{
    QMutexLocker lock(&m_mutex);
    m_raspunsuri.insert(cale, raspuns);
}

void ServerHttps::raspunde(const QString& cale, int status, const QByteArray& corp)
{
    Raspuns r;
    r.status = status;
    r.corp = corp;
    raspunde(cale, r);
}

void ServerHttps::servesteFolder(const QString& folder)
{
    QMutexLocker lock(&m_mutex);
    m_folder = folder;
}

QList<ServerHttps::Cerere> ServerHttps::cereri() const
{
    QMutexLocker lock(&m_mutex);
    return m_cereri;
}

// Works on the copy that cereri() returns, so the lock is not held during the loop. The paths are
// in order of arrival, repeats included.
QStringList ServerHttps::caiCerute() const
{
    QStringList cai;
    for (const Cerere& c : cereri())
        cai.append(c.cale);
    return cai;
}

// Called in the server's thread for each complete request. An answer set for the path wins over a
// file in the folder, and what neither has gets 404.
ServerHttps::Raspuns ServerHttps::raspunsPentru(const QByteArray& metoda, const QString& cale)
{
    QMutexLocker lock(&m_mutex);
    m_cereri.append({metoda, cale});
    if (const auto it = m_raspunsuri.constFind(cale); it != m_raspunsuri.cend())
        return *it;
    Raspuns r;
    // Looks at whole parts of the path: "a/../b" is turned away, while a file named "a..b" can be
    // served.
    if (!m_folder.isEmpty() && !cale.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        QFile f(QDir(m_folder).filePath(cale));
        // A folder is not a file, so an empty path, which names the served folder itself, ends in
        // 404 as well.
        if (QFileInfo(f).isFile() && f.open(QIODevice::ReadOnly)) {
            r.corp = f.readAll();
            r.date = false;
            return r;
        }
    }
    r.status = 404;
    r.corp = "not found";
    return r;
}

} // namespace kestrova::test
