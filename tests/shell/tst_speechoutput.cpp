// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading aloud over a scripted speech backend and screen-reader watch: one message at a time,
// each telling once when it is out, a new one cutting off the last, a queued one cutting off
// nothing, and silence where there is no voice or a screen reader speaks.
#include "shell/atspiwatch.h"
#include "shell/speechoutput.h"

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

QTEST_MAIN(TestSpeechOutput)
#include "tst_speechoutput.moc"
