# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the artwork scripts (sourced, not run): the Twemoji artwork they start from.
# Sets `work` (a scratch folder, removed on exit) and `svg` (the folder of Twemoji's SVG files).
#
# Usage: source tools/twemoji.sh SCRIPT_NAME TOOL...   (the tools the calling script needs)

twemoji=15.0.0 # pinned, so the artwork can be made again exactly

for tool in npm "${@:2}"; do
    command -v "$tool" >/dev/null || {
        echo "$1: $tool is missing" >&2
        exit 1
    }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
npm install --prefix "$work/npm" --no-save --no-audit --no-fund --loglevel=error \
    "@twemoji/svg@$twemoji" >/dev/null
svg=$work/npm/node_modules/@twemoji/svg
