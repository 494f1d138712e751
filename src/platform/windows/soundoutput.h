// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/cueoutput.h"

#include <QByteArray>
#include <map>

namespace vx {

// Plays the cues through Windows' own PlaySound, from memory and without waiting: a new cue
// stops the one still playing, as a cue should. Without a sound device Windows plays nothing and
// says nothing, and so does this.
class PlaySoundOutput : public CueOutput {
public:
    PlaySoundOutput() = default;
    ~PlaySoundOutput() override;
    PlaySoundOutput(const PlaySoundOutput &) = delete;
    PlaySoundOutput &operator=(const PlaySoundOutput &) = delete;

    void start(const Cue &cue) override;

private:
    // Windows reads the sound file while it plays it: each image stays for the output's life.
    std::map<const Cue *, QByteArray> images_;
};

} // namespace vx
