// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' speech and its screen reader flag, as the program reads aloud through them: on Windows
// itself, or under Wine, which has no voices of its own. And the voice that comes with the
// program, eSpeak NG, speaking into memory: its data is beside the test, as beside the program.
#include "access/speechoutput.h"
#include "platform/windows/espeakspeech.h"
#include "platform/windows/speech.h"
#include "ui/realservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>
#include <windows.h>

using vx::EspeakSpeech;
using vx::ScreenReaderWatch;
using vx::SpeechBackend;
using vx::SpeechOutput;

class TestWindowsSpeech : public QObject {
    Q_OBJECT
private slots:
    void screenReaderFlagIsFollowed();
    void speaksOrSaysWhyNot();
    void aSpeechPackVoiceIsLookedFor();
    void espeakSaysTheQuestion();
    void aNewMessageCutsTheLastOffCleanly();
    void everyHungarianLetterIsSpoken();
    void espeakSaysWhyNot_data();
    void espeakSaysWhyNot();
};

namespace {

bool readerFlag() {
    BOOL on = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &on, 0) && on;
}

constexpr int kRate = 22050; // eSpeak NG's

// Hears what it is given at once, or, held, only as much as the test lets it.
class MemoryOutput : public vx::PcmOutput {
public:
    explicit MemoryOutput(bool held = false, bool device = true) : held_(held), device_(device) {}
    bool open(int rate, QString *why) override {
        rate_ = rate;
        if (!device_)
            *why = QStringLiteral("nincs hangkimenet");
        return device_;
    }
    void write(const qint16 *samples, qsizetype count) override {
        const std::lock_guard<std::mutex> guard(lock_);
        queue_.append(samples, count);
        written_ += count;
        if (!held_)
            hearLocked(queue_.size());
    }
    void cut() override {
        const std::lock_guard<std::mutex> guard(lock_);
        if (queue_.size() == 0)
            return;
        cuts_.push_back(qsizetype(heard_.size()));
        queue_.cut(kRate / 200);
    }
    bool drained() override {
        const std::lock_guard<std::mutex> guard(lock_);
        return queue_.size() == 0;
    }
    void wait(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    void hear(qsizetype n) {
        const std::lock_guard<std::mutex> guard(lock_);
        hearLocked(n);
    }
    void release() {
        const std::lock_guard<std::mutex> guard(lock_);
        held_ = false;
        hearLocked(queue_.size());
    }
    qsizetype written() {
        const std::lock_guard<std::mutex> guard(lock_);
        return written_;
    }
    qsizetype queued() {
        const std::lock_guard<std::mutex> guard(lock_);
        return queue_.size();
    }
    std::vector<qint16> heard() {
        const std::lock_guard<std::mutex> guard(lock_);
        return heard_;
    }
    // Where in what was heard each cut came.
    std::vector<qsizetype> cuts() {
        const std::lock_guard<std::mutex> guard(lock_);
        return cuts_;
    }
    int rate() const { return rate_; }

private:
    void hearLocked(qsizetype n) {
        std::vector<qint16> more(size_t(std::min(n, queue_.size())));
        queue_.take(more.data(), qsizetype(more.size()));
        heard_.insert(heard_.end(), more.begin(), more.end());
    }

    std::mutex lock_;
    bool held_, device_;
    int rate_ = 0;
    vx::PcmQueue queue_;
    std::vector<qint16> heard_;
    std::vector<qsizetype> cuts_;
    qsizetype written_ = 0;
};

QString dataFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/espeak-ng-data");
}

// The seconds of sound in the samples: 20 ms windows louder than -40 dB below full scale.
double soundSeconds(const std::vector<qint16> &s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    const size_t w = kRate / 50;
    int loud = 0;
    for (size_t at = from; at + w <= to; at += w) {
        double sum = 0;
        for (size_t i = at; i < at + w; ++i)
            sum += double(s[i]) * s[i];
        if (std::sqrt(sum / double(w)) > 32767.0 / 100.0)
            ++loud;
    }
    return loud / 50.0;
}

int peak(const std::vector<qint16> &s) {
    int p = 0;
    for (const qint16 v : s)
        p = std::max(p, std::abs(int(v)));
    return p;
}

// Kept beside the test's result, to be listened to and measured.
void keep(const std::vector<qint16> &s, const QString &name) {
    vx::Cue cue{name, kRate, 1,
                QByteArray(reinterpret_cast<const char *>(s.data()), qsizetype(s.size() * 2))};
    QFile f(name);
    if (f.open(QIODevice::WriteOnly))
        f.write(vx::waveImage(cue));
}

struct Espeak {
    MemoryOutput *output;
    EspeakSpeech speech;
    QSignalSpy ready{&speech, &SpeechBackend::ready};
    QSignalSpy unavailable{&speech, &SpeechBackend::unavailable};
    QSignalSpy finished{&speech, &SpeechBackend::finished};
    explicit Espeak(MemoryOutput *out, const QString &data = dataFolder())
        : output(out), speech(data, std::unique_ptr<vx::PcmOutput>(out)) {}
    bool open() {
        speech.open();
        return QTest::qWaitFor([this] { return ready.size() + unavailable.size() > 0; }, 30000) &&
               ready.size() == 1;
    }
};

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

// The system's speech: a Hungarian Windows voice, or else eSpeak NG on the sound device. Either
// one speaks and each message tells its end, the one cut off by the next included; or, with no
// sound device for eSpeak NG either, it says once why it cannot speak, with a sentence for a
// parent, and takes no message.
void TestWindowsSpeech::speaksOrSaysWhyNot() {
    auto speech = vx::systemSpeech();
    QSignalSpy ready(speech.get(), &SpeechBackend::ready);
    QSignalSpy unavailable(speech.get(), &SpeechBackend::unavailable);
    QSignalSpy finished(speech.get(), &SpeechBackend::finished);
    speech->open();
    QTRY_VERIFY_WITH_TIMEOUT(ready.count() + unavailable.count() > 0, 30000);
    QCOMPARE(ready.count() + unavailable.count(), 1);
    if (!unavailable.isEmpty()) {
        qInfo("no speech here: %s", qPrintable(unavailable.first().at(0).toString()));
        QVERIFY(!unavailable.first().at(0).toString().isEmpty());
        QVERIFY(!unavailable.first().at(1).toString().isEmpty());
        QVERIFY(!speech->speak(1, QStringLiteral("egy")));
        QTest::qWait(200);
        QVERIFY(finished.isEmpty());
        return;
    }
    QVERIFY(speech->speak(1, QStringLiteral("Mennyi három plusz négy? Mennyi öt plusz kettő?")));
    speech->stop();
    QVERIFY(speech->speak(2, QStringLiteral("Jó válasz.")));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 30000);
    QTest::qWait(500);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.last().at(0).value<quint64>(), quint64(2));
    // Cut off by stop(): no end is told.
    QVERIFY(speech->speak(3, QStringLiteral("Mennyi hétszer kettő? Mennyi nyolcszor három?")));
    speech->stop();
    QTest::qWait(1000);
    QCOMPARE(finished.size(), 1);
}

// The speech packs' voices are listed apart from SAPI's own, under Speech_OneCore, and SAPI is
// pointed there after its own. Only under Wine, whose registry a test may change: a Hungarian
// voice registered there whose engine does not exist is found, and cannot start; without it no
// voice counts as Hungarian (Wine lists its own default voice for any language asked for).
void TestWindowsSpeech::aSpeechPackVoiceIsLookedFor() {
    if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        QSKIP("changes the machine's voices: under Wine only");
    const QString key =
        QStringLiteral("SOFTWARE\\Microsoft\\Speech_OneCore\\Voices\\Tokens\\VendrixTest");
    const auto why = [] {
        vx::SapiSpeech sapi;
        QSignalSpy ready(&sapi, &SpeechBackend::ready);
        QSignalSpy unavailable(&sapi, &SpeechBackend::unavailable);
        sapi.open();
        if (!QTest::qWaitFor([&] { return ready.size() + unavailable.size() > 0; }, 30000) ||
            unavailable.isEmpty())
            return QString();
        return unavailable.first().at(0).toString();
    };
    const std::wstring path = key.toStdWString();
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, path.c_str()); // left by a run that was cut short
    QCOMPARE(why(), QStringLiteral("nincs magyar hang a Windows beszédhangjai között"));
    HKEY token = nullptr, attributes = nullptr;
    QCOMPARE(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &token, nullptr),
             LONG(ERROR_SUCCESS));
    const wchar_t clsid[] = L"{0E1F3B4A-6C2D-4E8F-9A0B-1C2D3E4F5A6B}";
    RegSetValueExW(token, L"CLSID", 0, REG_SZ, reinterpret_cast<const BYTE *>(clsid), sizeof clsid);
    RegCreateKeyExW(token, L"Attributes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &attributes,
                    nullptr);
    const wchar_t language[] = L"40E";
    RegSetValueExW(attributes, L"Language", 0, REG_SZ, reinterpret_cast<const BYTE *>(language),
                   sizeof language);
    RegCloseKey(attributes);
    RegCloseKey(token);
    const QString found = why();
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, path.c_str());
    QCOMPARE(found, QStringLiteral("a Windows magyar hangja nem indul el"));
}

// The question, said into memory at a child's listening speed: as long as its four words take,
// loud enough to hear, and its end told once.
void TestWindowsSpeech::espeakSaysTheQuestion() {
    Espeak e(new MemoryOutput);
    QVERIFY(e.open());
    QCOMPARE(e.output->rate(), kRate);
    QVERIFY(e.speech.speak(7, QStringLiteral("Mennyi hét plusz három?")));
    QTRY_COMPARE_WITH_TIMEOUT(e.finished.size(), 1, 30000);
    QCOMPARE(e.finished.first().at(0).value<quint64>(), quint64(7));
    const std::vector<qint16> heard = e.output->heard();
    keep(heard, QStringLiteral("espeak-question.wav"));
    const double total = double(heard.size()) / kRate;
    const double sound = soundSeconds(heard);
    // Four words, seven syllables at 170 words a minute: about a second and a half.
    QVERIFY2(total > 1.0 && total < 3.0, qPrintable(QString::number(total)));
    QVERIFY2(sound > 0.7 * total - 0.3,
             qPrintable(QStringLiteral("%1 of %2").arg(sound).arg(total)));
    QVERIFY2(peak(heard) > 32767 / 8, qPrintable(QString::number(peak(heard))));
    QCOMPARE(e.speech.failures(), 0);
    QTest::qWait(300);
    QCOMPARE(e.finished.size(), 1);
}

// A new sentence cuts off the one being heard within a few milliseconds: it fades to silence,
// the next starts from silence, the first one's end is told at once, the second's once it is out.
void TestWindowsSpeech::aNewMessageCutsTheLastOffCleanly() {
    auto *output = new MemoryOutput(/*held=*/true);
    SpeechOutput out(
        std::make_unique<EspeakSpeech>(dataFolder(), std::unique_ptr<vx::PcmOutput>(output)),
        nullptr);
    out.start();
    int first = 0, second = 0;
    QVERIFY(out.say(QStringLiteral("Mennyi hét plusz három? Mennyi nyolc plusz kettő?"),
                    [&] { ++first; }));
    // Half a second heard, in the middle of the first words.
    QTRY_VERIFY_WITH_TIMEOUT(output->written() > kRate, 30000);
    output->hear(kRate / 2);
    const qsizetype cutAt = qsizetype(output->heard().size());
    QCOMPARE(first, 0);
    QVERIFY(out.say(QStringLiteral("Jó válasz."), [&] { ++second; }));
    QCOMPARE(first, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!output->cuts().empty() && output->written() > cutAt + kRate / 4,
                             30000);
    QCOMPARE(output->cuts().front(), cutAt);
    output->release();
    QTRY_COMPARE_WITH_TIMEOUT(second, 1, 30000);
    const std::vector<qint16> heard = output->heard();
    keep(heard, QStringLiteral("espeak-cut.wav"));
    // After the cut: 5 ms of fade, ending in silence, then the second sentence from silence.
    const size_t fade = kRate / 200;
    const size_t next = size_t(cutAt) + fade;
    QVERIFY(heard.size() > next + kRate / 2);
    QCOMPARE(heard[next - 1], qint16(0));
    QVERIFY2(std::abs(heard[next]) < 400, qPrintable(QString::number(heard[next])));
    int before = 0;
    for (size_t i = size_t(cutAt) - 100; i < size_t(cutAt); ++i)
        before = std::max(before, std::abs(int(heard[i])));
    QVERIFY2(before > 1000, "the cut came in a pause: it would show no fade");
    for (size_t i = size_t(cutAt); i < next; ++i)
        QVERIFY(std::abs(int(heard[i])) <= before);
    // The second one is as long as its two words, not the rest of the first.
    QVERIFY(soundSeconds(heard, next) < 1.5);
    QTest::qWait(300);
    QCOMPARE(first, 1);
    QCOMPARE(second, 1);
}

// Every letter of Hungarian, small and capital, is read as a word's letter: a capital word as long
// as the same in small letters, not spelt out, and no error from the synthesiser.
void TestWindowsSpeech::everyHungarianLetterIsSpoken() {
    Espeak e(new MemoryOutput);
    QVERIFY(e.open());
    std::vector<double> lengths;
    size_t from = 0;
    quint64 id = 0;
    for (const QString &text :
         {QStringLiteral("Árvíztűrő tükörfúrógép."), QStringLiteral("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP.")}) {
        QVERIFY(e.speech.speak(++id, text));
        QTRY_COMPARE_WITH_TIMEOUT(e.finished.size(), int(id), 30000);
        const std::vector<qint16> heard = e.output->heard();
        lengths.push_back(soundSeconds(heard, from));
        from = heard.size();
    }
    keep(e.output->heard(), QStringLiteral("espeak-letters.wav"));
    QCOMPARE(e.speech.failures(), 0);
    const QString said = QStringLiteral("%1 s, %2 s").arg(lengths[0]).arg(lengths[1]);
    QVERIFY2(lengths[0] > 1.2 && lengths[0] < 4.0, qPrintable(said));
    QVERIFY2(std::abs(lengths[1] - lengths[0]) < 0.25 * lengths[0], qPrintable(said));
}

void TestWindowsSpeech::espeakSaysWhyNot_data() {
    QTest::addColumn<bool>("data");
    QTest::addColumn<bool>("device");
    QTest::addColumn<QString>("remedy");
    QTest::newRow("its data missing") << false << true << QStringLiteral("Telepítse újra");
    QTest::newRow("no sound device") << true << false << QStringLiteral("hangszórót");
}

// Where eSpeak NG cannot speak it says why, and a parent learns what to do.
void TestWindowsSpeech::espeakSaysWhyNot() {
    QFETCH(bool, data);
    QFETCH(bool, device);
    QFETCH(QString, remedy);
    QTemporaryDir empty;
    Espeak e(new MemoryOutput(false, device), data ? dataFolder() : empty.path());
    QVERIFY(!e.open());
    QCOMPARE(e.unavailable.size(), 1);
    QVERIFY(!e.unavailable.first().at(0).toString().isEmpty());
    QVERIFY2(e.unavailable.first().at(1).toString().contains(remedy),
             qPrintable(e.unavailable.first().at(1).toString()));
    QVERIFY(!e.speech.speak(1, QStringLiteral("csend")));
}

QTEST_MAIN(TestWindowsSpeech)
#include "tst_windows_speech.moc"
