#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program reading aloud for real, under an X server with a window manager, keys typed by
# xdotool. Each run has a private speech server whose output module writes the words it is given,
# one message a line, to a file instead of sounding them; it takes a few seconds over each message
# and writes "(vége)" when it has finished one, so a message cut off by the next has no such line.
#   - --felolvasas: the addition window and the length window say their questions and verdicts,
#     the counts and the end of the time, and a new message cuts off the one still being said;
#   - every window is reached by ear, by keyboard and by pointing: each button says its name when
#     the focus or the resting pointer reaches it, each window its name as it comes; F2 says the
#     question again;
#   - with a one-second limit the time starts only when the question has been said to its end
#     (the server's notice), and the end of the time never cuts off what is being said;
#   - a screen reader started by hand (Orca, which only switches the accessibility bus on) keeps
#     the program quiet;
#   - a plain start says nothing and starts no speech server;
#   - a server without a Hungarian voice, or none that can be started, or a screen reader that
#     runs: the program works silently and says why once on standard error, and where there is
#     no voice to be had, once in a small box on screen; once the screen reader stops, it speaks.
#
# Each case runs alone, so that they can run side by side; every wait is for what the speech server
# wrote, a window shown or the screen reader's registration, with a bound, not for a fixed time.
#
# Usage: read_aloud_test.sh PROGRAM CASE (under an X server and a private session bus: see CMake)
set -uo pipefail

program=$1
case=$2
run=
heard=/dev/null
support=$(cd "$(dirname "$0")/../support" && pwd)
work=$(mktemp -d)
openbox_pid=
orca_pid=
cleanup() {
    declare -F stop_program >/dev/null && stop_program
    [ -n "$orca_pid" ] && kill "$orca_pid" 2>/dev/null
    declare -F stop_speech_server >/dev/null && stop_speech_server
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP
fail() {
    echo "FAIL ($case): $*" >&2
    echo "--- heard:" >&2
    cat "$heard" >&2 2>/dev/null
    echo "--- standard error:" >&2
    cat "$run/err.txt" >&2 2>/dev/null
    exit 1
}

# The session's desktop settings are its own: the accessibility bus keeps whether a screen reader
# runs in them, which would otherwise be the user's, shared with every other session (a
# developer's desktop, another case running beside this one). Before anything starts that bus.
export GSETTINGS_BACKEND=memory
dbus-update-activation-environment GSETTINGS_BACKEND=memory ||
    fail "the session bus does not take the settings backend"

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

openbox --sm-disable >"$work/openbox.txt" 2>&1 &
openbox_pid=$!
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 60 wm_up || fail "the window manager did not start: $(cat "$work/openbox.txt")"
# Named, the window manager may still be starting: a window shown then was seen to stay unmapped
# on a busy machine. It has started once it does what it is asked, and keeps it: the number of
# desktops, asked again until it holds (its start sets its own), then put back to one.
desktops() { xdotool set_num_desktops "$1" && xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null |
    grep -q "= $1\$"; }
wait_for 60 desktops 2 && wait_for 60 desktops 1 ||
    fail "the window manager does not answer: $(cat "$work/openbox.txt")"

# A private speech server for one run: its configuration, its socket, the file it writes to.
# $1: the voice the output module says it has; $2: more of its configuration.
# The output module takes this long over each message, far longer than the program takes to
# answer a key, so that a message the next one cuts off is seen to be cut off.
speaking_seconds=3
speech_server() {
    run=$work/$case
    heard=$run/heard.txt
    mkdir -p "$run/config/speech-dispatcher/modules" "$run/xdg" "$run/program"
    chmod 700 "$run/xdg"
    : >"$heard"
    cat >"$run/config/speech-dispatcher/speechd.conf" <<EOF
LogLevel 1
LogDir "$run"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "words" "sd_generic" "words.conf"
DefaultModule words
DefaultLanguage "$1"
${2:-}
EOF
    # No delimiters: a message stays one line. The pause stands for the time speaking takes.
    cat >"$run/config/speech-dispatcher/modules/words.conf" <<EOF
Debug 0
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $heard; sleep $speaking_seconds; printf '(vége)\\\\n' >> $heard"
GenericDelimiters "|"
GenericPunctNone ""
GenericPunctSome ""
GenericPunctMost ""
GenericPunctAll ""
GenericLanguage "$1" "$1" "utf-8"
AddVoice "$1" "MALE1" "$1"
DefaultVoice "$1"
EOF
    cp "$program" "$run/program/vendrix"
}

stop_speech_server() {
    [ -n "${run:-}" ] || return 0
    # By its socket, and by the file where it wrote its process number (a server still starting
    # as the program ended may not show its socket in its arguments yet).
    local pids
    pids=$(
        pgrep -f -- "--socket-path $run/xdg/"
        cat "$run/xdg/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null
    )
    [ -n "${pids//[[:space:]]/}" ] && kill $pids 2>/dev/null
    return 0
}

app_pid=
start_program() {
    (cd "$run" && XDG_RUNTIME_DIR=$run/xdg XDG_CONFIG_HOME=$run/config \
        exec "$run/program/vendrix" "$@" >"$run/out.txt" 2>"$run/err.txt") &
    app_pid=$!
    wait_for 60 window_named '^Vendrix$' ||
        fail "the main window did not open ($(program_state))"
}

# Whether the program runs, and where each of its threads waits.
program_state() {
    [ -n "$app_pid" ] && [ -d "/proc/$app_pid" ] || { echo "it has ended"; return; }
    local t
    for t in /proc/"$app_pid"/task/*; do
        printf '%s: %s; ' "$(cat "$t/comm")" "$(cat "$t/wchan")"
    done
    xdotool search --name '^Vendrix$' >/dev/null 2>&1 && echo "a window is named, not shown"
}

stop_program() {
    [ -n "$app_pid" ] || return 0
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=
}

window_named() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
active_named() { xdotool getactivewindow getwindowname 2>/dev/null | grep -q -- "$1"; }

# Waits for a window of that title to be active.
active() { wait_for 30 active_named "$1" || fail "no active window \"$1\""; }

# Clicks a point of the active window.
click() { xdotool mousemove --window "$(xdotool getactivewindow)" "$1" "$2" click 1; }

key() { xdotool key --clearmodifiers "$@"; }
# Digits and line ends, as keys: xdotool's "type" may map them to spare key codes, whose
# presses the program can receive before it has read the new key map, and drop.
type_text() {
    local keys=() c i
    for ((i = 0; i < ${#1}; i++)); do
        c=${1:i:1}
        [ "$c" = $'\n' ] && keys+=(Return) || keys+=("$c")
    done
    xdotool key --delay 60 "${keys[@]}"
}

# The lines heard so far, without the marks of finished messages.
said() { grep -a -v -x '(vége)' "$heard"; }
said_count() { said | wc -l; }
# Waits until N messages have been heard.
has_heard() { [ "$(said_count)" -ge "$1" ]; }
heard_at_least() { wait_for 60 has_heard "$1" || fail "fewer than $1 messages heard"; }
# Message N (from 1).
message() { said | sed -n "$1p"; }

# Sends keys (a command) until N messages have been heard: synthetic keys that arrive while the
# window manager is still handing the focus over can be lost on a busy machine.
until_heard() { # N COMMAND...
    local n=$1
    shift
    for _ in 1 2 3; do
        "$@"
        wait_for 20 has_heard "$n" && return 0
    done
    fail "fewer than $n messages heard"
}

expect_message() { # N REGEX WHAT
    heard_at_least "$1"
    message "$1" | grep -Eq -- "$2" || fail "message $1 is not $3: $(message "$1")"
}

# What is heard from here on.
mark() { marked=$(said_count); }
heard_since() { said | tail -n +$((marked + 1)) | grep -Eq -- "$1"; }
expect_since() { # REGEX WHAT
    wait_for 30 heard_since "$1" || fail "not heard: $2"
}
# Moves the pointer onto a point of the active window and leaves it there.
point() { xdotool mousemove --window "$(xdotool getactivewindow)" "$1" "$2"; }

# Opens the addition window from the main window, whose first button has the focus.
open_addition() {
    active '^Vendrix$'
    key space
    active 'Összeadás'
}

# ---- --felolvasas: what is said in the addition window and in the length window ----
case_reads_aloud() {
    speech_server hu
    # A limit of its own, long enough for the keys below and short enough not to wait long.
    printf '[OsszeTimer]\nIdoScroll=10\n' >"$run/program/vendrix.ini"
    start_program --felolvasas
    expect_message 1 '^Vendrix\. ' "the main window as it starts"
    open_addition
    expect_message 2 '\?' "the question"
    # In the ten-range no sum is 99; two wrong answers at once: the second cuts off the first.
    until_heard 4 type_text $'99\n98\n'
    expect_message 4 '^Rossz válasz\. .*\?$' "the verdict and the next question"
    wait_for 30 grep -aqx '(vége)' "$heard" || fail "no message was said to its end"
    # A message followed at once by the next one, without the mark of its end, was cut off.
    awk -v end='(vége)' 'prev != "" && prev != end && $0 != end { cut = 1 } { prev = $0 } END { exit !cut }' \
        "$heard" || fail "every message was said to its end, none was cut off by the next"
    local n
    n=$(said_count)
    until_heard $((n + 1)) key F1
    expect_message $((n + 1)) 'százalék' "the counts"
    # The time limit runs from the end of the words.
    wait_for 60 has_heard $((n + 2)) || fail "the end of the time was not said"
    expect_message $((n + 2)) '^Lejárt az idő\.$' "the end of the time"
    key alt+F4
    active '^Vendrix$'
    # Into the measurement menu, its length window; a source unit, then a task.
    click 197 84
    active 'Mértékegységek'
    click 528 20
    active 'Hosszúság'
    click 427 199
    # The pressed button may say its name before the task moves the focus on: the question follows.
    mark
    click 492 268
    expect_since 'hány' "the question of the first field"
    local first
    first=$(said | tail -n +$((marked + 1)) | grep 'hány' | tail -1)
    mark
    until_heard $((marked + 1)) key Tab
    expect_since 'hány' "the question of the next field"
    [ "$first" != "$(said | tail -1)" ] || fail "two fields asked the same"
    # Past the other two fields (passed too quickly, they may go unsaid), then the check.
    key Tab Tab Tab space
    last_is_verdict() { said | tail -1 | grep -q '^Rossz válasz\.'; }
    wait_for 60 last_is_verdict || fail "the verdict of the check was not said last"
    stop_program
    grep -q '^vendrix:' "$run/err.txt" && fail "it said it was silent"
}

# ---- every window by ear: the main window and the drills by pointing with the mouse ----
case_pointing() {
    speech_server hu
    start_program --felolvasas
    active '^Vendrix$'
    expect_message 1 '^Vendrix\. Összeadás\.$' "the window and the button with the focus as it starts"
    # Pointing: each button of the main window says its name once the pointer rests on it.
    local spot x y said_name name n
    for spot in "597 20 ^Kivonás\." "197 52 ^Szorzás\." "597 52 ^Osztás\." \
        "197 84 ^Mértékegységek váltása\." "597 84 ^Kilépés\." "404 116 ^Segítség a használathoz\." \
        "197 20 ^Összeadás\."; do
        read -r x y said_name <<<"$spot"
        mark
        point "$x" "$y"
        expect_since "$said_name" "the button under the pointer at $x,$y"
    done
    # Each arithmetic drill opened with the mouse says its name and its question; the back button
    # says its name under the pointer, and the main window comes back.
    for spot in "197 20 Összeadás" "597 20 Kivonás" "197 52 Szorzás" "597 52 Osztás"; do
        read -r x y name <<<"$spot"
        mark
        click "$x" "$y"
        active "$name"
        expect_since "^Vendrix, $name\. Mennyi .*\?" "the $name window's name and question"
        # The window came under a pointer that has not moved: what it landed on is not said over
        # the question. Nothing marks that nothing was said: a while longer than the pointer's
        # rest before it is read.
        n=$(said_count)
        sleep 2
        [ "$(said_count)" -eq "$n" ] || fail "the $name window's question was followed by: $(said | tail -n +$((n + 1)))"
        mark
        point 316 268
        expect_since '^Vissza a főmenübe\.' "the back button under the pointer"
        click 316 268
        active '^Vendrix$'
    done
    stop_program
    grep -q '^vendrix:' "$run/err.txt" && fail "it said it was silent"
}

# ---- every window by ear: the drills by keyboard, and F2 ----
case_keyboard() {
    speech_server hu
    start_program --felolvasas
    active '^Vendrix$'
    expect_message 1 '^Vendrix\. Összeadás\.$' "the window and the button with the focus as it starts"
    # Tab says each button, Space opens its window.
    xdotool mousemove 1270 1010
    local name
    for name in Kivonás Szorzás Osztás; do
        mark
        until_heard $((marked + 1)) key Tab
        expect_since "^$name\.$" "the button Tab reached"
        mark
        key space
        active "$name"
        expect_since "^Vendrix, $name\. Mennyi .*\?" "the $name window opened from the keyboard"
        click 316 268
        active '^Vendrix$'
    done
    # F2 in a drill: the question once more.
    key shift+Tab shift+Tab shift+Tab space
    active 'Összeadás'
    mark
    until_heard $((marked + 1)) key F2
    expect_since '^Mennyi .*\?$' "the question again on F2"
    stop_program
    grep -q '^vendrix:' "$run/err.txt" && fail "it said it was silent"
}

# ---- every window by ear: the measurement menu and its four conversion windows ----
case_measures() {
    speech_server hu
    start_program --felolvasas
    active '^Vendrix$'
    mark
    click 197 84
    active 'Mértékegységek'
    expect_since '^Vendrix, Mértékegységek váltása\.' "the measurement menu's name"
    local spot x y name
    for spot in "160 20 Terület" "528 20 Hosszúság" "160 60 Térfogat" "528 60 Tömeg"; do
        read -r x y name <<<"$spot"
        mark
        point "$x" "$y"
        expect_since "^$name\." "the $name button under the pointer"
        mark
        click "$x" "$y"
        active "$name"
        expect_since "^Vendrix, $name" "the $name window's name"
        mark
        point 492 268
        # No unit is chosen yet: the button says it does nothing so far.
        expect_since '^Következő feladat, letiltott\.' "the disabled next-task button under the pointer"
        click 124 268
        active 'Mértékegységek'
    done
    # By keyboard: from the last button back to the one before, Space opens.
    xdotool mousemove 1270 1010
    mark
    until_heard $((marked + 1)) key shift+Tab
    expect_since '^Térfogat\.' "the menu button the keys reached"
    mark
    key space
    active 'Térfogat'
    expect_since '^Vendrix, Térfogat' "the volume window opened from the keyboard"
    stop_program
    grep -q '^vendrix:' "$run/err.txt" && fail "it said it was silent"
}

# ---- a one-second limit: the time starts when the question has been said ----
case_fair_time() {
    speech_server hu
    printf '[OsszeTimer]\nIdoScroll=1\n' >"$run/program/vendrix.ini"
    start_program --felolvasas
    open_addition
    # The question, said to its end (the output module takes seconds over it).
    question_said() { said | tail -1 | grep -q 'Mennyi .*\?' && tail -1 "$heard" | grep -aqx '(vége)'; }
    wait_for 60 question_said || fail "the question was not said to its end"
    # Answered at once: in time, though the words took far longer than the limit.
    mark
    type_text $'99\n'
    expect_since '^Rossz válasz\. Mennyi' "the verdict of an answer in time"
    heard_since 'Időn túl' && fail "an answer given as the question ended was late"
    # The end of the time waits until the verdict and the next question are out.
    wait_for 60 heard_since '^Lejárt az idő\.$' || fail "the end of the time was not said"
    grep -a -B1 -x 'Lejárt az idő\.' "$heard" | head -1 | grep -qx '(vége)' ||
        fail "the end of the time cut off what was being said"
    stop_program
}

# ---- a screen reader started by hand keeps the program quiet ----
case_hand_started_reader() {
    speech_server hu
    # Run so that another Orca on the machine (a developer's, another test's) does not stop it.
    (cd "$run" && XDG_RUNTIME_DIR=$run/xdg XDG_CONFIG_HOME=$run/config \
        exec /usr/bin/python3 "$support/orca_alone.py" -u "$run/orca-prefs" >"$run/orca.txt" 2>&1) &
    orca_pid=$!
    # Orca only switches the accessibility bus on; the program finds it among the bus's listeners.
    registered_events() {
        local bus
        bus=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>/dev/null | sed -n 's/.*string "\(.*\)"/\1/p')
        [ -n "$bus" ] && dbus-send --bus="$bus" --print-reply --dest=org.a11y.atspi.Registry \
            /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null |
            sed -n 's/.*string "\(.*\)"/\1/p'
    }
    orca_listens() { registered_events | grep -q 'Focus:'; }
    # Whether it runs still: one that has ended stays a zombie until it is waited for.
    orca_runs() { ps -o stat= -p "$orca_pid" 2>/dev/null | grep -qv '^Z'; }
    orca_ready() { orca_listens || ! orca_runs; }
    wait_for 240 orca_ready && orca_listens ||
        fail "Orca did not start: $(tail -5 "$run/orca.txt" 2>/dev/null)"
    # Its first words ("Screen reader on"), through the same speech server, said to their end:
    # it has started.
    wait_for 120 grep -aqx '(vége)' "$heard" || fail "Orca did not say that it runs"
    start_program --felolvasas
    wait_for 30 grep -q 'képernyőolvasó' "$run/err.txt" ||
        fail "the program did not see the screen reader"
    open_addition
    type_text $'99\n'
    # Asked to end, Orca says so and goes; on a busy machine it can hang on the way out.
    kill "$orca_pid" 2>/dev/null
    orca_gone() { ! orca_runs; }
    if ! wait_for 20 orca_gone; then
        # Ended so, it cannot tell the bus that no reader runs any more: told as it would have.
        kill -9 "$orca_pid" 2>/dev/null
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
            string:ScreenReaderEnabled variant:boolean:false >/dev/null
    fi
    wait "$orca_pid" 2>/dev/null
    orca_pid=
    # Orca gone, the program reads aloud again once the bus tells it: an answer now and then
    # until one is heard.
    mark
    local spoke= _
    for _ in $(seq 20); do
        type_text $'98\n'
        wait_for 5 heard_since '^Rossz válasz\.' && spoke=1 && break
    done
    [ -n "$spoke" ] || fail "not heard: the program speaking once the reader ended (the bus's listeners: $(registered_events | tr '\n' ' '))"
    stop_program
}

# ---- a plain start: nothing said, no speech server started ----
case_plain() {
    speech_server hu
    start_program
    open_addition
    type_text $'99\n'
    key F1
    # Nothing marks that nothing was said: a while.
    sleep 2
    stop_program
    [ -s "$heard" ] && fail "a plain start was heard"
    [ -e "$run/xdg/speech-dispatcher" ] && fail "a plain start started a speech server"
}

# ---- silent, saying why once ----
two_boxes() { [ "$(xdotool search --onlyvisible --name '^Vendrix$' 2>/dev/null | wc -l)" -ge 2 ]; }
one_box() { ! two_boxes; }
silent_run() { # REGEX [box]: what standard error says; whether a box says it on screen
    start_program --felolvasas
    if [ "${2:-}" = box ]; then
        wait_for 30 two_boxes || fail "no box said that reading aloud cannot speak"
        key Return
        wait_for 30 one_box || fail "the box did not close"
    fi
    open_addition
    type_text $'99\n98\n'
    key F1
    # Nothing marks that nothing was said: a while.
    sleep 2
    [ -s "$heard" ] && fail "it was heard"
    [ "$(grep -c '^vendrix:' "$run/err.txt")" = 1 ] && grep -Eq "^vendrix: .*$1" "$run/err.txt" ||
        fail "standard error does not say once why it is silent"
    active 'Összeadás'
}

case_no_hungarian_voice() {
    speech_server en
    silent_run 'magyar hang' box
    stop_program
}

case_no_speech_server() {
    speech_server hu DisableAutoSpawn
    silent_run 'beszédszerver' box
    stop_program
}

case_screen_reader() {
    speech_server hu
    reader() {
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
            "variant:boolean:$1" >/dev/null
    }
    reader true || fail "could not tell the accessibility bus that a screen reader runs"
    silent_run 'képernyőolvasó'
    # The reader stops: the next answer is heard.
    reader false
    until_heard 1 type_text $'97\n'
    stop_program
}

run_case=case_${case//-/_}
declare -F "$run_case" >/dev/null || { echo "read_aloud_test.sh: no case \"$case\"" >&2; exit 2; }
"$run_case"
echo PASS
