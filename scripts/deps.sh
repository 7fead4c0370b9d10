#!/usr/bin/env bash
# Installs the Debian packages Quenvik needs; quick when everything is already there.
#   scripts/deps.sh          what building and running Quenvik need (run.sh)
#   scripts/deps.sh --test   that, plus what the tests, benchmarks and screenshots need (test.sh)
set -euo pipefail

# Building and running: the toolchain (Ninja for quick rebuilds), Qt, ICU (the file list's name
# order), the sheet tool's libraries, a font,
# the condensed face the window's captions are laid out for where Tahoma is missing, a
# fallback with CJK glyphs (Japanese and Chinese names, as the package recommends), rsvg-convert
# for the icon's sizes, ffmpeg for the sample movie of the headless demo, and xdg-utils (xdg-mime
# names the desktop's default player, in which the viewer opens a movie at a shot). Qt's Linguist tools build
# the translations; Qt's own catalogues translate its dialogs.
RUN_PACKAGES=(
  g++ cmake pkg-config make ninja-build
  qt6-base-dev libgl-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libicu-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-droid-fallback ffmpeg librsvg2-bin xdg-utils
)
# Tests, benchmarks and screenshots only (and the checks of the installed files).
TEST_PACKAGES=(
  googletest libgtest-dev libbenchmark-dev clang-format python3
  libjpeg-turbo-progs locales zzuf
  xvfb xauth imagemagick
  dbus-daemon at-spi2-core python3-pyatspi  # the desktop tests: a session bus, AT-SPI
  desktop-file-utils appstream
  parallel  # the README's many-machines recipe is tested with it
)

want=("${RUN_PACKAGES[@]}")
with_tests=0
if [ "${1:-}" = "--test" ]; then
  with_tests=1
  want+=("${TEST_PACKAGES[@]}")
fi

# One dpkg-query for the whole list keeps an up-to-date machine's check quick.
# (dpkg-query fails when any of them is unknown to it, as on a fresh system: not an error.)
installed=" $({ dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${want[@]}" 2>/dev/null || true; } |
  awk '$1 == "ii" { printf "%s ", $2 }')"
missing=()
for p in "${want[@]}"; do
  case "$installed" in *" $p "*) ;; *) missing+=("$p") ;; esac
done

# As root we install directly; otherwise through sudo when there is one. Without sudo
# (a minimal Debian) we say exactly what to run as root and stop.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    return 127
  fi
}
need_root_or_stop() {
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "Quenvik needs Debian packages that are not installed, and sudo is not available." >&2
    echo "Run this as root, then try again:" >&2
    echo "  $1" >&2
    exit 1
  fi
}

if [ "${#missing[@]}" -gt 0 ]; then
  need_root_or_stop "apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  echo "Installing missing packages: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A comma-decimal locale for the argument-list tests; generated once.
if [ "$with_tests" -eq 1 ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if [ -f /etc/locale.gen ]; then
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
      echo "note: cannot generate de_DE.UTF-8 without root (run as root: sed -i 's/^# *de_DE.UTF-8/de_DE.UTF-8/' /etc/locale.gen && locale-gen); its test will be skipped"
    else
      as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
      grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
      as_root locale-gen >/dev/null 2>&1 || echo "note: could not generate de_DE.UTF-8; its test will be skipped"
    fi
  fi
fi
