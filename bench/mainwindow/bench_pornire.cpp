// The start-up as whole processes, to the first paint of the main window,
// beside its baseline in the same run: each iteration starts, in turn, the
// tests' build of the program (kestrova-program-test, ended by
// KESTROVA_TEST_DESENAT when the list of applications is first painted) and
// the bare window (fereastra_simpla, ended when its table is first painted),
// and times each from its start to its exit: wall time, and CPU time (user +
// system) of the process.
//
// The program runs in a program folder of its own beside the register
// ($KESTROVA_BENCH_DIR/familii-50000-v5/pornire-proces): a copy of the
// program, a copy of the register brought to the current schema by a first
// start outside the measure, and a settings file naming it with the
// self-update switched off. Both processes get this program's environment:
// offscreen Qt unless QT_QPA_PLATFORM says otherwise (QT_QPA_PLATFORM=xcb
// DISPLAY=:N for an X display).

#include "gendata/registru.h"
#include "support/serverhttps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <optional>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int Familii = 50000;

struct Masura {
    bool ok = false;
    double wall = 0; // seconds
    double cpu = 0;  // seconds, user + system
};

double secunde(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Starts the program with its arguments in folder and waits for it to end.
Masura ruleaza(const QString& program, const QStringList& argumente, const QString& folder)
{
    std::vector<QByteArray> a{QFile::encodeName(program)};
    for (const QString& s : argumente)
        a.push_back(QFile::encodeName(s));
    std::vector<char*> argv;
    for (QByteArray& s : a)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    const QString inainte = QDir::currentPath();
    QDir::setCurrent(folder);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    const int eroare = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    QDir::setCurrent(inainte);
    Masura m;
    if (eroare != 0)
        return m;
    int stare = 0;
    rusage r{};
    while (wait4(pid, &stare, 0, &r) < 0 && errno == EINTR) {
    }
    timespec sfarsit{};
    clock_gettime(CLOCK_MONOTONIC, &sfarsit);
    m.ok = WIFEXITED(stare) && WEXITSTATUS(stare) == 0;
    m.wall = static_cast<double>(sfarsit.tv_sec - start.tv_sec) + static_cast<double>(sfarsit.tv_nsec - start.tv_nsec) / 1e9;
    m.cpu = secunde(r.ru_utime) + secunde(r.ru_stime);
    return m;
}

// The program folder `nume` beside the register of `familii` families: the
// program, the register and the settings, [Generale] ending with `setari`.
QString folderProgram(int familii = Familii, const char* nume = "pornire-proces",
                      const QByteArray& setari = "OpresteActualizareAutomata=1\r\n")
{
    const QString registru = kestrova::gendata::RegistruCache(familii);
    const QString folder = QDir(registru).filePath(QString::fromLatin1(nume));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile::copy(QStringLiteral(KESTROVA_PROGRAM_TEST), QDir(folder).filePath(QStringLiteral("Kestrova105")));
    QFile::copy(QDir(registru).filePath(QStringLiteral("Kestrova105.mdb")),
                QDir(folder).filePath(QStringLiteral("Kestrova105.mdb")));
    QFile ini(QDir(folder).filePath(QStringLiteral("setari105.ini")));
    if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ini.write("[Generale]\r\nCaleBD=" + QDir::toNativeSeparators(folder).toUtf8() + "\r\n" + setari);
    return folder;
}

// One iteration: the program, then the bare window. The measured time is the
// program's wall time; the counters hold both processes' times and the ratios.
void PornireProces(benchmark::State& state)
{
    const QString registru = kestrova::gendata::RegistruCache(Familii);
    const QString folder = folderProgram();
    const QString program = QDir(folder).filePath(QStringLiteral("Kestrova105"));
    const QString simpla = QStringLiteral(FEREASTRA_SIMPLA);
    // The program ends at its first paint.
    qputenv("KESTROVA_TEST_DESENAT", "1");
    // The first start upgrades the copy of the register.
    if (!ruleaza(program, {}, folder).ok) {
        state.SkipWithError("the program did not reach its painted window");
        return;
    }
    double wallProgram = 0, cpuProgram = 0, wallSimpla = 0, cpuSimpla = 0;
    for (auto _ : state) {
        const Masura p = ruleaza(program, {}, folder);
        const Masura s = ruleaza(simpla, {registru}, folder);
        if (!p.ok || !s.ok) {
            state.SkipWithError("a process did not end by itself");
            return;
        }
        state.SetIterationTime(p.wall);
        wallProgram += p.wall;
        cpuProgram += p.cpu;
        wallSimpla += s.wall;
        cpuSimpla += s.cpu;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["cpu_program_ms"] = cpuProgram / n * 1000;
    state.counters["wall_simpla_ms"] = wallSimpla / n * 1000;
    state.counters["cpu_simpla_ms"] = cpuSimpla / n * 1000;
    state.counters["wall_raport"] = wallSimpla > 0 ? wallProgram / wallSimpla : 0;
    state.counters["cpu_raport"] = cpuSimpla > 0 ? cpuProgram / cpuSimpla : 0;
}
BENCHMARK(PornireProces)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// ---- the start against an update server that misbehaves ----
//
// The seconds from the program's start (self-update on, no arguments) until
// its main window is usable: the update window gone, the main window's
// start-up timer run and the next round of events taken (the tests' build
// ends there with KESTROVA_TEST_UTILIZABIL). The server is local HTTPS
// (tests/support/serverhttps) and misbehaves the same way on every path it
// holds (the version, the thresholds, the web-form page and query file, the
// font and their signatures); the program folder has neither page nor query
// file, so the main window's check asks for both. The baseline is the same
// start with the server down (its port closed): the update window's second
// and the main window's timer are in both.

enum class Server { Oprit, FaraRaspuns, AntetePicurate, CorpPicurat, InchideDupaAntete, Rafale, Normal };

const char* NumeServer(Server s)
{
    switch (s) {
    case Server::Oprit: return "server down (port closed)";
    case Server::FaraRaspuns: return "accepts, never answers";
    case Server::AntetePicurate: return "headers a byte every 2 s";
    case Server::CorpPicurat: return "60,000-byte bodies a byte every 20 ms";
    case Server::InchideDupaAntete: return "closes after the headers";
    case Server::Rafale: return "bodies in 4 KB bursts 3 s apart";
    case Server::Normal: return "answers at once, same version";
    }
    return "";
}

QString folderProgramCuServer(const QString& adresa, const QString& cheie)
{
    // The office's key as the tests' build reads it: any 32 bytes will do,
    // the server's files are never whole to be checked.
    QFile k(cheie);
    if (k.open(QIODevice::WriteOnly | QIODevice::Truncate))
        k.write("kestrova-cheie-publica-1\n" + QByteArray(32, '\x07').toBase64() + "\n");
    return folderProgram(2000, "pornire-server",
                         "ServerActualizare=" + adresa.toUtf8() + "\r\nOpresteActualizareAutomata=0\r\n");
}

void PornireServer(benchmark::State& state)
{
    using kestrova::test::ServerHttps;
    using Fel = ServerHttps::Raspuns::Fel;
    const auto fel = static_cast<Server>(state.range(0));
    state.SetLabel(NumeServer(fel));
    std::optional<ServerHttps> server(std::in_place);
    if (!server->ok()) {
        state.SkipWithError("the local HTTPS server did not start");
        return;
    }
    const QString adresa = server->adresa().toString();
    ServerHttps::Raspuns r;
    r.corp = "1.0.5\r\n" + QByteArray(60000, ' ');
    switch (fel) {
    case Server::Oprit: break;
    case Server::FaraRaspuns: r.fel = Fel::FaraRaspuns; break;
    case Server::AntetePicurate: r.fel = Fel::AntetePicurate; r.pasMs = 2000; break;
    case Server::CorpPicurat: r.fel = Fel::Picura; r.pasMs = 20; break;
    case Server::InchideDupaAntete: r.fel = Fel::InchideDupaAntete; break;
    case Server::Rafale: r.fel = Fel::Picura; r.pasMs = 3000; r.octetiPePas = 4096; break;
    case Server::Normal: r.corp = "1.0.5\r\n"; break;
    }
    for (const char* cale : {"Kestrova105/version.txt", "prag-asf.txt", "StartCerereWeb.html", "Kestrova105/Acte/sql_cerere.txt",
                             "MTCORSVA.TTF"}) {
        server->raspunde(QString::fromLatin1(cale), r);
        server->raspunde(QString::fromLatin1(cale) + QStringLiteral(".sig"), r);
    }
    const QString autoritate = QDir(kestrova::gendata::RegistruCache(2000)).filePath(QStringLiteral("pornire-server-ca.pem"));
    QFile::remove(autoritate);
    QFile::copy(server->fisierAutoritate(), autoritate);
    if (fel == Server::Oprit)
        server.reset(); // the port closed: connections refused

    const QString cheie = QDir(kestrova::gendata::RegistruCache(2000)).filePath(QStringLiteral("pornire-server.public"));
    const QString folder = folderProgramCuServer(adresa, cheie);
    const QString program = QDir(folder).filePath(QStringLiteral("Kestrova105"));
    qunsetenv("KESTROVA_TEST_DESENAT");
    qputenv("KESTROVA_TEST_UTILIZABIL", "1");
    qputenv("KESTROVA_TEST_CA", QFile::encodeName(autoritate));
    qputenv("KESTROVA_TEST_CHEIE", QFile::encodeName(cheie));
    double wall = 0;
    for (auto _ : state) {
        const Masura p = ruleaza(program, {}, folder);
        if (!p.ok) {
            state.SkipWithError("the program did not end by itself");
            break;
        }
        state.SetIterationTime(p.wall);
        wall += p.wall;
    }
    qunsetenv("KESTROVA_TEST_UTILIZABIL");
    qunsetenv("KESTROVA_TEST_CA");
    qunsetenv("KESTROVA_TEST_CHEIE");
    state.counters["utilizabil_s"] = state.iterations() ? wall / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(PornireServer)
    ->DenseRange(0, static_cast<int>(Server::Normal))
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
