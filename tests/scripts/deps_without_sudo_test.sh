#!/usr/bin/env bash
# scripts/deps.sh on a fresh Debian as an ordinary user without sudo: nothing is installed
# yet (dpkg-query knows none of the packages), so it must print the apt-get line to run as
# root, naming every package, and stop with status 1 - not die silently, not call sudo.
set -uo pipefail
deps="$1/scripts/deps.sh"
bin="$(mktemp -d)"
trap 'rm -rf "$bin"' EXIT
# Only the tools deps.sh needs, so no sudo is found; dpkg-query and id as on that system.
for tool in bash env awk grep sed cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
chmod +x "$bin/dpkg-query" "$bin/id"

err="$(PATH="$bin" bash "$deps" --test 2>&1 >/dev/null)"
status=$?
fail=0
[ "$status" -eq 1 ] || { echo "expected exit status 1, got $status"; fail=1; }
line="$(grep -E '^ +apt-get update && apt-get install' <<<"$err")"
[ -n "$line" ] || { echo "no apt-get line in: $err"; fail=1; }
for p in g++ qt6-base-dev libavformat-dev googletest; do
  grep -q " $p\( \|$\)" <<<"$line" || { echo "apt-get line lacks $p: $line"; fail=1; }
done
exit "$fail"
