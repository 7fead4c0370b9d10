#!/usr/bin/env bash
# Sheet tool speed, side by side: on each movie our tool (default keyframe mode, -Z) against
# its floors (sheet_floor: open, seek, decode one frame per shot; "exact": decode forward to
# each point) and the ffmpeg command line's -skip_frame nokey select/scale/tile chain.
# Medians of interleaved rounds, CPU seconds (user + system) and wall seconds, peak RSS.
#
# usage: bench/sheet/run_bench.sh [BUILD_DIR]      (default: build)
# Beside each time, the work counted by the tool (-v) and the floor: bytes read, seeks,
# packets read, frames decoded. BEFORE=PATH adds another build of the tool (an older
# mtn.exe that prints the same counts) to the same interleaved rounds; COMMANDS=REGEX runs
# only the commands whose label matches (e.g. 'default|^floor$' to leave out -Z and the exact
# floor).
# Movies are made once with the ffmpeg command line and cached in
# ${QUENVIK_BENCH_CACHE:-~/.cache/quenvik-bench}. RUNS=5 rounds by default; LONG=1 adds the
# 60-minute 1080p movie (making it takes a long while); ONLY=REGEX runs the cases whose title
# matches.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
mtn="$build/bin/mtn.exe"
floor="$build/bench/sheet/sheet_floor"
[ -x "$mtn" ] && [ -x "$floor" ] || { echo "build mtn and sheet_floor in $build first" >&2; exit 2; }

cache="${QUENVIK_BENCH_CACHE:-$HOME/.cache/quenvik-bench}"
mkdir -p "$cache"
runs="${RUNS:-5}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# make NAME FFMPEG-ARGS...: the movie, made once.
make_movie() {
  local name="$1"; shift
  if [ ! -f "$cache/$name" ]; then
    echo "making $cache/$name (once)..." >&2
    ffmpeg -nostdin -y -loglevel error "$@" "$cache/.part-$name"
    mv "$cache/.part-$name" "$cache/$name"
  fi
  echo "$cache/$name"
}
src() { echo -f lavfi -i "testsrc2=size=$1:rate=25:duration=$2"; }
# Movies are made only for the cases that run.
want() { [[ "$1" =~ ${ONLY:-.} ]]; }
t_720="10-min 720p H.264 MP4, keyframe every 10 s"
t_ts="the same remuxed to MPEG-TS"
t_mpg="10-min 720p MPEG-2 program stream"
t_100="10-min 720p H.264 MP4, 100 shots"
t_1080="60-s 1080p H.264 MP4, keyframe every 10 s"
t_bframes="2-min 720p H.264 with 3 B-frames, keyframe every 10 s"
t_4k="4K HEVC 10-bit, 20 s"
t_hdr="4K HDR10 HEVC 10-bit, 5 s at 10 fps, keyframes 4 s apart"
t_long="60-min 1080p H.264 MP4"
if want "$t_720" || want "$t_ts" || want "$t_100"; then
  mp4_720=$(make_movie movie-720p-600s.mp4 $(src 1280x720 600) -c:v libx264 -preset ultrafast \
    -g 250 -keyint_min 250 -sc_threshold 0 -pix_fmt yuv420p)
fi
want "$t_ts" && ts_720=$(make_movie movie-720p-600s.ts -i "$mp4_720" -c copy)
want "$t_mpg" && mpg_720=$(make_movie movie-720p-600s-mpeg2.mpg $(src 1280x720 600) -c:v mpeg2video \
  -q:v 4 -g 250 -bf 2)
want "$t_1080" && mp4_1080=$(make_movie movie-1080p-60s-gop10s.mp4 $(src 1920x1080 60) -c:v libx264 \
  -preset ultrafast -g 250 -keyint_min 250 -sc_threshold 0 -pix_fmt yuv420p)
want "$t_bframes" && mp4_bframes=$(make_movie movie-720p-120s-bframes.mp4 $(src 1280x720 120) \
  -c:v libx264 -preset veryfast -bf 3 -g 250 -keyint_min 250 -sc_threshold 0 -pix_fmt yuv420p)
want "$t_4k" && hevc_4k=$(make_movie movie-4k-hevc10-20s.mkv $(src 3840x2160 20) -c:v libx265 \
  -preset ultrafast -x265-params log-level=error:keyint=50 -pix_fmt yuv420p10le)
want "$t_hdr" && hdr_4k=$(make_movie movie-4k-hdr10-5s.mp4 -f lavfi \
  -i "testsrc2=size=3840x2160:rate=10:duration=5" -c:v libx265 -preset ultrafast \
  -x265-params "log-level=error:keyint=40:min-keyint=40:scenecut=0:hdr10=1:colorprim=bt2020:transfer=smpte2084:colormatrix=bt2020nc" \
  -color_primaries bt2020 -color_trc smpte2084 -colorspace bt2020nc -pix_fmt yuv420p10le)
if [ "${LONG:-0}" = 1 ] && want "$t_long"; then
  mp4_long=$(make_movie movie-1080p-3600s.mp4 $(src 1920x1080 3600) -c:v libx264 -preset ultrafast \
    -g 250 -keyint_min 250 -sc_threshold 0 -pix_fmt yuv420p)
fi

args=(-v -P -h32 -n -w1024 -g0 -j80 -D12 -B0 -E0 -b0.80)
before="${BEFORE:-}"
duration() { ffprobe -v error -show_entries format=duration -of csv=p=0 "$1"; }
# The ffmpeg chain: one keyframe per shot's share of the movie, scaled and tiled.
chain() {
  local movie="$1" cols="$2" rows="$3" d
  d=$(duration "$movie")
  echo ffmpeg -nostdin -y -loglevel error -skip_frame nokey -i "$movie" -vf \
    "fps=$((cols * rows))/$d,scale=$((1024 / cols)):-2,tile=${cols}x${rows}" -frames:v 1 \
    -update 1 "$out/chain.jpg"
}

# One timed run: appends "cpu wall kib bytes seeks packets frames" to $out/<label> (the
# counts from the "work:" line, "- - - -" for commands without one).
time_one() {
  local label="$1"; shift
  [[ "$label" =~ ${COMMANDS:-.} ]] || return 0
  /usr/bin/time -f "%U %S %e %M" -o "$out/t" "$@" >/dev/null 2>"$out/err" ||
    [ "$label" = floor-bytes ] || { echo "failed: $*" >&2; cat "$out/err" >&2; exit 1; }
  local work
  work=$(sed -n 's/.*work: \([0-9]*\) bytes read, \([0-9]*\) seeks, \([0-9]*\) packets read, \([0-9]*\) frames decoded.*/\1 \2 \3 \4/p' "$out/err" | tail -1)
  awk -v w="${work:-- - - -}" '{ printf "%.3f %.3f %d %s\n", $1 + $2, $3, $4, w }' "$out/t" >>"$out/$label"
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (v[1] == "-") print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
col() { awk -v c="$2" '{ print $c }' "$out/$1" | median; }
peak() { awk '{ if ($3 > m) m = $3 } END { printf "%.0f", m / 1024 }' "$out/$1"; }

# case TITLE MOVIE COLS ROWS: every command of the case, RUNS interleaved rounds, then a table.
bench_case() {
  local title="$1" movie="$2" c="$3" r="$4" n=$(($3 * $4))
  [[ "$title" =~ ${ONLY:-.} ]] || return 0
  local -a labels=("ours-default" "ours-Z")
  [ -n "$before" ] && labels+=("before-default" "before-Z")
  labels+=("floor" "floor-bytes" "floor-exact" "ffmpeg-nokey")
  rm -f "$out"/ours-* "$out"/before-* "$out"/floor* "$out"/ffmpeg-*
  for _ in $(seq "$runs"); do
    time_one ours-default "$mtn" "${args[@]}" -c"$c" -r"$r" -O "$out" "$movie"
    if [ -n "$before" ]; then
      time_one before-default "$before" "${args[@]}" -c"$c" -r"$r" -O "$out" "$movie"
    fi
    time_one ours-Z "$mtn" "${args[@]}" -c"$c" -r"$r" -Z -O "$out" "$movie"
    if [ -n "$before" ]; then
      time_one before-Z "$before" "${args[@]}" -c"$c" -r"$r" -Z -O "$out" "$movie"
    fi
    time_one floor "$floor" "$movie" "$n"
    time_one floor-bytes "$floor" "$movie" "$n" bytes
    time_one floor-exact "$floor" "$movie" "$n" exact
    # shellcheck disable=SC2046
    time_one ffmpeg-nokey $(chain "$movie" "$c" "$r")
  done
  echo
  echo "### $title ($(basename "$movie"), $(du -h "$movie" | cut -f1)), ${c}x${r}, median of $runs, load $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "| command | CPU s | wall s | peak MiB | MB read | seeks | packets | frames |"
  echo "|---|---|---|---|---|---|---|---|"
  for l in "${labels[@]}"; do
    [ -s "$out/$l" ] || continue
    local mb
    mb=$(col "$l" 4 | awk '{ if ($1 == "-" || $1 == "") print "-"; else printf "%.1f", $1 / 1e6 }')
    echo "| $l | $(col "$l" 1) | $(col "$l" 2) | $(peak "$l") | $mb | $(col "$l" 5) | $(col "$l" 6) | $(col "$l" 7) |"
  done
  ratio() {
    [ -s "$out/$1" ] && [ -s "$out/$2" ] || { echo -; return; }
    echo "scale=2; $(col "$1" 1) / $(col "$2" 1)" | bc -l
  }
  echo
  echo "CPU ratios: default/floor $(ratio ours-default floor), default/byte-floor $(ratio ours-default floor-bytes), default/exact-floor $(ratio ours-default floor-exact), -Z/exact-floor $(ratio ours-Z floor-exact), -Z/default $(ratio ours-Z ours-default)"
  if [ -n "$before" ]; then
    echo "before:     default/floor $(ratio before-default floor), default/byte-floor $(ratio before-default floor-bytes), default/exact-floor $(ratio before-default floor-exact), -Z/exact-floor $(ratio before-Z floor-exact), -Z/default $(ratio before-Z before-default)"
  fi
}

bench_case "$t_720" "${mp4_720:-}" 3 4
bench_case "$t_ts" "${ts_720:-}" 3 4
bench_case "$t_mpg" "${mpg_720:-}" 3 4
bench_case "$t_100" "${mp4_720:-}" 10 10
bench_case "$t_1080" "${mp4_1080:-}" 3 4
bench_case "$t_bframes" "${mp4_bframes:-}" 3 4
bench_case "$t_4k" "${hevc_4k:-}" 3 4
bench_case "$t_hdr" "${hdr_4k:-}" 3 4
if [ "${LONG:-0}" = 1 ]; then
  bench_case "$t_long" "${mp4_long:-}" 3 4
fi
