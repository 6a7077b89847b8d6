#pragma once
// A local HTTPS server for the tests of downloads: 127.0.0.1, a free port,
// its own thread, and a certificate authority made for the run with the
// `openssl` command, so that only a client told to trust it (through
// OptiuniCerere::autoritati or the PEM file) talks to it.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class QThread;

namespace kestrova::test {

class ServerHttps {
public:
    // How the server answers one path.
    struct Raspuns {
        enum class Fel {
            Normal,          // status line, headers, body, then close
            FaraRaspuns,     // reads the request and never answers
            InchideLaMijloc, // announces twice the body's length, sends the body, closes
            Picura,          // status line and headers, then `octetiPePas` bytes of the body every `pasMs`
            InchideDupaAntete, // status line and headers (the body's length announced), then closes
            AntetePicurate,  // the whole answer, headers too, `octetiPePas` bytes every `pasMs`
            AnteteFaraSfarsit, // the status line, then short header lines without end, as fast as they are read
            LinieFaraSfarsit,  // the status line, then one header line that never ends, as fast as it is read
        };
        // How the connection ends once the answer is sent (Normal).
        enum class Inchidere {
            Tls,   // TLS's close_notify, then the close
            Abrupt, // the TCP close alone, without close_notify
            Reset, // a TCP reset
        };
        int status = 200;
        QByteArray corp;
        bool contentLength = true; // send "Content-Length"
        bool date = true;          // send "Date"
        QList<QPair<QByteArray, QByteArray>> antete; // further headers
        Fel fel = Fel::Normal;
        int pasMs = 50; // Picura, AntetePicurate: the pause before each step
        int octetiPePas = 1; // Picura, AntetePicurate: a byte, or a burst
        Inchidere inchidere = Inchidere::Tls;
        // Normal, AntetePicurate: `corp` is the whole answer as sent, its
        // status line and headers included.
        bool brut = false;
        // Normal: a body of this many bytes, `corp` repeated, made as it is
        // sent (the server holds no copy of it); 0: `corp` itself.
        qint64 lungimeGenerata = 0;
    };

    struct Cerere {
        QByteArray metoda;
        QString cale; // the request's path without its leading "/"
    };

    // Makes the certificates and starts listening; ok() says whether it did.
    ServerHttps();
    ~ServerHttps();
    ServerHttps(const ServerHttps&) = delete;
    ServerHttps& operator=(const ServerHttps&) = delete;

    bool ok() const { return m_port != 0; }
    QString eroare() const { return m_eroare; }
    quint16 port() const { return m_port; }
    // "https://127.0.0.1:PORT/": the base address; a server path is appended.
    QUrl adresa() const;
    QUrl adresa(const QString& cale) const { return QUrl(adresa().toString() + cale); }
    // The authority that signed the server's certificate: the only one a
    // test client trusts.
    QList<QSslCertificate> autoritati() const { return {m_autoritate}; }
    // The same authority as a PEM file, alive as long as the server.
    QString fisierAutoritate() const { return m_dir.filePath(QStringLiteral("ca.pem")); }

    // How `cale` (a server path without the leading "/") is answered; a
    // path without an answer gets 404.
    void raspunde(const QString& cale, const Raspuns& raspuns);
    void raspunde(const QString& cale, int status, const QByteArray& corp);
    // Serves every file under `folder` at its relative path as the README
    // has a server answer (200, the file's bytes and Content-Length, no
    // other header such as Date), read when asked; answers set by
    // raspunde() come first.
    void servesteFolder(const QString& folder);

    // The requests received so far, in order.
    QList<Cerere> cereri() const;
    QStringList caiCerute() const;

    // Used by the server's thread.
    Raspuns raspunsPentru(const QByteArray& metoda, const QString& cale);

private:
    bool faceCertificate();

    QTemporaryDir m_dir;
    QString m_eroare;
    QSslCertificate m_autoritate;
    quint16 m_port = 0;
    std::unique_ptr<QThread> m_fir;
    QObject* m_lucrator = nullptr; // lives in m_fir

    mutable QMutex m_mutex;
    QMap<QString, Raspuns> m_raspunsuri;
    QString m_folder;
    QList<Cerere> m_cereri;
};

} // namespace kestrova::test
