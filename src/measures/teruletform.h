// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "measures/conversiondrill.h"

namespace vx {

// The area conversion drill: the engine over the area units.
class TTeruletForm : public ConversionDrill {
    Q_OBJECT
public:
    TTeruletForm(TForm1 *form1, QWidget *opener);
};

} // namespace vx
