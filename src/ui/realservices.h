// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/services.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <random>

class QWidget;

namespace vx {

// One sound cue as it is played: 16-bit signed little-endian samples and their format.
struct Cue {
    QString name; // the stored name
    int rate = 0;
    int channels = 0;
    QByteArray samples;
};

// The cue in a RIFF WAVE image of 16-bit PCM; nothing for any other content.
std::optional<Cue> readWave(const QString &name, const QByteArray &wave);
// The cue as a RIFF WAVE image of 16-bit PCM, for outputs that take whole sound files.
QByteArray waveImage(const Cue &cue);

// Where the cues are heard: one at a time, a new one cutting off the one still playing. Returns
// at once; a cue that cannot be heard (no sound server) is dropped silently.
class CueOutput {
public:
    virtual ~CueOutput() = default;
    // The cue stays valid for as long as the output lives.
    virtual void start(const Cue &cue) = 0;
};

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
