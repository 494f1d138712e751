// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of the start-up benchmark: a Qt program that links what ours links (Widgets, xcb and
// the PulseAudio client library), makes eleven windows with as many plain controls of the same
// kinds, and shows one, with no style sheet, sounds or pictures. Reports its first expose as the
// program does.
#include "app/startmarks.h"
#include "floorwindows.h"

#include <QApplication>
#include <pulse/version.h>
#include <xcb/xcb.h>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendrix"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Linked and loaded like the program's, though nothing plays.
    (void)pa_get_library_version();
    (void)&xcb_connect;

    const QList<QWidget *> windows = vx::bench::buildFloorWindows();
    // Its start-up work is all done before the first paint.
    vx::afterFirstPaint(windows.front(), [] { vx::markReadyForBenchmark(); });
    vx::markExposedForBenchmark(windows.front());
    windows.front()->show();
    const int rc = app.exec();
    qDeleteAll(windows);
    return rc;
}
