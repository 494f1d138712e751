#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds eSpeak NG for Windows, once, from Debian's own source of eSpeak NG 1.51, with the
# MinGW-w64 cross compiler, into a cache beside Qt for Windows. Does nothing while that cache is
# complete. Reading aloud uses it where Windows has no Hungarian voice of its own.
#   VENDRIX_ESPEAK_WIN   where it goes (default ~/.cache/vendrix/espeak-ng-1.51-mingw)
# What it leaves there: the library as a static archive (lib/libespeak-ng.a) with its headers
# (include/espeak-ng/), the data Hungarian needs (espeak-ng-data/) and the licence texts
# (licenses/). The program synthesises into memory and plays the samples itself, so eSpeak NG is
# built without an audio back end, and without the Klatt, speechPlayer and MBROLA voices, sonic
# and its asynchronous mode, none of which the Hungarian voice uses.
set -euo pipefail

CACHE_ROOT=${XDG_CACHE_HOME:-$HOME/.cache}/vendrix
OUT=${VENDRIX_ESPEAK_WIN:-$CACHE_ROOT/espeak-ng-1.51-mingw}
WORK=$OUT-work
LOG=$OUT-build.log
N="nice -n 19"

if [ -f "$OUT/.vendrix-complete" ]; then
    echo "eSpeak NG for Windows: using the cached build in $OUT"
    exit 0
fi

. "$(dirname "$0")/debian-source.sh"

# The data is compiled by Debian's own eSpeak NG, which must be the same version: the cross-built
# one is a Windows program.
version=$(espeak-ng --version 2>/dev/null | sed -n 's/^eSpeak NG text-to-speech: \([0-9.]*\).*/\1/p')
if [ "$version" != 1.51 ]; then
    echo "eSpeak NG for Windows: Debian's espeak-ng 1.51 is needed to compile its data" \
        "(found: ${version:-none}; tools/install-deps.sh windows installs it)" >&2
    exit 1
fi

rm -rf "$WORK"
mkdir -p "$WORK"
echo "eSpeak NG for Windows: building into $OUT (a minute or two; log: $LOG)"
exec > >(tee "$LOG") 2>&1

# Debian's own source package.
debian_source espeak-ng "$WORK"
src=$(find "$WORK" -mindepth 1 -maxdepth 1 -type d -name 'espeak-ng-1.51*' | head -n 1)
[ -n "$src" ] || { echo "apt-get source espeak-ng gave no espeak-ng-1.51 folder" >&2; exit 1; }

# The library alone: its command-line program and the data rules of its build are not needed.
(cd "$src" && $N ./autogen.sh)
(cd "$src" && $N ./configure --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
    --disable-shared --enable-static --without-pcaudiolib --without-klatt --without-speechplayer \
    --without-mbrola --without-sonic --without-async)
$N make -C "$src" -j"${JOBS:-$(nproc)}" src/libespeak-ng.la

# Hungarian's data, from the source's phoneme tables and dictionary sources. The phoneme tables
# are one set for every language.
(cd "$src" && ESPEAK_DATA_PATH=$src $N espeak-ng --compile-intonations)
(cd "$src" && ESPEAK_DATA_PATH=$src $N espeak-ng --compile-phonemes)
(cd "$src/dictsource" && ESPEAK_DATA_PATH=$src $N espeak-ng --compile=hu)

rm -rf "$OUT"
mkdir -p "$OUT/lib" "$OUT/include/espeak-ng" "$OUT/espeak-ng-data/lang/urj" "$OUT/licenses"
cp "$src/src/.libs/libespeak-ng.a" "$OUT/lib/"
cp "$src"/src/include/espeak-ng/{speak_lib.h,espeak_ng.h,encoding.h} "$OUT/include/espeak-ng/"
for f in phontab phonindex phondata intonations hu_dict; do
    cp "$src/espeak-ng-data/$f" "$OUT/espeak-ng-data/"
done
cp "$src/espeak-ng-data/lang/urj/hu" "$OUT/espeak-ng-data/lang/urj/"
# The library's licence is the program's own (GPL-3.0-or-later); Debian's copyright file names
# every holder and the few parts under other terms; the Unicode tables come with their own.
cp "$src/debian/copyright" "$OUT/licenses/eSpeak-NG-copyright.txt"
cp "$src/COPYING.UCD" "$OUT/licenses/eSpeak-NG-Unicode-data.txt"
# The exact Debian source it was built from, for the credits and the licence's source offer.
basename "$(ls "$WORK"/espeak-ng_*.dsc)" .dsc >"$OUT/source-version"
touch "$OUT/.vendrix-complete"
rm -rf "$WORK"
echo "eSpeak NG for Windows: ready in $OUT"
