// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a unit field's text: the syntax, correct rounding and independence of the locale.
#include "core/decimal.h"

#include <QTest>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <locale>

namespace {

// A QByteArray, so that two results can be joined with + in a failure message. The 25 digits are
// more than a 64-bit significand needs, and %La gives the exact bits, so two neighbouring values
// never print alike.
QByteArray show(long double v) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.25Lg (%La)", v, v);
    return buf;
}

// The C library's reading under the "C" locale: correctly rounded too, and written by others.
// MinGW-w64 has no reading in a given locale; its own strtold (gdtoa's) runs here in "C".
long double reference(const QByteArray &text) {
#ifdef Q_OS_WIN
    return std::strtold(text.constData(), nullptr);
#else
    // Static, so the locale object is made once and reused for each row. Passing it to strtold_l
    // leaves the process's own locale untouched.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtold_l(text.constData(), nullptr, c);
#endif
}

// Windows names its locales its own way, and MinGW's C++ library knows only the "C" locale.
#ifdef Q_OS_WIN
constexpr char kHungarian[] = "Hungarian_Hungary.1250";
#else
constexpr char kHungarian[] = "hu_HU.UTF-8";
#endif

} // namespace

class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    void wellFormed_data();
    void wellFormed();
    void malformed_data();
    void malformed();
    void emptyIsZero();
    void extremesAreNotNumbers();
    void hungarianLocale();
};

// A row holds only the text; wellFormed() works out the expected number with reference(). A new
// row must therefore be text that strtold reads to its end.
void TestDecimal::wellFormed_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << QByteArray("0");
    QTest::newRow("zeros") << QByteArray("000");
    QTest::newRow("zero point zero") << QByteArray("0.0");
    QTest::newRow("point zero") << QByteArray(".0");
    QTest::newRow("zero point") << QByteArray("0.");
    QTest::newRow("leading point") << QByteArray(".5");
    QTest::newRow("trailing point") << QByteArray("5.");
    QTest::newRow("leading zeros") << QByteArray("007");
    QTest::newRow("trailing zeros") << QByteArray("1.500000");
    QTest::newRow("one tenth") << QByteArray("0.1");
    QTest::newRow("three hundredths") << QByteArray("0.03");
    QTest::newRow("five millionths") << QByteArray("0.000005");
    QTest::newRow("one trillionth") << QByteArray("0.000000000001");
    QTest::newRow("15 digits, 10^14") << QByteArray("100000000000000");
    QTest::newRow("15 digits, all nines") << QByteArray("999999999999999");
    QTest::newRow("15 digits, mixed") << QByteArray("123456789012345");
    QTest::newRow("15 digits with a point") << QByteArray("12345678.9012345");
    // Above the signed 64-bit maximum (9223372036854775807) but below 2^64, so the digits still
    // fit an unsigned 64-bit integer.
    QTest::newRow("19 digits") << QByteArray("9999999999999999999");
    QTest::newRow("beyond 64 bits") << QByteArray("123456789012345678901234567");
    QTest::newRow("long fraction") << QByteArray("0.1234567890123456789012345678901");
    // This is 2^64 + 1. With a 64-bit significand the neighbours are 2^64 and 2^64 + 2, so it lies
    // exactly between them and the tie goes to the even one, 2^64.
    QTest::newRow("halfway beyond 64 bits") << QByteArray("18446744073709551617");
}

void TestDecimal::wellFormed() {
    QFETCH(QByteArray, text);
    QVERIFY(vx::isWellFormedDecimal(text.toStdString()));
    const auto value = vx::fieldNumber(std::string_view(text.constData(), size_t(text.size())));
    QVERIFY(value.has_value());
    const long double want = reference(text);
    // Compared exactly, with no tolerance: a result one unit off in the last place fails.
    QVERIFY2(*value == want, show(*value) + " != " + show(want));
    // The QString path used by the windows gives the same number.
    const auto viaQString = vx::fieldNumber(QString::fromLatin1(text));
    QVERIFY(viaQString && *viaQString == want);
}

void TestDecimal::malformed_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("lone point") << QStringLiteral(".");
    QTest::newRow("two points") << QStringLiteral("1.2.");
    QTest::newRow("two points inside") << QStringLiteral("1.2.3");
    QTest::newRow("double point") << QStringLiteral("..5");
    QTest::newRow("comma") << QStringLiteral("1,5");
    QTest::newRow("minus") << QStringLiteral("-1");
    QTest::newRow("plus") << QStringLiteral("+1");
    // strtold would take this as 100000, and likewise signs, "0x10", a leading blank, "inf" and
    // "nan". The field's syntax is narrower, so reference() is no yardstick for these rows.
    QTest::newRow("exponent") << QStringLiteral("1e5");
    QTest::newRow("hexadecimal") << QStringLiteral("0x10");
    QTest::newRow("leading blank") << QStringLiteral(" 1");
    QTest::newRow("trailing blank") << QStringLiteral("1 ");
    QTest::newRow("letters") << QStringLiteral("abc");
    QTest::newRow("inf") << QStringLiteral("inf");
    QTest::newRow("nan") << QStringLiteral("nan");
    // Arabic-Indic one and two: digits to Unicode, but only ASCII digits count here.
    QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662");
    QTest::newRow("fraction sign") << QString::fromUtf8("\u00bd");
    QTest::newRow("full-width digit") << QString::fromUtf8("\uff11");
}

void TestDecimal::malformed() {
    QFETCH(QString, text);
    QVERIFY(!vx::fieldNumber(text).has_value());
}

// An untouched field reads as the number 0, unlike malformed text, which gives no value.
void TestDecimal::emptyIsZero() {
    const auto value = vx::fieldNumber(QString());
    QVERIFY(value.has_value());
    QVERIFY(*value == 0.0L);
}

void TestDecimal::extremesAreNotNumbers() {
    // Well formed, but no extended number lies near them: such a field can never be right.
    const std::string huge(6000, '9');
    // About 10^6000, while the largest x87 extended number is near 1.2 × 10^4932. The result must
    // be no value, not infinity.
    QVERIFY(!vx::fieldNumber(huge).has_value());
    const std::string tiny = "0." + std::string(6000, '0') + "1";
    // This is 10^-6001, below the smallest extended subnormal (about 3.6 × 10^-4951). It must not
    // quietly become 0.
    QVERIFY(!vx::fieldNumber(tiny).has_value());
}

void TestDecimal::hungarianLocale() {
    const QByteArray texts[] = {"0.000005", "1.5", ".25", "12345678.9012345", "0.1"};
    long double before[std::size(texts)];
    for (size_t i = 0; i < std::size(texts); ++i)
        before[i] = *vx::fieldNumber(QString::fromLatin1(texts[i]));

    // With nullptr setlocale only reports the current setting. The name is copied because a later
    // setlocale call may overwrite the returned string.
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    const std::locale oldGlobal;
    QVERIFY2(std::setlocale(LC_ALL, kHungarian),
             "the hu_HU.UTF-8 locale is missing: run tools/install-deps.sh");
#ifndef Q_OS_WIN
    std::locale::global(std::locale(kHungarian));
#endif
    // Under this locale the C library wants a decimal comma: the point ends its number.
    QVERIFY(std::strtold("1.5", nullptr) == 1.0L);

    // Gathered in flags and checked after the locales are restored: a failing QVERIFY returns at
    // once and would skip the restoring.
    bool same = true;
    for (size_t i = 0; i < std::size(texts); ++i) {
        const auto now = vx::fieldNumber(QString::fromLatin1(texts[i]));
        same = same && now && *now == before[i];
    }
    const bool commaRefused = !vx::fieldNumber(QStringLiteral("1,5")).has_value();

    // The C++ locale goes first, because setting a named one also sets the C locale; the saved C
    // setting then has the last word.
    std::locale::global(oldGlobal);
    std::setlocale(LC_ALL, oldC.c_str());
    QVERIFY(same);
    QVERIFY(commaRefused);
    // Guards against readings that agree before and after but are both wrong. 1.5 and 0.25 are
    // exact in binary, so the literals need no rounding.
    QVERIFY(before[1] == 1.5L && before[2] == 0.25L);
}

QTEST_APPLESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
