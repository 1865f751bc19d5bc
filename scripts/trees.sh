# The two build trees, as run.sh, test.sh and time-cold-build.sh configure them:
# the program's (optimised, with the benchmarks) and the tests' (AddressSanitizer
# and UndefinedBehaviorSanitizer, each area a shared library, built from scratch
# in large unity batches).
# shellcheck shell=bash
# shellcheck disable=SC2034
normal_tree_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
# The normal tree as test.sh builds it, from scratch and once: in the tests' tree's
# large unity batches, which take far less processor time than the small ones an
# edit recompiles.
built_once_normal_tree_options=("${normal_tree_options[@]}" -DLARKSPIRE_UNITY_BATCH_SIZE=64)
sanitizer_tree_options=(-DCMAKE_BUILD_TYPE=Debug -DLARKSPIRE_SANITIZE=ON -DLARKSPIRE_SHARED_AREAS=ON -DLARKSPIRE_BUILD_BENCH=OFF
    -DLARKSPIRE_UNITY_BATCH_SIZE=64)
