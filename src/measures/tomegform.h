// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "measures/conversiondrill.h"

namespace vx {

// The mass conversion drill: the engine over the mass units.
class TTomegForm : public ConversionDrill {
    Q_OBJECT
public:
    TTomegForm(TForm1 *form1, QWidget *opener);
};

} // namespace vx
