// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/cueoutput.h"
#include "platform/services.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <random>

class QWidget;

namespace vx {

// The program's sound player: the stored cues, read from the resources when first needed, played
// on an output.
class CuePlayer : public SoundPlayer {
public:
    explicit CuePlayer(std::unique_ptr<CueOutput> output);
    ~CuePlayer() override;
    void play(const QString &storedName) override;
    // Each cue is otherwise read at its first playing: reading all nine competes with the
    // start-up for the processor, so the program asks for them once its window is up.
    void preload();
    // The cue last started, empty before the first.
    QString current() const { return current_; }
    CueOutput *output() const { return output_.get(); }

private:
    const Cue *cue(const QString &storedName);

    std::map<QString, Cue> cues_; // nodes stay put: the output keeps pointers to them
    std::unique_ptr<CueOutput> output_;
    QString current_;
};

class MessageBoxReporter : public ErrorReporter {
public:
    void report(const QString &message) override;
};

// A word for a parent that does not stop the program: a small box over the window, which the
// child may leave open and go on.
void showNotice(QWidget *over, const QString &text);

// A standard generator re-seeded from the steady clock's low 32 bits.
class ClockRandom : public Random {
public:
    void reseed() override;
    int below(int n) override;

private:
    std::mt19937 engine_;
};

// The exit question box. Its own dialog rather than a QMessageBox, which turns a close from the
// title bar into its escape button: here Esc answers no and the title bar dismisses.
class QuestionBox : public ExitQuestion {
public:
    Answer ask() override;
};

} // namespace vx
