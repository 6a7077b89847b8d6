#include "printforms/cerere12.h"

#include "core/functii.h"
#include "printforms/formular.h"

#include <algorithm>
#include <vector>

namespace kestrova::Cerere12 {


void ScrieInCasute(PageCanvas& tinta, const QString& text, double x, double y, double pas, bool directie, int casute)
{
    if (text.isEmpty())
        return;
    std::vector<QString> c;
    Functii::SirInVector(text, c);
    const int n = static_cast<int>(c.size());
    if (casute > 0 && n > casute) {
        // The row spans the same millimetres as before; the n characters
        // share it: evenly while each fits its share, otherwise as a run of
        // text, smaller when it is still longer than the row. A character
        // stands up to half a box right of its box's left edge: the run ends
        // that much before the row's far end.
        const double inceput = directie ? x - (casute - 1) * pas : x;
        const double latime = pas * casute - pas / 2;
        const double p = latime / n;
        const double marime = tinta.FontSize;
        double celMaiLat = 0;
        for (const QString& ch : c)
            celMaiLat = std::max(celMaiLat, tinta.TextWidth(ch));
        if (celMaiLat <= 0.9 * p) {
            for (int i = 0; i < n; ++i) {
                tinta.CurrentX = inceput + i * p;
                tinta.CurrentY = y;
                tinta.Print(c[static_cast<std::size_t>(i)]);
            }
        } else {
            // Smaller, on the same base line.
            const double inaltime = tinta.TextHeight();
            tinta.FontSize = marime * std::min(1.0, latime / tinta.TextWidth(text));
            const double sus = y + 0.8 * (inaltime - tinta.TextHeight());
            double cx = inceput;
            for (const QString& ch : c) {
                tinta.CurrentX = cx;
                tinta.CurrentY = sus;
                tinta.Print(ch);
                cx += tinta.TextWidth(ch);
            }
        }
        tinta.FontSize = marime;
        return;
    }
    if (!directie) {
        for (int i = 0; i < n; ++i) {
            tinta.CurrentX = x + i * pas;
            tinta.CurrentY = y;
            tinta.Print(c[static_cast<std::size_t>(i)]);
        }
    } else {
        for (int i = n - 1; i >= 0; --i) {
            tinta.CurrentX = x - i * pas;
            tinta.CurrentY = y;
            tinta.Print(c[static_cast<std::size_t>(n - 1 - i)]);
        }
    }
}

void Bifeaza(PageCanvas& tinta, double x, double y)
{
    ScrieInCasute(tinta, QStringLiteral("X"), x, y, 0, false);
}

bool BifeazaCod(PageCanvas& tinta, double x, double y, qint64 cod, std::initializer_list<LocCod> locuri)
{
    for (const LocCod& l : locuri)
        if (l.cod == cod) {
            Bifeaza(tinta, x + l.dx, y + l.dy);
            return true;
        }
    return false;
}

} // namespace kestrova::Cerere12
