// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line, tried on the real program and without a display: --help and
// --version must work on a machine with no screen at all, and Qt reads its own options first.
#include "app/commandline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void program_data();
    void program();
    void x11OptionsGoToQt();
    void helpNamesTheSettingsFile_data();
    void helpNamesTheSettingsFile();
    void startsAsBefore_data();
    void startsAsBefore();
    void startsOnWaylandAlone();
};

namespace {

struct Run {
    int status = -1;
    QString out, err;
};

Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    Run r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// No X, no Wayland, no platform chosen: only Qt's offscreen platform can start here. Qt's own
// warning about a missing runtime folder is kept out of the error output.
QProcessEnvironment withoutDisplay(const QTemporaryDir &runtime) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Its "Hello" goes nowhere, not to the speakers of whoever runs the tests.
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/vendrix-test"));
    return env;
}

// Word for word: the program's three options, with no other names.
const QString kUsage =
    QStringLiteral("Használat: vendrix [kapcsoló]\n"
                   "\n"
                   "Gyakorló program kisiskolásoknak: összeadás, kivonás, szorzás, osztás és\n"
                   "mértékegységek átváltása. Kapcsoló nélkül a program főablaka nyílik meg.\n"
                   "\n"
                   "Kapcsolók:\n"
                   "  -h, --help        kiírja ezt a súgót\n"
                   "  -v, --version     kiírja a program nevét és verzióját\n"
                   "      --felolvasas  felolvassa a kérdéseket és a válaszok értékelését\n"
                   "\n"
                   "A Qt szokásos kapcsolói (például -platform, -style) is használhatók.\n");

// Texts compared line by line: a failure shows the first line that differs, where a compare of
// the whole texts would show both cut to the same first words.
QStringList lines(const QString &text) {
    return text.split(u'\n');
}

} // namespace

void TestCommandLine::program_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // the whole standard output
    QTest::addColumn<QString>("err"); // the first line of the standard error, or nothing

    const QString usage = kUsage + "\nA program beállításai ebben a fájlban vannak: " +
                          QFileInfo(QStringLiteral(VENDRIX_PROGRAM)).absolutePath() +
                          "/vendrix.ini\n";
    const QString version = QStringLiteral("Vendrix 1.0\n");
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString();
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
    QTest::newRow("-platform offscreen beside --version")
        << QStringList{"-platform", "offscreen", "--version"} << 0 << version << QString();
    QTest::newRow("Qt's own option beside --help")
        << QStringList{"-style", "fusion", "--help"} << 0 << usage << QString();
    QTest::newRow("-platform=offscreen, which Qt does not read")
        << QStringList{"-platform=offscreen"} << 2 << QString()
        << "vendrix: ismeretlen kapcsoló: -platform=offscreen";
    QTest::newRow("-platform=offscreen beside --version")
        << QStringList{"--version", "-platform=offscreen"} << 2 << QString()
        << "vendrix: ismeretlen kapcsoló: -platform=offscreen";
    QTest::newRow("unknown option with one dash")
        << QStringList{"-frob"} << 2 << QString() << "vendrix: ismeretlen kapcsoló: -frob";
    QTest::newRow("unknown long option") << QStringList{"--frobnicate"} << 2 << QString()
                                         << "vendrix: ismeretlen kapcsoló: --frobnicate";
    QTest::newRow("unknown short option")
        << QStringList{"-x"} << 2 << QString() << "vendrix: ismeretlen kapcsoló: -x";
    QTest::newRow("-f, which names no option of the program")
        << QStringList{"-f"} << 2 << QString() << "vendrix: ismeretlen kapcsoló: -f";
    QTest::newRow("--f") << QStringList{"--f"} << 2 << QString()
                         << "vendrix: ismeretlen kapcsoló: --f";
    QTest::newRow("unknown option beside --help")
        << QStringList{"--help", "--nope"} << 2 << QString()
        << "vendrix: ismeretlen kapcsoló: --nope";
    // An argument that is no option is left unread, and the program starts (here it cannot).
    QTest::newRow("an argument the program takes none of")
        << QStringList{"tasks.txt"} << 1 << QString()
        << "vendrix: nincs kijelző (sem X, sem Wayland), amelyen a program megjelenhetne";
    QTest::newRow("an argument beside --version")
        << QStringList{"tasks.txt", "--version"} << 0 << version << QString();
    QTest::newRow("an argument beside an unknown option")
        << QStringList{"tasks.txt", "--nope"} << 2 << QString()
        << "vendrix: ismeretlen kapcsoló: --nope";
    QTest::newRow("a value where none belongs")
        << QStringList{"--version=2"} << 2 << QString()
        << "vendrix: ennek a kapcsolónak nincs értéke: --version";
    QTest::newRow("a good line, but nothing to show the windows on")
        << QStringList{"-style", "fusion"} << 1 << QString()
        << "vendrix: nincs kijelző (sem X, sem Wayland), amelyen a program megjelenhetne";
}

void TestCommandLine::program() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const QTemporaryDir runtime;
    const Run r = run(QStringLiteral(VENDRIX_PROGRAM), arguments, withoutDisplay(runtime));
    QCOMPARE(r.status, status);
    QCOMPARE(lines(r.out), lines(out));
    if (err.isEmpty()) {
        QCOMPARE(r.err, QString());
    } else {
        QCOMPARE(r.err.section(u'\n', 0, 0), err);
        // A refused line is followed by the usage.
        if (status == 2) {
            const QStringList said = lines(r.err), usage = lines(kUsage);
            QVERIFY(said.size() > usage.size());
            QCOMPARE(said.mid(said.size() - usage.size()), usage);
        }
    }
}

// Where the settings file is, as a user who cannot write the program's folder runs it: the
// program copied into a folder of root's and started as nobody.
void TestCommandLine::helpNamesTheSettingsFile_data() {
    QTest::addColumn<QString>("configHome"); // XDG_CONFIG_HOME, "<home>" for the user's home
    QTest::addColumn<bool>("classFile");     // a file of starting values beside the program
    QTest::addColumn<QString>("said");       // "<home>", "<program>" for those folders
    const QString own = QStringLiteral("A program beállításai ebben a fájlban vannak: ");
    QTest::newRow("the home's .config")
        << QString() << false << own + "<home>/.config/vendrix/vendrix.ini\n";
    QTest::newRow("XDG_CONFIG_HOME")
        << "<home>/conf" << false << own + "<home>/conf/vendrix/vendrix.ini\n";
    QTest::newRow("a relative XDG_CONFIG_HOME, which counts for nothing")
        << "conf" << false << own + "<home>/.config/vendrix/vendrix.ini\n";
    QTest::newRow("starting values beside the program")
        << QString() << true
        << own + "<home>/.config/vendrix/vendrix.ini\n"
                 "Amíg ez nem jön létre, a kezdő beállításokat innen veszi: "
                 "<program>/vendrix.ini\n";
}

void TestCommandLine::helpNamesTheSettingsFile() {
    QFETCH(QString, configHome);
    QFETCH(bool, classFile);
    QFETCH(QString, said);
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty() || ::geteuid() != 0)
        QSKIP("needs root and setpriv to run the program as another user");
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("program"));
    const QString home = root.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(home));
    QVERIFY(QFile::copy(QStringLiteral(VENDRIX_PROGRAM), program + "/vendrix"));
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(root.path(), open) && QFile::setPermissions(program, open));
    QVERIFY(QFile::setPermissions(program + "/vendrix", open));
    QCOMPARE(::chown(QFile::encodeName(home).constData(), 65534, 65534), 0);
    if (classFile) {
        QFile f(program + "/vendrix.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QTemporaryDir runtime;
    QProcessEnvironment env = withoutDisplay(runtime);
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    if (!configHome.isEmpty())
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString(configHome).replace("<home>", home));
    const Run r = run(
        QStringLiteral("setpriv"),
        {"--reuid=65534", "--regid=65534", "--clear-groups", program + "/vendrix", "--help"}, env);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out.mid(kUsage.size() + 1),
             QString(said).replace("<home>", home).replace("<program>", program));
    // Asking wrote nothing.
    QVERIFY(!QFileInfo::exists(home + "/.config"));
}

// Qt reads its X11 window options when it runs on X, and only then.
void TestCommandLine::x11OptionsGoToQt() {
    const QTemporaryDir runtime;
    const QStringList options{"-title", "Gyakorlás", "-name", "vx",       "-icon",
                              "vx.png", "-visual",   "0x21",  "--version"};
    const Run r =
        run(QStringLiteral("xvfb-run"),
            QStringList{"-a", QStringLiteral(VENDRIX_PROGRAM)} + options, withoutDisplay(runtime));
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QStringLiteral("Vendrix 1.0\n"));
    const Run offscreen = run(QStringLiteral(VENDRIX_PROGRAM), options, withoutDisplay(runtime));
    QCOMPARE(offscreen.status, 2);
    QCOMPARE(offscreen.err.section(u'\n', 0, 0),
             QStringLiteral("vendrix: ismeretlen kapcsoló: -title"));
}

// Without arguments, or with Qt's own options only, the program starts as it always did: it
// reaches its first paint (its benchmark build leaves there).
void TestCommandLine::startsAsBefore_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err"); // the whole standard error
    QTest::newRow("no arguments") << QStringList{} << QString();
    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"} << QString();
    QTest::newRow("--platform offscreen -style fusion")
        << QStringList{"--platform", "offscreen", "-style", "fusion"} << QString();
    // As a file manager or a launcher may pass them: left unread, and said so.
    QTest::newRow("a file") << QStringList{"/home/gyerek/feladat.txt"}
                            << "vendrix: figyelmen kívül hagyott argumentum: "
                               "/home/gyerek/feladat.txt\n";
    QTest::newRow("two words beside Qt's option")
        << QStringList{"foo", "-platform", "offscreen", "bar"}
        << "vendrix: figyelmen kívül hagyott argumentum: foo\n"
           "vendrix: figyelmen kívül hagyott argumentum: bar\n";
}

void TestCommandLine::startsAsBefore() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    const QTemporaryDir runtime;
    QProcessEnvironment env = withoutDisplay(runtime);
    if (!arguments.contains(QStringLiteral("offscreen")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Run r = run(QStringLiteral(VENDRIX_MARKED), arguments, env);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.startsWith(QStringLiteral("exposed ")), qPrintable(r.out + r.err));
    QCOMPARE(r.err, err);
}

// A Wayland desktop without Xwayland: the program starts on Qt's Wayland platform, not on the
// platform of last resort, which would end it. Weston, headless, is the desktop.
void TestCommandLine::startsOnWaylandAlone() {
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    QVERIFY2(!weston.isEmpty(), "weston is not installed (tools/install-deps.sh test installs it)");
    const QTemporaryDir runtime;
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment env = withoutDisplay(runtime);
    QProcess compositor;
    compositor.setProcessEnvironment(env);
    compositor.setProcessChannelMode(QProcess::MergedChannels);
    compositor.start(weston,
                     {QStringLiteral("--backend=headless-backend.so"),
                      QStringLiteral("--socket=vendrix-test"), QStringLiteral("--idle-time=0")});
    QVERIFY2(compositor.waitForStarted(), qPrintable(compositor.errorString()));
    const QString socket = runtime.filePath(QStringLiteral("vendrix-test"));
    const bool listening = QTest::qWaitFor(
        [&] { return QFile::exists(socket) || compositor.state() == QProcess::NotRunning; }, 60000);
    const bool up = listening && compositor.state() == QProcess::Running;
    if (!up)
        compositor.kill();
    QVERIFY2(up, compositor.readAll().constData());

    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("vendrix-test"));
    // Under the sanitizers: on Wayland, Qt's EGL loads Mesa's driver and lets it go before the
    // process ends, so what that driver keeps is reported from a module no longer there, which
    // no suppression can name. This start is judged by what the program does; the other tests
    // look for leaks.
    if (env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    const Run r = run(QStringLiteral(VENDRIX_MARKED), {}, env);
    compositor.terminate();
    if (!compositor.waitForFinished(10000))
        compositor.kill();
    QVERIFY2(r.status == 0, qPrintable(r.out + r.err));
    QVERIFY2(r.out.startsWith(QStringLiteral("exposed ")), qPrintable(r.out + r.err));
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
