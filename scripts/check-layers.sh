#!/usr/bin/env bash
# Fails on a dependency that runs the wrong way between the layers. The layers,
# lowest first: Foundation, Platform, Core, Shared, Features, App. A source file
# may include headers of its own layer and of the layers below it, never of a
# layer above. Linux classes (Platform/Linux/) are built only by the
# composition root: outside Platform/Linux/ itself, only App/ includes them;
# every other layer sees the interfaces of Platform/. Tests and benchmarks may
# include anything. Where git cannot list the files, it fails.
#
# It also checks that logging categories are named after the layer of the file
# that logs: "larkspire.<layer>.<area>" (app, core, shared, platform,
# foundation) and "larkspire.feature.<feature>" under Features/<Feature>/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

# shellcheck source=scripts/tree-files.sh
source "$here/scripts/tree-files.sh"
files=()
tree_files check-layers files {Foundation,Platform,Core,Shared,Features,App}/'*.cpp' {Foundation,Platform,Core,Shared,Features,App}/'*.h'

awk '
BEGIN {
  rank["Foundation"] = 0; rank["Platform"] = 1; rank["Core"] = 2
  rank["Shared"] = 3; rank["Features"] = 4; rank["App"] = 5
  failures = 0
}
function fail(message) {
  print FILENAME ":" FNR ": " message > "/dev/stderr"
  failures++
}
FNR == 1 {
  split(FILENAME, parts, "/")
  layer = parts[1]
  expected = layer == "Features" ? "larkspire.feature." tolower(parts[2]) : "larkspire." tolower(layer) "."
}
/^[ \t]*#[ \t]*include[ \t]+"/ {
  included = $0
  sub(/^[^"]*"/, "", included)
  sub(/".*$/, "", included)
  split(included, target, "/")
  if (!(target[1] in rank)) {
    next
  }
  if (rank[target[1]] > rank[layer]) {
    fail(layer " includes " included ", from the " target[1] " layer above it")
  } else if (included ~ /^Platform\/Linux\// && FILENAME !~ /^Platform\/Linux\// && layer != "App") {
    fail(layer " includes the Linux class " included "; only App/ builds Linux classes")
  }
  next
}
/^[ \t]*LARKSPIRE_LOGGER\(/ {
  category = $0
  sub(/^[^"]*"/, "", category)
  sub(/".*$/, "", category)
  if (layer == "Features" ? (category != expected && index(category, expected ".") != 1) : index(category, expected) != 1) {
    fail("logging category \"" category "\" is not named " expected (layer == "Features" ? "" : "<area>"))
  }
}
END {
  if (failures > 0) {
    print failures " layer rule violation(s)" > "/dev/stderr"
    exit 1
  }
}
' "${files[@]}"
echo "layer rules hold in ${#files[@]} files"
