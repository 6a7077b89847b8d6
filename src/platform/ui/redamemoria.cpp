#include "platform/ui/redamemoria.h"

#include <cstdlib> // defines __GLIBC__ on glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kestrova {

void RedaMemoria()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace kestrova
