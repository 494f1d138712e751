#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The applications that process PID has on the accessibility bus: once one of them shows a window,
# their names are written to standard output, one a line. A process whose toolkits each register
# on the bus shows up more than once.
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

pid = int(sys.argv[1])


def applications():
    desktop = Atspi.get_desktop(0)
    found = []
    for i in range(desktop.get_child_count()):
        try:
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid:
                found.append(app)
        except GLib.Error:
            pass
    return found


def shows_window(app):
    try:
        return app.get_child_count() > 0
    except GLib.Error:
        return False


deadline = time.monotonic() + 30
while time.monotonic() < deadline and not any(shows_window(a) for a in applications()):
    time.sleep(0.2)
# Whatever else the process registers comes while it builds its first window.
time.sleep(1)
for app in applications():
    print(app.get_name(), flush=True)
