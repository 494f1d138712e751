#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the nine sound cues to resources/sounds/<NAME>.wav.

Every cue is a short piece of music made by additive synthesis: each note is a sum of a few
partials with a soft raised-cosine attack, an exponential decay (upper partials fade faster, as
on a real instrument) and a raised-cosine release, so nothing clicks. The mix gets a short fade
at both ends and is scaled to a peak 3 dB below full scale (held tones a little lower, so that
all cues sound about equally loud). Output is mono, 44 100 Hz, 16-bit PCM.

Usage: tools/make_sounds.py [output folder]   (default: resources/sounds next to this folder)

The output is deterministic: the only randomness is a generator seeded with the cue's name.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 44100
PEAK = 10 ** (-3 / 20)  # -3 dBFS
# Smooth held tones reach a much higher average level than plucked ones at the same peak; capping
# the RMS level keeps the cues about equally loud.
LOUDEST_RMS = 10 ** (-12 / 20)
TAU = 2 * math.pi

# Timbres: (frequency ratio, amplitude, how much faster than the fundamental it decays).
MARIMBA = [(1, 1.0, 1.0), (2, 0.35, 2.0), (3, 0.12, 3.0), (4, 0.10, 4.5)]
BELL = [(1, 1.0, 1.0), (2.0, 0.30, 1.6), (2.76, 0.28, 2.6), (5.40, 0.10, 4.0)]
FLUTE = [(1, 1.0, 1.0), (2, 0.22, 1.2), (3, 0.08, 1.5)]
BRASS = [(1, 1.0, 1.0), (2, 0.55, 1.1), (3, 0.32, 1.3), (4, 0.16, 1.6), (5, 0.08, 2.0)]
CELESTA = [(1, 1.0, 1.0), (2, 0.18, 2.0), (3.0, 0.05, 3.0), (4.16, 0.06, 4.0)]


def semitone(note):
    """Frequency of a note name such as 'C5', 'F#4' or 'Bb3' (A4 = 440 Hz)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    steps = names[note[0]]
    rest = note[1:]
    if rest.startswith("#"):
        steps += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        steps -= 1
        rest = rest[1:]
    steps += (int(rest) - 4) * 12
    return 440.0 * 2 ** (steps / 12)


def raised_cosine(x):
    """0 → 1 over x in [0, 1], with zero slope at both ends."""
    if x <= 0:
        return 0.0
    if x >= 1:
        return 1.0
    return 0.5 - 0.5 * math.cos(math.pi * x)


class Cue:
    def __init__(self, name, seconds):
        self.name = name
        self.samples = [0.0] * int(round(seconds * RATE))
        self.random = random.Random("vendrix-" + name)

    def note(self, start, length, pitch, timbre, gain=1.0, attack=0.012, decay=0.5, release=0.06,
             vibrato=(0.0, 0.0), glide=None, brightness=None):
        """Adds one note.

        pitch: a note name or a frequency in Hz. glide: (target pitch, start, end) in seconds of
        the note, a smooth slide of the frequency. vibrato: (rate in Hz, depth in cents), eased in
        over the first fifth of the note. brightness: a function of the note's time that scales
        the partials above the fundamental (a "wah" when it rises and falls).
        """
        base = semitone(pitch) if isinstance(pitch, str) else float(pitch)
        target = None
        if glide:
            target = semitone(glide[0]) if isinstance(glide[0], str) else float(glide[0])
        first = int(start * RATE)
        count = min(int(length * RATE), len(self.samples) - first)
        rate, cents = vibrato
        phase = 0.0
        for i in range(count):
            t = i / RATE
            freq = base
            if target is not None:
                slide = raised_cosine((t - glide[1]) / (glide[2] - glide[1]))
                freq = base * (target / base) ** slide
            if cents:
                depth = cents * raised_cosine(t / (0.2 * length))
                freq *= 2 ** (depth * math.sin(TAU * rate * t) / 1200)
            phase += TAU * freq / RATE
            envelope = raised_cosine(t / attack) * raised_cosine((length - t) / release)
            bright = brightness(t) if brightness else 1.0
            value = 0.0
            for ratio, amp, faster in timbre:
                if freq * ratio > 16000:
                    continue  # keep every partial well below the Nyquist frequency
                level = amp * math.exp(-t * faster / decay)
                if ratio != 1:
                    level *= bright
                value += level * math.sin(ratio * phase)
            self.samples[first + i] += gain * envelope * value

    def finish(self):
        """Fades both ends, scales to the peak level and returns 16-bit samples."""
        n = len(self.samples)
        fade_in, fade_out = int(0.004 * RATE), int(0.030 * RATE)
        for i in range(fade_in):
            self.samples[i] *= raised_cosine(i / fade_in)
        for i in range(fade_out):
            self.samples[n - 1 - i] *= raised_cosine(i / fade_out)
        top = max(abs(s) for s in self.samples)
        rms = math.sqrt(sum(s * s for s in self.samples) / n)
        scale = min(PEAK / top, LOUDEST_RMS / rms) * 32767
        return [int(round(s * scale)) for s in self.samples]


def hello():
    # A bright rising C major arpeggio that rings on.
    cue = Cue("HELLO", 0.66)
    for k, pitch in enumerate(["C5", "E5", "G5", "C6"]):
        start = 0.085 * k
        cue.note(start, 0.66 - start, pitch, MARIMBA, gain=0.8 + 0.1 * k, decay=0.45, release=0.12)
    return cue


def byebye():
    # Two soft falling bell notes, a "ding-dong" from the fifth down to the tonic.
    cue = Cue("BYEBYE", 0.77)
    cue.note(0.0, 0.77, "G5", BELL, gain=0.9, attack=0.012, decay=0.30, release=0.15)
    cue.note(0.28, 0.49, "C5", BELL, gain=1.0, attack=0.012, decay=0.38, release=0.15)
    return cue


def dragonball():
    # A quick upward run into a full major chord: the game starts.
    cue = Cue("DRAGONBALL", 0.88)
    run = ["C5", "D5", "E5", "F5", "G5", "A5", "B5"]
    step = 0.04
    for k, pitch in enumerate(run):
        cue.note(step * k, 0.09, pitch, MARIMBA, gain=0.55, attack=0.005, decay=0.2, release=0.04)
    start = step * len(run)
    for pitch, gain in [("C5", 0.6), ("E5", 0.5), ("G5", 0.5), ("C6", 0.6)]:
        # A few milliseconds of spread, as players never start together: softer and fuller.
        at = start + cue.random.uniform(0.0, 0.012)
        cue.note(at, 0.88 - at, pitch, BRASS, gain=gain, attack=0.02, decay=0.6,
                 release=0.2, vibrato=(5.5, 12))
    return cue


def perfect():
    # A short high sparkle: three quick celesta notes and a few soft glints above them.
    cue = Cue("PERFECT", 0.47)
    for k, pitch in enumerate(["G6", "C7", "E7"]):
        start = 0.05 * k
        cue.note(start, 0.47 - start, pitch, CELESTA, gain=0.7, attack=0.004, decay=0.18,
                 release=0.12)
    glints = ["G7", "C8", "E7", "A7", "D8"]
    for k in range(5):
        start = 0.12 + 0.045 * k + cue.random.uniform(0.0, 0.015)
        pitch = glints[cue.random.randrange(len(glints))]
        cue.note(start, 0.47 - start, pitch, [(1, 1.0, 1.0)], gain=0.18, attack=0.003, decay=0.06,
                 release=0.05)
    return cue


def missed():
    # A gentle falling "wah-wah": two soft tones that open and close like a muted horn.
    cue = Cue("MISSED", 0.66)

    def wah(t, length):
        return 0.25 + 0.75 * math.sin(math.pi * min(t / length, 1.0)) ** 2

    soft = [(1, 1.0, 1.0), (2, 0.45, 1.0), (3, 0.22, 1.0), (4, 0.10, 1.0)]
    cue.note(0.0, 0.30, "G4", soft, gain=0.9, attack=0.06, decay=0.6, release=0.07,
             brightness=lambda t: wah(t, 0.30))
    cue.note(0.28, 0.38, "E4", soft, gain=0.9, attack=0.06, decay=0.45, release=0.15,
             glide=("D4", 0.12, 0.38), vibrato=(5.0, 15), brightness=lambda t: wah(t, 0.38))
    return cue


def leavemealone():
    # A playful wobble: a flute-like tone that bobs in pitch and climbs a little.
    cue = Cue("LEAVEMEALONE", 0.95)
    cue.note(0.0, 0.95, "D5", FLUTE, gain=1.0, attack=0.03, decay=0.8, release=0.18,
             vibrato=(7.0, 90), glide=("G5", 0.35, 0.85))
    cue.note(0.0, 0.95, "D4", FLUTE, gain=0.25, attack=0.05, decay=0.5, release=0.18)
    return cue


def youllregretthat():
    # A questioning figure: three notes, then a slide upwards that stays open.
    cue = Cue("YOULLREGRETTHAT", 1.21)
    for start, pitch in [(0.0, "E5"), (0.2, "C5"), (0.4, "D5")]:
        cue.note(start, 0.24, pitch, FLUTE, gain=0.9, attack=0.02, decay=0.35, release=0.06)
    cue.note(0.62, 0.59, "D5", FLUTE, gain=1.0, attack=0.03, decay=0.8, release=0.2,
             glide=("A5", 0.08, 0.42), vibrato=(5.5, 18))
    return cue


def oinutter():
    # A bouncy little marimba tune on the pentatonic scale.
    cue = Cue("OINUTTER", 1.14)
    tune = [(0.0, "C5"), (0.13, "E5"), (0.26, "D5"), (0.39, "G5"), (0.52, "E5"), (0.65, "A5"),
            (0.78, "C6")]
    for start, pitch in tune:
        length = 1.14 - start if pitch == "C6" else 0.22
        cue.note(start, length, pitch, MARIMBA, gain=0.9, attack=0.008, decay=0.25, release=0.08)
    return cue


def revenge():
    # Short-short-long in A minor on a soft horn: "once more!".
    cue = Cue("REVENGE", 0.69)
    for start, pitch, length in [(0.0, "A4", 0.11), (0.12, "C5", 0.11), (0.24, "E5", 0.45)]:
        cue.note(start, length, pitch, BRASS, gain=0.9, attack=0.02, decay=0.7,
                 release=0.06 if length < 0.2 else 0.18, vibrato=(5.5, 10))
    cue.note(0.24, 0.45, "A3", BRASS, gain=0.35, attack=0.03, decay=0.5, release=0.18)
    return cue


CUES = [byebye, dragonball, hello, leavemealone, missed, oinutter, perfect, revenge,
        youllregretthat]


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(samples), *samples))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    for make in CUES:
        cue = make()
        path = os.path.join(folder, cue.name + ".wav")
        write(path, cue.finish())
        print("%-20s %.2f s" % (cue.name + ".wav", len(cue.samples) / RATE))


if __name__ == "__main__":
    main()
