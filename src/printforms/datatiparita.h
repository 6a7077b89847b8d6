#pragma once
// The date the printed forms show by the option DataCerereTiparita.

#include "printforms/contexttiparire.h"

#include <QDate>
#include <QString>

namespace kestrova {

// 2: the application's date, 3: the day of the printing, as "05-03-2013";
// any other option, or option 2 without an application date: the empty text.
QString TextDataTiparita(const ContextTiparire& ctx, const QDate& dataCerere);

} // namespace kestrova
