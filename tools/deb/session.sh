#!/bin/bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by tools/deb/test.sh inside the test system, as root, with a network of its own (so its X
# server's display cannot meet the host's): a child's desktop session on Xvfb. The user starts
# the program as the menu entry does, the main window comes up, the addition drill is opened with
# Enter on the focused first button and closed with its back button, and the program is left
# through "Kilépés" and "Igen"; no other window may show meanwhile (an error box would). Then
# the settings file must be in the user's ~/.config/vendrix/, and nothing may have been written
# outside the user's home.
#
# Usage: session.sh USER OUT_DIR
set -euo pipefail

user=$1
out=$2
uid=$(id -u "$user")
gid=$(id -g "$user")
home=$(getent passwd "$user" | cut -d: -f6)
export DISPLAY=:7
settings=$home/.config/vendrix/vendrix.ini
entry=/usr/share/applications/hu.vendrix.Vendrix.desktop

fail() {
    echo "session: FAIL: $*" >&2
    sleep 1 # so that a window just shown is painted
    xwd -root -silent >"$out/failure.xwd" 2>/dev/null || true
    exit 1
}

as_user() {
    setpriv --reuid="$uid" --regid="$gid" --init-groups --reset-env \
        env DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="/run/user/$uid" LANG=C.UTF-8 "$@"
}

# The names of the windows on the screen, sorted, one a line.
shown() {
    local w
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        xdotool getwindowname "$w"
    done | LC_ALL=C sort
}

# Waits until exactly these windows are on the screen (a minute at most).
expect_windows() {
    local want
    want=$(printf '%s\n' "$@" | LC_ALL=C sort)
    for _ in $(seq 600); do
        [ "$(shown)" = "$want" ] && return 0
        kill -0 "$program" 2>/dev/null || fail "the program ended; its output: $(cat "$out/vendrix.log")"
        sleep 0.1
    done
    fail "expected the windows [$(echo "$want" | paste -sd,)], shown: [$(shown | paste -sd,)]"
}

window_named() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }

# A picture of a window once it has been painted.
photograph() {
    sleep 1
    xwd -id "$1" -silent >"$out/$2.xwd" || fail "no screenshot of $2"
}

# Before the X server: the command by name, as in a terminal.
version=$(as_user vendrix --version) || fail "vendrix --version failed: $version"
[ "$version" = "Vendrix 1.0" ] || fail "vendrix --version answered: $version"
as_user vendrix --help >"$out/help.txt" || fail "vendrix --help failed"
grep -qF "$settings" "$out/help.txt" ||
    fail "vendrix --help does not name $settings: $(cat "$out/help.txt")"

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$out/xvfb.log" 2>&1 &
xvfb=$!
program=
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
install -d -o "$uid" -g "$gid" -m 700 "/run/user/$uid"

# Anything the program writes from here on is newer than this.
stamp=/run/session-stamp
touch "$stamp"
sleep 1

# Started the way the menu does: the entry's command line, without its field codes.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1 | sed 's/ %[a-zA-Z]//g')
[ -n "$exec_line" ] || fail "no Exec line in $entry"
echo "session: starting the menu entry's command: $exec_line"
as_user sh -c "cd && exec $exec_line" >"$out/vendrix.log" 2>&1 &
program=$!

expect_windows Vendrix
main=$(window_named Vendrix)
photograph "$main" main-window

xdotool windowfocus --sync "$main"
xdotool key Return
expect_windows "Vendrix -- Összeadás --"
drill=$(window_named "Vendrix -- Összeadás --")
photograph "$drill" addition-drill
# The back button, "<- Főmenü", at its place in the window.
xdotool mousemove --window "$drill" 316 268 click 1
expect_windows Vendrix
echo "session: the addition drill was opened and closed"

[ -f "$settings" ] || fail "no settings file $settings; the user's home holds: $(cd "$home" && find . | paste -sd' ')"
grep -q '^\[OsszeTimer\]' "$settings" || fail "$settings lacks the addition drill's section: $(cat "$settings")"
[ "$(stat -c %U "$settings")" = "$user" ] || fail "$settings is not the user's own"
extra=$(find /usr/bin -name 'vendrix*' ! -path /usr/bin/vendrix)
[ -z "$extra" ] || fail "written beside the program: $extra"

# "Kilépés", then "Igen", the default button of the question.
xdotool windowfocus --sync "$main"
xdotool mousemove --window "$main" 597 84 click 1
expect_windows Vendrix Megerősítés
question=$(window_named Megerősítés)
xdotool windowfocus --sync "$question"
xdotool key Return
for _ in $(seq 300); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program" 2>/dev/null; then
    fail "the program did not end after Kilépés and Igen"
fi
status=0
wait "$program" || status=$?
program=
[ "$status" -eq 0 ] || fail "the program ended with status $status; its output: $(cat "$out/vendrix.log")"
echo "session: the program ended through Kilépés and Igen"

# The skin is saved when the program ends.
grep -q '^\[Skin\]' "$settings" || fail "$settings lacks the skin: $(cat "$settings")"
cp "$settings" "$out/vendrix.ini"
# Nothing outside the home folder (and the X server's keymaps).
written=$(find /usr /etc /opt /var /srv -xdev -newer "$stamp" \
    ! -path "$out" ! -path "$out/*" ! -path '/var/lib/xkb*' 2>/dev/null || true)
[ -z "$written" ] || fail "the program wrote outside the user's home: $written"
rm -f "$stamp"
echo "session: PASS"
