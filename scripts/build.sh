#!/usr/bin/env bash
# Configures (once) and builds one build tree: scripts/build.sh <dir> [cmake options...]
# LARKSPIRE_BUILD_JOBS sets the parallel jobs (default: every core). Where ccache
# is installed it caches compiles, shared between checkouts of the repository.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"; shift
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$here" -B "$dir" -G Ninja "${launcher[@]}" "$@"
fi
cmake --build "$dir" --parallel "${LARKSPIRE_BUILD_JOBS:-$(nproc)}"
