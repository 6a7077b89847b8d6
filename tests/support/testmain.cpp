#include "platform/ui/focusinapoi.h"
#include "support/ecranx.h"

#include <QApplication>
#include <QSize>
#include <QTemporaryFile>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace kestrova {
// Defined by core (globals.h); weak, so that a test program without core
// links too, and then nothing of the self-update runs in it.
[[gnu::weak]] void InlocuiesteServerActualizareImplicit(const QString& adresa);
} // namespace kestrova

namespace kestrova::test {
// A test program that looks at windows on a screen of a given size (a
// laptop's 1366 × 768) defines this; the offscreen platform then gives it
// one screen of that size.
[[gnu::weak]] QSize EcranProgram();
} // namespace kestrova::test

int main(int argc, char** argv)
{
    // A program whose windows are driven on an X screen has a server of its
    // own, started before the application and ended after it (not for the
    // listing of its tests).
    kestrova::test::ServerX serverX;
    const bool listare = std::any_of(argv + 1, argv + argc, [](const char* a) {
        return std::strncmp(a, "--gtest_list_tests", 18) == 0;
    });
    if (kestrova::test::PeEcranX && kestrova::test::PeEcranX() && !listare && !serverX.porneste())
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryFile configurare; // the offscreen screen's size, read when the application starts
    if (kestrova::test::EcranProgram && qgetenv("QT_QPA_PLATFORM") == "offscreen" && configurare.open()) {
        const QSize ecran = kestrova::test::EcranProgram();
        configurare.write(QStringLiteral(R"({"screens": [{"name": "ecran", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                              .arg(ecran.width())
                              .arg(ecran.height())
                              .toUtf8());
        configurare.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configurare.fileName().toLocal8Bit());
    }
    // The update server of every test is a closed local port unless a test
    // names its own: nothing leaves 127.0.0.1.
    if (kestrova::InlocuiesteServerActualizareImplicit)
        kestrova::InlocuiesteServerActualizareImplicit(QStringLiteral("https://127.0.0.1:1/"));
    QApplication app(argc, argv);
    // The keys go back to the opener of a window that closes, as in the program.
    kestrova::InstaleazaFocusInapoi();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
