#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package as a family gets it: lintian finds no error and no warning; in a fresh minimal
# Debian 12 (mmdebstrap, from this machine's own apt sources) `apt install ./vendrix_*.deb`
# brings only what running needs, no compiler and no development package; a normal user starts
# the program as the menu does, opens and closes a drill on Xvfb and leaves it, with the settings
# file in the user's ~/.config/vendrix/ (tools/deb/session.sh); `apt purge vendrix` then takes
# away the package's files and leaves the user's file.
#
# The base system is kept as ~/.cache/vendrix/debian12-base.tar and made again only when it is
# missing. The test system is unpacked into build-deb/deb-test/root and removed afterwards;
# logs, the screenshots (PNG) and the settings file found are left in build-deb/deb-test/.
# Runs as root (through sudo otherwise), in a mount namespace of its own, so the test system's
# mounts go away with it however the test ends.
#
# Usage: tools/deb/test.sh   (after tools/deb/build.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."

cache=${VENDRIX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vendrix}
if [ "$(id -u)" -ne 0 ]; then
    exec sudo env VENDRIX_CACHE="$cache" "$0" "$@"
fi
if [ -z "${VENDRIX_DEB_TEST_NS:-}" ]; then
    exec env VENDRIX_DEB_TEST_NS=1 VENDRIX_CACHE="$cache" unshare --mount --propagation private -- "$0" "$@"
fi

version=$(dpkg-parsechangelog -S Version)
deb_name=vendrix_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
deb=build-deb/$deb_name
base=$cache/debian12-base.tar
work=build-deb/deb-test
root=$work/root
user=kid
[ -f "$deb" ] || { echo "deb-test: no $deb: run make deb first" >&2; exit 1; }

phase_started=$SECONDS
phase() {
    echo "deb-test: $* ($((SECONDS - phase_started)) s so far)"
}
fail() {
    echo "deb-test: FAIL: $*" >&2
    exit 1
}

unmount_root() {
    local m
    # Deepest first.
    for m in $(awk -v r="$(realpath -m "$root")" '$2 == r || index($2, r "/") == 1 { print $2 }' \
        /proc/self/mounts | sort -r); do
        umount -l "$m" || true
    done
}
cleanup() {
    unmount_root
    if [ -d "$root/srv/out" ]; then
        cp -a "$root/srv/out/." "$work/" || true
    fi
    rm -rf --one-file-system "$root"
    # Started through sudo: what is left stays the developer's.
    if [ -n "${SUDO_UID:-}" ]; then
        chown -R "$SUDO_UID:$SUDO_GID" "$work" || true
        [ ! -f "$base" ] || chown "$SUDO_UID:$SUDO_GID" "$cache" "$base" || true
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# ---- lintian: no error, no warning (informational tags are listed, not failed on) ----
phase "lintian $deb"
lintian --info --display-info --fail-on error,warning "$deb" 2>&1 | grep -v '^running with root privileges' ||
    [ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian found errors or warnings"

# The menu entry and the AppStream data as the package installs them.
phase "validating the package's menu entry and AppStream data"
unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/hu.vendrix.Vendrix.desktop" ||
    fail "desktop-file-validate"
grep -qx 'Exec=vendrix' "$unpacked/usr/share/applications/hu.vendrix.Vendrix.desktop" ||
    fail "the menu entry does not start vendrix by name"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/hu.vendrix.Vendrix.metainfo.xml" ||
    fail "appstreamcli validate"
rm -rf "$unpacked"

# ---- the base system, made once ----
if [ ! -s "$base" ]; then
    phase "making the base system $base with mmdebstrap"
    mkdir -p "$cache"
    sources=()
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -s "$f" ] && grep -qv '^\s*\(#\|$\)' "$f" && sources+=("$f")
    done
    [ ${#sources[@]} -gt 0 ] || fail "this machine has no apt sources to build the test system from"
    # passwd for useradd; the rest is Debian's essential set and apt. Snapshots' Release files may
    # have expired, which this machine's apt is told to accept too.
    mmdebstrap --mode=root --variant=apt --include=passwd \
        --aptopt='Acquire::Check-Valid-Until "false"' \
        bookworm "$cache/debian12-base.part.tar" "${sources[@]}" >"$cache/debian12-base.log" 2>&1 || {
        tail -n 30 "$cache/debian12-base.log"
        rm -f "$cache/debian12-base.part.tar"
        fail "mmdebstrap failed, see $cache/debian12-base.log"
    }
    mv "$cache/debian12-base.part.tar" "$base"
else
    phase "using the cached base system $base"
fi

# ---- the test system ----
unmount_root
rm -rf --one-file-system "$work"
mkdir -p "$root"
tar -xf "$base" -C "$root"
[ -f /etc/resolv.conf ] && cp -L /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/srv/out"
cp "$deb" "$root/srv/"
cp tools/deb/session.sh "$root/srv/"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
mount -t tmpfs -o mode=755 tmpfs "$root/run"

in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
installed() { in_root dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort; }

phase "apt-get update in the test system"
in_root apt-get -qq update >"$root/srv/out/apt-update.log" 2>&1 || {
    cat "$root/srv/out/apt-update.log"
    fail "apt-get update"
}
installed >"$root/srv/out/packages-before.txt"

# ---- the package, as a family installs it ----
phase "apt install ./$deb_name"
in_root sh -c "cd /srv && apt-get install -y ./$deb_name" >"$root/srv/out/apt-install.log" 2>&1 || {
    tail -n 30 "$root/srv/out/apt-install.log"
    fail "apt install ./$deb_name"
}
installed >"$root/srv/out/packages-after.txt"
comm -13 "$root/srv/out/packages-before.txt" "$root/srv/out/packages-after.txt" >"$root/srv/out/packages-added.txt"
echo "deb-test: the package brought $(($(wc -l <"$root/srv/out/packages-added.txt") - 1)) other packages (packages-added.txt)"
building=$(grep -E -- '-dev$|^(gcc|g\+\+|cpp|clang|c\+\+)(-[0-9.]+)?$|^(binutils|build-essential|make|cmake|ninja-build|dpkg-dev|debhelper)$' \
    "$root/srv/out/packages-added.txt" || true)
[ -z "$building" ] || fail "installing the package brought build tools: $(echo "$building" | paste -sd' ')"

in_root dpkg-query -L vendrix | sort >"$root/srv/out/package-files.txt"
for f in /usr/bin/vendrix /usr/share/applications/hu.vendrix.Vendrix.desktop \
    /usr/share/metainfo/hu.vendrix.Vendrix.metainfo.xml /usr/share/man/man1/vendrix.1.gz \
    /usr/share/icons/hicolor/scalable/apps/hu.vendrix.Vendrix.svg \
    /usr/share/icons/hicolor/48x48/apps/hu.vendrix.Vendrix.png /usr/share/doc/vendrix/copyright; do
    [ -f "$root$f" ] || fail "$f was not installed"
done

# ---- the test tools, only now ----
phase "installing Xvfb, xdotool and the X utilities"
in_root apt-get install -y --no-install-recommends xvfb xdotool x11-utils x11-apps \
    >"$root/srv/out/apt-tools.log" 2>&1 || {
    tail -n 30 "$root/srv/out/apt-tools.log"
    fail "installing the test tools"
}
in_root useradd --create-home --shell /bin/bash "$user"

# ---- a child's session ----
phase "the session of $user on Xvfb"
unshare --net -- chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 \
    /bin/bash /srv/session.sh "$user" /srv/out 2>&1 | tee "$root/srv/out/session.log" ||
    [ "${PIPESTATUS[0]}" -eq 0 ] || {
    echo "deb-test: the program's output:"
    cat "$root/srv/out/vendrix.log" 2>/dev/null || true
    for x in "$root"/srv/out/*.xwd; do [ -f "$x" ] && convert "xwd:$x" "${x%.xwd}.png"; done
    fail "the session failed; screenshots and logs in $work/"
}
for x in "$root"/srv/out/*.xwd; do
    convert "xwd:$x" "${x%.xwd}.png" && rm -f "$x"
done
ini_sum=$(md5sum <"$root/home/$user/.config/vendrix/vendrix.ini")

# ---- purge ----
phase "apt purge vendrix"
in_root apt-get purge -y vendrix >"$root/srv/out/apt-purge.log" 2>&1 || {
    tail -n 30 "$root/srv/out/apt-purge.log"
    fail "apt purge vendrix"
}
# Not installed, and no configuration kept ("rc"): the second letter of dpkg's status says so.
status=$(in_root dpkg-query -W -f '${db:Status-Abbrev}' vendrix 2>/dev/null || true)
case "${status:1:1}" in
    "" | n) ;;
    *) fail "dpkg still lists vendrix after the purge: $status" ;;
esac
while IFS= read -r f; do
    if [ -L "$root$f" ] || [ -f "$root$f" ]; then
        fail "left after the purge: $f"
    elif [ -d "$root$f" ] && [ -z "$(ls -A "$root$f")" ] && ! in_root dpkg-query -S "$f" >/dev/null 2>&1; then
        fail "an empty folder left after the purge: $f"
    fi
done <"$root/srv/out/package-files.txt"
[ -f "$root/home/$user/.config/vendrix/vendrix.ini" ] || fail "the purge took the user's settings file"
[ "$(md5sum <"$root/home/$user/.config/vendrix/vendrix.ini")" = "$ini_sum" ] ||
    fail "the purge changed the user's settings file"

phase "PASS: installed, used by $user and purged; screenshots in $work/"
