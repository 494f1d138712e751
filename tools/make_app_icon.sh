#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the program's icon from the apple of the counting pictures (Twemoji artwork, CC-BY 4.0,
# credited in the README): the apple on a rounded sky-coloured tile with a plus badge.
# Writes resources/icons/vendrix.svg and resources/icons/vendrix-<N>.png for N = 16 to 256.
# The two smallest sizes are drawn on their own pixel grid, so that the plus stays sharp there.
# Needs, at tool time only: npm, rsvg-convert (librsvg2-bin).
#
# Usage: tools/make_app_icon.sh [output folder]   (default: resources/icons)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../resources/icons}
# The same artwork as the counting pictures.
source "$here/twemoji.sh" make_app_icon.sh rsvg-convert
apple_svg=$svg/1f34e.svg

# apple X Y SIZE: the apple at X, Y, SIZE wide (Twemoji draws on 36 x 36). A transformed group
# rather than a nested <svg>, which Qt's SVG renderer (KDE's icons) does not draw.
apple() {
    printf '<g transform="translate(%s %s) scale(%s)">%s</g>\n' "$1" "$2" \
        "$(awk -v s="$3" 'BEGIN { print s / 36 }')" \
        "$(sed -e 's/^<svg[^>]*>//' -e 's#</svg>[[:space:]]*$##' "$apple_svg")"
}

sky='<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#4cb8f5"/><stop offset="1" stop-color="#7d6cf2"/>
</linearGradient></defs>'
badge=#ffd45c
plus=#5a3cc8

mkdir -p "$out"
cat >"$out/vendrix.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
$sky
<rect x="8" y="8" width="240" height="240" rx="56" fill="url(#sky)"/>
<ellipse cx="100" cy="222" rx="68" ry="12" fill="#2a1a6a" fill-opacity="0.25"/>
$(apple 20 76 154)
<circle cx="188" cy="74" r="46" fill="$badge"/>
<rect x="177" y="45" width="22" height="58" rx="5" fill="$plus"/>
<rect x="159" y="63" width="58" height="22" rx="5" fill="$plus"/>
</svg>
SVG

# small N TILE_RADIUS "APPLE_X APPLE_Y APPLE_SIZE" "BADGE_X BADGE_Y BADGE_R" "X Y W H" "X Y W H":
# a tile without margin or shadow, in pixels, with the plus as an upright and a crossing bar.
small() {
    local n=$1 r=$2 ax ay as bx by br
    read -r ax ay as <<<"$3"
    read -r bx by br <<<"$4"
    cat <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="$n" height="$n" viewBox="0 0 $n $n">
$sky
<rect width="$n" height="$n" rx="$r" fill="url(#sky)"/>
$(apple "$ax" "$ay" "$as")
<circle cx="$bx" cy="$by" r="$br" fill="$badge"/>
$(bar $5)
$(bar $6)
</svg>
SVG
}
bar() { printf '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' "$@" "$plus"; }
small 16 3.5 "0.5 3.5 12.5" "12 4 4" "11 2 2 4" "10 3 4 2" >"$work/16.svg"
small 24 5 "0.5 5 19" "17.5 6.5 6" "16 3 3 7" "14 5 7 3" >"$work/24.svg"

for size in 16 24 32 48 64 128 256; do
    src=$out/vendrix.svg
    [ -f "$work/$size.svg" ] && src=$work/$size.svg
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "$out/vendrix-$size.png" "$src"
    echo "icons/vendrix-$size.png"
done
echo "icons/vendrix.svg"
