#pragma once
// A count and its noun as Romanian says them in a message.

#include <QString>

namespace kestrova {

// `n` and its noun: "1 familie", "3 familii", "20 de familii" (from 20 on,
// unless the last two digits are 1 to 19), "0 familii".
QString Numarat(qint64 n, const QString& unu, const QString& multe);

} // namespace kestrova
