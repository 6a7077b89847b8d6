#include "household/workingset.h"

namespace kestrova {

void SetLucruCerere::Goleste()
{
    *this = SetLucruCerere{};
}

SetLucruCerere& SetLucru()
{
    static SetLucruCerere set;
    return set;
}

} // namespace kestrova
