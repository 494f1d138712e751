// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/platformchoice.h"

namespace vx {

bool platformChosenByUser(const QProcessEnvironment &env, const QStringList &arguments) {
    if (!env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return true;
    // Qt takes the word after the option whatever it is, and ignores the option at the end.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == u"-platform" || a == u"--platform")
            return true;
    }
    return false;
}

QString choosePlatform(const QProcessEnvironment &env, const QStringList &arguments) {
    if (platformChosenByUser(env, arguments))
        return {};
    const bool x = !env.value(QStringLiteral("DISPLAY")).isEmpty();
    const bool wayland = !env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    QStringList names;
    if (x)
        names << QStringLiteral("xcb");
    if (wayland)
        names << QStringLiteral("wayland");
    names << fallbackPlatform();
    return names.join(u';');
}

QString windowsPlatform(const QProcessEnvironment &env, const QStringList &arguments,
                        bool underWine) {
    if (!underWine || platformChosenByUser(env, arguments))
        return {};
    return QStringLiteral("windows:fontengine=freetype");
}

} // namespace vx
