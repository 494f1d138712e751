// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drills/osztasform.h"

namespace vx {

namespace {

DrillLook look() {
    DrillLook l = TableDrill::tableLook();
    l.caption = QStringLiteral("Vendrix -- Osztás --");
    l.sign = QStringLiteral(":");
    // Widened to the left so that 100 fits; the digits stand where they always did.
    l.hanyszor = {{8, 16, 161, 115}, 96, Qt::AlignRight, {}};
    l.szorzasjel = {{160, -16, 57, 145}, 128, Qt::AlignHCenter, l.sign};
    l.mennyi = {{216, 16, 110, 115}, 96, Qt::AlignLeft, {}};
    l.shown = {100, 88, 0};
    l.egyenlo = {{352, 12, 60, 115}, 96, Qt::AlignLeft, QStringLiteral("=")};
    l.frame = {8, 128, 177, 145};
    l.timeSection = "OsztTimer";
    l.choiceSection = "OsztRadioButtonok";
    return l;
}

} // namespace

TOsztasForm::TOsztasForm(TForm1 *form1, QWidget *opener) : TableDrill(form1, opener, look()) {
    setObjectName(QStringLiteral("OsztasForm"));
}

Question TOsztasForm::draw(qint32 operand, qint32 table) {
    return divisionQuestion(operand, table);
}

} // namespace vx
