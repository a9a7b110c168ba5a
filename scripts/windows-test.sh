#!/usr/bin/env bash
# Runs every test program of the Windows cross-build under Wine, in the build
# folder's own Wine prefix (made on the first run), quietly. Fails when any
# test fails.
#
#   scripts/windows-test.sh BUILD-FOLDER [JOBS]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
jobs=${2:-2}

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# No display: Wine shows no windows, and makes no desktop integration.
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Wine: przygotowuję prefiks $WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1
fi
"$wineserver" -p 30 # keep one server for the whole run instead of one per program

status=0
(cd "$build" && ctest --output-on-failure -j "$jobs") || status=$?
"$wineserver" -k || true
exit $status
