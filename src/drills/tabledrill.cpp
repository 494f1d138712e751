// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drills/tabledrill.h"

namespace vx {

namespace {

constexpr int kOptions = 10; // RB2 … RB10, then RBV

} // namespace

// Sets only what both table windows share; each window's look() adds its sign, number places,
// frame and settings sections.
DrillLook TableDrill::tableLook() {
    DrillLook l;
    l.clientSize = {681, 290};
    l.answerLength = 3;
    l.annyi = {448, 16, 169, 113};
    l.annyiPixelSize = 96;
    l.osszSzamTop = 136;
    l.frameCaption = QStringLiteral("Szorzótábla választás");
    l.choiceName = QStringLiteral("szorzótábla");
    // The order matters: chosenTable() works out the table from an option's index, so names and
    // captions must stay in step.
    const char *names[kOptions] = {"RB2", "RB3", "RB4", "RB5",  "RB6",
                                   "RB7", "RB8", "RB9", "RB10", "RBV"};
    const char *captions[kOptions] = {"2-es", "3-as", "4-es", "5-ös",  "6-os",
                                      "7-es", "8-as", "9-es", "10-es", "Véletlen"};
    // Two columns of five, filled downwards. For i = 6 the option is RB8 at x 104, y 160 + 24 * 1
    // = 184, with value 8; the last one, RBV, has value 0.
    for (int i = 0; i < kOptions; ++i) {
        const bool right = i >= 5;
        l.choices.push_back({names[i],
                             QString::fromUtf8(captions[i]),
                             {right ? 104 : 16, 160 + 24 * (i % 5), right ? 80 : 81, 17},
                             i == kOptions - 1 ? 0 : i + 2});
    }
    l.memo = {464, 136, 145, 145};
    l.memoPixelSize = 19;
    return l;
}

TableDrill::TableDrill(TForm1 *form1, QWidget *opener, const DrillLook &look)
    : ArithmeticDrill(form1, opener, look) {}

void TableDrill::General() {
    // The operand is drawn before the random table.
    const TableDraw d = tableDraw(random());
    // chosenTable() is evaluated before showQuestion() runs, so with nothing marked it still reads
    // the previous question's table.
    showQuestion(draw(d.operand, chosenTable(d.randomTable)));
    awaitAnswer();
}

qint32 TableDrill::chosenTable(qint32 randomTable) const {
    const int marked = markedChoice();
    if (marked < 0)
        return state_.MasodikSzam();
    // Index 0 is table 2, so index 3 gives 5; the last index, 9, takes the random table.
    return marked == kOptions - 1 ? randomTable : marked + 2;
}

} // namespace vx
