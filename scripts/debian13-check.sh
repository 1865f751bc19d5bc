#!/usr/bin/env bash
# Checks the README's two commands on a fresh minimal Debian 13 ("trixie"), as
# a new user there meets them. Run as root:
#
#   scripts/debian13-check.sh [folder]
#
# It makes the system with debootstrap (--variant=minbase, from the package
# mirror this machine's apt already uses) in a folder of its own, a new one under
# /var/tmp unless one is named, clones this checkout's HEAD into it (what is not
# committed is not checked) and, inside it, runs ./run.sh until the notch's
# window maps on an Xvfb there (with a session bus, the desktop a user would
# have), then ./test.sh. It prints the suite's result and the time each step
# took, and exits non-zero when a step fails. A folder that holds a system made
# so before is used again, packages, builds and all; the folder is kept, and all
# it mounted is unmounted at the end.
#
# LARKSPIRE_DEBIAN13_CPUS (for example 0-3) keeps the system's builds and tests
# to those processors, so that both commands' "every core" means those
# (./test.sh takes nproc's count); LARKSPIRE_DEBIAN13_MAP_SECONDS is how long the
# program may take to map its window once its build is done (default 120).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
release=trixie
if [ "$(id -u)" -ne 0 ]; then
  echo "debian13-check: run as root (debootstrap, mounts and chroot need it)" >&2
  exit 1
fi
for tool in debootstrap chroot git apt-cache; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "debian13-check: $tool is not installed" >&2
    exit 1
  fi
done

# The mirror of the machine's own Debian release, as apt lists its sources.
host_release="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
mirror="$(apt-cache policy | awk -v suite="$host_release/main" '$3 == suite && $2 ~ /^https?:/ {print $2; exit}')"
if [ -z "$mirror" ]; then
  echo "debian13-check: apt lists no mirror of $host_release/main" >&2
  exit 1
fi

root="${1:-$(mktemp -d /var/tmp/larkspire-debian13.XXXXXX)}"
mkdir -p "$root"
root="$(cd "$root" && pwd)"
# Outside the system's /root and /tmp, which the suite checks that nothing but its
# own session writes in while it runs.
log_folder="$root/var/log/larkspire-debian13-check"
checkout=/root/larkspire
cpus=()
if [ -n "${LARKSPIRE_DEBIAN13_CPUS:-}" ]; then
  cpus=(taskset -c "$LARKSPIRE_DEBIAN13_CPUS")
fi
map_seconds="${LARKSPIRE_DEBIAN13_MAP_SECONDS:-120}"

mounted=()
xvfb_pid=""
cleanup() {
  local status=$?
  # What the check started inside the system ends with it; then its mounts go,
  # the last made first.
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  local link pid
  for link in /proc/[0-9]*/root; do
    if [ "$(readlink "$link" 2>/dev/null)" = "$root" ]; then
      pid="${link#/proc/}"
      kill "${pid%/root}" 2>/dev/null || true
    fi
  done
  sleep 1
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" || status=1
  done
  exit "$status"
}
trap cleanup EXIT

# in_system <command...>: runs the command in the system, as root at a login's
# fresh environment.
in_system() {
  "${cpus[@]}" chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

step_times=()
# timed <name> <command...>: runs the command, noting how long it took.
timed() {
  local name="$1" start=$SECONDS status=0
  shift
  echo "== debian13-check: $name"
  "$@" || status=$?
  step_times+=("$name: $((SECONDS - start)) s$([ "$status" -eq 0 ] || echo ", failed ($status)")")
  return "$status"
}

make_system() {
  if [ -f "$root/etc/os-release" ] && grep -q "^VERSION_CODENAME=$release$" "$root/etc/os-release"; then
    echo "using the Debian 13 system in $root"
    return 0
  fi
  debootstrap --variant=minbase "$release" "$root" "$mirror"
}

mount_system() {
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc"
  mounted+=("$root/proc")
  local folder
  for folder in sys dev; do
    mount --rbind "/$folder" "$root/$folder"
    mounted+=("$root/$folder")
    mount --make-rslave "$root/$folder"
  done
  chmod 1777 "$root/tmp"
}

clone_tree() {
  local commit
  commit="$(git -C "$here" rev-parse HEAD)"
  if [ ! -d "$root$checkout/.git" ]; then
    git clone --quiet --no-local "$here" "$root$checkout"
  fi
  git -C "$root$checkout" fetch --quiet "$here" "$commit"
  git -C "$root$checkout" checkout --quiet --force --detach "$commit"
  git -C "$root$checkout" clean --quiet -fdx -e '/build*/'
  echo "cloned $(git -C "$here" log -1 --format='%h %s' "$commit")"
}

# The desktop a user has before the README's commands: an X server, a session
# bus, and the tool that finds the program's window.
install_desktop() {
  in_system apt-get update -qq \
    && in_system DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      xvfb xkb-data x11-xkb-utils dbus xdotool
}

start_display() {
  local fifo="$root/tmp/debian13-check-display"
  rm -f "$fifo"
  mkfifo "$fifo"
  in_system Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" &
  xvfb_pid=$!
  read -r display_number <"$fifo"
  rm -f "$fifo"
  display=":$display_number"
  echo "Xvfb runs on $display"
}

# Runs ./run.sh until the program's window maps; the program then ends.
run_program() {
  local run_log="$log_folder/run.log" pid_file="$root/tmp/debian13-check-run.pid"
  rm -f "$pid_file"
  in_system DISPLAY="$display" dbus-run-session -- bash -c \
    "echo \$\$ >/tmp/debian13-check-run.pid; cd $checkout && exec ./run.sh" >"$run_log" 2>&1 &
  local session=$!
  local pid="" waited=0 mapped=false
  while kill -0 "$session" 2>/dev/null; do
    [ -z "$pid" ] && [ -s "$pid_file" ] && pid="$(cat "$pid_file")"
    if [ -n "$pid" ] && [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$root$checkout/build/App/larkspire" ]; then
      if in_system DISPLAY="$display" xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
        mapped=true
        break
      fi
      waited=$((waited + 1))
      [ "$waited" -gt "$map_seconds" ] && break
    fi
    sleep 1
  done
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  wait "$session" 2>/dev/null || true
  tail -n 20 "$run_log"
  if ! $mapped; then
    echo "debian13-check: ./run.sh did not map the notch's window (its output: $run_log)" >&2
    return 1
  fi
  echo "the notch's window mapped ${waited} s after the program started"
}

run_tests() {
  local test_log="$log_folder/test.log" status=0
  in_system bash -c "cd $checkout && ./test.sh" >"$test_log" 2>&1 || status=$?
  echo "== the suite's result"
  grep -E 'tests passed|tests failed out of|^The following tests FAILED|^\s+[0-9]+ - .*\((Failed|SEGFAULT|Subprocess|Timeout|Not Run|Exception)' \
    "$test_log" || echo "(the suite did not run; the end of ./test.sh's output follows)"
  tail -n 15 "$test_log"
  [ "$status" -eq 0 ] || echo "debian13-check: ./test.sh failed with status $status (its output: $test_log)" >&2
  return "$status"
}

overall=0
timed "make the Debian 13 system" make_system
mount_system
clone_tree
mkdir -p "$log_folder"
timed "install the desktop" install_desktop
start_display
timed "./run.sh until the notch's window maps" run_program || overall=1
timed "./test.sh" run_tests || overall=1
echo "== debian13-check: the time each step took"
printf '  %s\n' "${step_times[@]}"
if [ "$overall" -eq 0 ]; then
  echo "debian13-check: both commands work on Debian 13 (the system is in $root)"
else
  echo "debian13-check: FAILED on Debian 13 (the system and the logs are in $root; logs in $log_folder)" >&2
fi
exit "$overall"
