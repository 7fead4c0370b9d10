#!/usr/bin/env bash
# Runs Quenvik under Xvfb on a short sample movie and saves a PNG of each page of the main
# window and of the viewer showing the sheet our sheet tool made, into docs/screenshots/,
# and the "Settings" page once more in German (its texts are the longest), light and dark,
# with the message at the end of the run.
# Usage: scripts/screenshots.sh [BIN_DIR]   (default: build/bin, with mtn.exe; the
# program with its screenshot switches is BIN_DIR/../dev/quenvik_dev)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN="$(cd "${1:-${QUENVIK_BUILD_DIR:-build}/bin}" && pwd)"
OUT="$PWD/docs/screenshots"
DEV="$BIN/../dev/quenvik_dev"
for tool in "$DEV" "$BIN/mtn.exe"; do
  [ -x "$tool" ] || { echo "missing $tool: build first (scripts/build.sh)" >&2; exit 1; }
done
[ -f "$BIN/translations/quenvik_de.qm" ] || { echo "missing $BIN/translations: build first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/deps.sh installs it)" >&2; exit 1; }

WORK="$(mktemp -d /tmp/quenvik-shots.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
# A private program folder, so no quenvik.ini of the user's changes the pictures.
mkdir -p "$WORK/app" "$WORK/movies" "$WORK/shots"
cp "$DEV" "$WORK/app/quenvik"
cp "$BIN/mtn.exe" "$WORK/app/"
cp -r "$BIN/translations" "$WORK/app/"
# A 640-pixel sheet fits the viewer's width, so its picture shows a whole row of shots.
printf '[mtn]\nWidth=5\n' >"$WORK/app/quenvik.ini"
MOVIE="$WORK/movies/Sample trip.avi"
ffmpeg -loglevel error -f lavfi -i "testsrc2=size=640x360:rate=25:duration=150" \
  -c:v mpeg4 -q:v 5 -g 50 "$MOVIE"

# The list's sheet states: two movies that get their sheet and one that cannot (a damaged
# file) in the run, and two added after it whose sheets are there already.
STATES="$WORK/states"
mkdir -p "$STATES/run" "$STATES/later"
cp "$MOVIE" "$STATES/run/Beach day.avi"
cp "$MOVIE" "$STATES/run/Harbour 2.avi"
printf "not a movie\n" >"$STATES/run/Harbour 10 (damaged).avi"
cp "$MOVIE" "$STATES/later/Old trip.avi"
cp "$MOVIE" "$STATES/later/Older trip.avi"
"$BIN/mtn.exe" -w 640 "$STATES/later/Old trip.avi" "$STATES/later/Older trip.avi" >/dev/null

shoot() {  # shoot OUTPUT_FOLDER LANGUAGE
  mkdir -p "$1"
  LANG="$2" LC_ALL="$2" LANGUAGE="" QUENVIK_SCREENSHOTS="$1" QUENVIK_SCREENSHOT_MOVIE="$MOVIE" \
    QUENVIK_SCREENSHOT_STATES="$STATES" \
    xvfb-run -a -s "-screen 0 1400x900x24" "$WORK/app/quenvik"
}
shoot "$WORK/shots" C.UTF-8
shoot "$WORK/shots-de" de_DE.UTF-8
for page in page2-settings page2-settings-dark run-summary; do
  mv "$WORK/shots-de/$page.png" "$WORK/shots/$page-de.png"
done

mkdir -p "$OUT"
for png in "$WORK"/shots/*.png; do
  # 256 colours keep the pictures small; the window's flat colours lose nothing visible.
  convert "$png" -strip -colors 256 "PNG8:$OUT/$(basename "$png")"
done
ls -l "$OUT"
