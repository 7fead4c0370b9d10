#!/usr/bin/env bash
# Without a display: make a sheet of a short sample movie, as Quenvik would.
# Usage: scripts/headless-demo.sh BIN_DIR   (the folder holding mtn.exe)
# The sample movie is made once and kept in $XDG_CACHE_HOME/quenvik/ (~/.cache/quenvik/).
set -euo pipefail
BIN="$1"
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): making a sample sheet without the window."
[ -x "$BIN/mtn.exe" ] || { echo "missing $BIN/mtn.exe: build first (scripts/build.sh)" >&2; exit 1; }
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}"
case "$CACHE" in /*) ;; *) CACHE="$HOME/.cache" ;; esac
DIR="$CACHE/quenvik"
MOVIE="$DIR/sample.mp4"
mkdir -p "$DIR"
if [ ! -s "$MOVIE" ]; then
  # Made under another name and renamed, so an interrupted run leaves no half movie.
  ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=640x360:rate=25:duration=60" \
    -f lavfi -i "sine=frequency=440:duration=60" -c:v libx264 -preset ultrafast -pix_fmt yuv420p \
    -c:a aac -shortest -f mp4 "$MOVIE.part"
  mv "$MOVIE.part" "$MOVIE"
fi
# The argument list Quenvik passes with its default settings (run from the tool's folder).
(cd "$BIN" && ./mtn.exe -P -h32 -n -c3 -r4 -s120 -w1024 -g0 -j80 -D12 -B0 -E0 -b0.80 "$MOVIE")
[ -s "$DIR/sample_s.jpg" ] || { echo "the sheet tool wrote no sheet" >&2; exit 1; }
echo "$DIR/sample_s.jpg"
