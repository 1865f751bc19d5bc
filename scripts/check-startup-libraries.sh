#!/usr/bin/env bash
# Fails when the program links a library that only some features need on first
# use: those are loaded from modules beside the program (larkspire-sound.so,
# larkspire-soundserver.so, larkspire-keychain.so, larkspire-crypto.so,
# larkspire-movie.so, larkspire-calendar.so, larkspire-camera.so,
# larkspire-imagecodecs.so, larkspire-screencast.so), and a widget toolkit is not
# used at all. Each one linked in costs every start-up its loading and
# relocation. Fails too when the program's relative relocations are not packed:
# the loader would read half a megabyte more of them.
# Usage: scripts/check-startup-libraries.sh <program>
set -euo pipefail
program="$1"
needed_by() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
needed="$(needed_by "$program")"
[ -n "$needed" ] || { echo "$program: no libraries found" >&2; exit 1; }
# A tree of shared areas links the libraries from the program's own.
while read -r area; do
  needed+=$'\n'"$(needed_by "$area")"
done < <(ldd "$program" | sed -n 's/^\s*liblarkspire[^ ]*\.so => \(\S*\).*/\1/p')
status=0
for library in libQt6Widgets libQt6Multimedia libgstreamer-1.0 libcrypto libavformat libavcodec libecal-2.0 libheif \
  libpoppler libpoppler-qt6 libgif libpipewire-0.3 libpulse libpulse-mainloop-glib libsecret-1; do
  if grep -q "^$library\.so" <<<"$needed"; then
    echo "$program links $library at start-up" >&2
    status=1
  fi
done
if ! readelf -d "$program" | grep -q '(RELR)'; then
  echo "$program has no packed relative relocations (is lld-19 installed?)" >&2
  status=1
fi
exit $status
