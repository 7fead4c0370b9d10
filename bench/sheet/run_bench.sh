#!/usr/bin/env bash
# Sheet tool speed, side by side on one movie: our tool (default keyframe mode and -Z), the
# ffmpeg command line's one-pass fps/scale/tile chain (with and without -skip_frame nokey),
# and the floor: 12 seeks with one decoded frame each.
#
# usage: bench/sheet/run_bench.sh [BUILD_DIR]      (default: build)
# The 10-minute 1280x720 H.264 movie (keyframe every 250 frames) is made once and cached in
# ${QUENVIK_BENCH_CACHE:-~/.cache/quenvik-bench}.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
mtn="$build/bin/mtn.exe"
floor="$build/bench/sheet/sheet_floor"
[ -x "$mtn" ] && [ -x "$floor" ] || { echo "build mtn and sheet_floor in $build first" >&2; exit 2; }

cache="${QUENVIK_BENCH_CACHE:-$HOME/.cache/quenvik-bench}"
movie="$cache/movie-720p-600s.mp4"
mkdir -p "$cache"
if [ ! -f "$movie" ]; then
  echo "making $movie (once)..." >&2
  ffmpeg -nostdin -y -loglevel error -f lavfi -i testsrc2=size=1280x720:rate=25:duration=600 \
    -c:v libx264 -preset ultrafast -g 250 -keyint_min 250 -sc_threshold 0 -pix_fmt yuv420p \
    "$movie.part.mp4"
  mv "$movie.part.mp4" "$movie"
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
runs="${RUNS:-5}"

args=(-P -h32 -n -c3 -r4 -s120 -w1024 -g0 -j80 -D12 -B0 -E0 -b0.80)
# The chain: one frame every 600/12 s, scaled to a third of 1024, tiled 3x4.
chain="fps=12/600,scale=341:-2,tile=3x4"

names=("floor" "mtn.exe default" "floor exact" "mtn.exe -Z" "ffmpeg -skip_frame nokey" "ffmpeg fps,scale,tile")
cmd_0=("$floor" "$movie" 12)
cmd_1=("$mtn" "${args[@]}" -O "$out" "$movie")
cmd_2=("$floor" "$movie" 12 exact)
cmd_3=("$mtn" "${args[@]}" -Z -O "$out" "$movie")
cmd_4=(ffmpeg -nostdin -y -loglevel error -skip_frame nokey -i "$movie" -vf "$chain" -frames:v 1 "$out/nokey.jpg")
cmd_5=(ffmpeg -nostdin -y -loglevel error -i "$movie" -vf "$chain" -frames:v 1 "$out/chain.jpg")

declare -A best peak
# One timed run: wall seconds into $t, peak resident KiB into $m.
time_one() {
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -f "%M" -o "$out/mem" "$@" >/dev/null 2>"$out/err" || { cat "$out/err" >&2; exit 1; }
  end=$(date +%s.%N)
  t=$(echo "$end - $start" | bc -l)
  m=$(tail -1 "$out/mem")
}
# Rounds run every command once, in turn, so a busy moment of the machine hits all alike.
for round in $(seq "$runs"); do
  for i in "${!names[@]}"; do
    # The full decoding chain takes about a minute: once is enough.
    if [ "$i" = 5 ] && [ "$round" -gt 1 ]; then continue; fi
    declare -n cmd="cmd_$i"
    time_one "${cmd[@]}"
    n=${names[$i]}
    if [ -z "${best[$n]:-}" ] || [ "$(echo "$t < ${best[$n]}" | bc -l)" = 1 ]; then best[$n]=$t; fi
    if [ -z "${peak[$n]:-}" ] || [ "$m" -gt "${peak[$n]}" ]; then peak[$n]=$m; fi
  done
done

echo "movie: $movie ($(du -h "$movie" | cut -f1)); best wall time of $runs rounds, peak RSS"
for n in "${names[@]}"; do
  printf "  %-26s %8.3f s %8.1f MiB\n" "$n" "${best[$n]}" "$(echo "${peak[$n]} / 1024" | bc -l)"
done
ratio() { echo "$1 / $2" | bc -l; }
echo
printf "  default / floor            %6.2f   (target <= 1.5)\n" "$(ratio "${best["mtn.exe default"]}" "${best[floor]}")"
printf "  nokey chain / default      %6.2f   (target >= 3)\n" "$(ratio "${best["ffmpeg -skip_frame nokey"]}" "${best["mtn.exe default"]}")"
printf "  full chain / default       %6.2f\n" "$(ratio "${best["ffmpeg fps,scale,tile"]}" "${best["mtn.exe default"]}")"
printf -- "  -Z / exact floor           %6.2f   (target <= 1.3)\n" "$(ratio "${best["mtn.exe -Z"]}" "${best["floor exact"]}")"
printf "  peak memory, default       %6.1f MiB (target < 200)\n" "$(echo "${peak["mtn.exe default"]} / 1024" | bc -l)"
