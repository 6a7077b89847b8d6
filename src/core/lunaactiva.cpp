#include "core/lunaactiva.h"

namespace kestrova {

double NumarTastat(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    qsizetype j = i;
    while (j < text.size() && (text[j].isDigit() || text[j] == u'.'))
        ++j;
    bool ok = false;
    const double v = text.mid(i, j - i).toDouble(&ok);
    return ok ? v : 0.0;
}

bool ExistaLunaPlata(Database& db, double an, double luna)
{
    return db.first(QStringLiteral("SELECT 1 FROM StatePlata WHERE An = ? AND Luna = ?"), {an, luna}).has_value();
}

} // namespace kestrova
