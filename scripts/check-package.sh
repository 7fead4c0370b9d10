#!/usr/bin/env bash
# Builds Quenvik's Debian package, checks it with lintian, installs it with apt-get, and
# checks it as a user would: both programs' --version, the menu entry, and a start and
# close of the installed program under Xvfb as an ordinary user (the program's folder is
# read-only to them), after which the settings must be in that user's configuration folder.
# Needs root: it installs the package (and what the check needs) and adds a user.
# What it made is removed at the end, pass or fail: the user (if it made them) with their
# home, its temporary files, and the package (if it was not installed before; --keep
# leaves it). The package file stays in the build folder.
# Usage: scripts/check-package.sh [--keep] [USER]   (default user: quenvik-check)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh installs a package: run it as root" >&2; exit 1; }
KEEP=0
[ "${1:-}" = "--keep" ] && { KEEP=1; shift; }
USER_NAME="${1:-quenvik-check}"
BUILD="${QUENVIK_PACKAGE_BUILD_DIR:-build-deb}"
step() { printf '\n== %s\n' "$*"; }

made_user=0
installed_before=0
dpkg-query -W -f='${db:Status-Abbrev}' quenvik 2>/dev/null | grep -q '^ii' && installed_before=1
CLOSER=""
SAVED=""
HOME_DIR=""
cleanup() {
  local status=$?
  [ -n "$CLOSER" ] && rm -f "$CLOSER"
  if [ -n "$SAVED" ]; then
    rm -rf "$HOME_DIR/.config/quenvik"
    mv "$SAVED/quenvik" "$HOME_DIR/.config/quenvik" && rmdir "$SAVED"
  elif [ "$made_user" -eq 0 ] && [ -n "$HOME_DIR" ]; then
    rm -rf "$HOME_DIR/.config/quenvik"
  fi
  if [ "$made_user" -eq 1 ]; then
    userdel -r "$USER_NAME" 2>/dev/null || true
    echo "removed the user $USER_NAME and their home"
  fi
  if [ "$KEEP" -eq 0 ] && [ "$installed_before" -eq 0 ] &&
    dpkg-query -W -f='${db:Status-Abbrev}' quenvik 2>/dev/null | grep -q '^ii'; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quenvik >/dev/null && echo "removed the package"
  fi
  exit "$status"
}
trap cleanup EXIT

step "Packages for building and for this check"
./scripts/deps.sh
need=()
for p in xvfb xauth libx11-dev desktop-file-utils dpkg-dev lintian; do
  dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null | grep -q '^ii' || need+=("$p")
done
if [ "${#need[@]}" -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

step "Build and package (cpack -G DEB in $BUILD)"
generator=()
[ -f "$BUILD/CMakeCache.txt" ] || ! command -v ninja >/dev/null || generator=(-G Ninja)
cmake -S . -B "$BUILD" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DQUENVIK_BUILD_TESTS=OFF -DQUENVIK_BUILD_BENCH=OFF -DQUENVIK_REPRODUCIBLE=ON >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)"
rm -f "$BUILD"/quenvik_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
DEB="$(ls "$BUILD"/quenvik_*.deb)"
echo "package: $DEB ($(du -k "$DEB" | cut -f1) KiB)"
dpkg-deb -f "$DEB" Package Version Architecture Installed-Size Depends Recommends
echo "files:"
dpkg-deb -c "$DEB" | awk '{ print $6, $7, $8 }' | sed 's|^\./|/|'

step "lintian"
lintian --fail-on error,warning "$DEB" 2>&1 | grep -v '^running with root privileges' || true
lintian --fail-on error,warning "$DEB" >/dev/null 2>&1 || { echo "FAIL: lintian reports errors or warnings" >&2; exit 1; }
echo "lintian: no errors, no warnings"

step "Install with apt-get"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$DEB" >/dev/null
dpkg -s quenvik | grep -E '^(Status|Version):'

step "Both programs and the menu entry"
quenvik --version | head -1
quenvik-sheet --version
DESKTOP=/usr/share/applications/org.quenvik.Quenvik.desktop
desktop-file-validate "$DESKTOP" && echo "desktop-file-validate: ok"
exec_line="$(sed -n 's/^Exec=//p' "$DESKTOP")"
icon="$(sed -n 's/^Icon=//p' "$DESKTOP")"
echo "menu entry runs: $exec_line -> $(command -v "${exec_line%% *}")"
ls /usr/share/icons/hicolor/*/apps/"$icon".* | sed 's/^/icon: /'
ls -ld /usr/libexec/quenvik

step "Start and close as the ordinary user $USER_NAME under Xvfb"
if ! id "$USER_NAME" >/dev/null 2>&1; then
  useradd -m -s /bin/bash "$USER_NAME"
  made_user=1
fi
HOME_DIR="$(getent passwd "$USER_NAME" | cut -d: -f6)"
# An existing user's own settings are set aside for the check and put back afterwards.
if [ -e "$HOME_DIR/.config/quenvik" ]; then
  SAVED="$(mktemp -d "$HOME_DIR/.config/quenvik-saved.XXXXXX")"
  mv "$HOME_DIR/.config/quenvik" "$SAVED/"
fi
CLOSER="$(mktemp /tmp/close-window.XXXXXX)"
cc -O2 -o "$CLOSER" scripts/close-window.c -lX11
chmod 755 "$CLOSER"
runuser -u "$USER_NAME" -- env -i HOME="$HOME_DIR" PATH=/usr/bin:/bin CLOSER="$CLOSER" \
  xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
    cd "$HOME"
    if touch /usr/libexec/quenvik/probe 2>/dev/null; then echo "program folder is writable" >&2; exit 1; fi
    quenvik & pid=$!
    for i in $(seq 50); do "$CLOSER" Quenvik 2>/dev/null && break; sleep 0.2; done
    wait $pid; echo "quenvik exited with $?"'
INI="$HOME_DIR/.config/quenvik/quenvik.ini"
if [ -s "$INI" ]; then
  ls -l "$INI"
  grep -E '^(Executable|FileTypes)=' "$INI"
else
  echo "FAIL: no settings at $INI" >&2
  exit 1
fi
ls /usr/libexec/quenvik
echo
echo "check-package: all checks passed"
