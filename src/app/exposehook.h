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

// True when the start-up benchmark runs the program (VENDRIX_BENCH_EXPOSED set); the marks
// below do nothing otherwise.
inline bool benchmarking() {
    static const bool on = qEnvironmentVariableIsSet("VENDRIX_BENCH_EXPOSED");
    return on;
}

// Prints the monotonic clock in nanoseconds after `label`, for the start-up benchmark.
inline void markForBenchmark(const char *label) {
    if (!benchmarking())
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%s %lld\n", label, static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::fflush(stdout);
}

// Marks the first paint of `window` (which follows its first expose) as "exposed", once that
// paint has reached the screen. Installed last, so it runs before anything else waiting for the
// same paint.
inline void markExposedForBenchmark(QWidget *window) {
    if (benchmarking())
        afterFirstPaint(window, [] { markForBenchmark("exposed"); });
}

// Marks the end of the start-up work as "ready" and leaves the event loop: an exit, not a quit,
// which would close the windows and ask the exit question.
inline void markReadyForBenchmark() {
    if (!benchmarking())
        return;
    markForBenchmark("ready");
    QCoreApplication::exit(0);
}

} // namespace vx
