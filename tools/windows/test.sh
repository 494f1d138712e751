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
if "$ROOT/tools/windows/check-letters.sh" "$OUT/letters"; then pass "every letter drawn at 96 DPI (the I of \"Igen\", the help's last \"!\")"; else fail "letters missing at 96 DPI (see $OUT/letters)"; fi
if "$ROOT/tools/windows/check-speech-sound.sh" "$BUILD" "$OUT"; then pass "reading aloud heard (eSpeak NG through winepulse)"; else fail "reading aloud not heard: see $OUT/speech-sound/"; fi

# ---- 3. Installed for everyone on the computer, and used ---------------------------------------
# The installer with /S /AllUsers and the MSI package with msiexec /qn, each into a fresh prefix:
# the program in Program Files, its Start menu entries for all users, its listing among the
# computer's installed apps; the program used once as a child would (the addition drill opened
# and closed, the program left with "Igen"); the child's settings file in the child's own
# %APPDATA%\Vendrix and nothing new in the program's folder; removed silently, keeping the
# child's file. The MSI package is also replaced in place by a later version of itself, and
# refuses to replace that later one with itself again. Before all that, in the per-user prefix,
# an installation over an earlier one keeps the child's vendrix.ini beside the program.
everyone_ini=$(printf '%s\n' '[OsszeTimer]' 'IdoScroll=30' '[OsszeRadioButtonok]' 'RB2=1' \
    'RB3=0' 'RB4=0' 'RB5=0' 'RB6=0' '[Skin]' 'SkinName=Aluminium (internal)')

# Both Start menu entries in FOLDER, the second with --felolvasas.
everyone_menu_entries() { # FOLDER
    [ -f "$1/Vendrix.lnk" ] && [ -f "$1/Vendrix felolvasással.lnk" ] &&
        tr -d '\0' <"$1/Vendrix felolvasással.lnk" | grep -aq -- '--felolvasas'
}

# Clicks a point of a window's client area (WIDTH x HEIGHT), inside the frame Wine draws.
everyone_click() { # WINDOW WIDTH HEIGHT X Y
    eval "$(xdotool getwindowgeometry --shell "$1")"
    local border=$(((WIDTH - $2) / 2))
    xdotool mousemove --window "$1" $(($4 + border)) $(($5 + HEIGHT - $3 - border)) click 1
}

# Starts the installed program in FOLDER as the Start menu entry does, opens the addition drill
# from the keyboard, goes back to the main window, and leaves through "Kilépés" and "Igen".
everyone_use() { # FOLDER NAME
    local dir=$1 name=$2 app main drill box
    (cd "$dir" && exec $N wine ./vendrix.exe >"$OUT/$name-vendrix.log" 2>&1) &
    app=$!
    if ! wait_for 90 xdotool search --onlyvisible --name '^Vendrix$' >/dev/null 2>&1; then
        fail "$name: the main window did not open"
        kill $app 2>/dev/null
        return 1
    fi
    main=$(xdotool search --onlyvisible --name '^Vendrix$' | head -n 1)
    sleep 3
    xdotool windowfocus --sync "$main" 2>/dev/null
    xdotool key --clearmodifiers space
    if ! wait_for 30 xdotool search --onlyvisible --name 'Összeadás' >/dev/null 2>&1; then
        fail "$name: the addition drill did not open"
        kill $app 2>/dev/null
        return 1
    fi
    drill=$(xdotool search --onlyvisible --name 'Összeadás' | head -n 1)
    sleep 1
    import -window root "$OUT/$name-addition-drill.png"
    everyone_click "$drill" 681 387 300 268
    wait_for 30 xdotool search --onlyvisible --name '^Vendrix$' >/dev/null 2>&1
    main=$(xdotool search --onlyvisible --name '^Vendrix$' | head -n 1)
    sleep 1
    everyone_click "$main" 792 137 597 84
    if wait_for 30 xdotool search --onlyvisible --name 'Megerősítés' >/dev/null 2>&1; then
        sleep 1
        box=$(xdotool search --onlyvisible --name 'Megerősítés' | head -n 1)
        xdotool windowfocus --sync "$box" 2>/dev/null
        xdotool key --clearmodifiers i
    fi
    for _ in $(seq 150); do
        if ! kill -0 $app 2>/dev/null; then
            wineserver -w
            pass "$name: the program ran, the addition drill opened and closed, \"Igen\" ended it"
            return 0
        fi
        sleep 0.2
    done
    fail "$name: the program did not end after \"Kilépés\" and \"Igen\""
    kill $app 2>/dev/null
    wineserver -w
    return 1
}

# After everyone_use: the child's file in %APPDATA%\Vendrix as a first run writes it (or as
# EXPECTED says, line ends aside), and the program's folder as it was before the run (LISTING).
everyone_child_file() { # FOLDER LISTING NAME [EXPECTED]
    local child=$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/Vendrix/vendrix.ini
    cp "$child" "$OUT/$3-vendrix.ini" 2>/dev/null
    if [ -f "$child" ] && [ "$(tr -d '\r' <"$child")" = "${4:-$everyone_ini}" ]; then
        pass "$3: the child's settings file in %APPDATA%\\Vendrix\\vendrix.ini"
    else
        fail "$3: no %APPDATA%\\Vendrix\\vendrix.ini as expected (see $OUT/$3-vendrix.ini)"
    fi
    if [ "$(cd "$1" && find . | LC_ALL=C sort)" = "$2" ]; then
        pass "$3: nothing written beside the program"
    else
        fail "$3: new in the program's folder: $(cd "$1" && find . | LC_ALL=C sort |
            grep -vxF "$2" | tr '\n' ' ')"
    fi
}

# The installer over an earlier per-user installation, in the prefix of 2: the child's file stays.
everyone_upgrade_per_user() {
    [ -n "$setup" ] || return
    local ini=$installed/vendrix.ini
    $N wine "$setup" /S >"$OUT/setup-earlier.log" 2>&1
    wineserver -w
    printf '[OsszeTimer]\r\nIdoScroll=17\r\n[Skin]\r\nSkinName=Vista (internal)\r\n' >"$ini"
    cp "$ini" "$OUT/earlier-vendrix.ini"
    $N wine "$setup" /S /CurrentUser >"$OUT/setup-again.log" 2>&1
    wineserver -w
    if [ -f "$installed/vendrix.exe" ] && cmp -s "$ini" "$OUT/earlier-vendrix.ini" &&
        wine reg query "$key" /v UninstallString 2>/dev/null |
        grep -q 'uninstall.exe" /CurrentUser'; then
        pass "installed over an earlier per-user installation (/S /CurrentUser): vendrix.ini kept"
    else
        fail "installing over an earlier per-user installation lost or changed its vendrix.ini"
    fi
    $N wine "$installed/uninstall.exe" /CurrentUser /S >"$OUT/uninstall-again.log" 2>&1
    wineserver -w
}
everyone_upgrade_per_user

everyone_setup() {
    echo "windows-test: the installer for everyone on the computer (/S /AllUsers)"
    new_prefix prefix-allusers
    local dir=$WINEPREFIX/drive_c/Program\ Files/Vendrix
    local common=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
    local own=$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/Microsoft/Windows
    own+=/Start\ Menu/Programs
    local machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendrix'
    local user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendrix'
    if [ -z "$setup" ]; then
        fail "no installer in $BUILD"
        return
    fi
    $N wine "$setup" /S /AllUsers >"$OUT/setup-allusers.log" 2>&1
    wineserver -w
    if [ -f "$dir/vendrix.exe" ] && [ -f "$dir/platforms/qwindows.dll" ] &&
        [ -f "$dir/uninstall.exe" ] &&
        [ ! -e "$WINEPREFIX/drive_c/users/$(whoami)/AppData/Local/Programs/Vendrix" ]; then
        pass "/S /AllUsers: installed into C:\\Program Files\\Vendrix"
    else
        fail "/S /AllUsers: no vendrix.exe, platforms\\qwindows.dll and uninstall.exe in $dir"
        return
    fi
    if everyone_menu_entries "$common" && [ ! -e "$own/Vendrix.lnk" ]; then
        pass "/S /AllUsers: both Start menu entries in the all-users Start menu"
    else
        fail "/S /AllUsers: the Start menu entries are not (only) in $common"
    fi
    if wine reg query "$machine_key" /v QuietUninstallString 2>/dev/null |
        grep -q 'uninstall.exe" /AllUsers /S' && ! wine reg query "$user_key" >/dev/null 2>&1; then
        pass "/S /AllUsers: listed among the computer's installed apps (HKLM)"
    else
        fail "/S /AllUsers: no uninstall entry under $machine_key"
    fi

    local listing
    listing=$(cd "$dir" && find . | LC_ALL=C sort)
    everyone_use "$dir" allusers || return
    everyone_child_file "$dir" "$listing" allusers

    $N wine "$dir/uninstall.exe" /AllUsers /S >"$OUT/uninstall-allusers.log" 2>&1
    wineserver -w
    local child=$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/Vendrix/vendrix.ini
    if [ ! -e "$dir" ] && [ ! -e "$common/Vendrix.lnk" ] &&
        [ ! -e "$common/Vendrix felolvasással.lnk" ] && [ -f "$child" ] &&
        ! wine reg query "$machine_key" >/dev/null 2>&1; then
        pass "/AllUsers /S uninstall: program, menu entries and listing gone, the child's file kept"
    else
        fail "/AllUsers /S uninstall: left $(ls "$dir" 2>/dev/null | tr '\n' ' ')"
    fi
}
everyone_setup

# The installer's own pages, in the prefix everyone_setup left empty: the welcome page, the page
# that asks for whom (photographed), everyone chosen with its access key, the folder it then
# offers taken as it is, and the finish page.
everyone_setup_pages() {
    [ -n "$setup" ] || return
    local dir=$WINEPREFIX/drive_c/Program\ Files/Vendrix win
    (exec $N wine "$setup" >"$OUT/setup-pages.log" 2>&1) &
    local app=$!
    local title='^Vendrix .* telepítése$'
    if ! wait_for 60 xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; then
        fail "the installer's window did not open"
        kill $app 2>/dev/null
        return
    fi
    win=$(xdotool search --onlyvisible --name "$title" | head -n 1)
    sleep 2
    import -window "$win" "$OUT/setup-welcome-page.png"
    xdotool windowfocus --sync "$win" 2>/dev/null
    xdotool key --clearmodifiers Return
    sleep 2
    import -window "$win" "$OUT/setup-mode-page.png"
    xdotool key --clearmodifiers alt+f
    sleep 1
    import -window "$win" "$OUT/setup-mode-page-everyone.png"
    xdotool key --clearmodifiers Return
    sleep 2
    import -window "$win" "$OUT/setup-folder-page.png"
    xdotool key --clearmodifiers Return
    wait_for 60 test -f "$dir/uninstall.exe"
    sleep 3
    import -window "$win" "$OUT/setup-finish-page.png"
    xdotool key --clearmodifiers Return
    for _ in $(seq 150); do
        kill -0 $app 2>/dev/null || break
        sleep 0.2
    done
    kill $app 2>/dev/null
    wineserver -w
    if [ -f "$dir/vendrix.exe" ] && wine reg query \
        'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendrix' >/dev/null 2>&1; then
        pass "the installer's pages: everyone chosen, installed into C:\\Program Files\\Vendrix"
    else
        fail "the installer's pages: nothing in Program Files (see $OUT/setup-*.png)"
    fi
    $N wine "$dir/uninstall.exe" /AllUsers /S >"$OUT/uninstall-pages.log" 2>&1
    wineserver -w
}
everyone_setup_pages

# The installed apps' entry of the MSI package: its key is the product code.
everyone_msi_listing() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | awk '/^HKEY/ { key = $0 } /DisplayName +REG_SZ +Vendrix$/ { print key }'
}
everyone_msi_version() {
    local k
    k=$(everyone_msi_listing | head -n 1)
    [ -n "$k" ] && wine reg query "$k" /v DisplayVersion 2>/dev/null | tr -d '\r' |
        awk '/DisplayVersion/ { print $3 }'
}

everyone_msi() {
    echo "windows-test: the MSI package (msiexec /i … /qn, msiexec /x … /qn)"
    local msi
    msi=$(ls "$BUILD"/vendrix-*.msi 2>/dev/null | head -n 1)
    if [ -z "$msi" ]; then
        fail "no MSI package in $BUILD"
        return
    fi
    # Windows puts the shortcuts of ProgramMenuFolder into the all-users Start menu when the
    # package installs for the machine; Wine's msiexec puts them into the user's own.
    if msiinfo export "$msi" Property | tr -d '\r' | grep -qx $'ALLUSERS\t1' &&
        [ "$(msiinfo export "$msi" Shortcut | tr -d '\r' | awk -F'\t' '
            $2 == "ProgramMenuFolder" && $5 == "[#vendrix.exe]" &&
            ($3 == "Vendrix" && $6 == "" || $3 == "Vendrix felolvasással" && $6 == "--felolvasas")' |
            wc -l)" = 2 ]; then
        pass "MSI: for the machine (ALLUSERS=1), both Start menu entries in ProgramMenuFolder"
    else
        fail "MSI: not for the machine, or its Start menu entries are not as expected"
    fi

    new_prefix prefix-msi
    local dir=$WINEPREFIX/drive_c/Program\ Files/Vendrix
    local common=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
    local own=$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/Microsoft/Windows
    own+=/Start\ Menu/Programs
    local status
    $N wine msiexec /i "$(winepath -w "$msi")" /qn >"$OUT/msi-install.log" 2>&1
    status=$?
    wineserver -w
    if [ $status -eq 0 ] && [ -f "$dir/vendrix.exe" ] && [ -f "$dir/platforms/qwindows.dll" ] &&
        [ -f "$dir/licenses/GPL-3.0-or-later.txt" ]; then
        pass "msiexec /i /qn: installed into C:\\Program Files\\Vendrix"
    else
        fail "msiexec /i /qn (exit $status): no vendrix.exe, qwindows.dll, licences in $dir"
        return
    fi
    if everyone_menu_entries "$common"; then
        pass "MSI: both Start menu entries in the all-users Start menu"
    elif everyone_menu_entries "$own"; then
        pass "MSI: both Start menu entries (in the user's own Start menu under Wine's msiexec)"
    else
        fail "MSI: no Start menu entries"
    fi
    local version
    version=$(everyone_msi_version)
    if [ -n "$version" ] && [ "$(everyone_msi_listing | wc -l)" = 1 ]; then
        pass "MSI: listed among the computer's installed apps (HKLM), version $version"
    else
        fail "MSI: not listed once among the computer's installed apps"
    fi

    # A class's starting values, put beside the program by an administrator (with Notepad's line
    # ends): the child's first save starts from them, and the file itself is only read.
    local class=$dir/vendrix.ini
    printf '[OsszeTimer]\r\nIdoScroll=45\r\n[Skin]\r\nSkinName=Smoky (internal)\r\n' >"$class"
    cp "$class" "$OUT/msi-class-vendrix.ini"
    local listing
    listing=$(cd "$dir" && find . | LC_ALL=C sort)
    everyone_use "$dir" msi || return
    everyone_child_file "$dir" "$listing" msi "$(printf '%s\n' '[OsszeTimer]' 'IdoScroll=45' \
        '[Skin]' 'SkinName=Smoky (internal)' '[OsszeRadioButtonok]' 'RB2=1' 'RB3=0' 'RB4=0' \
        'RB5=0' 'RB6=0')"
    if cmp -s "$class" "$OUT/msi-class-vendrix.ini"; then
        pass "msi: the class's vendrix.ini beside the program read, not written"
    else
        fail "msi: the class's vendrix.ini beside the program was changed"
    fi

    # A later version (its version number one step further, the same UpgradeCode) replaces this
    # one in place; this one then refuses to replace it.
    local next=$OUT/vendrix-next.msi later=$version.1
    (cd "$BUILD" && wixl --arch x64 -D Version="$later" -D Win64=yes -D SourceDir=dist/Vendrix \
        -D Icon=vendrix.ico -o "$next" "$ROOT/tools/windows/vendrix.wxs" msi-files.wxs) \
        >"$OUT/msi-next-build.log" 2>&1
    $N wine msiexec /i "$(winepath -w "$next")" /qn >"$OUT/msi-upgrade.log" 2>&1
    status=$?
    wineserver -w
    local child=$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/Vendrix/vendrix.ini
    if [ $status -eq 0 ] && [ "$(everyone_msi_listing | wc -l)" = 1 ] &&
        [ "$(everyone_msi_version)" = "$later" ] && [ -f "$dir/vendrix.exe" ] &&
        [ -f "$child" ]; then
        pass "MSI: version $later replaced $version in place, the child's file kept"
    else
        fail "MSI: version $later did not replace $version in place (exit $status)"
    fi
    $N wine msiexec /i "$(winepath -w "$msi")" /qn >"$OUT/msi-downgrade.log" 2>&1
    status=$?
    wineserver -w
    if [ $status -ne 0 ] && [ "$(everyone_msi_version)" = "$later" ]; then
        pass "MSI: version $version refused to replace the later $later"
    else
        fail "MSI: version $version replaced the later $later (exit $status)"
    fi

    $N wine msiexec /x "$(winepath -w "$next")" /qn >"$OUT/msi-uninstall.log" 2>&1
    status=$?
    wineserver -w
    local left
    left=$(cd "$dir" && find . | LC_ALL=C sort | tr '\n' ' ')
    if [ $status -eq 0 ] && [ "$left" = ". ./vendrix.ini " ] &&
        cmp -s "$class" "$OUT/msi-class-vendrix.ini" && ! everyone_menu_entries "$common" &&
        ! everyone_menu_entries "$own" && [ -z "$(everyone_msi_listing)" ] && [ -f "$child" ]; then
        pass "msiexec /x /qn: program, menu entries, listing gone; child's and class's files kept"
    else
        fail "msiexec /x /qn (exit $status): left $left"
    fi
}
everyone_msi

echo "windows-test: screenshots and logs in $OUT"
echo "windows-test: $passed passed, $failed failed"
[ $failed -eq 0 ]
