#!/bin/sh

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program is one application on the accessibility bus, also where Qt's GTK theme loads GTK
# into it: GTK's own bridge would register a second, empty one under the program's name.
#   one_accessible_application.sh PROGRAM TESTS_DIR
# Runs under X (Xvfb) with the accessibility bus of a private session bus.
program=$1
tests=$2
exec dbus-run-session -- sh -c '
program=$1 tests=$2
/usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
QT_QPA_PLATFORMTHEME=gtk3 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" & app=$!
apps=$(/usr/bin/python3 "$tests/support/atspi_apps.py" $app)
gtk=$(grep -c "libqgtk3" /proc/$app/maps)
kill $app $bus
wait $app 2>/dev/null
echo "applications of the program on the bus: $(echo "$apps" | tr "\n" " ")"
if [ "$gtk" = 0 ]; then
    echo "SKIP: Qt did not load its GTK theme (qt6-gtk-platformtheme)"
    exit 77
fi
[ "$apps" = "Vendrix" ] || { echo "FAIL: expected the one application Vendrix"; exit 1; }
echo PASS
' sh "$program" "$tests"
