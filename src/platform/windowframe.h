// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace vx {

// Centres a top-level window on the screen's work area by the frame the window manager puts around
// it, for the size it has now; a frame larger than the work area keeps its top left corner on it.
// Called before every showing: Qt keeps a hidden window at the place the window manager left it,
// which some window managers (mutter) make the frame's corner rather than the window's own, so a
// window placed only once would creep by its title bar at every return. Where the frame is not
// known yet, the window is placed by the best guess at once and placed again when the window
// manager tells: its first word on a window however late it comes (a window manager that starts
// after the program), a changed one only soon after the showing. A window still where it was put
// is placed again when the work area changes (a panel that comes or goes). Nothing waits for the
// window manager.
void centreOnScreen(QWidget *window);

// The frame as the window manager last told it for this window (on X11 its _NET_FRAME_EXTENTS),
// in the window's own pixels as Qt places it. Nothing before it has told: another platform, no
// window manager, one that does not tell, or one that has not answered yet.
std::optional<QMargins> knownFrameMargins(QWidget *window);

} // namespace vx
