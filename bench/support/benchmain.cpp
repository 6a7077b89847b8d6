// The benchmarks' main: widgets without a display, and message boxes or the
// progress window recorded by the scripted Ui instead of waiting for a click.
#include "scriptedui/scriptedui.h"
#include "platform/ui/ui.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kestrova::setUi(std::make_unique<kestrova::ScriptedUi>());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
