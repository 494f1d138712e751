#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the nine counting pictures (resources/pictures/<NAME>.ico, 16 to 128 pixels each) and the
# About picture (resources/about.jpg, 164 x 210) from Twemoji artwork (graphics CC-BY 4.0, credited
# in the README). Needs, at tool time only: npm, rsvg-convert (librsvg2-bin), ImageMagick, python3.
#
# Usage: tools/make_pictures.sh [output folder]   (default: the resources folder)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../resources}
source "$here/twemoji.sh" make_pictures.sh rsvg-convert convert python3

# render CODEPOINT SIZE FILE: one emoji as an RGBA PNG of SIZE x SIZE pixels.
render() {
    rsvg-convert --width "$2" --height "$2" --keep-aspect-ratio --format png \
        --output "$3" "$svg/$1.svg"
}

# Counting pictures: the resource name and the emoji it shows.
pictures=(
    ALMA:1f34e       # red apple
    BANAN:1f34c      # banana
    HAMBURGER:1f354  # hamburger
    JEEP:1f699       # recreational vehicle, an off-road car
    KOCSI:1f697      # automobile
    MEDVE:1f43b      # bear face
    PARADICSOM:1f345 # tomato
    SZOLO:1f347      # grapes
    VONAT:1f682      # steam locomotive
)
mkdir -p "$out/pictures"
for entry in "${pictures[@]}"; do
    name=${entry%%:*}
    code=${entry#*:}
    pngs=()
    for size in 16 24 32 48 64 128; do
        render "$code" "$size" "$work/$name-$size.png"
        pngs+=("$work/$name-$size.png")
    done
    python3 "$here/pack_ico.py" "$out/pictures/$name.ico" "${pngs[@]}"
    echo "pictures/$name.ico"
done

# About picture: a sunny sky-to-sunshine gradient with soft bubbles and school things on it.
# place CODEPOINT SIZE ANGLE X Y: one figure with a soft shadow, centred at X, Y.
layers=()
place() {
    local png=$work/fig-$1-$2.png placed=$work/placed-${#layers[@]}.png w h
    render "$1" "$2" "$png"
    convert "$png" -background none -rotate "$3" \
        \( +clone -background '#3a2a6a' -shadow 35x2+2+3 \) +swap -background none \
        -layers merge +repage "$placed"
    read -r w h < <(identify -format '%w %h\n' "$placed")
    layers+=("$placed" -geometry "+$(($4 - w / 2))+$(($5 - h / 2))" -composite)
}

convert -size 164x105 gradient:'#4cb8f5'-'#b7a6ff' \
    -size 164x105 gradient:'#b7a6ff'-'#ffd45c' -append "$work/ground.png"
bubbles=()
for circle in "20,40 6" "140,30 9" "132,120 5" "30,150 7" "150,190 8" "80,100 4" "14,200 5"; do
    read -r centre radius <<<"$circle"
    x=${centre%,*}
    y=${centre#*,}
    bubbles+=(-draw "circle $x,$y $((x + radius)),$y")
done
convert "$work/ground.png" -fill '#ffffff55' -stroke none "${bubbles[@]}" "$work/ground.png"

place 1f308 70 0 94 42     # rainbow
place 2b50 26 -12 24 20    # star
place 2728 24 0 144 92     # sparkles
place 1f9ee 80 -6 76 108   # abacus
place 270f 50 -24 34 166   # pencil
place 1f4cf 48 14 130 168  # ruler
place 1f522 36 8 86 188    # numbers
convert "$work/ground.png" "${layers[@]}" -strip -quality 92 -sampling-factor 1x1 \
    "$out/about.jpg"
echo "about.jpg"
