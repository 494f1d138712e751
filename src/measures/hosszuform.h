// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "measures/conversiondrill.h"

namespace vx {

// The length conversion drill: the engine over the length units.
class THosszuForm : public ConversionDrill {
    Q_OBJECT
public:
    THosszuForm(TForm1 *form1, QWidget *opener);
};

} // namespace vx
