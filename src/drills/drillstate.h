#pragma once

#include <QStringList>
#include <QtGlobal>

class QLabel;
class QProgressBar;
class QRect;
class QScrollBar;
class QWidget;
class QTextEdit;
class QString;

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

    // Activation: every count and the elapsed seconds back to zero.
    void resetCounts() {
        ElteltMp = OsszDb = JoDb = RosszDb = KesoDb = 0;
        Talalt = false;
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

// The answer log's colours for right and wrong answers.
inline constexpr unsigned kLogRight = 0x008000; // RGB 0, 128, 0
inline constexpr unsigned kLogWrong = 0xFF0000; // RGB 255, 0, 0

// The answer log: read-only, borderless, bold, with its vertical scroll bar. Right clicks
// anywhere on it, its scroll bars included, reach the window's skin menu.
QTextEdit *makeAnswerLog(QWidget *window, const QRect &place, int pixelSize);
// Appends one centred line to an answer log, green when right and red when wrong.
void appendLogLine(QTextEdit *log, const QString &line, bool right);
// The same for a line made of pieces, each a field's text with its unit: in a log laid out by
// keepPiecesTogether, a long line wraps only between two pieces.
void appendLogLine(QTextEdit *log, const QStringList &pieces, bool right);
// A gauge's value held within its range.
void setGauge(QProgressBar *gauge, int value);

// The controls every drill window has, arithmetic or conversion.
struct DrillControls {
    QLabel *OsszSzam, *JoSzam, *RosszSzam, *IdonTulSzam, *MennyiIdoVanRaSzoveg;
    QProgressBar *Csik, *IdoCsik;
    QScrollBar *IdoScroll;
    QTextEdit *Memo;
};
// Screen-reader names and descriptions of those controls, in Hungarian.
void nameDrillControls(const DrillControls &c);
// What a screen reader says after a judged answer.
QString spokenVerdict(bool right, bool late);

} // namespace vx
