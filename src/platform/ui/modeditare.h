#pragma once
// What an editor was opened for: a new record, or a change of the record its
// opener names. A list window that has no editor open holds no mode
// (std::optional<ModEditare> left empty).

#include <cstdint>

namespace kestrova {

enum class ModEditare : std::uint8_t { Adaugare, Modificare };

} // namespace kestrova
