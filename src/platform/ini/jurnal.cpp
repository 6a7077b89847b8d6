/*
 * Logs failure texts as warnings in one Qt category, unquoted.
 */
#include "platform/ini/jurnal.h"

namespace kestrova {

Q_LOGGING_CATEGORY(JurnalErori, "kestrova.erori")

void JurnalizeazaEroare(const QString& text)
{
    qCWarning(JurnalErori).noquote() << text;
}

} // namespace kestrova
