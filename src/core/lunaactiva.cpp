/*
 * Keeps the working month in one variable, which SchimbaLunaActiva changes only after the settings
 * file is written, and looks up payment months in StatePlata.
 */
#include "core/lunaactiva.h"

#include "core/globals.h"
#include "platform/ini/fileinihelper.h"

namespace kestrova {

namespace {
LunaAn lunaInUz;
} // namespace

const LunaAn& lunaActiva()
{
    return lunaInUz;
}

LunaAn& lunaActivaInMemorie()
{
    return lunaInUz;
}

bool SchimbaLunaActiva(std::uint8_t luna, std::int16_t an, QString* motiv)
{
    const bool scris =
        FileIniHelper().WriteIni(CaleSetari(),
                                 {{QStringLiteral("Setari"), QStringLiteral("LunaSetata"), QString::number(luna)},
                                  {QStringLiteral("Setari"), QStringLiteral("AnSetat"), QString::number(an)}},
                                 motiv)
        != 0;
    // File first, memory second: after a failed write lunaActiva() still returns the earlier
    // month.
    if (scris)
        lunaInUz = {luna, an};
    return scris;
}

bool ExistaLunaPlata(Database& db, double an, double luna)
{
    return db.first(QStringLiteral("SELECT 1 FROM StatePlata WHERE An = ? AND Luna = ?"), {an, luna}).has_value();
}

} // namespace kestrova
