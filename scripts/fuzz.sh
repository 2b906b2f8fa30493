#!/usr/bin/env bash
# Fuzzes every target of tests/fuzz with clang's libFuzzer (AddressSanitizer
# and UndefinedBehaviorSanitizer on), then says what it found.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]    (make fuzz FUZZ_TIME=SECONDS)
#
# SECONDS per target (default 60); all targets unless some are named.
# FUZZ_JOBS targets run at once (default 2, at most 4). Each target grows its
# corpus in build/fuzz/corpus/NAME, starting from tests/fuzz/corpus/NAME;
# a crashing, failing, leaking or too slow input is kept in
# build/fuzz/findings/NAME/ (emptied when the target runs again). Exits 1
# when anything was found.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
jobs=${FUZZ_JOBS:-2}
[ "$jobs" -gt 4 ] && jobs=4
build=build/fuzz

if ! command -v clang++ > /dev/null; then
  echo "make fuzz needs clang++ (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
CXX=clang++ cmake -S . -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSOLITAIRE_FUZZ=ON -DSOLITAIRE_TESTS=OFF -DSOLITAIRE_BENCH=OFF > "$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "${JOBS:-4}" --target fuzz_targets || exit 1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for folder in tests/fuzz/corpus/*/; do targets+=("$(basename "$folder")"); done
fi

run_one() {
  local name=$1
  local program="$build/tests/fuzz/fuzz_$name"
  [ -x "$program" ] || { echo "no fuzz target $name" > "$build/logs/$name.log"; return; }
  rm -rf "$build/findings/$name"
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  # -timeout: an input taking longer is a finding; the readers answer in milliseconds.
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name/" "$build/corpus/$name" "tests/fuzz/corpus/$name" \
    > "$build/logs/$name.log" 2>&1
}

mkdir -p "$build/logs"
echo "Fuzzing ${#targets[@]} targets for $seconds s each, $jobs at a time"
running=0
for name in "${targets[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

found=0
printf '%-16s %10s %8s %8s %10s  %s\n' target executions cov ft corpus found
for name in "${targets[@]}"; do
  log="$build/logs/$name.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' <<< "$last" | grep -o '[0-9]*')
  ft=$(grep -o 'ft: [0-9]*' <<< "$last" | grep -o '[0-9]*')
  corpus=$(ls "$build/corpus/$name" 2> /dev/null | wc -l)
  findings=$(ls "$build/findings/$name" 2> /dev/null)
  what=nothing
  if [ -n "$findings" ] || ! grep -q 'Done [0-9]* runs' "$log"; then
    found=1
    what="$(grep -m 1 -E 'ERROR|expected|runtime error|SUMMARY|no fuzz target' "$log" | cut -c 1-100) -> $build/findings/$name/ ($log)"
  fi
  printf '%-16s %10s %8s %8s %10s  %s\n' "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$corpus" "$what"
done
if [ "$found" -ne 0 ]; then
  echo "Findings: shrink one with '$build/tests/fuzz/fuzz_NAME -minimize_crash=1 -runs=100000 FILE', fix the"
  echo "reader, and commit the shrunk input under tests/fuzz/corpus/NAME/ so ctest replays it."
  exit 1
fi
echo "Nothing found."
