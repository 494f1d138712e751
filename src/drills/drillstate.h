#pragma once

#include <QtGlobal>

namespace vx {

// The counters and flags every drill keeps, one set per window for the whole run.
struct DrillState {
    quint8 IdoKorlat = 0; // time limit, seconds
    qint32 ElteltMp = 0;  // seconds counted since the question was set
    qint32 OsszDb = 0;    // questions set since activation (the one on screen included)
    qint32 JoDb = 0;
    qint32 RosszDb = 0;
    qint32 KesoDb = 0;
    bool Keso = false; // the time limit of the question on screen has run out
    bool Talalt = false;

    // Activation: every count, the elapsed seconds and the flags back to zero.
    void resetCounts() {
        ElteltMp = OsszDb = JoDb = RosszDb = KesoDb = 0;
        Keso = Talalt = false;
    }
    // One timer tick; returns what the countdown shows (before clamping to the gauge).
    qint32 tick() {
        ++ElteltMp;
        if (ElteltMp >= qint32(IdoKorlat) + 1)
            Keso = true;
        return qint32(IdoKorlat) - ElteltMp;
    }
    // A judged answer: the late count, then the right or wrong count.
    void judge(bool right) {
        Talalt = right;
        if (Keso)
            ++KesoDb;
        if (right)
            ++JoDb;
        else
            ++RosszDb;
    }
    // The share of right answers, truncated; 0 before any question.
    qint32 score() const { return OsszDb > 0 ? JoDb * 100 / OsszDb : 0; }
    // After a check: the next question starts on time.
    void restartClock() {
        ElteltMp = 0;
        Keso = false;
    }
};

} // namespace vx
