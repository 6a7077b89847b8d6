#pragma once
// Gives back to the system the memory a large piece of work let go (an
// import, an export, a closed preview): glibc keeps the freed blocks of a
// large run in the process otherwise, and a clerk's PC has little to spare.

namespace kestrova {

void RedaMemoria();

} // namespace kestrova
