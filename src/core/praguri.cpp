/*
 * Fetches the stored income thresholds, tells the clerk when they are missing, blank or without a
 * bar, and otherwise hands back the text as it was read.
 */
#include "core/praguri.h"

#include "core/functii.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

namespace kestrova::Functii {

StarePraguri VerificaPraguri(const QString& text)
{
    if (text.trimmed().isEmpty())
        return StarePraguri::Goale;
    if (!text.contains(QLatin1Char('|')))
        return StarePraguri::FaraBara;
    return ImpartePraguri(text).ok ? StarePraguri::Valide : StarePraguri::NuSuntNumere;
}

QString PraguriVenit()
{
    const auto rand = BD().first(QStringLiteral("SELECT Continut AS Praguri FROM DateGen WHERE Denumire = 'PRAGURI_VENIT'"));
    // Shows the message and yields an empty text, so one return statement covers each refusal.
    auto eroare = [](const char* text) {
        ui().message(QString::fromLatin1(text), MsgIcon::Critical, QStringLiteral("Eroare"));
        return QString();
    };
    if (!rand)
        return eroare("PRAGURI_VENIT nu exista!");
    const QString praguri = rand->text(QStringLiteral("Praguri"));
    switch (VerificaPraguri(praguri)) {
    case StarePraguri::Goale:
        return eroare("Nu sunt definite praguri venit!");
    case StarePraguri::FaraBara:
        return eroare("Format praguri gresit!");
    // Pieces that are not numbers, as in "a|b", pass here without a message.
    case StarePraguri::Valide:
    case StarePraguri::NuSuntNumere:
        break;
    }
    return praguri;
}

} // namespace kestrova::Functii
