#!/usr/bin/env bash
# The release check: builds the program and its tests with AddressSanitizer
# and UndefinedBehaviorSanitizer in a build folder of its own (build-asan by
# default) and runs every test. Any report of either sanitizer fails the
# test that caused it. Run from anywhere: scripts/sanitizers.sh [BUILD_FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-asan}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROVA_TESTS=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
ninja -C "$build" -j"${JOBS:-4}"
cd "$build"
# Leak reports are off: Qt and the program's one database connection live
# until the process ends on purpose.
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
QT_QPA_PLATFORM=offscreen ctest -j"${JOBS:-4}" --output-on-failure --timeout 900
