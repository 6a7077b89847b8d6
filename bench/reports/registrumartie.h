#pragma once
// The large register whose every application changed state in the working
// month, March 2024: a private copy of the cached register, every DataStare
// set to 15 March 2024, so that the annexes and the statement of the month
// list every application of their states.

#include "core/globals.h"
#include "gendata/registru.h"
#include "platform/db/database.h"
#include "reports/raport.h"

namespace kestrova::bench {

struct RegistruMartie : gendata::CopieRegistru {
    explicit RegistruMartie(int familii) : gendata::CopieRegistru(familii)
    {
        BD().exec(QStringLiteral("UPDATE Cereri SET DataStare = '2024-03-15'"));
    }
};

// The working month of that register, no order chosen.
inline rapoarte::OptiuniRaport OptiuniMartie()
{
    rapoarte::OptiuniRaport o;
    o.luna = 3;
    o.an = 2024;
    return o;
}

} // namespace kestrova::bench
