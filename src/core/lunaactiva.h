#pragma once
// The active month and year ([Setari] LunaSetata, AnSetat): the one working
// month the windows, the status bar and the templates use. As the clerk types
// them, a month that becomes active must be one of the payment months
// (StatePlata).

#include "platform/db/database.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kestrova {

struct LunaAn {
    std::uint8_t Luna = 0; // 1 to 12; 0 before the start-up reads the settings
    std::int16_t An = 0;
};

// The active month, read at start-up by CitesteSetari.
const LunaAn& lunaActiva();
// The active month changed in memory only, with no file behind: the start-up
// and tests. Windows go through SchimbaLunaActiva.
LunaAn& lunaActivaInMemorie();
// Saves luna/an in the settings file and makes it the active month. Returns
// false when the file could not be written: the month the file holds stays
// active, and `motiv`, when given, gets why (for MesajNescris).
bool SchimbaLunaActiva(std::uint8_t luna, std::int16_t an, QString* motiv = nullptr);

// Whether StatePlata holds the month of the year. A fraction matches no row.
bool ExistaLunaPlata(Database& db, double an, double luna);

} // namespace kestrova
