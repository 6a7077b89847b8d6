/*
 * Finds out before a write whether the file can take it and tells the clerk when it cannot. The
 * shorter ScriereRefuzata forms end in the one that takes a wording function, where the message is
 * shown.
 */
#include "core/scriererefuzata.h"

#include "platform/db/database.h"
#include "platform/db/identitate.h"
#include "platform/ui/ui.h"

namespace kestrova {

std::optional<MotivRefuz> MotivRefuzScriere(const Database& db)
{
    // Damage is reported first and leaves nescriere empty, so a wording function must test
    // deteriorat before using it.
    if (db.damaged())
        return MotivRefuz{true, {}};
    if (std::optional<QString> motiv = MotivNescriere(db.file()))
        return MotivRefuz{false, std::move(*motiv)};
    return std::nullopt;
}

bool ScriereRefuzata(const Database& db, const std::function<QString(const MotivRefuz&)>& text)
{
    const std::optional<MotivRefuz> motiv = MotivRefuzScriere(db);
    if (!motiv)
        return false;
    ui().message(text(*motiv), MsgIcon::Critical);
    return true;
}

bool ScriereRefuzata(const Database& db)
{
    return ScriereRefuzata(db, [&db](const MotivRefuz& m) {
        return m.deteriorat ? TextBazaDeteriorata(db) : TextNescriere(db.file(), m.nescriere);
    });
}

bool ScriereRefuzata()
{
    return ScriereRefuzata(BD());
}

} // namespace kestrova
