#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test: the format check,
# the layer check, then the whole suite, built with AddressSanitizer and
# UndefinedBehaviorSanitizer; then the program of the normal tree (the one
# users run) and its benchmarks are built, and the program's start-up
# libraries checked; last, every fuzz target runs for 20 s. A compiler warning
# fails the run. The whole suite runs in the program's own tree too:
# scripts/build.sh build, then scripts/with-test-session.sh ctest --test-dir build.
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

echo "== build and test with sanitizers"
"$here/scripts/build.sh" "$here/build-sanitize" "${sanitizer_tree_options[@]}"
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$here/scripts/with-test-session.sh" ctest --test-dir "$here/build-sanitize" --output-on-failure -j "$jobs"

echo "== build the program and the benchmarks of the normal tree and check the program's start-up libraries"
# The benchmarks as one program, which keeps every one of them compiling and linking.
LARKSPIRE_BUILD_TARGETS="larkspire larkspire_bench_all larkspire_bench_helpers" "$here/scripts/build.sh" "$here/build" \
  "${built_once_normal_tree_options[@]}"
"$here/scripts/check-startup-libraries.sh" "$here/build/App/larkspire"

echo "== fuzz every reader of outside data for a short while"
LARKSPIRE_FUZZ_PARALLEL="$jobs" LARKSPIRE_BUILD_JOBS="$jobs" "$here/scripts/fuzz.sh" 20
