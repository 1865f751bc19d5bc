#!/usr/bin/env bash
# Writes App/start-up-functions.txt: the program's own functions that run from
# exec until it idles with its window shown, for a returning user, by their
# linker names, which the program's link lays out side by side; then the data
# of its compiled views and resources, laid out together apart from the rest.
# Run it again after changes to what start-up does (a stale list still links;
# functions and data it misses lie where they fall). Needs valgrind, a build
# of the program and the test session's tools (scripts/with-test-session.sh).
# Usage: scripts/record-start-up-functions.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
program="$build/App/larkspire"
[ -x "$program" ] || { echo "no program at $program; build first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed: apt-get install valgrind" >&2; exit 1; }

. "$here/scripts/returning-user.sh"
enter_test_session "$0" "$build"
work="$(mktemp -d)"
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
use_returning_user_folders "$work"

# Valgrind cannot read the build's compressed debug information; the symbol
# table is all it needs. The modules stay beside the program, as installed,
# stripped alike: one loads while the recording runs (the calendar's).
mkdir "$work/bin"
objcopy --strip-debug "$program" "$work/bin/larkspire"
for module in "$build"/App/larkspire-*.so; do
  objcopy --strip-debug "$module" "$work/bin/$(basename "$module")"
done
# The QML engine logs each view it sets up ("addImplicitImport: <url>").
(cd "$work" && QT_LOGGING_RULES="qt.qml.import.debug=true" exec valgrind --tool=callgrind --demangle=no --dump-instr=no --compress-strings=no \
  --compress-pos=no --callgrind-out-file="$work/calls" "$work/bin/larkspire" >"$work/log" 2>&1) &
pid=$!
# Under valgrind start-up takes tens of seconds; after the window shows, the
# program runs on through what its first seconds do (the timers of its monitors).
for _ in $(seq 1 600); do
  xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/log" >&2; exit 1; }
  sleep 0.5
done
sleep 60
callgrind_control --dump "$pid" >/dev/null 2>&1
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=

# Each "fn=" line names a function that ran, in the object the last "ob=" line named.
awk -v object="$work/bin/larkspire" '
  /^ob=/ { current = substr($0, 4) }
  /^fn=/ && current == object { name = substr($0, 4); if (!(name in seen)) { seen[name] = 1; print name } }
' "$work"/calls* > "$work/functions"
[ -s "$work/functions" ] || { echo "no functions recorded" >&2; cat "$work/log" >&2; exit 1; }
# Then the compiled data of the views start-up set up, and after them the
# resources, the other views' data and last the views' own text (which only a
# Qt their compiled form does not fit reads), which the link lays side by side
# at the head of the read-only data: start-up reads few of these, and each
# page it reads is mapped with its neighbours. A view's data is named after its
# resource path, "/" and "." written "_" (":/Larkspire/A/B.qml":
# QmlCacheGeneratedCode::_0x5f_Larkspire_A_B_qml::qmlData).
sed -n 's|.*addImplicitImport: qrc:\(/[^ ]*\).*|\1|p' "$work/log" > "$work/views"
# The scripts a view imports ('import "Name.js" as Name', beside it) load with
# it unlogged. The build's resource lists give each view's source file.
lists=$(find "$build" -name '*_raw_qml_*.qrc')
for view in $(cat "$work/views"); do
  folder="${view%/*}/"
  source=$(grep -l "prefix=\"$folder\"" $lists /dev/null | xargs -r grep -h "alias=\"${view##*/}\"" |
    sed 's|.*>\(.*\)</file>.*|\1|' || true)
  if [ -f "$source" ]; then
    sed -n "s|^import \"\([^\"/]*\.js\)\".*|$folder\1|p" "$source" >> "$work/views"
  fi
done
tr '/.' '__' < "$work/views" | sed 's/^_/_0x5f_/' > "$work/view-names"
nm --defined-only "$program" | awk -v views="$work/view-names" '
  BEGIN { while ((getline view < views) > 0) started[view] = 1 }
  $3 ~ /^_ZN21QmlCacheGeneratedCode.*7qmlDataE$/ {
    view = $3; sub(/^_ZN21QmlCacheGeneratedCode[0-9]+/, "", view); sub(/7qmlDataE$/, "", view)
    if (view in started) print $3; else later[++count] = $3
  }
  $3 == "_ZL16qt_resource_data" { resources = $3 }
  $3 == "_ZL24qt_raw_qml_resource_data" { views_text = $3 }
  END {
    if (resources != "") print resources
    for (i = 1; i <= count; ++i) print later[i]
    if (views_text != "") print views_text
  }
' | awk '!seen[$0]++' >> "$work/functions"
mv "$work/functions" "$here/App/start-up-functions.txt"
echo "$(wc -l < "$here/App/start-up-functions.txt") names written to App/start-up-functions.txt"
