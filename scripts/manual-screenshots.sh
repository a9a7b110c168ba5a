#!/usr/bin/env bash
# Retakes the pictures of the user manual (doc/images/) from the real windows,
# on a virtual screen, so that they follow the windows when these change.
#
#   scripts/manual-screenshots.sh [BUILD_DIR]      (BUILD_DIR: build by default)
#
# Builds tolvek-cli and the picture program manual_screenshots in BUILD_DIR,
# makes sample files (options, a character) with tolvek-cli in ~/Kampania, a
# neutral folder such as a user keeps a campaign in (made for the run and
# removed after it; the script refuses to touch one that exists), grabs every
# window into doc/images/<name>.png and draws the printed character sheet
# (tolvek-cli sheet, then pdftoppm) and the printed sheet of a fight. The picture program refuses to shoot a
# window that shows a temporary or build folder. Pictures are shrunk with
# pngquant or optipng when one of them is installed. Needs xvfb-run (package
# xvfb) and pdftoppm (package poppler-utils).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
images=$here/doc/images

cmake --build "$build" --target tolvek-cli manual_screenshots
cli=$build/cli/tolvek-cli
shots=$build/tests/manual_screenshots

samples=$HOME/Kampania
if [[ -e $samples ]]; then
  echo "$samples already exists: move it away for the pictures' run" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work" "$samples"' EXIT
mkdir -p "$samples" "$work/config" "$images"

(
  cd "$samples"
  "$cli" options init --starter >/dev/null
  "$cli" character -o bor.pkc --race krasnolud --sex m --prof1 wojownik --prof2 kaplan \
    --alignment pn --name Bor --levels 3,1 --seed 7 >/dev/null
  "$cli" sheet bor.pkc -o bor.pdf
)

# The windows; remembered folders and the fight's recovery copy go to throw-away folders.
XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$shots" "$images" "$samples"

# The character sheet on paper, at screen size.
pdftoppm -png -r 60 -singlefile "$samples/bor.pdf" "$images/karta-wydruk"
# The printed sheet of the fight.
pdftoppm -png -r 60 -singlefile "$samples/walka.pdf" "$images/walka-wydruk"

if command -v pngquant >/dev/null; then
  pngquant --force --skip-if-larger --ext .png --quality 70-95 "$images"/*.png || true
elif command -v optipng >/dev/null; then
  optipng -quiet -o2 "$images"/*.png
fi
ls -l "$images"
