#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quenvik.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh
BIN="${QUENVIK_BUILD_DIR:-build}/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec ./scripts/headless-demo.sh "$BIN"
fi
exec "$BIN/quenvik" "$@"
