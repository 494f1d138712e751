// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>

namespace vx {

class CueOutput;

// What the program's start takes from the system it runs on. One file per system:
// posix/system.cpp, windows/system.cpp.

// The platforms to ask Qt for with -platform, or nothing to leave the choice to Qt and the user.
QString platformToAsk(const QProcessEnvironment &env, const QStringList &arguments);
// Qt started on the platform of last resort, where nothing the program shows can be seen.
bool startedWithoutDisplay(const QString &asked);
// Where the sound cues are heard.
std::unique_ptr<CueOutput> systemCueOutput();

} // namespace vx
