// A name server that never answers, for the names under NumeMut: the
// system's getaddrinfo put aside for them, which waits as a resolver with no
// answer waits (here 30 s) and then gives up; every other name is resolved as
// usual. Linked into a test program it stands in for libc's getaddrinfo for
// the whole process, libcurl's resolver thread included; built as a shared
// library it does the same for a program started with LD_PRELOAD naming it.

#include <dlfcn.h>
#include <netdb.h>
#include <strings.h>

#include <cstring>
#include <ctime>

namespace {

// The names that never get an answer: anything under this suffix.
constexpr char NumeMut[] = ".nu-raspunde.invalid";
constexpr int AsteptareSecunde = 30;

bool FaraRaspuns(const char* nume)
{
    if (!nume)
        return false;
    const std::size_t n = std::strlen(nume);
    const std::size_t s = sizeof NumeMut - 1;
    return n >= s && strcasecmp(nume + n - s, NumeMut) == 0;
}

using GetAddrInfo = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);

} // namespace

extern "C" int getaddrinfo(const char* nume, const char* serviciu, const struct addrinfo* indicii,
                           struct addrinfo** rezultat)
{
    if (FaraRaspuns(nume)) {
        timespec rest{AsteptareSecunde, 0};
        while (nanosleep(&rest, &rest) != 0) {
        }
        return EAI_AGAIN;
    }
    static const auto sistem = reinterpret_cast<GetAddrInfo>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return sistem ? sistem(nume, serviciu, indicii, rezultat) : EAI_SYSTEM;
}
