#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the small Qt for Windows the program needs, once, from Debian's own source of Qt 6.4.2's
# base, with the MinGW-w64 cross compiler, into a cache outside the work tree. Does nothing while
# that cache is complete. The first build takes about an hour on two busy cores.
#   VENDRIX_QT_WIN   where Qt for Windows goes (default ~/.cache/vendrix/qt-6.4.2-mingw)
# The cached Qt remembers absolute paths (its toolchain file among them): move it and it breaks,
# so it is only ever used where it was built.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
CACHE_ROOT=${XDG_CACHE_HOME:-$HOME/.cache}/vendrix
QT_WIN=${VENDRIX_QT_WIN:-$CACHE_ROOT/qt-6.4.2-mingw}
WORK=$QT_WIN-work
LOG=$QT_WIN-build.log
N="nice -n 19"

if [ -f "$QT_WIN/.vendrix-complete" ]; then
    echo "Qt for Windows: using the cached build in $QT_WIN"
    exit 0
fi

. "$HERE/debian-source.sh"

mkdir -p "$WORK"
echo "Qt for Windows: building into $QT_WIN (about an hour; log: $LOG)"
exec > >(tee -a "$LOG") 2>&1

# Debian's own source package, patched.
src=$(find "$WORK" -maxdepth 1 -type d -name 'qt6-base-6.4.2*' | head -n 1)
if [ -z "$src" ]; then
    debian_source qt6-base "$WORK"
    src=$(find "$WORK" -maxdepth 1 -type d -name 'qt6-base-6.4.2*' | head -n 1)
    [ -n "$src" ] || { echo "apt-get source qt6-base gave no qt6-base-6.4.2 folder" >&2; exit 1; }
    patch -d "$src" -p1 <"$HERE/qtbase-windows-no-opengl-no-d2d.patch"
fi

# The cached Qt's own toolchain file loads this one by its absolute path.
mkdir -p "$QT_WIN"
cp "$HERE/mingw-posix.cmake" "$QT_WIN/mingw-posix.cmake"

# Core, Gui, Widgets and Test; the windows and offscreen platform plugins; PNG, ICO and JPEG (the
# About picture) with Qt's bundled libraries. Nothing else: no OpenGL, Direct2D, network, SQL,
# D-Bus or printing. Debian's own Qt 6.4.2 supplies moc, rcc and uic; Debian's source drops the
# wintab headers that tablet events need.
if [ ! -f "$WORK/build/build.ninja" ]; then
    $N cmake -G Ninja -S "$src" -B "$WORK/build" \
        -DCMAKE_TOOLCHAIN_FILE="$QT_WIN/mingw-posix.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$QT_WIN" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
        -DFEATURE_vulkan=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_xml=OFF -DFEATURE_testlib=ON \
        -DFEATURE_png=ON -DFEATURE_ico=ON -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=OFF \
        -DFEATURE_gif=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF \
        -DFEATURE_pkg_config=OFF -DFEATURE_androiddeployqt=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF
fi
$N ninja -C "$WORK/build" -j"${JOBS:-$(nproc)}"
$N cmake --install "$WORK/build"
for f in platforms/qwindows.dll platforms/qoffscreen.dll imageformats/qjpeg.dll imageformats/qico.dll; do
    [ -f "$QT_WIN/plugins/$f" ] || { echo "Qt for Windows was built without plugins/$f" >&2; exit 1; }
done
touch "$QT_WIN/.vendrix-complete"
rm -rf "$WORK"
echo "Qt for Windows: ready in $QT_WIN"
