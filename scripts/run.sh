#!/usr/bin/env bash
# Installs what is missing, builds, creates a new database beside the
# program when there is none, and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" -DKESTROVA_TESTS=OFF
bin=${KESTROVA_BUILD_DIR:-$root/build}/bin
if [ ! -f "$bin/Kestrova105.mdb" ] && [ -x "$bin/kestrova-initdb" ]; then
  "$bin/kestrova-initdb" "$bin"
fi
cd "$bin"
exec ./Kestrova105 "$@"
