// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drills/drillcore.h"

namespace vx {

// What the multiplication and division windows share: the ten table options.
class TableDrill : public ArithmeticDrill {
    Q_OBJECT
public:
    // The controls' places, common to both windows.
    static DrillLook tableLook();

protected:
    TableDrill(TForm1 *form1, QWidget *opener, const DrillLook &look);

    // The question for a drawn operand (the factor or the quotient) and the chosen table.
    virtual Question draw(qint32 operand, qint32 table) = 0;
    void General() override;

private:
    // The marked option's table ("Véletlen": the random one). With none marked, the table on
    // screen goes on: at first the one the window shows before its first question.
    qint32 chosenTable(qint32 randomTable) const;
};

} // namespace vx
