#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test: the format check,
# the layer check, the test suite, then the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer. A compiler warning in either build fails the run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="$(nproc)"
# shellcheck source=scripts/trees.sh
source "$here/scripts/trees.sh"
"$here/scripts/install-deps.sh"
export LARKSPIRE_FAIL_ON_WARNINGS=1

echo "== format check"
"$here/scripts/check-format.sh"

echo "== layer check"
"$here/scripts/check-layers.sh"

echo "== build and test"
"$here/scripts/build.sh" "$here/build" "${normal_tree_options[@]}"
"$here/scripts/with-test-session.sh" ctest --test-dir "$here/build" --output-on-failure -j "$jobs"

# CI machines have little disk: there the normal tree goes once its tests have
# passed, before the sanitizer tree is built.
if [ -n "${LARKSPIRE_CI:-}" ]; then
  rm -rf "$here/build"
fi

echo "== build and test with sanitizers"
"$here/scripts/build.sh" "$here/build-sanitize" "${sanitizer_tree_options[@]}"
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$here/scripts/with-test-session.sh" ctest --test-dir "$here/build-sanitize" --output-on-failure -j "$jobs"
