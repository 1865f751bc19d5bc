#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt that are not installed yet.
# A line names one package, and after it the releases (VERSION_CODENAME) it is
# for where only some need it; such a package is left out on the others.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
release="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
wanted=()
while read -r pkg releases; do
  if [ -z "$releases" ] || [[ " $releases " == *" $release "* ]]; then
    wanted+=("$pkg")
  fi
done < <(grep -vE '^\s*(#|$)' "$here/packages.txt")
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
