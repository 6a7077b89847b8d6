#include "core/asteptare.h"

#include <QApplication>
#include <optional>

#include "platform/db/database.h"
#include "platform/ui/ui.h"

namespace kestrova {

bool CuAsteptare(const std::function<bool()>& lucru)
{
    std::optional<DbError> eroare;
    bool ok = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ok = lucru();
    } catch (const DbError& e) {
        eroare = e;
    }
    QApplication::restoreOverrideCursor();
    if (eroare) {
        showError(eroare->number(), eroare->description());
        return false;
    }
    return ok;
}

}  // namespace kestrova
