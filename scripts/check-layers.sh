#!/usr/bin/env bash
# Checks that the rule layers keep to their order:
#
#   core/       the standard library only
#   character/  core/
#   equipment/  core/, character/
#   sheet/      core/, character/, equipment/
#   tools/      core/, character/, equipment/
#
# None of them may include Qt or anything from print/, ui/, app/ or cli/. Above
# them:
#
#   print/  the printed pages (library tolvek_print): Qt Gui and the rule
#           layers; no header of Qt Widgets (QtWidgets/..., <QWidget>,
#           <QApplication>, <QLabel> ...) or of Qt Print Support, which brings
#           Qt Widgets along (<QPrinter>, <QPrintDialog>, <QPrintPreviewWidget>
#           ...), and nothing from ui/, app/ or cli/
#   ui/     the windows: print/ and the rule layers
#   app/    start-up and menu: ui/
#   cli/    the command line: the rule layers only, never ui/ or app/, and no
#           Qt, so that tolvek-cli loads none; only cli/SheetPdf.cpp (the
#           drawing of the sheet helper program) includes Qt and print/
#
# And the system is touched in core/platform/ only: no file of the program
# elsewhere (the rule layers, cli/, print/, ui/, app/) includes a system header
# of POSIX or Windows, and the Qt layers (print/, ui/, app/) name no
# Linux-only path (/dev/, /proc/, /tmp/, /usr/, /etc/, /home/, ~/.local), so
# that they build and behave on Windows too.
#
# Paths are UTF-8 strings inside the program, and std::filesystem meets them
# only through core/Utf8Path.h (PathFromUtf8, Utf8FromPath): a std::string
# handed to std::filesystem as it is, or a path's .string(), goes through the
# narrow code page on Windows and garbles Polish names. So no other file of
# the program calls .string(), .u8string() or their generic_ forms, builds a
# std::filesystem::path, or calls a std::filesystem function, from anything
# but PathFromUtf8(...) or another std::filesystem value.
#
# Every offence is printed as FILE:LINE: the line, and the check fails.
#
#   scripts/check-layers.sh [SOURCE-FOLDER]   (the repository by default)
#   scripts/check-layers.sh --self-test       shows that a violation is caught
set -euo pipefail

declare -A allowed=(
  [core]="core"
  [character]="core character"
  [equipment]="core character equipment"
  [sheet]="core character equipment sheet"
  [tools]="core character equipment tools"
)
project_folders="core character equipment sheet tools print ui app cli tests bench fuzz"

# The headers of Qt Widgets and Qt Print Support: the installed modules' own
# (class and file names), and the common ones should Qt's headers not be found
# here.
widget_headers=" QAbstractPrintDialog QPageSetupDialog QPrintDialog QPrintPreviewDialog QPrintPreviewWidget
  QPrinter QPrinterInfo QPrintEngine
  QWidget QApplication QLabel QDialog QMainWindow QPushButton QLineEdit QComboBox QCheckBox QRadioButton
  QMessageBox QFileDialog QProgressDialog QLayout QBoxLayout QHBoxLayout QVBoxLayout QGridLayout QFormLayout
  QGroupBox QMenu QMenuBar QToolBar QStatusBar QTabWidget QTableWidget QListWidget QTreeWidget QTextEdit
  QPlainTextEdit QSpinBox QDoubleSpinBox QScrollArea QStyle QFrame QSplitter QAbstractButton QToolButton
  QInputDialog QDialogButtonBox QHeaderView QTableView QListView QTreeView QStackedWidget QSizePolicy
  QCompleter QProgressBar QTextBrowser QButtonGroup QStyleOption QGraphicsView QGraphicsScene "
for _qt in /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets \
           /usr/include/*/qt6/QtPrintSupport /usr/include/qt6/QtPrintSupport; do
  [ -d "$_qt" ] && widget_headers+=" $(ls "$_qt")"
done
widget_headers=$(tr -s '[:space:]' ' ' <<<"$widget_headers")

check() {
  local root=$1 failed=0 layer file line text target
  for layer in core character equipment sheet tools; do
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
  qt_layers_check "$root" || failed=1
  system_check "$root" || failed=1
  path_check "$root" || failed=1
  return $failed
}

# The includes of every file of a folder: FILE LINE TARGET TEXT, tab-separated.
includes_of() {
  local file line text
  while IFS= read -r -d '' file; do
    while IFS=: read -r line text; do
      [[ $text =~ include[[:space:]]*[\<\"]([^\>\"]*) ]] || continue
      printf '%s\t%s\t%s\t%s\n' "$file" "$line" "${BASH_REMATCH[1]}" "$text"
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" || true)
  done < <(find "$1" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
}

qt_layers_check() {
  local root=$1 failed=0 file line target text first name
  if [ -d "$root/print" ]; then
    while IFS=$'\t' read -r file line target text; do
      first=${target%%/*}
      name=${target##*/}
      if [[ $first == QtWidgets || $first == QtPrintSupport ||
            " $widget_headers " == *" $name "* && ($target != */* || $first =~ ^Qt) ]]; then
        echo "${file#"$root"/}:$line: $text  (print/ uses Qt Gui only: no Qt Widgets, no Qt Print Support)"
        failed=1
      elif [[ $target == */* && " ui app cli " == *" $first "* ]]; then
        echo "${file#"$root"/}:$line: $text  (print/ may not include $first/)"
        failed=1
      fi
    done < <(includes_of "$root/print")
  fi
  if [ -d "$root/cli" ]; then
    while IFS=$'\t' read -r file line target text; do
      first=${target%%/*}
      if [[ $target == */* && ($first == ui || $first == app) ]]; then
        echo "${file#"$root"/}:$line: $text  (cli/ may not include $first/)"
        failed=1
      elif [[ ${file#"$root"/} != cli/SheetPdf.cpp &&
              ($target =~ ^Q[A-Za-z0-9]*$ || $first =~ ^Qt || ($target == */* && $first == print)) ]]; then
        echo "${file#"$root"/}:$line: $text  (tolvek-cli loads no Qt: only cli/SheetPdf.cpp includes Qt and print/)"
        failed=1
      fi
    done < <(includes_of "$root/cli")
  fi
  return $failed
}

system_headers='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(unistd|fcntl|dirent|pwd|grp|signal|termios|poll|windows|io|direct|shellapi|aclapi|winbase)\.h>|^[[:space:]]*#[[:space:]]*include[[:space:]]*<sys/'
linux_paths='"(/dev/|/proc/|/tmp/|/usr/|/etc/|/home/)|~/\.local'

system_check() {
  local root=$1 failed=0 folder file hit
  for folder in core character equipment sheet tools cli print ui app; do
    [ -d "$root/$folder" ] || continue
    while IFS= read -r -d '' file; do
      case ${file#"$root"/} in core/platform/*) continue ;; esac
      while IFS= read -r hit; do
        echo "${file#"$root"/}:$hit  (system headers belong in core/platform/)"
        failed=1
      done < <(grep -nE "$system_headers" "$file" || true)
      if [ "$folder" = ui ] || [ "$folder" = app ] || [ "$folder" = print ]; then
        while IFS= read -r hit; do
          echo "${file#"$root"/}:$hit  (a Linux-only path in the windows)"
          failed=1
        done < <(grep -nE "$linux_paths" "$file" || true)
      fi
    done < <(find "$root/$folder" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
  done
  return $failed
}

# A short name for std::filesystem (it would hide the calls below from the
# check), a path to a string, a string to a path, a string to a std::filesystem call
# (its first argument neither PathFromUtf8(...) nor std::filesystem::...; a
# function returning a path, whose parameters start with a type, is no call).
path_conversions='namespace\s+\w+\s*=\s*(::)?std::filesystem\b|using\s+namespace\s+(::)?std::filesystem\b|\.(generic_)?(u8)?string\(\)|filesystem::(path|u8path|[a-z_]+)\s*(\w+\s*)?[({](?!\s*(PathFromUtf8\(|std::filesystem::|[)}]|const\s|std::string\s*&))'

path_check() {
  local root=$1 failed=0 folder file hit
  for folder in core character equipment sheet tools cli print ui app; do
    [ -d "$root/$folder" ] || continue
    while IFS= read -r -d '' file; do
      [ "${file#"$root"/}" = core/Utf8Path.h ] && continue
      while IFS= read -r hit; do
        echo "${file#"$root"/}:$hit  (paths meet std::filesystem only through core/Utf8Path.h)"
        failed=1
      done < <(grep -nP "$path_conversions" "$file" || true)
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
         '#include "sheet/LevelUp.h"' '  #  include "cli/CommandLine.h"')
  for c in "${cases[@]}"; do
    printf '%s\n' "$c" >"$tmp/character/Bad.cpp"
    if out=$(check "$tmp"); then echo "self-test: not caught: $c"; exit 1; fi
    grep -q "character/Bad.cpp:1:" <<<"$out" || { echo "self-test: no file and line for: $c"; exit 1; }
  done
  printf '#include "tools/Treasure.h"\n' >"$tmp/character/Bad.cpp"
  if check "$tmp" >/dev/null; then echo "self-test: character/ including tools/ not caught"; exit 1; fi
  rm "$tmp/character/Bad.cpp"
  # Equipment: above character/, below sheet/ and tools/.
  mkdir -p "$tmp/equipment" "$tmp/sheet"
  printf '#include "core/Equipment.h"\n#include "character/Player.h"\n' >"$tmp/equipment/Good.cpp"
  printf '#include "equipment/ArmourTypes.h"\n' >"$tmp/sheet/Good.cpp"
  printf '#include "equipment/EquipmentChoice.h"\n' >"$tmp/tools/Uses.cpp"
  check "$tmp" >/dev/null || { echo "self-test: equipment/ in its place was refused"; exit 1; }
  for c in '#include "equipment/ArmourTypes.h">character/Bad.cpp' '#include "equipment/ArmourTypes.h">core/Bad.cpp' \
           '#include "sheet/LevelUp.h">equipment/Bad.cpp' '#include "tools/Monster.h">equipment/Bad.cpp' \
           '#include "ui/equipment/CArmorDlg.h">equipment/Bad.cpp' '#include <QString>>equipment/Bad.cpp'; do
    printf '%s\n' "${c%>*}" >"$tmp/${c##*>}"
    if out=$(check "$tmp"); then echo "self-test: not caught: ${c%>*} in ${c##*>}"; exit 1; fi
    grep -q "${c##*>}:1:" <<<"$out" || { echo "self-test: no file and line for: ${c%>*} in ${c##*>}"; exit 1; }
    rm "$tmp/${c##*>}"
  done
  rm "$tmp/equipment/Good.cpp" "$tmp/sheet/Good.cpp" "$tmp/tools/Uses.cpp"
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
  rm "$tmp/ui/Bad.cpp"
  # The printed pages: Qt Gui, nothing of Qt Widgets, Qt Print Support or ui/.
  mkdir -p "$tmp/print"
  printf '#include <QPainter>\n#include <QtGui/QPdfWriter>\n#include "core/Dice.h"\n#include "print/PrintJob.h"\n' \
    >"$tmp/print/Good.cpp"
  check "$tmp" >/dev/null || { echo "self-test: print/ refused Qt Gui"; exit 1; }
  for c in '#include <QWidget>' '#include <QApplication>' '#include <QtWidgets/QLabel>' '#include <QtWidgets>' \
           '#include <QLabel>' '#include <QDialog>' '#include <QPrintDialog>' '#include <QPrintPreviewWidget>' \
           '#include <QPrinter>' '#include <QtPrintSupport/QPrinter>' \
           '#include <qlabel.h>' '#include "ui/services/PrintService.h"' '#include "app/Menu.h"'; do
    printf '%s\n' "$c" >"$tmp/print/Bad.cpp"
    if out=$(check "$tmp"); then echo "self-test: not caught: $c in print/"; exit 1; fi
    grep -q "print/Bad.cpp:1:" <<<"$out" || { echo "self-test: no file and line for: $c in print/"; exit 1; }
  done
  rm "$tmp/print/Bad.cpp"
  # The command line: never ui/ or app/; Qt and print/ only in the sheet helper's drawing.
  printf '#include <QString>\n#include "print/CharacterSheetPage.h"\n' >"$tmp/cli/SheetPdf.cpp"
  printf '#include "cli/CommandLine.h"\n#include "sheet/CardPrintSettings.h"\n' >"$tmp/cli/Good.cpp"
  check "$tmp" >/dev/null || { echo "self-test: a clean cli/ was refused"; exit 1; }
  for c in '#include "ui/common/TextBridge.h"' '#include "app/Menu.h"' '#include <QString>' \
           '#include <QtGui/QGuiApplication>' '#include "print/CharacterSheetPage.h"'; do
    printf '%s\n' "$c" >"$tmp/cli/Bad.cpp"
    if out=$(check "$tmp"); then echo "self-test: not caught: $c in cli/"; exit 1; fi
    grep -q "cli/Bad.cpp:1:" <<<"$out" || { echo "self-test: no file and line for: $c in cli/"; exit 1; }
  done
  printf '#include "ui/common/TextBridge.h"\n' >>"$tmp/cli/SheetPdf.cpp"
  if check "$tmp" >/dev/null; then echo "self-test: cli/SheetPdf.cpp including ui/ not caught"; exit 1; fi
  rm "$tmp/cli/SheetPdf.cpp" "$tmp/cli/Bad.cpp"
  # Paths: std::filesystem only through core/Utf8Path.h.
  printf 'inline std::filesystem::path PathFromUtf8(const std::string& s) { return std::filesystem::path(s); }\n' \
    >"$tmp/core/Utf8Path.h"
  cat >"$tmp/tools/Paths.cpp" <<'GOOD'
std::filesystem::path Absolute(const std::string& utf8) {
    std::filesystem::path p = std::filesystem::absolute(PathFromUtf8(utf8), ec);
    std::filesystem::directory_iterator it(PathFromUtf8(folder), ec);
    const std::filesystem::directory_iterator end;
    if (std::filesystem::exists(std::filesystem::symlink_status(PathFromUtf8(path), ec))) return Utf8FromPath(p);
    const auto tmp = std::filesystem::temp_directory_path();
    return std::filesystem::path::preferred_separator == '\\';
GOOD
  check "$tmp" >/dev/null || { echo "self-test: paths through core/Utf8Path.h were refused"; check "$tmp"; exit 1; }
  for c in 'return p.string();' 'name = entry.path().filename().u8string();' 'auto s = p.generic_string();' \
           'const std::filesystem::path p(path);' 'paths.push_back((std::filesystem::path(*folder) / file));' \
           'std::filesystem::remove(m_path, ec);' 'std::filesystem::create_directories(folder, ec);' \
           'std::filesystem::directory_iterator it(folder, ec);' 'auto p = std::filesystem::u8path(name);' \
           'std::filesystem::path p{name};' 'namespace fs = std::filesystem;' 'using namespace std::filesystem;'; do
    for folder in tools cli ui; do
      mkdir -p "$tmp/$folder"
      printf '%s\n' "$c" >"$tmp/$folder/Bad.cpp"
      if out=$(check "$tmp"); then echo "self-test: not caught: $c in $folder/"; exit 1; fi
      grep -q "$folder/Bad.cpp:1:" <<<"$out" || { echo "self-test: no file and line for: $c in $folder/"; exit 1; }
      rm "$tmp/$folder/Bad.cpp"
    done
  done
  echo "self-test passed"
  exit 0
fi

root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
if check "$root"; then
  echo "layers: fine"
else
  echo "layers: the lines above break the layer order or the path rule" >&2
  exit 1
fi
