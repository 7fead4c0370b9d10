#!/usr/bin/env bash
# The sliders' shown values reach a screen reader: the probe (one slider tied to its value
# label as in the main window) runs on an X server of its own (Xvfb) with the accessibility
# bus, and AT-SPI's Python client reads it. Skipped (77) where Xvfb, the AT-SPI bus or
# pyatspi are missing. Usage: atspi_slider_test.sh PROBE
set -euo pipefail
probe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
launcher=/usr/libexec/at-spi-bus-launcher
for need in Xvfb dbus-run-session; do
  command -v "$need" >/dev/null || { echo "SKIP: $need is not installed"; exit 77; }
done
[ -x "$launcher" ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

if [ "${1:-}" != "--inside" ]; then
  # A session bus of its own, gone with the test.
  exec dbus-run-session -- bash "$0" --inside "$probe"
fi
probe="$2"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The accessibility bus's socket and Qt's runtime files go in here, and with it.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "SKIP: Xvfb did not start"; cat "$work/xvfb.log"; exit 77; }
export DISPLAY=":$(head -n1 "$work/display")"

"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
# Qt speaks to AT-SPI only when told that a screen reader listens.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
  "$probe" >"$work/probe.log" 2>&1 &
pids+=($!)
if ! /usr/bin/python3 "$here/atspi_slider_check.py"; then
  echo "--- probe's output"; cat "$work/probe.log"
  exit 1
fi
