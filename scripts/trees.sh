# The two build trees, as run.sh, test.sh and time-cold-build.sh configure them.
# shellcheck shell=bash
# shellcheck disable=SC2034
normal_tree_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
sanitizer_tree_options=(-DCMAKE_BUILD_TYPE=Debug -DLARKSPIRE_SANITIZE=ON -DLARKSPIRE_SHARED_AREAS=ON -DLARKSPIRE_BUILD_BENCH=OFF)
