#pragma once

namespace kestrova::Updater {

// The self-update run at start-up. It checks the update server for a newer
// program and restarts into it; until that exchange is built it returns at once.
void PornireActualizare();

} // namespace kestrova::Updater
