#include "webform/updater.h"

namespace kestrova::Updater {

void PornireActualizare()
{
}

} // namespace kestrova::Updater
