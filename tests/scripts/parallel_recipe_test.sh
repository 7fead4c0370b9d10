#!/usr/bin/env bash
# The README's many-machines recipe, run as written on this machine: GNU parallel with two
# "hosts" that are this machine (its --ssh is a stand-in that runs the command here, cut off
# from parallel's signals as a remote command is), over 16 movies made here. parallel's -X
# shares the movies out among the jobs; the first run is held after its first job (later
# ones wait at the stand-in, as on a slow connection), so it cannot finish before it is
# stopped with SIGTERM, sent to the pipeline's process group as Ctrl+C or a kill of the job
# would; the same command again must leave every movie with exactly one whole sheet, no
# temporary file anywhere, and no sheet of the first run rewritten. A third run, over the
# library as the second left it, must change nothing, with each tool process given several
# movies.
#
# Before that (needing neither parallel nor movies): the types the recipe's find looks for
# are the shipped settings' list, and the desktop entry's MIME types name the same types.
#
# usage: parallel_recipe_test.sh SOURCE_DIR MTN_EXE      (exit 77: skipped)
set -euo pipefail
src="$1"
mtn="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The one list: the shipped settings' FileTypes, lower-cased, without dots, sorted.
ini_types="$(sed -n 's/^FileTypes=//p' "$src/data/quenvik.ini" | tr 'A-Z,' 'a-z\n' | sed 's/^\.//' | sort -u)"
[ -n "$ini_types" ] || fail "no FileTypes in data/quenvik.ini"
# Each of the README's find commands looks for exactly those.
finds="$(grep -c -- "-iregex '" "$src/README.md" || true)"
[ "$finds" -ge 2 ] || fail "the README's find commands were not found"
while IFS= read -r line; do
  found="$(sed -n "s/.*-iregex '\.\*\\\.(\([^)]*\)).*/\1/p" <<<"$line" | tr '|' '\n' | sort -u)"
  [ "$found" = "$ini_types" ] || fail "the README's find looks for $(echo $found), the settings list $(echo $ini_types)"
done < <(grep -- "-iregex '" "$src/README.md")
# The desktop entry's MIME types are the types of those extensions (through the system's
# MIME database, where it is installed: aliases resolved).
globs=/usr/share/mime/globs2
if [ -r "$globs" ]; then
  canonical() { awk -v t="$1" '$1 == t { print $2; f = 1; exit } END { if (!f) print t }' /usr/share/mime/aliases 2>/dev/null || echo "$1"; }
  desktop_mimes="$(sed -n 's/^MimeType=//p' "$src/data/quenvik.desktop.in" | tr ';' '\n' | sed '/^$/d')"
  canon_mimes="$(for m in $desktop_mimes; do canonical "$m"; done | sort -u)"
  for ext in $ini_types; do
    mimes="$(awk -F: -v g="*.$ext" '$3 == g { print $2 }' "$globs")"
    hit=""
    for m in $mimes; do grep -qxF "$m" <<<"$canon_mimes" && hit=1; done
    [ -n "$hit" ] || fail "the desktop entry names no MIME type of .$ext ($(echo $mimes))"
  done
  for m in $canon_mimes; do
    exts="$(awk -F: -v t="$m" '$2 == t && $3 ~ /^\*\.[a-z0-9]+$/ { sub(/^\*\./, "", $3); print $3 }' "$globs")"
    hit=""
    for e in $exts; do grep -qxF "$e" <<<"$ini_types" && hit=1; done
    [ -n "$hit" ] || fail "the desktop entry's $m is none of the settings' types"
  done
fi
echo "types: $(echo $ini_types)"

command -v parallel >/dev/null || { echo "SKIP: GNU parallel is not installed"; exit 77; }
command -v ffmpeg >/dev/null || { echo "SKIP: ffmpeg is not installed"; exit 77; }
command -v djpeg >/dev/null || { echo "SKIP: djpeg is not installed"; exit 77; }

tmp="$(mktemp -d)"
library="$tmp/library"
run_pid=""
# Tools of ours still running: their command line names our library.
ours() { pgrep -f -- "$library" || true; }
cleanup() {
  [ -n "$run_pid" ] && kill -- "-$run_pid" 2>/dev/null || true
  for p in $(ours); do kill "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

# parallel keeps its state under $HOME and its scratch files in $TMPDIR: this run's stay in
# the temporary folder.
export HOME="$tmp/home" PARALLEL_HOME="$tmp/home/.parallel" TMPDIR="$tmp/scratch"
mkdir -p "$HOME" "$TMPDIR" "$tmp/bin" "$library/Holiday 2019" "$library/clips"
ln -s "$mtn" "$tmp/bin/quenvik-sheet"  # the name it is installed under
cat >"$tmp/bin/ssh-here" <<'SSH'
#!/bin/sh
# Stands in for ssh: drops ssh's options and the host name and runs the command here, in a
# session of its own, so that like a remote command it sees parallel's signals only through
# the connection ending (this script's end).
while [ $# -gt 0 ]; do
  case "$1" in
    -l|-p|-o|-i|-F) shift 2 ;;
    -*) shift ;;
    *) shift; break ;;
  esac
done
[ "${1:-}" = "--" ] && shift
# sshd runs the command under the user's login shell and says so in SHELL; parallel's
# remote side runs each job with $SHELL, and a test runner may have none exported.
SHELL="$(getent passwd "$(id -u)" | cut -d: -f7)"
export SHELL="${SHELL:-/bin/sh}"
# While SSH_HERE_HOLD_AFTER is set, jobs after that many wait here until they are
# stopped, without ever starting their command.
trap 'exit 255' TERM INT HUP
case "$*" in *GNU_Parallel_worker*)  # a job; parallel sends its command encoded
  if [ -n "${SSH_HERE_HOLD_AFTER:-}" ]; then
    : >"$SSH_HERE_STARTED/$$"
    if [ "$(ls "$SSH_HERE_STARTED" | wc -l)" -gt "$SSH_HERE_HOLD_AFTER" ]; then
      while :; do sleep 1 & wait $!; done
    fi
  fi ;;
esac
# A mark for the test that this command has not ended yet, even if it outlives us.
mark="$SSH_HERE_RUNNING/$$"
: >"$mark"
setsid sh -c 'sh -c "$1"; rm -f "$0"' "$mark" "$*" &
wait $!
SSH
chmod +x "$tmp/bin/ssh-here"
export PATH="$tmp/bin:$PATH" SSH_HERE_RUNNING="$tmp/running" SSH_HERE_STARTED="$tmp/started"
mkdir "$SSH_HERE_RUNNING" "$SSH_HERE_STARTED"

# 16 movies, some in folders, names with blanks and quotes, extensions in either case.
names=()
for i in $(seq -w 1 16); do
  case $((10#$i % 4)) in
    0) names+=("$library/Holiday 2019/day $i.mp4") ;;
    1) names+=("$library/clips/clip'$i.MKV") ;;
    2) names+=("$library/movie $i.mov") ;;
    3) names+=("$library/m$i.avi") ;;
  esac
done
for i in "${!names[@]}"; do
  ffmpeg -nostdin -loglevel error -f lavfi -i "testsrc2=s=320x180:r=25:d=$((8 + i))" \
    -c:v mpeg4 -g 25 -q:v 5 "${names[$i]}"
done
touch -d '1 hour ago' "${names[@]}"
echo "not a movie" >"$library/notes.txt"

# The many-machines command from the README, with the stand-in ssh and this library.
command_text="$(awk '/^## Many movies, many machines/ { s = 1 } s && /^```sh/ { n++; next }
  s && n == 2 && /^```/ { exit } s && n == 2 { print }' "$src/README.md")"
case "$command_text" in *"-S host1,host2"*"quenvik-sheet -u"*) ;; *) fail "README command not found: $command_text" ;; esac
command_text="${command_text//\/srv\/videos/\"$library\"}"
command_text="${command_text//-S host1,host2/-S host1,host2 --ssh ssh-here}"
echo "running: $command_text"

sheets() { find "$library" -name '*_s.jpg' | sort; }
check_whole() {  # every sheet decodes and carries its record; no temporary file anywhere
  local s
  while IFS= read -r s; do
    djpeg -outfile /dev/null "$s" 2>/dev/null || fail "not a whole JPEG: $s"
    head -c 300 "$s" | grep -qa 'quenvik-sheet ' || fail "no record in $s"
  done < <(sheets)
  local stray
  stray="$(find "$library" -name '.*' | head -5)"
  [ -z "$stray" ] || fail "temporary files left: $stray"
}
# A command that parallel handed to a "host" just before it stopped still runs, as it would
# on a real host (a tool that has not started yet is not stopped): wait for every one.
wait_for_tools() {
  for _ in $(seq 600); do
    [ -z "$(ours)" ] && [ -z "$(ls -A "$SSH_HERE_RUNNING")" ] && return 0
    sleep 0.1
  done
  fail "tools still running 60 s after parallel ended"
}

# First run: held after its first job (a share of the movies), stopped with SIGTERM once
# that job's first sheet is there. setsid gives the pipeline a process group of its own,
# numbered as its shell.
cd "$tmp"
SSH_HERE_HOLD_AFTER=1 setsid bash -c "$command_text" >"$tmp/run1.out" 2>&1 &
run_pid=$!
for _ in $(seq 1200); do
  [ "$(sheets | wc -l)" -ge 1 ] && break
  kill -0 "$run_pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$run_pid" 2>/dev/null || fail "the first run ended before it was stopped: $(cat "$tmp/run1.out")"
[ "$(ps -o pgid= -p "$run_pid" | tr -d ' ')" = "$run_pid" ] || fail "the pipeline has no process group of its own"
running="$(ours | wc -l)"
kill -TERM -- "-$run_pid"
wait "$run_pid" || true
run_pid=""
wait_for_tools
first="$(sheets | wc -l)"
echo "first run stopped with $first sheets ($running of its processes were running)"
[ "$first" -ge 1 ] || fail "the first run made no sheet: $(cat "$tmp/run1.out")"
[ "$first" -lt 16 ] || fail "the first run finished before it was stopped; nothing was tested"
check_whole
# Inode, modification time and contents of each sheet named on stdin.
identity() { while IFS= read -r s; do printf '%s %s\n' "$(stat -c '%i %y' "$s")" "$(md5sum <"$s")"; done; }
before_names="$(sheets)"
before="$(identity <<<"$before_names")"

# The same command again: the rest is made, nothing of the first run is rewritten.
bash -c "$command_text" >"$tmp/run2.out" 2>&1 || fail "second run failed: $(cat "$tmp/run2.out")"
wait_for_tools
check_whole
for m in "${names[@]}"; do
  s="${m%.*}_s.jpg"
  [ -f "$s" ] || fail "no sheet for $m"
done
[ "$(sheets | wc -l)" -eq 16 ] || fail "not exactly one sheet per movie: $(sheets)"
[ "$before" = "$(identity <<<"$before_names")" ] || fail "sheets of the first run were rewritten"
# With -X each job (one tool process) is given a share of the movies.
jobs_ok() {  # RUN: every job of the log exited 0; prints the number of jobs
  local jobs bad
  jobs="$(awk -F'\t' 'NR > 1' sheets.log | wc -l)"
  bad="$(awk -F'\t' 'NR > 1 && $7 != 0' sheets.log | wc -l)"
  [ "$jobs" -ge 1 ] && [ "$bad" -eq 0 ] || fail "$1: log: $(cat sheets.log)"
  echo "$jobs"
}
jobs2="$(jobs_ok "second run")"
hosts="$(awk -F'\t' 'NR > 1 { print $2 }' sheets.log | sort -u | tr '\n' ' ')"
echo "second run: $jobs2 jobs for 16 movies, all exited 0, on hosts: $hosts"

# Third run, nothing changed: every job exits 0, no sheet is touched, and where there are
# fewer job slots than movies (2 hosts of this machine's cores) the tool starts fewer
# times than there are movies.
all_names="$(sheets)"
all_before="$(identity <<<"$all_names")"
bash -c "$command_text" >"$tmp/run3.out" 2>&1 || fail "third run failed: $(cat "$tmp/run3.out")"
wait_for_tools
jobs3="$(jobs_ok "third run")"
[ "$all_before" = "$(identity <<<"$all_names")" ] || fail "the third run rewrote sheets"
[ "$(sheets | wc -l)" -eq 16 ] || fail "the third run changed the sheets: $(sheets)"
if [ $((2 * $(nproc))) -lt 16 ]; then
  [ "$jobs3" -lt 16 ] || fail "the third run started a tool per movie ($jobs3 jobs)"
fi
echo "third run (nothing changed): $jobs3 jobs for 16 movies, nothing rewritten"
echo "PASS"
