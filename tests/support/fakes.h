// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/startup.h"
#include "platform/services.h"
#include "settings/settings.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

namespace vx::test {

struct RecordingSounds : SoundPlayer {
    QStringList played;
    void play(const QString &storedName) override { played << storedName; }
};

struct RecordingErrors : ErrorReporter {
    QStringList messages;
    void report(const QString &message) override { messages << message; }
};

// Records what it is handed; a message stays "being said" until the test finishes it, or the
// next say() cuts it off.
struct RecordingSpeaker : Speaker {
    QStringList said;              // every text, in the order handed over
    QStringList after;             // of those, the ones to follow what was being said
    bool speaks = true;            // false: nothing will be said, as beside a screen reader
    std::function<void()> pending; // what runs when the message being said is out

    bool say(const QString &text, std::function<void()> done) override {
        if (!speaks)
            return false;
        said << text;
        finish();
        pending = std::move(done);
        return true;
    }
    void sayAfter(const QString &text) override {
        if (!speaks)
            return;
        said << text;
        after << text;
    }
    // The message being said is out.
    void finish() {
        if (auto done = std::exchange(pending, {}))
            done();
    }
};

// Draws come from a script; with the script used up, `fallback` is returned (bounded by n).
struct ScriptedRandom : Random {
    std::deque<int> script;
    int reseeds = 0;
    QList<int> bounds; // the n of every draw, in order
    int fallback = 0;
    void reseed() override { ++reseeds; }
    int below(int n) override;
};

struct ScriptedQuestion : ExitQuestion {
    Answer answer = Answer::Yes;
    int asked = 0;
    Answer ask() override {
        ++asked;
        return answer;
    }
};

// The whole program with fake services and its settings file in a temporary folder.
struct TestApp {
    QTemporaryDir dir;
    RecordingSounds sounds;
    RecordingErrors errors;
    ScriptedRandom random;
    ScriptedQuestion question;
    RecordingSpeaker speech;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<AppWindows> windows;
    // Read aloud into `speech` (set before building).
    bool readAloud = false;
    // The drill timers' period: long enough that only the tests' own ticks count, unless a test
    // wants the real timer (then it sets this before building).
    int tickMs = 24 * 3600 * 1000;

    // Writes `ini` as the settings file first when given; builds the windows unless told not to.
    explicit TestApp(const QByteArray &ini = {}, bool build = true);
    ~TestApp();
    Services services();
    void build();
    QString iniPath() const;
    QByteArray iniText() const;
    void writeIni(const QByteArray &text) const;
};

// Waits for a shown window to be active, so keys and shortcuts reach it.
bool waitActive(QWidget *window);

} // namespace vx::test
