// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drillstate.h"

namespace vx {

qint32 DrillState::score() const {
    const qint32 n = answered();
    return n > 0 ? JoDb_ * 100 / n : 0;
}

void DrillState::reset() {
    ElteltMp_ = OsszDb_ = JoDb_ = RosszDb_ = KesoDb_ = 0;
    Keso_ = Talalt_ = false;
}

qint32 DrillState::tick() {
    ++ElteltMp_;
    if (ElteltMp_ >= qint32(IdoKorlat_) + 1)
        Keso_ = true;
    return qint32(IdoKorlat_) - ElteltMp_;
}

void DrillState::judge(bool right) {
    Q_ASSERT(OsszDb_ > answered());
    Talalt_ = right;
    if (Keso_)
        ++KesoDb_;
    if (right)
        ++JoDb_;
    else
        ++RosszDb_;
    ElteltMp_ = 0;
    Keso_ = false;
}

void ArithmeticState::ask(const Question &q) {
    countQuestion();
    question_ = q;
}

} // namespace vx
