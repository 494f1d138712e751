#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program against a real PulseAudio server that is killed in the middle of a drill and
# started again: the cues must come back by themselves. A private server (a null sink behind a
# socket in a temporary folder) plays the cues, parec records what the sink plays, and the
# program runs under its own Xvfb, driven by xdotool: the addition drill is opened and answers are
# typed (each plays a cue) before the kill, while the server is away and after it is back.
#
# Usage: tools/check_sound_restart.sh [PROGRAM]        (default: build/vendrix)
# Needs: pulseaudio, pulseaudio-utils (parec), xvfb, openbox, xdotool, python3.
set -euo pipefail

program=$(realpath "${1:-build/vendrix}")
work=$(mktemp -d)
server='' silence='' recorder='' xserver='' wm='' app=''
cleanup() {
    for pid in $app $recorder $silence $server $wm $xserver; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work
export PULSE_RUNTIME_PATH=$work PULSE_STATE_PATH=$work PULSE_SERVER=unix:$work/native

start_server() {
    rm -f "$work/native"
    pulseaudio --daemonize=no --system=false -n --exit-idle-time=-1 --use-pid-file=false \
        --disable-shm=true --log-level=error \
        -L "module-null-sink sink_name=vxcheck" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$work/native" &
    server=$!
    for _ in $(seq 100); do [ -S "$work/native" ] && pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    pactl info >/dev/null 2>&1 || { echo "the server did not start" >&2; exit 1; }
    # A null sink runs only while something plays: a stream of silence keeps its clock going,
    # so the recording keeps the pauses between the cues.
    pacat --raw --format=s16le --rate=44100 --channels=1 </dev/zero 2>/dev/null &
    silence=$!
}
record() { # into $work/$1.raw
    parec --device=vxcheck.monitor --raw --format=s16le --rate=44100 --channels=1 \
        --latency-msec=20 --process-time-msec=10 >"$work/$1.raw" 2>>"$work/parec.log" &
    recorder=$!
    # Recording has begun once the silence arrives.
    for _ in $(seq 100); do [ -s "$work/$1.raw" ] && return; sleep 0.05; done
    echo "parec records nothing" >&2
    exit 1
}
stop_recording() { kill "$recorder" 2>/dev/null || true; wait "$recorder" 2>/dev/null || true; recorder=""; }
answers() { # $1 answers, one a second: each plays "Perfect" or "Missed"
    for _ in $(seq "$1"); do
        [ -n "${KEEP:-}" ] && xdotool getactivewindow getwindowname >>"$work/windows.log"
        xdotool type 7; xdotool key Return; sleep 1
    done
}

display=90
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xserver=$!
export DISPLAY=:$display
sleep 1
# A window manager gives the keyboard to the window the program activates.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1

start_server
record before
# A copy, so the settings file beside it is the check's own.
cp "$program" "$work/vendrix"
(cd "$work" && QT_QPA_PLATFORM=xcb ./vendrix >"$work/program.log" 2>&1) &
app=$!
sleep 3                      # "Hello"
xdotool search --sync --onlyvisible --name '^Vendrix$' windowactivate --sync >/dev/null
xdotool key space            # the addition drill opens: "DragonBall"
sleep 1.5
answers 3

echo "killing the server in the middle of the drill"
kill -9 "$server"
wait "$server" "$silence" 2>/dev/null || true
stop_recording
answers 3                    # heard by nobody
sleep 2                      # longer away than Qt's own sound engine waits for a server

echo "starting the server again"
start_server
record after
answers 3
sleep 1
stop_recording
kill -0 "$app" || { echo "FAIL: the program did not survive the server's restart" >&2; exit 1; }

python3 - "$work" <<'PY'
import array, sys
def spans(path):
    a = array.array('h', open(path, 'rb').read())
    out, w = [], 441
    for i in range(0, len(a), w):
        if max((abs(x) for x in a[i:i + w]), default=0) <= 300:
            continue
        t, end = i / 44100, min(len(a), i + w) / 44100
        if out and t - out[-1][1] < 0.1:
            out[-1][1] = end
        else:
            out.append([t, end])
    return out
ok = True
for name, wanted in (("before", 5), ("after", 3)):
    s = spans(f"{sys.argv[1]}/{name}.raw")
    print(f"parec, {name} the kill: {len(s)} sounds: " + ", ".join(f"{a:.2f}-{b:.2f} s" for a, b in s))
    ok = ok and len(s) >= wanted
print("PASS: the cues came back" if ok else "FAIL: the cues did not come back")
sys.exit(0 if ok else 1)
PY
