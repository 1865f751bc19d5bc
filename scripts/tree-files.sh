# tree_files <check> <array> <pathspec...>: the files of the checkout, tracked or
# new and not ignored, that match the pathspecs and exist, into the named array.
# It fails, saying why, where it cannot list them (no git, not a checkout) or
# finds none, so that a check never passes having checked nothing.
# shellcheck shell=bash
tree_files() {
  local check="$1"
  local -n tree_files_found="$2"
  shift 2
  if ! command -v git >/dev/null 2>&1; then
    echo "$check: git is not installed, so the tree's files cannot be listed; nothing was checked" >&2
    return 1
  fi
  local listing
  if ! listing="$(git ls-files --cached --others --exclude-standard -- "$@")"; then
    echo "$check: git cannot list the files of $(pwd); nothing was checked" >&2
    return 1
  fi
  tree_files_found=()
  local file
  while IFS= read -r file; do
    [ -f "$file" ] && tree_files_found+=("$file")
  done <<<"$listing"
  if [ ${#tree_files_found[@]} -eq 0 ]; then
    echo "$check: no file matches $*; nothing was checked" >&2
    return 1
  fi
}
