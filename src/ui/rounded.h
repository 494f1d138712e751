// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace vx {

// Rounded corners (a 20 × 20-pixel corner ellipse) and, on text controls, a 5-pixel inner margin.
// A control whose property `kPaintsRoundCorners` is true paints its rounded shape itself and gets
// the margin only.
void SarokKerekites(QWidget *control);

inline constexpr char kPaintsRoundCorners[] = "vxPaintsRoundCorners";

// The corner ellipse's diameter, for controls that paint their rounding themselves.
inline constexpr int kCornerDiameter = 20;

} // namespace vx
