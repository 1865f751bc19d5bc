#!/usr/bin/env bash
# Builds the fuzz targets of tests/Fuzz with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in a tree of their own (build-fuzz, or
# $LARKSPIRE_FUZZ_TREE), and runs each for the given time:
#
#   scripts/fuzz.sh [seconds, default 60] [target...]
#
# Each target starts from its seed corpus (tests/Fuzz/corpus/<Name>) and its
# regression inputs, and keeps what it learns in the tree's own corpus, which
# later runs go on from. An input that crashes, breaks a check, runs over 60 s
# or over 2 GiB is copied to tests/Fuzz/regressions/<Name>/, where the test run
# replays it; the script then fails. LARKSPIRE_BUILD_JOBS sets the build's
# parallel jobs (default 3), LARKSPIRE_FUZZ_PARALLEL how many targets run at once
# (default 1). Everything runs at the lowest priority.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
tree="${LARKSPIRE_FUZZ_TREE:-$here/build-fuzz}"
fuzz_sources="$here/tests/Fuzz"

if [ ! -f "$tree/build.ninja" ]; then
  cmake -S "$fuzz_sources" -B "$tree" -G Ninja -DCMAKE_CXX_COMPILER=clang++-19 -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG=-O1
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$fuzz_sources"/*Fuzz.cpp; do
    name="$(basename "$source" Fuzz.cpp)"
    targets+=("$name")
  done
fi
nice -n 19 cmake --build "$tree" --target "${targets[@]/%/Fuzz}" --parallel "${LARKSPIRE_BUILD_JOBS:-3}"

# The readers write their temporary files, and find their home, inside the tree.
export TMPDIR="$tree/fuzz-tmp" HOME="$tree/fuzz-home" XDG_CONFIG_HOME="$tree/fuzz-home/.config" \
  XDG_DATA_HOME="$tree/fuzz-home/.local/share"
mkdir -p "$TMPDIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:leak_check_at_exit=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_LOGGING_RULES="*=false"

fuzz_one() {
  local name="$1" corpus="$tree/fuzz-corpus/$1" artifacts="$tree/fuzz-artifacts/$1/"
  local log="$tree/fuzz-logs/$1.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  local seeds=()
  for folder in "$fuzz_sources/corpus/$name" "$fuzz_sources/regressions/$name"; do
    [ -d "$folder" ] && seeds+=("$folder")
  done
  local status=0
  nice -n 19 "$tree/${name}Fuzz" -max_total_time="$seconds" -timeout=60 -report_slow_units=60 -rss_limit_mb=2048 \
    -malloc_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts" \
    "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
  local found=0
  for artifact in "$artifacts"*; do
    [ -f "$artifact" ] || continue
    mkdir -p "$fuzz_sources/regressions/$name"
    mv "$artifact" "$fuzz_sources/regressions/$name/"
    found=$((found + 1))
  done
  echo "== $name: ${seconds} s, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0) inputs, $found new findings (log: $log)"
  [ "$status" -eq 0 ] && [ "$found" -eq 0 ]
}

failed=0
parallel="${LARKSPIRE_FUZZ_PARALLEL:-1}"
running=0
for name in "${targets[@]}"; do
  fuzz_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
