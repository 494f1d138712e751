#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Debian package's own data agrees with the sources': debian/copyright gives every file the
licence and the copyright lines that the REUSE data gives it (SPDX headers and .reuse/dep5, as
`reuse spdx` reports them), each licence it names has its text or Debian's copy of it, and
debian/changelog's version is the program's.

Usage: deb_metadata_test.py SOURCE_DIR PROGRAM_VERSION [REUSE]
"""

import fnmatch
import os
import re
import subprocess
import sys

# Spelt in two, so that REUSE does not take this line for a statement of its own.
TAG = "SPDX-" + "FileCopyrightText:"
COMMON_LICENSES = {"GPL-3.0-or-later": "GPL-3", "CC0-1.0": "CC0-1.0"}


def paragraphs(text):
    """deb822 paragraphs as dicts of field name to its lines (first line first)."""
    result, current, last = [], {}, None
    for line in text.splitlines():
        if not line.strip():
            if current:
                result.append(current)
            current, last = {}, None
        elif line.startswith("#"):
            continue
        elif line[0] in " \t":
            current[last].append(line.strip())
        else:
            name, _, value = line.partition(":")
            last = name.strip()
            current[last] = [value.strip()] if value.strip() else []
    if current:
        result.append(current)
    return result


def covered_years(statement):
    """The years and the holder of "2026, 2027-2029 holder" as ({2026, ..., 2029}, "holder").
    A leading "Copyright", "(C)" or "\u00a9", as a notice in a file writes it, is no part of either."""
    statement = re.sub(r"^(?:\s*(?:Copyright|\([Cc]\)|\u00a9))+\s*", "", statement)
    m = re.match(r"^((?:\d{4}(?:\s*-\s*\d{4})?\s*,?\s*)*)(.*)$", statement.strip())
    years = set()
    for first, last in re.findall(r"(\d{4})(?:\s*-\s*(\d{4}))?", m.group(1)):
        years.update(range(int(first), int(last or first) + 1))
    return years, " ".join(m.group(2).split())


def reuse_files(source, reuse):
    """Each file's licences and copyright lines, as REUSE sees them."""
    out = subprocess.run([reuse, "--root", source, "spdx"], check=True, capture_output=True,
                         text=True).stdout
    files, name = {}, None
    for block in out.split("\n\n"):
        m = re.search(r"^FileName: \./(.+)$", block, re.M)
        if not m:
            continue
        name = m.group(1)
        licences = set(re.findall(r"^LicenseInfoInFile: (.+)$", block, re.M))
        c = re.search(r"^FileCopyrightText: <text>(.*?)</text>", block, re.M | re.S)
        lines = set()
        for line in (c.group(1).splitlines() if c else []):
            line = line.strip()
            if line.startswith(TAG):
                line = line[len(TAG):].strip()
            if line:
                lines.add(" ".join(line.split()))
        files[name] = (licences, lines)
    return files


def main():
    source, version = sys.argv[1], sys.argv[2]
    reuse = sys.argv[3] if len(sys.argv) > 3 else "reuse"
    failures = []

    with open(os.path.join(source, "debian/copyright"), encoding="utf-8") as f:
        paras = paragraphs(f.read())
    header, rest = paras[0], paras[1:]
    if header.get("Format") != ["https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"]:
        failures.append(f"debian/copyright: not the machine-readable format: {header.get('Format')}")
    stanzas = [p for p in rest if "Files" in p]
    texts = {p["License"][0]: p["License"][1:] for p in rest if "Files" not in p and "License" in p}

    used = set()
    for name, (licences, lines) in sorted(reuse_files(source, reuse).items()):
        match = None
        for stanza in stanzas:
            patterns = " ".join(stanza["Files"]).split()
            if any(fnmatch.fnmatchcase(name, p) for p in patterns):
                match = stanza  # the last one that matches counts
        if match is None:
            failures.append(f"{name}: no Files stanza in debian/copyright")
            continue
        expression = match["License"][0]
        used.add(expression)
        named = set(expression.split(" and "))
        if named != licences:
            failures.append(f"{name}: REUSE says {sorted(licences)}, debian/copyright {expression}")
        stated = [covered_years(c) for c in match["Copyright"]]
        for line in sorted(lines):
            years, holder = covered_years(line)
            if not any(holder == h and years <= y for y, h in stated):
                failures.append(f"{name}: copyright '{line}' is not in debian/copyright")

    for expression in sorted(used):
        for licence in expression.split(" and "):
            if licence not in texts:
                failures.append(f"debian/copyright: no License paragraph for {licence}")
            elif licence in COMMON_LICENSES:
                path = "/usr/share/common-licenses/" + COMMON_LICENSES[licence]
                if path not in " ".join(texts[licence]):
                    failures.append(f"debian/copyright: {licence} does not point to {path}")
            else:
                with open(os.path.join(source, "LICENSES", licence + ".txt"), encoding="utf-8") as f:
                    want = f.read().split()
                got = " ".join(l for l in texts[licence] if l != ".").split()
                if got != want:
                    failures.append(f"debian/copyright: the text of {licence} differs from LICENSES/")

    with open(os.path.join(source, "debian/changelog"), encoding="utf-8") as f:
        first = f.readline()
    m = re.match(r"^vendrix \(([^)]+)\) ", first)
    if not m or m.group(1) != version:
        failures.append(f"debian/changelog: version {m.group(1) if m else first!r}, the program {version}")

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
