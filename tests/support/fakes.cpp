// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/fakes.h"

#include "ui/mainwindow.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace vx::test {

// Gives tests the program's windows on scripted services and a settings file in a temporary
// folder. The constructor creates the settings object, writes the ini text and then builds the
// windows from services(), which hands out pointers to the fixture's own members. tickMs and
// readAloud are read at that moment, so a later change needs another build().
int ScriptedRandom::below(int n) {
    bounds << n;
    int v = fallback;
    if (!script.empty()) {
        v = script.front();
        script.pop_front();
    }
    // A scripted 12 with n = 10 gives 9, and -1 gives 0. std::clamp needs a non-empty range, hence
    // the test on n.
    return n < 1 ? 0 : std::clamp(v, 0, n - 1);
}

TestApp::TestApp(const QByteArray &ini, bool buildNow) {
    settings = std::make_unique<SettingsFile>(&errors, [this] { return iniPath(); });
    // Null means no file at all; an empty but non-null text still creates an empty one.
    if (!ini.isNull())
        writeIni(ini);
    if (buildNow)
        build();
}

TestApp::~TestApp() {
    // The windows go first, while the services they were given are still alive.
    windows.reset();
}

Services TestApp::services() {
    Services s{&sounds, &errors, &random, &question, settings.get()};
    s.tickMs = tickMs;
    if (readAloud)
        s.speaker = &speech;
    return s;
}

void TestApp::build() {
    windows = createWindows(services());
}

QString TestApp::iniPath() const {
    return QDir(dir.path()).filePath(QStringLiteral("vendrix.ini"));
}

QByteArray TestApp::iniText() const {
    QFile f(iniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestApp::writeIni(const QByteArray &text) const {
    QFile f(iniPath());
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}

bool waitActive(QWidget *window) {
    window->activateWindow();
    // A bound for a busy machine, not a pause: it returns as the window becomes active.
    return QTest::qWaitForWindowActive(window, 30000);
}

} // namespace vx::test
