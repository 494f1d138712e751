#include "drills/drillstate.h"

namespace vx {

void DrillState::resetCounts() {
    ElteltMp = OsszDb = JoDb = RosszDb = KesoDb = 0;
    Keso = Talalt = false;
}

qint32 DrillState::tick() {
    ++ElteltMp;
    if (ElteltMp >= qint32(IdoKorlat) + 1)
        Keso = true;
    return qint32(IdoKorlat) - ElteltMp;
}

void DrillState::judge(bool right) {
    Talalt = right;
    if (Keso)
        ++KesoDb;
    if (right)
        ++JoDb;
    else
        ++RosszDb;
}

qint32 DrillState::score() const {
    return OsszDb > 0 ? JoDb * 100 / OsszDb : 0;
}

void DrillState::restartClock() {
    ElteltMp = 0;
    Keso = false;
}

} // namespace vx
