// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Marks for the start-up benchmark, compiled into its copy of the program (vendrix_marked) and
// into the floor program, never into the installed one: the clock at the first paint and at the
// end of the start-up work, printed to standard output, and then the program leaves.
#include "app/firstpaint.h"

#include <QCoreApplication>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace vx {

// Prints the monotonic clock in nanoseconds after `label`.
inline void markForBenchmark(const char *label) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%s %lld\n", label, static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::fflush(stdout);
}

// Marks the first paint of `window` (which follows its first expose) as "exposed", once that
// paint has reached the screen. Installed last, so it runs before anything else waiting for the
// same paint.
inline void markExposedForBenchmark(QWidget *window) {
    afterFirstPaint(window, [] { markForBenchmark("exposed"); });
}

// Marks the end of the start-up work as "ready" and leaves the event loop: an exit, not a quit,
// which would close the windows and ask the exit question.
inline void markReadyForBenchmark() {
    markForBenchmark("ready");
    QCoreApplication::exit(0);
}

} // namespace vx
