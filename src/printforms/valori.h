#pragma once
// A stored value as the forms write it: a text as it stands, a number
// without grouping or trailing zeros, an amount as TextSuma gives it;
// Null is the empty text.

#include "platform/db/database.h"

namespace kestrova {

QString TextCamp(const Row& rand, const QString& coloana);

} // namespace kestrova
