// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "measures/conversiondrill.h"

namespace vx {

// The volume conversion drill: the engine over the volume units.
class TTerfogatForm : public ConversionDrill {
    Q_OBJECT
public:
    TTerfogatForm(TForm1 *form1, QWidget *opener);
};

} // namespace vx
