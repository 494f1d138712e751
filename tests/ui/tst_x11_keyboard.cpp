// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs under a real X server (Xvfb) with the Hungarian keyboard layout: keys pressed by their
// raw codes, as a child's keyboard sends them, and the primary selection pasted with the middle
// button reach an answer box only as digits and a unit field only as digits and one point.
#include "drills/osszeadform.h"
#include "measures/hosszuform.h"
#include "measures/mertekform.h"
#include "support/driving.h"
#include "support/fakes.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace vx;
using namespace vx::test;

class TestX11Keyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rawKeys_data();
    void rawKeys();
    void middleButtonPaste_data();
    void middleButtonPaste();
};

namespace {

// How long an awaited key or program may take on a busy machine: a bound, never a pause.
constexpr int kPatience = 30000;

// The keymap as the X server has it now.
QString keymap() {
    QProcess xkbcomp;
    xkbcomp.start(QStringLiteral("xkbcomp"),
                  {QStringLiteral("-xkb"), qEnvironmentVariable("DISPLAY"), QStringLiteral("-")});
    if (!xkbcomp.waitForFinished(kPatience))
        return {};
    return QString::fromLatin1(xkbcomp.readAllStandardOutput());
}

bool xdotool(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(kPatience) && p.exitStatus() == QProcess::NormalExit &&
           p.exitCode() == 0;
}

// The key codes of the keys let go, as the program receives them.
class Releases : public QObject {
public:
    Releases() { qApp->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::KeyRelease && event->spontaneous())
            codes << static_cast<QKeyEvent *>(event)->nativeScanCode();
        return false;
    }
    QList<quint32> codes;
};

// Presses keys by their codes through the XTEST extension; "108+18" holds the first down while
// the second is pressed. xdotool takes a number that names no key symbol as a key code. Each
// key is pressed once the program has had the one before it, as a child's keys come: Qt puts a
// plain key in its queue but hands over a dead key's composed letter at once, so a composed
// letter that arrived with the key before it in the same batch would overtake that key.
bool pressKeys(const QStringList &codes) {
    Releases released;
    for (const QString &code : codes) {
        if (!xdotool({QStringLiteral("key"), code}))
            return false;
        // The last key of a chord is let go first.
        const quint32 last = code.section(u'+', -1).toUInt();
        if (!QTest::qWaitFor([&] { return released.codes.contains(last); }, kPatience))
            return false;
        released.codes.clear();
    }
    return true;
}

// The box under test, in its window as a child opens it; "plain" is an ordinary edit box, which
// shows what the keys type when nothing filters them.
struct Opened {
    std::unique_ptr<TestApp> app = std::make_unique<TestApp>();
    std::unique_ptr<QLineEdit> plain;
    QLineEdit *box = nullptr;
};

Opened open(const QString &which) {
    Opened o;
    if (which == u"plain") {
        o.plain = std::make_unique<QLineEdit>();
        o.plain->show();
        if (waitActive(o.plain.get()))
            o.box = o.plain.get();
        return o;
    }
    TForm1 *form1 = o.app->windows->Form1;
    form1->show();
    if (!waitActive(form1))
        return o;
    if (which == u"Annyi") {
        QTest::mouseClick(child<QPushButton>(form1, "OsszeBtn"), Qt::LeftButton);
        QWidget *drill = o.app->windows->OsszeadForm;
        if (waitActive(drill))
            o.box = child<QLineEdit>(drill, "Annyi");
        return o;
    }
    QTest::mouseClick(child<QPushButton>(form1, "MertekBtn"), Qt::LeftButton);
    QWidget *menu = o.app->windows->MertekForm;
    if (!waitActive(menu))
        return o;
    QTest::mouseClick(child<QPushButton>(menu, "Hosszusag"), Qt::LeftButton);
    QWidget *drill = o.app->windows->HosszuForm;
    if (!waitActive(drill))
        return o;
    o.box = child<QLineEdit>(drill, which);
    o.box->setFocus();
    return o;
}

} // namespace

void TestX11Keyboard::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Set while the program is connected: an X server left without clients starts afresh, with
    // its default layout.
    QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("hu")}), 0);
    const QString map = keymap();
    // The key codes below are those of the Hungarian layout on an evdev keyboard: AltGr is 108,
    // the 9 key 18 with a dead acute on its third level.
    QVERIFY2(map.contains(QRegularExpression(QStringLiteral("<RALT>\\s*=\\s*108;"))), "keycodes");
    QVERIFY2(map.contains(QRegularExpression(
                 QStringLiteral("key <AE09> \\{[^}]*9,\\s*parenright,\\s*dead_acute"))),
             "not the Hungarian layout");
}

void TestX11Keyboard::rawKeys_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("shown");
    // The layout's keys: 49 types 0 (left of 1), 10 to 18 type 1 to 9, 26 e, 38 a, 47 é, 59 a
    // comma, 60 a point; with AltGr (108) 18 is the dead acute, 20 the dead diaeresis and 11 the
    // dead caron, with AltGr and Shift (50) 12 the dead circumflex.
    const QStringList acuteA{"108+18", "38"};
    QTest::newRow("plain: dead acute, a") << "plain" << acuteA << "á";
    QTest::newRow("answer: dead acute, a") << "Annyi" << acuteA << "";
    // A dead key's mark never goes in; the digit after it does, whether the keyboard composes
    // or an input method commits the two together.
    QTest::newRow("answer: dead acute, 5") << "Annyi" << QStringList{"108+18", "14"} << "5";
    QTest::newRow("unit: 7, dead diaeresis, 8")
        << "Nm" << QStringList{"16", "108+20", "17"} << "78";
    // The circumflex and the caron make a digit a raised or a lowered one ("⁵", "₃"): the digit
    // goes in.
    QTest::newRow("plain: dead circumflex, 5") << "plain" << QStringList{"108+50+12", "14"} << "⁵";
    QTest::newRow("answer: dead circumflex, 5") << "Annyi" << QStringList{"108+50+12", "14"} << "5";
    QTest::newRow("plain: 7, dead caron, 3")
        << "plain" << QStringList{"16", "108+11", "12"} << "7₃";
    QTest::newRow("answer: 7, dead caron, 3")
        << "Annyi" << QStringList{"16", "108+11", "12"} << "73";
    QTest::newRow("unit: 7, dead caron, 3") << "Nm" << QStringList{"16", "108+11", "12"} << "73";
    QTest::newRow("answer: 0 and 1") << "Annyi" << QStringList{"49", "10"} << "01";
    QTest::newRow("answer: é") << "Annyi" << QStringList{"14", "47", "11"} << "52";
    QTest::newRow("unit: 5, dead acute, e, 2")
        << "Nm" << QStringList{"14", "108+18", "26", "11"} << "52";
    QTest::newRow("unit: comma, then point")
        << "Nm" << QStringList{"10", "59", "11", "60", "12"} << "1.23";
}

void TestX11Keyboard::rawKeys() {
    QFETCH(QString, box);
    QFETCH(QStringList, codes);
    QFETCH(QString, shown);
    Opened o = open(box);
    QVERIFY(o.box);
    QTRY_VERIFY_WITH_TIMEOUT(o.box->hasFocus(), kPatience);
    // A last 1 tells when the X server has delivered every key before it.
    QVERIFY(pressKeys(codes + QStringList{QStringLiteral("10")}));
    QTRY_VERIFY2_WITH_TIMEOUT(o.box->text().endsWith(u'1'), qPrintable(o.box->text()), kPatience);
    QCOMPARE(o.box->text().chopped(1), shown);
}

void TestX11Keyboard::middleButtonPaste_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("shown");
    QTest::newRow("answer: a sum") << "Annyi"
                                   << "7a-3"
                                   << "";
    QTest::newRow("answer: a number") << "Annyi"
                                      << "42"
                                      << "42";
    QTest::newRow("unit: a log line") << "Nm"
                                      << "6 km 6000 m  dm  cm  mm"
                                      << "";
    QTest::newRow("unit: a comma") << "Nm"
                                   << "3,5"
                                   << "3.5";
}

void TestX11Keyboard::middleButtonPaste() {
    QFETCH(QString, box);
    QFETCH(QString, selected);
    QFETCH(QString, shown);
    Opened o = open(box);
    QVERIFY(o.box);
    QVERIFY(QGuiApplication::clipboard()->supportsSelection());
    QGuiApplication::clipboard()->setText(selected, QClipboard::Selection);
    const QPoint centre = o.box->mapToGlobal(o.box->rect().center());
    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(centre.x()),
                     QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("2")}));
    // A digit typed after it tells when the click has come through.
    QVERIFY(pressKeys({QStringLiteral("10")}));
    QTRY_VERIFY2_WITH_TIMEOUT(o.box->text().endsWith(u'1'), qPrintable(o.box->text()), kPatience);
    QCOMPARE(o.box->text().chopped(1), shown);
}

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendrix"));
    TestX11Keyboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_keyboard.moc"
