#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, and only what is
# missing. Needs root (or sudo) the first time; does nothing when all is there.
set -euo pipefail

packages=(
    cmake make g++ googletest libbenchmark-dev  # native build, unit tests, benchmarks
    clang libclang-rt-14-dev             # fuzzing with libFuzzer
    g++-mingw-w64-i686-win32 g++-mingw-w64-i686-posix binutils-mingw-w64-i686  # the cross toolchain: programs, tests
    wine wine64 wine32:i386              # running the programs on Linux
    xvfb xauth x11-apps imagemagick      # private displays and screenshots for tests
    fonts-wine fonts-liberation fonts-croscore  # the fonts the programs ask for
    cups printer-driver-cups-pdf libcups2:i386 poppler-utils  # a real print queue that writes PDF
    ghostscript                          # printed pages as pixels, to compare with the screen
    nodejs                               # the city catalogue's generator and check
)
command -v npm >/dev/null 2>&1 || packages+=(npm)  # part of some builds of nodejs

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
