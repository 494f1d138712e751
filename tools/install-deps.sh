#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages a command needs, only when some are missing.
#   tools/install-deps.sh        building and running the program (make run, make install)
#   tools/install-deps.sh test   also the test, benchmark and fuzzing tools (make test)
#   tools/install-deps.sh windows  the Windows build and its tests under Wine (make windows,
#                                  make windows-test); nothing of it is needed for the others
#   tools/install-deps.sh deb    the Debian package and its test (make deb, make deb-test)
# A parent's install gets no test tools and never a sound server: Debian's desktops bring their
# own, and PulseAudio's daemon would clash with PipeWire's at the next login.
set -euo pipefail

run_packages=(
    cmake g++ make ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins qt6-image-formats-plugins libqt6svg6
    # Qt's Wayland platform, for a desktop without Xwayland
    qt6-wayland
    libpulse-dev libxcb1-dev libxcb-ewmh-dev libspeechd-dev
    fonts-liberation fonts-dejavu-core
    # reading aloud (vendrix --felolvasas): the speech server and its Hungarian voice
    speech-dispatcher speech-dispatcher-espeak-ng
)
test_packages=(
    xvfb xauth x11-utils x11-xkb-utils openbox mutter xdotool locales
    # a Wayland compositor without X, to start the program on Wayland alone
    weston
    pulseaudio pulseaudio-utils orca
    dbus at-spi2-core python3-gi gir1.2-atspi-2.0 qt6-gtk-platformtheme
    libbenchmark-dev
    clang-14 libclang-rt-14-dev
    appstream desktop-file-utils file reuse
    # load beside the suite, to see that its waits hold on a busy machine
    stress-ng
)

# The MinGW-w64 cross compiler (posix threads), Debian's own Qt for moc, rcc and uic, dpkg-dev to
# unpack Qt's source package, rsvg-convert for the skins' pictures, NSIS for the installer, wixl
# and msitools for the MSI package (and to read its tables back); Wine, Xvfb, xdotool and
# ImageMagick's import to run and photograph the program under Wine.
# eSpeak NG for Windows: autotools for its build, Debian's own espeak-ng to compile its data.
# Its sound under Wine: a private PulseAudio server, Wine's client of it, parec and sox.
windows_packages=(
    cmake ninja-build make qt6-base-dev qt6-base-dev-tools dpkg-dev python3
    mingw-w64 gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix
    librsvg2-bin nsis wixl msitools zip fonts-dejavu-core
    autoconf automake libtool espeak-ng
    wine wine64 fonts-wine fonts-liberation xvfb xauth x11-utils x11-xkb-utils xdotool imagemagick
    pulseaudio pulseaudio-utils libpulse0 sox
)

# The Debian package (make deb): debhelper and the build dependencies in debian/control; its test
# (make deb-test): lintian and the desktop-file and AppStream validators, mmdebstrap for the
# fresh test system, ImageMagick for the screenshots.
deb_packages=(
    debhelper dpkg-dev cmake ninja-build pkg-config g++ make
    qt6-base-dev libpulse-dev libspeechd-dev libxcb1-dev libxcb-ewmh-dev
    lintian desktop-file-utils appstream mmdebstrap imagemagick
)

case "${1:-run}" in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    windows) packages=("${windows_packages[@]}") ;;
    deb) packages=("${deb_packages[@]}") ;;
    *) echo "usage: $0 [run|test|windows|deb]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get -o DPkg::Lock::Timeout=900 update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "${1:-run}" = test ] || exit 0

# One test reads numbers under a Hungarian locale.
if ! locale -a 2>/dev/null | grep -qi '^hu_HU\.utf-\?8$'; then
    echo "Generating the hu_HU.UTF-8 locale"
    if [ -f /etc/locale.gen ] && grep -q 'hu_HU.UTF-8' /etc/locale.gen; then
        as_root sed -i 's/^# *\(hu_HU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    else
        echo 'hu_HU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    fi
    as_root locale-gen >/dev/null
fi
