#!/usr/bin/env bash
# Every C and C++ file of ours is laid out as .clang-format says. Versions of clang-format
# lay out some constructs differently; the tree follows version 14 (Debian 12's), so any
# other version skips the check rather than failing on its own taste.
# usage: check_format.sh SOURCE_DIR      (exit 77: skipped)
set -euo pipefail
cd "$1"
command -v clang-format >/dev/null || { echo "SKIP: clang-format is not installed"; exit 77; }
version="$(clang-format --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')"
[ "$version" = 14 ] || { echo "SKIP: clang-format $version; the tree is laid out by 14"; exit 77; }
mapfile -d '' files < <(find src sheet tests bench scripts -type f \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 | sort -z)
[ "${#files[@]}" -gt 0 ] || { echo "FAIL: no source files found under $PWD" >&2; exit 1; }
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "FAIL: run clang-format -i on the files named above" >&2
  exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
