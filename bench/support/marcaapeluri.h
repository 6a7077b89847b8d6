#pragma once
// The file calls of what it spans, found between two marks in a trace of
// the system calls (strace -f -y): a call the trace shows as
// access("/kestrova-bench-marca/inceput") and one as .../sfarsit. They ask
// for a path that is not there, so they cost a system call each and change
// nothing.

#include <unistd.h>

namespace kestrova::bench {

class MarcaApeluri {
public:
    MarcaApeluri() { ::access("/kestrova-bench-marca/inceput", F_OK); }
    ~MarcaApeluri() { ::access("/kestrova-bench-marca/sfarsit", F_OK); }
    MarcaApeluri(const MarcaApeluri&) = delete;
    MarcaApeluri& operator=(const MarcaApeluri&) = delete;
};

} // namespace kestrova::bench
