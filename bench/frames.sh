#!/usr/bin/env bash
# Frames of the notch, scene by scene, beside their floors (not a test, not run
# by CI). Each scene plays on an Xvfb of its own (scripts/with-test-session.sh):
# the program shows it, and beside it a bare Qt Quick window made the way the
# program makes its notch window draws a comparable scene at the same size
# (larkspire_bench_floor_scene). Both count their frames under
# "larkspire.app.frames"; one table of frames a second, pixels painted a frame
# and CPU share of one core over the same seconds, each beside its floor.
# Scenes: idle (the pill), tray (a screenshot joined the file tray), paused (a
# paused player), music-compact, music-expanded (mpv with its MPRIS plugin).
# LARKSPIRE_FRAMES_PROGRAM names another program to measure (one built before a change).
# Usage: bench/frames.sh [--short] [build folder] [seconds]   (default: build, 30 s; --short: 10 s)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${1:-}" = --scene ]; then
  scene=$2; build=$3; seconds=$4
  . "$here/scripts/returning-user.sh"
  export DISPLAY="$LARKSPIRE_TEST_DISPLAY"
  unset LARKSPIRE_UNIT_TESTS QT_QPA_PLATFORM
  program="${LARKSPIRE_FRAMES_PROGRAM:-$build/App/larkspire}"
  state="$(mktemp -d)"
  pid=; floor_pid=; player=
  trap 'for p in $pid $floor_pid $player; do kill "$p" 2>/dev/null; done; rm -rf "$state"' EXIT
  use_returning_user_folders "$state"
  export QT_LOGGING_RULES="larkspire.app.frames.info=true"
  "$program" >"$state/program.log" 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.2; done
  sleep 5
  case $scene in
    idle) floor=idle ;;
    tray)
      floor=still
      mkdir -p "$HOME/Pictures/Screenshots"
      ffmpeg -loglevel error -y -f lavfi -i "testsrc=size=1920x1080:duration=1" -frames:v 1 "$state/shot.png"
      cp "$state/shot.png" "$HOME/Pictures/Screenshots/Screenshot 1.png"
      # It shows, is saved as it leaves, and joins the tray.
      sleep 15 ;;
    paused|music-compact|music-expanded)
      floor=$scene; [ "$scene" = paused ] && floor=still
      ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=440:duration=600" -metadata title="A Song" \
        -metadata artist="An Artist" "$state/track.ogg"
      mpv --no-config --script=/usr/lib/mpv-mpris/mpris.so --ao=null --no-video --no-terminal --loop-file=inf \
        "$state/track.ogg" &
      player=$!
      until [ "$(playerctl -p mpv status 2>/dev/null)" = Playing ]; do sleep 0.1; done
      sleep 3
      if [ "$scene" = music-expanded ]; then
        geometry=$(xdotool getdisplaygeometry)
        xdotool mousemove "$(( ${geometry% *} / 2 ))" 12
        sleep 2
      elif [ "$scene" = paused ]; then
        playerctl -p mpv pause
        sleep 8
      fi ;;
    *) echo "no scene $scene" >&2; exit 2 ;;
  esac
  "$build/bench/larkspire_bench_floor_scene" "$floor" >"$state/floor.log" 2>&1 &
  floor_pid=$!
  until xdotool search --onlyvisible --pid "$floor_pid" >/dev/null 2>&1; do sleep 0.1; done
  sleep 2
  ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
  lines() { wc -l <"$1"; }
  p0=$(ticks "$pid"); f0=$(ticks "$floor_pid"); pl=$(lines "$state/program.log"); fl=$(lines "$state/floor.log")
  sleep "$seconds"
  p1=$(ticks "$pid"); f1=$(ticks "$floor_pid")
  # frames a second, pixels a frame (or "–" without any frame line: a program that does not count)
  frames_of() {
    tail -n +"$(( $2 + 1 ))" "$1" | grep "frames of $3:" | awk -v s="$seconds" -v counts="$4" '
      { n = $(NF - 7); px = $(NF - 3); frames += n; painted += n * px }
      END { if (counts == "no") { printf "– | –" } else {
              printf "%.1f | %d", frames / s, (frames > 0 ? painted / frames : 0) } }'
  }
  share() { awk -v u="$1" -v h="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.2f %%", 100 * u / h / s }'; }
  counts=yes; grep -q "frames of" "$state/program.log" || counts=no
  echo "$scene|$(frames_of "$state/program.log" "$pl" 'larkspire::OverlayPanelWindow' "$counts")|$(share $(( p1 - p0 )))|$floor|$(frames_of "$state/floor.log" "$fl" QQuickWindow yes)|$(share $(( f1 - f0 )))"
  exit 0
fi

seconds=30
if [ "${1:-}" = --short ]; then seconds=10; shift; fi
build="${1:-$here/build}"
seconds="${2:-$seconds}"
for binary in "${LARKSPIRE_FRAMES_PROGRAM:-$build/App/larkspire}" "$build/bench/larkspire_bench_floor_scene"; do
  [ -x "$binary" ] || { echo "no program at $binary; build first" >&2; exit 1; }
done
for tool in mpv playerctl ffmpeg xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (see packages.txt)" >&2; exit 1; }
done
row() { printf '| %-15s | %-10s | %-10s | %-10s | %-14s | %-10s | %-10s | %-10s |\n' "$@"; }
echo "over $seconds s a scene, load average $(cut -d' ' -f1-3 /proc/loadavg), on $(nproc) cores"
row scene "frames/s" "px/frame" CPU floor "frames/s" "px/frame" CPU
row ---- ---- ---- ---- ---- ---- ---- ----
for scene in idle tray paused music-compact music-expanded; do
  result=$("$here/scripts/with-test-session.sh" "$here/bench/frames.sh" --scene "$scene" "$build" "$seconds" 2>/dev/null \
    | grep "^$scene|" || echo "$scene|failed")
  IFS='|' read -r -a cells <<<"$result"
  row "${cells[@]}"
done
