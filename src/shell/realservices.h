#pragma once

#include "shell/services.h"

#include <QHash>
#include <random>

class QSoundEffect;

namespace vx {

// The sound cues, preloaded from the program's resources; a new cue stops the one playing.
// Without an audio device the effects simply stay silent.
class SoundEffectPlayer : public SoundPlayer {
public:
    SoundEffectPlayer();
    ~SoundEffectPlayer() override;
    void play(const QString &storedName) override;
    // Each cue is otherwise read at its first playing: reading all nine competes with the
    // start-up for the processor, so the program asks for them once its window is up.
    void preload();

private:
    QSoundEffect *effect(const QString &storedName);

    QHash<QString, QSoundEffect *> effects_;
    QSoundEffect *current_ = nullptr;
};

class MessageBoxReporter : public ErrorReporter {
public:
    void report(const QString &message) override;
};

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
