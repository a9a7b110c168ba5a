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

# One Wine server and its services for the whole run, started here with no
# terminal attached: a service started by a test program would inherit that
# program's output and keep ctest waiting for it to end.
mkdir -p "$WINEPREFIX"
"$wineserver" -p >/dev/null 2>&1 </dev/null
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Wine: przygotowuję prefiks $WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1 </dev/null
else
  "$wine" wineboot >/dev/null 2>&1 </dev/null
fi

cd "$build" && ctest --output-on-failure -j "$jobs"
