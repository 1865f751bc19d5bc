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
(cd "$work" && exec valgrind --tool=callgrind --demangle=no --dump-instr=no --compress-strings=no \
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
# Then the views' compiled data and the resources, which the link lays side by
# side at the head of the read-only data: start-up reads few of them, and
# scattered among the data it reads each would be mapped with its neighbours.
nm --defined-only "$program" | awk '
  $3 ~ /^_ZN21QmlCacheGeneratedCode.*7qmlDataE$/ || $3 == "_ZL16qt_resource_data" { if (!($3 in seen)) { seen[$3] = 1; print $3 } }
' >> "$work/functions"
mv "$work/functions" "$here/App/start-up-functions.txt"
echo "$(wc -l < "$here/App/start-up-functions.txt") names written to App/start-up-functions.txt"
