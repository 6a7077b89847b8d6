#include "reports/sablongrila.h"

#include "platform/ini/jurnal.h"
#include "platform/ui/ui.h"

#include <QDir>

namespace kestrova::rapoarte {

bool DeschideSablonGrila(grid::Sheet& foaie, const QString& cale, const QString& nume)
{
    if (foaie.OpenFile(cale))
        return true;
    if (!grid::Sheet::FileExists(cale)) {
        ui().message(QStringLiteral("Nu exista fisierul sablon '") + nume + QStringLiteral("'. Sunati la 0700-111222!"));
        return false;
    }
    JurnalizeazaEroare(foaie.LastError());
    ui().message(QStringLiteral("Fisierul sablon ") + QDir::toNativeSeparators(cale)
                 + QStringLiteral(" este deteriorat sau nu poate fi citit, asa ca raportul nu s-a facut. Reinstalati "
                                  "programul sau sunati la 0700-111222!"));
    return false;
}

} // namespace kestrova::rapoarte
