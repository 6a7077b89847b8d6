#include "printforms/cerere12.h"

#include "core/functii.h"
#include "printforms/formular.h"
#include "printforms/suma.h"

#include <algorithm>
#include <vector>

namespace kestrova::Cerere12 {


void ScrieInCasute(PageCanvas& tinta, const QString& text, double x, double y, double pas, bool directie, int casute,
                   double decalaj)
{
    if (text.isEmpty())
        return;
    std::vector<QString> c;
    Functii::SirInVector(text, c);
    const int n = static_cast<int>(c.size());
    // The forms' boxes are 4.5 mm; a smaller pitch writes characters on a dotted line.
    const bool casuteReale = pas >= 4.5 - 1e-9;
    if (casute > 0 && n > casute && !casuteReale) {
        // On a dotted line: one run over the row's length, smaller when it is
        // longer, on the same base line. A character stands up to half a
        // place right of its place's start: the run ends that much before.
        const double inceput = directie ? x - (casute - 1) * pas : x;
        const double latime = pas * casute - pas / 2;
        const double marime = tinta.FontSize;
        const double inaltime = tinta.TextHeight();
        tinta.FontSize = marime * std::min(1.0, latime / tinta.TextWidth(text));
        tinta.CurrentX = inceput;
        tinta.CurrentY = y + 0.8 * (inaltime - tinta.TextHeight());
        tinta.Print(text);
        tinta.FontSize = marime;
        return;
    }
    if (casute > 0 && n > casute) {
        // The row keeps its boxes; the n characters share them, a few to a
        // box, each box's share in the middle of its box, all in the size
        // the widest share allows, on the same base line.
        const double inceput = (directie ? x - (casute - 1) * pas : x) - decalaj;
        const double marime = tinta.FontSize;
        const double inaltime = tinta.TextHeight();
        const std::vector<QString> grupe = GrupePeCasute(c, casute, false);
        MicsoreazaPentruGrupe(tinta, grupe, pas - 2 * SpatiuCasuta, marime);
        const double sus = y + 0.8 * (inaltime - tinta.TextHeight());
        for (std::size_t i = 0; i < grupe.size(); ++i) {
            tinta.CurrentX = inceput + (static_cast<double>(i) + 0.5) * pas - tinta.TextWidth(grupe[i]) / 2;
            tinta.CurrentY = sus;
            tinta.Print(grupe[i]);
        }
        tinta.FontSize = marime;
        return;
    }
    // In a row of boxes a letter wider than what its box leaves right of it
    // makes the row a little smaller, on the same base line.
    const double marime = tinta.FontSize;
    double sus = y;
    if (casute > 0 && casuteReale) {
        double celMaiLat = 0;
        for (const QString& ch : c)
            celMaiLat = std::max(celMaiLat, tinta.TextWidth(ch));
        const double libera = pas - decalaj - SpatiuCasuta;
        if (celMaiLat > libera) {
            const double inaltime = tinta.TextHeight();
            tinta.FontSize = marime * libera / celMaiLat;
            sus = y + 0.8 * (inaltime - tinta.TextHeight());
        }
    }
    if (!directie) {
        for (int i = 0; i < n; ++i) {
            tinta.CurrentX = x + i * pas;
            tinta.CurrentY = sus;
            tinta.Print(c[static_cast<std::size_t>(i)]);
        }
    } else {
        for (int i = n - 1; i >= 0; --i) {
            tinta.CurrentX = x - i * pas;
            tinta.CurrentY = sus;
            tinta.Print(c[static_cast<std::size_t>(n - 1 - i)]);
        }
    }
    tinta.FontSize = marime;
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
