#!/usr/bin/env bash
# Runs a command inside a private session: a folder of its own that holds its
# HOME, XDG base folders (with a user-dirs file), runtime folder and temporary
# folder, removed afterwards; a private D-Bus session bus; and its own Xvfb
# display with the openbox window manager. So no test touches the user's own
# home or session, and what the bus starts (a keyring, the calendar service)
# lives in the private home too. The tests that need a keyring of a kind of
# their own start gnome-keyring-daemon on a bus of their own.
# The invoking HOME and temporary folder are kept in LARKSPIRE_INVOKING_HOME
# and LARKSPIRE_INVOKING_TMPDIR, for the check that the tests left them alone
# (tests/Support/untouched_folders.py).
set -euo pipefail
if [ -z "${LARKSPIRE_TEST_SESSION:-}" ]; then
  export LARKSPIRE_TEST_SESSION=1
  export LARKSPIRE_INVOKING_HOME="${HOME:-}" LARKSPIRE_INVOKING_TMPDIR="${TMPDIR:-/tmp}"
  session="$(mktemp -d "$LARKSPIRE_INVOKING_TMPDIR/larkspire-session-XXXXXX")"
  trap 'rm -rf "$session"' EXIT
  export LARKSPIRE_TEST_SESSION_DIR="$session"
  export HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" TMPDIR="$session/tmp"
  mkdir "$TMPDIR"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache" \
    XDG_STATE_HOME="$HOME/.local/state"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # The folders a desktop's home has, named as xdg-user-dirs names them.
  user_dirs=(DESKTOP:Desktop DOWNLOAD:Downloads TEMPLATES:Templates PUBLICSHARE:Public DOCUMENTS:Documents
    MUSIC:Music PICTURES:Pictures VIDEOS:Videos)
  for entry in "${user_dirs[@]}"; do
    mkdir -p "$HOME/${entry#*:}"
    # shellcheck disable=SC2016 # the file says $HOME itself
    printf 'XDG_%s_DIR="$HOME/%s"\n' "${entry%%:*}" "${entry#*:}"
  done >"$XDG_CONFIG_HOME/user-dirs.dirs"
  # The keyring the bus starts on demand holds an unlocked login keyring, as a
  # desktop's does once its user has logged in: nothing then asks for a keyring
  # password on a display that no one sees.
  mkdir -p "$XDG_DATA_HOME/dbus-1/services"
  for name in org.freedesktop.secrets org.gnome.keyring; do
    printf '[D-BUS Service]\nName=%s\nExec=%s\n' "$name" \
      "/bin/sh -c 'echo larkspire-test-session | exec gnome-keyring-daemon --foreground --components=secrets --unlock'" \
      >"$XDG_DATA_HOME/dbus-1/services/$name.service"
  done
  # The session bus as a desktop's, listening in the session's folder.
  sed -e "s|<listen>[^<]*</listen>|<listen>unix:dir=$session</listen>|" \
    -e 's|<includedir>session.d</includedir>|<includedir>/usr/share/dbus-1/session.d</includedir>|' \
    /usr/share/dbus-1/session.conf >"$session/session-bus.conf"
  status=0
  dbus-run-session --config-file="$session/session-bus.conf" -- "$0" "$@" || status=$?
  exit "$status"
fi
display_number=$(( (RANDOM % 400) + 100 ))
while [ -e "/tmp/.X11-unix/X$display_number" ] || [ -e "/tmp/.X$display_number-lock" ]; do
  display_number=$(( display_number + 1 ))
done
Xvfb ":$display_number" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export LARKSPIRE_TEST_DISPLAY=":$display_number"
for _ in $(seq 1 100); do
  DISPLAY="$LARKSPIRE_TEST_DISPLAY" xdpyinfo >/dev/null 2>&1 && break
  sleep 0.05
done
# openbox's own configuration without the menus it opens for a click on the
# desktop: an open menu holds the keyboard and the pointer, so a test clicking
# the root window would leave every later test without input.
wm_config="$LARKSPIRE_TEST_SESSION_DIR/openbox-rc.xml"
sed -e '/<context name="Root">/,/<\/context>/{/<mousebind/,/<\/mousebind>/d}' /etc/xdg/openbox/rc.xml >"$wm_config"
DISPLAY="$LARKSPIRE_TEST_DISPLAY" openbox --config-file "$wm_config" >/dev/null 2>&1 &
wm_pid=$!
# Tests that place windows need the window manager to be managing already.
for _ in $(seq 1 100); do
  DISPLAY="$LARKSPIRE_TEST_DISPLAY" wmctrl -m >/dev/null 2>&1 && break
  sleep 0.05
done
"$@"
