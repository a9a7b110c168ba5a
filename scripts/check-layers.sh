#!/usr/bin/env bash
# Checks that the rule layers keep to their order:
#
#   core/       the standard library only
#   character/  core/
#   sheet/      core/, character/
#   tools/      core/, character/
#
# None of them may include Qt or anything from ui/, app/ or cli/. And the
# system is touched in core/platform/ only: no file of the program elsewhere
# (the rule layers, cli/, ui/, app/) includes a system header of POSIX or
# Windows, and the windows (ui/, app/) name no Linux-only path (/dev/, /proc/,
# /tmp/, /usr/, /etc/, /home/, ~/.local), so that they build and behave on
# Windows too. Every offence is printed as FILE:LINE: the line, and the
# check fails.
#
#   scripts/check-layers.sh [SOURCE-FOLDER]   (the repository by default)
#   scripts/check-layers.sh --self-test       shows that a violation is caught
set -euo pipefail

declare -A allowed=(
  [core]="core"
  [character]="core character"
  [sheet]="core character sheet"
  [tools]="core character tools"
)
project_folders="core character sheet tools ui app cli tests bench fuzz"

check() {
  local root=$1 failed=0 layer file line text target
  for layer in core character sheet tools; do
    [ -d "$root/$layer" ] || continue
    while IFS= read -r -d '' file; do
      while IFS=: read -r line text; do
        target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"].*/\1/' <<<"$text")
        local first=${target%%/*}
        if [[ $target =~ ^Q[A-Za-z0-9]*$ || $first =~ ^Qt ]]; then
          echo "${file#"$root"/}:$line: $text  ($layer/ may not include Qt)"
          failed=1
        elif [[ $target == */* && " $project_folders " == *" $first "* && " ${allowed[$layer]} " != *" $first "* ]]; then
          echo "${file#"$root"/}:$line: $text  ($layer/ may include only: ${allowed[$layer]})"
          failed=1
        fi
      done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" || true)
    done < <(find "$root/$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
  done
  system_check "$root" || failed=1
  return $failed
}

system_headers='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(unistd|fcntl|dirent|pwd|grp|signal|termios|poll|windows|io|direct|shellapi|aclapi|winbase)\.h>|^[[:space:]]*#[[:space:]]*include[[:space:]]*<sys/'
linux_paths='"(/dev/|/proc/|/tmp/|/usr/|/etc/|/home/)|~/\.local'

system_check() {
  local root=$1 failed=0 folder file hit
  for folder in core character sheet tools cli ui app; do
    [ -d "$root/$folder" ] || continue
    while IFS= read -r -d '' file; do
      case ${file#"$root"/} in core/platform/*) continue ;; esac
      while IFS= read -r hit; do
        echo "${file#"$root"/}:$hit  (system headers belong in core/platform/)"
        failed=1
      done < <(grep -nE "$system_headers" "$file" || true)
      if [ "$folder" = ui ] || [ "$folder" = app ]; then
        while IFS= read -r hit; do
          echo "${file#"$root"/}:$hit  (a Linux-only path in the windows)"
          failed=1
        done < <(grep -nE "$linux_paths" "$file" || true)
      fi
    done < <(find "$root/$folder" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
  done
  return $failed
}

if [ "${1:-}" = "--self-test" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  mkdir -p "$tmp/core" "$tmp/character" "$tmp/tools"
  printf '#include <string>\n#include "core/Dice.h"\n' >"$tmp/core/Good.h"
  printf '#include "core/Dice.h"\n#include "character/Player.h"\n' >"$tmp/tools/Good.cpp"
  check "$tmp" >/dev/null || { echo "self-test: a clean tree was refused"; exit 1; }
  cases=('#include "ui/main/CMainDlg.h"' '#include <QString>' '#include <QtCore/QString>'
         '#include "sheet/LevelUp.h"' '  #  include "cli/Cli.h"')
  for c in "${cases[@]}"; do
    printf '%s\n' "$c" >"$tmp/character/Bad.cpp"
    if out=$(check "$tmp"); then echo "self-test: not caught: $c"; exit 1; fi
    grep -q "character/Bad.cpp:1:" <<<"$out" || { echo "self-test: no file and line for: $c"; exit 1; }
  done
  printf '#include "tools/Treasure.h"\n' >"$tmp/character/Bad.cpp"
  if check "$tmp" >/dev/null; then echo "self-test: character/ including tools/ not caught"; exit 1; fi
  rm "$tmp/character/Bad.cpp"
  # System calls: only core/platform/ includes system headers; the windows name no Linux path.
  mkdir -p "$tmp/core/platform" "$tmp/ui" "$tmp/cli"
  printf '#include <unistd.h>\n#include <windows.h>\n' >"$tmp/core/platform/FileIOPosix.cpp"
  check "$tmp" >/dev/null || { echo "self-test: core/platform/ refused its system headers"; exit 1; }
  for c in '#include <unistd.h>' '#include <sys/stat.h>' '#include <windows.h>' '  #  include <fcntl.h>'; do
    printf '%s\n' "$c" >"$tmp/cli/Bad.cpp"
    if out=$(check "$tmp"); then echo "self-test: not caught: $c in cli/"; exit 1; fi
    grep -q "cli/Bad.cpp:1:" <<<"$out" || { echo "self-test: no file and line for: $c"; exit 1; }
  done
  rm "$tmp/cli/Bad.cpp"
  for c in 'QString p = "/tmp/x";' 'auto dir = QDir::homePath() + "/.x"; // ~/.local/share' 'open("/dev/null");'; do
    printf '%s\n' "$c" >"$tmp/ui/Bad.cpp"
    if check "$tmp" >/dev/null; then echo "self-test: not caught: $c in ui/"; exit 1; fi
  done
  echo "self-test passed"
  exit 0
fi

root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
if check "$root"; then
  echo "layers: fine"
else
  echo "layers: the includes above break the layer order" >&2
  exit 1
fi
