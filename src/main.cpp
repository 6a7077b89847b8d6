#include "core/pornire.h"
#include "mainwindow/frmmain.h"
#include "platform/ui/ui.h"
#include "reference/frmdateprimarie.h"
#include "webform/updater.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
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

    // A window that no menu opens: "--dateprimarie" opens the older town-hall
    // window alone. Such a start runs beside a running copy (a lock of its
    // own) and without the self-update; it still upgrades the schema and asks
    // the password, and it ends when its window closes.
    QTemporaryDir blocareProprie;
    const bool fereastraSingura = QCoreApplication::arguments().contains(QStringLiteral("--dateprimarie"));
    if (fereastraSingura) {
        optiuni.caleBlocare = QDir(blocareProprie.path()).filePath(QStringLiteral("Kestrova105.lock"));
        optiuni.pornireActualizare = nullptr;
        optiuni.arataFereastraPrincipala = [] {
            kestrova::frmDatePrimarie f;
            kestrova::ui().execDialog(f);
        };
    }

    if (kestrova::Main(optiuni) != kestrova::RezultatPornire::Ruleaza)
        return 0;
    if (fereastraSingura)
        return 0;
    return app.exec();
}
