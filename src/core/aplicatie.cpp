/*
 * Passes Qt events through a guard that turns a database error or a currency overflow into a
 * message and a false result; exceptions of other types still propagate.
 */
#include "core/aplicatie.h"

#include "platform/currency/currency.h"
#include "platform/db/database.h"
#include "platform/ui/exceptie.h"
#include "platform/ui/ui.h"

namespace kestrova {

bool LivrareSigura(const std::function<bool()>& livrare)
{
    try {
        return livrare();
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    } catch (const CurrencyOverflow& e) {
        showError(6, TextExceptie(e));
    }
    return false;
}

bool Aplicatie::notify(QObject* receiver, QEvent* event)
{
    return LivrareSigura([&] { return QApplication::notify(receiver, event); });
}

} // namespace kestrova
