#!/usr/bin/env bash
# Start-up benchmark of the program beside a bare Qt Quick window
# (larkspire_bench_bare_quick_window, built from bench/), on a private Xvfb
# display with openbox (not a test, not run by CI). The two are started in
# turn, so that both see the same machine load:
#   - time from exec to the first window being mapped (median and worst);
#   - resident memory two seconds after start-up (median and worst);
#   - the program's CPU use while idle for 30 seconds, as a share of one core.
# Usage: bench/startup.sh [build folder] [runs]   (default: build, 10 runs)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
runs="${2:-10}"
program="$build/App/larkspire"
bare="$build/bench/larkspire_bench_bare_quick_window"
for binary in "$program" "$bare"; do
  [ -x "$binary" ] || { echo "no program at $binary; build first" >&2; exit 1; }
done

. "$here/scripts/returning-user.sh"
enter_test_session "$0" "$build" "$runs"
state="$(mktemp -d)"
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$state"' EXIT
use_returning_user_folders "$state"

now_ms() { date +%s%3N; }
# Each program's first window has no title; it is found by the process id Qt
# sets on every window (_NET_WM_PID).
is_mapped() { xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; }
mapped_deadline_ms=20000
rss_delay_s=2

# Starts $1 and waits for its window; sets pid, mapped_ms (exec to mapped) and
# rss_kb (resident memory after the delay).
start_one() {
  local start
  start=$(now_ms)
  "$1" >/dev/null 2>&1 &
  pid=$!
  until is_mapped "$pid"; do
    kill -0 "$pid" 2>/dev/null || { echo "$1 ended early" >&2; exit 1; }
    if [ $(( $(now_ms) - start )) -gt "$mapped_deadline_ms" ]; then
      echo "$1 mapped no window within $(( mapped_deadline_ms / 1000 )) s" >&2; exit 1
    fi
  done
  mapped_ms=$(( $(now_ms) - start ))
  sleep "$rss_delay_s"
  rss_kb=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
}

stop_one() { kill "$pid"; wait "$pid" 2>/dev/null || true; pid=; }

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
worst() { printf '%s\n' "$@" | sort -n | tail -n 1; }
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

program_ms=(); program_kb=(); bare_ms=(); bare_kb=()
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for run in $(seq 1 "$runs"); do
  start_one "$bare"; bare_ms+=("$mapped_ms"); bare_kb+=("$rss_kb"); stop_one
  start_one "$program"; program_ms+=("$mapped_ms"); program_kb+=("$rss_kb")
  if [ "$run" -lt "$runs" ]; then stop_one; fi
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

p_ms=$(median "${program_ms[@]}"); b_ms=$(median "${bare_ms[@]}")
p_kb=$(median "${program_kb[@]}"); b_kb=$(median "${bare_kb[@]}")
echo "start-up to window mapped, median (worst):"
echo "  program     ${p_ms} ms ($(worst "${program_ms[@]}") ms)   runs: ${program_ms[*]}"
echo "  bare window ${b_ms} ms ($(worst "${bare_ms[@]}") ms)   runs: ${bare_ms[*]}"
echo "  ratio       $(ratio "$p_ms" "$b_ms")"
echo "resident memory ${rss_delay_s} s after start-up, median (worst):"
echo "  program     $(mb "$p_kb") MB ($(mb "$(worst "${program_kb[@]}")") MB)"
echo "  bare window $(mb "$b_kb") MB ($(mb "$(worst "${bare_kb[@]}")") MB)"
echo "  ratio       $(ratio "$p_kb" "$b_kb")"

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(cpu)
sleep 30
after=$(cpu)
awk -v used=$(( after - before )) -v ticks="$ticks" \
  'BEGIN { printf "program CPU while idle for 30 s: %.2f %% of one core\n", 100 * used / ticks / 30 }'
stop_one
