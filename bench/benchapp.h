// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The whole program as the benchmarks drive it: the real windows with quiet services, a seeded
// generator (so every run asks the same questions), and the settings file in a temporary folder.
#include "app/startup.h"
#include "platform/services.h"
#include "settings/settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <random>

namespace vx::bench {

struct QuietSounds : SoundPlayer {
    long played = 0;
    void play(const QString &) override { ++played; }
};

struct CountingErrors : ErrorReporter {
    long reported = 0;
    void report(const QString &) override { ++reported; }
};

struct SeededRandom : Random {
    std::mt19937 engine{20261213};
    void reseed() override {}
    int below(int n) override {
        return n < 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(engine);
    }
};

struct AlwaysYes : ExitQuestion {
    Answer ask() override { return Answer::Yes; }
};

struct BenchApp {
    QTemporaryDir dir;
    QuietSounds sounds;
    CountingErrors errors;
    SeededRandom random;
    AlwaysYes question;
    SettingsFile settings{&errors, [this] { return QDir(dir.path()).filePath("vendrix.ini"); }};
    std::unique_ptr<AppWindows> windows;

    BenchApp() {
        Services s{&sounds, &errors, &random, &question, &settings};
        s.tickMs = 24 * 3600 * 1000; // no countdown ticks in the middle of a measurement
        windows = createWindows(s);
    }
};

} // namespace vx::bench
