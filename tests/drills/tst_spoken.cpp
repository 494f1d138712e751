// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Numbers, questions, ranges and tables in the words a screen reader is given.
#include "core/spoken.h"

#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <utility>
#include <vector>

using vx::spoken::Form;

// Lets Form be a column type in forms_data(): QTest's addColumn and QFETCH carry each cell through
// Qt's meta-type system. The macro has to stand at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(Form)

namespace {

// Reads number words back, the way a listener adds them up: a separate reading of the words, so
// every value can be checked without a second copy of the rules that write them.
qint64 readBack(QString words, bool *ok) {
    // Built at the first call and kept, since everyNumberReadsBack() calls this 100000 times. A
    // value of zero or more is added; a negative one marks a multiplier and holds its factor with
    // the sign turned. "két" and "kettő" both read as 2, so which of them belongs where has to be
    // checked by the caller.
    static const std::vector<std::pair<QString, int>> tokens = [] {
        const std::pair<const char *, int> list[] = {
            {"nulla", 0},         {"egy", 1},        {"kettő", 2},   {"két", 2},
            {"három", 3},         {"négy", 4},       {"öt", 5},      {"hat", 6},
            {"hét", 7},           {"nyolc", 8},      {"kilenc", 9},  {"tíz", 10},
            {"tizen", 10},        {"húsz", 20},      {"huszon", 20}, {"harminc", 30},
            {"negyven", 40},      {"ötven", 50},     {"hatvan", 60}, {"hetven", 70},
            {"nyolcvan", 80},     {"kilencven", 90}, {"száz", -100}, {"ezer", -1000},
            {"millió", -1000000},
        };
        std::vector<std::pair<QString, int>> out;
        for (const auto &[text, value] : list)
            out.emplace_back(QString::fromUtf8(text), value);
        // The longest first, so "hatvan" is not read as "hat".
        std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
            // Two different words of equal length cannot both start the same text, so the order
            // among equals does not change what is read.
            return a.first.size() > b.first.size();
        });
        return out;
    }();
    // "kétezer egy" and "kétezeregy" thus read the same. Where the blanks belong is settled by the
    // exact rows of numbers_data(), not here.
    words.remove(u' ');
    // group gathers the part below the next "ezer" or "millió"; total holds the parts already
    // multiplied. For "egymillió kétezer", group is 1, total becomes 1000000, group is 2, total
    // becomes 1002000.
    qint64 total = 0, group = 0;
    *ok = true;
    while (!words.isEmpty()) {
        const auto match = std::find_if(tokens.begin(), tokens.end(),
                                        [&](const auto &t) { return words.startsWith(t.first); });
        // No known word starts the rest of the text, so the reading stops with ok false and -1,
        // whatever was added up so far.
        if (match == tokens.end()) {
            *ok = false;
            return -1;
        }
        words.remove(0, match->first.size());
        const int value = match->second;
        if (value == -100) {
            // The hundred multiplies what stands before it in the group and stays there: "kétszáz"
            // is 2 × 100, and a bare "száz" counts as 1 × 100. "száztizenkettő" then goes on to
            // 100 + 10 + 2.
            group = (group == 0 ? 1 : group) * 100;
        } else if (value < 0) {
            // A bare "ezer" is one thousand; "tizenkétezer" has gathered 10 + 2, so it adds 12 ×
            // 1000.
            total += (group == 0 ? 1 : group) * -value;
            // Without this reset the thousands would leak into the hundreds: "kétezer háromszáz"
            // would end as 2000 + (2 + 3) × 100 = 2500 instead of 2300.
            group = 0;
        } else {
            group += value;
        }
    }
    // What follows the last "ezer" or "millió" has no multiplier to move it into total, so it is
    // added here.
    return total + group;
}

} // namespace

// QTest runs the private slots as tests. A slot with a partner of the same name plus _data runs
// once for each row that the partner adds, and QFETCH finds the cells by column name, so the names
// in both must agree. everyNumberReadsBack() has no such partner and runs once.
class TestSpoken : public QObject {
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void everyNumberReadsBack();
    void forms_data();
    void forms();
    void questions_data();
    void questions();
    void equations_data();
    void equations();
    void rangesAndTables_data();
    void rangesAndTables();
};

void TestSpoken::numbers_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("words");
    // The rows around 2000 pin down the blank: up to 1999 the number is one word, as in
    // "ezerkettő", while above 2000 a remainder stands apart, as in "kétezer egy". A round number
    // such as 12000 has no blank at the end.
    const std::pair<qint64, const char *> rows[] = {
        {0, "nulla"},
        {1, "egy"},
        {2, "kettő"},
        {3, "három"},
        {4, "négy"},
        {5, "öt"},
        {6, "hat"},
        {7, "hét"},
        {8, "nyolc"},
        {9, "kilenc"},
        {10, "tíz"},
        {11, "tizenegy"},
        {12, "tizenkettő"},
        {14, "tizennégy"},
        {19, "tizenkilenc"},
        {20, "húsz"},
        {21, "huszonegy"},
        {22, "huszonkettő"},
        {30, "harminc"},
        {42, "negyvenkettő"},
        {55, "ötvenöt"},
        {64, "hatvannégy"},
        {77, "hetvenhét"},
        {88, "nyolcvannyolc"},
        {99, "kilencvenkilenc"},
        {100, "száz"},
        {101, "százegy"},
        {112, "száztizenkettő"},
        {200, "kétszáz"},
        {222, "kétszázhuszonkettő"},
        {999, "kilencszázkilencvenkilenc"},
        {1000, "ezer"},
        {1002, "ezerkettő"},
        {1999, "ezerkilencszázkilencvenkilenc"},
        {2000, "kétezer"},
        {2001, "kétezer egy"},
        {2300, "kétezer háromszáz"},
        {9999, "kilencezer kilencszázkilencvenkilenc"},
        {10000, "tízezer"},
        {12000, "tizenkétezer"},
        {12345, "tizenkétezer háromszáznegyvenöt"},
        {20000, "húszezer"},
        {22222, "huszonkétezer kétszázhuszonkettő"},
        {99999, "kilencvenkilencezer kilencszázkilencvenkilenc"},
        {1000000, "egymillió"},
        {1002000, "egymillió kétezer"},
        {5000000, "ötmillió"},
        {50000000, "ötvenmillió"},
    };
    // The number itself names the row, so a failure tells which value went wrong.
    for (const auto &[n, words] : rows)
        QTest::addRow("%lld", n) << n << QString::fromUtf8(words);
}

void TestSpoken::numbers() {
    QFETCH(qint64, n);
    QFETCH(QString, words);
    QCOMPARE(vx::spoken::number(n), words);
}

// Every number the drills can show or a child can type into a five-digit box.
void TestSpoken::everyNumberReadsBack() {
    // Anchored at both ends and asking for at least one character, so an empty text, a digit, a
    // hyphen or a capital letter fails. This matters because readBack() takes an empty text for 0.
    static const QRegularExpression lettersAndBlanks(QStringLiteral("^[a-záéíóöőúüű ]+$"));
    for (qint64 n = 0; n <= 99999; ++n) {
        const QString words = vx::spoken::number(n);
        QVERIFY2(lettersAndBlanks.match(words).hasMatch(), qPrintable(words));
        bool ok = false;
        // Unreadable words give -1, which equals no n in this range, so they fail here as well. A
        // failed check leaves the function, so the first bad number is the one reported.
        QCOMPARE(readBack(words, &ok), n);
        QVERIFY2(ok, qPrintable(words));
        // Two is "két" before a multiplier and "kettő" at the end.
        QVERIFY2(!words.endsWith(u"két") && !words.contains(u"kettősz") &&
                     !words.contains(u"kettőe"),
                 qPrintable(words));
    }
}

void TestSpoken::forms_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("words");
    // Every word a number can end in, in every form; then compounds, whose suffix follows their
    // last word.
    struct Row {
        qint64 n;
        // The order must match the columns of the rows below, which are filled in by position. The
        // stem may change with the form: 2 is "kétszer" but "kettővel" and "kettes", and 1000 is
        // "ezerszer" but "ezres".
        const char *times, *with, *from, *upTo, *adjective;
    };
    const Row rows[] = {
        {0, "nullaszor", "nullával", "nullától", "nulláig", "nullás"},
        {1, "egyszer", "eggyel", "egytől", "egyig", "egyes"},
        {2, "kétszer", "kettővel", "kettőtől", "kettőig", "kettes"},
        {3, "háromszor", "hárommal", "háromtól", "háromig", "hármas"},
        {4, "négyszer", "néggyel", "négytől", "négyig", "négyes"},
        {5, "ötször", "öttel", "öttől", "ötig", "ötös"},
        {6, "hatszor", "hattal", "hattól", "hatig", "hatos"},
        {7, "hétszer", "héttel", "héttől", "hétig", "hetes"},
        {8, "nyolcszor", "nyolccal", "nyolctól", "nyolcig", "nyolcas"},
        {9, "kilencszer", "kilenccel", "kilenctől", "kilencig", "kilences"},
        {10, "tízszer", "tízzel", "tíztől", "tízig", "tízes"},
        {20, "húszszor", "hússzal", "húsztól", "húszig", "húszas"},
        {30, "harmincszor", "harminccal", "harminctól", "harmincig", "harmincas"},
        {40, "negyvenszer", "negyvennel", "negyventől", "negyvenig", "negyvenes"},
        {50, "ötvenszer", "ötvennel", "ötventől", "ötvenig", "ötvenes"},
        {60, "hatvanszor", "hatvannal", "hatvantól", "hatvanig", "hatvanas"},
        {70, "hetvenszer", "hetvennel", "hetventől", "hetvenig", "hetvenes"},
        {80, "nyolcvanszor", "nyolcvannal", "nyolcvantól", "nyolcvanig", "nyolcvanas"},
        {90, "kilencvenszer", "kilencvennel", "kilencventől", "kilencvenig", "kilencvenes"},
        {100, "százszor", "százzal", "száztól", "százig", "százas"},
        {1000, "ezerszer", "ezerrel", "ezertől", "ezerig", "ezres"},
        {1000000, "egymilliószor", "egymillióval", "egymilliótól", "egymillióig", "egymilliós"},
        {12, "tizenkétszer", "tizenkettővel", "tizenkettőtől", "tizenkettőig", "tizenkettes"},
        {14, "tizennégyszer", "tizennéggyel", "tizennégytől", "tizennégyig", "tizennégyes"},
        {25, "huszonötször", "huszonöttel", "huszonöttől", "huszonötig", "huszonötös"},
        {2000, "kétezerszer", "kétezerrel", "kétezertől", "kétezerig", "kétezres"},
        {10000, "tízezerszer", "tízezerrel", "tízezertől", "tízezerig", "tízezres"},
    };
    // Each line of the table becomes five test rows, one for each form, so a wrong suffix does not
    // hide the other four. The expected words also serve as the row's name.
    for (const Row &r : rows) {
        const std::pair<Form, const char *> forms[] = {{Form::Times, r.times},
                                                       {Form::With, r.with},
                                                       {Form::From, r.from},
                                                       {Form::UpTo, r.upTo},
                                                       {Form::Adjective, r.adjective}};
        for (const auto &[form, words] : forms)
            QTest::addRow("%s", words) << r.n << form << QString::fromUtf8(words);
    }
}

void TestSpoken::forms() {
    QFETCH(qint64, n);
    QFETCH(Form, form);
    QFETCH(QString, words);
    // The same function as in numbers(), which leaves the form out and gets the plain number.
    QCOMPARE(vx::spoken::number(n, form), words);
}

void TestSpoken::questions_data() {
    QTest::addColumn<QChar>("sign");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<QString>("question");
    // Every first factor the generator draws, and every divisor of the tables and of a random
    // table.
    const char *const factors[] = {"egyszer", "kétszer", "háromszor", "négyszer",   "ötször",
                                   "hatszor", "hétszer", "nyolcszor", "kilencszer", "tízszer"};
    // Index i holds the word for i + 1, as in factors. A product puts the suffix on its first
    // number, "kétszer kettő", and a quotient on its second, "húsz osztva kettővel".
    const char *const divisors[] = {"eggyel", "kettővel", "hárommal", "néggyel",   "öttel",
                                    "hattal", "héttel",   "nyolccal", "kilenccel", "tízzel"};
    for (int i = 0; i < 10; ++i) {
        QTest::addRow("%d times 2", i + 1)
            << QChar(u'*') << qint64(i + 1) << qint64(2)
            << QStringLiteral("Mennyi %1 kettő?").arg(QString::fromUtf8(factors[i]));
        // 20 is divided even by 3 or 7, which leave a remainder: the question has no answer in it,
        // so just the wording is tested.
        QTest::addRow("20 by %d", i + 1)
            << QChar(u':') << qint64(20) << qint64(i + 1)
            << QStringLiteral("Mennyi húsz osztva %1?").arg(QString::fromUtf8(divisors[i]));
    }
    QTest::newRow("10 times 10") << QChar(u'*') << qint64(10) << qint64(10)
                                 << QStringLiteral("Mennyi tízszer tíz?");
    QTest::newRow("14 by 2") << QChar(u':') << qint64(14) << qint64(2)
                             << QStringLiteral("Mennyi tizennégy osztva kettővel?");
    QTest::newRow("100 by 10") << QChar(u':') << qint64(100) << qint64(10)
                               << QStringLiteral("Mennyi száz osztva tízzel?");
    // A sum and a difference take both numbers in their plain form. Zero is spoken as a first
    // term, and in the next row the blank inside "kétezer háromszáznegyvenöt" is kept within the
    // sentence.
    QTest::newRow("sum") << QChar(u'+') << qint64(0) << qint64(10000)
                         << QStringLiteral("Mennyi nulla plusz tízezer?");
    QTest::newRow("difference") << QChar(u'-') << qint64(10000) << qint64(2345)
                                << QStringLiteral(
                                       "Mennyi tízezer mínusz kétezer háromszáznegyvenöt?");
}

void TestSpoken::questions() {
    QFETCH(QChar, sign);
    QFETCH(qint64, first);
    QFETCH(qint64, second);
    QFETCH(QString, question);
    QCOMPARE(vx::spoken::question(sign, first, second), question);
}

void TestSpoken::equations_data() {
    QTest::addColumn<QChar>("sign");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<qint64>("answer");
    QTest::addColumn<QString>("words");
    QTest::newRow("sum") << QChar(u'+') << qint64(3) << qint64(4) << qint64(7)
                         << QStringLiteral("három plusz négy egyenlő hét");
    QTest::newRow("difference") << QChar(u'-') << qint64(9) << qint64(4) << qint64(5)
                                << QStringLiteral("kilenc mínusz négy egyenlő öt");
    // The answer is deliberately not 48: the equation has to speak the answer it is handed, not
    // work one out, so 6 × 8 with 1 must end in "egyenlő egy".
    QTest::newRow("product") << QChar(u'*') << qint64(6) << qint64(8) << qint64(1)
                             << QStringLiteral("hatszor nyolc egyenlő egy");
    QTest::newRow("quotient") << QChar(u':') << qint64(56) << qint64(8) << qint64(7)
                              << QStringLiteral("ötvenhat osztva nyolccal egyenlő hét");
}

void TestSpoken::equations() {
    QFETCH(QChar, sign);
    QFETCH(qint64, first);
    QFETCH(qint64, second);
    QFETCH(qint64, answer);
    QFETCH(QString, words);
    QCOMPARE(vx::spoken::equation(sign, first, second, answer), words);
}

void TestSpoken::rangesAndTables_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("noun");
    QTest::addColumn<QString>("words");
    // The number stands in its adjective form before the noun. 10 occurs again among the tables
    // below, where the other noun must follow the same "tízes".
    const std::pair<qint64, const char *> ranges[] = {
        {10, "tízes"}, {20, "húszas"}, {100, "százas"}, {1000, "ezres"}, {10000, "tízezres"}};
    for (const auto &[n, words] : ranges)
        QTest::addRow("range %lld", n) << n << QStringLiteral("számkör")
                                       << QString::fromUtf8(words) + QStringLiteral(" számkör");
    const char *const tables[] = {"kettes", "hármas",  "négyes",   "ötös", "hatos",
                                  "hetes",  "nyolcas", "kilences", "tízes"};
    // The tables start at 2, so index 0 is "kettes" and index 8 is "tízes", the table of 10.
    for (int i = 0; i < 9; ++i)
        QTest::addRow("table %d", i + 2)
            << qint64(i + 2) << QStringLiteral("szorzótábla")
            << QString::fromUtf8(tables[i]) + QStringLiteral(" szorzótábla");
}

void TestSpoken::rangesAndTables() {
    QFETCH(qint64, n);
    QFETCH(QString, noun);
    QFETCH(QString, words);
    QCOMPARE(vx::spoken::numbered(n, noun), words);
}

// Runs the tests without creating an application object, so a test added here cannot count on one
// or on its event loop. The include below is needed because a class with Q_OBJECT is defined in a
// .cpp file.
QTEST_APPLESS_MAIN(TestSpoken)

#include "tst_spoken.moc"
