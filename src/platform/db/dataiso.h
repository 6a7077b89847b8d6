#pragma once

#include <QtGlobal>
#include <array>
#include <optional>

namespace kestrova {

// Year, month and day of a text that starts in the stored form of a date,
// "YYYY-MM-DD", read at once without the general parser; nothing when it
// does not start in that form. Whether such a day exists is the caller's
// to ask. `t` holds at least `n` characters (char or char16_t).
template <typename Char>
std::optional<std::array<int, 3>> PartiDataIso(const Char* t, qsizetype n)
{
    if (n < 10 || t[4] != '-' || t[7] != '-')
        return std::nullopt;
    const auto cifre = [t](int de, int numar) {
        int valoare = 0;
        for (int i = de; i < de + numar; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            valoare = valoare * 10 + int(t[i] - '0');
        }
        return valoare;
    };
    const int an = cifre(0, 4), luna = cifre(5, 2), zi = cifre(8, 2);
    if (an < 0 || luna < 0 || zi < 0)
        return std::nullopt;
    return std::array<int, 3>{an, luna, zi};
}

} // namespace kestrova
