#!/bin/sh

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command under a private Xvfb:
#   xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
# Xvfb itself takes the first free display and says which (-displayfd), so tests started side by
# side never race for one, as xvfb-run -a can; the command starts once the server is ready.
set -eu
size=$1
shift
dir=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
# The server is taken once a client can talk to it; on a busy machine one that named its display
# and then could not be reached was seen once, so a server that does not answer is replaced.
for attempt in 1 2 3; do
    rm -f "$dir/display"
    mkfifo "$dir/display"
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
    xvfb=$!
    number=
    read -r number <"$dir/display" || number=
    if [ -n "$number" ]; then
        for _ in $(seq 50); do
            xdpyinfo -display ":$number" >/dev/null 2>&1 && break 2
            kill -0 "$xvfb" 2>/dev/null || break
            sleep 0.2
        done
    fi
    echo "xvfb.sh: attempt $attempt: no X server answered${number:+ on :$number}" >&2
    cat "$dir/log" >&2
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
    [ "$attempt" -lt 3 ] || exit 1
done
status=0
DISPLAY=:$number "$@" || status=$?
exit $status
