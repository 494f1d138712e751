// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access/accessible.h"
#include "access/announcer.h"
#include "access/readaloud.h"
#include "drillhelpers.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

using namespace vx;
using namespace vx::test;

namespace {

const QColor kGreen(0, 128, 0), kRed(255, 0, 0);

// What the window's status line holds for a screen reader to say.
QStringList said(QWidget *drill) {
    QStringList out;
    auto *line = drill->findChild<Announcer *>();
    for (QWidget *notice : line ? line->findChildren<QWidget *>() : QList<QWidget *>())
        if (!notice->accessibleName().isEmpty())
            out << notice->accessibleName();
    return out;
}

// What the window's status line says aloud while the action runs.
template <typename Action> QStringList saidAloud(QWidget *drill, Action action) {
    auto *line = drill->findChild<Announcer *>();
    const QList<QWidget *> notices = line ? line->findChildren<QWidget *>() : QList<QWidget *>();
    for (QWidget *notice : notices)
        notice->setAccessibleName(QString());
    action();
    return said(drill);
}

void ticks(ArithmeticDrill *drill, int n) {
    for (int i = 0; i < n; ++i)
        drill->ElteltIdoTimer();
}

} // namespace

class TestDrillWindows : public QObject {
    Q_OBJECT
private:
    static void windows();

private slots:
    void opens_data() { windows(); }
    void opens();
    void answers_data() { windows(); }
    void answers();
    void timeLimitChangesTheQuestionOnScreen_data() { windows(); }
    void timeLimitChangesTheQuestionOnScreen();
    void realTimerMakesAnAnswerLate_data() { windows(); }
    void realTimerMakesAnAnswerLate();
    void keyFilter_data() { windows(); }
    void keyFilter();
    void pastedTextIsJudgedAtEnter_data() { windows(); }
    void pastedTextIsJudgedAtEnter();
    void labelsOnlyShowTheNumbers_data() { windows(); }
    void labelsOnlyShowTheNumbers();
    void choiceAppliesFromTheNextQuestion_data();
    void choiceAppliesFromTheNextQuestion();
    void backgroundClick_data() { windows(); }
    void backgroundClick();
    void controlsOpenTheSkinMenu();
    void closeAndReopen_data() { windows(); }
    void closeAndReopen();
    void firstCloseWritesSettings_data();
    void firstCloseWritesSettings();
    void loadsSettings_data();
    void loadsSettings();
    void tableWithNoneMarked_data();
    void tableWithNoneMarked();
    void logOnScreen_data() { windows(); }
    void logOnScreen();
    void bigDigitsFit_data();
    void bigDigitsFit();
};

// Every window with the same draws: 7 and then 4.
void TestDrillWindows::windows() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("question"); // the log line's text before the answer
    QTest::addColumn<int>("maxLength");
    QTest::newRow("addition") << QByteArray("OsszeBtn") << "Vendrix -- Összeadás --"
                              << QSize(681, 387) << "3+4=" << 5;
    QTest::newRow("subtraction") << QByteArray("KivonBtn") << "Vendrix -- Kivonás --"
                                 << QSize(681, 387) << "7-4=" << 5;
    QTest::newRow("multiplication")
        << QByteArray("SzorozBtn") << "Vendrix -- Szorzás --" << QSize(681, 290) << "7*2=" << 3;
    QTest::newRow("division") << QByteArray("OsztBtn") << "Vendrix -- Osztás --" << QSize(681, 290)
                              << "14:2=" << 3;
}

void TestDrillWindows::opens() {
    QFETCH(QByteArray, button);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QString, question);
    TestApp app;
    script(app, {6, 3});
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    QVERIFY(!app.windows->Form1->isVisible());
    QCOMPARE(drill->windowTitle(), caption);
    QCOMPARE(drill->size(), size);
    QCOMPARE(shownQuestion(drill), question);
    // The question on screen is counted once it is answered.
    QCOMPARE(counts(drill), QStringList({"0", "0", "0", "0"}));
    QCOMPARE(app.sounds.played.last(), QStringLiteral("DRAGONBALL"));
    QCOMPARE(app.random.reseeds, 1);
    QCOMPARE(label(drill, "MennyiIdoVanRaSzoveg"), QStringLiteral("30 mp"));
    QCOMPARE(child<QProgressBar>(drill, "IdoCsik")->maximum(), 30);
    QCOMPARE(child<QProgressBar>(drill, "Csik")->text(), QStringLiteral("0%"));
    QCOMPARE(QApplication::focusWidget(), child(drill, "Annyi"));
    QCOMPARE(child<QTimer>(drill, "ElteltIdo")->interval(), app.services().tickMs);
    QVERIFY(app.errors.messages.isEmpty());
    answer(drill, QString::number(expected(drill)));
    QCOMPARE(counts(drill), QStringList({"1", "1", "0", "0"}));
}

void TestDrillWindows::answers() {
    QFETCH(QByteArray, button);
    QFETCH(QString, question);
    TestApp app;
    script(app, {6, 3});
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    const QString right = QString::number(expected(drill));
    const QString wrong = QString::number(expected(drill) + 1);
    auto *countdown = child<QProgressBar>(drill, "IdoCsik");

    // 30 ticks at the limit of 30: still on time. Leading zeros count by value, logged as typed.
    for (int i = 0; i < 30; ++i)
        drill->ElteltIdoTimer();
    QCOMPARE(countdown->value(), 0);
    answer(drill, "0" + right);
    QCOMPARE(app.sounds.played.last(), QStringLiteral("PERFECT"));
    QCOMPARE(counts(drill), QStringList({"1", "1", "0", "0"}));
    QCOMPARE(child<QProgressBar>(drill, "Csik")->text(), QStringLiteral("100%"));
    QCOMPARE(app.random.reseeds, 2);

    answer(drill, wrong);
    QCOMPARE(app.sounds.played.last(), QStringLiteral("MISSED"));
    QCOMPARE(counts(drill), QStringList({"2", "1", "1", "0"}));
    QCOMPARE(child<QProgressBar>(drill, "Csik")->text(), QStringLiteral("50%"));

    // The 31st tick makes the answer late, and says so; it still counts as right.
    QCOMPARE(saidAloud(drill, [drill] { ticks(drill, 30); }), QStringList());
    QCOMPARE(saidAloud(drill, [drill] { ticks(drill, 1); }),
             QStringList{QStringLiteral("Lejárt az idő.")});
    answer(drill, right);
    QCOMPARE(counts(drill), QStringList({"3", "2", "1", "1"}));
    QCOMPARE(child<QProgressBar>(drill, "Csik")->value(), 66);
    QCOMPARE(child<QProgressBar>(drill, "Csik")->text(), QStringLiteral("66%"));
    // The next question's time starts afresh: its first tick leaves all but one second.
    drill->ElteltIdoTimer();
    QCOMPARE(countdown->value(), countdown->maximum() - 1);

    QCOMPARE(logLines(drill), (QList<LogLine>{{question + "0" + right, kGreen},
                                              {question + wrong, kRed},
                                              {question + right + "^", kGreen}}));
    // The log keeps no undo record, which would grow with every line.
    QVERIFY(!child<QTextEdit>(drill, "Memo")->document()->isUndoAvailable());
    QCOMPARE(child<QLineEdit>(drill, "Annyi")->text(), QString());
    QVERIFY(app.errors.messages.isEmpty());
    answer(drill, right);
    QCOMPARE(logLines(drill).size(), 4);
    QCOMPARE(logLines(drill).last(), (LogLine{question + right, kGreen}));
    QCOMPARE(label(drill, "IdonTulSzam"), QStringLiteral("1"));
}

// Every other test ticks by hand: here the window's own timer, made short, runs the countdown.
void TestDrillWindows::realTimerMakesAnAnswerLate() {
    QFETCH(QByteArray, button);
    QFETCH(QString, question);
    TestApp app({}, false);
    app.tickMs = 10;
    app.build();
    script(app, {6, 3});
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    child<QScrollBar>(drill, "IdoScroll")->setValue(1);
    QTRY_VERIFY(said(drill).contains(QStringLiteral("Lejárt az idő.")));
    QCOMPARE(child<QProgressBar>(drill, "IdoCsik")->value(), 0);
    const QString right = QString::number(expected(drill));
    answer(drill, right);
    QCOMPARE(logLines(drill), (QList<LogLine>{{question + right + "^", kGreen}}));
    QCOMPARE(label(drill, "IdonTulSzam"), QStringLiteral("1"));
}

void TestDrillWindows::timeLimitChangesTheQuestionOnScreen() {
    QFETCH(QByteArray, button);
    TestApp app;
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    auto *bar = child<QScrollBar>(drill, "IdoScroll");
    auto *countdown = child<QProgressBar>(drill, "IdoCsik");
    for (int i = 0; i < 8; ++i)
        drill->ElteltIdoTimer();
    child<QWidget>(drill, "sButton1")->setFocus();
    QCOMPARE(countdown->value(), 22);
    // The focus coming back to the answer box brings the news with it: nothing is said aloud.
    QCOMPARE(saidAloud(drill, [bar] { bar->setValue(10); }), QStringList());
    QCOMPARE(label(drill, "MennyiIdoVanRaSzoveg"), QStringLiteral("10 mp"));
    QCOMPARE(countdown->maximum(), 10);
    // Lowered below what the countdown showed, it shows full, never empty.
    QCOMPARE(countdown->value(), 10);
    QCOMPARE(QApplication::focusWidget(), child(drill, "Annyi"));
    // The count goes on: two more ticks reach the new limit, the third makes the answer late.
    QCOMPARE(saidAloud(drill, [drill] { ticks(drill, 2); }), QStringList());
    QCOMPARE(countdown->value(), 0);
    QCOMPARE(saidAloud(drill, [drill] { ticks(drill, 1); }),
             QStringList{QStringLiteral("Lejárt az idő.")});
    // A limit raised after that does not make the answer timely again. Moved by the mouse, the
    // scroll bar leaves the focus in the answer box, and the news is said aloud.
    QCOMPARE(saidAloud(drill, [bar] { bar->setValue(120); }).size(), 1);
    answer(drill, QString::number(expected(drill)));
    QVERIFY(logLines(drill).at(0).text.endsWith(u'^'));
    QCOMPARE(label(drill, "IdonTulSzam"), QStringLiteral("1"));
}

void TestDrillWindows::keyFilter() {
    QFETCH(QByteArray, button);
    QFETCH(int, maxLength);
    TestApp app;
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    auto *annyi = child<QLineEdit>(drill, "Annyi");
    const qsizetype played = app.sounds.played.size();

    // Enter on an empty box does nothing, the keypad's Enter included.
    QTest::keyClick(annyi, Qt::Key_Return);
    QTest::keyClick(annyi, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(app.random.reseeds, 1); // no new question
    QCOMPARE(app.sounds.played.size(), played);

    QTest::keyClicks(annyi, "a -+.,x/:*=e");
    QCOMPARE(annyi->text(), QString());
    QTest::keyClicks(annyi, "1a2 3");
    QCOMPARE(annyi->text(), QStringLiteral("123").left(maxLength));
    // Editing keys keep working: Backspace, arrows, Home, End, Delete.
    QTest::keyClick(annyi, Qt::Key_Backspace);
    QTest::keyClick(annyi, Qt::Key_Home);
    QTest::keyClick(annyi, Qt::Key_Delete);
    QTest::keyClick(annyi, Qt::Key_Right);
    QTest::keyClicks(annyi, "9");
    QTest::keyClick(annyi, Qt::Key_Left);
    QTest::keyClick(annyi, Qt::Key_Left);
    QTest::keyClicks(annyi, "8");
    QTest::keyClick(annyi, Qt::Key_End);
    QTest::keyClick(annyi, Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(annyi->text(), QStringLiteral("8295").left(maxLength));
    QTest::keyClicks(annyi, "7777");
    QCOMPARE(annyi->text(), QStringLiteral("82957").left(maxLength));
    QCOMPARE(annyi->maxLength(), maxLength);

    // The keypad's Enter judges a filled box.
    QTest::keyClick(annyi, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(app.random.reseeds, 2);
    QCOMPARE(counts(drill).first(), QStringLiteral("1"));
    QCOMPARE(logLines(drill).size(), 1);

    QTest::keyClick(annyi, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != annyi);
}

void TestDrillWindows::pastedTextIsJudgedAtEnter() {
    QFETCH(QByteArray, button);
    QFETCH(QString, question);
    TestApp app;
    script(app, {6, 3});
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    auto *annyi = child<QLineEdit>(drill, "Annyi");
    // Text that is no whole number does not go in, so nothing is judged and no box opens.
    QGuiApplication::clipboard()->setText(QStringLiteral("1x"));
    QTest::keyClick(annyi, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(annyi->text(), QString());
    const QStringList played = app.sounds.played;
    QTest::keyClick(annyi, Qt::Key_Return);
    QCOMPARE(app.errors.messages, QStringList());
    // Nothing else changes: same question, no count, no log line, no sound.
    QCOMPARE(shownQuestion(drill), question);
    QCOMPARE(app.random.reseeds, 1);
    QCOMPARE(counts(drill), QStringList({"0", "0", "0", "0"}));
    QCOMPARE(logLines(drill), QList<LogLine>());
    QCOMPARE(app.sounds.played, played);

    // A pasted whole number is judged like a typed one.
    const QString right = QString::number(expected(drill));
    QGuiApplication::clipboard()->setText(right);
    QTest::keyClick(annyi, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(annyi, Qt::Key_Return);
    QCOMPARE(logLines(drill), (QList<LogLine>{{question + right, kGreen}}));
}

// The labels show the drill's numbers and are never read back: whatever text they are given,
// the answer is judged, logged and told by the numbers of the question asked.
void TestDrillWindows::labelsOnlyShowTheNumbers() {
    QFETCH(QByteArray, button);
    QFETCH(QString, question);
    TestApp app;
    script(app, {6, 3});
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    auto *annyi = child<QLineEdit>(drill, "Annyi");
    auto *bar = child<QScrollBar>(drill, "IdoScroll");
    auto f1 = [drill, annyi] {
        return saidAloud(drill, [annyi] { QTest::keyClick(annyi, Qt::Key_F1); });
    };
    auto spoiltLabels = [drill] {
        for (const char *name :
             {"Hanyszor", "Mennyi", "OsszSzam", "JoSzam", "RosszSzam", "IdonTulSzam"})
            child<QLabel>(drill, name)->setText(QStringLiteral("1.000"));
    };
    const QString right = QString::number(expected(drill));
    answer(drill, right);

    // What a setting's news and F1 say, first from labels as the drill wrote them.
    bar->setValue(10);
    const QString told = annyi->accessibleDescription();
    const QStringList countsSaid = f1();
    QCOMPARE(countsSaid.size(), 1);
    bar->setValue(11);

    spoiltLabels();
    bar->setValue(10);
    QCOMPARE(annyi->accessibleDescription(), told);
    QCOMPARE(f1(), countsSaid);

    spoiltLabels();
    answer(drill, right);
    QCOMPARE(logLines(drill),
             (QList<LogLine>{{question + right, kGreen}, {question + right, kGreen}}));
    QCOMPARE(counts(drill), QStringList({"2", "2", "0", "0"}));
}

void TestDrillWindows::choiceAppliesFromTheNextQuestion_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("choice");
    QTest::addColumn<QString>("before"); // the question while the choice is made
    QTest::addColumn<QString>("after");  // the next one
    QTest::addColumn<int>("heightAfter");
    QTest::addColumn<int>("bound"); // the first draw's bound in the next question
    // Draws of 6 and 3 throughout, so the range shows in the bound and the height only.
    QTest::newRow("addition 100-as") << QByteArray("OsszeBtn") << QByteArray("RB4") << "3+4="
                                     << "3+4=" << 290 << 100;
    QTest::newRow("subtraction 10.000-es") << QByteArray("KivonBtn") << QByteArray("RB6") << "7-4="
                                           << "7-4=" << 290 << 10000;
    QTest::newRow("addition stays in 10-es")
        << QByteArray("OsszeBtn") << QByteArray("RB2") << "3+4="
        << "3+4=" << 387 << 10;
    QTest::newRow("multiplication 9-es") << QByteArray("SzorozBtn") << QByteArray("RB9") << "7*2="
                                         << "7*9=" << 290 << 10;
    QTest::newRow("multiplication Véletlen")
        << QByteArray("SzorozBtn") << QByteArray("RBV") << "7*2="
        << "7*4=" << 290 << 10;
    QTest::newRow("division Véletlen") << QByteArray("OsztBtn") << QByteArray("RBV") << "14:2="
                                       << "28:4=" << 290 << 10;
}

void TestDrillWindows::choiceAppliesFromTheNextQuestion() {
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, choice);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, heightAfter);
    QFETCH(int, bound);
    TestApp app;
    script(app, {6, 3});
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    const QSize sizeBefore = drill->size();
    QTest::mouseClick(child<QRadioButton>(drill, choice), Qt::LeftButton);
    QVERIFY(child<QRadioButton>(drill, choice)->isChecked());
    QCOMPARE(shownQuestion(drill), before);
    QCOMPARE(drill->size(), sizeBefore);
    QCOMPARE(QApplication::focusWidget(), child(drill, "Annyi"));
    QCOMPARE(app.random.reseeds, 1);

    answer(drill, QString::number(expected(drill)));
    QCOMPARE(shownQuestion(drill), after);
    QCOMPARE(drill->height(), heightAfter);
    QCOMPARE(app.random.bounds.at(2), bound);
    // The new question is judged by what it shows.
    answer(drill, QString::number(expected(drill)));
    QCOMPARE(logLines(drill).last(), (LogLine{after + QString::number(expected(drill)), kGreen}));
}

void TestDrillWindows::backgroundClick() {
    QFETCH(QByteArray, button);
    TestApp app;
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    child<QWidget>(drill, "sButton1")->setFocus();
    const qsizetype played = app.sounds.played.size();
    // The big digits are a control, not the background.
    QTest::mouseClick(child(drill, "Egyenlo"), Qt::LeftButton);
    QCOMPARE(app.sounds.played.size(), played);
    QTest::mouseClick(drill, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(app.sounds.played.mid(played), QStringList("LEAVEMEALONE"));
    QCOMPARE(QApplication::focusWidget(), child(drill, "Annyi"));
    QCOMPARE(app.random.reseeds, 1); // no new question
}

void TestDrillWindows::controlsOpenTheSkinMenu() {
    TestApp app;
    ArithmeticDrill *drill = openDrill(app, "SzorozBtn");
    QVERIFY(drill);
    QMenu *skins = app.windows->Form1->PopupMenu1();
    for (QWidget *w : {child(drill, "Annyi"), child<QTextEdit>(drill, "Memo")->viewport(),
                       child(drill, "IdoScroll"), child(drill, "Hanyszor")}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, w->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w, &event);
        QVERIFY2(skins->isVisible(), qPrintable(w->objectName()));
        skins->hide();
    }
}

void TestDrillWindows::closeAndReopen() {
    QFETCH(QByteArray, button);
    TestApp app;
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    answer(drill, QString::number(expected(drill)));
    answer(drill, QString::number(expected(drill) + 1));
    QTest::mouseClick(child<QPushButton>(drill, "sButton1"), Qt::LeftButton);
    QVERIFY(!drill->isVisible());
    QVERIFY(app.windows->Form1->isVisible());
    QVERIFY(child<QTimer>(drill, "ElteltIdo")->isActive()); // ticks on, hidden
    QCOMPARE(app.sounds.played.last(), QStringLiteral("BYEBYE"));
    // Closed, the counts stay until the next opening resets them.
    QCOMPARE(label(drill, "RosszSzam"), QStringLiteral("1"));

    QCOMPARE(openDrill(app, button), drill);
    QCOMPARE(counts(drill), QStringList({"0", "0", "0", "0"}));
    QCOMPARE(logLines(drill), QList<LogLine>());
    QCOMPARE(child<QProgressBar>(drill, "Csik")->value(), 0);
    QCOMPARE(app.sounds.played.count(QStringLiteral("DRAGONBALL")), 2);
    // The counting starts afresh with the question on screen.
    answer(drill, QString::number(expected(drill)));
    QCOMPARE(counts(drill), QStringList({"1", "1", "0", "0"}));
}

void TestDrillWindows::firstCloseWritesSettings_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("addition") << QByteArray("OsszeBtn")
                              << QByteArray("[OsszeTimer]\nIdoScroll=30\n[OsszeRadioButtonok]\n"
                                            "RB2=1\nRB3=0\nRB4=0\nRB5=0\nRB6=0\n");
    QTest::newRow("subtraction") << QByteArray("KivonBtn")
                                 << QByteArray("[KivonTimer]\nIdoScroll=30\n[KivonRadioButtonok]\n"
                                               "RB2=1\nRB3=0\nRB4=0\nRB5=0\nRB6=0\n");
    const QByteArray tables = "RB2=1\nRB3=0\nRB4=0\nRB5=0\nRB6=0\nRB7=0\nRB8=0\nRB9=0\nRB10=0\n"
                              "RBV=0\n";
    QTest::newRow("multiplication")
        << QByteArray("SzorozBtn")
        << "[SzorozTimer]\nIdoScroll=30\n[SzorozRadioButtonok]\n" + tables;
    QTest::newRow("division") << QByteArray("OsztBtn")
                              << "[OsztTimer]\nIdoScroll=30\n[OsztRadioButtonok]\n" + tables;
}

void TestDrillWindows::firstCloseWritesSettings() {
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, ini);
    TestApp app;
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    QVERIFY(!QFile::exists(app.iniPath()));
    drill->close();
    QCOMPARE(app.iniText(), ini);
}

void TestDrillWindows::loadsSettings_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QByteArray>("marked");
    const QByteArray add = "OsszeBtn", mul = "SzorozBtn";
    QTest::newRow("500") << add << QByteArray("[OsszeTimer]\nIdoScroll=500\n") << 120
                         << QByteArray("RB2");
    QTest::newRow("0") << add << QByteArray("[OsszeTimer]\nIdoScroll=0\n") << 1
                       << QByteArray("RB2");
    QTest::newRow("abc") << add << QByteArray("[OsszeTimer]\nIdoScroll=abc\n") << 30
                         << QByteArray("RB2");
    QTest::newRow("0x3C") << add << QByteArray("[ossZetimer]\nidoscroll=0x3C\n") << 60
                          << QByteArray("RB2");
    QTest::newRow("two marked: the later wins")
        << add << QByteArray("[OsszeRadioButtonok]\nRB3=1\nRB5=1\n") << 30 << QByteArray("RB5");
    QTest::newRow("none marked: the first")
        << add << QByteArray("[OsszeRadioButtonok]\nRB2=0\nRB3=0\nRB4=0\nRB5=0\nRB6=0\n") << 30
        << QByteArray("RB2");
    QTest::newRow("tables: two marked")
        << mul
        << QByteArray("[SzorozTimer]\nIdoScroll=7\n[SzorozRadioButtonok]\nRB2=0\nRB10=1\nRBV=-1\n")
        << 7 << QByteArray("RBV");
    // The tables go on with the one on screen (tableWithNoneMarked).
    QTest::newRow("tables: none marked")
        << mul << QByteArray("[SzorozRadioButtonok]\nRB2=0\n") << 30 << QByteArray();
}

void TestDrillWindows::loadsSettings() {
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, ini);
    QFETCH(int, limit);
    QFETCH(QByteArray, marked);
    TestApp app(ini);
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    QCOMPARE(child<QScrollBar>(drill, "IdoScroll")->value(), limit);
    QCOMPARE(label(drill, "MennyiIdoVanRaSzoveg"), QStringLiteral("%1 mp").arg(limit));
    QCOMPARE(child<QProgressBar>(drill, "IdoCsik")->maximum(), limit);
    // The time runs out after the limit, not before.
    QCOMPARE(saidAloud(drill, [&] { ticks(drill, limit); }), QStringList());
    QCOMPARE(saidAloud(drill, [&] { ticks(drill, 1); }),
             QStringList{QStringLiteral("Lejárt az idő.")});
    QStringList markedNow;
    for (QRadioButton *rb : drill->findChildren<QRadioButton *>())
        if (rb->isChecked())
            markedNow << rb->objectName();
    QCOMPARE(markedNow,
             marked.isEmpty() ? QStringList() : QStringList(QString::fromLatin1(marked)));

    // The file is read again at every opening.
    drill->close();
    app.writeIni("[OsszeTimer]\nIdoScroll=45\n[SzorozTimer]\nIdoScroll=45\n");
    QCOMPARE(openDrill(app, button), drill);
    QCOMPARE(label(drill, "MennyiIdoVanRaSzoveg"), QStringLiteral("45 mp"));
}

void TestDrillWindows::tableWithNoneMarked_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("question");
    // Draws of 6 and 3: the factor or the quotient is 7, and the table the one the window shows
    // before its first question.
    QTest::newRow("multiplication")
        << QByteArray("SzorozBtn") << QByteArray("SzorozRadioButtonok") << "7*10=";
    QTest::newRow("division") << QByteArray("OsztBtn") << QByteArray("OsztRadioButtonok")
                              << "616:88=";
}

// A settings file that marks no table: the questions go on with the table on screen, and the
// file keeps none marked.
void TestDrillWindows::tableWithNoneMarked() {
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, section);
    QFETCH(QString, question);
    const QByteArray none =
        "RB2=0\nRB3=0\nRB4=0\nRB5=0\nRB6=0\nRB7=0\nRB8=0\nRB9=0\nRB10=0\nRBV=0\n";
    TestApp app("[" + section + "]\n" + none);
    script(app, {6, 3});
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    QCOMPARE(shownQuestion(drill), question);
    const QString right = QString::number(expected(drill));
    answer(drill, right);
    QCOMPARE(logLines(drill), (QList<LogLine>{{question + right, kGreen}}));
    QCOMPARE(shownQuestion(drill), question);
    drill->close();
    QVERIFY(app.iniText().contains(none));
}

// The log moves its painted lines when a new one scrolls it: what is on the screen after many
// answers is what painting it afresh gives.
void TestDrillWindows::logOnScreen() {
    QFETCH(QByteArray, button);
    TestApp app;
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    auto *log = child<QTextEdit>(drill, "Memo");
    for (int i = 0; i < 15; ++i) {
        answer(drill, QString::number(expected(drill) + (i % 3 == 2 ? 1 : 0)));
        QTest::qWait(1); // each answer painted on its own
    }
    QVERIFY(log->verticalScrollBar()->value() > 0);
    const QRect place(log->viewport()->mapTo(drill, QPoint(0, 0)), log->viewport()->size());
    const QImage shown = drill->screen()->grabWindow(drill->winId()).toImage().copy(place);
    const QImage painted = drill->grab().toImage().copy(place);
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             painted.convertToFormat(QImage::Format_RGB32));
}

void TestDrillWindows::bigDigitsFit_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("widest");
    QTest::newRow("addition first") << QByteArray("OsszeBtn") << QByteArray("Hanyszor") << "10000";
    QTest::newRow("addition second") << QByteArray("OsszeBtn") << QByteArray("Mennyi") << "10000";
    QTest::newRow("addition answer") << QByteArray("OsszeBtn") << QByteArray("Annyi") << "10000";
    QTest::newRow("subtraction answer") << QByteArray("KivonBtn") << QByteArray("Annyi") << "9999";
    QTest::newRow("multiplication factor")
        << QByteArray("SzorozBtn") << QByteArray("Hanyszor") << "10";
    QTest::newRow("multiplication table")
        << QByteArray("SzorozBtn") << QByteArray("Mennyi") << "10";
    QTest::newRow("multiplication answer")
        << QByteArray("SzorozBtn") << QByteArray("Annyi") << "100";
    QTest::newRow("division dividend") << QByteArray("OsztBtn") << QByteArray("Hanyszor") << "100";
    QTest::newRow("division answer") << QByteArray("OsztBtn") << QByteArray("Annyi") << "10";
}

void TestDrillWindows::bigDigitsFit() {
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, control);
    QFETCH(QString, widest);
    TestApp app;
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    QWidget *w = child(drill, control);
    if (auto *box = qobject_cast<QLineEdit *>(w)) {
        // A text that does not fit scrolls the box: the start of the text moves left.
        box->setText(QStringLiteral("1"));
        box->grab();
        box->setCursorPosition(0);
        const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        box->setText(widest);
        box->grab();
        box->setCursorPosition(0);
        QCOMPARE(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), start);
    } else {
        const int advance = QFontMetrics(w->font()).horizontalAdvance(widest);
        QVERIFY2(advance <= static_cast<QLabel *>(w)->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 px").arg(advance)));
    }
}

QTEST_MAIN(TestDrillWindows)
#include "tst_drillwindows.moc"
