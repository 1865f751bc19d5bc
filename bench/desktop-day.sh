#!/usr/bin/env bash
# An ordinary desktop day under the program (not a test, not run by CI), on a
# private Xvfb display with openbox, a PulseAudio of its own and dunst:
#   - music: mpv with its MPRIS plugin loops a tagged file through PulseAudio;
#   - a notification every 3 seconds (notify-send);
#   - a copy every 5 seconds (xclip);
#   - a download a minute: curl from a slow local HTTP server (8 s a file)
#     into ~/Downloads, as a browser writes it (a ".part" file, renamed once whole);
#   - a screenshot every 90 seconds: a PNG in ~/Pictures/Screenshots, written
#     under a hidden name and renamed, as a screenshot tool does.
# Each minute it prints the program's resident memory, threads and open
# descriptors; at the end its CPU share over the run, whether it still
# answers (a second start opens the settings window) and whether it ends
# within 5 seconds of a SIGTERM.
# Usage: bench/desktop-day.sh [minutes] [build folder]   (default: 40, build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/scripts/returning-user.sh"
enter_test_session "$(readlink -f "$0")" "$@"
minutes="${1:-40}"
tree="${2:-$here/build}"
program="$tree/App/larkspire"
[ -x "$program" ] || { echo "no program in $tree; build larkspire first" >&2; exit 1; }

state="$(mktemp -d)"
helpers=()
pid=
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  local helper
  for helper in "${helpers[@]}"; do kill "$helper" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$state"
}
trap finish EXIT
use_returning_user_folders "$state"

# The sound server, as the tests start theirs: its socket where clients look.
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
mkdir -p "$XDG_RUNTIME_DIR/pulse"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-level=error \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pulse/native" \
  -L "module-null-sink sink_name=day sink_properties=device.description=Day-Sink" &
helpers+=("$!")
until pactl info >/dev/null 2>&1; do sleep 0.2; done
dunst >/dev/null 2>&1 &
helpers+=("$!")

ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:duration=60 -metadata title="Day Song" \
  -metadata artist="Some Artist" -metadata album="An Album" "$state/track.ogg"
mpv --no-config --script=/usr/lib/mpv-mpris/mpris.so --ao=pulse --no-video --no-terminal --loop-file=inf \
  "$state/track.ogg" >/dev/null 2>&1 &
helpers+=("$!")

mkdir -p "$HOME/Pictures/Screenshots"
# 4 MB at 512 kB a second: a download the notch has 8 seconds to show.
/usr/bin/python3 "$here/tests/Support/slow_http_server.py" $((4 * 1024 * 1024)) $((512 * 1024)) >"$state/http.log" 2>&1 &
helpers+=("$!")
until port=$(head -n 1 "$state/http.log") && [ -n "$port" ]; do sleep 0.2; done

QT_LOGGING_RULES="*.debug=false" "$program" >"$state/program.log" 2>&1 &
pid=$!
until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
  kill -0 "$pid" 2>/dev/null || { echo "the program ended at start-up:" >&2; cat "$state/program.log" >&2; exit 1; }
  sleep 0.2
done

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
figures() {
  printf '%6s %8.1f %8s %6s\n' "$1" "$(awk '/VmRSS/ {print $2 / 1024}' "/proc/$pid/status")" \
    "$(awk '/Threads/ {print $2}' "/proc/$pid/status")" "$(find "/proc/$pid/fd" -mindepth 1 | wc -l)"
}
download() {
  local name="$HOME/Downloads/archive-$1.zip"
  curl -s -o "$name.part" "http://127.0.0.1:$port/download/archive.zip" && mv "$name.part" "$name"
}
screenshot() {
  local name
  name="$HOME/Pictures/Screenshots/Screenshot from $(date '+%Y-%m-%d %H-%M-%S').png"
  ffmpeg -loglevel error -y -f lavfi -i "testsrc=size=1280x720:duration=1" -vf "drawtext=text='$1':fontsize=96" \
    -frames:v 1 "$HOME/Pictures/Screenshots/.shot.png" 2>/dev/null \
    || ffmpeg -loglevel error -y -f lavfi -i "testsrc=size=1280x720:duration=1" -frames:v 1 \
      "$HOME/Pictures/Screenshots/.shot.png"
  mv "$HOME/Pictures/Screenshots/.shot.png" "$name"
}

printf '%6s %8s %8s %6s\n' minute "RSS MB" threads fds
figures 0
started=$(date +%s)
start_ticks=$(ticks)
second=0
while [ "$second" -lt $((minutes * 60)) ]; do
  kill -0 "$pid" 2>/dev/null || { echo "the program ended at second $second:" >&2; tail -n 40 "$state/program.log" >&2; exit 1; }
  if [ $((second % 3)) -eq 0 ]; then notify-send -a "Chat" "Message $second" "Seen at second $second of the day" & fi
  if [ $((second % 5)) -eq 0 ]; then echo "Copied text $second" | xclip -selection clipboard & fi
  if [ $((second % 60)) -eq 30 ]; then download "$second" & fi
  if [ $((second % 90)) -eq 45 ]; then screenshot "$second" & fi
  second=$((second + 1))
  wait_for=$((started + second - $(date +%s)))
  if [ "$wait_for" -gt 0 ]; then sleep "$wait_for"; fi
  if [ $((second % 60)) -eq 0 ]; then figures $((second / 60)); fi
done
wait_seconds=$(( $(date +%s) - started ))
cpu=$(awk -v t="$(( $(ticks) - start_ticks ))" -v hz="$(getconf CLK_TCK)" -v s="$wait_seconds" \
  'BEGIN { printf "%.1f", 100 * t / hz / s }')
echo "CPU share over ${wait_seconds} s: ${cpu} % of one core"

# Still answering: a second start opens the settings window of the first.
"$program" >/dev/null 2>&1 || true
answered=no
for _ in $(seq 1 100); do
  [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt 1 ] && { answered=yes; break; }
  sleep 0.1
done
echo "answers a second start (settings window): $answered"
kill -TERM "$pid"
ended=no
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || { ended=yes; break; }
  sleep 0.1
done
echo "ended within 5 s of SIGTERM: $ended"
[ "$ended" = yes ] && pid=
echo "warnings and criticals in its log: $(grep -ci "warning\|critical" "$state/program.log" || true)"
{ grep -i "warning\|critical" "$state/program.log" || true; } | sort | uniq -c | sort -rn | head -n 15
