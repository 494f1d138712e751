#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# `make windows-test`, after tools/windows/build.sh --tests: the Windows build under Wine on a
# private Xvfb display, each Wine prefix new.
#   1. Each Qt Test program built for Windows, on Qt's offscreen platform. Under Wine their output
#      goes to the debugger channel, so each writes its result to a file (-o FILE,txt).
#   2. The installer, silently (/S) into a fresh prefix; the installed program started on the
#      windows platform, the addition drill opened, a wrong and a right answer typed with
#      xdotool (told apart by the colours of the drill's answer log), the program closed with
#      "Igen"; vendrix.ini beside the installed program with the sections it wrote;
#      the uninstaller, silently, keeping vendrix.ini.
# Screenshots of the main window and the drill window, the test logs and the settings file are
# left in <build>/windows-test/ to look at; nothing of it is committed.
set -uo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
QT_WIN=${VENDRIX_QT_WIN:-${XDG_CACHE_HOME:-$HOME/.cache}/vendrix/qt-6.4.2-mingw}
BUILD=${WINDOWS_BUILD_DIR:-$ROOT/build-windows}
OUT=$BUILD/windows-test
N="nice -n 10"

passed=0
failed=0
pass() {
    echo "PASS: $*"
    passed=$((passed + 1))
}
fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}

rm -rf "$OUT"
mkdir -p "$OUT"

# ---- A private X display, and Wine kept to itself: no Mono or Gecko prompts, no menu entries
# written into the host's home, Windows-style captions drawn by Wine since no window manager runs.
display=90
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$OUT/xvfb.log" 2>&1 &
xvfb_pid=$!
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
prefixes=()
cleanup() {
    for p in "${prefixes[@]}"; do WINEPREFIX=$p wineserver -k 2>/dev/null; done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    # The prefixes are large and of no use after the run.
    for p in "${prefixes[@]}"; do rm -rf "$p"; done
}
trap cleanup EXIT

# waits up to S seconds for a command to succeed (a bound, not a measurement)
wait_for() {
    local s=$1
    shift
    for _ in $(seq $((s * 5))); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
wait_for 20 xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start"; exit 1; }
setxkbmap hu

new_prefix() {
    export WINEPREFIX=$OUT/$1
    prefixes+=("$WINEPREFIX")
    $N wineboot -i >"$OUT/$1-boot.log" 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
    # Windows has Arial; here its metric twin stands in, as on Linux.
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f \
        >/dev/null 2>&1
}

# ---- 1. The Qt Test programs -------------------------------------------------------------------
echo "windows-test: the Qt Test programs under Wine (offscreen)"
new_prefix prefix-tests
tests=$OUT/tests
mkdir -p "$tests/platforms" "$tests/lib/fonts"
cp -a "$BUILD/dist/Vendrix/." "$tests/"
cp "$BUILD"/tests/tst_*.exe "$QT_WIN/bin/Qt6Test.dll" "$tests/"
cp "$QT_WIN/plugins/platforms/qoffscreen.dll" "$tests/platforms/"
# The offscreen platform reads fonts from <program folder>/lib/fonts, and falls back to one of
# them for a family it lacks: Arial's metric twin alone.
cp /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf "$tests/lib/fonts/"
# The platform by the environment, since the core library's tests take no Qt options. Wine does
# not hand variables named QT_* on to Windows programs: the prefix's own environment holds it.
wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null 2>&1
wineserver -w
for exe in "$tests"/tst_*.exe; do
    name=$(basename "$exe" .exe)
    # A program that never got as far as its result file (seen once in many runs: exit 1, not a
    # word printed) did not start under Wine: it is started once more, and said so. One that ran
    # and failed is not.
    for try in 1 2; do
        rm -f "$tests/$name.txt"
        (cd "$tests" && timeout 900 $N wine "./$name.exe" \
            -o "$name.txt,txt" >"$OUT/$name.stdout" 2>&1)
        status=$?
        [ -s "$tests/$name.txt" ] || [ $try = 2 ] || {
            echo "RETRY: $name left no result (exit $status): started once more"
            continue
        }
        break
    done
    cp "$tests/$name.txt" "$OUT/" 2>/dev/null
    totals=$(grep -m1 '^Totals:' "$tests/$name.txt" 2>/dev/null)
    if [ $status -eq 0 ] && [ -n "$totals" ]; then
        pass "$name ($totals)"
    else
        fail "$name (exit $status; ${totals:-no result}; see $OUT/$name.txt)"
        grep -E '^FAIL!|^   Loc:' "$tests/$name.txt" 2>/dev/null | head -n 20
    fi
done

# ---- 2. Installed from the installer, and used ------------------------------------------------
echo "windows-test: the installer and the installed program under Wine (windows platform)"
new_prefix prefix-install
setup=$(ls "$BUILD"/vendrix-*-setup.exe 2>/dev/null | head -n 1)
user_dir=$WINEPREFIX/drive_c/users/$(whoami)
installed=$user_dir/AppData/Local/Programs/Vendrix
menu=$user_dir/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendrix'

e2e() {
    if [ -z "$setup" ]; then
        fail "no installer in $BUILD"
        return
    fi
    $N wine "$setup" /S >"$OUT/setup.log" 2>&1
    wineserver -w
    if [ -f "$installed/vendrix.exe" ] && [ -f "$installed/platforms/qwindows.dll" ] &&
        [ -f "$installed/uninstall.exe" ]; then
        pass "silent install into %LOCALAPPDATA%\\Programs\\Vendrix"
    else
        fail "silent install: no vendrix.exe, platforms\\qwindows.dll and uninstall.exe in $installed"
        return
    fi
    if [ -f "$menu/Vendrix.lnk" ] && [ -f "$menu/Vendrix felolvasással.lnk" ] &&
        tr -d '\0' <"$menu/Vendrix felolvasással.lnk" | grep -aq -- '--felolvasas'; then
        pass "Start menu entries \"Vendrix\" and \"Vendrix felolvasással\" (--felolvasas)"
    else
        fail "Start menu entries missing in $menu"
    fi
    if wine reg query "$key" /v UninstallString 2>/dev/null | grep -q 'uninstall.exe'; then
        pass "listed among the user's installed apps"
    else
        fail "no uninstall entry under $key"
    fi

    (cd "$installed" && exec $N wine ./vendrix.exe >"$OUT/vendrix.log" 2>&1) &
    local app=$!
    if ! wait_for 90 xdotool search --onlyvisible --name '^Vendrix$' >/dev/null 2>&1; then
        fail "the main window did not open"
        kill $app 2>/dev/null
        return
    fi
    local main drill
    main=$(xdotool search --onlyvisible --name '^Vendrix$' | head -n 1)
    sleep 3
    import -window root "$OUT/main-window.png"
    xdotool windowfocus --sync "$main" 2>/dev/null
    # The first button, the addition drill, has the focus.
    xdotool key --clearmodifiers space
    if ! wait_for 30 xdotool search --onlyvisible --name 'Összeadás' >/dev/null 2>&1; then
        fail "the addition drill did not open"
        kill $app 2>/dev/null
        return
    fi
    pass "the addition drill opened from the main window"
    drill=$(xdotool search --onlyvisible --name 'Összeadás' | head -n 1)
    xdotool windowfocus --sync "$drill" 2>/dev/null
    sleep 1

    # Clicks a point of a window's client area (WIDTH x HEIGHT): Wine draws the frame inside the
    # X window, its borders alike on three sides.
    click_in() { # WINDOW WIDTH HEIGHT X Y
        local w h border
        eval "$(xdotool getwindowgeometry --shell "$1")"
        w=$WIDTH h=$HEIGHT
        border=$(((w - $2) / 2))
        xdotool mousemove --window "$1" $(($4 + border)) $(($5 + h - $3 - border)) click 1
    }
    # Pixels of the answer log's text in a colour: red for wrong answers, green for right ones.
    log_pixels() { # red|green
        eval "$(xdotool getwindowgeometry --shell "$drill")"
        local border=$(((WIDTH - 681) / 2))
        local top=$((HEIGHT - 387 - border))
        import -window "$drill" -crop 161x145+$((456 + border))+$((136 + top)) +repage -depth 8 \
            txt:- 2>/dev/null | awk -F'[(,)]' -v want="$1" '
            NR > 1 { r = $3 + 0; g = $4 + 0; b = $5 + 0
                     if (want == "red" && r >= 150 && g <= 90 && b <= 90) n++
                     if (want == "green" && g >= 100 && r <= 90 && b <= 90) n++ }
            END { print n + 0 }'
    }
    answer() {
        click_in "$drill" 681 387 520 84
        xdotool key --delay 80 $(echo "$1" | sed 's/./& /g') Return
        sleep 1
    }

    # Nothing in the ten-range adds up to 99: a red line more in the log.
    local red
    red=$(log_pixels red)
    answer 99
    if [ "$(log_pixels red)" -gt "$red" ]; then
        pass "a wrong answer, logged in red"
    else
        fail "the wrong answer 99 left no red line in the answer log"
    fi
    # A right one: the sums of the ten-range are 1 to 10, guessed until a green line shows. A
    # guess is right one time in ten, so 60 guesses all missed now and then (about once in 500
    # runs); 200 all miss about once in a billion.
    local right=
    for guess in $(seq 1 200); do
        answer $((guess % 10 + 1))
        if [ "$(log_pixels green)" -gt 0 ]; then
            right=$guess
            break
        fi
    done
    if [ -n "$right" ]; then
        pass "a right answer, logged in green (after $right guesses)"
    else
        fail "no right answer among 200 guesses"
    fi
    import -window root "$OUT/addition-drill.png"

    # "<- Főmenü", then "Kilépés" in the main window, then "Igen".
    click_in "$drill" 681 387 300 268
    wait_for 30 xdotool search --onlyvisible --name '^Vendrix$' >/dev/null 2>&1
    main=$(xdotool search --onlyvisible --name '^Vendrix$' | head -n 1)
    sleep 1
    click_in "$main" 792 137 597 84
    if wait_for 30 xdotool search --onlyvisible --name 'Megerősítés' >/dev/null 2>&1; then
        sleep 1
        import -window root "$OUT/exit-question.png"
        local box
        box=$(xdotool search --onlyvisible --name 'Megerősítés' | head -n 1)
        xdotool windowfocus --sync "$box" 2>/dev/null
        xdotool key --clearmodifiers i
    else
        fail "no exit question after \"Kilépés\""
    fi
    local ended=
    for _ in $(seq 150); do
        kill -0 $app 2>/dev/null || {
            ended=1
            break
        }
        sleep 0.2
    done
    if [ -n "$ended" ]; then
        pass "closed with \"Igen\""
    else
        fail "the program did not end after \"Igen\""
        kill $app 2>/dev/null
    fi
    wineserver -w

    # What a first run writes when the addition drill was opened and the program closed.
    local ini=$installed/vendrix.ini
    cp "$ini" "$OUT/vendrix.ini" 2>/dev/null
    local expected
    expected=$(printf '%s\n' '[OsszeTimer]' 'IdoScroll=30' '[OsszeRadioButtonok]' 'RB2=1' 'RB3=0' \
        'RB4=0' 'RB5=0' 'RB6=0' '[Skin]' 'SkinName=Aluminium (internal)')
    if [ -f "$ini" ] && [ "$(cat "$ini")" = "$expected" ]; then
        pass "vendrix.ini beside the installed program: [OsszeTimer], [OsszeRadioButtonok], [Skin]"
    else
        fail "vendrix.ini beside the installed program is not as expected (see $OUT/vendrix.ini)"
    fi

    $N wine "$installed/uninstall.exe" /S >"$OUT/uninstall.log" 2>&1
    # The uninstaller copies itself away and runs from there: wait for it.
    wineserver -w
    if [ ! -e "$installed/vendrix.exe" ] && [ ! -e "$installed/platforms" ] && [ -f "$ini" ] &&
        [ ! -e "$menu/Vendrix.lnk" ] && ! wine reg query "$key" >/dev/null 2>&1; then
        pass "silent uninstall: program, menu entries and listing gone, vendrix.ini kept"
    else
        fail "silent uninstall: $(ls "$installed" 2>/dev/null | tr '\n' ' ')"
    fi
}
e2e
if "$ROOT/tools/windows/check_speech_sound.sh" "$BUILD" "$OUT"; then pass "reading aloud heard (eSpeak NG through winepulse)"; else fail "reading aloud not heard: see $OUT/speech-sound/"; fi

echo "windows-test: screenshots and logs in $OUT"
echo "windows-test: $passed passed, $failed failed"
[ $failed -eq 0 ]
