#pragma once
// Small pieces shared by the decision and inquiry windows: reading the number
// a field holds, the months list, the date text and the field filters.

#include "platform/currency/currency.h"

#include <QDate>
#include <QString>
#include <cstdint>

class QLineEdit;

namespace kestrova {
class ListaCodata;
}

namespace kestrova::decizii {

// The number a text holds, read whole (CitesteNumar: "12,5" and "12.5" both
// give 12.5); an empty text, or one that is not a single number ("12abc",
// "1.234,56"), gives 0. The editors refuse such a text before they read it.
Currency ValoareNumerica(const QString& text);
// The whole number a text holds, kept inside the 32-bit range; 0 for an empty
// text or one that is not a whole number ("48,5").
qint32 ValoareIntreaga(const QString& text);
// A range of whole numbers as typed in two fields: a blank field sets no
// bound (the lowest or highest 32-bit number).
struct Interval {
    qint32 min = 0;
    qint32 max = 0;
};
Interval IntervalTastat(const QString& min, const QString& max);
// The year as typed; 0 to 99 read by the two-digit rule (0-29: 2000-2029, 30-99: 1930-1999).
int AnPatruCifre(int an);

// Fills a list with the months 1 to 12 by name, the month as the code; no
// row chosen.
void IncarcaLuni(ListaCodata* lista);


} // namespace kestrova::decizii
