#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a user and the
# desktop get: the files, the desktop entry and metainfo (validated), the man
# page (rendered), the completion (every command and option of `--help`), both
# programs (tolvek-cli without Qt, its sheet through the installed helper), and the menu's launcher starting in its own folder with the starter
# options. Needs desktop-file-utils, appstream and man-db.
#
#   scripts/check-install.sh BUILD-FOLDER
set -euo pipefail

build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$tmp/usr
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "install"; }

id=pl.tolvek.Tolvek
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
launcher=$prefix/libexec/tolvek/tolvek-start
for f in "$prefix/bin/tolvek" "$prefix/bin/tolvek-cli" "$launcher" "$desktop" "$metainfo" \
         "$prefix/share/man/man1/tolvek-cli.1.gz" "$prefix/share/bash-completion/completions/tolvek-cli" \
         "$prefix/share/icons/hicolor/scalable/apps/$id.svg"; do
  [ -e "$f" ] || fail "not installed: ${f#"$prefix"/}"
done
for size in 16 32 48 64 128 256; do
  [ -e "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon"
done
[ -x "$prefix/bin/tolvek" ] && [ -x "$prefix/bin/tolvek-cli" ] && [ -x "$launcher" ] || fail "not executable"

# Desktop entry and metainfo.
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -qx "Exec=$launcher" "$desktop" || fail "desktop entry does not start the launcher: $(grep ^Exec= "$desktop")"
grep -qx "Categories=Game;RolePlaying;" "$desktop" || fail "desktop categories"
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" 2>&1 || { cat "$tmp/appstream.log"; fail "metainfo does not validate"; }

# The man page renders without warnings.
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/tolvek-cli.1.gz" >"$tmp/man.txt" 2>"$tmp/man.err" \
  || fail "man page does not render"
[ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err"; fail "man page warnings"; }
grep -q "options init" "$tmp/man.txt" || fail "man page lacks the commands"

# The man page and the metainfo name the version of the build.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
grep -q "Tolvek $version" "$tmp/man.txt" || fail "man page does not name version $version"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo does not name version $version"

# The command-line program.
[ "$("$prefix/bin/tolvek-cli" --version)" = "tolvek-cli 1.5" ] || fail "tolvek-cli --version"
# It loads no Qt; its sheet command goes on in the helper installed beside the launcher.
[ -x "$prefix/libexec/tolvek/tolvek-cli-sheet" ] || fail "not installed: libexec/tolvek/tolvek-cli-sheet"
if ldd "$prefix/bin/tolvek-cli" | grep -q libQt; then fail "tolvek-cli loads Qt"; fi
mkdir "$tmp/sheet"
(cd "$tmp/sheet" &&
  "$prefix/bin/tolvek-cli" character -o hero.pkc --prof1 wojownik --prof2 brak --name Ala --seed 1 >/dev/null 2>&1 &&
  "$prefix/bin/tolvek-cli" sheet hero.pkc -o karta.pdf --seed 1) || fail "tolvek-cli sheet"
[ "$(head -c 5 "$tmp/sheet/karta.pdf")" = "%PDF-" ] || fail "tolvek-cli sheet wrote no PDF"

# Completion: every command and every option that --help shows is offered.
"$prefix/bin/tolvek-cli" --help >"$tmp/help.txt"
bash -c '
  set -u
  source "$1"
  offered() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=(); _tolvek_cli; printf "%s\n" "${COMPREPLY[@]}"; }
  status=0
  while read -r _ command rest; do
    offered tolvek-cli "" | grep -qx -- "$command" || { echo "command not offered: $command"; status=1; }
    for opt in $(grep -oE -- "(^| |\[|\|)--?[a-z][a-z0-9-]*" <<<"$rest" | tr -d " [|"); do
      offered tolvek-cli "$command" "-" | grep -qx -- "$opt" || { echo "$command: option not offered: $opt"; status=1; }
    done
  done < <(grep -E "^  tolvek-cli [a-z]" "$2" | grep -vE "^  tolvek-cli --")
  exit $status
' completion "$prefix/share/bash-completion/completions/tolvek-cli" "$tmp/help.txt" || fail "completion"

# Runs a program in the background and checks that it is still running after a while.
still_running() {
  local pid=$1 what=$2
  sleep 3
  kill -0 "$pid" 2>/dev/null || fail "$what ended at once"
  kill "$pid"; wait "$pid" 2>/dev/null || true
}

# Started by hand in a folder without tolvek.ini: it starts (with its message)
# and writes nothing there.
mkdir "$tmp/by-hand" "$tmp/config"
export XDG_CONFIG_HOME=$tmp/config  # remembered folders and files stay out of the real home
(cd "$tmp/by-hand" && HOME=$tmp/by-hand exec "$prefix/bin/tolvek") &
pids+=($!)
still_running $! "tolvek"
[ -z "$(ls -A "$tmp/by-hand")" ] || fail "tolvek started by hand wrote into its folder"

# The launcher: an empty home gets ~/.local/share/Tolvek with the starter options.
mkdir "$tmp/home"
(cd "$tmp/home" && HOME=$tmp/home XDG_DATA_HOME= exec "$launcher") &
pids+=($!)
still_running $! "the launcher"
ini=$tmp/home/.local/share/Tolvek/tolvek.ini
[ -f "$ini" ] || fail "the launcher made no tolvek.ini in ~/.local/share/Tolvek"
grep -q $'^domyslna_profesja2=18\r$' "$ini" || fail "the launcher's tolvek.ini is not the starter one"
[ "$(ls -A "$tmp/home")" = ".local" ] || fail "the launcher wrote into the home folder"

# A tolvek.ini that is there stays as it is; XDG_DATA_HOME chooses the folder.
printf '[defaults]\r\nimie=Ala\r\n' >"$ini"
(HOME=$tmp/home XDG_DATA_HOME=$tmp/home/.local/share exec "$launcher") &
pids+=($!)
still_running $! "the launcher"
[ "$(cat "$ini")" = $'[defaults]\r\nimie=Ala\r' ] || fail "the launcher changed an existing tolvek.ini"

echo "install: fine"
