// A library that OpenSSL would load as a provider or an engine module, for
// the test that the environment's OpenSSL configuration loads nothing into
// the program: as it is loaded it writes the file KESTROVA_TEST_MODUL_INCARCAT
// names, which is all a test needs to see that it ran.

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void LaIncarcare()
{
    if (const char* fisier = std::getenv("KESTROVA_TEST_MODUL_INCARCAT")) {
        if (std::FILE* f = std::fopen(fisier, "a")) {
            std::fputs("incarcat\n", f);
            std::fclose(f);
        }
    }
}

} // namespace
