#include "mainwindow/frmmain.h"

namespace kestrova {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Kestrova105"));
    resize(1000, 700);
}

} // namespace kestrova
