// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windows/soundoutput.h"

#include <windows.h>
// after windows.h, which it needs
#include <mmsystem.h>

namespace vx {

// The images may be freed only once Windows no longer plays from them.
PlaySoundOutput::~PlaySoundOutput() {
    PlaySoundW(nullptr, nullptr, 0);
}

void PlaySoundOutput::start(const Cue &cue) {
    auto it = images_.find(&cue);
    if (it == images_.end())
        it = images_.emplace(&cue, waveImage(cue)).first;
    PlaySoundW(reinterpret_cast<LPCWSTR>(it->second.constData()), nullptr,
               SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

} // namespace vx
