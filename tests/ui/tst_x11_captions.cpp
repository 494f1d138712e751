// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs under a real X server (Xvfb): the captions as a window manager reads them.
#include "app/startup.h"
#include "support/fakes.h"
#include "ui/childwindow.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

class TestX11Captions : public QObject {
    Q_OBJECT
private slots:
    void captions();
};

namespace {

QString windowManagerName(QWidget *window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("-notype"),
                 QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(30000))
        return QStringLiteral("<xprop did not answer>");
    // _NET_WM_NAME = "Vendrix -- Kivonás --"
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype quote = out.indexOf(u'"');
    return quote < 0 ? out : out.mid(quote + 1).chopped(1);
}

} // namespace

void TestX11Captions::captions() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    vx::test::TestApp app;
    const auto &w = *app.windows;
    const QStringList expected = {
        "Vendrix",
        "Vendrix -- Összeadás --",
        "Vendrix -- Kivonás --",
        "Vendrix -- Szorzás --",
        "Vendrix -- Osztás --",
        "Vendrix -- Mértékegységek váltása --",
        "Vendrix",
        "Vendrix -- Terület átváltás --",
        "Vendrix -- Hosszúság átváltás --",
        "Vendrix -- Térfogat átváltás --",
        "Vendrix -- Tömeg átváltás --",
    };
    const QList<QWidget *> windows = w.all();
    QCOMPARE(windows.size(), expected.size());
    for (int i = 0; i < windows.size(); ++i) {
        QWidget *window = windows[i];
        const QString &caption = expected[i];
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, 30000));
        QCOMPARE(windowManagerName(window), caption);
        window->hide();
    }
}

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // As the program itself names the application.
    QApplication::setApplicationName(QStringLiteral("Vendrix"));
    TestX11Captions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_captions.moc"
