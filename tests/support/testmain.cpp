#include <QApplication>
#include <gtest/gtest.h>

namespace kestrova {
// Defined by core (globals.h); weak, so that a test program without core
// links too, and then nothing of the self-update runs in it.
[[gnu::weak]] void InlocuiesteServerActualizareImplicit(const QString& adresa);
} // namespace kestrova

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The update server of every test is a closed local port unless a test
    // names its own: nothing leaves 127.0.0.1.
    if (kestrova::InlocuiesteServerActualizareImplicit)
        kestrova::InlocuiesteServerActualizareImplicit(QStringLiteral("https://127.0.0.1:1/"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
