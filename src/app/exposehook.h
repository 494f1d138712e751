#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <chrono>
#include <cstdio>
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

// For the start-up benchmark only: with VENDRIX_BENCH_EXPOSED set, the first paint of `window`
// (which follows its first expose) prints the monotonic clock in nanoseconds, and the program
// leaves its event loop once that paint has reached the screen (an exit, not a quit, which would
// close the windows and ask the exit question). Without the variable it does nothing.
// Installed last, so it runs before anything else waiting for the same paint.
inline void quitWhenExposedForBenchmark(QWidget *window) {
    if (!qEnvironmentVariableIsSet("VENDRIX_BENCH_EXPOSED"))
        return;
    afterFirstPaint(window, [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("exposed %lld\n",
                    static_cast<long long>(std::chrono::nanoseconds(now).count()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace vx
