// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windowframe.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace vx {

// Windows draws the frame itself, and Qt works it out as the native window is made, which is
// before the window is first shown: nothing to wait for.
std::optional<QMargins> knownFrameMargins(QWidget *window) {
    const QWindow *native = window->windowHandle();
    if (!native || !native->handle())
        return std::nullopt;
    return native->frameMargins();
}

// The work area is the screen without the task bar. A window larger than it keeps its title bar
// on the screen.
void centreOnScreen(QWidget *window) {
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect client = window->geometry();
    const QMargins frame = knownFrameMargins(window).value_or(QMargins());
    QRect outer = QRect(QPoint(), client.size()).marginsAdded(frame);
    outer.moveCenter(area.center());
    outer.moveTop(qMax(outer.top(), area.top()));
    outer.moveLeft(qMax(outer.left(), area.left()));
    const QRect placed(outer.topLeft() + QPoint(frame.left(), frame.top()), client.size());
    if (placed != client || !window->testAttribute(Qt::WA_Moved))
        window->setGeometry(placed);
}

} // namespace vx
