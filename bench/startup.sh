#!/usr/bin/env bash
# Start-up benchmark of the program on a private Xvfb display with openbox (not a
# test, not run by CI):
#   - time from exec to the notch window being mapped, over several runs (median);
#   - resident memory two seconds after start-up;
#   - CPU used while idle for 30 seconds, as a share of one core.
# Usage: bench/startup.sh [build folder] [runs]   (default: build, 10 runs)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
runs="${2:-10}"
program="$build/App/larkspire"
[ -x "$program" ] || { echo "no program at $program; build first" >&2; exit 1; }

if [ -z "${LARKSPIRE_TEST_DISPLAY:-}" ]; then
  exec "$here/scripts/with-test-session.sh" "$0" "$build" "$runs"
fi
export DISPLAY="$LARKSPIRE_TEST_DISPLAY"
unset LARKSPIRE_UNIT_TESTS QT_QPA_PLATFORM
state="$(mktemp -d)"
trap 'rm -rf "$state"' EXIT
export XDG_CONFIG_HOME="$state/config" XDG_DATA_HOME="$state/data"
# A returning user: the first-run walk-through would keep animating.
mkdir -p "$XDG_CONFIG_HOME/Larkspire"
printf '{"version":1,"values":{"settings.general.hasSeenOnboarding":{"type":"bool","value":true}}}\n' \
  > "$XDG_CONFIG_HOME/Larkspire/defaults.json"

now_ms() { date +%s%3N; }
# The notch window is the program's only window at start-up; it has no title, so
# it is found by the process id Qt sets on every window (_NET_WM_PID).
is_mapped() { xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; }
mapped_deadline_ms=20000

times=()
for run in $(seq 1 "$runs"); do
  start=$(now_ms)
  "$program" >/dev/null 2>&1 &
  pid=$!
  until is_mapped "$pid"; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended early" >&2; exit 1; }
    if [ $(( $(now_ms) - start )) -gt "$mapped_deadline_ms" ]; then
      echo "no notch window mapped within $(( mapped_deadline_ms / 1000 )) s" >&2
      kill "$pid"; exit 1
    fi
  done
  times+=($(( $(now_ms) - start )))
  if [ "$run" -lt "$runs" ]; then
    kill "$pid"; wait "$pid" 2>/dev/null || true
  fi
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$(( runs / 2 ))]}
echo "start-up to notch window mapped: median ${median} ms (runs: ${times[*]})"

sleep 2
rss_kb=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
echo "resident memory after start-up: $(( rss_kb / 1024 )) MB"

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(cpu)
sleep 30
after=$(cpu)
awk -v used=$(( after - before )) -v ticks="$ticks" \
  'BEGIN { printf "CPU while idle for 30 s: %.2f %% of one core\n", 100 * used / ticks / 30 }'
kill "$pid"; wait "$pid" 2>/dev/null || true
