// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Driving the real windows from outside, as the tests, the gallery and the benchmarks do.
#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <charconv>

namespace vx::test {

// A window's control by its objectName. Every caller goes on to use it, so a missing one ends
// the run at once, named, rather than with a crash somewhere after.
template <class T = QWidget> T *child(const QWidget *window, const QString &name) {
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return found;
}

// A few passes of the event loop: whatever showing, hiding or typing left pending (layouts,
// styling, queued calls, short timers) is done before a window is looked at.
inline void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A value as a child types it into a unit field: plain decimal digits, no exponent, as short as
// reads back to the same value.
inline QString decimalText(long double v) {
    char buffer[128];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return QString::fromLatin1(buffer, int(end.ptr - buffer));
}

} // namespace vx::test
