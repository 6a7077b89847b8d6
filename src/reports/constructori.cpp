#include "reports/raport.h"

namespace kestrova::rapoarte {

// The report types and their builders; filled as the reports are built.
Constructor ConstructorPentru(int)
{
    return {};
}

} // namespace kestrova::rapoarte
