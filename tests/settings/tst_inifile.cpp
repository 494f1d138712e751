// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/inifile.h"

#include <QBuffer>
#include <QTest>

using vx::IniText;

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void integers_data();
    void integers();
    void writing_data();
    void writing();
    void thousandsOfSections();
    void forLookups_data();
    void forLookups();
};

void TestIniFile::reading_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected"); // null when the default must be used

    QTest::newRow("letter case of names") << QByteArray("[Sec]\nKey=Val\n") << QByteArray("SEC")
                                          << QByteArray("key") << QByteArray("Val");
    QTest::newRow("blanks around names and values")
        << QByteArray("[ Sec ]\n Key = Val \n") << QByteArray("Sec") << QByteArray("Key")
        << QByteArray("Val");
    QTest::newRow("tabs around names") << QByteArray("[\tS\t]\n\tK\t=\tv\t\n") << QByteArray("s")
                                       << QByteArray("k") << QByteArray("v");
    QTest::newRow("CRLF") << QByteArray("[S]\r\nA=1\r\nB=2\r\n") << QByteArray("S")
                          << QByteArray("B") << QByteArray("2");
    QTest::newRow("CR only") << QByteArray("[S]\rA=1\rB=2") << QByteArray("S") << QByteArray("B")
                             << QByteArray("2");
    QTest::newRow("first duplicate key wins")
        << QByteArray("[S]\nK=1\nK=2\n") << QByteArray("S") << QByteArray("K") << QByteArray("1");
    QTest::newRow("first duplicate section wins")
        << QByteArray("[S]\nK=1\n[T]\n[s]\nK=2\nL=3\n") << QByteArray("S") << QByteArray("L")
        << QByteArray();
    QTest::newRow("comment line is no key")
        << QByteArray("[S]\n ;K=1\nL=a;b\n") << QByteArray("S") << QByteArray("K") << QByteArray();
    QTest::newRow("semicolon inside a value")
        << QByteArray("[S]\n ;K=1\nL=a;b\n") << QByteArray("S") << QByteArray("L")
        << QByteArray("a;b");
    QTest::newRow("key above every section")
        << QByteArray("K=1\n[S]\n") << QByteArray("S") << QByteArray("K") << QByteArray();
    QTest::newRow("line without equals")
        << QByteArray("[S]\nK\n") << QByteArray("S") << QByteArray("K") << QByteArray();
    QTest::newRow("key of another section")
        << QByteArray("[A]\nK=1\n[B]\n") << QByteArray("B") << QByteArray("K") << QByteArray();
    QTest::newRow("value keeps its case and inner blanks")
        << QByteArray("[Skin]\nSkinName=Vista (internal)") << QByteArray("skin")
        << QByteArray("skinname") << QByteArray("Vista (internal)");
    QTest::newRow("double quotes dropped")
        << QByteArray("[Skin]\nSkinName=\"Vista (internal)\"\n") << QByteArray("Skin")
        << QByteArray("SkinName") << QByteArray("Vista (internal)");
    QTest::newRow("single quotes dropped") << QByteArray("[S]\nK='val2'\n") << QByteArray("S")
                                           << QByteArray("K") << QByteArray("val2");
    QTest::newRow("quotes inside the blanks")
        << QByteArray("[S]\nK = \" a b \" \n") << QByteArray("S") << QByteArray("K")
        << QByteArray(" a b ");
    QTest::newRow("only one pair dropped") << QByteArray("[S]\nK=\"\"x\"\"\n") << QByteArray("S")
                                           << QByteArray("K") << QByteArray("\"x\"");
    QTest::newRow("two quotes: empty")
        << QByteArray("[S]\nK=\"\"\n") << QByteArray("S") << QByteArray("K") << QByteArray("");
    QTest::newRow("opening quote alone stays")
        << QByteArray("[S]\nK=\"a\n") << QByteArray("S") << QByteArray("K") << QByteArray("\"a");
    QTest::newRow("a lone quote stays")
        << QByteArray("[S]\nK=\"\n") << QByteArray("S") << QByteArray("K") << QByteArray("\"");
    QTest::newRow("unequal quotes stay")
        << QByteArray("[S]\nK='a\"\n") << QByteArray("S") << QByteArray("K") << QByteArray("'a\"");
    // Some Windows editors start a UTF-8 file with a byte-order mark; only there is it skipped.
    QTest::newRow("a byte-order mark before the first section")
        << QByteArray("\xEF\xBB\xBF[Skin]\r\nSkinName=Vista (internal)\r\n") << QByteArray("Skin")
        << QByteArray("SkinName") << QByteArray("Vista (internal)");
    QTest::newRow("a byte-order mark before blanks")
        << QByteArray("\xEF\xBB\xBF [S]\nK=1\n") << QByteArray("S") << QByteArray("K")
        << QByteArray("1");
    QTest::newRow("a byte-order mark inside the file is text")
        << QByteArray("[A]\n\xEF\xBB\xBF[S]\nK=1\n") << QByteArray("S") << QByteArray("K")
        << QByteArray();
    QTest::newRow("a byte-order mark before a key above every section")
        << QByteArray("\xEF\xBB\xBFK=1\n[S]\n") << QByteArray("S") << QByteArray("K")
        << QByteArray();
}

void TestIniFile::reading() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    const auto v = IniText(file).value(section, key);
    if (expected.isNull())
        QVERIFY(!v.has_value());
    else
        QCOMPARE(v.value_or("<missing>"), expected);
}

void TestIniFile::integers_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected"); // read with the default 9

    QTest::newRow("500") << QByteArray("500") << 500;
    QTest::newRow("0") << QByteArray("0") << 0;
    QTest::newRow("-1") << QByteArray("-1") << -1;
    QTest::newRow("+7") << QByteArray("+7") << 7;
    QTest::newRow("abc") << QByteArray("abc") << 9;
    QTest::newRow("empty") << QByteArray("") << 9;
    QTest::newRow("12abc") << QByteArray("12abc") << 9;
    QTest::newRow("blank inside") << QByteArray("1 2") << 9;
    QTest::newRow("0x3C") << QByteArray("0x3C") << 60;
    QTest::newRow("0X1a") << QByteArray("0X1a") << 26;
    QTest::newRow("$1A") << QByteArray("$1A") << 26;
    QTest::newRow("0x") << QByteArray("0x") << 9;
    QTest::newRow("FFFFFFFF is -1") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("hex beyond 32 bits") << QByteArray("0x100000000") << 9;
    QTest::newRow("2147483647") << QByteArray("2147483647") << 2147483647;
    QTest::newRow("2147483648") << QByteArray("2147483648") << 9;
    QTest::newRow("-2147483648") << QByteArray("-2147483648") << int(-2147483648LL);
    QTest::newRow("-2147483649") << QByteArray("-2147483649") << 9;
    QTest::newRow("huge") << QByteArray("99999999999999999999999") << 9;
    QTest::newRow("\"45\"") << QByteArray("\"45\"") << 45;
    QTest::newRow("'0x1A'") << QByteArray("'0x1A'") << 26;
    QTest::newRow("\" 45\": a blank inside the quotes") << QByteArray("\" 45\"") << 9;
    QTest::newRow("\"45 without its closing quote") << QByteArray("\"45") << 9;
}

void TestIniFile::integers() {
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    const IniText ini("[S]\nK=" + value + "\n");
    QCOMPARE(ini.readInt("S", "K", 9), expected);
    // A boolean is an integer that is not 0; unreadable text gives the default.
    QCOMPARE(ini.readBool("S", "K", false), expected != 9 && expected != 0);
}

void TestIniFile::writing_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QList<QByteArrayList>>("writes"); // section, key, value
    QTest::addColumn<QByteArray>("after");

    using W = QList<QByteArrayList>;
    QTest::newRow("empty file") << QByteArray() << W{{"S", "K", "1"}, {"S", "N", "-3"}}
                                << QByteArray("[S]\nK=1\nN=-3\n");
    QTest::newRow("missing section at the end")
        << QByteArray("[A1]\nk1=s1\n[A2]\nk4=s4\n") << W{{"A3", "k5", "s5"}}
        << QByteArray("[A1]\nk1=s1\n[A2]\nk4=s4\n[A3]\nk5=s5\n");
    QTest::newRow("comments stay")
        << QByteArray(";c0\n[S]\n;c1\nb=v\n") << W{{"S", "b", "w"}, {"S", "z", "1"}}
        << QByteArray(";c0\n[S]\n;c1\nb=w\nz=1\n");
    QTest::newRow("key keeps its spelling, last line gets its end")
        << QByteArray("[Sec]\nKey=v") << W{{"SEC", "KEY", "w"}} << QByteArray("[Sec]\nKey=w\n");
    QTest::newRow("new key before the blank line ending its section")
        << QByteArray("[A]\nx=1\n\n[B]\ny=2\n") << W{{"A", "z", "3"}}
        << QByteArray("[A]\nx=1\nz=3\n\n[B]\ny=2\n");
    QTest::newRow("section without keys")
        << QByteArray("[A]\n\n[B]\n") << W{{"A", "k", "1"}} << QByteArray("[A]\nk=1\n\n[B]\n");
    QTest::newRow("CRLF kept") << QByteArray("[A]\r\nx=1\r\n")
                               << W{{"A", "y", "2"}, {"B", "z", "3"}}
                               << QByteArray("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    QTest::newRow("CR kept") << QByteArray("[A]\rx=1") << W{{"A", "x", "5"}, {"A", "y", "6"}}
                             << QByteArray("[A]\rx=5\ry=6\r");
    QTest::newRow("mixed ends: a new key does not swallow a blank LF line")
        << QByteArray("[S]\rx=1\n\n[T]\r\n") << W{{"S", "y", "2"}}
        << QByteArray("[S]\rx=1\ny=2\n\n[T]\r\n");
    QTest::newRow("blanks before the value stay")
        << QByteArray("[A]\n x = 1 \n") << W{{"a", "X", "20"}} << QByteArray("[A]\n x = 20\n");
    QTest::newRow("section header last without line end")
        << QByteArray("[A]") << W{{"A", "k", "v"}} << QByteArray("[A]\nk=v\n");
    QTest::newRow("first of two equal sections is written")
        << QByteArray("[A]\nk=1\n[a]\nk=2\n") << W{{"A", "k", "3"}}
        << QByteArray("[A]\nk=3\n[a]\nk=2\n");
    QTest::newRow("a byte-order mark stays, and its section is found")
        << QByteArray("\xEF\xBB\xBF[Skin]\r\nSkinName=WEB (internal)\r\n")
        << W{{"Skin", "SkinName", "Vista (internal)"}, {"T", "K", "1"}}
        << QByteArray("\xEF\xBB\xBF[Skin]\r\nSkinName=Vista (internal)\r\n[T]\r\nK=1\r\n");
    QTest::newRow("a byte-order mark without a line end")
        << QByteArray("\xEF\xBB\xBF[S]") << W{{"S", "K", "1"}}
        << QByteArray("\xEF\xBB\xBF[S]\nK=1\n");
    QTest::newRow("a byte-order mark alone")
        << QByteArray("\xEF\xBB\xBF") << W{{"S", "K", "1"}, {"S", "L", "2"}}
        << QByteArray("\xEF\xBB\xBF[S]\nK=1\nL=2\n");
}

void TestIniFile::writing() {
    QFETCH(QByteArray, before);
    QFETCH(QList<QByteArrayList>, writes);
    QFETCH(QByteArray, after);
    IniText ini(before);
    for (const QByteArrayList &w : writes) {
        ini.setValue(w[0], w[1], w[2]);
        QCOMPARE(ini.value(w[0], w[1]).value_or("<missing>"), w[2]);
    }
    QCOMPARE(ini.text(), after);
}

// Past a few thousand different names the sections are no longer all remembered; lookups on
// both sides of that bound, repeated on one text and after writes, still find the first header.
void TestIniFile::thousandsOfSections() {
    QByteArray file = "[Early]\nK=early\n";
    for (int i = 0; i < 10000; ++i)
        file += "[S" + QByteArray::number(i) + "]\nK=" + QByteArray::number(i) + "\n";
    file += "[Late]\nK=late\n[EARLY]\nK=again\nL=2\n[s9999]\nK=again\n";
    IniText ini(file);
    const QList<std::pair<QByteArray, QByteArray>> wanted{
        {"late", "late"},  {"early", "early"}, {"S0", "0"},      {"s9999", "9999"},
        {"S5000", "5000"}, {"S4095", "4095"},  {"S4096", "4096"}};
    for (int round = 0; round < 2; ++round) {
        for (const auto &[section, value] : wanted)
            QCOMPARE(ini.value(section, "K").value_or("<missing>"), value);
        QVERIFY(!ini.value("Early", "L"));
        QVERIFY(!ini.value("Missing", "K"));
        // Writes move the text behind them; the lookups must follow.
        ini.setValue("S1", "New", "x");
        ini.setValue("Missing2", "K", "y");
    }
    QCOMPARE(ini.value("Missing2", "K").value_or("<missing>"), "y");
    QCOMPARE(ini.value("s1", "new").value_or("<missing>"), "x");
    QCOMPARE(IniText(ini.text()).value("S7000", "K").value_or("<missing>"), "7000");
}

void TestIniFile::forLookups_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("mixed line ends") << QByteArray("[A]\r\nK=1\r[B]\nK=2\r\n\r\n[C]\rK=3\rL=4");
    QTest::newRow("first duplicate section wins")
        << QByteArray("[S]\nK=1\n[T]\nM=5\n[s]\nK=2\nL=3\n[T]\nN=6\n");
    QTest::newRow("keys before any section") << QByteArray("K=0\n\n[S]\nK=1\n");
    QTest::newRow("header without its bracket") << QByteArray("[S\nK=1\n[S]\nK=2\n[T\n");
    QTest::newRow("blanks and comments")
        << QByteArray(" \t[ S ] \n ; K=9\n K = v \n\t[\tt\t]\nk\t=\tw\n");
    QTest::newRow("a header on the last line") << QByteArray("[S]\nK=1\n[T]");
    QTest::newRow("NUL bytes and odd bytes") << QByteArray("[S]\nK=a\0b\n[\xff]\nK=\xfe\r\n", 20);
    QTest::newRow("a byte-order mark first") << QByteArray("\xEF\xBB\xBF[S]\nK=1\n[T]\nK=2\n");
    QTest::newRow("a byte-order mark alone") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("a byte-order mark later") << QByteArray("[S]\nK=1\n\xEF\xBB\xBF[T]\nK=2\n");
    QTest::newRow("a duplicate closes a section")
        << QByteArray("[S]\nK=1\n[S]\nL=2\n[T]\nM=3\n[t]\nM=4\nN=5\n");
}

// The chunked reading sees exactly what the whole text shows, whatever the chunks' size, and
// CR LF pairs split between two chunks stay one line end.
void TestIniFile::forLookups() {
    QFETCH(QByteArray, file);
    QByteArrayList sections{"missing"}, keys{"missing"};
    for (const QByteArray &line : QByteArray(file).replace('\r', '\n').split('\n')) {
        if (const qsizetype open = line.indexOf('['); open >= 0)
            sections << line.mid(open + 1, line.indexOf(']') - open - 1).trimmed();
        if (const qsizetype eq = line.indexOf('='); eq >= 0)
            keys << line.left(eq).trimmed();
    }
    const IniText whole(file);
    for (const qsizetype chunk : {1, 2, 3, 5, 64, 1 << 20}) {
        QBuffer in(&file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const IniText read = IniText::forLookups(in, chunk);
        for (const QByteArray &section : sections)
            for (const QByteArray &key : keys)
                QVERIFY2(
                    read.value(section, key) == whole.value(section, key),
                    qPrintable(QStringLiteral("chunk %1: [%2] %3")
                                   .arg(chunk)
                                   .arg(QString::fromLatin1(section), QString::fromLatin1(key))));
    }
}

QTEST_APPLESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
