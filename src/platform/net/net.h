#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>

// Downloads from the update server: one synchronous HTTPS request at a time,
// read by libcurl, and the check of the signature the server keeps beside
// each signed file.
namespace kestrova::net {

// What one request brought back.
struct Raspuns {
    int status = 0;              // HTTP status; 0 when no status line was read
    QByteArray corp;             // OptiuniCerere::inainte, then the body (whole only when ok())
    QList<QPair<QByteArray, QByteArray>> antete; // response headers as sent
    QString eroare;              // empty when the exchange itself went well
    qsizetype inainte = 0;       // how many of corp's first bytes are not the body

    // Status 200, no network error and, when the server sent Content-Length,
    // the whole body: a truncated body is never ok().
    bool ok() const;
    QByteArrayView continut() const { return QByteArrayView(corp).sliced(std::min(inainte, corp.size())); }
    // The first header of that name (case-insensitive); empty when absent.
    QByteArray antet(const QByteArray& nume) const;
    bool areAntet(const QByteArray& nume) const;
};

// The whole exchange's deadline, sized to the file: the headers must come
// within `ms` of the start, and the body by `ms` plus its size at the
// slowest rate allowed (the announced Content-Length; without one, the bytes
// received so far, so the body must keep that rate). A server that keeps a
// few bytes coming never holds the exchange past it.
struct Termen {
    int ms = 10000;
    qint64 octetiPeSecunda = 32 * 1024;

    // The deadline, in ms from the start, for a body of `octeti` bytes.
    qint64 pentru(qint64 octeti) const;
};

// The headers of an answer are bounded as its body is: more than this many
// bytes (the status line and every header line, interim answers and a
// chunked body's trailer with them), or more header lines, end the exchange
// as a failed one.
inline constexpr qint64 LimitaAntete = 64 * 1024;
inline constexpr int NumarMaximAntete = 100;
// Interim answers (1xx: 100 Continue, 103 Early Hints, ...) before the
// answer are skipped, at most this many of them; 101 is refused, since the
// request asks for no other protocol.
inline constexpr int NumarMaximIntermediare = 5;

struct OptiuniCerere {
    qint64 limitaOcteti = 5 * 1024 * 1024; // larger bodies are refused
    // The answer stands still, and the exchange fails, at the first moment
    // when less than `progresMinim` bytes came in the last `asteptareMs` (a
    // window that slides with the clock: "less than 1 KB in 5 s" is any 5 s
    // that bring less than 1 KB). Every byte that comes counts, the headers'
    // too (each header line once it has come whole); the first window runs
    // from the start.
    int asteptareMs = 15000;
    qint64 progresMinim = 1;
    Termen termen;                         // fails once the whole exchange takes longer
    // False: no whole deadline, for the headers or the body; the exchange
    // ends only by the window above, the shared deadline or the stop (a
    // download the clerk watches, with "Renunt").
    bool termenIntreg = true;
    // A deadline several exchanges share: past it an exchange fails at
    // once, and one that has not started is not made.
    QDeadlineTimer sfarsit{QDeadlineTimer::Forever};
    // Told the bytes of the body received so far and the announced length
    // (-1 when the server announced none), each time more arrive.
    std::function<void(qint64 primit, qint64 anuntat)> progres;
    // Set from any thread: the exchange ends at once, as failed.
    const std::atomic<bool>* oprire = nullptr;
    // Authorities trusted for this request; empty: the system's own.
    QList<QSslCertificate> autoritati;
    // Bytes put before the body in Raspuns::corp: the header AntetSemnat
    // gives, so the body and the message its signature covers are one copy.
    QByteArray inainte;
};

// One POST with no body to an "https://" address, HTTP/1.1 on a connection
// of its own; redirects are not followed, no proxy is used, and nothing of
// the environment changes how it connects (whom it trusts, a proxy, where
// TLS secrets would be written, OpenSSL's configuration file and the
// modules it would load: OpenSSL is started without one as the process
// loads). libcurl reads the answer and the lines of
// its headers are checked as they come (interim answers skipped, within
// the bounds above): anything HTTP/1.1 does not allow (a
// status line of another version, a control character or a bare CR, a line
// that is not "name: value", a continuation with no header before it,
// Content-Length beside Transfer-Encoding), a body cut short and a body
// whose end neither its Content-Length nor its last chunk marks fail, and
// Raspuns::eroare names what the server did. Any other scheme fails at
// once without a connection. It blocks the calling thread until the answer
// or until a bound, the deadline or the stop ends it, whatever the name
// server does (a resolver still waiting for it is left to end by itself): a
// window's thread may call it only under a deadline of a second or two;
// longer exchanges run on a thread of their own (every thread may make its
// own).
Raspuns Cere(const QUrl& adresa, const OptiuniCerere& optiuni = {});

// Bytes that came from a server, as a message or the update's log quotes
// them: one plain line between quotation marks, at most `maxim` characters
// of them, each one that is not shown as it is (a control, a line or
// paragraph separator, an invisible or unassigned one) written \xHH or
// \u{HHHH}, a byte that is no UTF-8 \xHH, a quotation mark or backslash
// after a backslash; a longer text is cut, its length said after it.
QString CitatServer(QByteArrayView octeti, qsizetype maxim = 60);
// A text as one plain line: each character that is not shown as it is
// written \xHH or \u{HHHH}, as CitatServer writes it.
QString LiniePlana(QStringView text);

// The signature file kept at P + ".sig" for the server path P: three lines,
// P, the version (empty except for the program) and the base64 Ed25519
// signature of "kestrova-semnatura-1\n" + P + "\n" + version + "\n" + bytes.
// True only when the file names `cale` and `versiune` and the signature of
// `continut` verifies with `cheiePublica` (32 raw bytes). `motiv` says why not.
bool VerificaSemnatura(const QByteArray& cheiePublica, const QByteArray& fisierSig,
                       const QString& cale, const QString& versiune,
                       const QByteArray& continut, QString* motiv = nullptr);
// The start of what the signature covers: "kestrova-semnatura-1\n" + P +
// "\n" + version + "\n"; the content follows it.
QByteArray AntetSemnat(const QString& cale, const QString& versiune);
// As VerificaSemnatura, over `mesaj`: AntetSemnat(cale, versiune) followed
// by the content, checked where it lies (a download or a file read after
// the header is not copied again).
bool VerificaMesaj(const QByteArray& cheiePublica, const QByteArray& fisierSig, const QString& cale,
                   const QString& versiune, QByteArrayView mesaj, QString* motiv = nullptr);

// The three lines of a signature file; nullopt when it is not one.
struct Semnatura {
    QString cale;
    QString versiune;
    QByteArray semnatura; // 64 raw bytes
};
std::optional<Semnatura> CitesteSemnatura(const QByteArray& fisierSig);

// The text of the signature file for `cale`, `versiune` and `continut`,
// signed with the 64-byte libsodium secret key.
QByteArray Semneaza(const QByteArray& cheieSecreta, const QString& cale,
                    const QString& versiune, const QByteArray& continut);

// The office's public key compiled into the program; empty when the build
// had none, and then every update exchange is skipped.
QByteArray CheieBirou();

// A new Ed25519 key pair: the 32-byte public key and the 64-byte secret key.
struct PerecheChei {
    QByteArray publica;
    QByteArray secreta;
};
PerecheChei GenereazaChei();

// Key files as kestrova-sign writes them: a first line naming the kind
// ("kestrova-cheie-publica-1" or "kestrova-cheie-secreta-1"), then the key
// in base64. Reading gives the raw key, or empty when the text is not a key
// file of that kind.
QByteArray TextCheiePublica(const QByteArray& cheie);
QByteArray TextCheieSecreta(const QByteArray& cheie);
QByteArray CitesteCheiePublica(const QByteArray& text);
QByteArray CitesteCheieSecreta(const QByteArray& text);

// A text from the update server as it is compared and stored: split at every
// CR LF, each line trimmed of blanks, empty lines left out, the rest joined
// with nothing between them ("1.2\r\n\r\n" gives "1.2").
QString TextNormalizat(const QByteArray& text);

// The signed files of a release, by their path on the update server, for
// the program named `numeProgram`. The first is the program itself, kept
// under its ".exe" name on every platform; its signature names the version
// held in numeProgram + "/version.txt". The query file keeps its fixed
// folder name. Not signed: "version.txt" (bound by the program's signature)
// and the update log.
QStringList CaiSemnate(const QString& numeProgram);

} // namespace kestrova::net
