#include "core/praguri.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"

namespace kestrova::Functii {

QString PraguriVenit()
{
    const auto rand = BD().first(QStringLiteral("SELECT Continut AS Praguri FROM DateGen WHERE Denumire = 'PRAGURI_VENIT'"));
    auto eroare = [](const char* text) {
        ui().message(QString::fromLatin1(text), MsgIcon::Critical, QStringLiteral("Eroare"));
        return QString();
    };
    if (!rand)
        return eroare("PRAGURI_VENIT nu exista!");
    const QString praguri = rand->text(QStringLiteral("Praguri"));
    if (praguri.trimmed().isEmpty())
        return eroare("Nu sunt definite praguri venit!");
    if (!praguri.contains(QLatin1Char('|')))
        return eroare("Format praguri gresit!");
    return praguri;
}

} // namespace kestrova::Functii
