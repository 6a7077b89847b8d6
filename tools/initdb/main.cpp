// kestrova-initdb FOLDER: creates a new, empty, fully upgraded and seeded
// database "Kestrova105.mdb" in FOLDER, as an installer leaves it. An
// existing database is never touched.

#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "platform/ini/fileinihelper.h"
#include "scriptedui/scriptedui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#ifdef KESTROVA_TEST_BUILD
#include <QThread>
#endif

using namespace kestrova;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2 || args[1].startsWith(QLatin1Char('-'))) {
        err << "Folosire: kestrova-initdb DOSAR\n"
               "Creeaza baza de date noua Kestrova105.mdb in DOSAR.\n";
        return 2;
    }
    CaleAplicatie = QCoreApplication::applicationDirPath();
    // Messages of the upgrade go to the console, not to message boxes.
    auto mesaje = std::make_unique<ScriptedUi>();
    ScriptedUi* ecran = mesaje.get();
    setUi(std::move(mesaje));
    // A run killed half-way left its unfinished database (and its journal)
    // under a temporary name. While this run holds the folder no other run
    // works there, so whatever such file is there is a leftover.
    const FisierTinut folder(args[1]);
    if (folder.tinut()) {
        const QDir dir(args[1]);
        for (const QString& f : dir.entryList({QStringLiteral("Kestrova105-noua-*.tmp"),
                                               QStringLiteral("Kestrova105-noua-*.tmp-journal")},
                                              QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(f));
    }
    std::function<void()> dupaTabele;
#ifdef KESTROVA_TEST_BUILD
    // The tests' build only (kestrova-initdb-test): with KESTROVA_PAUZA_INITDB
    // naming a file, the build writes that file once the tables exist and
    // waits there (at most five minutes) to be stopped half-way.
    if (const QString semnal = qEnvironmentVariable("KESTROVA_PAUZA_INITDB"); !semnal.isEmpty())
        dupaTabele = [semnal] {
            QFile f(semnal);
            if (f.open(QIODevice::WriteOnly))
                f.close();
            QThread::sleep(300);
        };
#endif
    int rezultat = 0;
    try {
        const QString cale = CreeazaBazaNoua(args[1], {}, dupaTabele);
        out << "Baza de date a fost creata: " << cale << "\n";
        // The document templates beside the program go with the database.
        for (const QString& e : CopiazaSabloane(args[1])) {
            err << "Eroare: " << e << "\n";
            rezultat = 1;
        }
    } catch (const DbError& e) {
        err << "Eroare: " << e.description() << "\n";
        rezultat = 1;
    }
    for (const QString& m : ecran->messages())
        err << m << "\n";
    return rezultat;
}
