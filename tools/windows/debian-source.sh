# SPDX-FileCopyrightText: 2027 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that build for Windows from Debian's own sources.

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Fetches Debian's source package PACKAGE into the folder DIR, through a deb-src entry of its own
# that is taken away again (and the package lists brought back to what they were), so apt's
# configuration is left as found, also when the fetch fails.
debian_source() { # PACKAGE DIR
    local srclist=/etc/apt/sources.list.d/vendrix-$1-source.sources status=0
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            as_root tee "$srclist" >/dev/null
    else
        srclist=${srclist%.sources}.list
        grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            as_root tee "$srclist" >/dev/null
    fi
    # shellcheck disable=SC2064 # the entry's name is known now
    trap "as_root rm -f '$srclist'; as_root apt-get update -qq || true" EXIT
    as_root apt-get update -qq && (cd "$2" && nice -n 19 apt-get source -qq "$1") || status=$?
    as_root rm -f "$srclist"
    as_root apt-get update -qq || true
    trap - EXIT
    return $status
}
