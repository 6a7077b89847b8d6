// kestrova-gendata FOLDER FAMILIES: creates a new database "Kestrova105.mdb"
// in FOLDER and fills it with a realistic register of FAMILIES families (one
// application each), for trying out and measuring the program. An existing
// database is never touched.
//
// kestrova-gendata --incalzire FOLDER N: creates the heating-aid database
// "Incalzire.db" in FOLDER with N applications.

#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "gendata/incalzire.h"
#include "gendata/registru.h"
#include "platform/db/database.h"
#include "scriptedui/scriptedui.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

using namespace kestrova;

namespace {

int Incalzire(const QStringList& args, QTextStream& out, QTextStream& err)
{
    bool ok = false;
    const int cereri = args.size() == 4 ? args[3].toInt(&ok) : 0;
    if (!ok || cereri < 1 || args[2].startsWith(QLatin1Char('-'))) {
        err << "Folosire: kestrova-gendata --incalzire DOSAR CERERI\n"
               "Creeaza in DOSAR baza de date a ajutoarelor de incalzire Incalzire.db cu CERERI cereri.\n";
        return 2;
    }
    try {
        QDir().mkpath(args[2]);
        gendata::OptiuniIncalzire o;
        o.cereri = cereri;
        gendata::RezumatIncalzire r;
        const QString cale = gendata::CreeazaIncalzire(args[2], o, &r);
        out << "Baza de date a fost creata: " << cale << "\n"
            << r.lemne << " cereri lemne, " << r.gazIndividual << " gaz individual, " << r.gazColectiv
            << " gaz colectiv, " << r.arhivate << " arhivate in " << r.centralizatoare << " centralizatoare\n";
    } catch (const DbError& e) {
        err << "Eroare: " << e.description() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 2 && args[1] == QLatin1String("--incalzire"))
        return Incalzire(args, out, err);
    bool ok = false;
    const int familii = args.size() == 3 ? args[2].toInt(&ok) : 0;
    if (!ok || familii < 1 || args[1].startsWith(QLatin1Char('-'))) {
        err << "Folosire: kestrova-gendata DOSAR FAMILII\n"
               "Creeaza in DOSAR o baza de date noua Kestrova105.mdb cu FAMILII familii (cate o cerere fiecare).\n"
               "         kestrova-gendata --incalzire DOSAR CERERI\n"
               "Creeaza in DOSAR baza de date a ajutoarelor de incalzire Incalzire.db cu CERERI cereri.\n";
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
