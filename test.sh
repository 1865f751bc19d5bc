#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test: the format check,
# the layer check, the test suite, then the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="$(nproc)"
"$here/scripts/install-deps.sh"

echo "== format check"
"$here/scripts/check-format.sh"

echo "== layer check"
"$here/scripts/check-layers.sh"

echo "== build and test"
"$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
"$here/scripts/with-test-session.sh" ctest --test-dir "$here/build" --output-on-failure -j "$jobs"

# CI machines have little disk: there the normal tree goes once its tests have
# passed, before the sanitizer tree is built.
if [ -n "${LARKSPIRE_CI:-}" ]; then
  rm -rf "$here/build"
fi

echo "== build and test with sanitizers"
"$here/scripts/build.sh" "$here/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DLARKSPIRE_SANITIZE=ON \
  -DLARKSPIRE_BUILD_BENCH=OFF
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$here/scripts/with-test-session.sh" ctest --test-dir "$here/build-sanitize" --output-on-failure -j "$jobs"
