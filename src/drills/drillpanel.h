// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/drillstate.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTextEdit;
class QTimer;
class QWidget;

namespace vx {

class Speaker;

// Where a drill window shows its panel. The arithmetic and the conversion windows place the same
// controls; only these places and sizes differ.
struct DrillPanelLook {
    // One count: its caption's top-left corner and its number's top-right corner.
    struct Count {
        QPoint caption;
        QPoint numberEnd;
    };
    int countPixelSize = 16;
    // Captions as wide as their text, or reaching the left edge of their number.
    bool captionsReachNumbers = false;
    Qt::Alignment numberAlignment = Qt::AlignRight | Qt::AlignTop;
    Count questions, right, wrong, late;
    QRect score;
    QRect timeText;
    QString timeTextStart; // shown until the first time limit is taken
    QRect timeLimit, countdown;
    QRect back;
    QString backName; // where the back button leads, for screen readers
    // The score and the back button in the fixed maroon lettering.
    bool maroon = false;
};

// The controls every drill window has around its questions: the counts with their captions, the
// score gauge, the time limit with its label, the countdown and its one-second timer, and the
// back button. They stay the window's own children, so their names and places are the window's.
// The panel shows a drill state that the window keeps and judges.
class DrillPanel {
public:
    // `speaker` reads aloud, or none.
    DrillPanel(QWidget *window, DrillState &state, const DrillPanelLook &look, Speaker *speaker);

    // The parts are made in the window's order of controls, which is also its tab and reading
    // order. The counts and the score gauge:
    void addCounts();
    // The time limit's label and scroll bar, the countdown and its timer (stopped):
    void addTimeLimit(int tickMs);
    // The back button, which closes the window:
    void addBackButton();
    // Screen-reader names of every part, and of the window's answer log.
    void nameControls(QTextEdit *log);

    // A new limit from the scroll bar; the countdown keeps its place within the new range.
    void takeTimeLimit(int seconds);
    // One second of the timer. The second that makes the answer late is said once, aloud.
    void tick();
    // Read aloud, the countdown of a question waits for its words: from holdForWords() until
    // wordsOut() with what it returned, no second counts. Words that were spoken restart the
    // timer, so a whole second follows them; words never spoken leave its rhythm as it was.
    quint64 holdForWords();
    void wordsOut(quint64 hold, bool spoken);
    // Holds the countdown until the words the control says as the focus reaches it are out,
    // where they are read aloud; or until `text`, said now through the status line, is out.
    void holdUntilFocusWordsOut(QWidget *control);
    void holdUntilSaid(QWidget *control, const QString &text);
    // Read aloud, F2 in the window says the question again, through `sayAgain`.
    void addSayAgainKey(std::function<void()> sayAgain);
    Speaker *speaker() const { return speaker_; }
    void showCounts();
    void showScore();

    // For screen readers: the counts and the score in words, which F1 says aloud in the window
    // and the score gauge tells when Tab reaches it; and the time limit in words.
    QString spokenCounts() const;
    QString countsInWords() const;
    QString spokenTimeLimit() const;
    // Activation: the scroll bar's limit taken, every count, the score and the late flag anew.
    void restart();

    QLabel *OsszKerdes = nullptr, *OsszSzam = nullptr, *JoValasz = nullptr, *JoSzam = nullptr,
           *RosszValasz = nullptr, *RosszSzam = nullptr, *IdonTul = nullptr, *IdonTulSzam = nullptr;
    QProgressBar *Csik = nullptr;
    QLabel *MennyiIdoVanRaSzoveg = nullptr;
    QScrollBar *IdoScroll = nullptr;
    QProgressBar *IdoCsik = nullptr;
    QTimer *ElteltIdo = nullptr;
    QPushButton *sButton1 = nullptr;

private:
    void describeScore();

    QWidget *window_;
    Speaker *speaker_;
    DrillState &state_;
    DrillPanelLook look_;
    quint64 hold_ = 0;     // the last hold given out
    bool holding_ = false; // the countdown waits for the words of hold_
};

// The answer log's colours for right and wrong answers.
inline constexpr unsigned kLogRight = 0x008000; // RGB 0, 128, 0
inline constexpr unsigned kLogWrong = 0xFF0000; // RGB 255, 0, 0

// The answer log: read-only, borderless, bold, with its vertical scroll bar. Right clicks
// anywhere on it, its scroll bars included, reach the window's skin menu.
QTextEdit *makeAnswerLog(QWidget *window, const QRect &place, int pixelSize);
// Appends one centred line to an answer log, green when right and red when wrong; the verdict,
// and the line in words where they are given, go with it for screen readers.
void appendLogLine(QTextEdit *log, const QString &line, bool right, bool late,
                   const QString &words = {});
// The same for a line of entries, each a field's text with its unit: a long line wraps only
// between two entries.
void appendLogLine(QTextEdit *log, const QStringList &entries, bool right, bool late,
                   const QString &words = {});
// A gauge's value held within its range.
void setGauge(QProgressBar *gauge, int value);
// What a screen reader says after a judged answer.
QString spokenVerdict(bool right, bool late);

} // namespace vx
