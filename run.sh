#!/usr/bin/env bash
# Installs what Larkspire needs, builds it and starts it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/trees.sh
source "$here/scripts/trees.sh"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$here/build" "${normal_tree_options[@]}"
exec "$here/build/App/larkspire" "$@"
