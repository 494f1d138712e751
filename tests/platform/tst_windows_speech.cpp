// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' speech and its screen reader flag, as the program reads aloud through them: on Windows
// itself, or under Wine, which has no voices and so tells why it cannot speak.
#include "access/speechoutput.h"

#include <QSignalSpy>
#include <QTest>
#include <windows.h>

using vx::ScreenReaderWatch;
using vx::SpeechBackend;

class TestWindowsSpeech : public QObject {
    Q_OBJECT
private slots:
    void screenReaderFlagIsFollowed();
    void speaksOrSaysWhyNot();
};

namespace {

bool readerFlag() {
    BOOL on = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &on, 0) && on;
}

} // namespace

// A screen reader sets the system's flag while it runs and clears it when it stops; the flag is
// put back as it was.
void TestWindowsSpeech::screenReaderFlagIsFollowed() {
    const bool before = readerFlag();
    auto watch = vx::systemScreenReaderWatch();
    watch->start();
    QCOMPARE(watch->running(), before);
    QSignalSpy changed(watch.get(), &ScreenReaderWatch::changed);
    for (const bool on : {!before, before}) {
        QVERIFY(SystemParametersInfoW(SPI_SETSCREENREADER, on, nullptr, SPIF_SENDCHANGE));
        QVERIFY(changed.wait(15000));
        QCOMPARE(changed.last().at(0).toBool(), on);
        QCOMPARE(watch->running(), on);
    }
}

// Either a Hungarian voice is found and each message tells its end, the one cut off by the next
// included; or the backend says once why it cannot speak, with a sentence for a parent, and
// takes no message.
void TestWindowsSpeech::speaksOrSaysWhyNot() {
    auto speech = vx::systemSpeech();
    QSignalSpy ready(speech.get(), &SpeechBackend::ready);
    QSignalSpy unavailable(speech.get(), &SpeechBackend::unavailable);
    QSignalSpy finished(speech.get(), &SpeechBackend::finished);
    speech->open();
    QTRY_VERIFY_WITH_TIMEOUT(ready.count() + unavailable.count() > 0, 30000);
    QCOMPARE(ready.count() + unavailable.count(), 1);
    if (!unavailable.isEmpty()) {
        QVERIFY(!unavailable.first().at(0).toString().isEmpty());
        QVERIFY(!unavailable.first().at(1).toString().isEmpty());
        QVERIFY(!speech->speak(1, QStringLiteral("egy")));
        QTest::qWait(200);
        QVERIFY(finished.isEmpty());
        return;
    }
    QVERIFY(speech->speak(1, QStringLiteral("Mennyi három plusz négy? Mennyi öt plusz kettő?")));
    QVERIFY(speech->speak(2, QStringLiteral("Jó válasz.")));
    QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 2, 30000);
    QCOMPARE(finished.last().at(0).value<quint64>(), quint64(2));
    // Cut off by stop(): no end is told.
    QVERIFY(speech->speak(3, QStringLiteral("Mennyi hétszer kettő? Mennyi nyolcszor három?")));
    speech->stop();
    QTest::qWait(1000);
    QCOMPARE(finished.size(), 2);
}

QTEST_MAIN(TestWindowsSpeech)
#include "tst_windows_speech.moc"
