#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace vx {

// The frame a window manager puts around a top-level window, known even before the window is
// first mapped: on X11 the window manager is asked for it (_NET_REQUEST_FRAME_EXTENTS) and answers
// on the window itself. Nothing where there is no such answer: another platform, no window
// manager, or one that does not tell. In the window's own pixels, as Qt places it.
std::optional<QMargins> announcedFrameMargins(QWidget *window);

} // namespace vx
