// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/random.h"

#include <QString>
#include <functional>

namespace vx {

// What the windows need from the outside world. Production code wires the real ones once, at
// start-up; tests hand in fakes that script or record them.

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts one of the stored cues (its stored, upper-case name) and returns at once; a new
    // cue cuts off the one still playing.
    virtual void play(const QString &storedName) = 0;
};

class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    // The program's standard error box.
    virtual void report(const QString &message) = 0;
};

class ExitQuestion {
public:
    enum class Answer { Yes, No, Dismissed };
    virtual ~ExitQuestion() = default;
    virtual Answer ask() = 0;
};

// Reads the program's messages aloud, for a child who cannot read yet.
class Speaker {
public:
    virtual ~Speaker() = default;
    // Says the text, cutting off what is still being said, and returns at once: true when the
    // text is to be spoken, and then `said` runs once, on the windows' thread, when its last word
    // is out or it was cut off; false when nothing will be said (a screen reader speaks, or there
    // is no voice), and then `said` never runs.
    virtual bool say(const QString &text, std::function<void()> said = {}) = 0;
    // Says the text once what is being said now is out, cutting nothing off; a later say() cuts
    // off both.
    virtual void sayAfter(const QString &text) = 0;
};

class SettingsFile;

struct Services {
    SoundPlayer *sounds = nullptr;
    ErrorReporter *errors = nullptr;
    Random *random = nullptr;
    ExitQuestion *exitQuestion = nullptr;
    SettingsFile *settings = nullptr;
    // Only when the program was asked to read aloud; otherwise it speaks to screen readers alone.
    Speaker *speaker = nullptr;
    // The drill timers' period; tests stretch it so that only their own scripted ticks count.
    int tickMs = 1000;
};

} // namespace vx
