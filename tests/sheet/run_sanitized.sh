#!/usr/bin/env bash
# Builds the sheet tool and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sheet-asan and runs the sheet tests there (bad input first), then the tool over
# randomly damaged copies of small movies in several containers. Not part of ./test.sh.
# usage: tests/sheet/run_sanitized.sh [ctest -R pattern]   (default: every sheet test)
#   QUENVIK_FUZZ_SEEDS=N   damaged copies per movie (default 12; 0 skips that part)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${QUENVIK_ASAN_BUILD_DIR:-$root/build-sheet-asan}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENVIK_SANITIZE=ON >/dev/null
cmake --build "$build" --target mtn sheet_tests --parallel 2
# FFmpeg's own libraries are not instrumented; leaks inside them are not ours to chase.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build" -R "${1:-Sheet}" --output-on-failure --parallel 2

seeds="${QUENVIK_FUZZ_SEEDS:-12}"
[ "$seeds" -gt 0 ] || exit 0
if ! command -v zzuf >/dev/null; then
  echo "zzuf is missing (scripts/deps.sh --test installs it): damaged copies not tried" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
src=(-f lavfi -i testsrc2=s=320x240:r=25:d=10 -f lavfi -i sine=d=10 -shortest)
# Containers whose readers differ most in how they meet damage; FLV adds streams while reading.
ffmpeg -v error "${src[@]}" -c:v libx264 -g 50 -c:a aac "$work/plain.flv"
ffmpeg -v error "${src[@]}" -c:v libx264 -g 50 -c:a aac "$work/plain.mp4"
ffmpeg -v error "${src[@]}" -c:v libx264 -g 50 -c:a libopus "$work/plain.mkv"
ffmpeg -v error "${src[@]}" -c:v mpeg2video -g 12 -c:a mp2 "$work/plain.ts"
ffmpeg -v error "${src[@]}" -c:v mjpeg -q:v 5 -c:a pcm_s16le "$work/plain.avi"
# ProRes frames carry their colour tags: damage there reaches the colour conversion.
ffmpeg -v error "${src[@]}" -c:v prores_ks -c:a pcm_s16le "$work/plain.mov"
failed=0
for movie in "$work"/plain.*; do
  ext="${movie##*.}"
  for seed in $(seq 1 "$seeds"); do
    copy="$work/damaged-$seed.$ext"
    zzuf -s "$seed" -r 0.00001:0.001 <"$movie" >"$copy"
    # The default mode and -Z (which decodes every frame up to each point).
    for mode in default -Z; do
      flags=()
      [ "$mode" = -Z ] && flags=(-Z)
      set +e
      timeout 300 "$build/bin/mtn.exe" -P -c3 -r4 "${flags[@]}" -O "$work" "$copy" >/dev/null 2>"$work/err"
      rc=$?
      set -e
      # 0: a sheet; 1: a clear failure. Anything else is a sanitizer report, a crash or a hang.
      if [ "$rc" -gt 1 ]; then
        echo "damaged copy of $ext (zzuf seed $seed, $mode): exit $rc" >&2
        cat "$work/err" >&2
        failed=1
      fi
    done
    rm -f "$copy" "$work"/damaged-*_s.jpg
  done
done
[ "$failed" -eq 0 ] && echo "damaged copies: no sanitizer report, crash or hang"
exit "$failed"
