#!/usr/bin/env bash
# Installs what is missing, builds Quenvik and its sheet tool, and starts Quenvik.
# Arguments go to Quenvik: files and folders to add to its list (quenvik --help).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh --programs
BIN="${QUENVIK_BUILD_DIR:-build}/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec ./scripts/headless-demo.sh "$BIN"
fi
exec "$BIN/quenvik" "$@"
