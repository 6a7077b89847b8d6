#include "core/scriererefuzata.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"

namespace kestrova {

bool ScriereRefuzata(const Database& db)
{
    if (!db.damaged())
        return false;
    ui().message(TextBazaDeteriorata(), MsgIcon::Critical);
    return true;
}

bool ScriereRefuzata()
{
    return ScriereRefuzata(BD());
}

} // namespace kestrova
