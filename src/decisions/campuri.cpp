/*
 * Turns what the clerk typed into numbers, ranges and years, and fills the months list. The
 * readers raise no error: a text they can't read becomes 0, so a check has to come first.
 */
#include "decisions/campuri.h"

#include "core/functii.h"
#include "core/globals.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/numartastat.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace kestrova::decizii {

Currency ValoareNumerica(const QString& text)
{
    return CitesteNumar(text, FormatNumar{4, true}).valoare.value_or(Currency());
}

qint32 ValoareIntreaga(const QString& text)
{
    const qint64 v = CitesteNumar(text, FormatNumar{0, true}).intreg();
    // Clamped before the cast: 3000000000 becomes 2147483647, where a bare cast would wrap to a
    // negative number.
    return static_cast<qint32>(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

Interval IntervalTastat(const QString& min, const QString& max)
{
    return {min.trimmed().isEmpty() ? std::numeric_limits<qint32>::min() : ValoareIntreaga(min),
            max.trimmed().isEmpty() ? std::numeric_limits<qint32>::max() : ValoareIntreaga(max)};
}

int AnPatruCifre(int an)
{
    // Other values come back unchanged, negative ones included: 24 gives 2024, 150 stays 150.
    if (an >= 0 && an <= 29)
        return 2000 + an;
    if (an >= 30 && an <= 99)
        return 1900 + an;
    return an;
}

void IncarcaLuni(ListaCodata* lista)
{
    lista->clear();
    for (int luna = 1; luna <= 12; ++luna)
        lista->adauga(luna, NumeLuni[static_cast<std::size_t>(luna)]);
    lista->alege(-1);
}


} // namespace kestrova::decizii
