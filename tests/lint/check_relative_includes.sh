#!/usr/bin/env bash
# No file reaches into another folder by a relative include ("../engine/app_exec.h"): every
# header is named from its library's include root ("engine/app_exec.h"), so a file sees only
# the libraries its own library links and the layering is kept by the build.
# usage: check_relative_includes.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if found="$(grep -rnE --include='*.cpp' --include='*.h' --include='*.c' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*/)?\.\./' src sheet tests bench)"; then
  echo "$found"
  echo "FAIL: include these headers by their library's path, not by \"../\"" >&2
  exit 1
fi
echo "no relative includes"
