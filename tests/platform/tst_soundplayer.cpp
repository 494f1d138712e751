// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound cues: read from the resources, handed to an output one at a time, and played on a
// real PulseAudio server when one can be started here: a new cue cuts off the one playing, and
// after the server has gone away and come back the cues are heard again.
#include "platform/posix/soundoutput.h"
#include "ui/mainwindow.h"
#include "ui/realservices.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

using vx::Cue;
using vx::CueOutput;
using vx::CuePlayer;
using vx::PulseOutput;

class TestSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void storedCues_data();
    void storedCues();
    void readWave_data();
    void readWave();
    void waveImage_data();
    void waveImage();
    void playerHandsCuesToItsOutput();
    void withoutAServer();
    void onARealServer();

private:
    QTemporaryDir dir_;
};

namespace {

// Records what the player hands over.
struct RecordingOutput : CueOutput {
    QList<const Cue *> started;
    void start(const Cue &cue) override { started << &cue; }
};

QByteArray le32(quint32 v) {
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (8 * i));
    return b;
}

QByteArray le16(quint16 v) {
    return le32(v).left(2);
}

QByteArray chunk(const char *id, const QByteArray &body) {
    QByteArray c = QByteArray(id, 4) + le32(quint32(body.size())) + body;
    if (body.size() % 2)
        c += '\0';
    return c;
}

QByteArray fmt(quint16 format, quint16 channels, quint32 rate, quint16 bits) {
    const quint16 align = quint16(channels * bits / 8);
    return chunk("fmt ", le16(format) + le16(channels) + le32(rate) + le32(rate * align) +
                             le16(align) + le16(bits));
}

QByteArray riff(const QByteArray &chunks) {
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// A PulseAudio server of the test's own: a null sink, reached through a socket in a temporary
// folder, and its sink's sound recorded by parec.
class Server {
public:
    explicit Server(const QString &dir) : dir_(dir) {}
    ~Server() {
        stopRecording();
        kill();
    }
    static bool available() {
        return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty();
    }
    QString socket() const { return dir_ + QStringLiteral("/native"); }

    bool start() {
        QFile::remove(socket());
        server_.setProcessEnvironment(environment());
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(
            QStringLiteral("pulseaudio"),
            {QStringLiteral("--daemonize=no"), QStringLiteral("--system=false"),
             QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
             QStringLiteral("--use-pid-file=false"), QStringLiteral("--disable-shm=true"),
             QStringLiteral("--log-level=error"), QStringLiteral("-L"),
             QStringLiteral("module-null-sink sink_name=vxtest"), QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket()});
        if (!server_.waitForStarted())
            return false;
        // Recording starts once the server answers, which also says it is up.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            if (QFile::exists(socket()) && record())
                return true;
            QTest::qWait(50);
        }
        return false;
    }
    void kill() {
        if (server_.state() != QProcess::NotRunning) {
            server_.kill();
            server_.waitForFinished();
        }
    }
    // The recording so far, as seconds of sound: the spans where the sink was not silent, a
    // gap shorter than a tenth of a second counting as part of the sound.
    QList<std::pair<double, double>> sounds() {
        recorded_ += recorder_.readAllStandardOutput();
        QList<std::pair<double, double>> spans;
        const auto *s = reinterpret_cast<const qint16 *>(recorded_.constData());
        const qsizetype n = recorded_.size() / 2;
        constexpr int kWindow = 441; // 10 ms
        for (qsizetype i = 0; i < n; i += kWindow) {
            int peak = 0;
            for (qsizetype k = i; k < std::min(n, i + kWindow); ++k)
                peak = std::max(peak, std::abs(int(s[k])));
            if (peak <= 300)
                continue;
            const double t = double(i) / 44100, end = double(std::min(n, i + kWindow)) / 44100;
            if (!spans.isEmpty() && t - spans.back().second < 0.1)
                spans.back().second = end;
            else
                spans << std::pair{t, end};
        }
        return spans;
    }
    // The server's playback streams.
    int streams() const {
        QProcess pactl;
        pactl.setProcessEnvironment(environment());
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"),
                                              QStringLiteral("sink-inputs")});
        if (!pactl.waitForFinished() || pactl.exitCode() != 0)
            return -1;
        return int(pactl.readAllStandardOutput().count('\n'));
    }
    void stopRecording() {
        if (recorder_.state() != QProcess::NotRunning) {
            recorder_.kill();
            recorder_.waitForFinished();
        }
    }

private:
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir_);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_);
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir_);
        env.insert(QStringLiteral("PULSE_STATE_PATH"), dir_);
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket());
        env.remove(QStringLiteral("DISPLAY"));
        return env;
    }
    bool record() {
        stopRecording();
        recorded_.clear();
        recorder_.setProcessEnvironment(environment());
        recorder_.start(QStringLiteral("parec"),
                        {QStringLiteral("--device=vxtest.monitor"), QStringLiteral("--raw"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                         QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20"),
                         QStringLiteral("--process-time-msec=10")});
        if (!recorder_.waitForStarted())
            return false;
        // Silence flows as soon as it is connected.
        return recorder_.waitForReadyRead(1000);
    }

    QString dir_;
    QProcess server_, recorder_;
    QByteArray recorded_;
};

QString show(const QList<std::pair<double, double>> &spans) {
    QStringList out;
    for (const auto &[from, to] : spans)
        out << QStringLiteral("%1-%2 s").arg(from, 0, 'f', 2).arg(to, 0, 'f', 2);
    return out.join(u", ");
}

double length(const QList<std::pair<double, double>> &spans) {
    return spans.isEmpty() ? 0 : spans.back().second - spans.front().first;
}

} // namespace

void TestSoundPlayer::initTestCase() {
    QVERIFY(dir_.isValid());
    // Every client of this test, the player's own connections included, goes to the test's
    // server, never to a desktop's.
    qputenv("PULSE_SERVER", "unix:" + dir_.filePath(QStringLiteral("native")).toUtf8());
    qputenv("PULSE_CLIENTCONFIG", "/dev/null");
}

void TestSoundPlayer::storedCues_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("seconds");
    const std::pair<const char *, double> cues[] = {
        {"BYEBYE", 0.77},       {"DRAGONBALL", 0.88}, {"HELLO", 0.66},
        {"LEAVEMEALONE", 0.95}, {"MISSED", 0.66},     {"OINUTTER", 1.14},
        {"PERFECT", 0.47},      {"REVENGE", 0.69},    {"YOULLREGRETTHAT", 1.21}};
    for (const auto &[name, seconds] : cues)
        QTest::newRow(name) << QString::fromLatin1(name) << seconds;
}

void TestSoundPlayer::storedCues() {
    QFETCH(QString, name);
    QFETCH(double, seconds);
    QVERIFY(vx::TForm1::storedSoundNames().contains(name));
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto cue = vx::readWave(name, file.readAll());
    QVERIFY(cue);
    QCOMPARE(cue->name, name);
    QCOMPARE(cue->rate, 44100);
    QCOMPARE(cue->channels, 1);
    QVERIFY(qAbs(cue->samples.size() / 2 / 44100.0 - seconds) < 0.01);
}

void TestSoundPlayer::readWave_data() {
    QTest::addColumn<QByteArray>("wave");
    QTest::addColumn<int>("samples"); // bytes of samples read, -1 when the image is refused
    const QByteArray pcm(400, '\x11');
    QTest::newRow("mono") << riff(fmt(1, 1, 44100, 16) + chunk("data", pcm)) << 400;
    QTest::newRow("stereo") << riff(fmt(1, 2, 22050, 16) + chunk("data", pcm)) << 400;
    QTest::newRow("other chunks first, one of odd length")
        << riff(chunk("LIST", "abc") + fmt(1, 1, 44100, 16) + chunk("fact", le32(200)) +
                chunk("data", pcm))
        << 400;
    QTest::newRow("a half frame at the end")
        << riff(fmt(1, 2, 44100, 16) + chunk("data", pcm + "xy")) << 400;
    QTest::newRow("empty") << QByteArray() << -1;
    QTest::newRow("not RIFF") << QByteArray("RIFX") + riff(fmt(1, 1, 44100, 16)).mid(4) << -1;
    QTest::newRow("8 bits") << riff(fmt(1, 1, 44100, 8) + chunk("data", pcm)) << -1;
    QTest::newRow("floating point") << riff(fmt(3, 1, 44100, 16) + chunk("data", pcm)) << -1;
    QTest::newRow("three channels") << riff(fmt(1, 3, 44100, 16) + chunk("data", pcm)) << -1;
    QTest::newRow("samples before the format")
        << riff(chunk("data", pcm) + fmt(1, 1, 44100, 16)) << -1;
    QTest::newRow("no samples") << riff(fmt(1, 1, 44100, 16)) << -1;
    QTest::newRow("no sample at all") << riff(fmt(1, 1, 44100, 16) + chunk("data", {})) << -1;
    QTest::newRow("a chunk longer than the file")
        << riff(fmt(1, 1, 44100, 16) + chunk("data", pcm)).chopped(10) << -1;
    QTest::newRow("a short format")
        << riff(chunk("fmt ", le16(1) + le16(1)) + chunk("data", pcm)) << -1;
}

void TestSoundPlayer::readWave() {
    QFETCH(QByteArray, wave);
    QFETCH(int, samples);
    const auto cue = vx::readWave(QStringLiteral("X"), wave);
    QCOMPARE(cue ? int(cue->samples.size()) : -1, samples);
}

// The whole sound file Windows is handed for a cue: the plain RIFF layout, read back as the cue.
void TestSoundPlayer::waveImage_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QByteArray>("samples");
    QTest::newRow("mono") << 44100 << 1 << QByteArray(400, '\x11');
    QTest::newRow("stereo") << 22050 << 2 << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08");
    QTest::newRow("one sample") << 8000 << 1 << QByteArray("\xff\x7f", 2);
}

void TestSoundPlayer::waveImage() {
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(QByteArray, samples);
    const Cue cue{QStringLiteral("X"), rate, channels, samples};
    const QByteArray image = vx::waveImage(cue);
    QCOMPARE(image, riff(fmt(1, quint16(channels), quint32(rate), 16) + chunk("data", samples)));
    const auto back = vx::readWave(cue.name, image);
    QVERIFY(back);
    QCOMPARE(back->rate, rate);
    QCOMPARE(back->channels, channels);
    QCOMPARE(back->samples, samples);
}

void TestSoundPlayer::playerHandsCuesToItsOutput() {
    auto owned = std::make_unique<RecordingOutput>();
    RecordingOutput *output = owned.get();
    CuePlayer player(std::move(owned));
    QCOMPARE(player.current(), QString());
    player.play(QStringLiteral("PERFECT"));
    player.play(QStringLiteral("MISSED"));
    player.play(QStringLiteral("NOT-A-CUE"));
    player.play(QStringLiteral("PERFECT"));
    QCOMPARE(output->started.size(), 3);
    QCOMPARE(output->started[0]->name, QStringLiteral("PERFECT"));
    QCOMPARE(output->started[1]->name, QStringLiteral("MISSED"));
    // A cue is read once and stays where it is: the output may still be playing it.
    QCOMPARE(output->started[2], output->started[0]);
    QCOMPARE(player.current(), QStringLiteral("PERFECT"));
    player.preload();
    player.play(QStringLiteral("MISSED"));
    QCOMPARE(output->started.last(), output->started[1]);
}

// No server at the socket: every cue returns at once and is dropped, and nothing breaks.
void TestSoundPlayer::withoutAServer() {
    CuePlayer player(std::make_unique<PulseOutput>());
    auto *output = static_cast<PulseOutput *>(player.output());
    for (int round = 0; round < 3; ++round)
        for (const QString &name : vx::TForm1::storedSoundNames())
            player.play(name);
    QTest::qWait(100);
    QCOMPARE(output->playing(), QString());
    QCOMPARE(output->connections(), 0);
    QCOMPARE(player.current(), QStringLiteral("YOULLREGRETTHAT"));
}

void TestSoundPlayer::onARealServer() {
    if (!Server::available())
        QSKIP("pulseaudio and parec are not installed (tools/install-deps.sh installs them)");
    Server server(dir_.path());
    QVERIFY(server.start());
    CuePlayer player(std::make_unique<PulseOutput>());
    auto *output = static_cast<PulseOutput *>(player.output());

    // A long cue, cut off by a short one after a moment: the sound ends with the short one.
    player.play(QStringLiteral("YOULLREGRETTHAT")); // 1.21 s
    QTRY_COMPARE(output->playing(), QStringLiteral("YOULLREGRETTHAT"));
    QTest::qWait(300);
    player.play(QStringLiteral("PERFECT")); // 0.47 s
    QCOMPARE(output->playing(), QStringLiteral("PERFECT"));
    QTRY_COMPARE_WITH_TIMEOUT(output->playing(), QString(), 3000);
    QTest::qWait(300);
    auto heard = server.sounds();
    qInfo("heard before the server went away: %s", qPrintable(show(heard)));
    QVERIFY2(!heard.isEmpty(), "nothing was heard");
    QVERIFY2(length(heard) > 0.6 && length(heard) < 1.05, qPrintable(show(heard)));
    QCOMPARE(output->connections(), 1);
    // A cue played out closes its stream, so the device may sleep until the next one.
    QTRY_COMPARE(server.streams(), 0);

    // The server dies in the middle of a cue; cues while it is away are dropped.
    player.play(QStringLiteral("YOULLREGRETTHAT"));
    QTest::qWait(200);
    server.kill();
    QTRY_COMPARE(output->playing(), QString());
    for (int i = 0; i < 3; ++i) {
        player.play(QStringLiteral("MISSED"));
        QCOMPARE(output->playing(), QString());
        QTest::qWait(1000);
    }
    // Back after longer than Qt's own sound engine waits: the next cue is heard again.
    QVERIFY(server.start());
    player.play(QStringLiteral("PERFECT"));
    QTRY_COMPARE(output->playing(), QStringLiteral("PERFECT"));
    QTRY_COMPARE_WITH_TIMEOUT(output->playing(), QString(), 3000);
    QTest::qWait(300);
    heard = server.sounds();
    qInfo("heard after the server came back: %s", qPrintable(show(heard)));
    QVERIFY2(!heard.isEmpty(), "nothing was heard after the server came back");
    QVERIFY2(length(heard) > 0.35 && length(heard) < 0.7, qPrintable(show(heard)));
    QCOMPARE(output->connections(), 2);
}

QTEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
