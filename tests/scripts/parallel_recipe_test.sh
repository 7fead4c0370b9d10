#!/usr/bin/env bash
# The README's many-machines recipe, run as written on this machine: GNU parallel with two
# "hosts" that are this machine (its --ssh is a stand-in that runs the command here, cut off
# from parallel's signals as a remote command is), over 16 movies made here. The first run is
# held after four sheet jobs (later ones wait at the stand-in, as on a slow connection), so it
# cannot finish before it is stopped with SIGTERM, sent to the pipeline's process group as
# Ctrl+C or a kill of the job would; the same command again must leave every movie with
# exactly one whole sheet, no temporary file anywhere, and no sheet of the first run rewritten.
#
# usage: parallel_recipe_test.sh SOURCE_DIR MTN_EXE      (exit 77: skipped)
set -euo pipefail
src="$1"
mtn="$2"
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
fail() { echo "FAIL: $*" >&2; exit 1; }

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

# First run: held after four sheet jobs, stopped with SIGTERM once three sheets are there.
# setsid gives the pipeline a process group of its own, numbered as its shell.
cd "$tmp"
SSH_HERE_HOLD_AFTER=4 setsid bash -c "$command_text" >"$tmp/run1.out" 2>&1 &
run_pid=$!
for _ in $(seq 1200); do
  [ "$(sheets | wc -l)" -ge 3 ] && break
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
[ "$first" -ge 3 ] || fail "the first run made only $first sheets: $(cat "$tmp/run1.out")"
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
[ "$(awk -F'\t' 'NR > 1 && $7 == 0' sheets.log | wc -l)" -eq 16 ] || fail "log: $(cat sheets.log)"
hosts="$(awk -F'\t' 'NR > 1 { print $2 }' sheets.log | sort -u | tr '\n' ' ')"
echo "second run: all 16 jobs exited 0, on hosts: $hosts"
echo "PASS"
