#!/usr/bin/env bash
# Runs chosen tests many times over, each run of each test a process of its
# own as ctest starts it, many at once so that the machine is busy: a test
# that leans on timing, on which window is active or on the tests before it
# fails here. Prints only what failed and how often.
#
#   scripts/repeat.sh [-n N] [-j JOBS] SELECTION...
#
# SELECTION (any number, their union):
#   -L LABEL       the tests of a ctest label ("ferestre": every test program
#                  that drives windows with keys, clicks or real dialogs)
#   -R REGEX       the tests whose name matches (as ctest -R)
#   --since COMMIT the tests in test files changed since COMMIT (committed or
#                  not, new files too), and in the test files that include a
#                  changed header of tests/
# -n N runs each test N times (default 5; 0 runs nothing and says so);
# -j JOBS runs that many at once (default twice the cores). The build
# folder is build/ (or $KESTROVA_BUILD_DIR), built beforehand. The output of
# each failed run is kept in BUILD/repeat/. Exits 1 when any run failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KESTROVA_BUILD_DIR:-$root/build}
runs=5
jobs=$(( $(nproc) * 2 ))
labels=()
regexes=()
since=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    -L) labels+=("$2"); shift 2 ;;
    -R) regexes+=("$2"); shift 2 ;;
    --since) since+=("$2"); shift 2 ;;
    *) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done
if ! [[ $runs =~ ^[0-9]+$ && $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "-n takes a count of runs (0 or more), -j a number of jobs (1 or more)." >&2
  exit 2
fi
if [[ ${#labels[@]} -eq 0 && ${#regexes[@]} -eq 0 && ${#since[@]} -eq 0 ]]; then
  echo "Name the tests: -L LABEL, -R REGEX or --since COMMIT." >&2
  exit 2
fi
command -v jq >/dev/null || { echo "repeat.sh needs jq: bash scripts/install-deps.sh" >&2; exit 2; }

out="$build/repeat"
exec 9> "$build/repeat.lock"
flock -n 9 || { echo "Another repeat.sh is running on $build." >&2; exit 2; }
rm -rf "$out"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  export XDG_RUNTIME_DIR="$out/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

# Every test as ctest knows it (this also lists the tests of a rebuilt
# program afresh, once, before the runs start).
ctest --test-dir "$build" --show-only=json-v1 > "$out/toate.json"
jq -r '.tests | to_entries[] | "\(.key + 1)\t\(.value.name)"' "$out/toate.json" > "$out/numere.tsv"

: > "$out/alese.txt"
for l in "${labels[@]}"; do
  ctest --test-dir "$build" --show-only=json-v1 -L "$l" | jq -r '.tests[].name' >> "$out/alese.txt"
done
for r in "${regexes[@]}"; do
  ctest --test-dir "$build" --show-only=json-v1 -R "$r" | jq -r '.tests[].name' >> "$out/alese.txt"
done
for c in "${since[@]}"; do
  toateAntetele=
  schimbate=$(cd "$root" && { git diff --name-only "$c" -- tests; git ls-files --others --exclude-standard tests; } | sort -u)
  fisiere=$(grep -E '/test_[^/]*\.cpp$' <<< "$schimbate" || true)
  # A changed header of tests/: the test files that include it, themselves
  # or through another header.
  antete=$(grep -E '\.h$' <<< "$schimbate" || true)
  while [[ -n "$antete" ]]; do
    nume=$(for h in $antete; do basename "$h"; done | sed 's/\./\\./g' | paste -sd'|')
    incluse=$(cd "$root" && grep -rlE "#include \"([^\"]*/)?($nume)\"" tests || true)
    fisiere+=$'\n'$(grep -E '/test_[^/]*\.cpp$' <<< "$incluse" || true)
    toateAntetele+=$'\n'"$antete"
    antete=$(comm -13 <(sort -u <<< "$toateAntetele") <(grep -E '\.h$' <<< "$incluse" | sort -u || true))
  done
  for f in $(sort -u <<< "$fisiere"); do
    [[ -f "$root/$f" ]] || continue
    # TEST(Suite, Name), TEST_F and TEST_P: ctest names them Suite.Name,
    # a parameterised one Prefix/Suite.Name/Param.
    grep -ozE '(TEST|TEST_F|TEST_P)\(\s*[A-Za-z0-9_]+,\s*[A-Za-z0-9_]+\s*\)' "$root/$f" | tr '\0' '\n' \
      | tr -d ' \n\t' | sed -E 's/(TEST|TEST_F|TEST_P)\(([A-Za-z0-9_]+),([A-Za-z0-9_]+)\)/\2.\3\n/g' >> "$out/cazuri.txt"
  done
done
if [[ -s "$out/cazuri.txt" ]]; then
  awk -F'\t' 'NR == FNR { caz[$0] = 1; next }
              { n = $2; sub(/^[^.\/]*\//, "", n); sub(/\/[^\/]*$/, "", n); if (n in caz) print $2 }' \
    "$out/cazuri.txt" "$out/numere.tsv" >> "$out/alese.txt"
fi
sort -u -o "$out/alese.txt" "$out/alese.txt"
count=$(grep -c . "$out/alese.txt" || true)
if [[ $count -eq 0 ]]; then
  echo "No test chosen." >&2
  exit 2
fi
if [[ $runs -eq 0 ]]; then
  echo "$count tests chosen, 0 runs each: nothing was run."
  exit 0
fi

# One line per run: the test's number, its locks (a test with a
# RESOURCE_LOCK runs as ctest runs it, never beside another holding the
# lock) and the round. The runs are queued round after round, each round
# shuffled, so that each test meets other neighbours each time.
jq -r '.tests | to_entries[]
       | "\(.key + 1)\t\([.value.properties[]? | select(.name == "RESOURCE_LOCK") | .value[]] | join(","))"' \
  "$out/toate.json" > "$out/blocari.tsv"
awk -F'\t' 'NR == FNR { ales[$0] = 1; next } ($2 in ales) { print $1 }' "$out/alese.txt" "$out/numere.tsv" \
  > "$out/numere-alese.txt"
for ((r = 1; r <= runs; r++)); do
  awk -F'\t' -v r="$r" 'NR == FNR { ales[$0] = 1; next } ($1 in ales) { print $1 "\t" ($2 == "" ? "-" : $2) "\t" r }' \
    "$out/numere-alese.txt" "$out/blocari.tsv" | shuf
done > "$out/rulari.tsv"

ruleaza() {
  local numar=$1 blocari=$2 runda=$3 cmd=() b
  if [[ "$blocari" != - ]]; then
    IFS=, read -ra b <<< "$blocari"
    for l in "${b[@]}"; do cmd+=(flock "$out/lock-$l"); done
  fi
  if ! "${cmd[@]}" ctest --test-dir "$build" -I "$numar,$numar" --output-on-failure > "$out/$numar.$runda.log" 2>&1; then
    echo "$numar" >> "$out/esecuri.txt"
  else
    rm -f "$out/$numar.$runda.log"
  fi
}
export -f ruleaza
export build out
echo "$count tests, $runs runs each, $jobs at once..."
: > "$out/esecuri.txt"
tr '\t' ' ' < "$out/rulari.tsv" | xargs -r -P "$jobs" -L 1 bash -c 'ruleaza "$@"' _

if [[ ! -s "$out/esecuri.txt" ]]; then
  echo "Every run passed: $count tests, $runs times each."
  exit 0
fi
sort "$out/esecuri.txt" | uniq -c | while read -r de numar; do
  nume=$(awk -F'\t' -v n="$numar" '$1 == n { print $2 }' "$out/numere.tsv")
  echo "FAILED $de of $runs: $nume   ($out/$numar.*.log)"
done
exit 1
