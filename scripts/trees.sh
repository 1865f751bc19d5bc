# The two build trees, as run.sh, test.sh and time-cold-build.sh configure them:
# the program's (optimised, with the benchmarks) and the tests' (AddressSanitizer
# and UndefinedBehaviorSanitizer, each area a shared library, built from scratch
# in large unity batches).
# shellcheck shell=bash
# shellcheck disable=SC2034
normal_tree_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
# The normal tree as test.sh builds it, from scratch and once: in the tests' tree's
# large unity batches, which take far less processor time than the small ones an
# edit recompiles, without debug information, which no one reads there, and with
# the C++ of Qt's generators unoptimised.
built_once_normal_tree_options=("${normal_tree_options[@]}" -DLARKSPIRE_UNITY_BATCH_SIZE=64
    -DLARKSPIRE_OPTIMISED_DEBUG_INFO=-g0 -DLARKSPIRE_OPTIMISE_GENERATED_CODE=OFF)
# The tests' tree is compiled by clang, in about two thirds of GCC's processor
# time, and its checks and warnings add to those of GCC, which builds the program.
sanitizer_tree_options=(-DCMAKE_BUILD_TYPE=Debug -DLARKSPIRE_SANITIZE=ON -DLARKSPIRE_SHARED_AREAS=ON -DLARKSPIRE_BUILD_BENCH=OFF
    -DLARKSPIRE_UNITY_BATCH_SIZE=64 -DCMAKE_CXX_COMPILER=clang++-19)
