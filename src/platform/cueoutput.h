// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vx {

// One sound cue as it is played: 16-bit signed little-endian samples and their format.
struct Cue {
    QString name; // the stored name
    int rate = 0;
    int channels = 0;
    QByteArray samples;
};

// The cue in a RIFF WAVE image of 16-bit PCM; nothing for any other content.
std::optional<Cue> readWave(const QString &name, const QByteArray &wave);
// The cue as a RIFF WAVE image of 16-bit PCM, for outputs that take whole sound files.
QByteArray waveImage(const Cue &cue);

// Where the cues are heard: one at a time, a new one cutting off the one still playing. Returns
// at once; a cue that cannot be heard (no sound server) is dropped silently.
class CueOutput {
public:
    virtual ~CueOutput() = default;
    // The cue stays valid for as long as the output lives.
    virtual void start(const Cue &cue) = 0;
};

} // namespace vx
