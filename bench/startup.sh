#!/usr/bin/env bash
# Start-up benchmark of the program beside a bare Qt Quick window
# (larkspire_bench_bare_quick_window, built from bench/), on a private Xvfb
# display with openbox (not a test, not run by CI). The two are started in
# turn, so that both see the same machine load. One table of:
#   - time from exec to the first window being mapped (median and worst), and
#     the processor time the main thread and all threads used by then, which a
#     loaded machine stretches less than the time;
#   - where the program's start-up time goes, step by step (median over the
#     runs), from the steps it logs under the logging category
#     "larkspire.app.startup", and the dynamic loader's own statistics
#     (LD_DEBUG=statistics: relocations and the loader's cycles);
#   - resident memory two seconds after start-up (median and worst) and after
#     a minute at rest;
#   - CPU use at rest, as a share of one core, over a minute after the first
#     minute, with no sound server and then with one (PulseAudio);
#   - CPU use while music plays (mpv with its MPRIS plugin), over 20 seconds
#     with the notch compact and 20 seconds with it expanded (the pointer on it).
# --short waits and measures seconds instead of minutes, for a quick look.
# Usage: bench/startup.sh [--short] [build folder] [runs]   (default: build, 10 runs)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
short=
if [ "${1:-}" = --short ]; then
  short=1
  shift
fi
build="${1:-$here/build}"
runs="${2:-10}"
program="$build/App/larkspire"
bare="$build/bench/larkspire_bench_bare_quick_window"
for binary in "$program" "$bare"; do
  [ -x "$binary" ] || { echo "no program at $binary; build first" >&2; exit 1; }
done
for tool in pulseaudio pactl mpv playerctl ffmpeg; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (see packages.txt)" >&2; exit 1; }
done

. "$here/scripts/returning-user.sh"
enter_test_session "$0" ${short:+--short} "$build" "$runs"
state="$(mktemp -d)"
pid=; bare_pid=; sound=; player=
cleanup() {
  for process in "$pid" "$bare_pid" "$player" "$sound"; do
    [ -n "$process" ] && kill "$process" 2>/dev/null
  done
  rm -rf "$state"
}
trap cleanup EXIT
use_returning_user_folders "$state"

if [ -n "$short" ]; then
  settle_s=5; rest_s=10; music_s=5
else
  settle_s=60; rest_s=60; music_s=20
fi
rss_delay_s=2
mapped_deadline_ms=20000
export QT_LOGGING_RULES="larkspire.app.startup.info=true"

now_us() { date +%s%6N; }
# Each program's first window has no title; it is found by the process id Qt
# sets on every window (_NET_WM_PID).
is_mapped() { xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; }

# Starts $1 with its output in $2 and waits for its window; sets pid,
# started_us, mapped_ms (exec to mapped), main_cpu_ms and all_cpu_ms (processor
# time of the main thread and of all threads by then) and rss_kb (resident
# memory after the delay).
start_one() {
  started_us=$(now_us)
  "$1" >"$2" 2>&1 &
  pid=$!
  until is_mapped "$pid"; do
    kill -0 "$pid" 2>/dev/null || { echo "$1 ended early:" >&2; cat "$2" >&2; exit 1; }
    if [ $(( ($(now_us) - started_us) / 1000 )) -gt "$mapped_deadline_ms" ]; then
      echo "$1 mapped no window within $(( mapped_deadline_ms / 1000 )) s" >&2; exit 1
    fi
  done
  mapped_ms=$(( ($(now_us) - started_us) / 1000 ))
  main_cpu_ms=$(awk '{ printf "%.1f", $1 / 1e6 }' "/proc/$pid/schedstat")
  all_cpu_ms=$(cat "/proc/$pid"/task/*/schedstat | awk '{ used += $1 } END { printf "%.1f", used / 1e6 }')
  sleep "$rss_delay_s"
  rss_kb=$(rss_of "$pid")
}

stop_one() { kill "$1"; wait "$1" 2>/dev/null || true; }
rss_of() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The CPU shares of one core that processes $2... use over the same $1 seconds, one a line.
cpu_shares() {
  local seconds=$1 before=() process i=0
  shift
  for process in "$@"; do before+=("$(cpu_ticks "$process")"); done
  sleep "$seconds"
  for process in "$@"; do
    awk -v used=$(( $(cpu_ticks "$process") - before[i] )) -v ticks="$(getconf CLK_TCK)" -v s="$seconds" \
      'BEGIN { printf "%.2f %%\n", 100 * used / ticks / s }'
    i=$(( i + 1 ))
  done
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
worst() { printf '%s\n' "$@" | sort -n | tail -n 1; }
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
row() { printf '| %-52s | %-18s | %-12s | %-6s |\n' "$@"; }

# The steps a start-up log $1 names, as "milliseconds-since-exec step" lines,
# for a program started at $2 microseconds.
steps_of() {
  awk -v start="$2" '{
    for (f = 1; f < NF - 1; ++f) if ($f == "start-up" && $(f + 1) ~ /^[0-9]+$/) break
    if (f >= NF - 1) next
    step = $(f + 2); for (i = f + 3; i <= NF; ++i) step = step " " $i
    printf "%.1f %s\n", ($(f + 1) - start) / 1000, step
  }' "$1"
}

program_ms=(); program_kb=(); bare_ms=(); bare_kb=()
program_main_cpu=(); program_all_cpu=(); bare_main_cpu=(); bare_all_cpu=()
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
: >"$state/steps"
for run in $(seq 1 "$runs"); do
  start_one "$bare" "$state/bare.log"; bare_ms+=("$mapped_ms"); bare_kb+=("$rss_kb")
  bare_main_cpu+=("$main_cpu_ms"); bare_all_cpu+=("$all_cpu_ms"); stop_one "$pid"; pid=
  start_one "$program" "$state/program.log"; program_ms+=("$mapped_ms"); program_kb+=("$rss_kb")
  program_main_cpu+=("$main_cpu_ms"); program_all_cpu+=("$all_cpu_ms")
  steps_of "$state/program.log" "$started_us" >>"$state/steps"
  if [ "$run" -lt "$runs" ]; then stop_one "$pid"; pid=; fi
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# A minute at rest, the bare window beside the program.
"$bare" >/dev/null 2>&1 &
bare_pid=$!
sleep "$settle_s"
program_rest_kb=$(rss_of "$pid"); bare_rest_kb=$(rss_of "$bare_pid")
{ read -r program_rest_cpu; read -r bare_rest_cpu; } < <(cpu_shares "$rest_s" "$pid" "$bare_pid")
stop_one "$bare_pid"; bare_pid=
stop_one "$pid"; pid=

# The dynamic loader's statistics of one start of each: of the process started
# itself, not of the helpers it starts, whose statistics land beside it.
loader_statistics() {
  LD_DEBUG=statistics LD_DEBUG_OUTPUT="$state/loader" "$1" >/dev/null 2>&1 &
  local started=$!
  until is_mapped "$started"; do sleep 0.1; done
  stop_one "$started"
  awk '/total startup time in dynamic loader/ { cycles = $(NF - 1) }
       /time needed for relocation/ { share = $NF; gsub(/[()]/, "", share) }
       /number of relocations:/ { relocations = $NF }
       /number of relative relocations/ { relative = $NF }
       END { printf "%.1f M cycles (%s relocating), %s + %s relative relocations\n",
             cycles / 1e6, share, relocations, relative }' "$state/loader.$started"
  rm -f "$state/loader".*
}
program_loader=$(loader_statistics "$program")
bare_loader=$(loader_statistics "$bare")

# At rest with a sound server, which the program's sound features then reach.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-level=error \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$state/pulse" -L module-null-sink &
sound=$!
export PULSE_SERVER="unix:$state/pulse"
until pactl info >/dev/null 2>&1; do sleep 0.1; done
start_one "$program" "$state/program.log"
sleep "$settle_s"
sound_rest_cpu=$(cpu_shares "$rest_s" "$pid")

# While music plays: compact, then expanded by the pointer resting on the notch.
ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=440:duration=600" -metadata title="A Song" \
  -metadata artist="An Artist" "$state/track.ogg"
mpv --no-config --script=/usr/lib/mpv-mpris/mpris.so --no-video --no-terminal --loop-file=inf "$state/track.ogg" &
player=$!
until [ "$(playerctl -p mpv status 2>/dev/null)" = Playing ]; do sleep 0.1; done
sleep 3
music_compact_cpu=$(cpu_shares "$music_s" "$pid")
geometry=$(xdotool getdisplaygeometry)
xdotool mousemove "$(( ${geometry% *} / 2 ))" 12
sleep 2
music_expanded_cpu=$(cpu_shares "$music_s" "$pid")
stop_one "$player"; player=
stop_one "$pid"; pid=
stop_one "$sound"; sound=

p_ms=$(median "${program_ms[@]}"); b_ms=$(median "${bare_ms[@]}")
p_kb=$(median "${program_kb[@]}"); b_kb=$(median "${bare_kb[@]}")
echo "load average before: $load_before, after the start-ups: $load_after, on $(nproc) cores"
echo "start-up runs (ms): program ${program_ms[*]}; bare window ${bare_ms[*]}"
row "figure" "program" "bare window" "ratio"
row "----" "----" "----" "----"
row "exec to window mapped, median (worst), ms" "$p_ms ($(worst "${program_ms[@]}"))" \
  "$b_ms ($(worst "${bare_ms[@]}"))" "$(ratio "$p_ms" "$b_ms")"
for threads in "main thread's" "all threads'"; do
  which=${threads%% *}
  program_cpu="program_${which}_cpu[@]"; bare_cpu="bare_${which}_cpu[@]"
  p_cpu=$(median "${!program_cpu}"); b_cpu=$(median "${!bare_cpu}")
  row "  $threads processor time by then, median, ms" "$p_cpu" "$b_cpu" "$(ratio "$p_cpu" "$b_cpu")"
done
# Each step: its median time since exec, and the median time from the step before.
previous=0
while read -r step; do
  at=$(median $(awk -v s="$step" '{ n = $2; for (i = 3; i <= NF; ++i) n = n " " $i } n == s { print $1 }' \
    "$state/steps"))
  row "  step: $step" "at $at, +$(awk -v a="$at" -v b="$previous" 'BEGIN { printf "%.1f", a - b }')" "" ""
  previous=$at
done < <(awk '{ n = $2; for (i = 3; i <= NF; ++i) n = n " " $i; if (!(n in seen)) { seen[n] = 1; print n } }' \
  "$state/steps")
row "  dynamic loader (one start)" "$program_loader" "$bare_loader" ""
row "resident memory ${rss_delay_s} s after start-up, median (worst), MB" \
  "$(mb "$p_kb") ($(mb "$(worst "${program_kb[@]}")"))" "$(mb "$b_kb") ($(mb "$(worst "${bare_kb[@]}")"))" \
  "$(ratio "$p_kb" "$b_kb")"
row "resident memory after $settle_s s at rest, MB" "$(mb "$program_rest_kb")" "$(mb "$bare_rest_kb")" \
  "$(ratio "$program_rest_kb" "$bare_rest_kb")"
row "CPU at rest over $rest_s s after $settle_s s, no sound server" "$program_rest_cpu" "$bare_rest_cpu" ""
row "CPU at rest over $rest_s s after $settle_s s, PulseAudio" "$sound_rest_cpu" "" ""
row "CPU while music plays, compact, $music_s s" "$music_compact_cpu" "" ""
row "CPU while music plays, expanded, $music_s s" "$music_expanded_cpu" "" ""
