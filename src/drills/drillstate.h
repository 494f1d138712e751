#pragma once

#include <QtGlobal>

namespace vx {

// The counters and flags every drill keeps, one set per window for the whole run: the rules of
// time, judging and score, apart from any window.
struct DrillState {
    quint8 IdoKorlat = 0; // time limit, seconds
    qint32 ElteltMp = 0;  // seconds counted since the question was set
    qint32 OsszDb = 0;    // questions set since activation (the one on screen included)
    qint32 JoDb = 0;
    qint32 RosszDb = 0;
    qint32 KesoDb = 0;
    bool Keso = false;   // the time limit of the question on screen has run out
    bool Talalt = false; // the last answer was right; kept for the record, the windows judge anew

    // Activation: every count, the elapsed seconds and the flags back to zero.
    void resetCounts();
    // One timer tick; returns what the countdown shows (before clamping to the gauge). The tick
    // after the limit's last second makes the question late.
    qint32 tick();
    // A judged answer: counted as right or wrong, and also as late when it is.
    void judge(bool right);
    // The share of right answers in whole percent, truncated; 0 before any question.
    qint32 score() const;
    // After a check: the next question starts on time.
    void restartClock();
};

} // namespace vx
