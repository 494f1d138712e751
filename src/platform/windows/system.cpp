// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system.h"
#include "platform/windows/soundoutput.h"

namespace vx {

// Windows has one platform, which Qt picks by itself.
QString platformToAsk(const QProcessEnvironment &, const QStringList &) {
    return {};
}

bool startedWithoutDisplay(const QString &) {
    return false;
}

std::unique_ptr<CueOutput> systemCueOutput() {
    return std::make_unique<PlaySoundOutput>();
}

} // namespace vx
