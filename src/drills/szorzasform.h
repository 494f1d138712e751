// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drills/tabledrill.h"

namespace vx {

// The multiplication tables from 2 to 10, or a table drawn for every question.
class TSzorzasForm : public TableDrill {
    Q_OBJECT
public:
    TSzorzasForm(TForm1 *form1, QWidget *opener);

protected:
    Question draw(qint32 operand, qint32 table) override;
};

} // namespace vx
