#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
#
#   scripts/ensure-deps.sh             the Linux build (make run, make test, make fuzz)
#   scripts/ensure-deps.sh --windows   the Windows cross-build and its test run
#                                      (make windows-test, make windows-package)
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  ccache desktop-file-utils appstream man-db dpkg-dev file
  poppler-utils
  clang-16 libclang-rt-16-dev
)

# The MinGW-w64 cross compiler (the posix thread model, for std::thread and
# std::mutex), Wine to run what it builds, GoogleTest's sources to build the
# tests' framework with that compiler, groff for the man page as text and
# NSIS for the installer.
windows_packages=(
  cmake ninja-build ccache
  g++-mingw-w64-x86-64-posix wine64 googletest groff-base nsis
)

if [ "${1:-}" = "--windows" ]; then
  packages=("${windows_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Instaluję brakujące pakiety: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
