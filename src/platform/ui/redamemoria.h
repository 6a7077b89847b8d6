#pragma once
// Gives back to the system the memory a large piece of work let go (an
// import, an export, a closed preview): glibc keeps the freed blocks of a
// large run in the process otherwise, and a clerk's PC has little to spare.

namespace kestrova {

void RedaMemoria();

// Gives back what a piece of work freed (RedaMemoria) when it goes, however
// the work ends: a return, "Renunt", an error. Made before the work's own
// values, it goes after them.
class RedaLaSfarsit {
public:
    RedaLaSfarsit() = default;
    ~RedaLaSfarsit() { RedaMemoria(); }
    RedaLaSfarsit(const RedaLaSfarsit&) = delete;
    RedaLaSfarsit& operator=(const RedaLaSfarsit&) = delete;
};

// While it lives, the memory a long run of alike steps frees (the buffers of
// each page of a PDF of thousands of pages) stays in the process for the
// next step: glibc would otherwise hand the top of its heap back to the
// system after every page and have the kernel map it in again for the next
// (three system calls and the faults of every page). At its end what was
// freed is given back at once (RedaMemoria) and glibc's own limits are set
// again.
class PastreazaMemoria {
public:
    PastreazaMemoria();
    ~PastreazaMemoria();
    PastreazaMemoria(const PastreazaMemoria&) = delete;
    PastreazaMemoria& operator=(const PastreazaMemoria&) = delete;
};

} // namespace kestrova
