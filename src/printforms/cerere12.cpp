#include "printforms/cerere12.h"

#include "core/functii.h"
#include "printforms/formular.h"

#include <vector>

namespace kestrova::Cerere12 {

double OrigineX = 25;
double OrigineY = 25;

void ScrieInCasute(PageCanvas& tinta, const QString& text, double x, double y, double pas, bool directie)
{
    if (text.isEmpty())
        return;
    std::vector<QString> c;
    Functii::SirInVector(text, c);
    const int n = static_cast<int>(c.size());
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

} // namespace kestrova::Cerere12
