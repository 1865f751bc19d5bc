#!/usr/bin/env bash
# The settings window's first frame on X11: runs the window benchmarks of
# larkspire_bench_SettingsWindowBench on the tests' private Xvfb display with
# openbox (not a test, not run by CI).
# Usage: bench/settings-window-first-frame.sh [build folder]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
bench="$build/bench/larkspire_bench_SettingsWindowBench"
[ -x "$bench" ] || { echo "no benchmark at $bench; build first" >&2; exit 1; }

if [ -z "${LARKSPIRE_TEST_DISPLAY:-}" ]; then
  exec "$here/scripts/with-test-session.sh" "$0" "$build"
fi
export DISPLAY="$LARKSPIRE_TEST_DISPLAY" QT_QPA_PLATFORM=xcb
exec "$bench" --benchmark_filter='SettingsWindowToFirstFrame'
