#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The installation for one user, into a temporary prefix whose path holds a blank: the files land
# where the desktop looks for them, the menu entry and the AppStream data validate, the installed
# program starts, and the removal takes away exactly what was installed, the settings file aside.
#
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$1
source=$2
id=hu.vendrix.Vendrix
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree # nothing but the installations
mkdir -p "$tree/a home"
prefix="$tree/a home/.local"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

install_to() { cmake --install "$build" --prefix "$1" >"$work/install.log" || {
    cat "$work/install.log"
    fail "cmake --install into $1"
}; }
uninstall_from() { cmake -DPREFIX="$1" -P "$source/cmake/uninstall.cmake" >"$work/uninstall.log"; }
left_under() { (cd "$tree" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' '); }

# Installed twice over: the second run must still know which folders the first one made.
install_to "$prefix"
install_to "$prefix"

expected=(
    opt/vendrix/vendrix
    opt/vendrix/install-manifest.txt
    bin/vendrix
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
)
for size in 16 24 32 48 64 128 256; do
    png=share/icons/hicolor/${size}x$size/apps/$id.png
    expected+=("$png")
    file "$prefix/$png" | grep -q "PNG image data, $size x $size," || fail "$png is not $size x $size"
done
for f in "${expected[@]}"; do
    [ -e "$prefix/$f" ] || fail "$f was not installed"
done
[ -x "$prefix/opt/vendrix/vendrix" ] || fail "the program is not executable"

desktop_file="$prefix/share/applications/$id.desktop"
desktop-file-validate "$desktop_file" || fail "desktop-file-validate"
grep -qx "Exec=\"$prefix/opt/vendrix/vendrix\"" "$desktop_file" ||
    fail "Exec does not start the installed program: $(grep ^Exec= "$desktop_file")"
# The second action of the entry starts it reading aloud.
sed -n '/^\[Desktop Action felolvasas\]$/,$p' "$desktop_file" >"$work/action"
grep -qx 'Name=Vendrix felolvasással' "$work/action" &&
    grep -qx "Exec=\"$prefix/opt/vendrix/vendrix\" --felolvasas" "$work/action" ||
    fail "no action that starts the program reading aloud: $(cat "$work/action")"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/as.log" || {
    cat "$work/as.log"
    fail "appstreamcli validate"
}

# Started by the command in bin/: it finds its libraries and Qt's plugins, and Qt reads its
# options before the program answers.
out=$(cd "$work" && timeout 60 "$prefix/bin/vendrix" -platform offscreen --version) ||
    fail "the installed program did not start: $out"
[ "$out" = "Vendrix 1.0" ] || fail "the installed program answered: $out"

uninstall_from "$prefix"
[ "$(left_under)" = "./a home " ] || fail "left after uninstalling: $(left_under)"

# The settings file the program wrote beside itself is the user's: it stays, with its folder.
install_to "$prefix"
echo "[Beallitasok]" >"$prefix/opt/vendrix/vendrix.ini"
uninstall_from "$prefix"
[ "$(left_under)" = "./a home ./a home/.local ./a home/.local/opt ./a home/.local/opt/vendrix ./a home/.local/opt/vendrix/vendrix.ini " ] ||
    fail "expected only the settings file to stay, left: $(left_under)"
rm -rf "$tree/a home"

# Staged with DESTDIR: the files go under the stage, the menu entry points into the prefix.
DESTDIR="$tree/stage" install_to /home/someone/.local
grep -qx 'Exec=/home/someone/.local/opt/vendrix/vendrix' \
    "$tree/stage/home/someone/.local/share/applications/$id.desktop" || fail "Exec with DESTDIR"
uninstall_from "$tree/stage/home/someone/.local"
[ "$(left_under)" = "./stage ./stage/home ./stage/home/someone " ] ||
    fail "left after uninstalling the staged copy: $(left_under)"
echo "PASS"
