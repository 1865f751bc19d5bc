#!/usr/bin/env bash
# Runs a command inside a private D-Bus session bus with its own Xvfb display
# and openbox window manager, so that no test touches the user's own session.
# The tests that need a keyring start gnome-keyring-daemon on this bus themselves.
set -euo pipefail
if [ -z "${LARKSPIRE_TEST_SESSION:-}" ]; then
  export LARKSPIRE_TEST_SESSION=1
  exec dbus-run-session -- "$0" "$@"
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
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
for _ in $(seq 1 100); do
  DISPLAY="$LARKSPIRE_TEST_DISPLAY" xdpyinfo >/dev/null 2>&1 && break
  sleep 0.05
done
# openbox's own configuration without the menus it opens for a click on the
# desktop: an open menu holds the keyboard and the pointer, so a test clicking
# the root window would leave every later test without input.
wm_config="$XDG_RUNTIME_DIR/openbox-rc.xml"
sed -e '/<context name="Root">/,/<\/context>/{/<mousebind/,/<\/mousebind>/d}' /etc/xdg/openbox/rc.xml >"$wm_config"
DISPLAY="$LARKSPIRE_TEST_DISPLAY" openbox --config-file "$wm_config" >/dev/null 2>&1 &
wm_pid=$!
# Tests that place windows need the window manager to be managing already.
for _ in $(seq 1 100); do
  DISPLAY="$LARKSPIRE_TEST_DISPLAY" wmctrl -m >/dev/null 2>&1 && break
  sleep 0.05
done
"$@"
