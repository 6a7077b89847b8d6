#!/usr/bin/env bash
# Runs every benchmark program of a build over the trial registers and keeps
# the figures as JSON: bench/toate.sh BUILD_DIR OUT_DIR [PROGRAM_REGEX]
# Each benchmark (with all its arguments) runs in a process of its own, so
# that the memory counters of one start from that process alone and never
# carry what an earlier benchmark left; OUT_DIR/<program>/<benchmark>.json
# and .txt hold its figures, OUT_DIR/<program>/comit the commit measured, and
# OUT_DIR/figuri.tsv one line per run (name, time, unit, counters).
# The registers are made the first time they are needed, in
# $KESTROVA_BENCH_DIR (default /tmp/kestrova-bench-registru).
set -euo pipefail
build=${1:?build folder}
out=${2:?folder for the figures}
filtru=${3:-.}
mkdir -p "$out"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export KESTROVA_BENCH_DIR=${KESTROVA_BENCH_DIR:-/tmp/kestrova-bench-registru}
git -C "$(dirname "$0")" rev-parse --short HEAD >"$out/comit"
echo "commit $(cat "$out/comit"), $(date -u '+%F %H:%M') UTC"
for p in "$build"/bin/bench_*; do
  name=$(basename "$p")
  [[ $name =~ $filtru ]] || continue
  mkdir -p "$out/$name"
  git -C "$(dirname "$0")" rev-parse --short HEAD >"$out/$name/comit"
  for b in $("$p" --benchmark_list_tests 2>/dev/null | sed 's|/.*||' | awk '!seen[$0]++'); do
    echo "== $name $b $(date -u +%H:%M:%S)"
    /usr/bin/time -f "$name $b peak %M KB, %e s" "$p" --benchmark_filter="^$b(/|\$)" \
      --benchmark_out="$out/$name/$b.json" --benchmark_out_format=json >"$out/$name/$b.txt" 2>&1 ||
      echo "$name $b failed"
    tail -1 "$out/$name/$b.txt"
  done
done
python3 - "$out" <<'PY'
import json, pathlib, sys
out = pathlib.Path(sys.argv[1])
lines = []
for f in sorted(out.glob("*/*.json")):
    try:
        data = json.loads(f.read_text())
    except ValueError:
        continue
    for b in data.get("benchmarks", []):
        skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
                "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index", "aggregate_name",
                "error_occurred", "error_message", "label"}
        counters = " ".join(f"{k}={v:.4g}" for k, v in b.items() if k not in skip and isinstance(v, (int, float)))
        lines.append(f"{f.parent.name}\t{b['name']}\t{b.get('real_time', 0):.4g}\t{b.get('cpu_time', 0):.4g}\t"
                     f"{b.get('time_unit', '')}\t{counters}\t{b.get('error_message', '')}")
(out / "figuri.tsv").write_text("\n".join(lines) + "\n")
print(f"{len(lines)} figures in {out / 'figuri.tsv'}")
PY
