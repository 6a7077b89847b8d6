#include "platform/ui/redamemoria.h"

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
