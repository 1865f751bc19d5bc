# The two build trees, as run.sh, test.sh and time-cold-build.sh configure them:
# the program's (optimised, with the benchmarks) and the tests' (AddressSanitizer
# and UndefinedBehaviorSanitizer, each area a shared library, built from scratch
# in large unity batches).
# shellcheck shell=bash
# shellcheck disable=SC2034
normal_tree_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
sanitizer_tree_options=(-DCMAKE_BUILD_TYPE=Debug -DLARKSPIRE_SANITIZE=ON -DLARKSPIRE_SHARED_AREAS=ON -DLARKSPIRE_BUILD_BENCH=OFF
    -DLARKSPIRE_UNITY_BATCH_SIZE=64)
