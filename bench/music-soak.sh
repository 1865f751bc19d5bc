#!/usr/bin/env bash
# Soak of the program while music plays (not a test, not run by CI), on a
# private Xvfb display with openbox: mpv with its MPRIS plugin plays two tagged
# files (one with a cover beside it, one without); every 2 seconds the pointer
# moves onto the notch or away from it, and now and then playerctl pauses,
# plays or switches to the other file. A program that dies is counted and
# started again. Reported per build tree:
#   - crashes (the program ending by a signal);
#   - resident memory 5 seconds after start-up and at the end;
#   - the worst frame the software render loop reported after start-up.
# Usage: bench/music-soak.sh [seconds] [build folder...]
#   (default: 600 seconds; build and build-sanitize, those that are built)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/scripts/returning-user.sh"
enter_test_session "$(readlink -f "$0")" "$@"
seconds="${1:-600}"
shift || true
trees=("$@")
if [ ${#trees[@]} -eq 0 ]; then
  for tree in "$here/build" "$here/build-sanitize"; do
    [ -x "$tree/App/larkspire" ] && trees+=("$tree")
  done
fi
[ ${#trees[@]} -gt 0 ] || { echo "no program built; build first" >&2; exit 1; }

state="$(mktemp -d)"
pid=; player=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$player" ] && kill "$player" 2>/dev/null; rm -rf "$state"' EXIT
use_returning_user_folders "$state"
mkdir -p "$state/with-cover" "$state/without-cover"
ffmpeg -loglevel error -y -f lavfi -i "testsrc=size=300x300:duration=1" -frames:v 1 "$state/with-cover/cover.png"
ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:duration=30 -metadata title="First Song" \
  -metadata artist="Some Artist" -metadata album="An Album" "$state/with-cover/track.ogg"
ffmpeg -loglevel error -y -f lavfi -i sine=frequency=660:duration=30 -metadata title="Second Song" \
  -metadata artist="Other Artist" -metadata album="Another Album" "$state/without-cover/track.ogg"
mpv --no-config --script=/usr/lib/mpv-mpris/mpris.so --ao=null --no-video --no-terminal --loop-playlist=inf \
  "$state/with-cover/track.ogg" "$state/without-cover/track.ogg" &
player=$!

rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }
geometry=$(xdotool getdisplaygeometry)
on_notch="$(( ${geometry% *} / 2 )) 5"
away="$(( ${geometry% *} / 2 )) $(( ${geometry#* } / 2 ))"

# Starts the program of tree $1, its frame timings logged to $2; sets pid.
start_program() {
  QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true" "$1/App/larkspire" >>"$2" 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.2
  done
}

for tree in "${trees[@]}"; do
  log="$state/$(basename "$tree").log"
  : >"$log"
  crashes=0
  start_program "$tree" "$log"
  sleep 5
  start_kb=$(rss_kb "$pid")
  # Start-up's frames are not the soak's.
  skipped=$(wc -l <"$log")
  started=$(date +%s)
  step=0
  while [ $(( $(date +%s) - started )) -lt "$seconds" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      status=0; wait "$pid" || status=$?
      if [ "$status" -gt 128 ]; then crashes=$(( crashes + 1 )); echo "crash: signal $(( status - 128 ))" >&2; fi
      start_program "$tree" "$log"
    fi
    if [ $(( step % 2 )) -eq 0 ]; then xdotool mousemove $on_notch; else xdotool mousemove $away; fi
    case $(( step % 5 )) in
      1) playerctl -p mpv play-pause ;;
      3) playerctl -p mpv next ;;
    esac
    step=$(( step + 1 ))
    sleep 2
  done
  end_kb=$(rss_kb "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=
  timings=$(tail -n +"$(( skipped + 1 ))" "$log" | sed -n 's/.*renderloop in \([0-9]*\) *ms.*/\1/p')
  worst=$(printf '%s\n' "$timings" | sort -n | tail -n 1)
  frames=$(printf '%s\n' "$timings" | grep -c . || true)
  echo "$(basename "$tree"): $(( seconds / 60 )) min $(( seconds % 60 )) s"
  echo "  crashes            $crashes"
  echo "  resident memory    $(mb "$start_kb") MB at the start, $(mb "$end_kb") MB at the end"
  echo "  worst frame        ${worst:-?} ms of $frames frames"
done
