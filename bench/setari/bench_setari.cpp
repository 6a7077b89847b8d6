// Loading the settings file: every key of the program read into its global
// (CitesteSetari), over a file of 50 MB whose bulk is one section of keys
// the program does not know, beside the bare read of the same file (the
// bytes with stdio and their decoding); one key written into it beside the
// bare rewrite of the same file.

#include "core/globals.h"
#include "core/setari.h"
#include "platform/ini/fileinihelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>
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

// The bare read: the file's bytes with stdio and decoded as Windows-1250 by
// Qt's decoder alone.
void CitireFisier(benchmark::State& state)
{
    const QByteArray cale = QFile::encodeName(fisierMare());
    for (auto _ : state) {
        std::FILE* f = std::fopen(cale.constData(), "rb");
        std::fseek(f, 0, SEEK_END);
        QByteArray octeti(std::ftell(f), Qt::Uninitialized);
        std::rewind(f);
        const std::size_t citite = std::fread(octeti.data(), 1, std::size_t(octeti.size()), f);
        std::fclose(f);
        octeti.truncate(qsizetype(citite));
        QStringDecoder decodor("windows-1250");
        const QString text = decodor(octeti);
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

// The bare write of one key: the file's bytes read with stdio, the value's
// line changed in the bytes, the whole written to a new file beside it
// (flushed to the disk) that then replaces it.
void ScriereCheieSimpla(benchmark::State& state)
{
    const QByteArray cale = QFile::encodeName(fisierMare());
    const QByteArray nou = cale + ".nou";
    int n = 0;
    for (auto _ : state) {
        std::FILE* f = std::fopen(cale.constData(), "rb");
        std::fseek(f, 0, SEEK_END);
        QByteArray octeti(std::ftell(f), Qt::Uninitialized);
        std::rewind(f);
        octeti.truncate(qsizetype(std::fread(octeti.data(), 1, std::size_t(octeti.size()), f)));
        std::fclose(f);
        const QByteArray linie = "LunaSetata=" + QByteArray::number(++n % 12 + 1) + "\r\n";
        const qsizetype i = octeti.indexOf("LunaSetata=");
        if (i < 0)
            octeti += "[Setari]\r\n" + linie;
        else
            octeti.replace(i, octeti.indexOf('\n', i) + 1 - i, linie);
        std::FILE* g = std::fopen(nou.constData(), "wb");
        std::fwrite(octeti.constData(), 1, std::size_t(octeti.size()), g);
        std::fflush(g);
        fsync(fileno(g));
        std::fclose(g);
        std::rename(nou.constData(), cale.constData());
    }
}
BENCHMARK(ScriereCheieSimpla)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
