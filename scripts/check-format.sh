#!/usr/bin/env bash
# Fails when a C++ file of the project differs from .clang-format, as
# clang-format 19 lays it out (Debian 12 and 13 both have clang-format-19; other
# versions lay some constructs out differently). It fails, too, where it cannot
# check: without clang-format-19, without git or outside a git checkout.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
formatter=clang-format-19
if ! command -v "$formatter" >/dev/null 2>&1; then
  echo "check-format: $formatter is not installed (scripts/install-deps.sh installs it); nothing was checked" >&2
  exit 1
fi
# shellcheck source=scripts/tree-files.sh
source "$here/scripts/tree-files.sh"
files=()
tree_files check-format files '*.cpp' '*.h'
"$formatter" --dry-run --Werror "${files[@]}"
echo "format holds in ${#files[@]} files"
