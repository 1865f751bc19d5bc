#!/usr/bin/env bash
# A desktop's ordinary load on the program (not a test, not run by CI), on a
# private Xvfb display with openbox: mpv with its MPRIS plugin plays music, a
# notification goes to dunst every 3 s (captured by the program as banners) and
# a text is copied to the clipboard every 5 s. Reported: the program's CPU
# share of one core over the whole run and over each minute, and the frames
# its windows drew a second (counted under "larkspire.app.frames").
# Usage: bench/ordinary-load.sh [build folder] [seconds]   (default: build, 600 s)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/scripts/returning-user.sh"
enter_test_session "$(readlink -f "$0")" "$@"
build="${1:-$here/build}"
seconds="${2:-600}"
program="${LARKSPIRE_FRAMES_PROGRAM:-$build/App/larkspire}"
[ -x "$program" ] || { echo "no program at $program; build first" >&2; exit 1; }
for tool in mpv playerctl ffmpeg xdotool dunst notify-send xclip; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (see packages.txt)" >&2; exit 1; }
done

state="$(mktemp -d)"
pid=; helpers=()
stop_all() {
  local p
  for p in $pid "${helpers[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$state"
}
trap stop_all EXIT
use_returning_user_folders "$state"
# Banners of the notification server shown in the notch.
printf '{"version":1,"values":{%s,%s}}\n' '"settings.general.hasSeenOnboarding":{"type":"bool","value":true}' \
  '"settings.notifications.system.enabled":{"type":"bool","value":true}' >"$XDG_CONFIG_HOME/Larkspire/defaults.json"
dunst -config /dev/null >/dev/null 2>&1 &
helpers+=($!)
until dunstctl is-paused >/dev/null 2>&1; do sleep 0.1; done
ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=440:duration=600" -metadata title="A Song" \
  -metadata artist="An Artist" "$state/track.ogg"

QT_LOGGING_RULES="larkspire.app.frames.info=true" "$program" >"$state/program.log" 2>&1 &
pid=$!
until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.2; done
sleep 5
mpv --no-config --script=/usr/lib/mpv-mpris/mpris.so --ao=null --no-video --no-terminal --loop-file=inf \
  "$state/track.ogg" &
helpers+=($!)
until [ "$(playerctl -p mpv status 2>/dev/null)" = Playing ]; do sleep 0.1; done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now_ns() { date +%s%N; }
# CPU ticks $1 over the nanoseconds $2.
share() { awk -v u="$1" -v h="$(getconf CLK_TCK)" -v ns="$2" 'BEGIN { printf "%.2f %%", 100 * u / h / (ns / 1e9) }'; }
echo "ordinary load over $seconds s, load average $(cut -d' ' -f1-3 /proc/loadavg), on $(nproc) cores"
lines=$(wc -l <"$state/program.log")
start=$(ticks "$pid"); started=$(now_ns)
minute_ticks=$start; minute_started=$started
# One step a second, on the wall clock, whatever the steps take.
for (( second = 1; second <= seconds; ++second )); do
  wake=$(( started + second * 1000000000 - $(now_ns) ))
  (( wake > 0 )) && sleep "$(awk -v ns="$wake" 'BEGIN { printf "%.3f", ns / 1e9 }')"
  kill -0 "$pid" 2>/dev/null || { echo "the program ended" >&2; exit 1; }
  (( second % 3 == 0 )) && notify-send -a Firefox "Message $second" "Someone wrote at second $second"
  (( second % 5 == 0 )) && { printf 'copied at second %s' "$second" | xclip -selection clipboard -i; }
  if (( second % 60 == 0 )); then
    t=$(ticks "$pid"); n=$(now_ns)
    echo "  minute $(( second / 60 )): $(share $(( t - minute_ticks )) $(( n - minute_started )))"
    minute_ticks=$t; minute_started=$n
  fi
done
end=$(ticks "$pid"); ended=$(now_ns)
frames=$(tail -n +"$(( lines + 1 ))" "$state/program.log" | grep "frames of" | awk '{ n += $(NF - 7) } END { print n + 0 }')
echo "CPU share over $seconds s: $(share $(( end - start )) $(( ended - started ))) of one core;" \
  "$(awk -v n="$frames" -v ns="$(( ended - started ))" 'BEGIN { printf "%.1f", n / (ns / 1e9) }') frames a second"
