// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drills/rangedrill.h"

namespace vx {

// Addition in five number ranges, with pictures to count in the ten-range.
class TOsszeadForm : public RangeDrill {
    Q_OBJECT
public:
    TOsszeadForm(TForm1 *form1, QWidget *opener);

protected:
    std::optional<Question> draw(Random &random, qint32 n) override;
};

} // namespace vx
