// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which platform the program asks Qt for: X wherever an X server is at hand, Wayland only without
// one, and whatever the user chose, always. On Windows, under Wine, Qt's FreeType font engine.
#include "platform/platformchoice.h"

#include <QTest>

class TestPlatformChoice : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void windowsChoice_data();
    void windowsChoice();
};

void TestPlatformChoice::choice_data() {
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<QStringList>("arguments");   // after the program's name
    QTest::addColumn<QString>("platform");        // empty: the user's choice stands

    const QString x = QStringLiteral("DISPLAY=:0");
    const QString wayland = QStringLiteral("WAYLAND_DISPLAY=wayland-0");
    QTest::newRow("X alone") << QStringList{x} << QStringList{} << "xcb;offscreen";
    QTest::newRow("a Wayland session with Xwayland")
        << QStringList{x, wayland, "XDG_SESSION_TYPE=wayland"} << QStringList{}
        << "xcb;wayland;offscreen";
    QTest::newRow("Wayland without an X server")
        << QStringList{wayland, "XDG_SESSION_TYPE=wayland"} << QStringList{} << "wayland;offscreen";
    QTest::newRow("no display at all") << QStringList{} << QStringList{} << "offscreen";
    QTest::newRow("an empty DISPLAY is none")
        << QStringList{"DISPLAY=", wayland} << QStringList{} << "wayland;offscreen";
    QTest::newRow("QT_QPA_PLATFORM")
        << QStringList{x, wayland, "QT_QPA_PLATFORM=wayland"} << QStringList{} << QString();
    QTest::newRow("an empty QT_QPA_PLATFORM is no choice")
        << QStringList{x, "QT_QPA_PLATFORM="} << QStringList{} << "xcb;offscreen";
    QTest::newRow("-platform") << QStringList{x, wayland}
                               << QStringList{"-style", "fusion", "-platform", "wayland"}
                               << QString();
    QTest::newRow("--platform") << QStringList{x} << QStringList{"--platform", "offscreen"}
                                << QString();
    QTest::newRow("-platform without a value is no choice")
        << QStringList{x} << QStringList{"-platform"} << "xcb;offscreen";
    QTest::newRow("-platform=wayland is no choice (Qt does not read it)")
        << QStringList{x} << QStringList{"-platform=wayland"} << "xcb;offscreen";
}

void TestPlatformChoice::choice() {
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QProcessEnvironment env;
    for (const QString &e : environment)
        env.insert(e.section(u'=', 0, 0), e.section(u'=', 1));
    QCOMPARE(vx::choosePlatform(env, QStringList{QStringLiteral("vendrix")} + arguments), platform);
}

void TestPlatformChoice::windowsChoice_data() {
    QTest::addColumn<bool>("underWine");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform"); // empty: Qt's own choice, or the user's

    const QString freetype = QStringLiteral("windows:fontengine=freetype");
    QTest::newRow("Windows") << false << QStringList{} << QStringList{} << QString();
    QTest::newRow("Windows, -platform")
        << false << QStringList{} << QStringList{"-platform", "windows:darkmode=2"} << QString();
    QTest::newRow("Wine") << true << QStringList{} << QStringList{} << freetype;
    QTest::newRow("Wine, other options")
        << true << QStringList{} << QStringList{"-style", "fusion", "--felolvasas"} << freetype;
    QTest::newRow("Wine, QT_QPA_PLATFORM (the tests' offscreen)")
        << true << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{} << QString();
    QTest::newRow("Wine, an empty QT_QPA_PLATFORM is no choice")
        << true << QStringList{"QT_QPA_PLATFORM="} << QStringList{} << freetype;
    QTest::newRow("Wine, -platform windows")
        << true << QStringList{} << QStringList{"-platform", "windows"} << QString();
    QTest::newRow("Wine, -platform without a value is no choice")
        << true << QStringList{} << QStringList{"-platform"} << freetype;
}

void TestPlatformChoice::windowsChoice() {
    QFETCH(bool, underWine);
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QProcessEnvironment env;
    for (const QString &e : environment)
        env.insert(e.section(u'=', 0, 0), e.section(u'=', 1));
    QCOMPARE(
        vx::windowsPlatform(env, QStringList{QStringLiteral("vendrix")} + arguments, underWine),
        platform);
}

QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
