#!/usr/bin/env bash
# Fails on a text the person sees that names the other desktop's parts: a
# string in a view (QML) or an English translation that speaks of a Mac,
# macOS, the Finder, the Dock, the Keychain or System Settings. Comments are
# not checked. Linux wording: the computer, the battery, the file manager,
# the keyring.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

words='\b(Mac|Macs|MacBook|macOS|Finder|Dock|Keychain|iCloud|Spotlight|System Settings|System Preferences)\b'
mapfile -t views < <(git ls-files --cached --others --exclude-standard -- 'Shared/*' 'Features/*' 'App/*' \
  | grep -E '\.qml$' | while read -r file; do [ -f "$file" ] && echo "$file"; done)
mapfile -t tables < <(git ls-files --cached --others --exclude-standard -- 'Shared/Localisation/Tables/*.ts' \
  | while read -r file; do [ -f "$file" ] && echo "$file"; done)

found=0
# A quoted string on a line that is not a comment.
if [ ${#views[@]} -gt 0 ] && grep -nHE "^[^/]*\"[^\"]*${words}[^\"]*\"" "${views[@]}" | grep -vE ':[0-9]+:\s*//'; then
  found=1
fi
if [ ${#tables[@]} -gt 0 ] && grep -nHE "<translation>[^<]*${words}" "${tables[@]}"; then
  found=1
fi
if [ "$found" -ne 0 ]; then
  echo "These texts name the other desktop's parts; give them Linux wording." >&2
  exit 1
fi
