#include "core/pornire.h"
#include "mainwindow/frmmain.h"
#include "webform/updater.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrova105"));

    std::unique_ptr<kestrova::frmMain> fereastra;
    kestrova::OptiuniPornire optiuni;
    optiuni.caleProgram = QCoreApplication::applicationDirPath();
    optiuni.caleBlocare = kestrova::CaleBlocareImplicita();
    optiuni.pornireActualizare = [] { kestrova::Updater::PornireActualizare(); };
    optiuni.arataFereastraPrincipala = [&fereastra] {
        fereastra = std::make_unique<kestrova::frmMain>();
        fereastra->show();
    };
    if (kestrova::Main(optiuni) != kestrova::RezultatPornire::Ruleaza)
        return 0;
    return app.exec();
}
