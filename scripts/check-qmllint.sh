#!/usr/bin/env bash
# Lints the views of every QML module of a build tree (its all_qmllint target)
# and fails on any warning: Qt 6.4's qmllint exits with an error at one, Qt
# 6.8's only prints it. scripts/check-qmllint.sh <cmake> <build tree>
set -uo pipefail
output="$("$1" --build "$2" --target all_qmllint 2>&1)"
status=$?
printf '%s\n' "$output"
if grep -q '^Warning: ' <<<"$output"; then
  echo "check-qmllint: qmllint warned (see above)" >&2
  exit 1
fi
exit "$status"
