#include "platform/ui/redamemoria.h"

#include <cstdlib> // defines __GLIBC__ on glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kestrova {

namespace {
#ifdef __GLIBC__
// glibc's own limits: blocks from 128 KiB up are mapped on their own, and
// a free top of the heap above 128 KiB goes back to the system.
constexpr int kMapareImplicita = 128 * 1024;
constexpr int kTaiereImplicita = 128 * 1024;
// While a run lasts: blocks up to 64 MiB come from the heap, and its top
// stays however large.
constexpr int kMapareInLucru = 64 * 1024 * 1024;
constexpr int kTaiereInLucru = 1024 * 1024 * 1024;
int g_inLucru = 0; // nested runs: the outermost one sets the limits back
#endif
} // namespace

void RedaMemoria()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

PastreazaMemoria::PastreazaMemoria()
{
#ifdef __GLIBC__
    if (g_inLucru++ == 0) {
        mallopt(M_MMAP_THRESHOLD, kMapareInLucru);
        mallopt(M_TRIM_THRESHOLD, kTaiereInLucru);
    }
#endif
}

PastreazaMemoria::~PastreazaMemoria()
{
#ifdef __GLIBC__
    if (--g_inLucru == 0) {
        mallopt(M_MMAP_THRESHOLD, kMapareImplicita);
        mallopt(M_TRIM_THRESHOLD, kTaiereImplicita);
        RedaMemoria();
    }
#endif
}

} // namespace kestrova
