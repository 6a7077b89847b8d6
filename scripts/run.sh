#!/usr/bin/env bash
# Installs what is missing, builds and starts the program. On the very first
# run (no settings file "setari105.ini" beside the program yet) a new, empty
# database is created beside the program; after that a missing database gets
# the program's own question, never a new empty register.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" -DKESTROVA_TESTS=OFF
bin=${KESTROVA_BUILD_DIR:-$root/build}/bin
if [ ! -f "$bin/setari105.ini" ] && [ ! -e "$bin/Kestrova105.mdb" ] && [ -x "$bin/kestrova-initdb" ]; then
  "$bin/kestrova-initdb" "$bin"
fi
cd "$bin"
exec ./Kestrova105 "$@"
