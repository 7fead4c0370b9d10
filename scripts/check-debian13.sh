#!/usr/bin/env bash
# Builds and tests the current commit on a fresh Debian 13 ("trixie") the way a new user
# would: a minimal system made by debootstrap, a clone of this repository's HEAD, and the
# README's ./run.sh (headless) and ./test.sh run by an ordinary user who has sudo. Run as root; it is not part of
# ./test.sh because it builds a whole system. Exits non-zero when anything fails.
#
# Why an ordinary user with sudo rather than root: that is how Debian's installer sets up
# a machine without a root password, it walks deps.sh's sudo path, and tests about folders
# nobody may write to only mean something when the tests do not run as root. Before sudo
# is installed, the script also checks that deps.sh tells such a user what to run as root.
#
# Environment:
#   QUENVIK_DEBIAN13_CACHE   base system and downloaded packages, reused by later runs
#                            (default /var/cache/quenvik-debian13)
#   QUENVIK_DEBIAN13_MIRROR  Debian mirror (default http://deb.debian.org/debian)
#   QUENVIK_DEBIAN13_CCACHE  a ccache folder to speed up rebuilds (default: none, a clean build)
#   QUENVIK_DEBIAN13_KEEP=1  keep this run's system (overlay layer) for a look afterwards
set -euo pipefail
# Read whole before running: editing this file while a check runs changes nothing in it.
{

CACHE="${QUENVIK_DEBIAN13_CACHE:-/var/cache/quenvik-debian13}"
MIRROR="${QUENVIK_DEBIAN13_MIRROR:-http://deb.debian.org/debian}"
SUITE=trixie
USER_NAME=quenvik
USER_ID=4242

if [ "$(id -u)" -ne 0 ]; then
  echo "check-debian13.sh must run as root (it makes a Debian system with debootstrap)." >&2
  exit 2
fi
for tool in debootstrap git chroot mount; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "check-debian13.sh needs $tool (apt-get install debootstrap git)." >&2
    exit 2
  fi
done

REPO="$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"
COMMIT="$(git -C "$REPO" rev-parse HEAD)"
if [ -n "$(git -C "$REPO" status --porcelain --untracked-files=no)" ]; then
  echo "note: uncommitted changes are not checked; testing commit $COMMIT"
fi

mkdir -p "$CACHE/apt-archives/partial"
BASE="$CACHE/base"
if [ ! -f "$BASE/.quenvik-complete" ]; then
  echo "Making a minimal Debian 13 system in $BASE (once)..."
  rm -rf "$BASE.partial"
  debootstrap --variant=minbase --cache-dir="$CACHE/apt-archives" "$SUITE" "$BASE.partial" \
    "$MIRROR" >"$CACHE/debootstrap.log" 2>&1 || {
    tail -20 "$CACHE/debootstrap.log" >&2
    echo "debootstrap failed (log: $CACHE/debootstrap.log)" >&2
    exit 1
  }
  touch "$BASE.partial/.quenvik-complete"
  rm -rf "$BASE"
  mv "$BASE.partial" "$BASE"
fi

# Each run gets a fresh writable layer over the cached base, so the base stays pristine.
RUN="$(mktemp -d "$CACHE/run.XXXXXX")"
ROOT="$RUN/root"
LOG="$CACHE/last-run.log"
mkdir -p "$RUN/upper" "$RUN/work" "$ROOT"
MOUNTED=()

cleanup() {
  local status=$?
  set +e
  # Nothing may keep the mounts busy: end what still runs inside the system.
  for proc in /proc/[0-9]*; do
    if [ "$(readlink "$proc/root" 2>/dev/null)" = "$ROOT" ]; then
      kill -KILL "${proc#/proc/}" 2>/dev/null
    fi
  done
  local i
  for ((i = ${#MOUNTED[@]} - 1; i >= 0; i--)); do
    umount "${MOUNTED[i]}" 2>/dev/null || umount -l "${MOUNTED[i]}" ||
      echo "warning: could not unmount ${MOUNTED[i]}" >&2
  done
  if [ "${QUENVIK_DEBIAN13_KEEP:-0}" = 1 ]; then
    echo "kept this run's system layer in $RUN/upper"
  else
    rm -rf "$RUN"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Each mount is private so that nothing mounted below it shows up on the host.
mount_in() {
  local target="$ROOT$1"
  shift
  mount "$@" "$target"
  MOUNTED+=("$target")
  mount --make-private "$target"
}
mount_in "" -t overlay overlay -o "lowerdir=$BASE,upperdir=$RUN/upper,workdir=$RUN/work"
mount_in /proc -t proc proc
mount_in /sys -t sysfs -o ro sysfs
mount_in /dev --bind /dev
mount_in /dev/pts --bind /dev/pts
mount_in /dev/shm -t tmpfs -o mode=1777 tmpfs
mount_in /var/cache/apt/archives --bind "$CACHE/apt-archives"
cp /etc/resolv.conf "$ROOT/etc/resolv.conf"
echo "127.0.1.1 $(hostname)" >>"$ROOT/etc/hosts"  # sudo looks its host name up

in_root() { chroot "$ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
HOME_DIR="/home/$USER_NAME"
as_user() {
  chroot --userspec="$USER_ID:$USER_ID" "$ROOT" /usr/bin/env -i HOME="$HOME_DIR" \
    USER="$USER_NAME" LOGNAME="$USER_NAME" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
    ${CCACHE_ENV[@]+"${CCACHE_ENV[@]}"} /bin/bash -c "$1"
}

in_root groupadd -g "$USER_ID" "$USER_NAME"
in_root useradd -m -u "$USER_ID" -g "$USER_ID" -s /bin/bash "$USER_NAME"
git clone -q --no-checkout "$REPO" "$ROOT$HOME_DIR/quenvik"
git -C "$ROOT$HOME_DIR/quenvik" checkout -q --detach "$COMMIT"
chown -R "$USER_ID:$USER_ID" "$ROOT$HOME_DIR/quenvik"

CCACHE_ENV=()
if [ -n "${QUENVIK_DEBIAN13_CCACHE:-}" ]; then
  mkdir -p "$QUENVIK_DEBIAN13_CCACHE" "$ROOT/var/cache/quenvik-ccache"
  chown "$USER_ID:$USER_ID" "$QUENVIK_DEBIAN13_CCACHE"
  mount_in /var/cache/quenvik-ccache --bind "$QUENVIK_DEBIAN13_CCACHE"
  CCACHE_ENV=(CCACHE_DIR=/var/cache/quenvik-ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    CMAKE_C_COMPILER_LAUNCHER=ccache)
fi

failures=()
: >"$LOG"

# A fresh minimal Debian has no sudo: deps.sh must say what to run as root and stop.
set +e
as_user "cd ~/quenvik && ./scripts/deps.sh" >>"$LOG" 2>&1
deps_status=$?
set -e
if [ "$deps_status" -eq 1 ] && grep -q "apt-get install" "$LOG"; then
  echo "deps.sh without sudo: says what to run as root and stops (as it should)"
else
  echo "deps.sh without sudo: exit $deps_status, no apt-get line (see $LOG)"
  failures+=("deps.sh without sudo")
fi

in_root apt-get update -qq >>"$LOG" 2>&1
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sudo \
  ${CCACHE_ENV[@]+ccache} >>"$LOG" 2>&1
echo "$USER_NAME ALL=(ALL) NOPASSWD: ALL" >"$ROOT/etc/sudoers.d/$USER_NAME"
chmod 0440 "$ROOT/etc/sudoers.d/$USER_NAME"

# The README's two commands, in the order a new user would try them.
echo "Running ./run.sh and ./test.sh on Debian 13 for commit $COMMIT (log: $LOG)..."
for command in ./run.sh ./test.sh; do
  echo "=== $command" >>"$LOG"
  # ./run.sh leaves its sample sheet in /tmp on purpose; the tests must leave nothing.
  ls -A "$ROOT/tmp" >"$RUN/tmp-before"
  set +e
  as_user "cd ~/quenvik && $command" >>"$LOG" 2>&1
  status=$?
  set -e
  echo "$command: exit $status"
  [ "$status" -eq 0 ] || failures+=("$command (exit $status)")
done

echo "--- Debian 13 ($(in_root gcc -dumpfullversion 2>/dev/null | sed 's/^/GCC /'), \
$(in_root dpkg-query -W -f='Qt ${Version}' qt6-base-dev 2>/dev/null), \
$(in_root dpkg-query -W -f='FFmpeg ${Version}' libavcodec-dev 2>/dev/null)) ---"
grep -E "error:|tests passed|tests failed|\*\*\*Failed|\*\*\*Exception|\*\*\*Timeout|Not Run|Skipped" \
  "$LOG" | grep -v "^\s*$" | tail -40 || true
warnings=$(grep -c "warning:" "$LOG" || true)
deprecated=$(grep -c "deprecated" "$LOG" || true)
echo "compiler warnings: $warnings (deprecation: $deprecated)"
# Qt makes runtime-$USER when XDG_RUNTIME_DIR is unset (no login session); that one is Qt's.
new_in_tmp() { ls -A "$ROOT/tmp" | grep -vxF -f "$RUN/tmp-before" | grep -vx "runtime-$USER_NAME"; }
leftovers=$(new_in_tmp | wc -l || true)
echo "left in /tmp by the tests: $leftovers"
new_in_tmp | head -10 || true
[ "$leftovers" -eq 0 ] || failures+=("files left in /tmp")

if [ "${#failures[@]}" -gt 0 ]; then
  echo "Debian 13 check FAILED: ${failures[*]}"
  exit 1
fi
echo "Debian 13 check passed"
exit 0
}
