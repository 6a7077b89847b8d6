#!/usr/bin/env bash
# The release check: builds the program and its tests with AddressSanitizer
# and UndefinedBehaviorSanitizer in a build folder of its own (build-asan by
# default, never the ordinary build folder) and runs the tests. Any report of
# either sanitizer fails the test that caused it.
#
#   scripts/sanitizers.sh [BUILD_FOLDER] [ferestre | TEST_PROGRAM...]
#
# Without test programs every test runs. "ferestre" runs the windows that are
# opened, typed into and closed most: the window kit, the application
# editor, the household dialogs, the reports windows and the print preview;
# only their programs are built. Test programs may also be named one by one
# (test_frmaddcerere test_dialoguri ...). JOBS=N sets the parallel jobs
# (default 3). Run from anywhere.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"
if [[ $# -gt 0 && "$1" != ferestre && "$1" != test_* ]]; then
  build="$1"
  shift
fi
if [[ "$(cd "$(dirname "$build")" 2>/dev/null && pwd)/$(basename "$build")" == "$root/build" ]]; then
  echo "The sanitizer build needs a folder of its own, not $root/build." >&2
  exit 2
fi
jobs="${JOBS:-3}"
programs=()
for p in "$@"; do
  if [[ "$p" == ferestre ]]; then
    programs+=(test_tastare test_kit test_ui test_limba test_grid
               test_frmaddcerere test_editoare_tastatura
               test_dialoguri test_acte test_editor_gospodarie test_membru
               test_frmrapoarte test_listamembrii)
  else
    programs+=("$p")
  fi
done

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROVA_TESTS=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" "${launcher[@]}" >/dev/null
ninja -C "$build" -j"$jobs" "${programs[@]}"

# Leak reports are off: Qt and the program's one database connection live
# until the process ends on purpose.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
cd "$build"
if [[ ${#programs[@]} -eq 0 ]]; then
  ctest -j"$jobs" --output-on-failure --timeout 900
  exit
fi
# The chosen programs, each run whole (every test in it), one after another.
export KESTROVA_DATA_DIR="$root/data"
failed=()
for p in "${programs[@]}"; do
  echo "== $p"
  if ! "$build/tests-bin/$p" --gtest_brief=1; then
    failed+=("$p")
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Failed under the sanitizers: ${failed[*]}" >&2
  exit 1
fi
echo "Clean under the sanitizers: ${programs[*]}"
