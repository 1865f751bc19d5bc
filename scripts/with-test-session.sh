#!/usr/bin/env bash
# Runs a command inside a private session: a folder of its own that holds its
# HOME, XDG base folders (with a user-dirs file), runtime folder and temporary
# folder, removed afterwards; a private D-Bus session bus; and its own Xvfb
# display with the openbox window manager. So no test touches the user's own
# home or session, and what the bus starts (a keyring, the calendar service)
# lives in the private home too. The tests that need a keyring of a kind of
# their own start gnome-keyring-daemon on a bus of their own.
#
# Beside it the session holds display slots, one a slot named in
# tests/Support/display-slots.json: each a private session of its own (folders,
# bus, Xvfb with openbox) under display-<id>/, whose variables are listed in
# display-<id>/environment. CTest hands each display test one slot (the tests'
# RESOURCE_GROUPS), so the tests that drive a pointer and a keyboard run side
# by side, each on a screen and a bus no other test uses.
#
# The invoking HOME and temporary folder are kept in LARKSPIRE_INVOKING_HOME
# and LARKSPIRE_INVOKING_TMPDIR, for the check that the tests left them alone
# (tests/Support/untouched_folders.py).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The folders of a private session under $1, its bus configuration included
# ($1/session-bus.conf, listening in $1).
make_session_folders() {
  local dir="$1" home="$1/home"
  mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/.local/state" "$dir/tmp"
  mkdir -m 700 "$dir/runtime"
  # The folders a desktop's home has, named as xdg-user-dirs names them.
  local user_dirs=(DESKTOP:Desktop DOWNLOAD:Downloads TEMPLATES:Templates PUBLICSHARE:Public DOCUMENTS:Documents
    MUSIC:Music PICTURES:Pictures VIDEOS:Videos)
  local entry
  for entry in "${user_dirs[@]}"; do
    mkdir -p "$home/${entry#*:}"
    # shellcheck disable=SC2016 # the file says $HOME itself
    printf 'XDG_%s_DIR="$HOME/%s"\n' "${entry%%:*}" "${entry#*:}"
  done >"$home/.config/user-dirs.dirs"
  # The keyring the bus starts on demand holds an unlocked login keyring, as a
  # desktop's does once its user has logged in: nothing then asks for a keyring
  # password on a display that no one sees.
  mkdir -p "$home/.local/share/dbus-1/services"
  local name
  for name in org.freedesktop.secrets org.gnome.keyring; do
    printf '[D-BUS Service]\nName=%s\nExec=%s\n' "$name" \
      "/bin/sh -c 'echo larkspire-test-session | exec gnome-keyring-daemon --foreground --components=secrets --unlock'" \
      >"$home/.local/share/dbus-1/services/$name.service"
  done
  # The session bus as a desktop's, listening in the session's folder.
  sed -e "s|<listen>[^<]*</listen>|<listen>unix:dir=$dir</listen>|" \
    -e 's|<includedir>session.d</includedir>|<includedir>/usr/share/dbus-1/session.d</includedir>|' \
    /usr/share/dbus-1/session.conf >"$dir/session-bus.conf"
}

# The variables of the private session under $1 (a bus address apart).
session_variables() {
  local dir="$1"
  printf '%s\n' "HOME=$dir/home" "XDG_RUNTIME_DIR=$dir/runtime" "TMPDIR=$dir/tmp" \
    "XDG_CONFIG_HOME=$dir/home/.config" "XDG_DATA_HOME=$dir/home/.local/share" "XDG_CACHE_HOME=$dir/home/.cache" \
    "XDG_STATE_HOME=$dir/home/.local/state"
}

if [ -z "${LARKSPIRE_TEST_SESSION:-}" ]; then
  export LARKSPIRE_TEST_SESSION=1
  export LARKSPIRE_INVOKING_HOME="${HOME:-}" LARKSPIRE_INVOKING_TMPDIR="${TMPDIR:-/tmp}"
  session="$(mktemp -d "$LARKSPIRE_INVOKING_TMPDIR/larkspire-session-XXXXXX")"
  trap 'rm -rf "$session"' EXIT
  export LARKSPIRE_TEST_SESSION_DIR="$session"
  make_session_folders "$session"
  while IFS= read -r variable; do
    export "${variable?}"
  done < <(session_variables "$session")
  status=0
  dbus-run-session --config-file="$session/session-bus.conf" -- "$0" "$@" || status=$?
  exit "$status"
fi

session="$LARKSPIRE_TEST_SESSION_DIR"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# openbox's own configuration without the menus it opens for a click on the
# desktop: an open menu holds the keyboard and the pointer, so a test clicking
# the root window would leave every later test without input.
wm_config="$session/openbox-rc.xml"
sed -e '/<context name="Root">/,/<\/context>/{/<mousebind/,/<\/mousebind>/d}' /etc/xdg/openbox/rc.xml >"$wm_config"

# Starts an Xvfb on a display number the server picks itself (so sessions
# started side by side never race for one); it writes the number to the file
# once it takes connections.
start_display() {
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$1" >/dev/null 2>&1 &
  pids+=("$!")
}

# Waits for the display whose number the server writes to $1, starts openbox
# on it and sets the variable named $2 to the display. (No process may start in
# a command substitution: its pid would not reach the clean-up.)
manage_display() {
  local number=""
  for _ in $(seq 1 1200); do
    [ -s "$1" ] && number="$(tr -dc 0-9 <"$1")"
    [ -n "$number" ] && break
    sleep 0.05
  done
  [ -n "$number" ] || { echo "with-test-session: Xvfb did not start" >&2; return 1; }
  DISPLAY=":$number" openbox --config-file "$wm_config" >/dev/null 2>&1 &
  pids+=("$!")
  printf -v "$2" '%s' ":$number"
}

# Tests that place windows need the window manager to be managing already.
wait_for_window_manager() {
  for _ in $(seq 1 1200); do
    DISPLAY="$1" wmctrl -m >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "with-test-session: openbox did not start on $1" >&2
  return 1
}

# The displays start side by side: each takes a second or more on a busy machine.
slots=$(grep -o '"id": *"[0-9]*"' "$here/tests/Support/display-slots.json" | grep -o '[0-9]*"$' | tr -d '"')
start_display "$session/display-number"
for slot in $slots; do
  make_session_folders "$session/display-$slot"
  start_display "$session/display-$slot/display-number"
done
manage_display "$session/display-number" LARKSPIRE_TEST_DISPLAY
export LARKSPIRE_TEST_DISPLAY
declare -A slot_displays
for slot in $slots; do
  manage_display "$session/display-$slot/display-number" "slot_displays[$slot]"
done
wait_for_window_manager "$LARKSPIRE_TEST_DISPLAY"
for slot in $slots; do
  dir="$session/display-$slot"
  wait_for_window_manager "${slot_displays[$slot]}"
  # The slot's bus starts its services (the keyring, the calendar service) in
  # the slot's home, so it runs with the slot's variables.
  mapfile -t variables < <(session_variables "$dir")
  bus="$(env "${variables[@]}" dbus-daemon --config-file="$dir/session-bus.conf" --fork --print-address=1 \
    --print-pid=4 4>"$dir/bus-pid" 2>/dev/null)"
  pids+=("$(cat "$dir/bus-pid")")
  {
    printf '%s\n' "${variables[@]}"
    echo "DBUS_SESSION_BUS_ADDRESS=$bus"
    echo "LARKSPIRE_TEST_DISPLAY=${slot_displays[$slot]}"
  } >"$dir/environment"
done
"$@"
