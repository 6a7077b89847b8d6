#include "core/globals.h"
#include "mainwindow/frmmain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kestrova::CaleAplicatie = QCoreApplication::applicationDirPath();
    kestrova::InitLuni();
    kestrova::frmMain w;
    w.show();
    return app.exec();
}
