#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the seed corpus of the two fuzzers: corpus/inifile and corpus/decimal.

A decimal seed is the field's text itself. An inifile seed is a settings file followed by the
operations fuzz_inifile.cpp draws with FuzzedDataProvider: names and free values as strings from
the front (ended by a backslash and one other byte), choices as integers from the back, and the
file's length in the last byte or two. Run it again after changing the seeds below.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent


class Seed:
    def __init__(self, text: bytes):
        self.text = text
        self.front = b""  # strings, in the order they are consumed
        self.back = []  # (value, byte count) in the order they are consumed

    def integer(self, value: int, size: int):
        self.back.append((value, size))

    def string(self, s: bytes):
        self.front += s.replace(b"\\", b"\\\\") + b"\\;"

    def name(self, s: bytes):
        self.integer(2, 1)  # a free string rather than a name of the file or the pool
        self.string(s)

    def write(self, section: bytes, key: bytes, value: bytes):
        self.name(section)
        self.name(key)
        self.integer(1, 1)  # a write
        self.integer(3, 1)  # a free value
        self.string(value)
        return self

    def read(self, section: bytes, key: bytes, fallback: int = 9):
        self.name(section)
        self.name(key)
        self.integer(0, 1)  # a read
        self.integer((fallback + 2**31) % 2**32, 4)
        return self

    def encode(self) -> bytes:
        back = b""
        for value, size in self.back:
            # Consumed from the end, most significant byte first.
            back = value.to_bytes(size, "little") + back
        body = self.text + self.front + back
        # The length's own bytes: as many as the whole input's size needs.
        for width in (1, 2, 3):
            total = len(body) + width
            if total < 256**width:
                break
        return body + len(self.text).to_bytes(width, "little")


INI = {
    "case-of-names": Seed(b"[Sec]\nKey=Val\n").read(b"SEC", b"key").write(b"sec", b"KEY", b"w"),
    "blanks-around": Seed(b"[ Sec ]\n Key = Val \n").read(b"Sec", b"Key").write(b"Sec", b"Key", b"x"),
    "first-duplicate": Seed(b"[S]\nK=1\nK=2\n[S]\nK=3\n").read(b"S", b"K").write(b"S", b"K", b"4"),
    "comments": Seed(b"[S]\n ;K=1\nL=a;b\n#x=1\n").read(b"S", b"K").read(b"S", b"L")
    .write(b"S", b"K", b"5"),
    "hex-values": Seed(b"[S]\nA=0x1A\nB=0X1a\nC=$1A\nD=$FFFFFFFF\nE=0x100000000\n")
    .read(b"S", b"A").read(b"S", b"B").read(b"S", b"C").read(b"S", b"D").read(b"S", b"E"),
    "integers": Seed(b"[S]\nA=2147483648\nB=12abc\nC=\nD=-2147483648\nE=+7\nF=00000000042\n")
    .read(b"S", b"A").read(b"S", b"B").read(b"S", b"C").read(b"S", b"D").read(b"S", b"E")
    .read(b"S", b"F"),
    "booleans": Seed(b"[S]\nA=2\nB=-1\nC=true\nD=0\n").read(b"S", b"A", 0).read(b"S", b"C", 1)
    .read(b"S", b"D", 1),
    "empty-file": Seed(b"").write(b"S", b"K", b"1").write(b"S", b"N", b"-3"),
    "new-section-last": Seed(b"[A1]\nk1=s1\n[A2]\nk4=s4\n").write(b"A3", b"k5", b"s5"),
    "comment-kept": Seed(b";c0\n[S]\n;c1\nb=v\n").write(b"S", b"b", b"w").write(b"S", b"z", b"1"),
    "no-final-end": Seed(b"[Sec]\nKey=v").write(b"SEC", b"KEY", b"w"),
    "blank-ends-section": Seed(b"[A]\nx=1\n\n[B]\ny=2\n").write(b"A", b"z", b"3"),
    "crlf": Seed(b"[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n").write(b"A", b"z", b"3").write(b"C", b"q", b"4"),
    "cr-only": Seed(b"[A]\rx=1\r\r[B]\ry=2").write(b"A", b"z", b"3").write(b"B", b"y", b"5"),
    "mixed-ends": Seed(b"[S]\rx=1\n\n[T]\r\nu=1\r").write(b"S", b"y", b"2").write(b"T", b"v", b"3"),
    "header-without-end": Seed(b"[A]\nx=1\n[B]").write(b"B", b"k", b"v"),
    "header-unclosed": Seed(b"[A\nx=1\n[ B ] tail\ny=2\n").read(b"A", b"x").write(b"B", b"y", b"7"),
    "keys-above-sections": Seed(b"k=top\n[S]\nk=in\n").read(b"S", b"k").write(b"S", b"k", b"x"),
    "settings-like": Seed(b"[Osszeadas]\nTol=0\nIg=10\nSzin=Aluminium\n\n[Szorzas]\nTablak=1023\n")
    .read(b"osszeadas", b"ig").write(b"Szorzas", b"Tablak", b"7").write(b"Ablak", b"Szin", b"Smoky"),
    "nul-and-binary": Seed(b"[S]\nK=a\x00b\n\xff\xfe[\x00]\n=\n=x\n").read(b"S", b"K")
    .write(b"S", b"L", b"1"),
}

LDBL_MAX_ISH = b"1" + b"0" * 4932  # just under the largest extended number
DECIMAL = {
    "zero": b"0",
    "empty": b"",
    "point-five": b".5",
    "five-point": b"5.",
    "one-tenth": b"0.1",
    "trailing-zeros": b"1.500000",
    "fifteen-digits": b"12345678.9012345",
    "halfway-beyond-64-bits": b"18446744073709551617",
    "long-fraction": b"0.1234567890123456789012345678901",
    "lone-point": b".",
    "two-points": b"1.2.3",
    "comma": b"1,5",
    "sign": b"-1",
    "exponent": b"1e5",
    "hex": b"0x1A",
    "blank": b" 1",
    "near-max": LDBL_MAX_ISH,
    "beyond-max": b"2" + b"0" * 4932,
    "below-min-normal": b"0." + b"0" * 4931 + b"1",
}


def main():
    for name, seeds in (("inifile", {k: v.encode() for k, v in INI.items()}), ("decimal", DECIMAL)):
        out = HERE / "corpus" / name
        # Inputs the fuzzers once failed on (crash-*) stay beside the seeds.
        out.mkdir(parents=True, exist_ok=True)
        for seed, data in seeds.items():
            (out / seed).write_bytes(data)


if __name__ == "__main__":
    main()
