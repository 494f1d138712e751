#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package the Debian way (dpkg-buildpackage, debhelper, debian/) from a copy of
# the sources in build-deb/vendrix-<version>/, so that nothing is written beside the source tree:
# build-deb/vendrix_<version>_amd64.deb, its debug symbols, .buildinfo and .changes land there.
# The copy holds the files git knows of or would add, as they are in the work tree.
#
# Usage: tools/deb/build.sh [OUTPUT_DIR]   (default build-deb; JOBS sets the parallel build)
set -euo pipefail
cd "$(dirname "$0")/../.."

out=${1:-build-deb}
version=$(dpkg-parsechangelog -S Version)
src=$out/vendrix-$version

rm -rf "$src"
mkdir -p "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Deleted but not yet committed files are left out.
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -cf - | tar -xf - -C "$src"
else
    tar --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$src"
fi
rm -f "$out"/vendrix_"$version"_* "$out"/vendrix-dbgsym_"$version"_*

echo "deb: building vendrix $version in $src"
(cd "$src" && DEB_BUILD_OPTIONS="parallel=${JOBS:-$(nproc)} ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -b -us -uc) >"$out/build.log" 2>&1 || {
    tail -n 25 "$out/build.log"
    echo "deb: the build failed, see $out/build.log" >&2
    exit 1
}
deb=$out/vendrix_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
[ -f "$deb" ] || { echo "deb: no $deb was made" >&2; exit 1; }
echo "deb: written $deb"
