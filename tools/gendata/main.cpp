// kestrova-gendata FOLDER FAMILIES: creates a new database "Kestrova105.mdb"
// in FOLDER and fills it with a realistic register of FAMILIES families (one
// application each), for trying out and measuring the program. An existing
// database is never touched.

#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "gendata/registru.h"
#include "platform/db/database.h"
#include "scriptedui/scriptedui.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace kestrova;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments();
    bool ok = false;
    const int familii = args.size() == 3 ? args[2].toInt(&ok) : 0;
    if (!ok || familii < 1 || args[1].startsWith(QLatin1Char('-'))) {
        err << "Folosire: kestrova-gendata DOSAR FAMILII\n"
               "Creeaza in DOSAR o baza de date noua Kestrova105.mdb cu FAMILII familii (cate o cerere fiecare).\n";
        return 2;
    }
    CaleAplicatie = QCoreApplication::applicationDirPath();
    InitLuni();
    // Messages of the upgrade go to the console, not to message boxes.
    auto mesaje = std::make_unique<ScriptedUi>();
    ScriptedUi* ecran = mesaje.get();
    setUi(std::move(mesaje));
    int rezultat = 0;
    try {
        QElapsedTimer ceas;
        ceas.start();
        gendata::Optiuni o;
        o.familii = familii;
        gendata::Rezumat r;
        const QString cale = gendata::CreeazaRegistru(args[1], o, &r);
        out << "Baza de date a fost creata: " << cale << "\n"
            << r.familii << " familii si cereri, " << r.persoane << " persoane, " << r.venituri << " venituri, "
            << r.anchete << " anchete, " << r.dispozitii << " dispozitii, " << r.adeverinte << " adeverinte ("
            << ceas.elapsed() / 1000.0 << " s)\n";
        // A trial register is a database folder like any other: it gets the
        // document templates too.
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
