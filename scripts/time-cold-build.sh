#!/usr/bin/env bash
# Times cold builds of both trees from a clean clone of HEAD, without a compiler
# cache: scripts/time-cold-build.sh [jobs...] (default: every core). Prints, per
# job count and tree, its compiler, the wall time and the CPU time (user + system).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/trees.sh
source "$here/scripts/trees.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
git clone --quiet --no-hardlinks "$here" "$work/clone"
"$here/scripts/install-deps.sh"
summary=()
for jobs in "${@:-$(nproc)}"; do
  for tree in normal sanitizer; do
    options_name="${tree}_tree_options[@]"
    dir="$work/clone/build-$tree-$jobs"
    LARKSPIRE_NO_CCACHE=1 LARKSPIRE_BUILD_JOBS="$jobs" \
      "$work/clone/scripts/build.sh" "$dir" "${!options_name}" >/dev/null
    line="$(tail -n 1 "$dir/build.log")"
    compiler="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")"
    summary+=("$jobs jobs, $tree tree ($(basename "$compiler")): ${line#*: }")
    rm -rf "$dir"
  done
done
printf '%s\n' "${summary[@]}"
