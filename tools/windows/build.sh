#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# `make windows` after the Qt for Windows is there: cross-builds vendrix.exe (and, with --tests,
# the tests that run under Wine), gathers the folder that ships, and makes from it the installer
# vendrix-<version>-setup.exe, the MSI package vendrix-<version>.msi and the portable
# vendrix-<version>-windows.zip, all in the build folder (default build-windows).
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

# Portable: unpack anywhere the user can write to, and start vendrix.exe. Its read-me goes into
# the zip alone, in Windows' line ends and with the byte-order mark that tells Notepad it is UTF-8.
portable=$BUILD/portable
rm -rf "$portable"
mkdir -p "$portable"
cp -a "$dist" "$portable/"
{
    printf '\xef\xbb\xbf'
    sed "s/@VERSION@/$version/g; s/\$/\r/" "$ROOT/resources/windows/README.txt"
} >"$portable/Vendrix/README.txt"
zip_file=$BUILD/vendrix-$version-windows.zip
rm -f "$zip_file"
(cd "$portable" && zip -qr9 "$zip_file" Vendrix)
rm -rf "$portable"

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

# The MSI package, for every user of the computer. wixl-heat lists whatever the program folder
# holds, but the program itself, which tools/windows/vendrix.wxs names with its Start menu
# entries. wixl takes the sources' paths relative to where it runs.
msi=$BUILD/vendrix-$version.msi
(cd "$BUILD/dist" && find Vendrix -type f | LC_ALL=C sort |
    wixl-heat --prefix Vendrix/ --exclude vendrix.exe --var var.SourceDir \
        --component-group ProgramFiles --directory-ref INSTALLDIR --win64) >"$BUILD/msi-files.wxs"
(cd "$BUILD" && wixl --arch x64 -D Version="$version" -D Win64=yes -D SourceDir=dist/Vendrix \
    -D Icon=vendrix.ico -o "$msi" "$ROOT/tools/windows/vendrix.wxs" msi-files.wxs)

echo "Windows: $setup"
echo "Windows: $msi"
echo "Windows: $zip_file"
echo "Windows: the program folder is $dist"
