// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system.h"

#include "platform/platformchoice.h"
#include "platform/windows/soundoutput.h"

#include <windows.h>

namespace vx {

namespace {

// Wine's own system library says who it is; Windows' has no such function.
bool underWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

} // namespace

// Windows has one platform, which Qt picks by itself; under Wine it is told which font engine.
QString platformToAsk(const QProcessEnvironment &env, const QStringList &arguments) {
    return windowsPlatform(env, arguments, underWine());
}

bool startedWithoutDisplay(const QString &) {
    return false;
}

std::unique_ptr<CueOutput> systemCueOutput() {
    return std::make_unique<PlaySoundOutput>();
}

} // namespace vx
