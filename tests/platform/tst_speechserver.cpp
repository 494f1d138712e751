// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading aloud through the real speech server (speech-dispatcher), a private one started by its
// own client library as the program's is: its output module writes each message it is given to a
// file, takes seconds over it and then writes "(vége)", so a message cut off by the next has no
// such line after it.
#include "access/speechoutput.h"
#include "platform/posix/speech.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <memory>

using namespace vx;

namespace {

constexpr int kWaitMs = 60000;
// Longer than the output module takes over a message.
constexpr int kMessageMs = 4000;
const QString kEnd = QStringLiteral("(vége)");

// A speech server of the test's own, found by the library through the environment.
struct PrivateServer {
    QTemporaryDir dir;
    QString heardPath;

    PrivateServer() {
        const QString root = dir.path();
        heardPath = root + QStringLiteral("/heard.txt");
        QDir().mkpath(root + QStringLiteral("/config/speech-dispatcher/modules"));
        QDir().mkpath(root + QStringLiteral("/xdg"));
        QFile::setPermissions(root + QStringLiteral("/xdg"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        write(QStringLiteral("/config/speech-dispatcher/speechd.conf"),
              QStringLiteral("LogLevel 1\nLogDir \"%1\"\nAudioOutputMethod \"alsa\"\n"
                             "AudioALSADevice \"null\"\n"
                             "AddModule \"words\" \"sd_generic\" \"words.conf\"\n"
                             "DefaultModule words\nDefaultLanguage \"hu\"\n")
                  .arg(root));
        // The pause stands for the time speaking takes.
        write(QStringLiteral("/config/speech-dispatcher/modules/words.conf"),
              QStringLiteral("Debug 0\n"
                             "GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> %1; sleep 3; "
                             "printf '(vége)\\\\n' >> %1\"\n"
                             "GenericDelimiters \"|\"\n"
                             "GenericPunctNone \"\"\nGenericPunctSome \"\"\n"
                             "GenericPunctMost \"\"\nGenericPunctAll \"\"\n"
                             "GenericLanguage \"hu\" \"hu\" \"utf-8\"\n"
                             "AddVoice \"hu\" \"MALE1\" \"hu\"\nDefaultVoice \"hu\"\n")
                  .arg(heardPath));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/xdg")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    }

    ~PrivateServer() {
        QFile pid(dir.path() + QStringLiteral("/xdg/speech-dispatcher/pid/speech-dispatcher.pid"));
        if (pid.open(QIODevice::ReadOnly))
            if (const int id = pid.readAll().trimmed().toInt(); id > 0)
                ::kill(id, SIGTERM);
    }

    void write(const QString &path, const QString &text) const {
        QFile f(dir.path() + path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toUtf8());
    }

    // The lines the output module has written so far.
    QStringList heard() const {
        QFile f(heardPath);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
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

} // namespace

class TestSpeechServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void aNewMessageCutsOffTheLast();
    void aScreenReaderCutsOffWhatIsBeingSaid();

private:
    // One server for all: the library finds it by the environment it read first.
    std::unique_ptr<PrivateServer> server_;
};

void TestSpeechServer::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty())
        QFAIL("speech-dispatcher is not installed (tools/install-deps.sh installs it)");
    server_ = std::make_unique<PrivateServer>();
}

void TestSpeechServer::init() {
    server_->write(QStringLiteral("/heard.txt"), {});
}

// What the child hears: the second message cuts the first off at once, and its own end is told
// when the server has said it; one queued after it waits for that end.
void TestSpeechServer::aNewMessageCutsOffTheLast() {
    PrivateServer &server = *server_;
    std::FILE *err = std::tmpfile();
    {
        SpeechOutput out(std::make_unique<SpeechDispatcher>(), nullptr, err);
        out.start();
        int firstOut = 0, secondOut = 0;
        QVERIFY(out.say(QStringLiteral("egy"), [&] { ++firstOut; }));
        QTRY_VERIFY_WITH_TIMEOUT(server.heard().contains(QStringLiteral("egy")), kWaitMs);
        QVERIFY(out.say(QStringLiteral("kettő"), [&] { ++secondOut; }));
        QCOMPARE(firstOut, 1);
        out.sayAfter(QStringLiteral("három"));
        QTRY_COMPARE_WITH_TIMEOUT(secondOut, 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(server.heard().size(), 5, kWaitMs);
        QCOMPARE(server.heard(), (QStringList{QStringLiteral("egy"), QStringLiteral("kettő"), kEnd,
                                              QStringLiteral("három"), kEnd}));
    }
    std::fclose(err);
}

// No new message comes to cut it off: the output's own stop does, as the reader's first words
// would otherwise run into it.
void TestSpeechServer::aScreenReaderCutsOffWhatIsBeingSaid() {
    PrivateServer &server = *server_;
    std::FILE *err = std::tmpfile();
    {
        auto *reader = new Reader;
        SpeechOutput out(std::make_unique<SpeechDispatcher>(),
                         std::unique_ptr<ScreenReaderWatch>(reader), err);
        out.start();
        int out1 = 0;
        QVERIFY(out.say(QStringLiteral("egy"), [&] { ++out1; }));
        QTRY_VERIFY_WITH_TIMEOUT(server.heard().contains(QStringLiteral("egy")), kWaitMs);
        reader->set(true);
        QCOMPARE(out1, 1);
        // Had it not been stopped, its end would be written by now.
        QTest::qWait(kMessageMs);
        QCOMPARE(server.heard(), QStringList{QStringLiteral("egy")});
    }
    std::fclose(err);
}

QTEST_MAIN(TestSpeechServer)
#include "tst_speechserver.moc"
