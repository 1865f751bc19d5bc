#!/usr/bin/env bash
# Frames of the notch, scene by scene, beside their floors (not a test, not run
# by CI). Each scene plays on an Xvfb of its own (scripts/with-test-session.sh):
# the program shows it, reached as a user's desktop reaches it, and beside it a
# bare Qt Quick window made the way the program makes its notch window draws a
# comparable scene at the same size (larkspire_bench_floor_scene). Both count
# their frames under "larkspire.app.frames"; one table of frames a second,
# pixels painted a frame and CPU share of one core over the same seconds, each
# beside its floor. The program's figures are those of all its windows, and
# the last column gives its frames a second window by window.
# Scenes:
#   still:  idle (the pill), tray (a screenshot joined the file tray), paused (a
#           paused player), moon (dunst paused: Do Not Disturb), home (the
#           expanded home page, nothing playing);
#   once a second: call (a call application recording from a microphone of a
#           private PulseAudio daemon), vpn (a WireGuard tunnel up in
#           python3-dbusmock's NetworkManager, its notice in the detailed form),
#           timer (15 minutes started on the timer's home page, then collapsed);
#   moving: music-compact, music-expanded (mpv with its MPRIS plugin), disc (the
#           floating player), recording (a screen cast on a private PipeWire
#           daemon), banner (notify-send to dunst every 8 s, captured), hud (a
#           volume key every 3 s), flyin (a new screenshot every 10 s), paging
#           (a wheel step over the home pages every 2 s).
# The repeated scenes repeat on both sides at the same period.
# LARKSPIRE_FRAMES_PROGRAM names another program to measure (one built before a change, copied
# beside the modules in <build>/App);
# LARKSPIRE_FRAMES_SHOTS=<folder> keeps a picture of each scene's display there;
# LARKSPIRE_FRAMES_LOGS=<folder> keeps each scene's frame lines (the program's and its floor's) there.
# Usage: bench/frames.sh [--short] [build folder] [seconds] [scene...]
#   (default: build, 30 s, every scene; --short: 10 s)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
all_scenes="idle tray paused moon home call vpn timer music-compact music-expanded disc recording banner hud flyin paging"

if [ "${1:-}" = --scene ]; then
  scene=$2; build=$3; seconds=$4
  . "$here/scripts/returning-user.sh"
  export DISPLAY="$LARKSPIRE_TEST_DISPLAY"
  unset LARKSPIRE_UNIT_TESTS QT_QPA_PLATFORM
  program="${LARKSPIRE_FRAMES_PROGRAM:-$build/App/larkspire}"
  state="$(mktemp -d)"
  pid=; floor_pid=; helpers=()
  stop_all() {
    for p in $pid $floor_pid "${helpers[@]}"; do kill "$p" 2>/dev/null || true; done
    if [ -n "${LARKSPIRE_FRAMES_LOGS:-}" ]; then
      cp "$state/program.log" "$LARKSPIRE_FRAMES_LOGS/$scene.log" 2>/dev/null || true
      cp "$state/floor.log" "$LARKSPIRE_FRAMES_LOGS/$scene-floor.log" 2>/dev/null || true
    fi
    rm -rf "$state"
  }
  trap stop_all EXIT
  use_returning_user_folders "$state"
  # Settings on top of a returning user's: key=value pairs (a Boolean, a whole number or a text).
  settings() {
    local values='"settings.general.hasSeenOnboarding":{"type":"bool","value":true}' pair
    for pair in "$@"; do
      case ${pair#*=} in
        true|false) values+=",\"${pair%=*}\":{\"type\":\"bool\",\"value\":${pair#*=}}" ;;
        *[!0-9]*) values+=",\"${pair%=*}\":{\"type\":\"string\",\"value\":\"${pair#*=}\"}" ;;
        *) values+=",\"${pair%=*}\":{\"type\":\"integer\",\"value\":\"${pair#*=}\"}" ;;
      esac
    done
    printf '{"version":1,"values":{%s}}\n' "$values" >"$XDG_CONFIG_HOME/Larkspire/defaults.json"
  }
  wait_for() { local n=0; until eval "$1" >/dev/null 2>&1; do n=$(( n + 1 )); [ $n -lt 300 ] || { echo "never: $1" >&2; exit 1; }; sleep 0.1; done; }
  notch_x() { local g; g=$(xdotool getdisplaygeometry); echo $(( ${g% *} / 2 )); }
  # A PulseAudio daemon of the scene's own, with a speaker and a microphone.
  start_sound_server() {
    mkdir -p "$state/pulse"
    HOME="$state/pulse" XDG_RUNTIME_DIR="$state/pulse" PULSE_RUNTIME_PATH="$state/pulse/runtime" \
      DBUS_SESSION_BUS_ADDRESS='' DISPLAY='' pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
      --log-level=error -L "module-native-protocol-unix auth-anonymous=1 socket=$state/pulse/native" \
      -L "module-null-sink sink_name=speaker" -L "module-null-source source_name=microphone" &
    helpers+=($!)
    export PULSE_SERVER="unix:$state/pulse/native"
    wait_for "pactl info"
  }
  ffmpeg -loglevel error -y -f lavfi -i "testsrc=size=1920x1080:duration=1" -frames:v 1 "$state/shot.png"
  # The desktop's screenshot folder, there before the program starts watching it.
  mkdir -p "$HOME/Pictures/Screenshots"
  shots=0
  new_screenshot() {
    shots=$(( shots + 1 ))
    cp "$state/shot.png" "$HOME/Pictures/Screenshots/Screenshot $shots.png"
  }
  play_music() {
    ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=440:duration=600" -metadata title="A Song" \
      -metadata artist="An Artist" "$state/track.ogg"
    mpv --no-config --script=/usr/lib/mpv-mpris/mpris.so --ao=null --no-video --no-terminal --loop-file=inf \
      "$state/track.ogg" &
    helpers+=($!)
    wait_for '[ "$(playerctl -p mpv status)" = Playing ]'
  }
  # The home pages open on a hover of the idle notch.
  hover_notch() { xdotool mousemove "$(notch_x)" 12; sleep 3; }
  # NetworkManager as python3-dbusmock's template, on a system bus of the scene's own.
  start_network_manager() {
    local bus
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile | tr '\n' ' ')
    export DBUS_SYSTEM_BUS_ADDRESS="${bus%% *}"
    helpers+=("$(echo "$bus" | cut -d' ' -f2)")
    /usr/bin/python3 -m dbusmock --system --template networkmanager >/dev/null 2>&1 &
    helpers+=($!)
    wait_for "gdbus introspect --system -d org.freedesktop.NetworkManager -o /org/freedesktop/NetworkManager"
  }
  nm_call() { gdbus call --system -d org.freedesktop.NetworkManager "$@"; }
  # A WireGuard connection coming up over its "wg0" device.
  raise_tunnel() {
    local device connection
    device=$(nm_call -o /org/freedesktop/NetworkManager -m org.freedesktop.DBus.Mock.AddEthernetDevice wg wg0 100 \
      | sed -n "s/.*'\(.*\)'.*/\1/p")
    connection=$(nm_call -o /org/freedesktop/NetworkManager/Settings -m org.freedesktop.NetworkManager.Settings.AddConnection \
      "{'connection': {'type': <'wireguard'>, 'id': <'Office'>, 'uuid': <'6f1c2a90-3b7d-4e21-9c55-0a1b2c3d4e5f'>, 'timestamp': <uint64 $(date +%s)>}}" \
      | sed -n "s/.*objectpath '\(.*\)'.*/\1/p")
    nm_call -o /org/freedesktop/NetworkManager -m org.freedesktop.DBus.Mock.AddActiveConnection \
      "['$device']" "$connection" / wg 2 >/dev/null
  }

  # What the scene's desktop runs before the program starts, and its settings.
  window='[^:]*'
  case $scene in
    moon|banner)
      dunst -config /dev/null >/dev/null 2>&1 &
      helpers+=($!)
      wait_for "dunstctl is-paused"
      [ "$scene" = banner ] && settings settings.notifications.system.enabled=true ;;
    call|hud) start_sound_server ;;
    disc) settings settings.nowPlaying.floatingPlayer=true floatingPlayer.form=disc ;;
    vpn) start_network_manager; settings settings.network.showVPNDetail=true settings.temporary.vpn.duration=5 ;;
    recording)
      mkdir -m 700 "$state/pipewire"
      export PIPEWIRE_RUNTIME_DIR="$state/pipewire"
      pipewire >/dev/null 2>&1 &
      helpers+=($!)
      wait_for "[ -S $state/pipewire/pipewire-0 ]" ;;
  esac

  export QT_LOGGING_RULES="larkspire.app.frames.info=true"
  "$program" >"$state/program.log" 2>&1 &
  pid=$!
  wait_for "xdotool search --onlyvisible --pid $pid"
  sleep 5

  # The floor of each scene, started first so that it has settled.
  case $scene in
    tray|paused) floor=still ;;
    call) floor=counter ;;
    recording) floor=blink ;;
    *) floor=$scene ;;
  esac
  "$build/bench/larkspire_bench_floor_scene" "$floor" >"$state/floor.log" 2>&1 &
  floor_pid=$!
  wait_for "xdotool search --onlyvisible --pid $floor_pid"
  sleep 2

  # The scene as the desktop brings it; `repeat` is what the scene does again
  # every `period` seconds while it is measured.
  repeat=; period=0
  case $scene in
    idle) ;;
    tray)
      new_screenshot
      # It shows, is saved as it leaves, and joins the tray.
      sleep 15 ;;
    paused|music-compact|music-expanded|disc)
      play_music
      sleep 3
      case $scene in
        music-expanded) hover_notch ;;
        paused) playerctl -p mpv pause; sleep 8 ;;
        disc) wait_for "xdotool search --onlyvisible --pid $pid --name . | sed -n 2p | grep ."; sleep 2 ;;
      esac ;;
    moon) dunstctl set-paused true; sleep 4 ;;
    home) hover_notch; sleep 2 ;;
    call)
      # A call application (its executable's name is what tells it) takes the microphone.
      mkdir -p "$state/bin"
      cp "$(readlink -f "$(command -v pacat)")" "$state/bin/telegram-desktop"
      "$state/bin/telegram-desktop" --record -d microphone >/dev/null &
      helpers+=($!)
      # The pill form has no room for the counter: the expanded call shows it.
      sleep 8; hover_notch ;;
    timer)
      # The third wheel step brings the timer's page; its button starts 15 minutes.
      hover_notch
      for _ in 1 2 3; do xdotool mousemove "$(notch_x)" 100 click 5; sleep 1; done
      xdotool mousemove "$(( $(notch_x) - 112 ))" 149 click 1
      sleep 1; xdotool mousemove "$(notch_x)" 600; sleep 4 ;;
    # The notice stays 5 s at most: measured over its 3 s after the entrance.
    vpn) raise_tunnel; sleep 1.5; seconds=3 ;;
    recording)
      "$build/tests/Features/ScreenRecording/ScreenCastSource/larkspire_test_screen_cast_source" &
      helpers+=($!)
      sleep 4 ;;
    banner) n=0; repeat='n=$(( n + 1 )); notify-send -a Firefox "A Title $n" "The body of the notification"'; period=8 ;;
    hud) repeat='xdotool key XF86AudioRaiseVolume'; period=3 ;;
    flyin) repeat='xdotool mousemove 900 600; new_screenshot'; period=10 ;;
    paging)
      hover_notch; sleep 2
      # shellcheck disable=SC2034 # counted by the repeated step
      step=0; repeat='step=$(( step + 1 )); xdotool mousemove "$(notch_x)" 100 click $(( step % 8 < 4 ? 5 : 4 ))'; period=2 ;;
    *) echo "no scene $scene" >&2; exit 2 ;;
  esac
  ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
  lines() { wc -l <"$1"; }
  p0=$(ticks "$pid"); f0=$(ticks "$floor_pid"); pl=$(lines "$state/program.log"); fl=$(lines "$state/floor.log")
  if [ -n "$repeat" ]; then
    started=$(date +%s%N)
    for (( i = 0; i * period < seconds; ++i )); do
      eval "$repeat" >/dev/null 2>&1
      if [ "$i" -eq 0 ] && [ -n "${LARKSPIRE_FRAMES_SHOTS:-}" ]; then
        # A new screenshot is announced once its folder has been quiet 0.7 s.
        sleep "$([ "$scene" = flyin ] && echo 1.5 || echo 0.2)"; import -window root "$LARKSPIRE_FRAMES_SHOTS/$scene.png"
        sleep 0.5; import -window root "$LARKSPIRE_FRAMES_SHOTS/$scene-later.png"
      fi
      wake=$(( started + (i + 1) * period * 1000000000 - $(date +%s%N) ))
      [ "$wake" -gt 0 ] && sleep "$(awk -v ns="$wake" 'BEGIN { printf "%.3f", ns / 1e9 }')"
    done
    sleep "$(( seconds - i * period > 0 ? seconds - i * period : 0 ))"
  else
    [ -n "${LARKSPIRE_FRAMES_SHOTS:-}" ] && import -window root "$LARKSPIRE_FRAMES_SHOTS/$scene.png"
    sleep "$seconds"
  fi
  p1=$(ticks "$pid"); f1=$(ticks "$floor_pid")
  # frames a second, pixels a frame (or "–" without any frame line: a program that does not count)
  frames_of() {
    tail -n +"$(( $2 + 1 ))" "$1" | grep "frames of $3:" | awk -v s="$seconds" -v counts="$4" '
      { n = $(NF - 7); px = $(NF - 3); frames += n; painted += n * px }
      END { if (counts == "no") { printf "– | –" } else {
              printf "%.1f | %d", frames / s, (frames > 0 ? painted / frames : 0) } }'
  }
  share() { awk -v u="$1" -v h="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.2f %%", 100 * u / h / s }'; }
  # The program's frames a second window by window.
  by_window() {
    tail -n +"$(( pl + 1 ))" "$state/program.log" | sed -n 's/.*frames of \(.*\): \([0-9]*\) in.*/\1 \2/p' \
      | awk -v s="$seconds" '{ sub(/^larkspire::/, "", $1); n[$1] += $2 }
          END { for (w in n) printf "%s%s %.1f", (sep++ ? ", " : ""), w, n[w] / s }'
  }
  counts=yes; grep -q "frames of" "$state/program.log" || counts=no
  echo "$scene|$(frames_of "$state/program.log" "$pl" "$window" "$counts")|$(share $(( p1 - p0 )))|$floor|$(frames_of "$state/floor.log" "$fl" QQuickWindow yes)|$(share $(( f1 - f0 )))|$(by_window)"
  exit 0
fi

seconds=30
if [ "${1:-}" = --short ]; then seconds=10; shift; fi
build="${1:-$here/build}"
seconds="${2:-$seconds}"
shift $(( $# > 2 ? 2 : $# ))
scenes="${*:-$all_scenes}"
for binary in "${LARKSPIRE_FRAMES_PROGRAM:-$build/App/larkspire}" "$build/bench/larkspire_bench_floor_scene" \
  "$build/tests/Features/ScreenRecording/ScreenCastSource/larkspire_test_screen_cast_source"; do
  [ -x "$binary" ] || { echo "no program at $binary; build first" >&2; exit 1; }
done
# The program loads its heavy parts (text recognition, codecs, sound) from beside itself: a copy elsewhere runs without them.
program_folder="$(dirname "${LARKSPIRE_FRAMES_PROGRAM:-$build/App/larkspire}")"
compgen -G "$program_folder/larkspire-*.so" >/dev/null \
  || { echo "no modules (larkspire-*.so) beside the program in $program_folder: copy it into $build/App" >&2; exit 1; }
for tool in mpv playerctl ffmpeg xdotool dunst dunstctl notify-send pulseaudio pactl pacat pipewire gdbus import; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (see packages.txt)" >&2; exit 1; }
done
row() { printf '| %-15s | %-10s | %-10s | %-10s | %-14s | %-10s | %-10s | %-10s | %s |\n' "$@"; }
echo "over $seconds s a scene, load average $(cut -d' ' -f1-3 /proc/loadavg), on $(nproc) cores"
row scene "frames/s" "px/frame" CPU floor "frames/s" "px/frame" CPU "program's frames/s by window"
row ---- ---- ---- ---- ---- ---- ---- ---- ----
for scene in $scenes; do
  result=$("$here/scripts/with-test-session.sh" "$here/bench/frames.sh" --scene "$scene" "$build" "$seconds" 2>/dev/null \
    | grep "^$scene|" || echo "$scene|failed")
  IFS='|' read -r -a cells <<<"$result"
  row "${cells[@]}"
done
