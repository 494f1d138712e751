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
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
xvfb=$!
if ! read -r number <"$dir/display"; then
    cat "$dir/log" >&2
    exit 1
fi
status=0
DISPLAY=:$number "$@" || status=$?
exit $status
