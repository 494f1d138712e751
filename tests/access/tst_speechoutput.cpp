// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading aloud over a scripted speech backend and screen-reader watch: one message at a time,
// each telling once when it is out, a new one cutting off the last, a queued one cutting off
// nothing, and silence where there is no voice or a screen reader speaks.
#include "access/speechoutput.h"
#include "platform/pcmoutput.h"
#include "platform/posix/screenreaderwatch.h"
#include "platform/preferredspeech.h"

#include <QSignalSpy>
#include <QTest>
#include <cstdio>

using namespace vx;

namespace {

struct Backend : SpeechBackend {
    int opens = 0, stops = 0;
    QList<QPair<quint64, QString>> spoken;
    void open() override { ++opens; }
    bool speak(quint64 id, const QString &text) override {
        spoken.append({id, text});
        return true;
    }
    void stop() override { ++stops; }
    quint64 last() const { return spoken.isEmpty() ? 0 : spoken.last().first; }
};

struct Reader : ScreenReaderWatch {
    bool on = false;
    void start() override {}
    bool running() const override { return on; }
    void set(bool running) {
        on = running;
        emit changed(on);
    }
};

struct Rig {
    Backend *backend = new Backend;
    Reader *reader = new Reader;
    std::FILE *err = std::tmpfile();
    SpeechOutput out{std::unique_ptr<SpeechBackend>(backend),
                     std::unique_ptr<ScreenReaderWatch>(reader), err};
    ~Rig() { std::fclose(err); }
    QString errText() const {
        std::fflush(err);
        std::rewind(err);
        QByteArray all(4096, '\0');
        all.resize(qsizetype(std::fread(all.data(), 1, size_t(all.size()), err)));
        return QString::fromLocal8Bit(all);
    }
    void open() {
        out.start();
        emit backend->ready();
    }
};

} // namespace

class TestSpeechOutput : public QObject {
    Q_OBJECT
private slots:
    void eachMessageTellsOnceWhenItIsOut();
    void aQueuedMessageCutsNothingOff();
    void theFirstMessageWaitsForTheConnection();
    void aQueuedMessageWaitsWithTheFirstForTheConnection();
    void aScreenReaderSilencesIt();
    void noVoiceIsToldOnce();
    void readerListeners_data();
    void readerListeners();
    void thePreferredVoiceSpeaksWhereItCan_data();
    void thePreferredVoiceSpeaksWhereItCan();
    void aCutFadesToSilence();
};

void TestSpeechOutput::eachMessageTellsOnceWhenItIsOut() {
    Rig rig;
    rig.open();
    int first = 0, second = 0;
    QVERIFY(rig.out.say(QStringLiteral("egy"), [&] { ++first; }));
    const quint64 one = rig.backend->last();
    // The next one cuts it off: it is out at once, and its late notice means nothing.
    QVERIFY(rig.out.say(QStringLiteral("kettő"), [&] { ++second; }));
    QCOMPARE(first, 1);
    QCOMPARE(rig.backend->stops, 1);
    emit rig.backend->finished(one);
    QCOMPARE(first, 1);
    QCOMPARE(second, 0);
    emit rig.backend->finished(rig.backend->last());
    QCOMPARE(second, 1);
    emit rig.backend->finished(rig.backend->last());
    QCOMPARE(second, 1);
}

void TestSpeechOutput::aQueuedMessageCutsNothingOff() {
    Rig rig;
    rig.open();
    int said = 0;
    rig.out.say(QStringLiteral("Jó válasz. Mennyi egy plusz egy?"), [&] { ++said; });
    rig.out.sayAfter(QStringLiteral("Lejárt az idő."));
    QCOMPARE(rig.backend->spoken.size(), 1);
    QCOMPARE(rig.backend->stops, 0);
    emit rig.backend->finished(rig.backend->last());
    QCOMPARE(said, 1);
    QCOMPARE(rig.backend->spoken.last().second, QStringLiteral("Lejárt az idő."));
    // With nothing being said it is said at once; a new message cuts off both.
    emit rig.backend->finished(rig.backend->last());
    rig.out.sayAfter(QStringLiteral("három"));
    QCOMPARE(rig.backend->spoken.last().second, QStringLiteral("három"));
    rig.out.sayAfter(QStringLiteral("négy"));
    rig.out.say(QStringLiteral("öt"));
    emit rig.backend->finished(rig.backend->last());
    QCOMPARE(rig.backend->spoken.last().second, QStringLiteral("öt"));
}

void TestSpeechOutput::theFirstMessageWaitsForTheConnection() {
    Rig rig;
    rig.out.start();
    QCOMPARE(rig.backend->opens, 1);
    int cut = 0, said = 0;
    QVERIFY(rig.out.say(QStringLiteral("régi"), [&] { ++cut; }));
    QVERIFY(rig.out.say(QStringLiteral("új"), [&] { ++said; }));
    QCOMPARE(cut, 1);
    QVERIFY(rig.backend->spoken.isEmpty());
    emit rig.backend->ready();
    QCOMPARE(rig.backend->spoken.size(), 1);
    QCOMPARE(rig.backend->spoken.last().second, QStringLiteral("új"));
    emit rig.backend->finished(rig.backend->last());
    QCOMPARE(said, 1);
}

// The question sent before the server is ready, and the end of the time after it: both are said,
// in turn, and the question's end still tells the countdown it is out.
void TestSpeechOutput::aQueuedMessageWaitsWithTheFirstForTheConnection() {
    Rig rig;
    rig.out.start();
    int said = 0;
    QVERIFY(rig.out.say(QStringLiteral("Mennyi egy plusz egy?"), [&] { ++said; }));
    rig.out.sayAfter(QStringLiteral("Lejárt az idő."));
    QVERIFY(rig.backend->spoken.isEmpty());
    emit rig.backend->ready();
    QCOMPARE(rig.backend->spoken.size(), 1);
    QCOMPARE(rig.backend->spoken.last().second, QStringLiteral("Mennyi egy plusz egy?"));
    emit rig.backend->finished(rig.backend->last());
    QCOMPARE(said, 1);
    QCOMPARE(rig.backend->spoken.size(), 2);
    QCOMPARE(rig.backend->spoken.last().second, QStringLiteral("Lejárt az idő."));
    QCOMPARE(rig.backend->stops, 0);
}

void TestSpeechOutput::aScreenReaderSilencesIt() {
    Rig rig;
    rig.reader->on = true;
    rig.out.start();
    QCOMPARE(rig.backend->opens, 0);
    QVERIFY(!rig.out.say(QStringLiteral("csend")));
    rig.reader->set(false);
    emit rig.backend->ready();
    int said = 0;
    QVERIFY(rig.out.say(QStringLiteral("hallható"), [&] { ++said; }));
    // A reader that starts cuts off what is being said: its first words are the child's.
    rig.reader->set(true);
    QCOMPARE(rig.backend->stops, 1);
    QCOMPARE(said, 1);
    QVERIFY(!rig.out.say(QStringLiteral("csend")));
    QCOMPARE(rig.backend->spoken.size(), 1);
    QCOMPARE(rig.errText().count(QStringLiteral("képernyőolvasó")), 1);
}

void TestSpeechOutput::noVoiceIsToldOnce() {
    Rig rig;
    QSignalSpy told(&rig.out, &SpeechOutput::cannotSpeak);
    rig.out.start();
    int said = 0;
    QVERIFY(rig.out.say(QStringLiteral("vár"), [&] { ++said; }));
    emit rig.backend->unavailable(QStringLiteral("nem olvas fel: nincs magyar hang"),
                                  QStringLiteral("Telepítse."));
    QCOMPARE(said, 1);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().first().toString(), QStringLiteral("Telepítse."));
    QVERIFY(!rig.out.say(QStringLiteral("csend")));
    rig.out.sayAfter(QStringLiteral("csend"));
    QVERIFY(rig.backend->spoken.isEmpty());
    QCOMPARE(rig.errText(), QStringLiteral("vendrix: nem olvas fel: nincs magyar hang\n"));
}

void TestSpeechOutput::readerListeners_data() {
    QTest::addColumn<QStringList>("events"); // "bus event"
    QTest::addColumn<bool>("reader");
    // What Orca 43 registers, in part.
    QTest::newRow("orca") << QStringList{":1.0 Focus::", ":1.0 Mouse:Button:",
                                         ":1.0 Object:TextCaretMoved:",
                                         ":1.0 Object:StateChanged:Focused"}
                          << true;
    QTest::newRow("nothing") << QStringList{} << false;
    QTest::newRow("a shell following windows")
        << QStringList{":1.3 Window:Activate:", ":1.3 Object:StateChanged:Focused"} << false;
    QTest::newRow("focus and caret from two clients")
        << QStringList{":1.3 Focus::", ":1.4 Object:TextCaretMoved:"} << false;
    QTest::newRow("lower case") << QStringList{":1.9 focus:", ":1.9 object:text-caret-moved"}
                                << true;
}

void TestSpeechOutput::readerListeners() {
    QFETCH(QStringList, events);
    QFETCH(bool, reader);
    QList<QPair<QString, QString>> registered;
    for (const QString &e : events)
        registered.append({e.section(u' ', 0, 0), e.section(u' ', 1)});
    QCOMPARE(AtspiReaderWatch::readerListens(registered), reader);
}

void TestSpeechOutput::thePreferredVoiceSpeaksWhereItCan_data() {
    QTest::addColumn<bool>("preferred"); // Windows' own Hungarian voice
    QTest::addColumn<bool>("otherwise"); // the one that comes with the program
    QTest::addColumn<int>("speaker");    // 1, 2, or 0 for none
    QTest::newRow("Windows has a Hungarian voice") << true << true << 1;
    QTest::newRow("it has none") << false << true << 2;
    QTest::newRow("neither can speak") << false << false << 0;
}

// The preferred backend speaks where it can, the other where it cannot; a parent hears why only
// when neither can, and then what to do about the second, which was the last resort.
void TestSpeechOutput::thePreferredVoiceSpeaksWhereItCan() {
    QFETCH(bool, preferred);
    QFETCH(bool, otherwise);
    QFETCH(int, speaker);
    auto *one = new Backend;
    auto *two = new Backend;
    std::FILE *err = std::tmpfile();
    SpeechOutput out(std::make_unique<PreferredSpeech>(std::unique_ptr<SpeechBackend>(one),
                                                       std::unique_ptr<SpeechBackend>(two)),
                     nullptr, err);
    QSignalSpy told(&out, &SpeechOutput::cannotSpeak);
    out.start();
    QCOMPARE(one->opens, 1);
    QCOMPARE(two->opens, 0);
    if (preferred) {
        emit one->ready();
    } else {
        emit one->unavailable(QStringLiteral("nincs magyar Windows-hang"), QStringLiteral("A"));
        QCOMPARE(two->opens, 1);
        if (otherwise)
            emit two->ready();
        else
            emit two->unavailable(QStringLiteral("nincs hangkimenet"), QStringLiteral("B"));
    }
    int said = 0;
    QCOMPARE(out.say(QStringLiteral("Mennyi hét plusz három?"), [&] { ++said; }), speaker != 0);
    QCOMPARE(one->spoken.size(), speaker == 1 ? 1 : 0);
    QCOMPARE(two->spoken.size(), speaker == 2 ? 1 : 0);
    if (speaker != 0) {
        Backend *active = speaker == 1 ? one : two;
        Backend *idle = speaker == 1 ? two : one;
        // Only the one that speaks tells the end.
        emit idle->finished(active->last());
        QCOMPARE(said, 0);
        emit active->finished(active->last());
        QCOMPARE(said, 1);
        QVERIFY(told.isEmpty());
    } else {
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().first().toString(), QStringLiteral("B"));
        std::fflush(err);
        std::rewind(err);
        char line[256] = {};
        QVERIFY(std::fgets(line, sizeof line, err));
        QCOMPARE(QString::fromLocal8Bit(line),
                 QStringLiteral("vendrix: nincs magyar Windows-hang; nincs hangkimenet\n"));
    }
    std::fclose(err);
}

// A cut fades what follows the sound handed over to silence within the fade and drops the rest;
// what is written after it comes after the fade.
void TestSpeechOutput::aCutFadesToSilence() {
    PcmQueue queue;
    const std::vector<qint16> loud(1000, 20000);
    queue.append(loud.data(), qsizetype(loud.size()));
    std::vector<qint16> out(2000);
    QCOMPARE(queue.take(out.data(), 300), 300);
    queue.cut(110);
    QCOMPARE(queue.size(), 110);
    const std::vector<qint16> next(50, 7);
    queue.append(next.data(), qsizetype(next.size()));
    QCOMPARE(queue.take(out.data(), 2000), 160);
    for (int i = 1; i < 110; ++i)
        QVERIFY(out[size_t(i)] <= out[size_t(i - 1)] && out[size_t(i - 1)] - out[size_t(i)] < 400);
    QVERIFY(out[0] > 19000);
    QCOMPARE(out[109], qint16(0));
    QCOMPARE(out[110], qint16(7));
    QCOMPARE(queue.size(), 0);
}

QTEST_MAIN(TestSpeechOutput)
#include "tst_speechoutput.moc"
