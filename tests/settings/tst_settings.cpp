// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drills/drillhelpers.h"
#include "platform/installplace.h"
#include "settings/settings.h"
#include "support/fakes.h"
#include "ui/mainwindow.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <filesystem>

using namespace vx;
using vx::test::child;
using vx::test::openDrill;
using vx::test::RecordingErrors;
using vx::test::TestApp;

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void location_data();
    void location();
    void sharedInstallation_data();
    void sharedInstallation();
    void systemFolders_data();
    void systemFolders();
    void startingValuesForANewPupil();
    void ownFileWinsOnceWritten();
    void ownFileCannotBeWritten_data();
    void ownFileCannotBeWritten();
    void unreadableStartingFile();
    void changedFileIsReadAgain_data();
    void changedFileIsReadAgain();
    void failedWriteKeepsEarlierKeys();
    void folderInPlaceOfTheFile();
    void programEndsDespiteAFailedSave();
    void timeLimitLoad_data();
    void timeLimitLoad();
    void optionsLoad_data();
    void optionsLoad();
    void saveOrder();
};

void TestSettings::location_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("ini");
    QTest::newRow("extension replaced") << "/opt/x/drill.exe"
                                        << "/opt/x/drill.ini";
    QTest::newRow("no extension") << "/opt/x/vendrix"
                                  << "/opt/x/vendrix.ini";
    QTest::newRow("only the last component") << "/opt/a.b/vendrix"
                                             << "/opt/a.b/vendrix.ini";
    QTest::newRow("last extension only") << "/opt/x/v.tar.gz"
                                         << "/opt/x/v.tar.ini";
}

void TestSettings::location() {
    QFETCH(QString, program);
    QFETCH(QString, ini);
    // From the file system's root: "/" here, a drive's on Windows.
    const QString root = QDir::rootPath();
    QCOMPARE(SettingsFile::iniPathFor(root + program.mid(1)), root + ini.mid(1));
}

// Installed for every user, the settings are the user's own; the file beside the program only
// starts them.
void TestSettings::sharedInstallation_data() {
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("starting");
    QTest::newRow("the user's own folder") << false << "/opt/x/vendrix.ini" << QString();
    QTest::newRow("installed for every user") << true << "/home/p/.config/vendrix/vendrix.ini"
                                              << "/opt/x/vendrix.ini";
}

void TestSettings::sharedInstallation() {
    QFETCH(bool, shared);
    QFETCH(QString, own);
    QFETCH(QString, starting);
    const QString root = QDir::rootPath();
    QStringList asked;
    const InstallFolders folders{[&](const QString &folder) {
                                     asked << folder;
                                     return shared;
                                 },
                                 [&] { return root + QStringLiteral("home/p/.config/vendrix"); }};
    const SettingsPlace place = SettingsFile::placeFor(root + "opt/x/vendrix", folders);
    QCOMPARE(place.own, root + own.mid(1));
    QCOMPARE(place.starting, starting.isEmpty() ? QString() : root + starting.mid(1));
    QCOMPARE(asked, QStringList{root + "opt/x"});
}

// The system's own answers. Root and an administrator can write a system folder: it is shared all
// the same. (A folder that refuses the user cannot be made here, where the tests run as root.)
void TestSettings::systemFolders_data() {
    QTest::addColumn<QString>("folder"); // "<temp>": a new folder of the user's
    QTest::addColumn<bool>("shared");
    QTest::newRow("a folder of the user's") << "<temp>" << false;
    QTest::newRow("a folder of the user's named like a system one") << "<temp>/usr/bin" << false;
#ifdef Q_OS_WIN
    const QString programFiles = QString::fromLocal8Bit(qgetenv("ProgramFiles"));
    QTest::newRow("Program Files") << programFiles << true;
    QTest::newRow("inside Program Files, in its own spelling")
        << programFiles.toUpper() + "\\Vendrix" << true;
    QTest::newRow("Program Files (x86)")
        << QString::fromLocal8Bit(qgetenv("ProgramFiles(x86)")) + "/Vendrix" << true;
#else
    QTest::newRow("/usr/bin") << "/usr/bin" << true;
    QTest::newRow("/usr/local/bin") << "/usr/local/bin" << true;
    QTest::newRow("a folder under /usr that is not there") << "/usr/lib/vendrix-none" << true;
#endif
}

void TestSettings::systemFolders() {
    QFETCH(QString, folder);
    QFETCH(bool, shared);
    QTemporaryDir dir;
    if (folder.startsWith(u"<temp>")) {
        folder = dir.path() + folder.mid(6);
        QVERIFY(QDir().mkpath(folder));
    }
    QCOMPARE(isSharedProgramFolder(folder), shared);
    QVERIFY(QDir::isAbsolutePath(userSettingsFolder()));
#ifdef Q_OS_WIN
    QVERIFY2(userSettingsFolder().endsWith("/AppData/Roaming/Vendrix", Qt::CaseInsensitive),
             qPrintable(userSettingsFolder()));
#else
    QVERIFY2(userSettingsFolder().endsWith("/vendrix"), qPrintable(userSettingsFolder()));
#endif
}

namespace {

// A program installed for every user: an administrator's file of starting values beside it, the
// pupil's own file in a folder that does not exist yet.
struct PupilApp : TestApp {
    QString starting = QDir(dir.path()).filePath("Program Files/Vendrix/vendrix.ini");
    QString own = QDir(dir.path()).filePath("profile/AppData/Roaming/Vendrix/vendrix.ini");
    explicit PupilApp(const QByteArray &classFile) : TestApp({}, false) {
        QDir().mkpath(QFileInfo(starting).absolutePath());
        if (!classFile.isNull()) {
            QFile f(starting);
            if (f.open(QIODevice::WriteOnly))
                f.write(classFile);
        }
        settings = std::make_unique<SettingsFile>(&errors, [this] {
            return SettingsPlace{own, starting};
        });
        build();
    }
    static QByteArray textOf(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

const QByteArray kClassFile = "; set by the teacher\n"
                              "[OsszeTimer]\nIdoScroll=45\n"
                              "[OsszeRadioButtonok]\nRB2=0\nRB4=1\n"
                              "[SzorozRadioButtonok]\nRB2=0\nRB7=1\n";

// Opens and closes the addition drill, returning its time limit and marked option as loaded.
QPair<int, QString> openAndCloseAddition(TestApp &app) {
    ArithmeticDrill *drill = openDrill(app, "OsszeBtn");
    if (!drill)
        return {};
    QString marked;
    for (const char *name : {"RB2", "RB3", "RB4", "RB5", "RB6"})
        if (child<QAbstractButton>(drill, name)->isChecked())
            marked = QString::fromLatin1(name);
    const int limit = child<QScrollBar>(drill, "IdoScroll")->value();
    drill->close();
    return {limit, marked};
}

} // namespace

void TestSettings::startingValuesForANewPupil() {
    PupilApp app(kClassFile);
    QCOMPARE(openAndCloseAddition(app), qMakePair(45, QStringLiteral("RB4")));
    QCOMPARE(app.errors.messages, QStringList());
    // The pupil's file starts as the class's, so the other drills keep their starting values too;
    // the class's file is never written.
    QCOMPARE(PupilApp::textOf(app.own), QByteArray("; set by the teacher\n"
                                                   "[OsszeTimer]\nIdoScroll=45\n"
                                                   "[OsszeRadioButtonok]\nRB2=0\nRB4=1\n"
                                                   "RB3=0\nRB5=0\nRB6=0\n"
                                                   "[SzorozRadioButtonok]\nRB2=0\nRB7=1\n"));
    QCOMPARE(PupilApp::textOf(app.starting), kClassFile);
}

void TestSettings::ownFileWinsOnceWritten() {
    PupilApp app(kClassFile);
    openAndCloseAddition(app);
    // A later change by the teacher reaches only pupils who have no file yet.
    QFile f(app.starting);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[OsszeTimer]\nIdoScroll=90\n");
    f.close();
    QCOMPARE(openAndCloseAddition(app).first, 45);
    // No class file at all: a first run as it has always been.
    PupilApp fresh({});
    QCOMPARE(openAndCloseAddition(fresh), qMakePair(30, QStringLiteral("RB2")));
    QVERIFY(PupilApp::textOf(fresh.own).startsWith("[OsszeTimer]\nIdoScroll=30\n"));
    QVERIFY(!QFileInfo::exists(fresh.starting));
}

// The pupil's own file cannot be written: the error names it, and nothing else is touched.
void TestSettings::ownFileCannotBeWritten_data() {
    QTest::addColumn<QString>("blocker"); // what stands in the way
    QTest::newRow("a folder in the file's place") << "file";
    QTest::newRow("a file in the settings folder's place") << "folder";
    QTest::newRow("the file is there but cannot be read") << "unreadable";
}

void TestSettings::ownFileCannotBeWritten() {
    QFETCH(QString, blocker);
    PupilApp app(kClassFile);
    const QString folder = QFileInfo(app.own).absolutePath();
    const QByteArray before = "[OsszeTimer]\nIdoScroll=7\n[Skin]\nSkinName=WEB (internal)\n";
    if (blocker == u"file") {
        QVERIFY(QDir().mkpath(app.own));
    } else if (blocker == u"folder") {
        QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else {
        // As root the tests cannot make a file unreadable; the reader says so instead.
        QVERIFY(QDir().mkpath(folder));
        QFile f(app.own);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        app.settings->setReader([&](const QString &path) -> std::optional<QByteArray> {
            if (path == app.own)
                return std::nullopt;
            return SettingsFile::readWhole(path);
        });
    }
    openAndCloseAddition(app);
    QCOMPARE(app.errors.messages,
             QStringList{"Unable to write to " + QDir::toNativeSeparators(app.own)});
    QCOMPARE(PupilApp::textOf(app.starting), kClassFile);
    if (blocker == u"unreadable")
        QCOMPARE(PupilApp::textOf(app.own), before);
}

// A class file that cannot be read gives no starting values, and the pupil's file is written.
void TestSettings::unreadableStartingFile() {
    PupilApp app(kClassFile);
    app.settings->setReader([&](const QString &path) -> std::optional<QByteArray> {
        if (path == app.starting)
            return std::nullopt;
        return SettingsFile::readWhole(path);
    });
    openAndCloseAddition(app);
    QCOMPARE(app.errors.messages, QStringList());
    QVERIFY(PupilApp::textOf(app.own).startsWith("[OsszeTimer]\nIdoScroll=45\n"));
    QVERIFY(!PupilApp::textOf(app.own).contains("Szoroz"));
}

namespace {

enum class Change { None, InPlaceNewTime, InPlaceSameStamp, Replaced, GrownSameTime };

// The file's text, and its modification time set to `modified`; `replace` writes a new file
// and moves it over the old one, as a save does.
void putFile(const QString &path, const QByteArray &text, const QDateTime &modified,
             bool replace = false) {
    const QString target = replace ? path + QStringLiteral(".new") : path;
    QFile f(target);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(text), text.size());
    QVERIFY(f.flush());
    QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
    f.close();
    if (replace) {
        // Over the old file, as rename(2) and MoveFileEx do; QFile::rename refuses to.
        std::error_code error;
        std::filesystem::rename(target.toStdU16String(), path.toStdU16String(), error);
        QVERIFY2(!error, error.message().c_str());
    }
}

} // namespace

// A file read once is kept while it stays the same; the time it was last changed, by a clock
// the test sets, decides whether a change could hide behind the same time stamp.
void TestSettings::changedFileIsReadAgain_data() {
    QTest::addColumn<int>("ageSeconds"); // of the file at the first read
    QTest::addColumn<int>("change");
    QTest::addColumn<QByteArray>("second"); // what the second read finds
    QTest::addColumn<bool>("kept");         // the first read's text is handed out again
    QTest::newRow("unchanged, 3 s old") << 3 << int(Change::None) << QByteArray("1") << true;
    // A change within the same moment could keep size and time: a young file is read anew.
    QTest::newRow("unchanged, 1 s old") << 1 << int(Change::None) << QByteArray("1") << false;
    QTest::newRow("rewritten in place, 1 s old, same size and time")
        << 1 << int(Change::InPlaceSameStamp) << QByteArray("2") << false;
    QTest::newRow("rewritten in place, 3 s old, a new time")
        << 3 << int(Change::InPlaceNewTime) << QByteArray("2") << false;
    QTest::newRow("replaced, 3 s old, same size and time")
        << 3 << int(Change::Replaced) << QByteArray("2") << false;
    QTest::newRow("grown, 3 s old, same time")
        << 3 << int(Change::GrownSameTime) << QByteArray("22") << false;
}

void TestSettings::changedFileIsReadAgain() {
    QFETCH(int, ageSeconds);
    QFETCH(int, change);
    QFETCH(QByteArray, second);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vendrix.ini"));
    const QDateTime written = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    SettingsFile file(nullptr, [&] { return path; });
    file.setClock([&] { return (written.toMSecsSinceEpoch() + ageSeconds * 1000) * 1'000'000; });

    putFile(path, "[S]\nK=1\n", written);
    const auto first = file.read();
    QCOMPARE(first->value("S", "K"), QByteArray("1"));
    switch (Change(change)) {
    case Change::None:
        break;
    case Change::InPlaceNewTime:
        putFile(path, "[S]\nK=2\n", written.addSecs(1));
        break;
    case Change::InPlaceSameStamp:
        putFile(path, "[S]\nK=2\n", written);
        break;
    case Change::Replaced:
        putFile(path, "[S]\nK=2\n", written, true);
        break;
    case Change::GrownSameTime:
        putFile(path, "[S]\nK=22\n", written);
        break;
    }
    const auto again = file.read();
    QCOMPARE(again->value("S", "K"), second);
    QCOMPARE(again == first, kept);
}

void TestSettings::failedWriteKeepsEarlierKeys() {
    TestApp app({}, false);
    int writes = 0;
    app.settings->setWriter([&](const QString &path, const QByteArray &text) {
        return ++writes < 3 && SettingsFile::atomicWrite(path, text);
    });
    SettingsFile::Save save(*app.settings);
    QVERIFY(save.writeInt("S", "A", 1));
    QVERIFY(save.writeBool("S", "B", true));
    QVERIFY(!save.writeInt("S", "C", 3));
    QVERIFY(!save.writeInt("S", "D", 4));
    QCOMPARE(writes, 3); // nothing is tried after the failure
    QCOMPARE(app.iniText(), QByteArray("[S]\nA=1\nB=1\n"));
    QCOMPARE(app.errors.messages,
             QStringList{"Unable to write to " + QDir::toNativeSeparators(app.iniPath())});
}

void TestSettings::folderInPlaceOfTheFile() {
    TestApp app({}, false);
    QVERIFY(QDir().mkpath(app.iniPath()));
    SettingsFile::Save save(*app.settings);
    QVERIFY(!save.write("Skin", "SkinName", "x"));
    QCOMPARE(app.errors.messages,
             QStringList{"Unable to write to " + QDir::toNativeSeparators(app.iniPath())});
    QVERIFY(QFileInfo(app.iniPath()).isDir());
}

void TestSettings::programEndsDespiteAFailedSave() {
    TestApp app;
    QVERIFY(QDir().mkpath(app.iniPath()));
    QSignalSpy ended(app.windows->Form1, &TForm1::ended);
    app.windows->Form1->show();
    QVERIFY(app.windows->Form1->close());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(app.errors.messages,
             QStringList{"Unable to write to " + QDir::toNativeSeparators(app.iniPath())});
}

void TestSettings::timeLimitLoad_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("changes"); // times the bar's own change signal fired
    QTest::newRow("500") << QByteArray("500") << 120 << 1;
    QTest::newRow("0") << QByteArray("0") << 1 << 1;
    QTest::newRow("abc") << QByteArray("abc") << 30 << 0;
    QTest::newRow("0x3C") << QByteArray("0x3C") << 60 << 1;
    QTest::newRow("\"45\", hand-edited") << QByteArray("\"45\"") << 45 << 1;
    QTest::newRow("missing") << QByteArray() << 30 << 0;
}

void TestSettings::timeLimitLoad() {
    QFETCH(QByteArray, stored);
    QFETCH(int, loaded);
    QFETCH(int, changes);
    TestApp app(stored.isNull() ? QByteArray("") : "[T]\nIdoScroll=" + stored + "\n", false);
    QScrollBar bar;
    bar.setObjectName("IdoScroll");
    bar.setRange(1, 120);
    bar.setValue(30);
    QSignalSpy changed(&bar, &QScrollBar::valueChanged);
    SettingsTable table;
    table.addScrollBar("T", &bar, 30);
    table.load(*app.settings);
    QCOMPARE(bar.value(), loaded);
    QCOMPARE(changed.count(), changes);
}

void TestSettings::optionsLoad_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("marked"); // empty: none
    QTest::newRow("no file: the defaults") << QByteArray() << "RB2";
    QTest::newRow("two marked: the later wins") << QByteArray("RB2=1\nRB4=1\nRB3=0") << "RB4";
    QTest::newRow("none marked") << QByteArray("RB2=0\nrb3=0\nRB4=0") << "";
    QTest::newRow("2 and -1 are true") << QByteArray("RB2=0\nRB3=2\nRB4=-1") << "RB4";
    QTest::newRow("a word gives the default") << QByteArray("RB2=yes\nRB3=0\nRB4=0") << "RB2";
}

void TestSettings::optionsLoad() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, marked);
    TestApp app(stored.isNull() ? QByteArray("") : "[R]\n" + stored + "\n", false);
    QWidget parent;
    SettingsTable table;
    QList<QRadioButton *> options;
    for (const char *name : {"RB2", "RB3", "RB4"}) {
        auto *rb = new QRadioButton(&parent);
        rb->setObjectName(name);
        options << rb;
        table.addFlag("R", rb, options.size() == 1);
    }
    options[2]->setChecked(true); // whatever was marked before loading
    table.load(*app.settings);
    QString got;
    for (auto *rb : options)
        if (rb->isChecked())
            got = rb->objectName();
    QCOMPARE(got, marked);
}

void TestSettings::saveOrder() {
    TestApp app({}, false);
    QWidget parent;
    SettingsTable table;
    for (const char *name : {"SpinKm", "SpinNm", "SpinNdm", "SpinNcm", "SpinNmm"}) {
        auto *spin = new QSpinBox(&parent);
        spin->setObjectName(name);
        spin->setRange(0, 100);
        spin->setValue(7);
        table.addSpin("M", spin, 50);
    }
    table.saveBefore("SpinNcm", "SpinNdm");
    QVERIFY(table.save(*app.settings));
    QCOMPARE(app.iniText(),
             QByteArray("[M]\nSpinKm=7\nSpinNm=7\nSpinNcm=7\nSpinNdm=7\nSpinNmm=7\n"));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
