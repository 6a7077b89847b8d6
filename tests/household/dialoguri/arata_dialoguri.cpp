// Opens one household dialog over a fresh database and a filled working set,
// to look at it: arata_dialoguri locuinta|acte|motiv|venituri|bife|membrii2|membru|copil
// (membru: the member editor on an adult; copil: on a child whose school
// situation is a code its list does not hold)
// (arata_dialoguri bife FILE.pdf writes the A4 goods list instead).
#include "core/bd/bazanoua.h"
#include "household/frmaddacte.h"
#include "household/frmaddlocuinta.h"
#include "household/frmaddmembrii2.h"
#include "household/frmaddmembru.h"
#include "household/frmaddvenituri.h"
#include "household/frmbife.h"
#include "household/frmmotiv.h"
#include "household/workingset.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <iostream>

using namespace kestrova;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString ce = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("locuinta");
    QTemporaryDir dir;
    ScopedBD bd(CreeazaBazaNoua(dir.path()));
    SetLucruCerere set;
    set.LocuinteCerere[0] = {1, true};
    set.LocuinteCerere[2] = {3, true};
    set.LocuintaCerere = {3, 1, 1, 1, 1, 1, true, QStringLiteral("Asigurari Generale SA"), QStringLiteral("PAD123456"),
                          QDate(2024, 1, 15), QDate(), true};
    set.ActeBife = QStringLiteral("1101");
    set.Bife = QStringLiteral("0010000000");
    set.BifeValori[0] = Currency::fromRaw(15000);
    set.BifeValori[20] = Currency::fromLei(2);
    set.VenituriCerere[3] = Currency::fromRaw(25005000);
    set.VenituriCerere[77] = Currency::fromLei(100);
    MembruCerere m;
    m.Nume = QStringLiteral("Popescu");
    m.Prenume = QStringLiteral("Ion");
    m.CNP = QStringLiteral("1850305400011");
    m.RudenieID = 1;
    m.TipAct = 1;
    m.CetatenieID = 1;
    m.ResedintaID = 1;
    m.StCivila = 2;
    m.Studii = 2;
    m.OcupatieID = 5;
    m.StareMembru = 1;
    set.MembriCerere.push_back(m);
    MembruCerere copil = m;
    copil.Prenume = QStringLiteral("Ana");
    copil.CNP = QStringLiteral("6100415400012");
    copil.RudenieID = 3;
    copil.Studii = 9;
    copil.OcupatieID = 0;
    copil.Data18Ani = QDate(2028, 4, 15);
    copil.Motiv = QStringLiteral("implinirea varstei de 18 ani");
    set.MembriCerere.push_back(copil);

    std::unique_ptr<QDialog> d;
    if (ce == u"locuinta")
        d = std::make_unique<frmAddLocuinta>(set);
    else if (ce == u"acte")
        d = std::make_unique<frmAddActe>(set);
    else if (ce == u"motiv")
        d = std::make_unique<frmMotiv>(set, 0);
    else if (ce == u"membru")
        d = std::make_unique<frmAddMembru>(set, ModEditare::Modificare, 0);
    else if (ce == u"copil")
        d = std::make_unique<frmAddMembru>(set, ModEditare::Modificare, 1);
    else if (ce == u"venituri")
        d = std::make_unique<frmAddVenituri>(set);
    else if (ce == u"bife" && argc > 2) {
        // The A4 print into a PDF file instead of the window.
        frmBife b(set);
        b.FormatTiparire();
        const bool ok = b.grid->ExportPdf(QString::fromLocal8Bit(argv[2]));
        b.FormatEcran();
        return ok ? 0 : 1;
    } else if (ce == u"bife")
        d = std::make_unique<frmBife>(set);
    else
        d = std::make_unique<frmAddMembrii2>(ModEditare::Adaugare, 0, 0);
    const int r = d->exec();
    std::cout << (r == QDialog::Accepted ? "OK" : "Cancel") << std::endl;
    return 0;
}
