#!/usr/bin/env bash
# Configures (when needed) and builds Quenvik in build/.
#   scripts/build.sh              everything: programs, tests and benchmarks
#   scripts/build.sh --programs   only quenvik and its sheet tool (what ./run.sh needs)
# Further arguments go to cmake's configure step (and make it run).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${QUENVIK_BUILD_DIR:-build}"
targets=()
if [ "${1:-}" = "--programs" ]; then
  targets=(--target quenvik mtn)
  shift
fi
configure=0
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] || [ "$#" -gt 0 ]; then
  configure=1
elif [ "${#targets[@]}" -eq 0 ] && grep -q '^QUENVIK_TESTS_MISSING:INTERNAL=ON$' "$BUILD_DIR/CMakeCache.txt"; then
  # Configured while GoogleTest was missing (./run.sh installs no test packages): look again.
  configure=1
fi
if [ "$configure" -eq 1 ]; then
  generator=()
  # Ninja's check of an unchanged build takes a fraction of a second where make's takes
  # several (make runs every Qt target's moc step again); a folder keeps its first choice.
  if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
  fi
  cmake -S . -B "$BUILD_DIR" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE="${QUENVIK_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)" "${targets[@]}"
