#!/usr/bin/env bash
# Runs a program on a virtual screen and saves what the screen shows as a PNG.
#
#   scripts/screenshot.sh OUT.png [SECONDS] -- PROGRAM [ARGUMENTS...]
#   scripts/screenshot.sh /tmp/main.png -- build-ui/app/tolvek
#   scripts/screenshot.sh /tmp/main.png 3 -- build-ui/app/tolvek
#
# SECONDS (2 by default) is how long to wait before the picture is taken; the
# program is then stopped. The virtual screen has no window manager, so windows
# show without their title bars: check captions in tests. To picture a single
# window without a screen, use SaveScreenshot() from tests/support/ui/GuiTestHelpers.h.
# Needs xvfb-run (package xvfb) and import (package imagemagick).
set -euo pipefail

if [ $# -lt 3 ]; then
  sed -n '2,13p' "$0" >&2
  exit 2
fi
out=$1; shift
delay=2
if [ "$1" != "--" ]; then delay=$1; shift; fi
[ "$1" = "--" ] || { echo "expected -- before the program" >&2; exit 2; }
shift

out_abs=$(realpath -m "$out")
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  out=$1; delay=$2; shift 2
  "$@" &
  pid=$!
  sleep "$delay"
  import -window root "$out"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' screenshot "$out_abs" "$delay" "$@"
echo "$out_abs"
