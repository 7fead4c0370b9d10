#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user and a desktop see.
# Usage: check_install.sh BUILD_DIR QUENVIK_DEV APP_ID
set -euo pipefail
BUILD="$1" DEV="$2" ID="$3"
WORK="$(mktemp -d /tmp/quenvik-install.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
P="$WORK/prefix"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
check() { local what="$1"; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

cmake --install "$BUILD" --prefix "$P" >/dev/null

# The layout: both programs in their own folder, relative links in bin/.
for f in libexec/quenvik/quenvik libexec/quenvik/mtn.exe; do
  check "$f is a program" test -x "$P/$f" -a ! -L "$P/$f"
done
check "bin/quenvik links relatively" test "$(readlink "$P/bin/quenvik")" = ../libexec/quenvik/quenvik
check "bin/quenvik-sheet links relatively" \
  test "$(readlink "$P/bin/quenvik-sheet")" = ../libexec/quenvik/mtn.exe
for f in "share/applications/$ID.desktop" "share/metainfo/$ID.metainfo.xml" \
  "share/icons/hicolor/scalable/apps/$ID.svg" share/man/man1/quenvik.1.gz \
  share/man/man1/quenvik-sheet.1.gz share/quenvik/quenvik.ini share/doc/quenvik/copyright \
  share/quenvik/translations/quenvik_de.qm share/quenvik/translations/quenvik_fr.qm; do
  check "$f installed" test -s "$P/$f"
done
png_size() {  # width x height from the PNG header
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3*256+$4, $7*256+$8 }'
}
for s in 48 128 256; do
  check "${s}x$s icon" test "$(png_size "$P/share/icons/hicolor/${s}x$s/apps/$ID.png")" = "${s}x$s"
done
check "the copyright file names the licence" grep -q "^License: GPL-3+$" "$P/share/doc/quenvik/copyright"

# What desktops and software centres read.
check "desktop-file-validate" desktop-file-validate "$P/share/applications/$ID.desktop"
# Movies open with Quenvik; folders stay the file manager's.
check "the menu entry claims no folders" sh -c "! grep -q 'inode/directory' '$P/share/applications/$ID.desktop'"
check "the menu entry speaks German and French" \
  sh -c "grep -q '^Comment\[de\]=' '$P/share/applications/$ID.desktop' && grep -q '^Comment\[fr\]=' '$P/share/applications/$ID.desktop'"
check "appstreamcli validate --pedantic" appstreamcli validate --pedantic --no-net "$P/share/metainfo/$ID.metainfo.xml"
for page in quenvik quenvik-sheet; do
  gz="$P/share/man/man1/$page.1.gz"
  check "$page.1.gz is compressed without a name or time" test "$(od -An -tu1 -j3 -N5 "$gz" | tr -s ' ')" = " 0 0 0 0 0"
  check "$page.1.gz is dated and versioned" sh -c "zcat '$gz' | head -1 | grep -Eq '^\\.TH [A-Z-]+ 1 \"[A-Z][a-z]+ [0-9]{4}\" \"Quenvik [0-9.]+\"'"
  if command -v man >/dev/null; then check "$page.1.gz formats" sh -c "man -l '$gz' >/dev/null 2>&1"; fi
done

# The command line, without a display.
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
out="$(nodisplay "$P/bin/quenvik" --help)" && check "quenvik --help without a display" \
  grep -q "^Usage: quenvik \[FILE|FOLDER\]" <<<"$out" || fail "quenvik --help exit status"
out="$(nodisplay "$P/bin/quenvik" --version)" && check "quenvik --version" \
  grep -q "^Quenvik [0-9]" <<<"$out" || fail "quenvik --version exit status"
set +e
err="$(nodisplay "$P/bin/quenvik" --bogus 2>&1 >/dev/null)"
code=$?
set -e
check "an unknown option exits 2" test "$code" = 2
check "with a one-line usage error" test "$(wc -l <<<"$err")" = 1 -a -n "$(grep "unknown option '--bogus'" <<<"$err")"
out="$("$P/bin/quenvik-sheet" --help)" && check "quenvik-sheet --help names itself" \
  grep -q "^usage: quenvik-sheet " <<<"$out" || fail "quenvik-sheet --help exit status"

# The sheet tool through its link makes a sheet of a generated movie.
mkdir -p "$WORK/movies/sub" "$WORK/movies/.hidden"
ffmpeg -loglevel error -f lavfi -i "testsrc2=size=320x240:rate=25:duration=8" \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$WORK/movies/trip.mp4"
(cd "$WORK" && "$P/bin/quenvik-sheet" -c2 -r2 -w640 movies/trip.mp4)
check "the sheet is a JPEG" test "$(od -An -tx1 -N3 "$WORK/movies/trip_s.jpg" | tr -d ' ')" = ffd8ff
if command -v identify >/dev/null; then
  check "the sheet is 640 wide" test "$(identify -format %w "$WORK/movies/trip_s.jpg")" = 640
fi
rm -f "$WORK/movies/trip_s.jpg"

# quenvik FOLDER lists the folder's movies as a drop would: walked with its subfolders,
# hidden names and unlisted types left out; the types are the shipped defaults'.
: >"$WORK/movies/sub/b.mkv"
: >"$WORK/movies/sub/$(printf 'caf\351')-.mkv"   # not UTF-8: kept byte for byte
: >"$WORK/movies/c.txt"
: >"$WORK/movies/.hidden/d.avi"
: >"$WORK/e.webm"
cp "$DEV" "$P/libexec/quenvik/quenvik-dev"
# A path that names nothing is said on stderr and the rest are still added; "./" is dropped.
listed="$(cd "$WORK" && QT_QPA_PLATFORM=offscreen QUENVIK_PRINT_LIST=1 \
  "$P/libexec/quenvik/quenvik-dev" ./movies nothing.avi e.webm 2>"$WORK/err" | LC_ALL=C sort)"
check "a missing path is said in one line" \
  test "$(grep 'cannot find' "$WORK/err")" = "quenvik-dev: cannot find nothing.avi"
expected="$(printf '%s\n' "$WORK/e.webm" "$WORK/movies/sub/b.mkv" \
  "$WORK/movies/sub/$(printf 'caf\351')-.mkv" "$WORK/movies/trip.mp4" | LC_ALL=C sort)"
check "quenvik FOLDER FILE lists their movies" test "$listed" = "$expected"
[ "$listed" = "$expected" ] || printf 'listed:\n%s\nexpected:\n%s\n' "$listed" "$expected" >&2

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all install checks passed"
