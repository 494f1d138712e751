// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/generators.h"

#include <QtGlobal>

namespace vx {

// The counts and flags every drill keeps, one set per window for the whole run: the rules of
// time, judging and score, apart from any window. The windows show these numbers and change
// them only through the operations, which keep the counts consistent: while a question is open,
// OsszDb is one more than the answers judged, and KesoDb is never more than those.
class DrillState {
public:
    quint8 IdoKorlat() const { return IdoKorlat_; } // time limit, seconds
    qint32 ElteltMp() const { return ElteltMp_; }   // seconds counted since the question was set
    qint32 OsszDb() const { return OsszDb_; }       // questions set since activation
    qint32 JoDb() const { return JoDb_; }
    qint32 RosszDb() const { return RosszDb_; }
    qint32 KesoDb() const { return KesoDb_; }
    bool Keso() const { return Keso_; }     // the time limit of the question on screen has run out
    bool Talalt() const { return Talalt_; } // the verdict of the last answer

    qint32 answered() const { return JoDb_ + RosszDb_; }
    // The share of right answers among those judged, in whole percent, truncated; 0 before the
    // first. Shown after each answer, when the question count equals the answers judged.
    qint32 score() const;

    // Takes effect on the question on screen: its seconds and its late flag stay.
    void setLimit(quint8 seconds) { IdoKorlat_ = seconds; }
    // Activation: every count, the elapsed seconds and the flags back to zero; the limit stays.
    void reset();
    // One timer tick; returns what the countdown shows (before clamping to the gauge). The tick
    // after the limit's last second makes the question late.
    qint32 tick();
    // A question or task set.
    void countQuestion() { ++OsszDb_; }
    // The answer to the open question: counted as right or wrong, and also as late when it is;
    // the next question starts on time.
    void judge(bool right);

private:
    quint8 IdoKorlat_ = 0;
    qint32 ElteltMp_ = 0, OsszDb_ = 0, JoDb_ = 0, RosszDb_ = 0, KesoDb_ = 0;
    bool Keso_ = false, Talalt_ = false;
};

// An arithmetic drill's state adds the question on screen. Its operands and result outlive an
// activation: a table drill with no table chosen goes on with the table on screen.
class ArithmeticState : public DrillState {
public:
    // What the window shows before its first question.
    explicit ArithmeticState(const Question &shown) : question_(shown) {}

    qint32 ElsoSzam() const { return question_.ElsoSzam; }
    qint32 MasodikSzam() const { return question_.MasodikSzam; }
    qint32 Eredmeny() const { return question_.Eredmeny; }
    const Question &question() const { return question_; }

    // The next question, counted.
    void ask(const Question &q);
    // The typed number against the expected result; Talalt() tells the verdict.
    void judge(qint32 answer) { DrillState::judge(answer == question_.Eredmeny); }

private:
    Question question_;
};

} // namespace vx
