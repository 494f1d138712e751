#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need, only when some are missing.
set -euo pipefail

packages=(
    cmake g++ make ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins qt6-image-formats-plugins libpulse-dev
    libqt6svg6 fonts-liberation
    libxcb1-dev
    xvfb xauth x11-utils openbox xdotool locales
    pulseaudio pulseaudio-utils
    dbus at-spi2-core python3-gi gir1.2-atspi-2.0 speech-dispatcher
    libbenchmark-dev
    clang-14 libclang-rt-14-dev
    appstream desktop-file-utils file
)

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
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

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
