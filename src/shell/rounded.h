#pragma once

class QWidget;

namespace vx {

// Rounded corners (a 20 × 20-pixel corner ellipse) and, on text controls, a 5-pixel inner margin.
void SarokKerekites(QWidget *control);

} // namespace vx
