// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every expected value of a conversion is the number that the exactly right decimal answer reads
// as, for every quantity, every source and every unit.
#include "core/decimal.h"
#include "core/units.h"

#include <QTest>
#include <cstdio>
#include <random>
#include <string>

namespace {

QByteArray show(long double v) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.25Lg (%La)", v, v);
    return buf;
}

// The exact decimal text of a × 10^k, by moving the point in a's digits.
std::string shifted(std::int64_t a, int k) {
    std::string digits = std::to_string(a);
    if (k >= 0)
        return digits + std::string(size_t(k), '0');
    const size_t places = size_t(-k);
    if (digits.size() <= places)
        digits.insert(0, places - digits.size() + 1, '0');
    digits.insert(digits.size() - places, 1, '.');
    return digits;
}

// The same value as a child might write it: no trailing zeros after the point, no lone point,
// and no zero before it.
std::string tidied(std::string text) {
    if (text.find('.') == std::string::npos)
        return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    if (text.size() > 1 && text[0] == '0' && text[1] == '.')
        text.erase(0, 1);
    return text;
}

// How many of the quantity's base unit each row holds, as powers of ten; kept here on purpose
// rather than read from the tables under test.
struct Facts {
    const vx::Quantity *quantity;
    std::vector<int> powers;
};

const Facts &facts(int i) {
    static const Facts all[] = {
        {&vx::kArea, {6, 4, 0, -2, -4, -6}}, // km², ha, m², dm², cm², mm² in m²
        {&vx::kLength, {3, 0, -1, -2, -3}},  // km, m, dm, cm, mm in m
        {&vx::kVolume, {3, 0, 0, -3, -6}},   // m³, litre, dm³, cm³, mm³ in dm³
        {&vx::kMass, {6, 5, 3, 1, 0}},       // t, q, kg, dkg, g in g
    };
    return all[i];
}

long double read(const std::string &text) {
    const auto v = vx::fieldNumber(text);
    return v ? *v : -1.0L;
}

} // namespace

class TestUnits : public QObject {
    Q_OBJECT
private slots:
    void exactAnswersMatch_data();
    void exactAnswersMatch();
    void examples_data();
    void examples();
    void shiftedText();
    void fieldLengths_data();
    void fieldLengths();
};

void TestUnits::exactAnswersMatch_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("source");
    for (int q = 0; q < 4; ++q) {
        const vx::Quantity &quantity = *facts(q).quantity;
        for (int s = 0; s < int(quantity.rows.size()); ++s)
            QTest::addRow("%s from %s", quantity.formName, quantity.rows[s].sourceCaption)
                << q << s;
    }
}

void TestUnits::exactAnswersMatch() {
    QFETCH(int, quantity);
    QFETCH(int, source);
    const Facts &f = facts(quantity);
    const vx::Quantity &q = *f.quantity;
    QCOMPARE(q.rows.size(), f.powers.size());

    // Every number up to a few thousand, then a sample across the source's whole range.
    const std::int64_t top = q.rows[source].spinMax;
    std::vector<std::int64_t> numbers;
    for (std::int64_t a = 1; a <= std::min<std::int64_t>(top, 5000); ++a)
        numbers.push_back(a);
    if (top > 5000) {
        std::mt19937_64 gen(20240607u + unsigned(quantity * 10 + source));
        std::uniform_int_distribution<std::int64_t> any(5001, top);
        for (int i = 0; i < 5000; ++i)
            numbers.push_back(any(gen));
        for (std::int64_t a = top; a > top - 100; --a)
            numbers.push_back(a);
    }

    for (std::int64_t a : numbers) {
        const std::vector<long double> expected = vx::expectedValues(q, size_t(source), a);
        QCOMPARE(expected.size(), f.powers.size());
        for (size_t row = 0; row < expected.size(); ++row) {
            const std::string text = shifted(a, f.powers[size_t(source)] - f.powers[row]);
            const long double typed = read(text);
            if (typed != expected[row] || read(tidied(text)) != expected[row])
                QFAIL(qPrintable(QStringLiteral("a = %1, %2: \"%3\" reads %4, expected %5")
                                     .arg(a)
                                     .arg(QString::fromUtf8(q.rows[row].sourceCaption))
                                     .arg(QString::fromStdString(text))
                                     .arg(QString::fromLatin1(show(typed)))
                                     .arg(QString::fromLatin1(show(expected[row])))));
        }
        // Every exact answer fits its field, and the task's number its own.
        for (size_t row = 0; row < expected.size(); ++row)
            QVERIFY(int(shifted(a, f.powers[size_t(source)] - f.powers[row]).size()) <=
                    vx::fieldLength(q, row));
        // The source field, left as shown, is always right.
        QVERIFY(expected[size_t(source)] == static_cast<long double>(a));
    }
}

void TestUnits::examples_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("answer");
    // Length from km, a = 1: whole numbers all the way down.
    QTest::newRow("1 km in m") << 1 << 0 << 1 << 1 << QByteArray("1000");
    QTest::newRow("1 km in dm") << 1 << 0 << 1 << 2 << QByteArray("10000");
    QTest::newRow("1 km in cm") << 1 << 0 << 1 << 3 << QByteArray("100000");
    QTest::newRow("1 km in mm") << 1 << 0 << 1 << 4 << QByteArray("1000000");
    QTest::newRow("5 mm in km") << 1 << 4 << 5 << 0 << QByteArray("0.000005");
    QTest::newRow("100 km2 in mm2") << 0 << 0 << 100 << 5 << QByteArray("100000000000000");
    QTest::newRow("1 mm2 in km2") << 0 << 5 << 1 << 0 << QByteArray("0.000000000001");
    QTest::newRow("7 liter in dm3") << 2 << 1 << 7 << 2 << QByteArray("7");
    QTest::newRow("7 liter in m3") << 2 << 1 << 7 << 0 << QByteArray("0.007");
    QTest::newRow("7 dm3 in liter") << 2 << 2 << 7 << 1 << QByteArray("7");
    // Where a chain of rounded steps used to miss the exact answer.
    QTest::newRow("3 cm in m") << 1 << 3 << 3 << 1 << QByteArray("0.03");
    QTest::newRow("3 cm in dm") << 1 << 3 << 3 << 2 << QByteArray("0.3");
    QTest::newRow("10 cm2 in dm2") << 0 << 4 << 10 << 3 << QByteArray("0.1");
    QTest::newRow("3 q in dkg") << 3 << 1 << 3 << 3 << QByteArray("30000");
    QTest::newRow("3 q in kg") << 3 << 1 << 3 << 2 << QByteArray("300");
    QTest::newRow("7 m2 in ha") << 0 << 2 << 7 << 1 << QByteArray("0.0007");
}

void TestUnits::examples() {
    QFETCH(int, quantity);
    QFETCH(int, source);
    QFETCH(int, a);
    QFETCH(int, row);
    QFETCH(QByteArray, answer);
    const auto expected = vx::expectedValues(*facts(quantity).quantity, size_t(source), a);
    const long double typed = read(answer.toStdString());
    QVERIFY2(typed == expected[size_t(row)], show(typed) + " != " + show(expected[size_t(row)]));
}

void TestUnits::shiftedText() {
    // The test's own routine, checked on its own.
    QCOMPARE(shifted(5, 3), std::string("5000"));
    QCOMPARE(shifted(5, -6), std::string("0.000005"));
    QCOMPARE(shifted(1234, -2), std::string("12.34"));
    QCOMPARE(shifted(1234, -4), std::string("0.1234"));
    QCOMPARE(shifted(30, -1), std::string("3.0"));
    QCOMPARE(tidied("3.0"), std::string("3"));
    QCOMPARE(tidied("0.0300"), std::string(".03"));
    QCOMPARE(tidied("500"), std::string("500"));
}

void TestUnits::fieldLengths_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QList<int>>("lengths"); // per row
    // The longest answer of each row, with the maxima the spin boxes allow (100 km², 5000 ha,
    // 1000 km, 100 m³, 100 t, 50000000 mm, mm³ and g, 5000000 for the rest): the largest value
    // asked for ("100000000000000" mm² from 100 km²), or the smallest with all of a number's
    // digits ("0.000001234567" km² from 1234567 mm²), or a number with its point inside.
    QTest::newRow("area") << 0 << QList<int>{14, 12, 9, 11, 13, 15};
    QTest::newRow("length") << 1 << QList<int>{9, 9, 9, 9, 10};
    QTest::newRow("volume") << 2 << QList<int>{11, 9, 9, 10, 13};
    QTest::newRow("mass") << 3 << QList<int>{9, 9, 9, 11, 12};
}

// No longer than its longest answer, and no shorter: each length is reached by some task.
void TestUnits::fieldLengths() {
    QFETCH(int, quantity);
    QFETCH(QList<int>, lengths);
    const Facts &f = facts(quantity);
    const vx::Quantity &q = *f.quantity;
    QCOMPARE(qsizetype(q.rows.size()), lengths.size());
    for (size_t row = 0; row < q.rows.size(); ++row) {
        QCOMPARE(vx::fieldLength(q, row), lengths[qsizetype(row)]);
        // Reached by a number of the largest maximum's length, full of digits (1234567) or the
        // maximum itself.
        qsizetype longest = 0;
        for (size_t source = 0; source < q.rows.size(); ++source) {
            const std::int64_t top = q.rows[source].spinMax;
            const std::string full = std::string("123456789").substr(0, std::to_string(top).size());
            for (const std::int64_t a : {top, std::min<std::int64_t>(top, std::stoll(full))})
                longest = std::max<qsizetype>(
                    longest, qsizetype(shifted(a, f.powers[source] - f.powers[row]).size()));
        }
        QCOMPARE(longest, lengths[qsizetype(row)]);
    }
}

QTEST_APPLESS_MAIN(TestUnits)
#include "tst_units.moc"
