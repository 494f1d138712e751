// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/cueoutput.h"

#include <memory>

namespace vx {

// Plays the cues on the desktop's sound server through the PulseAudio client library (PipeWire
// serves the same protocol). Each cue is one short stream; a new cue disconnects the stream still
// playing, which cuts it off at once. When the server goes away, nothing is played and nothing
// is reported; the next cue connects again, so once the server is back the cues come back.
//
// Qt's QSoundEffect cannot do that in Qt 6.4: its PulseAudio engine, a global object inside Qt
// Multimedia, tries to reconnect once, three seconds after the server is lost, and gives up for
// good if the server is not back by then; every later cue fails until the program restarts.
class PulseOutput : public CueOutput {
public:
    PulseOutput();
    ~PulseOutput() override;
    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

    void start(const Cue &cue) override;

    // What the server is doing for us, for watching: the cue whose stream is on the server and
    // not yet played to its end (empty when none), and how often a connection was made.
    QString playing() const;
    int connections() const;

private:
    struct State;
    std::unique_ptr<State> d_;
};

} // namespace vx
