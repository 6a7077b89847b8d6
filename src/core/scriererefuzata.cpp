#include "core/scriererefuzata.h"

#include "platform/db/database.h"
#include "platform/db/identitate.h"
#include "platform/ui/ui.h"

namespace kestrova {

bool ScriereRefuzata(const Database& db)
{
    if (db.damaged()) {
        ui().message(TextBazaDeteriorata(db), MsgIcon::Critical);
        return true;
    }
    if (const std::optional<QString> motiv = MotivNescriere(db.file())) {
        ui().message(TextNescriere(db.file(), *motiv), MsgIcon::Critical);
        return true;
    }
    return false;
}

bool ScriereRefuzata()
{
    return ScriereRefuzata(BD());
}

} // namespace kestrova
