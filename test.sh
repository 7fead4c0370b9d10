#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh --test
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd "${QUENVIK_BUILD_DIR:-build}"
ctest --output-on-failure --no-tests=error --parallel "$(nproc)" "$@"
