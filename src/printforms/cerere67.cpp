/*
 * Strokes the upright rules of an amount's digit boxes, in whatever pen its caller has set.
 */
#include "printforms/cerere67.h"

#include "printforms/cerere12.h"
#include "printforms/formular.h"

namespace kestrova::Cerere67 {


void DeseneazaCasuteSuma(PageCanvas& tinta, double x, double y1, double y2, int, int)
{
    for (int i = 0; i <= 5; ++i)
        tinta.Line(x + 5 * i, y1, x + 5 * i, y2);
}

} // namespace kestrova::Cerere67
