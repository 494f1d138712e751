// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

namespace vx {

// Runs `then` once, right after the first paint of `window` has been handled: for work the
// child need not wait for before seeing the window.
inline void afterFirstPaint(QWidget *window, std::function<void()> then) {
    struct Hook : QObject {
        Hook(QWidget *window, std::function<void()> then)
            : QObject(window), then(std::move(then)) {}
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() == QEvent::Paint && !done) {
                done = true;
                // Queued, so it runs after the painting and the flush to the window.
                QMetaObject::invokeMethod(this, then, Qt::QueuedConnection);
            }
            return false;
        }
        std::function<void()> then;
        bool done = false;
    };
    window->installEventFilter(new Hook(window, std::move(then)));
}

} // namespace vx
