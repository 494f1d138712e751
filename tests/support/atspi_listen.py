#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a screen reader hears of one process over the accessibility bus: every event of the kinds
# below that comes from process PID is written to standard output as one JSON line, with what a
# reader would look up about its source at that moment. "ready" is written once the listeners
# are registered. Used by the tests; it runs as a separate process because the program answers a
# reader's questions on its own event loop.
import json
import warnings
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Orca asks with the same calls; the newer ones are not all answered by Qt 6.4.
warnings.simplefilter("ignore", DeprecationWarning)

EVENTS = [
    "object:state-changed:showing",
    "object:state-changed:focused",
    "object:property-change:accessible-value",
    "object:property-change:accessible-description",
    "object:text-caret-moved",
    "object:text-selection-changed",
]

pid = int(sys.argv[1])


def safe(call, default=None):
    try:
        return call()
    except GLib.Error:
        return default


def in_status_bar(obj):
    parent = safe(obj.get_parent)
    while parent is not None:
        if safe(parent.get_role) == Atspi.Role.STATUS_BAR:
            return True
        parent = safe(parent.get_parent)
    return False


def on_event(event):
    source = event.source
    if safe(source.get_process_id) != pid:
        return
    # Read afresh, as Orca does: what a client keeps of an object can be stale.
    safe(source.clear_cache)
    role = safe(source.get_role)
    record = {
        "type": event.type,
        "detail1": event.detail1,
        "role": safe(lambda: Atspi.Accessible.get_role_name(source), ""),
        "name": safe(source.get_name, ""),
        "description": safe(source.get_description, ""),
        "statusBar": in_status_bar(source),
    }
    if role is not None and event.type.startswith("object:property-change:accessible-value"):
        value = safe(source.get_value_iface)
        record["value"] = safe(value.get_current_value) if value else None
    if event.type.startswith("object:state-changed:focused") and event.detail1:
        if "Text" in safe(source.get_interfaces, []):
            count = safe(lambda: Atspi.Text.get_character_count(source), 0)
            record["text"] = safe(lambda: Atspi.Text.get_text(source, 0, count), "")
            run = safe(lambda: Atspi.Text.get_attribute_run(source, 0, False))
            if run:
                record["runEnd"] = run[2]
    if event.type.startswith("object:text-caret-moved"):
        if "Text" in safe(source.get_interfaces, []):
            # As Orca asks for the line at the caret.
            offset = safe(lambda: Atspi.Text.get_caret_offset(source), -1)
            line = safe(lambda: Atspi.Text.get_text_at_offset(
                source, offset, Atspi.TextBoundaryType.LINE_START))
            record["line"] = line.content if line else None
    print(json.dumps(record, ensure_ascii=False), flush=True)


listener = Atspi.EventListener.new(on_event)
for kind in EVENTS:
    listener.register(kind)
print("ready", flush=True)
Atspi.event_main()
