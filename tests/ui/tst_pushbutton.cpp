// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's push buttons click as any push button does, though they paint their pressed and
// released faces with the next painting pass.
#include "ui/pushbutton.h"

#include <QSignalSpy>
#include <QTest>

using namespace vx;

class TestPushButton : public QObject {
    Q_OBJECT
private slots:
    void clicks_data();
    void clicks();
};

void TestPushButton::clicks_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("clicks");
    QTest::newRow("mouse") << "mouse" << true << 1;
    QTest::newRow("let go elsewhere") << "elsewhere" << true << 0;
    QTest::newRow("right button") << "right" << true << 0;
    QTest::newRow("space") << "space" << true << 1;
    QTest::newRow("disabled, mouse") << "mouse" << false << 0;
    QTest::newRow("disabled, space") << "space" << false << 0;
}

void TestPushButton::clicks() {
    QFETCH(QString, how);
    QFETCH(bool, enabled);
    QFETCH(int, clicks);
    QWidget window;
    window.resize(300, 100);
    auto *button = new PushButton(QStringLiteral("Ellenőrzés"), &window);
    button->setGeometry(10, 10, 200, 25);
    button->setEnabled(enabled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->setFocus();
    QSignalSpy clicked(button, &QPushButton::clicked);

    if (how == u"mouse") {
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (how == u"right") {
        QTest::mouseClick(button, Qt::RightButton);
    } else if (how == u"elsewhere") {
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(button->isDown());
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(250, 12));
    } else {
        QTest::keyPress(button, Qt::Key_Space);
        QCOMPARE(button->isDown(), enabled);
        // A held key repeats its release; only letting go clicks.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                         true);
        QApplication::sendEvent(button, &repeat);
        QCOMPARE(clicked.count(), 0);
        QTest::keyRelease(button, Qt::Key_Space);
    }
    QCOMPARE(clicked.count(), clicks);
    QVERIFY(!button->isDown());

    // After the next pass the button shows its face at rest, as a plain button of the same kind.
    QTest::qWait(20);
    QPushButton plain(QStringLiteral("Ellenőrzés"), &window);
    plain.setGeometry(10, 50, 200, 25);
    plain.setEnabled(enabled);
    plain.show();
    window.setFocus();
    QCOMPARE(button->grab().toImage(), plain.grab().toImage());
}

QTEST_MAIN(TestPushButton)
#include "tst_pushbutton.moc"
