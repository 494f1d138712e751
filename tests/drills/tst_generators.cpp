// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/generators.h"

#include <QTest>
#include <deque>

using vx::Question;

// Checks the question generators against scripted random draws, which pins down how a draw becomes
// an operand as well as the order and bounds of the draws. A table row supplies the draws; the
// test copies them into a LoggingRandom, calls the generator, then compares both the result and
// the log. Two tests instead loop over the possible pairs of draws for a range of ten. Question
// has to be a metatype because the data tables carry it in a column.
Q_DECLARE_METATYPE(Question)

namespace {

// Scripted draws; the log keeps re-seeds ("seed") and every draw's bound, in order.
struct LoggingRandom : vx::Random {
    // Raw draws counted from 0, taken from the front; a draw of 5 stands for a sum of 6 in an
    // addition.
    std::deque<int> script;
    QStringList log;
    void reseed() override { log << QStringLiteral("seed"); }
    int below(int n) override {
        log << QString::number(n);
        // An exhausted script goes on yielding 0. Scripted values are handed out without a check
        // against n, so a row has to keep its draws below the bounds it expects.
        const int v = script.empty() ? 0 : script.front();
        if (!script.empty())
            script.pop_front();
        return v;
    }
};

} // namespace

class TestGenerators : public QObject {
    Q_OBJECT
private slots:
    void addition_data();
    void addition();
    void additionNeverLeavesItsRange();
    void subtraction_data();
    void subtraction();
    void subtractionNeverGoesNegative();
    void noRangeChosen();
    void tables_data();
    void tables();
};

void TestGenerators::addition_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<Question>("expected");
    QTest::addColumn<QStringList>("log");
    // The sum first, then the first addend below it.
    QTest::newRow("0 + 6") << 10 << QList<int>{5, 0} << Question{0, 6, 6}
                           << QStringList{"seed", "10", "6"};
    QTest::newRow("9 + 1") << 10 << QList<int>{9, 9} << Question{9, 1, 10}
                           << QStringList{"seed", "10", "10"};
    QTest::newRow("0 + 1") << 10 << QList<int>{0, 0} << Question{0, 1, 1}
                           << QStringList{"seed", "10", "1"};
    QTest::newRow("10.000-es full") << 10000 << QList<int>{9999, 0} << Question{0, 10000, 10000}
                                    << QStringList{"seed", "10000", "10000"};
    // 14 makes the sum 15, so the second draw is bounded by 15 and not by 20; 8 is then the first
    // addend and 15 - 8 = 7 the second.
    QTest::newRow("20-as") << 20 << QList<int>{14, 8} << Question{8, 7, 15}
                           << QStringList{"seed", "20", "15"};
}

void TestGenerators::addition() {
    QFETCH(int, n);
    QFETCH(QList<int>, draws);
    QFETCH(Question, expected);
    QFETCH(QStringList, log);
    LoggingRandom random;
    random.script.assign(draws.begin(), draws.end());
    QCOMPARE(vx::additionQuestion(random, n), expected);
    QCOMPARE(random.log, log);
}

void TestGenerators::additionNeverLeavesItsRange() {
    // Every pair of draws: 1 ≤ sum ≤ 10, the second addend never 0 (so 6 + 0 never comes).
    for (int sum = 0; sum < 10; ++sum) {
        // The loop includes first == sum because the real sum is one higher than the draw: a draw
        // of 5 means 6, which allows first addends 0 to 5.
        for (int first = 0; first <= sum; ++first) {
            LoggingRandom random;
            random.script = {sum, first};
            const Question q = *vx::additionQuestion(random, 10);
            QVERIFY(q.Eredmeny >= 1 && q.Eredmeny <= 10);
            QVERIFY(q.MasodikSzam >= 1);
            QVERIFY(q.ElsoSzam >= 0);
            QCOMPARE(q.ElsoSzam + q.MasodikSzam, q.Eredmeny);
        }
    }
}

void TestGenerators::subtraction_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<Question>("expected");
    QTest::addColumn<QStringList>("log");
    // Both operands are drawn from the full range and raised by one, so 3 and 3 give 4 - 4. Equal
    // operands are accepted, not drawn again.
    QTest::newRow("4 - 4 = 0") << 10 << QList<int>{3, 3} << Question{4, 4, 0}
                               << QStringList{"seed", "10", "10"};
    QTest::newRow("10 - 10") << 10 << QList<int>{9, 9} << Question{10, 10, 0}
                             << QStringList{"seed", "10", "10"};
    // 3 - 5 is drawn again, both operands, the minuend first; one seed per question.
    QTest::newRow("3 - 5 drawn again") << 10 << QList<int>{2, 4, 6, 1} << Question{7, 2, 5}
                                       << QStringList{"seed", "10", "10", "10", "10"};
    QTest::newRow("10.000-es") << 10000 << QList<int>{9999, 0} << Question{10000, 1, 9999}
                               << QStringList{"seed", "10000", "10000"};
}

void TestGenerators::subtraction() {
    QFETCH(int, n);
    QFETCH(QList<int>, draws);
    QFETCH(Question, expected);
    QFETCH(QStringList, log);
    LoggingRandom random;
    random.script.assign(draws.begin(), draws.end());
    QCOMPARE(vx::subtractionQuestion(random, n), expected);
    QCOMPARE(random.log, log);
}

// Tries all 100 pairs. 2 and 4 mean 3 - 5, so 9 and 0 are used up as well and the script ends
// empty; 4 and 2 are accepted as 5 - 3 and leave two draws behind.
void TestGenerators::subtractionNeverGoesNegative() {
    for (int a = 0; a < 10; ++a) {
        for (int b = 0; b < 10; ++b) {
            LoggingRandom random;
            random.script = {a, b, 9, 0}; // a refused pair is followed by 10 - 1
            const Question q = *vx::subtractionQuestion(random, 10);
            QVERIFY(q.MasodikSzam >= 1 && q.MasodikSzam <= q.ElsoSzam && q.ElsoSzam <= 10);
            QCOMPARE(q.Eredmeny, q.ElsoSzam - q.MasodikSzam);
            QCOMPARE(random.script.empty(), b > a); // drawn again exactly when refused
        }
    }
}

// A range of 0 gives no question. The log must hold one seed per call and no bound, so the
// generators re-seed first but give up before calling below(0).
void TestGenerators::noRangeChosen() {
    LoggingRandom random;
    QCOMPARE(vx::additionQuestion(random, 0), std::nullopt);
    QCOMPARE(vx::subtractionQuestion(random, 0), std::nullopt);
    QCOMPARE(random.log, QStringList({"seed", "seed"}));
}

void TestGenerators::tables_data() {
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<int>("operand");
    QTest::addColumn<int>("randomTable");
    QTest::newRow("smallest: Véletlen table 1") << QList<int>{0, 0} << 1 << 1;
    QTest::newRow("largest") << QList<int>{9, 9} << 10 << 10;
    // Unequal draws tell the two apart: swapping operand and table would fail here, while the two
    // rows above would still pass.
    QTest::newRow("operand first, table second") << QList<int>{6, 2} << 7 << 3;
}

void TestGenerators::tables() {
    QFETCH(QList<int>, draws);
    QFETCH(int, operand);
    QFETCH(int, randomTable);
    LoggingRandom random;
    random.script.assign(draws.begin(), draws.end());
    const vx::TableDraw d = vx::tableDraw(random);
    QCOMPARE(d.operand, operand);
    QCOMPARE(d.randomTable, randomTable);
    QCOMPARE(random.log, QStringList({"seed", "10", "10"}));

    // The same draws make a multiplication and a division question for any table.
    QCOMPARE(vx::multiplicationQuestion(d.operand, 8), (Question{operand, 8, operand * 8}));
    // Division is built backwards from its answer and so leaves no remainder: operand 7 with table
    // 8 asks 56 : 8.
    QCOMPARE(vx::divisionQuestion(d.operand, 8), (Question{operand * 8, 8, operand}));
    QCOMPARE(vx::divisionQuestion(d.operand, 1), (Question{operand, 1, operand}));
}

QTEST_APPLESS_MAIN(TestGenerators)
#include "tst_generators.moc"
