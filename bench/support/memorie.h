#pragma once
// The benchmark process's own memory, from /proc/self.

namespace kestrova::bench {

// The resident size in MB: now, and its highest since the last resetVarf().
struct Memorie {
    double acum = 0, varf = 0;
};

Memorie memorie();

// Starts the highest resident size afresh from the present one.
void resetVarf();

} // namespace kestrova::bench
