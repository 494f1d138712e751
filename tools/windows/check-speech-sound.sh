#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Reading aloud heard under Wine, for tools/windows/test.sh: Wine's own sound driver (winepulse)
# plays into a private PulseAudio server (a null sink behind a socket in a folder of its own),
# and parec records what the sink plays. The program is installed from the installer into a
# fresh Wine prefix and started with --felolvasas, with no Windows voice at all (Wine has none),
# so it speaks with the eSpeak NG voice that comes with it; the addition drill is opened from the
# keyboard. The recording must carry sound while the window's name and the question are said, and
# silence once they are out; no box may say that there is no voice. Then, in the same prefix, the
# Windows speech test's check of the system's speech runs where it has a sound device; and with
# the system's screen-reader flag set, the program says nothing while its cues still play.
#
# Usage: tools/windows/check-speech-sound.sh BUILD OUT
#   BUILD the Windows build folder (with vendrix-*-setup.exe), OUT where the logs go (and where
#   test.sh left the Windows tests, in OUT/tests).
# Runs on the X display in DISPLAY (test.sh's own Xvfb). Prints what it measured; exits non-zero
# when a check fails.
set -uo pipefail

BUILD=$1
OUT=$2/speech-sound
rm -rf "$OUT"
mkdir -p "$OUT"
work=$(mktemp -d)
server='' silence='' recorder='' app=''
cleanup() {
    for pid in $app $recorder $silence $server; do kill "$pid" 2>/dev/null; done
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
    wait 2>/dev/null
    # The prefix is large and of no use after the run.
    rm -rf "$work" "$OUT/prefix"
}
trap cleanup EXIT
fail() {
    echo "speech-sound: $*"
    exit 1
}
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

# ---- The sound server, its sink recorded
export PULSE_RUNTIME_PATH=$work PULSE_STATE_PATH=$work PULSE_SERVER=unix:$work/native
export XDG_CONFIG_HOME=$work
pulseaudio --daemonize=no --system=false -n --exit-idle-time=-1 --use-pid-file=false \
    --disable-shm=true --log-level=error \
    -L "module-null-sink sink_name=vxspeech" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/native" \
    >"$OUT/pulseaudio.log" 2>&1 &
server=$!
wait_for 20 pactl info >/dev/null 2>&1 || fail "the private PulseAudio server did not start"
# A null sink's clock runs only while something plays: a stream of silence keeps it going, so
# the recording keeps the pauses.
pacat --raw --format=s16le --rate=22050 --channels=1 </dev/zero 2>/dev/null &
silence=$!
record() { # into $OUT/$1.raw, until stop_recording
    parec --device=vxspeech.monitor --raw --format=s16le --rate=22050 --channels=1 \
        --latency-msec=20 --process-time-msec=10 >"$OUT/$1.raw" 2>>"$OUT/parec.log" &
    recorder=$!
    wait_for 10 test -s "$OUT/$1.raw" || fail "parec records nothing"
}
stop_recording() {
    kill "$recorder" 2>/dev/null
    wait "$recorder" 2>/dev/null
    recorder=''
}

# ---- A fresh prefix that plays through PulseAudio, the program installed into it
export WINEPREFIX=$OUT/prefix
nice -n 10 wineboot -i >"$OUT/boot.log" 2>&1
wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d pulse /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
wineserver -w
setup=$(ls "$BUILD"/vendrix-*-setup.exe 2>/dev/null | head -n 1)
[ -n "$setup" ] || fail "no installer in $BUILD"
# Where a user called Győző would have it: his name has letters outside the system's 8-bit code
# page, by which eSpeak NG opens its data. (The installer takes /D= unquoted only, so no blanks.)
nice -n 10 wine "$setup" /S '/D=C:\users\Győző\AppData\Local\Programs\Vendrix' \
    >"$OUT/setup.log" 2>&1
wineserver -w
installed=$WINEPREFIX/drive_c/users/Győző/AppData/Local/Programs/Vendrix
[ -f "$installed/vendrix.exe" ] && [ -f "$installed/espeak-ng-data/hu_dict" ] ||
    fail "the installer put no vendrix.exe and espeak-ng-data\\hu_dict into $installed"

# ---- Started reading aloud: the main window says its name, then the drill is opened from the
# keyboard and the sink recorded into $OUT/NAME.wav for SECONDS; the program is ended after.
drill_heard() { # NAME SECONDS
    (cd "$installed" && exec nice -n 10 wine ./vendrix.exe --felolvasas >"$OUT/$1.log" 2>&1) &
    app=$!
    wait_for 90 xdotool search --onlyvisible --name '^Vendrix$' >/dev/null 2>&1 ||
        fail "the main window did not open"
    local main windows
    main=$(xdotool search --onlyvisible --name '^Vendrix$' | head -n 1)
    # Time for its first words and for a box that says there is no voice, which has the same title.
    sleep 6
    import -window root "$OUT/$1-main-window.png"
    windows=$(xdotool search --onlyvisible --name '^Vendrix$' | wc -l)
    [ "$windows" -eq 1 ] ||
        fail "$windows windows called Vendrix: a box says the program cannot read aloud (see $OUT/$1-main-window.png)"
    record "$1"
    sleep 1
    xdotool windowfocus --sync "$main" 2>/dev/null
    # The first button, the addition drill, has the focus.
    xdotool key --clearmodifiers space
    wait_for 30 xdotool search --onlyvisible --name 'Összeadás' >/dev/null 2>&1 ||
        fail "the addition drill did not open"
    sleep "$2"
    stop_recording
    import -window root "$OUT/$1-addition-drill.png"
    sox -t raw -r 22050 -e signed -b 16 -c 1 "$OUT/$1.raw" "$OUT/$1.wav" 2>/dev/null
    rm -f "$OUT/$1.raw"
    kill "$app" 2>/dev/null
    wineserver -k 2>/dev/null
    wait "$app" 2>/dev/null
    app=''
}

# What the sink played from the key press on: spans of sound (20 ms windows above -40 dBFS).
# "speech": the drill's words, seconds of them, then silence; "cue": the drill's opening cue
# (0.88 s) and nothing said.
heard() { # NAME speech|cue
    python3 - "$OUT/$1.wav" "$2" <<'PY'
import array, math, sys, wave
w = wave.open(sys.argv[1])
a = array.array('h', w.readframes(w.getnframes()))
rate, n = w.getframerate(), w.getframerate() // 50
loud = [math.sqrt(sum(x * x for x in a[i:i + n]) / n) > 327 for i in range(0, len(a) - n, n)]
spans = []
for k, on in enumerate(loud):
    t = k / 50
    if on and spans and t - spans[-1][1] < 0.5:
        spans[-1][1] = t + 0.02
    elif on:
        spans.append([t, t + 0.02])
total, sound = len(a) / rate, sum(loud) / 50
end = spans[-1][1] if spans else 0
print(f"speech-sound: {sys.argv[1].rsplit('/', 1)[-1]}: {total:.1f} s recorded, {sound:.2f} s of sound in " +
      (", ".join(f"{s:.2f}-{e:.2f} s" for s, e in spans) or "no span"))
if sys.argv[2] == "speech":
    ok = sound >= 3 and end <= total - 4
    why = "the question was heard, and silence after it" if ok else \
        "too little sound for the question" if sound < 3 else "no silence after it"
else:
    ok = 0.5 <= sound <= 1.2
    why = "the cue alone was heard, and not a word" if ok else "not the cue alone"
print("speech-sound: " + why)
sys.exit(0 if ok else 1)
PY
}

# Its name, its first question and the hints of F1 and F2 take about eleven seconds; the time
# limit's 30 s count from their end, so nothing is said after them for as long.
drill_heard drill 20
# Every line the program writes when reading aloud says why it is silent.
grep -a '^vendrix: ' "$OUT/drill.log" && fail "the program says why it cannot read aloud"
heard drill speech || exit 1

# ---- The Windows speech test's own check of the system's speech, here where there is a sound
# device: eSpeak NG through the wave output tells the end of a message once it has been played,
# and none for one stopped. (In test.sh's own prefix there is no sound device.)
tests=$2/tests
if [ -f "$tests/tst_windows_speech.exe" ]; then
    wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null 2>&1
    wineserver -w
    (cd "$tests" && timeout 300 nice -n 10 wine ./tst_windows_speech.exe speaksOrSaysWhyNot \
        -o speech-sound.txt,txt >/dev/null 2>&1)
    mv "$tests/speech-sound.txt" "$OUT/tst_windows_speech.txt" 2>/dev/null
    grep -q '^Totals: 3 passed, 0 failed' "$OUT/tst_windows_speech.txt" 2>/dev/null ||
        fail "tst_windows_speech speaksOrSaysWhyNot failed (see $OUT/tst_windows_speech.txt)"
    grep -a 'no speech here' "$OUT/tst_windows_speech.txt" &&
        fail "tst_windows_speech found no speech, with a sound device"
    echo "speech-sound: the system's speech, through the wave output, tells the ends of messages"
    wine reg delete 'HKCU\Environment' /v QT_QPA_PLATFORM /f >/dev/null 2>&1
fi

# ---- With a screen reader running (the system's flag, as Wine keeps it): not a word, the cue
# plays as usual.
wine reg add 'HKCU\Control Panel\Accessibility\Blind Access' /v On /d 1 /f >/dev/null 2>&1
wineserver -w
drill_heard reader 6
grep -aq '^vendrix: a felolvas' "$OUT/reader.log" ||
    fail "with a screen reader running, the program does not say that it keeps quiet"
heard reader cue || exit 1
