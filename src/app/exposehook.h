#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace vx {

// For the start-up benchmark only: with VENDRIX_BENCH_EXPOSED set, the first paint of `window`
// (which follows its first expose) prints the monotonic clock in nanoseconds, and the program
// leaves its event loop once that paint has reached the screen (an exit, not a quit, which would
// close the windows and ask the exit question). Without the variable it does nothing.
inline void quitWhenExposedForBenchmark(QWidget *window) {
    if (!qEnvironmentVariableIsSet("VENDRIX_BENCH_EXPOSED"))
        return;
    struct Hook : QObject {
        using QObject::QObject;
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() == QEvent::Paint && !done) {
                done = true;
                // Queued, so it runs after the painting and the flush to the window.
                QMetaObject::invokeMethod(
                    this,
                    [] {
                        const auto now = std::chrono::steady_clock::now().time_since_epoch();
                        std::printf("exposed %lld\n",
                                    static_cast<long long>(std::chrono::nanoseconds(now).count()));
                        std::fflush(stdout);
                        QCoreApplication::exit(0);
                    },
                    Qt::QueuedConnection);
            }
            return false;
        }
        bool done = false;
    };
    window->installEventFilter(new Hook(window));
}

} // namespace vx
