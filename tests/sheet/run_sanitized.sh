#!/usr/bin/env bash
# Builds the sheet tool and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sheet-asan and runs the sheet tests there (bad input first). Not part of ./test.sh.
# usage: tests/sheet/run_sanitized.sh [ctest -R pattern]   (default: every sheet test)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${QUENVIK_ASAN_BUILD_DIR:-$root/build-sheet-asan}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENVIK_SANITIZE=ON >/dev/null
cmake --build "$build" --target mtn sheet_tests --parallel 2
# FFmpeg's own libraries are not instrumented; leaks inside them are not ours to chase.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build" -R "${1:-Sheet}" --output-on-failure --parallel 2
