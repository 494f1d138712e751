#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# `make windows` after the Qt for Windows is there: cross-builds vendrix.exe (and, with --tests,
# the tests that run under Wine), gathers the folder that ships, and makes from it the installer
# vendrix-<version>-setup.exe and the portable vendrix-<version>-windows.zip, all in the build
# folder (default build-windows).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
QT_WIN=${VENDRIX_QT_WIN:-${XDG_CACHE_HOME:-$HOME/.cache}/vendrix/qt-6.4.2-mingw}
ESPEAK_WIN=${VENDRIX_ESPEAK_WIN:-${XDG_CACHE_HOME:-$HOME/.cache}/vendrix/espeak-ng-1.51-mingw}
BUILD=${WINDOWS_BUILD_DIR:-$ROOT/build-windows}
JOBS=${JOBS:-2}
targets=(vendrix)
[ "${1:-}" = --tests ] && targets+=(windows_tests)

"$QT_WIN/bin/qt-cmake" -G Ninja -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release \
    -DVENDRIX_ESPEAK_WIN="$ESPEAK_WIN" >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target "${targets[@]}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
dist=$BUILD/dist/Vendrix
rm -rf "$BUILD/dist"
cmake --install "$BUILD" --prefix "$dist" >/dev/null
# Debug symbols make up most of the runtime's size (libstdc++: 24 MB → 2 MB).
find "$dist" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# Portable: unpack anywhere the user can write to, and start vendrix.exe.
zip_file=$BUILD/vendrix-$version-windows.zip
rm -f "$zip_file"
(cd "$BUILD/dist" && zip -qr9 "$zip_file" Vendrix)

# What the uninstaller removes: exactly the files installed, then their folders, deepest first.
list=$BUILD/installed-files.nsh
{
    (cd "$dist" && find . -type f | sort) | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|'
    (cd "$dist" && find . -mindepth 1 -type d | sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|'
} >"$list"
size_kb=$(du -sk "$dist" | cut -f1)
setup=$BUILD/vendrix-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSRCDIR="$dist" -DFILELIST="$list" \
    -DICON="$BUILD/vendrix.ico" -DOUTFILE="$setup" -DSIZE_KB="$size_kb" \
    "$ROOT/tools/windows/installer.nsi"

echo "Windows: $setup"
echo "Windows: $zip_file"
echo "Windows: the program folder is $dist"
