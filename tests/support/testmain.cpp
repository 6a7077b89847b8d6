#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The update server of every test is a closed local port unless a test
    // names its own: nothing leaves 127.0.0.1.
    if (qEnvironmentVariableIsEmpty("KESTROVA_TEST_SERVER_ACTUALIZARE"))
        qputenv("KESTROVA_TEST_SERVER_ACTUALIZARE", "https://127.0.0.1:1/");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
