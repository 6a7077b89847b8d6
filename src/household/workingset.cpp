#include "household/workingset.h"

namespace kestrova {

void SetLucruCerere::Goleste()
{
    *this = SetLucruCerere{};
}

Currency SetLucruCerere::TotalVenituri(const std::array<Currency, NrVenituri>& venituri)
{
    Currency s;
    for (std::size_t i = 0; i + 1 < venituri.size(); ++i)
        s += venituri[i];
    return s;
}

SetLucruCerere& SetLucru()
{
    static SetLucruCerere set;
    return set;
}

} // namespace kestrova
