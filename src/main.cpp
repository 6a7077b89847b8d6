#include "core/aplicatie.h"
#include "core/pornire.h"
#include "household/frmaddmembrii2.h"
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
    kestrova::Aplicatie app(argc, argv);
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

    // Windows that no menu opens: "--dateprimarie" opens the older town-hall
    // window alone, "--membrii2" the simple person editor (a new person, or
    // with a MembruID after it, that person). Such a start runs beside a
    // running copy (a lock of its own) and without the self-update; it still
    // upgrades the schema and asks the password, and it ends when its window
    // closes.
    const QStringList argumente = QCoreApplication::arguments();
    const bool datePrimarie = argumente.contains(QStringLiteral("--dateprimarie"));
    const qsizetype pozMembrii2 = argumente.indexOf(QStringLiteral("--membrii2"));
    const qint64 membruID = pozMembrii2 >= 0 ? argumente.value(pozMembrii2 + 1).toLongLong() : 0;
    QTemporaryDir blocareProprie;
    const bool fereastraSingura = datePrimarie || pozMembrii2 >= 0;
    if (fereastraSingura) {
        optiuni.caleBlocare = QDir(blocareProprie.path()).filePath(QStringLiteral("Kestrova105.lock"));
        optiuni.pornireActualizare = nullptr;
        optiuni.arataFereastraPrincipala = [datePrimarie, membruID] {
            if (datePrimarie) {
                kestrova::frmDatePrimarie f;
                kestrova::ui().execDialog(f);
            } else {
                kestrova::frmAddMembrii2 f(membruID > 0 ? 2 : 1, membruID);
                kestrova::ui().execDialog(f);
            }
        };
    }

    if (kestrova::Main(optiuni) != kestrova::RezultatPornire::Ruleaza)
        return 0;
    if (fereastraSingura)
        return 0;
    return app.exec();
}
