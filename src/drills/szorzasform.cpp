// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drills/szorzasform.h"

namespace vx {

namespace {

// Completes the shared table layout with the places of the two numbers and the signs, which
// tableLook() leaves unset.
DrillLook look() {
    DrillLook l = TableDrill::tableLook();
    l.caption = QStringLiteral("Vendrix -- Szorzás --");
    l.sign = QStringLiteral("*");
    l.hanyszor = {{24, 16, 110, 115}, 96, Qt::AlignRight, {}};
    // Takes its text from l.sign, which must therefore be set above.
    l.szorzasjel = {{160, 20, 57, 113}, 128, Qt::AlignLeft, l.sign};
    l.mennyi = {{232, 16, 110, 115}, 96, Qt::AlignLeft, {}};
    // The second 10 is the table that chosenTable() goes on with while no option is marked.
    l.shown = {10, 10, 0};
    l.egyenlo = {{368, 12, 60, 115}, 96, Qt::AlignLeft, QStringLiteral("=")};
    l.frame = {8, 136, 177, 145};
    l.timeSection = "SzorozTimer";
    l.choiceSection = "SzorozRadioButtonok";
    return l;
}

} // namespace

TSzorzasForm::TSzorzasForm(TForm1 *form1, QWidget *opener) : TableDrill(form1, opener, look()) {
    setObjectName(QStringLiteral("SzorzasForm"));
}

// The table arrives already resolved by chosenTable(): with "5-ös" marked it is 5, whatever random
// table was drawn.
Question TSzorzasForm::draw(qint32 operand, qint32 table) {
    return multiplicationQuestion(operand, table);
}

} // namespace vx
