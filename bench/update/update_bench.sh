#!/usr/bin/env bash
# The sheet tool's -u over a library that is already done: N movies (1,000 by default) whose
# sheets are up to date, checked in one process, against the same process given one movie
# (start-up alone); then Quenvik's own check of the same movies in one process (check_bench).
# Medians of interleaved rounds, wall milliseconds.
#
# usage: bench/update/update_bench.sh [BUILD_DIR]      (default: build)
# N=1000 movies, RUNS=7 rounds. The movies are tiny copies of one; the sheets are copies of
# its sheet made after them, so each records the options and is newer than its movie.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
mtn="$build/bin/mtn.exe"
[ -x "$mtn" ] || { echo "build mtn in $build first" >&2; exit 2; }
n="${N:-1000}"
runs="${RUNS:-7}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

ffmpeg -nostdin -loglevel error -f lavfi -i testsrc2=s=160x90:r=10:d=2 -c:v libx264 -g 10 \
  "$dir/one.mp4"
options=(-P -h32 -n -c3 -r4 -s120 -w1024 -g0 -j80 -D12 -B0 -E0 -b0.80)
"$mtn" "${options[@]}" "$dir/one.mp4"
movies=()
for i in $(seq -w 1 "$n"); do
  cp "$dir/one.mp4" "$dir/m$i.mp4"
  movies+=("$dir/m$i.mp4")
done
touch -d '1 hour ago' "$dir"/m*.mp4
for i in $(seq -w 1 "$n"); do cp "$dir/one_s.jpg" "$dir/m${i}_s.jpg"; done
sleep 0.1
touch "$dir/set-up-done"

ms() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
all=() one=()
for _ in $(seq "$runs"); do
  t=$(date +%s%N); "$mtn" -u "${options[@]}" -- "${movies[0]}"; one+=("$(ms "$t")")
  t=$(date +%s%N); "$mtn" -u "${options[@]}" -- "${movies[@]}"; all+=("$(ms "$t")")
done
# Nothing may have been rewritten: every sheet is still the copy made above.
changed=$(find "$dir" -name 'm*_s.jpg' -newer "$dir/set-up-done" | wc -l)
one_ms=$(printf '%s\n' "${one[@]}" | median)
all_ms=$(printf '%s\n' "${all[@]}" | median)
echo "mtn.exe -u, 1 up-to-date movie:      ${one_ms} ms (start-up)"
echo "mtn.exe -u, $n up-to-date movies: ${all_ms} ms ($(( all_ms - one_ms )) ms beyond start-up)"
echo "sheets rewritten: $changed"
if [ -x "$build/bench/update/check_bench" ]; then "$build/bench/update/check_bench" "${movies[@]}"; fi
