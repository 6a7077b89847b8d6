/*
 * Picks between the caller's date and the context's Azi, so printing stays on one fixed day.
 */
#include "printforms/datatiparita.h"

#include "printforms/formular.h"

namespace kestrova {

QString TextDataTiparita(const ContextTiparire& ctx, const QDate& dataCerere)
{
    if (ctx.DataCerereTiparita == 2)
        return TextData(dataCerere);
    if (ctx.DataCerereTiparita == 3)
        return TextData(ctx.Azi);
    return {};
}

} // namespace kestrova
