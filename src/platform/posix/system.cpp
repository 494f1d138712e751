// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system.h"

#include "platform/platformchoice.h"
#include "platform/posix/soundoutput.h"

#include <QGuiApplication>

namespace vx {

QString platformToAsk(const QProcessEnvironment &env, const QStringList &arguments) {
    return choosePlatform(env, arguments);
}

bool startedWithoutDisplay(const QString &asked) {
    return !asked.isEmpty() && QGuiApplication::platformName() == fallbackPlatform();
}

std::unique_ptr<CueOutput> systemCueOutput() {
    return std::make_unique<PulseOutput>();
}

} // namespace vx
