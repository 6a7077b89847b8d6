#!/usr/bin/env bash
# Runs every benchmark program of a build over the trial registers and keeps
# each program's figures as JSON: bench/toate.sh BUILD_DIR OUT_DIR
# The registers are made the first time they are needed, in
# $KESTROVA_BENCH_DIR (default /tmp/kestrova-bench-registru).
set -euo pipefail
build=${1:?build folder}
out=${2:?folder for the figures}
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
export KESTROVA_BENCH_DIR=${KESTROVA_BENCH_DIR:-/tmp/kestrova-bench-registru}
for p in "$build"/bin/bench_*; do
  name=$(basename "$p")
  echo "== $name $(date -u +%H:%M:%S)"
  /usr/bin/time -f "$name peak %M KB, %e s" "$p" --benchmark_out="$out/$name.json" \
    --benchmark_out_format=json >"$out/$name.txt" 2>&1 || echo "$name failed"
  tail -1 "$out/$name.txt"
done
