/*
 * Joins a count to its noun, choosing among three forms.
 */
#include "platform/ui/numarat.h"

namespace kestrova {

QString Numarat(qint64 n, const QString& unu, const QString& multe)
{
    if (n == 1)
        return QStringLiteral("1 ") + unu;
    const qint64 ultimele = n % 100;
    // 119 leaves 19, so no "de"; 100 and 120 take it.
    const bool de = n >= 20 && (ultimele == 0 || ultimele >= 20);
    return QString::number(n) + (de ? QStringLiteral(" de ") : QStringLiteral(" ")) + multe;
}

} // namespace kestrova
