#!/usr/bin/env bash
# Configures (once) and builds one build tree: scripts/build.sh <dir> [cmake options...]
# LARKSPIRE_BUILD_JOBS sets the parallel jobs (default: every core), and
# LARKSPIRE_BUILD_TARGETS the targets, separated by spaces (default: all). Where ccache
# is installed it caches compiles, shared between checkouts of the repository
# (LARKSPIRE_NO_CCACHE=1 builds without it). The build's output is kept in
# <dir>/build.log; it ends with the time the build took, and with
# LARKSPIRE_FAIL_ON_WARNINGS=1 the build fails when a compiler warning was printed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"; shift
launcher=()
if [ -z "${LARKSPIRE_NO_CCACHE:-}" ] && command -v ccache >/dev/null 2>&1; then
  # The precompiled headers are cached too: ccache hashes their inputs instead of
  # their time stamps.
  export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
mkdir -p "$dir"
log="$dir/build.log"
: >"$log"
TIMEFORMAT="== build $(basename "$dir"): %R s wall, %U s user, %S s system"
{
  time {
    if [ ! -f "$dir/build.ninja" ]; then
      cmake -S "$here" -B "$dir" -G Ninja "${launcher[@]}" "$@"
    fi
    # shellcheck disable=SC2086
    cmake --build "$dir" --parallel "${LARKSPIRE_BUILD_JOBS:-$(nproc)}" ${LARKSPIRE_BUILD_TARGETS:+--target $LARKSPIRE_BUILD_TARGETS}
  }
} 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || exit "$status"
if [ -n "${LARKSPIRE_FAIL_ON_WARNINGS:-}" ]; then
  warnings=$(grep -c 'warning:' "$log" || true)
  if [ "$warnings" -gt 0 ]; then
    echo "== build $(basename "$dir"): $warnings compiler warning lines (see above); a warning fails the build" >&2
    exit 1
  fi
fi
