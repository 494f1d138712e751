// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill rules without a window: the countdown, lateness, judging and the score.
#include "core/drillstate.h"

#include <QTest>

using vx::ArithmeticState;
using vx::DrillState;
using vx::Question;

class TestDrillState : public QObject {
    Q_OBJECT
private slots:
    void judging_data();
    void judging();
    void lateFromTheTickAfterTheLimit_data();
    void lateFromTheTickAfterTheLimit();
    void score_data();
    void score();
    void nextQuestionAndActivation();
    void arithmeticAnswers_data();
    void arithmeticAnswers();
    void questionOutlivesActivation();
};

void TestDrillState::judging_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("jo");
    QTest::addColumn<int>("rossz");
    QTest::addColumn<int>("keso");
    QTest::newRow("right, in time") << 30 << 5 << true << 1 << 0 << 0;
    QTest::newRow("wrong, in time") << 30 << 5 << false << 0 << 1 << 0;
    QTest::newRow("right on the limit's last second") << 30 << 30 << true << 1 << 0 << 0;
    QTest::newRow("right, late") << 30 << 31 << true << 1 << 0 << 1;
    // A late wrong answer counts twice: as wrong and as late.
    QTest::newRow("wrong, late") << 30 << 31 << false << 0 << 1 << 1;
    QTest::newRow("wrong, long after") << 1 << 500 << false << 0 << 1 << 1;
}

void TestDrillState::judging() {
    QFETCH(int, limit);
    QFETCH(int, ticks);
    QFETCH(bool, right);
    QFETCH(int, jo);
    QFETCH(int, rossz);
    QFETCH(int, keso);
    DrillState s;
    s.setLimit(quint8(limit));
    s.countQuestion();
    for (int i = 0; i < ticks; ++i)
        s.tick();
    s.judge(right);
    QCOMPARE(s.JoDb(), jo);
    QCOMPARE(s.RosszDb(), rossz);
    QCOMPARE(s.KesoDb(), keso);
    QCOMPARE(s.Talalt(), right);
    QCOMPARE(s.OsszDb(), 1);
    // The next question starts on time.
    QCOMPARE(s.ElteltMp(), 0);
    QVERIFY(!s.Keso());
}

void TestDrillState::lateFromTheTickAfterTheLimit_data() {
    QTest::addColumn<int>("limit");
    QTest::newRow("1 second") << 1;
    QTest::newRow("30 seconds") << 30;
    QTest::newRow("120 seconds") << 120;
}

// The countdown shows limit − 1, … 0 in time; the tick after the last second makes the
// question late, and the countdown goes on below 0 (the gauge holds it at 0).
void TestDrillState::lateFromTheTickAfterTheLimit() {
    QFETCH(int, limit);
    DrillState s;
    s.setLimit(quint8(limit));
    for (int second = 1; second <= limit; ++second) {
        QCOMPARE(s.tick(), limit - second);
        QVERIFY2(!s.Keso(), qPrintable(QStringLiteral("late after %1 ticks").arg(second)));
    }
    QCOMPARE(s.tick(), -1);
    QVERIFY(s.Keso());
    QCOMPARE(s.tick(), -2);
    QVERIFY(s.Keso());
    QCOMPARE(s.ElteltMp(), limit + 2);
}

void TestDrillState::score_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("score");
    QTest::newRow("before any question") << 0 << 0 << 0;
    QTest::newRow("1 of 1") << 1 << 1 << 100;
    QTest::newRow("1 of 2") << 2 << 1 << 50;
    // Truncated, never rounded.
    QTest::newRow("1 of 3") << 3 << 1 << 33;
    QTest::newRow("2 of 3") << 3 << 2 << 66;
    QTest::newRow("199 of 200") << 200 << 199 << 99;
}

void TestDrillState::score() {
    QFETCH(int, questions);
    QFETCH(int, right);
    QFETCH(int, score);
    DrillState s;
    for (int i = 0; i < questions; ++i) {
        s.countQuestion();
        s.judge(i < right);
    }
    QCOMPARE(s.JoDb(), right);
    QCOMPARE(s.score(), score);
    // The next question on screen does not change the score shown for the answers so far.
    s.countQuestion();
    QCOMPARE(s.score(), score);
}

void TestDrillState::nextQuestionAndActivation() {
    DrillState s;
    s.setLimit(2);
    s.countQuestion();
    for (int i = 0; i < 3; ++i)
        s.tick();
    QVERIFY(s.Keso());
    s.judge(false);
    QCOMPARE(s.KesoDb(), 1);
    QCOMPARE(s.RosszDb(), 1);

    // A lowered limit applies to the question on screen, whose seconds go on.
    s.countQuestion();
    s.tick();
    s.setLimit(1);
    QCOMPARE(s.ElteltMp(), 1);
    QVERIFY(!s.Keso());
    QCOMPARE(s.tick(), -1);
    QVERIFY(s.Keso());
    // A raised one does not make the answer timely again.
    s.setLimit(120);
    QVERIFY(s.Keso());
    s.judge(true);
    QCOMPARE(s.KesoDb(), 2);

    // Activation clears every count and flag; the limit stays.
    s.countQuestion();
    s.tick();
    s.reset();
    QCOMPARE(s.IdoKorlat(), 120);
    QCOMPARE(s.ElteltMp(), 0);
    QCOMPARE(s.OsszDb(), 0);
    QCOMPARE(s.JoDb(), 0);
    QCOMPARE(s.RosszDb(), 0);
    QCOMPARE(s.KesoDb(), 0);
    QVERIFY(!s.Keso());
    QVERIFY(!s.Talalt());
    QCOMPARE(s.score(), 0);
}

void TestDrillState::arithmeticAnswers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("right");
    QTest::newRow("the result") << 12 << true;
    QTest::newRow("one more") << 13 << false;
    QTest::newRow("an operand") << 3 << false;
    QTest::newRow("0") << 0 << false;
}

void TestDrillState::arithmeticAnswers() {
    QFETCH(int, answer);
    QFETCH(bool, right);
    ArithmeticState s(Question{10, 10, 0});
    s.ask(Question{3, 4, 12});
    QCOMPARE(s.OsszDb(), 1);
    QCOMPARE(s.ElsoSzam(), 3);
    QCOMPARE(s.MasodikSzam(), 4);
    QCOMPARE(s.Eredmeny(), 12);
    s.judge(answer);
    QCOMPARE(s.Talalt(), right);
    QCOMPARE(s.JoDb(), right ? 1 : 0);
    QCOMPARE(s.RosszDb(), right ? 0 : 1);
}

// A window with no table chosen goes on with the table on screen, across activations too.
void TestDrillState::questionOutlivesActivation() {
    ArithmeticState s(Question{100, 88, 0});
    QCOMPARE(s.question(), (Question{100, 88, 0}));
    s.ask(Question{21, 7, 3});
    s.judge(3);
    s.reset();
    QCOMPARE(s.question(), (Question{21, 7, 3}));
    QCOMPARE(s.OsszDb(), 0);
}

QTEST_APPLESS_MAIN(TestDrillState)
#include "tst_drillstate.moc"
