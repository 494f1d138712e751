#!/bin/sh

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command under a private Xvfb:
#   xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
# The display is drawn at random from a range xvfb-run and desktops do not use. A server started
# on a display another has just taken refuses to start (its lock file), so tests started side by
# side each end up with a server of their own; one is taken only once a client can reach it and
# the display's lock names it (two scripts drawing the same number both reach the one server that
# won the lock, and the other would lose its display when that server's test ends). The server
# does not reset when the probing client leaves: a reset is one more chance for it to fall over
# before the test has even begun.
# (Servers that pick their own display with -displayfd were seen to lose their socket to one
# another when started side by side.)
set -eu
size=$1
shift
for tool in Xvfb xdpyinfo shuf; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "xvfb.sh: $tool is not installed (tools/install-deps.sh test installs it)" >&2
        exit 1
    fi
done
dir=$(mktemp -d)
xvfb=
test_pid=
cleanup() {
    if [ -n "$test_pid" ]; then
        kill -s TERM -- "-$test_pid" 2>/dev/null || kill "$test_pid" 2>/dev/null || true
        wait "$test_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
# Stopped by a signal (a run interrupted, a terminal closed), the test and its server go too.
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP
for _ in $(seq 20); do
    number=$(shuf -i 200-999 -n 1)
    if [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; then
        continue
    fi
    Xvfb ":$number" -screen 0 "$size" -nolisten tcp -noreset >"$dir/log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        if xdpyinfo -display ":$number" >/dev/null 2>&1; then
            owner=
            read -r owner 2>/dev/null <"/tmp/.X$number-lock" || true
            [ "$owner" = "$xvfb" ] || break
            # In the background, so that a signal reaches the traps while the test runs, and in a
            # process group of its own, which the signal is passed on to: what the test started
            # goes with it.
            DISPLAY=:$number setsid -w "$@" &
            test_pid=$!
            status=0
            wait "$test_pid" || status=$?
            test_pid=
            if ! kill -0 "$xvfb" 2>/dev/null; then
                echo "xvfb.sh: the X server on :$number ended before the test did" >&2
                cat "$dir/log" >&2
            fi
            exit $status
        fi
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
done
echo "xvfb.sh: no X server could be started" >&2
cat "$dir/log" >&2
exit 1
