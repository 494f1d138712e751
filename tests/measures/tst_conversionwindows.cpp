// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The four conversion windows driven as a child drives them: opened through the menus, a source
// picked, a task drawn, answers typed, the check pressed.
#include "access/accessible.h"
#include "access/announcer.h"
#include "core/inifile.h"
#include "measures/conversiondrill.h"
#include "measures/hosszuform.h"
#include "measures/mertekform.h"
#include "measures/terfogatform.h"
#include "measures/teruletform.h"
#include "measures/tomegform.h"
#include "measures/unitfield.h"
#include "support/driving.h"
#include "support/fakes.h"
#include "ui/mainwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

using namespace vx;
using namespace vx::test;

namespace {

ConversionDrill *drillFor(TestApp &app, const QByteArray &button) {
    AppWindows &w = *app.windows;
    if (button == "TeruletBtn")
        return w.TeruletForm;
    if (button == "Hosszusag")
        return w.HosszuForm;
    if (button == "TerfogatBtn")
        return w.TerfogatForm;
    return w.TomegForm;
}

// Through the main window's button and the menu's, as a child opens it.
ConversionDrill *open(TestApp &app, const QByteArray &button) {
    TMertekForm *menu = app.windows->MertekForm;
    if (!menu->isVisible()) {
        TForm1 *main = app.windows->Form1;
        main->show();
        if (!waitActive(main))
            return nullptr;
        QTest::mouseClick(child<QPushButton>(main, "MertekBtn"), Qt::LeftButton);
    }
    if (!waitActive(menu))
        return nullptr;
    QTest::mouseClick(child<QPushButton>(menu, button.constData()), Qt::LeftButton);
    ConversionDrill *drill = drillFor(app, button);
    return drill->isVisible() && waitActive(drill) ? drill : nullptr;
}

void click(QWidget *w, const char *name) {
    QTest::mouseClick(child(w, name), Qt::LeftButton);
}

QString text(QWidget *w, const char *name) {
    if (auto *edit = qobject_cast<QLineEdit *>(child(w, name)))
        return edit->text();
    return child<QLabel>(w, name)->text();
}

QString look(QWidget *w, const char *name) {
    return child(w, name)->property("vxField").toString();
}

QString counts(QWidget *w) {
    return text(w, "OsszSzam") + u'/' + text(w, "JoSzam") + u'/' + text(w, "RosszSzam") + u'/' +
           text(w, "IdonTulSzam");
}

QTextBlock lastLogLine(QWidget *w) {
    return child<QTextEdit>(w, "Memo")->document()->lastBlock();
}

// A log line as it is copied.
QString copied(const QTextBlock &line) {
    QTextCursor c(line);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return c.selection().toPlainText();
}

QColor colourOf(const QTextBlock &line) {
    return line.begin().fragment().charFormat().foreground().color();
}

// Types each non-empty answer into its field, in row order.
void typeAnswers(ConversionDrill *w, const QStringList &answers) {
    const auto rows = w->quantity().rows;
    for (qsizetype i = 0; i < answers.size(); ++i)
        if (!answers[i].isEmpty())
            QTest::keyClicks(child(w, rows[size_t(i)].field), answers[i]);
}

// What the window's status line holds for a screen reader to say.
QStringList said(QWidget *w) {
    QStringList out;
    auto *line = w->findChild<Announcer *>();
    for (QWidget *notice : line ? line->findChildren<QWidget *>() : QList<QWidget *>())
        if (!notice->accessibleName().isEmpty())
            out << notice->accessibleName();
    return out;
}

const QColor kGreen(0, 128, 0), kRed(255, 0, 0);

} // namespace

class TestConversionWindows : public QObject {
    Q_OBJECT
private slots:
    void rightTask_data();
    void rightTask();
    void wrongTask();
    void lateTask_data();
    void lateTask();
    void realTimerMakesATaskLate();
    void switchedOffRows();
    void sourceChangedDuringTask();
    void keyFilter();
    void undoAfterAComma_data();
    void undoAfterAComma();
    void pastedText();
    void fieldsHoldTheirLongestAnswer_data();
    void fieldsHoldTheirLongestAnswer();
    void timeLimitLeavesFocus();
    void skinMenuAndBackground();
    void reopening();
    void maximumTypedThenClosed_data();
    void maximumTypedThenClosed();
    void logWrapsOnlyBetweenEntries_data();
    void logWrapsOnlyBetweenEntries();
    void logOnScreen();
    void reopeningDuringTaskEndsIt();
    void reopeningForgetsTheVerdict_data();
    void reopeningForgetsTheVerdict();
    void noTaskWithoutSource();
    void firstCloseWritesSettings();
    void settingsReadAtCreation();
    void spinRangesOnLoad();
    void maximumZeroGivesOne();
    void maximumAsTypedAndPasted_data();
    void maximumAsTypedAndPasted();
};

void TestConversionWindows::rightTask_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("bound"); // the source's maximum
    QTest::addColumn<int>("draw");  // the task's number is draw + 1
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("question"); // what the first field to fill in asks a reader
    QTest::newRow("length from km")
        << QByteArray("Hosszusag") << "Vendrix -- Hosszúság átváltás --" << QByteArray("RBNkm")
        << 50 << 4 << QStringList{"", "5000", "50000", "500000", "5000000"}
        << "5 km 5000 m 50000 dm 500000 cm 5000000 mm "
        << "5 kilométer hány méter?";
    QTest::newRow("length from mm")
        << QByteArray("Hosszusag") << "Vendrix -- Hosszúság átváltás --" << QByteArray("RBNmm")
        << 5000000 << 4 << QStringList{"0.000005", ".005", "0,05", "0.5", ""}
        << "0.000005 km .005 m 0.05 dm 0.5 cm 5 mm "
        << "5 milliméter hány kilométer?";
    QTest::newRow("area from m2") << QByteArray("TeruletBtn") << "Vendrix -- Terület átváltás --"
                                  << QByteArray("RBNm") << 500000 << 6
                                  << QStringList{"0.000007", ".0007", "", "700", "70000", "7000000"}
                                  << "0.000007 km2 .0007 ha 7 m2 700 dm2 70000 cm2 7000000 mm2 "
                                  << "7 négyzetméter hány négyzetkilométer?";
    QTest::newRow("area from km2")
        << QByteArray("TeruletBtn") << "Vendrix -- Terület átváltás --" << QByteArray("RBNkm") << 50
        << 49 << QStringList{"", "5000", "50000000", "5000000000", "500000000000", "50000000000000"}
        << "50 km2 5000 ha 50000000 m2 5000000000 dm2 500000000000 cm2 50000000000000 mm2 "
        << "50 négyzetkilométer hány hektár?";
    QTest::newRow("volume from cm3")
        << QByteArray("TerfogatBtn") << "Vendrix -- Térfogat átváltás --" << QByteArray("RBNcm")
        << 5000000 << 1499 << QStringList{"0,0015", "1.5", "1.500", "", "1500000"}
        << "0.0015 m3 1.5 liter 1.500 dm3 1500 cm3 1500000 mm3 "
        << "1500 köbcentiméter hány köbméter?";
    QTest::newRow("volume from liter")
        << QByteArray("TerfogatBtn") << "Vendrix -- Térfogat átváltás --" << QByteArray("RBNm")
        << 500000 << 6 << QStringList{"0.007", "", "7", "7000", "7000000"}
        << "0.007 m3 7 liter 7 dm3 7000 cm3 7000000 mm3 "
        << "7 liter hány köbméter?";
    QTest::newRow("mass from q") << QByteArray("TomegBtn") << "Vendrix -- Tömeg átváltás --"
                                 << QByteArray("RBNm") << 500000 << 2
                                 << QStringList{"0.3", "", "300", "30000", "300000"}
                                 << "0.3 t 3 q 300 kg 30000 dkg 300000 g "
                                 << "3 mázsa hány tonna?";
    // The longest answer a square kilometre field is asked for fills it to its last place.
    QTest::newRow("area from mm2, all seven digits")
        << QByteArray("TeruletBtn") << "Vendrix -- Terület átváltás --" << QByteArray("RBNmm")
        << 5000000 << 1234566
        << QStringList{"0.000001234567", "0.0001234567", "1.234567", "123.4567", "12345.67", ""}
        << "0.000001234567 km2 0.0001234567 ha 1.234567 m2 123.4567 dm2 12345.67 cm2 1234567 mm2 "
        << "1234567 négyzetmilliméter hány négyzetkilométer?";
}

void TestConversionWindows::rightTask() {
    QFETCH(QByteArray, button);
    QFETCH(QString, caption);
    QFETCH(QByteArray, source);
    QFETCH(int, bound);
    QFETCH(int, draw);
    QFETCH(QStringList, answers);
    QFETCH(QString, log);
    QFETCH(QString, question);

    TestApp app;
    ConversionDrill *w = open(app, button);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->size(), QSize(665, 426));
    QCOMPARE(app.sounds.played.last(), QStringLiteral("DRAGONBALL"));
    QCOMPARE(counts(w), QStringLiteral("0/0/0/0"));
    auto *timer = w->findChild<QTimer *>(QStringLiteral("ElteltIdo"));
    QVERIFY(!timer->isActive());

    click(child(w, "Trg"), source.constData());
    const int row = w->sourceRow();
    const char *sourceField = w->quantity().rows[size_t(row)].field;
    QCOMPARE(look(w, sourceField), QStringLiteral("source"));

    app.random.script = {draw};
    click(w, "Kovetkezo");
    QCOMPARE(app.random.reseeds, 1);
    QCOMPARE(app.random.bounds, QList<int>{bound});
    QCOMPARE(text(w, sourceField), QString::number(draw + 1));
    QVERIFY(timer->isActive());
    QVERIFY(!child(w, "Kovetkezo")->isEnabled());
    QVERIFY(child(w, "EllenBtn")->isEnabled());
    // The focus went to the first field to fill in, never to the given number.
    QCOMPARE(QApplication::focusWidget(), child(w, w->quantity().rows[row == 0 ? 1 : 0].field));
    // Readers hear what the colours show: the given number is the one to convert, and the other
    // fields ask for it.
    const auto heard = [&](const char *field) {
        return QAccessible::queryAccessibleInterface(child(w, field))
            ->text(QAccessible::Description);
    };
    QCOMPARE(heard(sourceField), QStringLiteral("Ezt váltjuk át"));
    QCOMPARE(heard(w->quantity().rows[row == 0 ? 1 : 0].field), question);

    typeAnswers(w, answers);
    click(w, "EllenBtn");
    QCOMPARE(QApplication::focusWidget(), child(w, "Kovetkezo"));

    QCOMPARE(app.sounds.played.last(), QStringLiteral("PERFECT"));
    QCOMPARE(counts(w), QStringLiteral("1/1/0/0"));
    QCOMPARE(child<QProgressBar>(w, "Csik")->value(), 100);
    QCOMPARE(copied(lastLogLine(w)), log);
    QCOMPARE(colourOf(lastLogLine(w)), kGreen);
    for (const UnitRow &r : w->quantity().rows) {
        QCOMPARE(look(w, r.field), r.field == sourceField ? "source" : "right");
        QVERIFY(child<QLineEdit>(w, r.field)->isReadOnly());
    }
    QVERIFY(!timer->isActive());
    QVERIFY(child(w, "Kovetkezo")->isEnabled());
    QVERIFY(!child(w, "EllenBtn")->isEnabled());
}

void TestConversionWindows::wrongTask() {
    TestApp app;
    ConversionDrill *w = open(app, "Hosszusag");
    QVERIFY(w);
    click(child(w, "Trg"), "RBNkm");
    app.random.script = {4};
    click(w, "Kovetkezo");
    // m wrong, dm left empty, cm and mm right.
    typeAnswers(w, {"", "500", "", "500000", "5000000"});
    click(w, "EllenBtn");

    QCOMPARE(app.sounds.played.last(), QStringLiteral("MISSED"));
    QCOMPARE(counts(w), QStringLiteral("1/0/1/0"));
    QCOMPARE(child<QProgressBar>(w, "Csik")->value(), 0);
    QCOMPARE(copied(lastLogLine(w)), QStringLiteral("5 km 500 m  dm 500000 cm 5000000 mm "));
    QCOMPARE(colourOf(lastLogLine(w)), kRed);
    QCOMPARE(look(w, "Nkm"), QStringLiteral("source"));
    QCOMPARE(look(w, "Nm"), QStringLiteral("wrong"));
    QCOMPARE(look(w, "Ndm"), QStringLiteral("wrong"));
    QCOMPARE(look(w, "Ncm"), QStringLiteral("right"));
    QCOMPARE(look(w, "Nmm"), QStringLiteral("right"));

    // A second task, right: two tasks, one right, 50 %.
    app.random.script = {0};
    click(w, "Kovetkezo");
    QCOMPARE(look(w, "Nm"), QStringLiteral("plain"));
    QCOMPARE(text(w, "Nm"), QString());
    typeAnswers(w, {"", "1000", "10000", "100000", "1000000"});
    click(w, "EllenBtn");
    QCOMPARE(counts(w), QStringLiteral("2/1/1/0"));
    QCOMPARE(child<QProgressBar>(w, "Csik")->value(), 50);
}

void TestConversionWindows::lateTask_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("late");
    QTest::newRow("30 ticks: on time") << 30 << false;
    QTest::newRow("31 ticks: late") << 31 << true;
}

void TestConversionWindows::lateTask() {
    QFETCH(int, ticks);
    QFETCH(bool, late);
    TestApp app;
    ConversionDrill *w = open(app, "Hosszusag");
    QVERIFY(w);
    QCOMPARE(child<QScrollBar>(w, "IdoScroll")->value(), 30);
    click(child(w, "Trg"), "RBNkm");
    app.random.script = {4};
    click(w, "Kovetkezo");
    for (int i = 0; i < ticks; ++i)
        w->ElteltIdoTimer();
    QCOMPARE(child<QProgressBar>(w, "IdoCsik")->value(), 0);
    typeAnswers(w, {"", "5000", "50000", "500000", "5000000"});
    click(w, "EllenBtn");
    const QString line = QStringLiteral("5 km 5000 m 50000 dm 500000 cm 5000000 mm ");
    QCOMPARE(copied(lastLogLine(w)), late ? line + QStringLiteral(" ^") : line);
    QCOMPARE(colourOf(lastLogLine(w)), kGreen);
    QCOMPARE(counts(w), late ? QStringLiteral("1/1/0/1") : QStringLiteral("1/1/0/0"));
    // The next task's time starts afresh: its first tick leaves all but one second.
    app.random.script = {4};
    click(w, "Kovetkezo");
    w->ElteltIdoTimer();
    QCOMPARE(child<QProgressBar>(w, "IdoCsik")->value(), 29);
    typeAnswers(w, {"", "5000", "50000", "500000", "5000000"});
    click(w, "EllenBtn");
    QCOMPARE(copied(lastLogLine(w)), line);
    QCOMPARE(counts(w), late ? QStringLiteral("2/2/0/1") : QStringLiteral("2/2/0/0"));
}

// Every other test ticks by hand: here the window's own timer, made short, runs the countdown
// from the next task to the check, and no longer.
void TestConversionWindows::realTimerMakesATaskLate() {
    TestApp app({}, false);
    app.tickMs = 10;
    app.build();
    ConversionDrill *w = open(app, "Hosszusag");
    QVERIFY(w);
    auto *timer = child<QTimer>(w, "ElteltIdo");
    QVERIFY(!timer->isActive());
    child<QScrollBar>(w, "IdoScroll")->setValue(1);
    click(child(w, "Trg"), "RBNkm");
    app.random.script = {4};
    click(w, "Kovetkezo");
    QTRY_VERIFY(said(w).contains(QStringLiteral("Lejárt az idő.")));
    QCOMPARE(child<QProgressBar>(w, "IdoCsik")->value(), 0);
    typeAnswers(w, {"", "5000", "50000", "500000", "5000000"});
    click(w, "EllenBtn");
    QVERIFY(!timer->isActive());
    QCOMPARE(copied(lastLogLine(w)),
             QStringLiteral("5 km 5000 m 50000 dm 500000 cm 5000000 mm  ^"));
    QCOMPARE(counts(w), QStringLiteral("1/1/0/1"));
}

void TestConversionWindows::switchedOffRows() {
    TestApp app;
    ConversionDrill *w = open(app, "Hosszusag");
    QVERIFY(w);
    click(w, "CNdm");
    click(w, "CNcm");
    QVERIFY(child(w, "Ndm")->isHidden());
    QVERIFY(child(w, "Ncm")->isHidden());
    QVERIFY(!child(w, "Nm")->isHidden());
    // Captions, maxima and source choices stay.
    QVERIFY(!child(w, "SpinNdm")->isHidden());
    QVERIFY(!child(w, "RBNdm")->isHidden());

    click(child(w, "Trg"), "RBNkm");
    app.random.script = {4};
    click(w, "Kovetkezo");
    typeAnswers(w, {"", "5000", "", "", "5000000"});
    click(w, "EllenBtn");
    QCOMPARE(app.sounds.played.last(), QStringLiteral("PERFECT"));
    QCOMPARE(copied(lastLogLine(w)), QStringLiteral("5 km 5000 m   5000000 mm "));
    QCOMPARE(colourOf(lastLogLine(w)), kGreen);

    // Switching the source's own field off hides it and excuses it.
    click(w, "Kovetkezo");
    click(w, "CNkm");
    QVERIFY(child(w, "Nkm")->isHidden());
    typeAnswers(w, {"", "1000", "", "", "1000000"});
    click(w, "EllenBtn");
    QCOMPARE(app.sounds.played.last(), QStringLiteral("PERFECT"));
    QCOMPARE(copied(lastLogLine(w)), QStringLiteral("1 1000 m   1000000 mm "));
    // Choosing it again switches it on.
    click(child(w, "Trg"), "RBNm");
    click(child(w, "Trg"), "RBNkm");
    QVERIFY(child<QCheckBox>(w, "CNkm")->isChecked());
    QVERIFY(!child(w, "Nkm")->isHidden());
}

void TestConversionWindows::sourceChangedDuringTask() {
    TestApp app;
    ConversionDrill *w = open(app, "Hosszusag");
    QVERIFY(w);
    click(w, "CNm");
    QVERIFY(child(w, "Nm")->isHidden());
    click(child(w, "Trg"), "RBNkm");
    app.random.script = {4};
    click(w, "Kovetkezo");

    click(child(w, "Trg"), "RBNm");
    QCOMPARE(look(w, "Nm"), QStringLiteral("source"));
    QCOMPARE(look(w, "Nkm"), QStringLiteral("plain"));
    QVERIFY(child<QCheckBox>(w, "CNm")->isChecked());
    QVERIFY(!child(w, "Nm")->isHidden());
    QCOMPARE(text(w, "Nkm"), QStringLiteral("5"));

    // Still judged against the task that was set, 5 km.
    typeAnswers(w, {"", "5000", "50000", "500000", "5000000"});
    click(w, "EllenBtn");
    QCOMPARE(app.sounds.played.last(), QStringLiteral("PERFECT"));
    QCOMPARE(look(w, "Nm"), QStringLiteral("source"));
    QCOMPARE(look(w, "Nkm"), QStringLiteral("right"));
}

void TestConversionWindows::keyFilter() {
    TestApp app;
    ConversionDrill *w = open(app, "Hosszusag");
    QVERIFY(w);
    click(child(w, "Trg"), "RBNkm");
    app.random.script = {4};
    click(w, "Kovetkezo");
    auto *nm = child<QLineEdit>(w, "Nm");
    nm->setFocus();

    // Letters, blanks and signs never show; a comma shows as a point, and only one point goes in.
    QTest::keyClicks(nm, QStringLiteral("1a2 ,5.-+e3"));
    QCOMPARE(nm->text(), QStringLiteral("12.53"));
    QTest::keyClick(nm, Qt::Key_Backspace);
    QCOMPARE(nm->text(), QStringLiteral("12.5"));
    QTest::keyClick(nm, Qt::Key_Left);
    QTest::keyClick(nm, Qt::Key_Delete);
    QCOMPARE(nm->text(), QStringLiteral("12."));
    // A point may replace the selected point.
    nm->setSelection(2, 1);
    QTest::keyClicks(nm, QStringLiteral(","));
    QCOMPARE(nm->text(), QStringLiteral("12."));
    // So may a digit, from either row of keys; and Ctrl+Z takes it back.
    nm->setSelection(0, 1);
    QTest::keyClick(nm, Qt::Key_7, Qt::KeypadModifier);
    QCOMPARE(nm->text(), QStringLiteral("72."));
    QTest::keyClick(nm, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(nm->text(), QStringLiteral("12."));

    // Enter checks nothing.
    const QStringList soundsBefore = app.sounds.played;
    QTest::keyClick(nm, Qt::Key_Return);
    QTest::keyClick(nm, Qt::Key_Enter);
    QCOMPARE(app.sounds.played, soundsBefore);
    QVERIFY(child(w, "EllenBtn")->isEnabled());
    QCOMPARE(counts(w), QStringLiteral("0/0/0/0"));
    QVERIFY(child<QTextEdit>(w, "Memo")->toPlainText().isEmpty());

    // After the check the fields take nothing.
    click(w, "EllenBtn");
    QTest::keyClicks(nm, QStringLiteral("7,"));
    QCOMPARE(nm->text(), QStringLiteral("12."));
}

void TestConversionWindows::undoAfterAComma_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("undone"); // after each Ctrl+Z
    QTest::newRow("a point") << "2.5" << QStringList{"", ""};
    QTest::newRow("a comma") << "2,5" << QStringList{"", ""};
    QTest::newRow("a comma over a selection") << "2,5\x01,7" << QStringList{"2.5", ""};
}

// A typed comma is a key like any other for Ctrl+Z: taken back with the keys around it, and
// the keys typed before it stay on the box's undo list.
void TestConversionWindows::undoAfterAComma() {
    QFETCH(QString, typed);
    QFETCH(QStringList, undone);
    TestApp app;
    ConversionDrill *w = open(app, "Hosszusag");
    QVERIFY(w);
    click(child(w, "Trg"), "RBNkm");
    app.random.script = {4};
    click(w, "Kovetkezo");
    auto *nm = child<QLineEdit>(w, "Nm");
    nm->setFocus();
    // "\x01" selects everything, as Ctrl+A would if the skin menu did not own it.
    const QStringList parts = typed.split(u'\x01');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            nm->selectAll();
        QTest::keyClicks(nm, parts[i]);
    }
    for (const QString &text : undone) {
        QTest::keyClick(nm, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(nm->text(), text);
    }
}

void TestConversionWindows::pastedText() {
    TestApp app;
    ConversionDrill *w = open(app, "Hosszusag");
    QVERIFY(w);
    click(child(w, "Trg"), "RBNkm");
    app.random.script = {4};
    click(w, "Kovetkezo");
    typeAnswers(w, {"", "", "50000", "500000", "5000000"});
    auto *nm = child<QLineEdit>(w, "Nm");
    nm->setFocus();
    // "5.000.0" is no decimal and does not go in; a pasted comma is a point, as a typed one.
    QApplication::clipboard()->setText(QStringLiteral("5.000.0"));
    QTest::keyClick(nm, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(nm->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("5000,0"));
    QTest::keyClick(nm, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(nm->text(), QStringLiteral("5000.0"));
    click(w, "EllenBtn");
    QCOMPARE(look(w, "Nm"), QStringLiteral("right"));
    QCOMPARE(app.sounds.played.last(), QStringLiteral("PERFECT"));
    QCOMPARE(copied(lastLogLine(w)),
             QStringLiteral("5 km 5000.0 m 50000 dm 500000 cm 5000000 mm "));
}

void TestConversionWindows::fieldsHoldTheirLongestAnswer_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("area") << QByteArray("TeruletBtn");
    QTest::newRow("length") << QByteArray("Hosszusag");
    QTest::newRow("volume") << QByteArray("TerfogatBtn");
    QTest::newRow("mass") << QByteArray("TomegBtn");
}

// A field takes as many characters as its longest answer has, typed or pasted; a pasted
// screenful of digits does not fill the log.
void TestConversionWindows::fieldsHoldTheirLongestAnswer() {
    QFETCH(QByteArray, button);
    TestApp app;
    ConversionDrill *w = open(app, button);
    QVERIFY(w);
    const auto &rows = w->quantity().rows;
    click(child(w, "Trg"), rows[0].source);
    app.random.script = {0};
    click(w, "Kovetkezo");
    for (size_t i = 1; i < rows.size(); ++i) {
        auto *field = child<QLineEdit>(w, rows[i].field);
        const int length = fieldLength(w->quantity(), i);
        field->setFocus();
        QApplication::clipboard()->setText(QString(5000, u'7'));
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(field->text(), QString(length, u'7'));
        QTest::keyClicks(field, QStringLiteral("7.7"));
        QCOMPARE(field->text(), QString(length, u'7'));
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QStringLiteral(".7"));
        QCOMPARE(field->text(), QString(length - 1, u'7') + u'.');
    }
    click(w, "EllenBtn");
    QVERIFY(copied(lastLogLine(w)).size() < 120);
}

void TestConversionWindows::timeLimitLeavesFocus() {
    TestApp app;
    ConversionDrill *w = open(app, "TomegBtn");
    QVERIFY(w);
    QCOMPARE(text(w, "MennyiIdoVanRaSzoveg"), QStringLiteral("30 mp"));
    QCOMPARE(child<QProgressBar>(w, "IdoCsik")->maximum(), 30);
    auto *field = child<QLineEdit>(w, "Ndm");
    QTest::mouseClick(field, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), field);

    auto *bar = child<QScrollBar>(w, "IdoScroll");
    // The lower arrow adds a second.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
    QCOMPARE(bar->value(), 31);
    QCOMPARE(text(w, "MennyiIdoVanRaSzoveg"), QStringLiteral("31 mp"));
    QCOMPARE(child<QProgressBar>(w, "IdoCsik")->maximum(), 31);
    QCOMPARE(QApplication::focusWidget(), field);
}

void TestConversionWindows::skinMenuAndBackground() {
    TestApp app;
    ConversionDrill *w = open(app, "TeruletBtn");
    QVERIFY(w);
    QMenu *skins = app.windows->Form1->PopupMenu1();
    for (QWidget *c : {child(w, "Nkm"), child(w, "SpinHa"),
                       static_cast<QWidget *>(child(w, "SpinHa")->findChild<QLineEdit *>()),
                       child(w, "CNm"), child(w, "RBNdm"), child(w, "Trg"), child(w, "IdoScroll"),
                       child<QTextEdit>(w, "Memo")->viewport(), child(w, "OsszSzam")}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, c->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(c, &event);
        QVERIFY2(skins->isVisible(), qPrintable(c->objectName()));
        skins->hide();
    }
    // Between the back button and the next-task button there is only the window.
    app.sounds.played.clear();
    QVERIFY(!w->childAt(300, 270));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(300, 270));
    QCOMPARE(app.sounds.played, QStringList{QStringLiteral("LEAVEMEALONE")});
    QTest::mouseClick(child(w, "OsszKerdes"), Qt::LeftButton);
    QCOMPARE(app.sounds.played.size(), 1);
}

void TestConversionWindows::reopening() {
    TestApp app;
    ConversionDrill *w = open(app, "TerfogatBtn");
    QVERIFY(w);
    // The log starts with one empty line.
    auto *memo = child<QTextEdit>(w, "Memo");
    QVERIFY(memo->toPlainText().isEmpty());
    click(child(w, "Trg"), "RBNdm");
    app.random.script = {6};
    click(w, "Kovetkezo");
    typeAnswers(w, {"0.007", "7", "", "7000", "7000000"});
    click(w, "EllenBtn");
    QCOMPARE(counts(w), QStringLiteral("1/1/0/0"));
    const QString logged = memo->toPlainText();
    QCOMPARE(logged, QStringLiteral("\n0.007 m3 7 liter 7 dm3 7000 cm3 7000000 mm3 "));

    click(w, "sButton1");
    QVERIFY(!w->isVisible());
    QVERIFY(app.windows->MertekForm->isVisible());
    QCOMPARE(app.sounds.played.last(), QStringLiteral("BYEBYE"));

    QCOMPARE(open(app, "TerfogatBtn"), w);
    QCOMPARE(app.sounds.played.last(), QStringLiteral("DRAGONBALL"));
    QCOMPARE(counts(w), QStringLiteral("0/0/0/0"));
    QCOMPARE(child<QProgressBar>(w, "Csik")->value(), 0);
    QCOMPARE(memo->toPlainText(), logged);
    // The fields keep the checked task until the next one, which nothing checks again.
    QCOMPARE(look(w, "Ncm"), QStringLiteral("right"));
    QVERIFY(!child(w, "EllenBtn")->isEnabled());
    w->EllenBtnClick();
    QCOMPARE(counts(w), QStringLiteral("0/0/0/0"));
    QCOMPARE(memo->toPlainText(), logged);
    // A field rounds its own panel, the log has its corners covered; the group is cut to shape.
    QVERIFY(child(w, "Nkm")->mask().isEmpty());
    QCOMPARE(child(w, "Nkm")->grab().toImage().pixelColor(0, 0).alpha(), 0);
    QCOMPARE(child<UnitField>(w, "Nkm")->textMargins().left(), 5);
    QVERIFY(!child(w, "Trg")->mask().isEmpty());
}

void TestConversionWindows::maximumTypedThenClosed_data() {
    QTest::addColumn<QString>("keys"); // typed at the start of the box's text
    QTest::addColumn<int>("saved");
    QTest::newRow("a comma before the number") << "," << 4032224;
    QTest::newRow("a digit") << "1" << 14032224;
}

// Text typed into a maximum and left there by closing the window: the file gets the number the
// box holds once closed, so the next start shows what the child last saw.
void TestConversionWindows::maximumTypedThenClosed() {
    QFETCH(QString, keys);
    QFETCH(int, saved);
    TestApp app;
    ConversionDrill *w = open(app, "Hosszusag");
    QVERIFY(w);
    auto *spin = child<QSpinBox>(w, "SpinNmm");
    spin->setValue(4032224);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Home);
    QTest::keyClicks(spin, keys);
    QVERIFY(spin->hasFocus());
    // Closed from its title bar: the box keeps the focus until the window has gone.
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());
    const int held = spin->value();
    QCOMPARE(spin->text(), QString::number(held));
    QCOMPARE(held, std::min(saved, spin->maximum()));
    QCOMPARE(IniText(app.iniText()).readInt("HosszuSpinek", "SpinNmm", -1), held);
}

void TestConversionWindows::logWrapsOnlyBetweenEntries_data() {
    QTest::addColumn<int>("width"); // of the log; 0 for its own
    QTest::newRow("the log's own width") << 0;
    QTest::newRow("420 pixels") << 420;
    QTest::newRow("260 pixels") << 260;
    // Narrower than one entry: the entry breaks inside itself rather than run out of sight.
    QTest::newRow("90 pixels") << 90;
}

// A long log line wraps only where one unit's entry ends and the next begins, never between a
// number and its unit, unless the entry is wider than the whole log; what is copied and what a
// screen reader reads is the line as logged, with plain blanks.
void TestConversionWindows::logWrapsOnlyBetweenEntries() {
    QFETCH(int, width);
    TestApp app;
    ConversionDrill *w = open(app, "TeruletBtn");
    QVERIFY(w);
    auto *memo = child<QTextEdit>(w, "Memo");
    if (width > 0)
        memo->setFixedWidth(width);
    click(child(w, "Trg"), "RBNkm");
    child<QSpinBox>(w, "SpinKm")->setValue(100);
    app.random.script = {99}; // 100 km2
    click(w, "Kovetkezo");
    const QStringList entries = {"100",         "10000",         "100000000",
                                 "10000000000", "1000000000001", "100000000000000"};
    typeAnswers(w, QStringList{""} + entries.mid(1));
    for (int i = 0; i < 31; ++i)
        w->ElteltIdoTimer();
    click(w, "EllenBtn");
    const QStringList units = {" km2 ", " ha ", " m2 ", " dm2 ", " cm2 ", " mm2 "};
    QString line;
    QList<int> between; // where one entry ends and the next begins
    for (qsizetype i = 0; i < entries.size(); ++i) {
        line += entries[i] + units[i];
        between << int(line.size());
    }
    line += QStringLiteral(" ^");

    const QTextBlock logged = lastLogLine(w);
    QCOMPARE(copied(logged), line);
    QCOMPARE(colourOf(logged), kRed);
    QCOMPARE(memo->toPlainText(), QStringLiteral("\n") + line);
    memo->selectAll();
    memo->copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("\n") + line);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(memo);
    QVERIFY(reader && reader->textInterface());
    const QString heard =
        reader->textInterface()->text(0, reader->textInterface()->characterCount());
    // Said in words, each entry with its unit, and the verdict, which also stands for the late
    // mark.
    QCOMPARE(heard, QStringLiteral("\n100 négyzetkilométer, 10000 hektár, 100000000 négyzetméter, "
                                   "10000000000 négyzetdeciméter, 1000000000001 négyzetcentiméter, "
                                   "100000000000000 négyzetmilliméter, rossz válasz, időn túl"));

    const QTextLayout *layout = logged.layout();
    QVERIFY2(layout->lineCount() > 1, "the line fits the log: no wrap to look at");
    const int room = memo->viewport()->width() - 2 * int(memo->document()->documentMargin());
    qreal widest = 0;
    // An entry as it stands at a line's end: its number, a blank and its unit; the last one
    // with the late mark.
    for (qsizetype i = 0; i < entries.size(); ++i)
        widest = std::max(
            widest,
            QFontMetricsF(memo->font())
                .horizontalAdvance(entries[i] + u' ' + units[i].trimmed() +
                                   (i + 1 < entries.size() ? QString() : QStringLiteral("  ^"))));
    if (widest <= room)
        for (int n = 1; n < layout->lineCount(); ++n)
            QVERIFY2(between.contains(layout->lineAt(n).textStart()),
                     qPrintable(QStringLiteral("a line starts with \"%1\"")
                                    .arg(line.mid(layout->lineAt(n).textStart(), 20))));
    // Each line shows whole and centred, and the edit box finds every character where it is
    // drawn.
    for (int n = 0; n < layout->lineCount(); ++n) {
        const QTextLine l = layout->lineAt(n);
        QVERIFY(l.naturalTextWidth() <= room);
        const qreal left = l.cursorToX(l.textStart());
        QVERIFY(qAbs(left + l.naturalTextWidth() / 2 - room / 2.0) <= 1);
    }
    for (int i = 0; i < line.size(); i += 7) {
        QTextCursor at(memo->document());
        at.setPosition(logged.position() + i);
        const QRect r = memo->cursorRect(at);
        QCOMPARE(memo->cursorForPosition(r.center() + QPoint(1, 0)).position(),
                 logged.position() + i);
    }
}

// The log moves its painted lines when a new one scrolls it: what is on the screen after many
// long lines is what painting it afresh gives.
void TestConversionWindows::logOnScreen() {
    TestApp app;
    ConversionDrill *w = open(app, "TeruletBtn");
    QVERIFY(w);
    auto *log = child<QTextEdit>(w, "Memo");
    click(child(w, "Trg"), "RBNkm");
    for (int i = 0; i < 8; ++i) {
        app.random.script = {90 + i};
        click(w, "Kovetkezo");
        typeAnswers(w, {"", i % 2 ? "1" : "", "2", "3", "4", "5"});
        click(w, "EllenBtn");
        QTest::qWait(1); // each line painted on its own
    }
    QVERIFY(log->verticalScrollBar()->value() > 0);
    const QRect place(log->viewport()->mapTo(w, QPoint(0, 0)), log->viewport()->size());
    const QImage shown = w->screen()->grabWindow(w->winId()).toImage().copy(place);
    const QImage painted = w->grab().toImage().copy(place);
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             painted.convertToFormat(QImage::Format_RGB32));

    // Read from the keyboard, the log still shows no caret.
    QTextCursor last(log->document());
    last.movePosition(QTextCursor::End);
    last.movePosition(QTextCursor::StartOfBlock);
    log->setTextCursor(last);
    const QImage before = log->viewport()->grab().toImage();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    log->setFocus();
    QTRY_VERIFY(log->hasFocus());
    QCOMPARE(log->viewport()->grab().toImage(), before);
}

void TestConversionWindows::reopeningDuringTaskEndsIt() {
    TestApp app;
    ConversionDrill *w = open(app, "TeruletBtn");
    QVERIFY(w);
    auto *timer = w->findChild<QTimer *>(QStringLiteral("ElteltIdo"));
    click(child(w, "Trg"), "RBHa");
    app.random.script = {9};
    click(w, "Kovetkezo");
    QCOMPARE(text(w, "Ha"), QStringLiteral("10"));
    typeAnswers(w, {"0.1", "", "1000"});
    QVERIFY(child(w, "Nm")->accessibleDescription().contains(u"hány"));
    w->close();
    // Closing leaves the countdown running while the window is hidden.
    QVERIFY(timer->isActive());

    QCOMPARE(open(app, "TeruletBtn"), w);
    QVERIFY(!timer->isActive());
    QVERIFY(!child(w, "EllenBtn")->isEnabled());
    QVERIFY(child(w, "Kovetkezo")->isEnabled());
    QCOMPARE(counts(w), QStringLiteral("0/0/0/0"));
    // Nothing of the ended task is left to answer or to hear: no number, no question, and no
    // field to type into until the next task.
    for (const UnitRow &row : w->quantity().rows) {
        auto *field = child<UnitField>(w, row.field);
        QVERIFY2(field->text().isEmpty(), row.field);
        QVERIFY2(field->isReadOnly(), row.field);
        QCOMPARE(field->accessibleDescription(),
                 fieldDescription(qPrintable(field->look()), false));
    }
    QCOMPARE(look(w, "Ha"), QStringLiteral("source"));

    app.random.script = {9};
    click(w, "Kovetkezo");
    typeAnswers(w, {"0.1", "", "100000", "10000000", "1000000000", "100000000000"});
    click(w, "EllenBtn");
    QCOMPARE(app.sounds.played.last(), QStringLiteral("PERFECT"));
    QCOMPARE(counts(w), QStringLiteral("1/1/0/0"));
    QCOMPARE(child<QProgressBar>(w, "Csik")->value(), 100);
}

void TestConversionWindows::reopeningForgetsTheVerdict_data() {
    QTest::addColumn<bool>("duringTask"); // closed with the next task open
    QTest::newRow("closed after a check") << false;
    QTest::newRow("closed during the next task") << true;
}

// The verdict of a check rides on "Következő feladat" for screen readers, where the focus goes
// after the check; opened again, the window has no verdict to tell, whatever was open.
void TestConversionWindows::reopeningForgetsTheVerdict() {
    QFETCH(bool, duringTask);
    TestApp app;
    ConversionDrill *w = open(app, "Hosszusag");
    QVERIFY(w);
    auto *next = child<QPushButton>(w, "Kovetkezo");
    const auto heard = [&] {
        return QAccessible::queryAccessibleInterface(next)->text(QAccessible::Description);
    };
    click(child(w, "Trg"), "RBNkm");
    app.random.script = {4, 4};
    click(w, "Kovetkezo");
    typeAnswers(w, {"", "5000", "50000", "500000", "5000001"});
    click(w, "EllenBtn");
    QCOMPARE(heard(), QStringLiteral("Rossz válasz. Rossz a milliméter."));
    if (duringTask) {
        click(w, "Kovetkezo");
        QVERIFY(child(w, "EllenBtn")->isEnabled());
    }
    w->close();

    QCOMPARE(open(app, "Hosszusag"), w);
    QVERIFY(next->isEnabled());
    QCOMPARE(heard(), QString());
}

void TestConversionWindows::noTaskWithoutSource() {
    TestApp app;
    ConversionDrill *w = open(app, "Hosszusag");
    QVERIFY(w);
    QCOMPARE(w->sourceRow(), -1);
    QVERIFY(!child(w, "Kovetkezo")->isEnabled());
    QVERIFY(!child(w, "EllenBtn")->isEnabled());
    w->KovetkezoClick();
    QCOMPARE(app.random.reseeds, 0);
    QVERIFY(!child(w, "EllenBtn")->isEnabled());

    click(child(w, "Trg"), "RBNcm");
    QVERIFY(child(w, "Kovetkezo")->isEnabled());
    // The task refused was never counted.
    click(w, "Kovetkezo");
    click(w, "EllenBtn");
    QCOMPARE(counts(w).section(u'/', 0, 0), QStringLiteral("1"));
}

void TestConversionWindows::firstCloseWritesSettings() {
    QByteArray written;
    {
        TestApp app;
        ConversionDrill *w = open(app, "TeruletBtn");
        QVERIFY(w);
        child<QScrollBar>(w, "IdoScroll")->setValue(45);
        click(child(w, "Trg"), "RBNm");
        click(w, "CNdm");
        auto *spin = child<QSpinBox>(w, "SpinNcm");
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("20000"));
        click(w, "sButton1");
        written = app.iniText();
        QCOMPARE(written, QByteArray("[TeruletTimer]\n"
                                     "IdoScroll=45\n"
                                     "[TeruletSpinek]\n"
                                     "SpinKm=50\n"
                                     "SpinHa=5000\n"
                                     "SpinNm=500000\n"
                                     "SpinNcm=20000\n"
                                     "SpinNdm=5000000\n"
                                     "SpinNmm=5000000\n"
                                     "[TeruletCheckBoxok]\n"
                                     "CNkm=1\n"
                                     "CHa=1\n"
                                     "CNm=1\n"
                                     "CNdm=0\n"
                                     "CNcm=1\n"
                                     "CNmm=1\n"
                                     "[TeruletRadioButtonok]\n"
                                     "RBNkm=0\n"
                                     "RBHa=0\n"
                                     "RBNm=1\n"
                                     "RBNdm=0\n"
                                     "RBNcm=0\n"
                                     "RBNmm=0\n"));
    }

    // The next start reads them back, and loaded choices act as clicks would.
    TestApp next(written);
    ConversionDrill *w = next.windows->TeruletForm;
    QCOMPARE(child<QScrollBar>(w, "IdoScroll")->value(), 45);
    QCOMPARE(text(w, "MennyiIdoVanRaSzoveg"), QStringLiteral("45 mp"));
    QCOMPARE(child<QProgressBar>(w, "IdoCsik")->maximum(), 45);
    QCOMPARE(child<QSpinBox>(w, "SpinNcm")->value(), 20000);
    QCOMPARE(w->sourceRow(), 2);
    QCOMPARE(look(w, "Nm"), QStringLiteral("source"));
    QCOMPARE(look(w, "Nkm"), QStringLiteral("plain"));
    QVERIFY(!child<QCheckBox>(w, "CNdm")->isChecked());
    QVERIFY(child(w, "Ndm")->isHidden());
    QVERIFY(child(w, "Kovetkezo")->isEnabled());
}

void TestConversionWindows::settingsReadAtCreation() {
    // A source whose switch is saved off is switched on by loading it; a change to the file
    // after start-up reaches nobody until the next start.
    TestApp app("[HosszuCheckBoxok]\nCNdm=0\nCNmm=0\n[HosszuRadioButtonok]\nRBNdm=1\n");
    ConversionDrill *w = app.windows->HosszuForm;
    QVERIFY(child<QCheckBox>(w, "CNdm")->isChecked());
    QVERIFY(!child<QCheckBox>(w, "CNmm")->isChecked());
    app.writeIni("[HosszuRadioButtonok]\nRBNkm=1\nRBNdm=0\n[HosszuTimer]\nIdoScroll=5\n");
    QCOMPARE(open(app, "Hosszusag"), w);
    QCOMPARE(w->sourceRow(), 2);
    QCOMPARE(look(w, "Ndm"), QStringLiteral("source"));
    QVERIFY(!child(w, "Ndm")->isHidden());
    QVERIFY(child(w, "Nmm")->isHidden());
    QCOMPARE(child<QScrollBar>(w, "IdoScroll")->value(), 30);
}

void TestConversionWindows::spinRangesOnLoad() {
    TestApp app("[TeruletSpinek]\nSpinKm=5000\nSpinHa=-3\n"
                "[HosszuSpinek]\nSpinKm=5000\nSpinNmm=99999999\n"
                "[TerfogatSpinek]\nSpinNmm=99999999\nSpinNm=abc\n"
                "[TomegSpinek]\nSpinKm=$20\n");
    AppWindows &w = *app.windows;
    QCOMPARE(child<QSpinBox>(w.TeruletForm, "SpinKm")->value(), 100);
    QCOMPARE(child<QSpinBox>(w.TeruletForm, "SpinHa")->value(), 0);
    QCOMPARE(child<QSpinBox>(w.HosszuForm, "SpinKm")->value(), 1000);
    QCOMPARE(child<QSpinBox>(w.HosszuForm, "SpinNmm")->value(), 50000000);
    QCOMPARE(child<QSpinBox>(w.TerfogatForm, "SpinNmm")->value(), 50000000);
    QCOMPARE(child<QSpinBox>(w.TerfogatForm, "SpinNm")->value(), 500000);
    QCOMPARE(child<QSpinBox>(w.TomegForm, "SpinKm")->value(), 32);
    QCOMPARE(child<QSpinBox>(w.TomegForm, "SpinNdm")->value(), 5000000);
    QCOMPARE(child<QSpinBox>(w.TomegForm, "SpinNm")->singleStep(), 1000);
}

void TestConversionWindows::maximumZeroGivesOne() {
    TestApp app("[TomegSpinek]\nSpinKm=0\n[TomegRadioButtonok]\nRBNkm=1\n");
    ConversionDrill *w = open(app, "TomegBtn");
    QVERIFY(w);
    click(w, "Kovetkezo");
    QCOMPARE(text(w, "Nkm"), QStringLiteral("1"));
    QVERIFY(app.random.bounds.isEmpty());
    QCOMPARE(app.random.reseeds, 1);
}

// What keys and pasting can leave in a maximum box (its validator refuses letters and numbers
// beyond its range, but lets a box be emptied or hold a lone sign while it is edited), what the
// next task draws from it, and what closing the window with the box still focused saves: the
// number the box holds once closed, its last one where the text is none.
void TestConversionWindows::maximumAsTypedAndPasted_data() {
    QTest::addColumn<QString>("typed");  // over the whole text; "\b" deletes it
    QTest::addColumn<QString>("pasted"); // a "," stands for the box's group separator
    QTest::addColumn<int>("saved");      // closed from the title bar, the box focused
    QTest::addColumn<int>("drawnUpTo");  // the next task after a new start; 0: 1 without a draw
    QTest::addColumn<int>("leftFor");    // the next task when the box is left for its button
    QTest::newRow("emptied") << "\b"
                             << "" << 500000 << 500000 << 500000;
    QTest::newRow("a lone sign") << "+"
                                 << "" << 500000 << 500000 << 500000;
    QTest::newRow("leading zeros") << "00012"
                                   << "" << 12 << 12 << 12;
    QTest::newRow("a group separator") << "\b"
                                       << "5,000" << 5000 << 5000 << 5000;
    QTest::newRow("letters refused") << ""
                                     << "abc" << 500000 << 500000 << 500000;
    QTest::newRow("beyond the maximum refused") << ""
                                                << "5000001" << 500000 << 500000 << 500000;
}

void TestConversionWindows::maximumAsTypedAndPasted() {
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(int, saved);
    QFETCH(int, drawnUpTo);
    QFETCH(int, leftFor);
    auto edit = [&](ConversionDrill *w) {
        click(child(w, "Trg"), "RBNm");
        auto *spin = child<QSpinBox>(w, "SpinNm");
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Home);
        QTest::keyClick(spin, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(spin, typed);
        if (!pasted.isEmpty()) {
            QString text = pasted;
            QApplication::clipboard()->setText(text.replace(u',', spin->locale().groupSeparator()));
            QTest::keyClick(spin, Qt::Key_Insert, Qt::ShiftModifier);
        }
        QCOMPARE(QApplication::focusWidget(), spin);
    };

    QByteArray ini;
    {
        TestApp app;
        ConversionDrill *w = open(app, "TeruletBtn");
        QVERIFY(w);
        edit(w);
        QVERIFY(w->close());
        QVERIFY(!w->isVisible());
        ini = app.iniText();
        QCOMPARE(IniText(ini).readInt("TeruletSpinek", "SpinNm", -1), saved);
    }
    {
        // The next start of the program reads what was saved.
        TestApp app(ini);
        ConversionDrill *w = open(app, "TeruletBtn");
        QVERIFY(w);
        click(w, "Kovetkezo");
        QCOMPARE(app.random.bounds, drawnUpTo ? QList<int>{drawnUpTo} : QList<int>{});
        if (!drawnUpTo)
            QCOMPARE(text(w, "Nm"), QStringLiteral("1"));
    }
    {
        // The button takes the focus, and the box goes back to its last number first.
        TestApp app;
        ConversionDrill *w = open(app, "TeruletBtn");
        QVERIFY(w);
        edit(w);
        click(w, "Kovetkezo");
        QCOMPARE(app.random.bounds, QList<int>{leftFor});
        QCOMPARE(child<QSpinBox>(w, "SpinNm")->text(), QString::number(leftFor));
    }
    {
        // Pressed without taking the focus, as a screen reader presses it, the button draws
        // from the number that closing the window now would save.
        TestApp app;
        ConversionDrill *w = open(app, "TeruletBtn");
        QVERIFY(w);
        edit(w);
        child<QPushButton>(w, "Kovetkezo")->click();
        QCOMPARE(app.random.bounds, QList<int>{saved});
        QVERIFY(w->close());
        QCOMPARE(IniText(app.iniText()).readInt("TeruletSpinek", "SpinNm", -1), saved);
    }
}

QTEST_MAIN(TestConversionWindows)
#include "tst_conversionwindows.moc"
