#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every letter drawn at 100 % under Wine: the built program's windows at 96 DPI on Windows' own
# platform, started as the program starts Qt, each in a Wine prefix and on an X display of its
# own. The check program (check_letters.exe, built by tools/windows/build.sh --tests) opens the
# exit question and the help window and looks for ink where the "I" of "Igen" and the help's last
# "!" stand, both 11 pixels high, where Qt's Windows font engine under Wine draws nothing.
#   check-letters.sh [OUT]   OUT: where the pictures and the result go
#                            (default <build>/windows-test/letters); arguments after OUT go to
#                            the check program (-platform windows: with Qt's own font engine).
# tools/windows/test.sh runs it; it needs nothing of that script's set-up.
set -uo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
QT_WIN=${VENDRIX_QT_WIN:-${XDG_CACHE_HOME:-$HOME/.cache}/vendrix/qt-6.4.2-mingw}
BUILD=${WINDOWS_BUILD_DIR:-$ROOT/build-windows}
OUT=${1:-$BUILD/windows-test/letters}
shift $(($# > 0 ? 1 : 0))
N="nice -n 10"

check=$BUILD/tests/check_letters.exe
if [ ! -f "$check" ] || [ ! -f "$BUILD/dist/Vendrix/vendrix.exe" ]; then
    echo "check-letters: no $check or no program in $BUILD/dist/Vendrix (tools/windows/build.sh --tests)"
    exit 1
fi
rm -rf "$OUT"
mkdir -p "$OUT"
program=$OUT/program
cp -a "$BUILD/dist/Vendrix" "$program"
cp "$check" "$QT_WIN/bin/Qt6Test.dll" "$program/"

# A display no one else has: a number whose lock file is not there, taken only if the lock names
# this server once it answers.
xvfb_pid=
for _ in $(seq 20); do
    number=$(shuf -i 200-999 -n 1)
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$OUT/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        xdpyinfo -display ":$number" >/dev/null 2>&1 && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    owner=
    read -r owner 2>/dev/null <"/tmp/.X$number-lock"
    [ "$owner" = "$xvfb_pid" ] && xdpyinfo -display ":$number" >/dev/null 2>&1 && break
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
done
if [ -z "$xvfb_pid" ]; then
    echo "check-letters: no X server could be started"
    exit 1
fi
export DISPLAY=:$number
export WINEPREFIX=$OUT/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
    wineserver -k 2>/dev/null
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    # The prefix is large and of no use after the run.
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

$N wineboot -i >"$OUT/boot.log" 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
# Windows has Arial; here its metric twin stands in, as on Linux.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f \
    >/dev/null 2>&1
# 100 %, whatever Wine would take from the X server.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wineserver -w

(cd "$program" && timeout 600 $N wine ./check_letters.exe "$@" -o letters.txt,txt \
    >"$OUT/check_letters.stdout" 2>&1)
status=$?
wineserver -w
for f in letters.txt exit-question.png help.png; do
    cp "$program/$f" "$OUT/" 2>/dev/null
done
rm -rf "$program"
grep -E '^(PASS|FAIL!|Totals)' "$OUT/letters.txt" 2>/dev/null | sed 's/^/check-letters: /'
if [ $status -eq 0 ] && grep -q '^Totals: .* 0 failed' "$OUT/letters.txt" 2>/dev/null; then
    exit 0
fi
echo "check-letters: letters missing at 96 DPI (exit $status; see $OUT)"
exit 1
