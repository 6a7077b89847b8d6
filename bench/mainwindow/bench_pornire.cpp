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

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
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

// The program folder: the program, the register and the settings.
QString folderProgram()
{
    const QString registru = kestrova::gendata::RegistruCache(Familii);
    const QString folder = QDir(registru).filePath(QStringLiteral("pornire-proces"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile::copy(QStringLiteral(KESTROVA_PROGRAM_TEST), QDir(folder).filePath(QStringLiteral("Kestrova105")));
    QFile::copy(QDir(registru).filePath(QStringLiteral("Kestrova105.mdb")),
                QDir(folder).filePath(QStringLiteral("Kestrova105.mdb")));
    QFile ini(QDir(folder).filePath(QStringLiteral("setari105.ini")));
    if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ini.write("[Generale]\r\nCaleBD=" + QDir::toNativeSeparators(folder).toUtf8()
                  + "\r\nOpresteActualizareAutomata=1\r\n");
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

} // namespace
