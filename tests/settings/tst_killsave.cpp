// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A program killed at random moments while it saves: every single-key write replaces the whole
// file at once, so afterwards the file is always exactly the file before or after one key write,
// never truncated, empty or garbled.
//
// The test runs itself as the saving program (VENDRIX_KILLSAVE_FILE names the file to save to):
// it writes the keys K0 … K19 of one section in turn, each with the number of its write, in saves
// of five keys, without end, and says when a given number of writes is done. The test kills it
// a random moment after that and works out from the file which write it must be after, then
// replays the writes to that one and compares every byte. The number of trials is fixed, and so
// is the work before each kill, whatever the speed of the machine.
#include "core/inifile.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

using namespace vx;

namespace {

constexpr int kKeys = 20;
constexpr int kKeysPerSave = 5;
const char *const kFileVariable = "VENDRIX_KILLSAVE_FILE";
const char *const kDoneVariable = "VENDRIX_KILLSAVE_DONE"; // writes to finish before saying so

QByteArray keyName(qint64 write) {
    return "K" + QByteArray::number(write % kKeys);
}

// The saving program: never returns. It says "done" once `done` writes are in the file.
int saveForever(const QString &path, qint64 done) {
    SettingsFile file(nullptr, [path] { return path; });
    auto say = [](const char *line) {
        std::fputs(line, stdout);
        std::fflush(stdout);
    };
    say("ready\n");
    if (done == 0)
        say("done\n");
    for (qint64 write = 0;;) {
        SettingsFile::Save save(file);
        for (int i = 0; i < kKeysPerSave; ++i, ++write) {
            save.writeInt("Kill", keyName(write), qint32(write));
            if (write + 1 == done)
                say("done\n");
        }
    }
}

// Waits for the saving program's next line.
bool lineFrom(QProcess &saver, const QByteArray &expected) {
    while (!saver.canReadLine())
        if (!saver.waitForReadyRead(60'000))
            return false;
    return saver.readLine().trimmed() == expected;
}

// A settings file of some size, with foreign lines, comments and CRLF line ends: a write takes
// long enough for kills to land inside it.
QByteArray startingText(int variant) {
    switch (variant % 4) {
    case 0:
        return {}; // no file at all
    case 1:
        return "; settings\r\n[Skin]\r\nSkinName=Vista (internal)\r\n[Kill]\r\nK3=old\r\n\r\n";
    default: {
        QByteArray text = "[Foreign]\n";
        for (int i = 0; i < 8000; ++i)
            text += "Line" + QByteArray::number(i) + "=some text that is not ours\n";
        if (variant % 4 == 3)
            text += "[Kill]\nK0 = 0x10\n;K1=comment\n";
        return text;
    }
    }
}

// The file after the writes 0 … last of the saving program, from the text it started with.
QByteArray afterWrite(const QByteArray &start, qint64 last) {
    IniText ini(start);
    for (qint64 write = 0; write <= last; ++write)
        ini.setValue("Kill", keyName(write), QByteArray::number(write));
    return ini.text();
}

} // namespace

class TestKillSave : public QObject {
    Q_OBJECT
private slots:
    void everyWriteIsAllOrNothing();
};

void TestKillSave::everyWriteIsAllOrNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("vendrix.ini"));
    std::mt19937 rng(20261213);
    constexpr int kTrials = 200;

    QElapsedTimer clock;
    clock.start();
    int untouched = 0, written = 0;
    qint64 mostWrites = 0;
    for (int trials = 0; trials < kTrials; ++trials) {
        const QByteArray start = startingText(trials);
        QFile::remove(path);
        if (!start.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(start) == start.size());
        }

        // Every third kill may come before the first write; the others after some writes.
        const qint64 done = trials % 3 == 0 ? 0 : std::uniform_int_distribution<qint64>(1, 20)(rng);
        QProcess saver;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFileVariable), path);
        env.insert(QString::fromLatin1(kDoneVariable), QString::number(done));
        saver.setProcessEnvironment(env);
        saver.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY2(lineFrom(saver, "ready"), "the saving program did not start");
        QVERIFY2(lineFrom(saver, "done"), "the saving program did not write");
        // Then anywhere in the next few writes, often in the middle of one.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 10'000)(rng)));
        saver.kill();
        QVERIFY(saver.waitForFinished(10'000));
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);

        QFile f(path);
        if (!f.exists()) {
            QVERIFY2(start.isNull(),
                     qPrintable(QStringLiteral("trial %1: the file is gone").arg(trials)));
            ++untouched;
            continue;
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray after = f.readAll();
        // The highest number written identifies the last write that reached the file.
        const IniText ini(after);
        qint64 last = -1;
        for (int k = 0; k < kKeys; ++k) {
            const auto raw = ini.value("Kill", "K" + QByteArray::number(k));
            bool ok = false;
            const qint64 n = raw ? raw->toLongLong(&ok) : -1;
            if (ok)
                last = std::max(last, n);
        }
        // A write that was done before the kill is in the file.
        QVERIFY2(last + 1 >= done, qPrintable(QStringLiteral("trial %1: %2 writes of %3 done")
                                                  .arg(trials)
                                                  .arg(last + 1)
                                                  .arg(done)));
        const QByteArray expected = last < 0 ? start : afterWrite(start, last);
        if (after != expected) {
            qInfo("trial %d: %lld bytes, expected %lld after write %lld", trials,
                  qint64(after.size()), qint64(expected.size()), last);
            QFAIL("the file is neither the one before nor the one after a key write");
        }
        ++(last < 0 ? untouched : written);
        mostWrites = std::max(mostWrites, last + 1);
    }
    // Temporary files of the writes that were cut off stay behind; they are never read.
    const int leftovers = int(QDir(dir.path()).entryList(QDir::Files).size()) - 1;
    qInfo("%d kills in %.1f s: %d files untouched, %d after a write (up to %lld writes), "
          "%d temporary files left behind",
          kTrials, clock.elapsed() / 1000.0, untouched, written, mostWrites, leftovers);
}

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsSet(kFileVariable)) {
        QCoreApplication app(argc, argv);
        return saveForever(qEnvironmentVariable(kFileVariable),
                           qEnvironmentVariableIntValue(kDoneVariable));
    }
    QCoreApplication app(argc, argv);
    TestKillSave test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killsave.moc"
