// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vx {

// Whether the user named Qt's platform: QT_QPA_PLATFORM, or -platform (--platform) with a value,
// read as Qt reads them.
bool platformChosenByUser(const QProcessEnvironment &env, const QStringList &arguments);

// The platforms to ask Qt for, in turn, or nothing to leave the choice to the user's. Where an
// X server is at hand (Xwayland too) the program runs on X: its fixed dialog frames, the centring
// and the modal stack are made for it, and a Wayland compositor lets a client have none of them.
// The last is always offscreen, so that Qt still reads its options where no display answers:
// the program then says why it cannot start.
QString choosePlatform(const QProcessEnvironment &env, const QStringList &arguments);

// What to ask Qt for on Windows, or nothing to leave the choice to Qt and the user. Under Wine,
// Qt's Windows font engine loses narrow letters at small sizes (the "I" of "Igen", a closing "!"):
// it cuts each glyph to the box GetGlyphOutline gives, and Wine hints that box for smoothed text
// but draws the glyph for sharp text (as the fonts ask at those sizes), a pixel to the side. Qt's
// own FreeType engine draws them whole; real Windows keeps the native engine.
QString windowsPlatform(const QProcessEnvironment &env, const QStringList &arguments,
                        bool underWine);

// The platform of last resort above.
inline QString fallbackPlatform() {
    return QStringLiteral("offscreen");
}

} // namespace vx
