// The program's command line, tried on the real program and without a display: --help and
// --version must work on a machine with no screen at all.
#include "app/commandline.h"

#include <QProcess>
#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void program_data();
    void program();
    void startsAsBefore_data();
    void startsAsBefore();
};

namespace {

struct Run {
    int status = -1;
    QString out, err;
};

Run run(const QStringList &arguments, const QProcessEnvironment &env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VENDRIX_PROGRAM), arguments);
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

// No X, no Wayland, no platform chosen: QApplication could not start here.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    return env;
}

} // namespace

void TestCommandLine::program_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // the whole standard output
    QTest::addColumn<QString>("err"); // the first line of the standard error, or nothing

    const QString usage = vx::usageText();
    const QString version = QStringLiteral("Vendrix 1.0\n");
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString();
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
    QTest::newRow("reading aloud beside --help")
        << QStringList{"--felolvasas", "--help"} << 0 << usage << QString();
    QTest::newRow("Qt's own option beside --version")
        << QStringList{"-platform", "offscreen", "--version"} << 0 << version << QString();
    QTest::newRow("the X11 window options beside --version")
        << QStringList{"-title", "Gyakorlás", "-name", "vx",           "-icon",
                       "vx.png", "-visual",   "0x21",  "-testability", "--version"}
        << 0 << version << QString();
    QTest::newRow("unknown option with one dash")
        << QStringList{"-frob"} << 2 << QString() << "vendrix: ismeretlen kapcsoló: -frob";
    QTest::newRow("unknown long option") << QStringList{"--frobnicate"} << 2 << QString()
                                         << "vendrix: ismeretlen kapcsoló: --frobnicate";
    QTest::newRow("unknown short option")
        << QStringList{"-x"} << 2 << QString() << "vendrix: ismeretlen kapcsoló: -x";
    QTest::newRow("unknown option beside --help")
        << QStringList{"--help", "--nope"} << 2 << QString()
        << "vendrix: ismeretlen kapcsoló: --nope";
    QTest::newRow("an argument the program takes none of")
        << QStringList{"tasks.txt"} << 2 << QString()
        << "vendrix: fölösleges argumentum: tasks.txt";
    QTest::newRow("a value missing") << QStringList{"-platform"} << 2 << QString()
                                     << "vendrix: hiányzik a kapcsoló értéke: -platform";
    QTest::newRow("a value where none belongs")
        << QStringList{"--version=2"} << 2 << QString()
        << "vendrix: ennek a kapcsolónak nincs értéke: --version";
}

void TestCommandLine::program() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run r = run(arguments, withoutDisplay());
    QCOMPARE(r.status, status);
    QCOMPARE(r.out, out);
    if (err.isEmpty()) {
        QCOMPARE(r.err, QString());
    } else {
        // The error, then the usage.
        QCOMPARE(r.err.section(u'\n', 0, 0), err);
        QVERIFY(r.err.endsWith(u'\n' + vx::usageText()));
    }
    QVERIFY(vx::usageText().startsWith(QStringLiteral("Használat: vendrix")));
}

// Without arguments, or with Qt's own options only, the program starts as it always did: it
// reaches its first paint (the start-up benchmark's mark makes it leave there).
void TestCommandLine::startsAsBefore_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"};
}

void TestCommandLine::startsAsBefore() {
    QFETCH(QStringList, arguments);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VENDRIX_BENCH_EXPOSED"), QStringLiteral("1"));
    // Its "Hello" goes nowhere, not to the speakers of whoever runs the tests.
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/vendrix-test"));
    if (arguments.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const Run r = run(arguments, env);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.startsWith(QStringLiteral("exposed ")), qPrintable(r.out + r.err));
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
