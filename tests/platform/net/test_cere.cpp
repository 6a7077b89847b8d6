// One HTTPS request against the local test server: what counts as a whole
// answer, the limits, and what is refused before any exchange.

#include "platform/net/net.h"
#include "support/serverhttps.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QSet>
#include <QTcpServer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

using namespace kestrova;
using test::ServerHttps;

namespace {

using Fel = ServerHttps::Raspuns::Fel;

ServerHttps::Raspuns Raspuns(int status, const QByteArray& corp, Fel fel = Fel::Normal, bool contentLength = true)
{
    ServerHttps::Raspuns r;
    r.status = status;
    r.corp = corp;
    r.fel = fel;
    r.contentLength = contentLength;
    return r;
}

struct CazCere {
    const char* nume;
    ServerHttps::Raspuns raspuns;
    qint64 limita;
    bool ok;
    int status;
    QByteArray corp; // expected body when ok
};

class CereServer : public ::testing::TestWithParam<CazCere> {};

TEST_P(CereServer, AnswerIsWholeOnlyWhenItShouldBe)
{
    const CazCere& c = GetParam();
    ServerHttps server;
    ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
    server.raspunde(QStringLiteral("Kestrova105/version.txt"), c.raspuns);

    net::OptiuniCerere o;
    o.autoritati = server.autoritati();
    o.limitaOcteti = c.limita;
    o.asteptareMs = 5000;
    const net::Raspuns r = net::Cere(server.adresa(QStringLiteral("Kestrova105/version.txt")), o);

    EXPECT_EQ(r.ok(), c.ok) << r.eroare.toStdString();
    EXPECT_EQ(r.status, c.status);
    if (c.ok) {
        EXPECT_EQ(r.corp, c.corp);
        EXPECT_TRUE(r.eroare.isEmpty());
    }
    ASSERT_EQ(server.cereri().size(), 1);
    EXPECT_EQ(server.cereri()[0].metoda, QByteArray("POST"));
    EXPECT_EQ(server.cereri()[0].cale, QStringLiteral("Kestrova105/version.txt"));
}

const QByteArray kMare(4000, 'x');

INSTANTIATE_TEST_SUITE_P(Cazuri, CereServer, ::testing::Values(
    CazCere{"Ok", Raspuns(200, "1.0.6\r\n"), 1000, true, 200, "1.0.6\r\n"},
    // Only its length or its last chunk says a body came whole.
    CazCere{"NoLengthIsNeverWhole", Raspuns(200, "1.0.6", Fel::Normal, false), 1000, false, 200, {}},
    CazCere{"EmptyBody", Raspuns(200, ""), 1000, true, 200, ""},
    CazCere{"ServerError", Raspuns(500, "eroare"), 1000, false, 500, {}},
    CazCere{"NotFound", Raspuns(404, "lipsa"), 1000, false, 404, {}},
    CazCere{"TruncatedBody", Raspuns(200, kMare, Fel::InchideLaMijloc), 100000, false, 200, {}},
    CazCere{"AnnouncedOverCap", Raspuns(200, kMare), 1000, false, 200, {}},
    CazCere{"ReceivedOverCapWithoutLength", Raspuns(200, kMare, Fel::Normal, false), 1000, false, 200, {}},
    CazCere{"ExactlyTheCap", Raspuns(200, kMare), 4000, true, 200, kMare}),
    [](const auto& info) { return std::string(info.param.nume); });

TEST(Cere, HeadersAreReadCaseInsensitively)
{
    ServerHttps server;
    ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
    ServerHttps::Raspuns cuData = Raspuns(200, "a");
    cuData.antete.append(qMakePair(QByteArray("X-Proba"), QByteArray("unu")));
    ServerHttps::Raspuns faraData = Raspuns(200, "b");
    faraData.date = false;
    server.raspunde(QStringLiteral("cu"), cuData);
    server.raspunde(QStringLiteral("fara"), faraData);
    net::OptiuniCerere o;
    o.autoritati = server.autoritati();

    const net::Raspuns a = net::Cere(server.adresa(QStringLiteral("cu")), o);
    EXPECT_TRUE(a.areAntet("date"));
    EXPECT_FALSE(a.antet("DATE").isEmpty());
    EXPECT_EQ(a.antet("x-proba"), QByteArray("unu"));
    const net::Raspuns b = net::Cere(server.adresa(QStringLiteral("fara")), o);
    EXPECT_TRUE(b.ok());
    EXPECT_FALSE(b.areAntet("Date"));
    EXPECT_TRUE(b.antet("Date").isEmpty());
}

TEST(Cere, NoAnswerEndsWithinTheWait)
{
    ServerHttps server;
    ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
    server.raspunde(QStringLiteral("tacut"), Raspuns(200, "", Fel::FaraRaspuns));
    net::OptiuniCerere o;
    o.autoritati = server.autoritati();
    o.asteptareMs = 400;
    QElapsedTimer ceas;
    ceas.start();
    const net::Raspuns r = net::Cere(server.adresa(QStringLiteral("tacut")), o);
    EXPECT_LT(ceas.elapsed(), 4000);
    EXPECT_GE(ceas.elapsed(), 350);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.eroare.isEmpty());
    EXPECT_EQ(server.caiCerute(), QStringList{QStringLiteral("tacut")});
}

// A server that keeps a byte coming now and then never lets the per-byte
// wait run out; the whole exchange still ends by its deadline, sized by the
// announced length.
TEST(Cere, ATrickledAnswerEndsByTheDeadlineSizedToItsLength)
{
    struct Caz {
        const char* nume;
        qsizetype lungime; // trickled
        net::Termen termen;
        bool ok;
        bool anuntat = true; // Content-Length sent
    };
    const Caz cazuri[] = {
        // 100 ms for the headers and 10 bytes a second: 2.1 s for 20 bytes
        // that take about 0.2 s.
        {"a short body comes whole within its time", 20, {100, 10}, true},
        // 60000 bytes at a byte every 20 ms would take 20 minutes.
        {"a long body is cut at the deadline", 60000, {300, 1000000}, false},
        // No length: 50 bytes a second never earn the time they take at
        // 1000 bytes a second.
        {"a body of no announced length is cut once it comes too slowly", 60000, {300, 1000}, false, false},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        ServerHttps server;
        ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
        ServerHttps::Raspuns picurat = Raspuns(200, QByteArray(c.lungime, '7'), Fel::Picura, c.anuntat);
        picurat.pasMs = c.ok ? 10 : 20;
        server.raspunde(QStringLiteral("Kestrova105/version.txt"), picurat);
        net::OptiuniCerere o;
        o.autoritati = server.autoritati();
        o.limitaOcteti = 100000;
        o.asteptareMs = 15000;
        o.termen = c.termen;

        QElapsedTimer ceas;
        ceas.start();
        const net::Raspuns r = net::Cere(server.adresa(QStringLiteral("Kestrova105/version.txt")), o);

        EXPECT_EQ(r.ok(), c.ok) << r.eroare.toStdString();
        EXPECT_EQ(r.status, 200);
        if (c.ok) {
            EXPECT_EQ(r.corp, QByteArray(c.lungime, '7'));
        } else {
            EXPECT_FALSE(r.eroare.isEmpty());
            EXPECT_TRUE(r.corp.isEmpty());
            EXPECT_GE(ceas.elapsed(), 300);
            EXPECT_LT(ceas.elapsed(), o.asteptareMs);
        }
    }
}

// What a caller adds to an exchange's own deadline: a deadline shared with
// other exchanges, a stop asked while it runs, and a body that stands still
// (less than `progresMinim` bytes in the wait) - each ends it as failed, with
// nothing of the body kept.
TEST(Cere, TheSharedDeadlineTheStopAndABodyStandingStillEndTheExchange)
{
    struct Caz {
        const char* nume;
        ServerHttps::Raspuns raspuns;
        int sfarsitMs;   // the shared deadline from the start; -1: none
        int oprireMs;    // the stop asked after this long; -1: never
        qint64 progresMinim;
        int cel_putin_ms;
        int cel_mult_ms;
        bool cerut = true; // the request reached the server
    };
    const QByteArray lung(60000, '7');
    const auto picurat = [&](int pasMs, int octeti) {
        ServerHttps::Raspuns r = Raspuns(200, lung, Fel::Picura);
        r.pasMs = pasMs;
        r.octetiPePas = octeti;
        return r;
    };
    const Caz cazuri[] = {
        {"a deadline already past asks nothing", Raspuns(200, "1.0.6"), 0, -1, 1, 0, 200, false},
        {"no answer, cut by the shared deadline", Raspuns(200, "", Fel::FaraRaspuns), 600, -1, 1, 550, 3000},
        {"a trickle, cut by the shared deadline", picurat(20, 1), 600, -1, 1, 550, 3000},
        {"a trickle, stopped", picurat(20, 1), -1, 400, 1, 350, 3000},
        {"a byte every 50 ms is not a kilobyte in the wait", picurat(50, 1), -1, -1, 1024, 700, 4000},
        {"bursts with long pauses", picurat(5000, 2048), -1, -1, 1024, 700, 4000},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        ServerHttps server;
        ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
        server.raspunde(QStringLiteral("f"), c.raspuns);
        net::OptiuniCerere o;
        o.autoritati = server.autoritati();
        o.limitaOcteti = 100000;
        // Only the cases of a body standing still wait briefly for bytes.
        o.asteptareMs = c.progresMinim > 1 ? 800 : 15000;
        o.progresMinim = c.progresMinim;
        // The trickles alone would last minutes within their own deadline.
        o.termen = net::Termen{60000, 1000000};
        if (c.sfarsitMs >= 0)
            o.sfarsit = QDeadlineTimer(c.sfarsitMs);
        std::atomic<bool> oprire{false};
        o.oprire = &oprire;
        // The stop comes from another thread, as a window's button asks it.
        std::thread oprireTarzie([&oprire, ms = c.oprireMs] {
            if (ms < 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            oprire = true;
        });

        QElapsedTimer ceas;
        ceas.start();
        const net::Raspuns r = net::Cere(server.adresa(QStringLiteral("f")), o);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.eroare.isEmpty());
        EXPECT_TRUE(r.corp.isEmpty());
        EXPECT_GE(ceas.elapsed(), c.cel_putin_ms);
        EXPECT_LT(ceas.elapsed(), c.cel_mult_ms);
        EXPECT_EQ(server.cereri().isEmpty(), !c.cerut);
        oprireTarzie.join();
    }
}

// The progress is told as the body comes: the bytes so far, never going
// back, and the announced length (-1 without one), ending at the whole body.
TEST(Cere, TheProgressIsToldAsTheBodyComes)
{
    for (const bool anuntat : {true, false}) {
        SCOPED_TRACE(anuntat ? "length announced" : "no length: in chunks");
        ServerHttps server;
        ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
        ServerHttps::Raspuns r = Raspuns(200, QByteArray(20000, 'p'), Fel::Picura, anuntat);
        if (!anuntat) {
            QByteArray bucati = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
            for (int i = 0; i < 20; ++i)
                bucati += "3e8\r\n" + QByteArray(1000, 'p') + "\r\n";
            r = Raspuns(200, bucati + "0\r\n\r\n", Fel::AntetePicurate);
            r.brut = true;
        }
        r.pasMs = 5;
        r.octetiPePas = 1000;
        server.raspunde(QStringLiteral("f"), r);
        net::OptiuniCerere o;
        o.autoritati = server.autoritati();
        QList<qint64> primite;
        QSet<qint64> lungimi;
        o.progres = [&](qint64 primit, qint64 lungime) {
            primite << primit;
            lungimi << lungime;
        };
        const net::Raspuns raspuns = net::Cere(server.adresa(QStringLiteral("f")), o);
        EXPECT_TRUE(raspuns.ok()) << raspuns.eroare.toStdString();
        ASSERT_GE(primite.size(), 3);
        EXPECT_TRUE(std::is_sorted(primite.begin(), primite.end()));
        EXPECT_EQ(primite.last(), 20000);
        EXPECT_EQ(lungimi, QSet<qint64>{anuntat ? 20000 : -1});
    }
}

TEST(Cere, RedirectIsNotFollowed)
{
    ServerHttps server;
    ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
    ServerHttps::Raspuns mutat = Raspuns(302, "");
    mutat.antete.append(qMakePair(QByteArray("Location"), server.adresa(QStringLiteral("tinta")).toEncoded()));
    server.raspunde(QStringLiteral("vechi"), mutat);
    server.raspunde(QStringLiteral("tinta"), 200, "1.0.6");
    net::OptiuniCerere o;
    o.autoritati = server.autoritati();
    const net::Raspuns r = net::Cere(server.adresa(QStringLiteral("vechi")), o);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(server.caiCerute(), QStringList{QStringLiteral("vechi")});
}

TEST(Cere, OnlyHttpsIsAsked)
{
    ServerHttps server;
    ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
    server.raspunde(QStringLiteral("v"), 200, "1.0.6");
    net::OptiuniCerere o;
    o.autoritati = server.autoritati();
    for (const QString& adresa : {QStringLiteral("http://127.0.0.1:%1/v"), QStringLiteral("ftp://127.0.0.1:%1/v"),
                                  QStringLiteral("127.0.0.1:%1/v"), QStringLiteral("https:///v%1")}) {
        QElapsedTimer ceas;
        ceas.start();
        const net::Raspuns r = net::Cere(QUrl(adresa.arg(server.port())), o);
        EXPECT_FALSE(r.ok()) << adresa.toStdString();
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.eroare.isEmpty());
        EXPECT_LT(ceas.elapsed(), 1000);
    }
    EXPECT_TRUE(server.cereri().isEmpty());
}

TEST(Cere, ServerNotSignedByTheTrustedAuthorityIsRefused)
{
    ServerHttps server;
    ServerHttps altul;
    ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
    ASSERT_TRUE(altul.ok()) << altul.eroare().toStdString();
    server.raspunde(QStringLiteral("v"), 200, "1.0.6");

    net::OptiuniCerere straina;
    straina.autoritati = altul.autoritati();
    const net::Raspuns r = net::Cere(server.adresa(QStringLiteral("v")), straina);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.eroare.isEmpty());

    // The system's authorities do not know the test's own either, and the
    // environment does not add to them.
    const net::Raspuns s = net::Cere(server.adresa(QStringLiteral("v")), {});
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.status, 0);
    EXPECT_TRUE(s.eroare.startsWith(QStringLiteral("Certificatul serverului a fost refuzat"))) << s.eroare.toStdString();
    qputenv("SSL_CERT_FILE", QFile::encodeName(server.fisierAutoritate()));
    qputenv("SSL_CERT_DIR", QFile::encodeName(QFileInfo(server.fisierAutoritate()).absolutePath()));
    const net::Raspuns mediu = net::Cere(server.adresa(QStringLiteral("v")), {});
    qunsetenv("SSL_CERT_FILE");
    qunsetenv("SSL_CERT_DIR");
    EXPECT_FALSE(mediu.ok());
    EXPECT_EQ(mediu.status, 0);

    EXPECT_TRUE(server.cereri().isEmpty());
}

// A name the name server never answers (tests/support/numemut.cpp holds
// the answer back for 30 s, as a resolver with no reply waits): the shared
// deadline, the stop and the exchange's own deadline end the exchange at
// once, whatever the resolver still does, on a thread of its own and on the
// window's thread alike; what is left of the resolver finishes by itself.
TEST(Cere, ANameThatGetsNoAnswerHoldsNothingPastTheDeadlineOrTheStop)
{
    const QUrl adresa(QStringLiteral("https://actualizari.nu-raspunde.invalid/Kestrova105/version.txt"));
    struct Caz {
        const char* nume;
        int sfarsitMs; // the shared deadline; -1: none
        int oprireMs;  // the stop, from another thread; -1: never
        net::Termen termen;
        int dupaMs;    // when the exchange is to end
    };
    const Caz cazuri[] = {
        {"the shared deadline", 600, -1, {}, 600},
        {"the stop", -1, 400, {}, 400},
        {"the exchange's own deadline", -1, -1, {700, 1000000}, 700},
    };
    for (const bool peFirulFerestrelor : {false, true}) {
        for (const Caz& c : cazuri) {
            SCOPED_TRACE(std::string(c.nume) + (peFirulFerestrelor ? ", on the window's thread" : ", on a thread of its own"));
            net::OptiuniCerere o;
            o.termen = c.termen;
            if (c.sfarsitMs >= 0)
                o.sfarsit = QDeadlineTimer(c.sfarsitMs);
            std::atomic<bool> oprire{false};
            o.oprire = &oprire;
            std::thread oprireTarzie([&oprire, ms = c.oprireMs] {
                if (ms < 0)
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                oprire = true;
            });
            QElapsedTimer ceas;
            ceas.start();
            net::Raspuns r;
            if (peFirulFerestrelor) {
                r = net::Cere(adresa, o);
            } else {
                std::thread fir([&] { r = net::Cere(adresa, o); });
                fir.join();
            }
            const qint64 ms = ceas.elapsed();
            oprireTarzie.join();
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.status, 0);
            EXPECT_GE(ms, c.dupaMs - 50);
            EXPECT_LT(ms, c.dupaMs + 2500); // the fault held it for the resolver's whole try
            EXPECT_TRUE(r.eroare.contains(QStringLiteral("numele serverului nu primise raspuns"))) << r.eroare.toStdString();
        }
    }
}

// The environment does not reach the connection: with SSLKEYLOGFILE set
// when the process starts, an exchange writes no TLS secrets anywhere. The
// exchange runs in a copy of this test program started with it set, since
// libcurl reads it once, as the process starts.
TEST(Cere, SslKeyLogFileWritesNothing)
{
    if (qEnvironmentVariableIsSet("KESTROVA_TEST_CHEI_TLS")) {
        // The copy: one whole exchange over TLS.
        ServerHttps server;
        ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
        server.raspunde(QStringLiteral("v"), 200, "1.0.6");
        net::OptiuniCerere o;
        o.autoritati = server.autoritati();
        EXPECT_TRUE(net::Cere(server.adresa(QStringLiteral("v")), o).ok());
        return;
    }
    QTemporaryDir dir;
    const QString chei = dir.filePath(QStringLiteral("chei-tls.log"));
    QProcess copie;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SSLKEYLOGFILE"), chei);
    env.insert(QStringLiteral("KESTROVA_TEST_CHEI_TLS"), QStringLiteral("1"));
    copie.setProcessEnvironment(env);
    copie.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Cere.SslKeyLogFileWritesNothing")});
    ASSERT_TRUE(copie.waitForFinished(60000));
    const QByteArray iesire = copie.readAll();
    EXPECT_EQ(copie.exitCode(), 0) << iesire.toStdString();
    EXPECT_TRUE(iesire.contains("[  PASSED  ] 1 test")) << iesire.toStdString();
    EXPECT_FALSE(QFileInfo::exists(chei));
}

// Nor does OpenSSL's configuration: one that OPENSSL_CONF names and that
// names a provider or an engine module, by its path or by a name found
// where OPENSSL_MODULES or OPENSSL_ENGINES say, loads nothing into the
// program for an HTTPS exchange (the module, tests/platform/net/
// modulstrain.cpp, leaves a file when it is loaded). The openssl command
// loads it under the same environment, so each case is one that would.
// The exchange runs in a copy of this test program started with it set,
// against this test's server.
TEST(Cere, OpenSslConfigurationOfTheEnvironmentLoadsNothing)
{
    if (qEnvironmentVariableIsSet("KESTROVA_TEST_ADRESA")) {
        // The copy: one whole exchange over TLS.
        net::OptiuniCerere o;
        o.autoritati = QSslCertificate::fromPath(qEnvironmentVariable("KESTROVA_TEST_AUTORITATE"));
        ASSERT_FALSE(o.autoritati.isEmpty());
        const net::Raspuns r = net::Cere(QUrl(qEnvironmentVariable("KESTROVA_TEST_ADRESA")), o);
        EXPECT_TRUE(r.ok()) << r.eroare.toStdString();
        EXPECT_EQ(r.corp, QByteArray("1.0.6"));
        return;
    }
    const QString modul = QStringLiteral(MODUL_STRAIN);
    const QString dosarModul = QFileInfo(modul).absolutePath();
    const QString numeModul = QFileInfo(modul).completeBaseName();
    const QString provider = QStringLiteral("openssl_conf = init\n[init]\nproviders = furnizori\n[furnizori]\n");
    const QString engine = QStringLiteral("openssl_conf = init\n[init]\nengines = motoare\n[motoare]\n");
    const struct {
        const char* nume;
        QString configurare;
        const char* variabila; // the folder the module is found in by its name
    } cazuri[] = {
        {"a provider by its path", provider + "strain = strain\n[strain]\nmodule = " + modul + "\nactivate = 1\n", nullptr},
        {"a provider by its name, in OPENSSL_MODULES", provider + numeModul + " = strain\n[strain]\nactivate = 1\n",
         "OPENSSL_MODULES"},
        {"an engine by its path", engine + "strain = strain\n[strain]\ndynamic_path = " + modul + "\ninit = 1\n", nullptr},
        {"an engine by its name, in OPENSSL_ENGINES", engine + numeModul + " = strain\n[strain]\ninit = 1\n",
         "OPENSSL_ENGINES"},
    };
    ServerHttps server;
    ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
    server.raspunde(QStringLiteral("v"), 200, "1.0.6");
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        QTemporaryDir dir;
        const QString configurare = dir.filePath(QStringLiteral("openssl.cnf"));
        const QString urma = dir.filePath(QStringLiteral("incarcat"));
        QFile f(configurare);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(c.configurare.toUtf8()) > 0);
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("OPENSSL_CONF"), configurare);
        if (c.variabila)
            env.insert(QString::fromLatin1(c.variabila), dosarModul);
        env.insert(QStringLiteral("KESTROVA_TEST_MODUL_INCARCAT"), urma);

        // The openssl command loads it.
        QProcess openssl;
        openssl.setProcessEnvironment(env);
        openssl.start(QStringLiteral("openssl"), {QStringLiteral("version")});
        ASSERT_TRUE(openssl.waitForFinished(60000));
        ASSERT_TRUE(QFileInfo::exists(urma)) << "the configuration loads no module";
        QFile::remove(urma);

        // The program does not.
        env.insert(QStringLiteral("KESTROVA_TEST_ADRESA"), server.adresa(QStringLiteral("v")).toString());
        env.insert(QStringLiteral("KESTROVA_TEST_AUTORITATE"), server.fisierAutoritate());
        QProcess copie;
        copie.setProcessEnvironment(env);
        copie.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=Cere.OpenSslConfigurationOfTheEnvironmentLoadsNothing")});
        ASSERT_TRUE(copie.waitForFinished(60000));
        const QByteArray iesire = copie.readAll();
        EXPECT_EQ(copie.exitCode(), 0) << iesire.toStdString();
        EXPECT_TRUE(iesire.contains("[  PASSED  ] 1 test")) << iesire.toStdString();
        EXPECT_FALSE(QFileInfo::exists(urma));
    }
    EXPECT_EQ(server.cereri().size(), 4);
}

// An exchange ended by the deadline says how far the server had come: a
// TLS handshake never finished, no headers, headers not all come, a body
// short of its length.
TEST(Cere, AReasonOfTheDeadlineSaysHowFarTheServerCame)
{
    // A port that takes connections and never speaks TLS: its queue
    // accepts them, nobody reads them.
    QTcpServer tacut;
    ASSERT_TRUE(tacut.listen(QHostAddress::LocalHost));
    tacut.pauseAccepting();
    const struct {
        const char* nume;
        std::optional<ServerHttps::Raspuns> raspuns; // none: the silent port
        const char* stadiu;
    } cazuri[] = {
        {"a port that never speaks TLS", std::nullopt, "serverul nu incheiase legatura TLS"},
        {"no answer", Raspuns(200, "", Fel::FaraRaspuns), "serverul nu trimisese antetele raspunsului"},
        {"headers 10 bytes every 200 ms", Raspuns(200, "1.0.6", Fel::AntetePicurate), "serverul nu trimisese toate antetele"},
        {"a body a byte every 50 ms", Raspuns(200, QByteArray(1000, 'b'), Fel::Picura), "serverul trimisese"},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        ServerHttps server;
        ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
        ServerHttps::Raspuns r = c.raspuns.value_or(Raspuns(200, ""));
        r.pasMs = r.fel == Fel::AntetePicurate ? 200 : 50;
        r.octetiPePas = r.fel == Fel::AntetePicurate ? 10 : 1;
        server.raspunde(QStringLiteral("v"), r);
        net::OptiuniCerere o;
        o.autoritati = server.autoritati();
        o.sfarsit = QDeadlineTimer(800);
        const QUrl adresa = c.raspuns ? server.adresa(QStringLiteral("v"))
                                      : QUrl(QStringLiteral("https://127.0.0.1:%1/v").arg(tacut.serverPort()));
        const net::Raspuns raspuns = net::Cere(adresa, o);
        EXPECT_FALSE(raspuns.ok());
        EXPECT_TRUE(raspuns.eroare.startsWith(QStringLiteral("Termenul schimburilor a trecut: ") + QString::fromUtf8(c.stadiu)))
            << raspuns.eroare.toStdString();
    }
}

TEST(Cere, ClosedPortFailsAtOnce)
{
    quint16 port = 0;
    {
        ServerHttps server;
        ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
        port = server.port();
    }
    const net::Raspuns r = net::Cere(QUrl(QStringLiteral("https://127.0.0.1:%1/v").arg(port)));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.eroare.isEmpty());
}

// What a server sent, quoted in a reason: one plain line, short, whatever
// the bytes were (a terminal shown it runs no escape sequence).
TEST(CitatServer, HostileBytesBecomeOneShortPlainLine)
{
    const struct {
        const char* nume;
        QByteArray octeti;
        QString citat;
    } cazuri[] = {
        {"plain text", "1.0.6", "\"1.0.6\""},
        {"letters beyond ASCII", "Vade\xc8\x99ti", QString::fromUtf8("\"Vade\xc8\x99ti\"")},
        {"an escape sequence and a bell", "\x1b]0;titlu\x07\x1b[2J", "\"\\x1b]0;titlu\\x07\\x1b[2J\""},
        {"VT, FF, BS, CR, LF, TAB", "a\vb\fc\bd\re\nf\tg", "\"a\\x0bb\\x0cc\\x08d\\x0de\\x0af\\x09g\""},
        {"NUL and DEL", QByteArray("a\0b\x7f", 4), "\"a\\x00b\\x7f\""},
        {"a line separator and NEL", "a\xe2\x80\xa8" "b\xc2\x85" "c", "\"a\\u{2028}b\\u{0085}c\""},
        {"C1 CSI and a right-to-left override", "\xc2\x9b" "2J\xe2\x80\xae", "\"\\u{009b}2J\\u{202e}\""},
        {"bytes that are no UTF-8", "a\xff\xc3(\xed\xa0\x80", "\"a\\xff\\xc3(\\xed\\xa0\\x80\""},
        {"a quotation mark and a backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"64 KB", QByteArray(64 * 1024, 'x'), "\"" + QString(60, u'x') + "\"... (65536 octeti)"},
        {"64 KB of escapes", QByteArray(64 * 1024, '\x1b'), "\"" + QString("\\x1b").repeated(60) + "\"... (65536 octeti)"},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        EXPECT_EQ(net::CitatServer(c.octeti), c.citat);
    }
    EXPECT_EQ(net::LiniePlana(QString::fromUtf8("a\x1b[2Jb\xe2\x80\xa8\xc8\x9b")), QString::fromUtf8("a\\x1b[2Jb\\u{2028}\xc8\x9b"));
}

TEST(ServerHttps, ServesAFolder)
{
    ServerHttps server;
    ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Kestrova105"))));
    QFile f(dir.filePath(QStringLiteral("Kestrova105/version.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1.0.7\r\n");
    f.close();
    server.servesteFolder(dir.path());
    server.raspunde(QStringLiteral("prag-asf.txt"), 500, "");
    net::OptiuniCerere o;
    o.autoritati = server.autoritati();

    const net::Raspuns v = net::Cere(server.adresa(QStringLiteral("Kestrova105/version.txt")), o);
    EXPECT_TRUE(v.ok());
    EXPECT_EQ(v.corp, QByteArray("1.0.7\r\n"));
    EXPECT_EQ(net::Cere(server.adresa(QStringLiteral("prag-asf.txt")), o).status, 500);
    EXPECT_EQ(net::Cere(server.adresa(QStringLiteral("lipsa.txt")), o).status, 404);
}

} // namespace

// The headers are bounded as a body is: header lines without end, or one
// line that never ends, end the exchange at the bound (not at a deadline,
// made long here), and an answer of as many header lines and bytes as the
// bound allows is read whole.
TEST(Cere, HeadersAreBoundedInSizeAndCount)
{
    const auto cuAntete = [](int numar, qsizetype lungime) {
        ServerHttps::Raspuns r = Raspuns(200, "1.0.6");
        for (int i = 0; i < numar; ++i)
            r.antete.append(qMakePair("X-Antet-" + QByteArray::number(i), QByteArray(lungime, 'v')));
        return r;
    };
    // The test server's own lines: status, Content-Length, Date, Connection.
    const int proprii = 3;
    const QByteArray mareLinie = "X-Mare: ";
    const qsizetype aproapeTot = net::LimitaAntete - 200; // room for the server's own lines
    // `numar` interim answers of `antete` header lines of `lungime` bytes each, then the answer.
    const auto intermediare = [](int numar, int antete, int lungime) {
        QByteArray brut;
        for (int i = 0; i < numar; ++i) {
            brut += "HTTP/1.1 103 Early Hints\r\n";
            for (int j = 0; j < antete; ++j)
                brut += "Link: " + QByteArray(lungime - 8, 'l') + "\r\n";
            brut += "\r\n";
        }
        ServerHttps::Raspuns r = Raspuns(200, brut + "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1.0.6");
        r.brut = true;
        return r;
    };
    ServerHttps::Raspuns lungaStare =
        Raspuns(200, "HTTP/1.1 200 " + QByteArray(1024 * 1024, 'O') + "\r\nContent-Length: 5\r\n\r\n1.0.6");
    lungaStare.brut = true;
    const struct {
        const char* nume;
        ServerHttps::Raspuns raspuns;
        bool ok;
        const char* eroare; // the start of the reason when not ok
    } cazuri[] = {
        {"header lines without end", Raspuns(200, {}, Fel::AnteteFaraSfarsit), false, "Raspunsul are mai mult de 100 antete"},
        // libcurl hands a header line over whole: one that never ends is
        // refused by its own bound on a line, the status line as well.
        {"one line without end", Raspuns(200, {}, Fel::LinieFaraSfarsit), false,
         "Serverul a trimis o linie de antet mai lunga de 102400 octeti"},
        {"a status line of 1 MB", lungaStare, false, "Serverul a trimis o linie de antet mai lunga de 102400 octeti"},
        {"as many lines as allowed", cuAntete(net::NumarMaximAntete - proprii, 10), true, ""},
        {"one line more", cuAntete(net::NumarMaximAntete - proprii + 1, 10), false, "Raspunsul are mai mult de 100 antete"},
        {"as many bytes as allowed", cuAntete(1, aproapeTot - mareLinie.size()), true, ""},
        {"more bytes", cuAntete(1, net::LimitaAntete), false, "Antetele raspunsului depasesc 65536 octeti"},
        // Interim answers are bounded in number, and their lines count
        // within the same bytes and lines.
        {"as many interim answers as allowed", intermediare(net::NumarMaximIntermediare, 0, 0), true, ""},
        {"one interim answer more", intermediare(net::NumarMaximIntermediare + 1, 0, 0), false,
         "Raspunsul are mai mult de 5 raspunsuri intermediare (1xx)"},
        {"interim answers past the bytes", intermediare(2, 1, net::LimitaAntete / 2 + 100), false,
         "Antetele raspunsului depasesc 65536 octeti"},
        {"interim answers past the lines", intermediare(net::NumarMaximIntermediare, 20, 20), false,
         "Raspunsul are mai mult de 100 antete"},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        ServerHttps server;
        ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
        server.raspunde(QStringLiteral("v"), c.raspuns);
        net::OptiuniCerere o;
        o.autoritati = server.autoritati();
        o.termen = net::Termen{120000, 1000000};
        const net::Raspuns r = net::Cere(server.adresa(QStringLiteral("v")), o);
        EXPECT_EQ(r.ok(), c.ok) << r.eroare.toStdString();
        if (c.ok) {
            EXPECT_EQ(r.corp, QByteArray("1.0.6"));
        } else {
            EXPECT_TRUE(r.eroare.startsWith(QString::fromLatin1(c.eroare))) << r.eroare.toStdString();
            EXPECT_TRUE(r.corp.isEmpty());
        }
    }
}

// A body stands still once a window of the wait brings less than the least
// progress: the window slides with the clock, so a trickle that brings a
// little more than that in every window goes on to its end, and one that
// brings less ends at the first window short of it. Without a whole
// deadline (a download the clerk watches) nothing else ends it; with one,
// the deadline sized to its file does. The window is short here.
TEST(Cere, ABodyStandsStillWhenAWindowBringsLessThanTheLeast)
{
    const int fereastra = 1000;
    const struct {
        const char* nume;
        int octeti, pasMs;
        bool termenIntreg;
        const char* eroare; // "" when whole
    } cazuri[] = {
        {"1.1 KB every 0.3 windows, no whole deadline", 1100, 300, false, ""},
        {"the same, with a whole deadline", 1100, 300, true, "Schimbul nu s-a incheiat"},
        {"0.3 KB every 0.4 windows", 300, 400, false, "Serverul a trimis mai putin de 1024 octeti in 1000 ms"},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        ServerHttps server;
        ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
        ServerHttps::Raspuns picurat = Raspuns(200, QByteArray(10 * 1100, 'p'), Fel::Picura);
        picurat.pasMs = c.pasMs;
        picurat.octetiPePas = c.octeti;
        server.raspunde(QStringLiteral("f"), picurat);
        net::OptiuniCerere o;
        o.autoritati = server.autoritati();
        o.asteptareMs = fereastra;
        o.progresMinim = 1024;
        // A second for the headers; the trickle takes three.
        o.termen = net::Termen{1000, 1000000};
        o.termenIntreg = c.termenIntreg;
        const net::Raspuns r = net::Cere(server.adresa(QStringLiteral("f")), o);
        if (*c.eroare == 0) {
            EXPECT_TRUE(r.ok()) << r.eroare.toStdString();
            EXPECT_EQ(r.corp.size(), 10 * 1100);
        } else {
            EXPECT_FALSE(r.ok());
            EXPECT_TRUE(r.eroare.startsWith(QString::fromLatin1(c.eroare))) << r.eroare.toStdString();
        }
    }
}

// An answer in chunks is read whole, its chunks joined; one cut before its
// last chunk is no answer.
TEST(Cere, AChunkedAnswerIsReadWholeOrNotAtAll)
{
    const struct {
        const char* nume;
        QByteArray trimis;
        bool ok;
    } cazuri[] = {
        {"two chunks", "3\r\n1.0\r\n2;x=1\r\n.6\r\n0\r\n\r\n", true},
        {"a trailer", "5\r\n1.0.6\r\n0\r\nX-Dupa: 1\r\n\r\n", true},
        {"cut before the last chunk", "5\r\n1.0.6\r\n", false},
        {"a size that is no number", "zz\r\n1.0.6\r\n0\r\n\r\n", false},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        ServerHttps server;
        ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
        ServerHttps::Raspuns r = Raspuns(200, c.trimis, Fel::Normal, false);
        r.antete.append(qMakePair(QByteArray("Transfer-Encoding"), QByteArray("chunked")));
        server.raspunde(QStringLiteral("v"), r);
        net::OptiuniCerere o;
        o.autoritati = server.autoritati();
        const net::Raspuns raspuns = net::Cere(server.adresa(QStringLiteral("v")), o);
        EXPECT_EQ(raspuns.ok(), c.ok) << raspuns.eroare.toStdString();
        EXPECT_EQ(raspuns.corp, c.ok ? QByteArray("1.0.6") : QByteArray());
    }
}

// libcurl frames the answer: each case is read as HTTP/1.1 says, whether
// its bytes come at once or a few at a time (a limit that depended on how
// they arrive would tell the two apart), and a refusal names what the
// server did.
TEST(Cere, TheAnswerIsFramedAsHttp11Says)
{
    const QByteArray lungime = "HTTP/1.1 200 OK\r\nContent-Length: ";
    const QByteArray bucati = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const QByteArray corect = "Raspunsul nu este HTTP/1.1 corect: ";
    const struct {
        const char* nume;
        QByteArray raspuns;
        bool ok;
        QByteArray eroare = {}; // the start of the reason; empty: any
    } cazuri[] = {
        {"a length", lungime + "5\r\n\r\n1.0.6", true},
        {"a length with leading zeros (digits all the same)", lungime + "0005\r\n\r\n1.0.6", true},
        {"a length with a sign", lungime + "+5\r\n\r\n1.0.6", false, "Content-Length nu este o lungime: \"+5\""},
        // libcurl refuses some lines before they are shown to the program:
        // its own words then follow what the program says.
        {"a length, a NUL and more", lungime + QByteArray("5\0junk", 6) + "\r\n\r\n1.0.6", false, corect},
        {"two lengths that differ", lungime + "6\r\nContent-Length: 5\r\n\r\n1.0.6", false,
         "Raspunsul are doua Content-Length diferite: \"6\" si \"5\""},
        {"a length and chunks", lungime + "5\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n1.0.6\r\n0\r\n\r\n", false,
         "Raspunsul are atat Content-Length, cat si Transfer-Encoding"},
        {"no length: the close ends the body", "HTTP/1.1 200 OK\r\n\r\n1.0.6", false, "Raspunsul nu are lungime"},
        {"an HTTP/1.0 answer with its length", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\n1.0.6", true},
        {"a status line without a reason", "HTTP/1.1 200\r\nContent-Length: 5\r\n\r\n1.0.6", true},
        {"chunks", bucati + "5\r\n1.0.6\r\n0\r\n\r\n", true},
        {"a chunk size of 16 hex digits", bucati + "0000000000000005\r\n1.0.6\r\n0\r\n\r\n", true},
        {"a chunk size written 0x5", bucati + "0x5\r\n1.0.6\r\n0\r\n\r\n", false},
        {"a chunk size with a sign", bucati + "+5\r\n1.0.6\r\n0\r\n\r\n", false},
        {"a chunk extension of 2 KB", bucati + "5;x=" + QByteArray(2048, 'e') + "\r\n1.0.6\r\n0\r\n\r\n", true},
        {"a transfer coding that is not chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: notchunked\r\n\r\n5\r\n1.0.6\r\n0\r\n\r\n", false},
        // HTTP/1.1 lets a client refuse it or skip the line; it is never a header.
        {"a first header line that starts with a blank", "HTTP/1.1 200 OK\r\n Date: x\r\nContent-Length: 5\r\n\r\n1.0.6",
         false, corect + "primul antet incepe cu un spatiu"},
        // A later one continues the header before it.
        {"a header folded onto a second line", "HTTP/1.1 200 OK\r\nX-Lung: a\r\n b\r\nContent-Length: 5\r\n\r\n1.0.6",
         true},
        {"a status that is no number", "HTTP/1.1 2x0 OK\r\nContent-Length: 5\r\n\r\n1.0.6", false, corect},
        {"HTTP/2 as text", "HTTP/2 200\r\nContent-Length: 5\r\n\r\n1.0.6", false,
         corect + "linia de stare este \"HTTP/2 200\""},
        {"a bare CR inside a header", lungime + "5\r\nX-A: 1\rX-B: 2\r\n\r\n1.0.6", false,
         corect + "o linie a antetelor are un CR fara LF dupa el"},
        {"an escape inside a header", lungime + "5\r\nX-A: \x1b[2J\r\n\r\n1.0.6", false,
         corect + "o linie a antetelor are caracterul de control \\x1b"},
        {"a header line without a colon", lungime + "5\r\nNici un antet\r\n\r\n1.0.6", false, corect},
        {"a blank before the colon", lungime + "5\r\nX-A : 1\r\n\r\n1.0.6", false,
         corect + "linia de antet \"X-A : 1\" nu are forma nume: valoare"},
        // Interim answers (1xx) come before the answer and are skipped: their
        // headers are not the answer's, and what follows each is a status
        // line, checked as the first one is.
        {"100 Continue first", "HTTP/1.1 100 Continue\r\n\r\n" + lungime + "5\r\n\r\n1.0.6", true},
        {"two 100 Continue", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 100 Continue\r\n\r\n" + lungime + "5\r\n\r\n1.0.6",
         true},
        {"103 Early Hints with headers, then chunks",
         "HTTP/1.1 103 Early Hints\r\nLink: </a.css>; rel=preload\r\n\r\n" + bucati + "5\r\n1.0.6\r\n0\r\n\r\n", true},
        {"an interim answer's length is not the answer's",
         "HTTP/1.1 100 Continue\r\nContent-Length: 3\r\n\r\n" + lungime + "5\r\n\r\n1.0.6", true},
        {"an interim answer's length beside the answer's chunks",
         "HTTP/1.1 103 Early Hints\r\nContent-Length: 3\r\n\r\n" + bucati + "5\r\n1.0.6\r\n0\r\n\r\n", true},
        {"an interim answer, then no answer", "HTTP/1.1 100 Continue\r\n\r\n", false},
        {"an interim answer without its blank line", "HTTP/1.1 100 Continue\r\n" + lungime + "5\r\n\r\n1.0.6", false},
        {"an interim answer, then HTTP/2 as text", "HTTP/1.1 100 Continue\r\n\r\nHTTP/2 200\r\nContent-Length: 5\r\n\r\n1.0.6",
         false, corect + "linia de stare este \"HTTP/2 200\""},
        {"an interim answer, then a folded first header",
         "HTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\n\r\nHTTP/1.1 200 OK\r\n X: 1\r\nContent-Length: 5\r\n\r\n1.0.6",
         false, corect + "primul antet incepe cu un spatiu"},
        {"an interim answer with a control character", "HTTP/1.1 103 Early Hints\r\nLink: \x1b[2J\r\n\r\n" + lungime
         + "5\r\n\r\n1.0.6", false, corect + "o linie a antetelor are caracterul de control \\x1b"},
        {"101 Switching Protocols, unasked",
         "HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\nConnection: upgrade\r\n\r\n" + lungime + "5\r\n\r\n1.0.6",
         false, corect + "serverul a trecut la alt protocol (101), pe care cererea nu l-a cerut"},
    };
    for (const bool picurat : {false, true}) {
        for (const auto& c : cazuri) {
            SCOPED_TRACE(std::string(c.nume) + (picurat ? ", a few bytes at a time" : ", at once"));
            ServerHttps server;
            ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
            ServerHttps::Raspuns r = Raspuns(200, c.raspuns, picurat ? Fel::AntetePicurate : Fel::Normal);
            r.brut = true;
            r.pasMs = 2;
            r.octetiPePas = 7;
            server.raspunde(QStringLiteral("v"), r);
            net::OptiuniCerere o;
            o.autoritati = server.autoritati();
            const net::Raspuns raspuns = net::Cere(server.adresa(QStringLiteral("v")), o);
            EXPECT_EQ(raspuns.ok(), c.ok) << raspuns.eroare.toStdString();
            EXPECT_EQ(raspuns.corp, c.ok ? QByteArray("1.0.6") : QByteArray());
            EXPECT_EQ(raspuns.eroare.isEmpty(), c.ok);
            EXPECT_TRUE(raspuns.eroare.startsWith(QString::fromUtf8(c.eroare))) << raspuns.eroare.toStdString();
            if (c.ok) {
                EXPECT_EQ(raspuns.status, 200); // libcurl read the same answer
            }
        }
    }
}

// An answer cut by a reset, or by a close without TLS's close_notify, is
// whole only when its length says it came whole.
TEST(Cere, AnAnswerCutShortIsNoAnswer)
{
    using Inchidere = ServerHttps::Raspuns::Inchidere;
    const QByteArray faraLungime = "HTTP/1.1 200 OK\r\n\r\n1.0";
    const QByteArray taiat = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1.0";
    const QByteArray bucata = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n1.0.6\r\n";
    const struct {
        const char* nume;
        QByteArray raspuns;
        Inchidere inchidere;
        bool ok;
    } cazuri[] = {
        {"no length, a reset", faraLungime, Inchidere::Reset, false},
        {"no length, a close without close_notify", faraLungime, Inchidere::Abrupt, false},
        {"no length, close_notify", faraLungime, Inchidere::Tls, false},
        {"short of its length, a reset", taiat, Inchidere::Reset, false},
        {"short of its length, a close without close_notify", taiat, Inchidere::Abrupt, false},
        {"before its last chunk, a reset", bucata, Inchidere::Reset, false},
        {"before its last chunk, a close without close_notify", bucata, Inchidere::Abrupt, false},
        {"all its length, a close without close_notify", taiat + ".6", Inchidere::Abrupt, true},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        ServerHttps server;
        ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
        ServerHttps::Raspuns r = Raspuns(200, c.raspuns);
        r.brut = true;
        r.inchidere = c.inchidere;
        server.raspunde(QStringLiteral("v"), r);
        net::OptiuniCerere o;
        o.autoritati = server.autoritati();
        const net::Raspuns raspuns = net::Cere(server.adresa(QStringLiteral("v")), o);
        EXPECT_EQ(raspuns.ok(), c.ok) << raspuns.eroare.toStdString();
        EXPECT_EQ(raspuns.status, 200);
        EXPECT_EQ(raspuns.corp, c.ok ? QByteArray("1.0.6") : QByteArray());
    }
}

// The stall rule counts every byte that comes, the headers' too: 41 KB of
// header lines at 4 KB a second keep the exchange going past the program
// download's 5 s; header lines that bring less than 1 KB in 5 s end it.
TEST(Cere, HeadersThatKeepComingAreNoStall)
{
    const struct {
        const char* nume;
        int linii, octetiPePas, pasMs;
        bool ok;
    } cazuri[] = {
        {"41 KB at 4 KB a second", 41, 1024, 250, true},
        {"100 bytes a second", 6, 100, 1000, false},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        ServerHttps server;
        ASSERT_TRUE(server.ok()) << server.eroare().toStdString();
        ServerHttps::Raspuns r = Raspuns(200, "1.0.6", Fel::AntetePicurate);
        for (int i = 0; i < c.linii; ++i)
            r.antete.append(qMakePair("X-Antet-" + QByteArray::number(i), QByteArray(1000, 'h')));
        r.pasMs = c.pasMs;
        r.octetiPePas = c.octetiPePas;
        server.raspunde(QStringLiteral("v"), r);
        net::OptiuniCerere o;
        o.autoritati = server.autoritati();
        o.asteptareMs = 5000;
        o.progresMinim = 1024;
        o.termenIntreg = false;
        QElapsedTimer ceas;
        ceas.start();
        const net::Raspuns raspuns = net::Cere(server.adresa(QStringLiteral("v")), o);
        EXPECT_EQ(raspuns.ok(), c.ok) << raspuns.eroare.toStdString();
        if (c.ok) {
            EXPECT_EQ(raspuns.corp, QByteArray("1.0.6"));
            EXPECT_GE(ceas.elapsed(), 9000); // the headers took longer than the window
        } else {
            EXPECT_TRUE(raspuns.eroare.startsWith(QStringLiteral("Serverul a trimis mai putin de 1024 octeti in 5000 ms")))
                << raspuns.eroare.toStdString();
            EXPECT_GE(ceas.elapsed(), 5000);
            EXPECT_LT(ceas.elapsed(), 9000);
        }
    }
}
