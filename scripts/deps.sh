#!/usr/bin/env bash
# Installs the Debian packages Quenvik needs to build, run and test.
# Sourced or run by run.sh and test.sh; quick when everything is already there.
set -euo pipefail

QUENVIK_PACKAGES=(
  # toolchain
  g++ cmake pkg-config make clang-format
  # tests and benchmarks
  googletest libgtest-dev libbenchmark-dev
  # the program
  qt6-base-dev libgl-dev
  # the sheet tool and the viewer
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libjpeg62-turbo-dev libjpeg-turbo-progs libfreetype-dev libfontconfig-dev
  # test movies, fonts and locales made at test time
  ffmpeg fonts-dejavu-core fonts-droid-fallback locales
  # screenshots of the real window
  xvfb xauth imagemagick
)

missing=()
for p in "${QUENVIK_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A comma-decimal locale for the argument-list tests; generated once.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null 2>&1 || echo "note: could not generate de_DE.UTF-8; its test will be skipped"
  fi
fi
