/*
 * Opens a grid template into the report's sheet after trying it out on a separate one. The steps
 * run from finding the file, through reading it and checking its size, to loading it; the first
 * that fails logs its reason where there is one to log, tells the clerk and returns false.
 */
#include "reports/sablongrila.h"

#include "platform/ini/jurnal.h"
#include "platform/ini/sablonlipsa.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFile>

namespace kestrova::rapoarte {

bool DeschideSablonGrila(grid::Sheet& foaie, const QString& cale, const FormaSablon& forma)
{
    const QString nefacut = QStringLiteral("raportul nu s-a facut");
    const QString gasit = grid::Sheet::FoundPath(cale);
    if (gasit.isEmpty()) {
        ui().message(MesajSablonLipsa(QDir::toNativeSeparators(cale), nefacut, {}));
        return false;
    }
    const QString nume = QDir::toNativeSeparators(gasit);
    // Opening the file directly first separates one that cannot be read from one whose content is
    // wrong, and gives the system's reason for the log. The handle is closed when this statement
    // ends, before the sheet opens the file.
    if (QFile f(gasit); !f.open(QIODevice::ReadOnly)) {
        JurnalizeazaEroare(gasit + QStringLiteral(": ") + f.errorString());
        ui().message(MesajSablonDeteriorat(nume, QStringLiteral("nu poate fi citit"), nefacut, {}));
        return false;
    }
    // Read whole into a sheet of its own first: the report's sheet changes
    // only for a template it can use.
    grid::Sheet proba;
    QString defect;
    // Each branch is reached only if the earlier checks passed, so the report's sheet is opened
    // last and `defect` stays empty only on full success.
    if (!proba.OpenFile(gasit)) {
        JurnalizeazaEroare(proba.LastError());
        defect = QStringLiteral("nu este o grila intreaga");
    } else if (proba.Rows() < forma.randuri || proba.Cols() < forma.coloane) {
        JurnalizeazaEroare(QStringLiteral("%1: %2 x %3, the report needs %4 x %5")
                               .arg(gasit)
                               .arg(proba.Rows())
                               .arg(proba.Cols())
                               .arg(forma.randuri)
                               .arg(forma.coloane));
        defect = QStringLiteral("nu are toate randurile si coloanele raportului");
    } else if (!foaie.OpenFile(gasit)) {
        JurnalizeazaEroare(foaie.LastError());
        defect = QStringLiteral("nu este o grila intreaga");
    }
    if (defect.isEmpty())
        return true;
    ui().message(MesajSablonDeteriorat(nume, QStringLiteral("este deteriorat (") + defect + u')', nefacut, {}));
    return false;
}

} // namespace kestrova::rapoarte
