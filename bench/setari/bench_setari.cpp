// Loading the settings file: every key of the program read into its global
// (CitesteSetari), over a file of 50 MB whose bulk is one section of keys
// the program does not know, beside the bare read of the same file (the
// bytes and their decoding) and one key written into it.

#include "core/globals.h"
#include "core/setari.h"
#include "platform/ini/fileinihelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

QTemporaryDir& dosar()
{
    static QTemporaryDir d;
    return d;
}

// setari105.ini of about 50 MB: the program's sections with every default
// already stored (nothing is written back), then 1.4 million other keys.
QString fisierMare()
{
    const QString cale = QDir(dosar().path()).filePath(QStringLiteral("setari105.ini"));
    if (QFile::exists(cale))
        return cale;
    QFile f(cale);
    f.open(QIODevice::WriteOnly);
    f.write("[Generale]\r\npass=\r\nCaleBD=/srv/asf\r\nDataCerereTiparita=1\r\n"
            "[Fonturi]\r\nFontSize0=10\r\nFontName0=Times New Roman\r\n"
            "[Fisiere]\r\nAnexa3=Centralizator.xls\r\nAnexa4=Statistica.xls\r\nStatPlata=StatPlata.xls\r\n"
            "[Borderou]\r\nHeightRowBorderou=36\r\n[Raport]\r\nHeightRowRaport=36\r\n[App]\r\nAppWord=1\r\n"
            "[Altele]\r\n");
    int i = 0;
    while (f.size() < 50 * 1000 * 1000) {
        QByteArray bucata;
        for (int k = 0; k < 10000; ++k, ++i)
            bucata += "cheie" + QByteArray::number(i) + "=o valoare oarecare " + QByteArray::number(i) + "\r\n";
        f.write(bucata);
    }
    return cale;
}

void CitireFisier(benchmark::State& state)
{
    const QString cale = fisierMare();
    for (auto _ : state) {
        QString text;
        readAnsiFile(cale, &text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(CitireFisier)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void IncarcareSetari(benchmark::State& state)
{
    const QString cale = fisierMare();
    CaleAplicatie = dosar().path();
    FileIniHelper ini;
    for (auto _ : state)
        CitesteSetari(ini);
    if (setari().FontSize[0] != 10 || QFileInfo(cale).size() < 50 * 1000 * 1000)
        state.SkipWithError("the settings were not read");
}
BENCHMARK(IncarcareSetari)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void ScriereCheie(benchmark::State& state)
{
    const QString cale = fisierMare();
    FileIniHelper ini;
    int n = 0;
    for (auto _ : state)
        ini.WriteIni(cale, QStringLiteral("Setari"), QStringLiteral("LunaSetata"), QString::number(++n % 12 + 1));
}
BENCHMARK(ScriereCheie)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
