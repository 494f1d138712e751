// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading aloud: the speaker is handed what the status lines tell screen readers, and the question
// or verdict a control carries as the focus reaches it: the same texts, each once, in the order
// the child meets them.
#include "access/readaloud.h"
#include "drills/drillhelpers.h"
#include "drills/szorzasform.h"
#include "measures/conversiondrill.h"
#include "measures/hosszuform.h"
#include "measures/mertekform.h"
#include "ui/mainwindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace vx;
using namespace vx::test;

namespace {

// Whatever the focus's arrival left pending is done, as it would be before the child hears it.
QStringList saidAfter(TestApp &app, qsizetype before) {
    settle();
    return app.speech.said.mid(before);
}

// The length window through the menus with the mouse, kilometres marked as the unit given.
bool openLengthFromKilometres(TestApp &app) {
    QWidget *w = app.windows->HosszuForm;
    if (!app.windows->Form1->isVisible()) {
        app.windows->Form1->show();
        if (!waitActive(app.windows->Form1))
            return false;
    }
    QTest::mouseClick(child(app.windows->Form1, "MertekBtn"), Qt::LeftButton);
    if (!waitActive(app.windows->MertekForm))
        return false;
    QTest::mouseClick(child(app.windows->MertekForm, "Hosszusag"), Qt::LeftButton);
    if (!waitActive(w))
        return false;
    QTest::mouseClick(child(w, "RBNkm"), Qt::LeftButton);
    settle();
    return true;
}

QString description(const QWidget *window, const char *name) {
    return child(window, name)->accessibleDescription();
}

} // namespace

class TestReadAloud : public QObject {
    Q_OBJECT
private slots:
    void arithmeticDrill();
    void conversionDrill();
    void countdownWaitsForTheWords_data();
    void countdownWaitsForTheWords();
    void sayItAgain();
    void pointingReadsWhatIsUnderThePointer();
    void conversionCountdownWaitsForTheTask();
    void aClickedOptionLeavesTheNewsToTheAnswerBox();
    void aFieldClickedStraightAwayAsksItsQuestion();
    void aWindowUnderTheRestingPointerReadsWhereItMoves_data();
    void aWindowUnderTheRestingPointerReadsWhereItMoves();
    void theCountdownRunsWhenTheFocusMovesOnAtOnce();
    void stoppedBeforeTheFocusWordsAreDue();
    void anOptionIsNamedAsQtNamesAButton_data();
    void anOptionIsNamedAsQtNamesAButton();
};

void TestReadAloud::arithmeticDrill() {
    TestApp app({}, false);
    app.readAloud = true;
    app.build();
    script(app, {6, 3});
    ArithmeticDrill *drill = openDrill(app, "OsszeBtn");
    QVERIFY(drill);
    auto *annyi = child<QLineEdit>(drill, "Annyi");

    // The window's name and the question as the window opens, with the answer box's focus.
    QCOMPARE(saidAfter(app, 0).last(),
             QStringLiteral("Vendrix, Összeadás. ") + description(drill, "Annyi"));
    QVERIFY(description(drill, "Annyi").startsWith(QStringLiteral("Mennyi ")));

    // After each answer its verdict and the next question, once.
    qsizetype before = app.speech.said.size();
    answer(drill, QString::number(expected(drill)));
    QCOMPARE(saidAfter(app, before), QStringList{description(drill, "Annyi")});
    QVERIFY(app.speech.said.last().startsWith(spokenVerdict(true, false) + u' '));
    before = app.speech.said.size();
    answer(drill, QString::number(expected(drill) + 1));
    QCOMPARE(saidAfter(app, before), QStringList{description(drill, "Annyi")});
    QVERIFY(app.speech.said.last().startsWith(spokenVerdict(false, false) + u' '));
    const QString lastNews = app.speech.said.last();

    // F1: the counts, as the score gauge tells them, and the score.
    before = app.speech.said.size();
    QTest::keyClick(annyi, Qt::Key_F1);
    QCOMPARE(saidAfter(app, before).size(), 1);
    QVERIFY(app.speech.said.last().startsWith(description(drill, "Csik")));
    QVERIFY(app.speech.said.last().size() > description(drill, "Csik").size());

    // The end of the time, once however long the child waits.
    before = app.speech.said.size();
    for (int i = 0; i < 40; ++i)
        drill->ElteltIdoTimer();
    QCOMPARE(saidAfter(app, before), QStringList{QStringLiteral("Lejárt az idő.")});

    // Away to the score gauge and back: the last verdict and the question again.
    QTest::keyClick(annyi, Qt::Key_Tab);
    QVERIFY(!annyi->hasFocus());
    before = app.speech.said.size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(annyi->hasFocus());
    QCOMPARE(saidAfter(app, before), QStringList{lastNews});
}

void TestReadAloud::conversionDrill() {
    TestApp app({}, false);
    app.readAloud = true;
    app.build();
    ConversionDrill *w = app.windows->HosszuForm;
    QVERIFY(openLengthFromKilometres(app));

    // The task's question for the field the focus goes to, then for each field Tab reaches.
    app.random.script = {4};
    qsizetype before = app.speech.said.size();
    QTest::mouseClick(child(w, "Kovetkezo"), Qt::LeftButton);
    QVERIFY(child(w, "Nm")->hasFocus());
    QCOMPARE(saidAfter(app, before), QStringList{description(w, "Nm")});
    QVERIFY(app.speech.said.last().contains(u'5'));
    QTest::keyClicks(child(w, "Nm"), QStringLiteral("5000"));
    before = app.speech.said.size();
    QTest::keyClick(child(w, "Nm"), Qt::Key_Tab);
    QCOMPARE(saidAfter(app, before), QStringList{description(w, "Ndm")});
    QVERIFY(description(w, "Ndm") != description(w, "Nm"));
    for (const auto &[field, typed] :
         {std::pair{"Ndm", "50000"}, std::pair{"Ncm", "500000"}, std::pair{"Nmm", "5000000"}}) {
        QTest::keyClicks(child(w, field), QString::fromLatin1(typed));
        QTest::keyClick(child(w, field), Qt::Key_Tab);
    }
    QVERIFY(child(w, "EllenBtn")->hasFocus());

    // Checked from the keyboard, the focus moves on before the verdict is known: the verdict
    // of this check is heard, after the question of the last field.
    before = app.speech.said.size();
    QTest::keyClick(child(w, "EllenBtn"), Qt::Key_Space);
    QVERIFY(child(w, "Kovetkezo")->hasFocus());
    QCOMPARE(saidAfter(app, before), QStringList{spokenVerdict(true, false)});

    // The next task, left empty and checked with the mouse: its own verdict.
    app.random.script = {0};
    QTest::keyClick(child(w, "Kovetkezo"), Qt::Key_Space);
    before = app.speech.said.size();
    QTest::mouseClick(child(w, "EllenBtn"), Qt::LeftButton);
    QCOMPARE(
        saidAfter(app, before),
        QStringList{spokenVerdict(false, false) +
                    QStringLiteral(" Rossz a méter, a deciméter, a centiméter és a milliméter.")});
}

void TestReadAloud::countdownWaitsForTheWords_data() {
    QTest::addColumn<bool>("speaks");
    QTest::addColumn<bool>("wordsOut");
    // Read aloud, the question's time starts when its words are out; where nothing is said (a
    // screen reader speaks instead), the time runs as always.
    QTest::newRow("being said") << true << false;
    QTest::newRow("said") << true << true;
    QTest::newRow("silent") << false << false;
}

void TestReadAloud::countdownWaitsForTheWords() {
    QFETCH(bool, speaks);
    QFETCH(bool, wordsOut);
    TestApp app({"[OsszeTimer]\nIdoScroll=2\n"}, false);
    app.readAloud = true;
    app.build();
    app.speech.speaks = speaks;
    script(app, {6, 3});
    ArithmeticDrill *drill = openDrill(app, "OsszeBtn");
    QVERIFY(drill);
    settle();
    auto *countdown = child<QProgressBar>(drill, "IdoCsik");
    const bool waits = speaks && !wordsOut;
    for (int question = 0; question < 2; ++question) {
        if (wordsOut)
            app.speech.finish();
        for (int i = 0; i < 3; ++i)
            drill->ElteltIdoTimer();
        QCOMPARE(countdown->value(), waits ? 2 : 0);
        // The next question waits for its own words, the verdict with it.
        answer(drill, QString::number(expected(drill)));
        settle();
        QCOMPARE(child<QLabel>(drill, "IdonTulSzam")->text(),
                 QString::number(waits ? 0 : question + 1));
    }
    // That the time is up follows what is being said, never cutting it off.
    if (!waits)
        QVERIFY(app.speech.after.contains(QStringLiteral("Lejárt az idő.")) == speaks);
}

void TestReadAloud::sayItAgain() {
    TestApp app({}, false);
    app.readAloud = true;
    app.build();
    script(app, {6, 3});
    ArithmeticDrill *drill = openDrill(app, "OsszeBtn");
    QVERIFY(drill);
    settle();
    // The opening names both keys once.
    QVERIFY(app.speech.said.last().contains(QStringLiteral("Az F2 billentyű újra elmondja")));
    QTest::keyClicks(child(drill, "Annyi"), QStringLiteral("1"));
    QTest::keyClick(child(drill, "Annyi"), Qt::Key_F2);
    settle();
    QCOMPARE(app.speech.said.last(), QStringLiteral("Mennyi három plusz négy?"));
    // The typed digit stays.
    QCOMPARE(child<QLineEdit>(drill, "Annyi")->text(), QStringLiteral("1"));

    // A conversion task: the question of the field the child is in.
    ConversionDrill *w = app.windows->HosszuForm;
    QTest::mouseClick(child(drill, "sButton1"), Qt::LeftButton);
    QVERIFY(waitActive(app.windows->Form1));
    QVERIFY(openLengthFromKilometres(app));
    app.random.script = {4};
    QTest::mouseClick(child(w, "Kovetkezo"), Qt::LeftButton);
    QTest::keyClick(child(w, "Nm"), Qt::Key_Tab);
    settle();
    QTest::keyClick(child(w, "Ndm"), Qt::Key_F2);
    settle();
    QCOMPARE(app.speech.said.last(), QStringLiteral("5 kilométer hány deciméter?"));
}

// The pointer resting on a control reads out what a reader is told of it; moving on before
// that says nothing of the control left behind.
void TestReadAloud::pointingReadsWhatIsUnderThePointer() {
    TestApp app({}, false);
    app.readAloud = true;
    app.build();
    TForm1 *form1 = app.windows->Form1;
    form1->show();
    QVERIFY(waitActive(form1));
    settle();
    const qsizetype before = app.speech.said.size();
    QWidget *szoroz = child(form1, "SzorozBtn");
    QTest::mouseMove(child(form1, "KivonBtn"));
    QTest::qWait(kRestMs / 5);
    QTest::mouseMove(szoroz);
    QTRY_COMPARE_WITH_TIMEOUT(app.speech.said.size(), before + 1, 5 * kRestMs);
    QTest::qWait(2 * kRestMs);
    QCOMPARE(app.speech.said.mid(before), QStringList{toldOf(szoroz)});
    QVERIFY(app.speech.said.last().startsWith(QStringLiteral("Szorzás")));

    // In a drill: an option of the table group, with its state, and the time limit's bar. The
    // button clicked is not named again: the drill's own words follow.
    const qsizetype beforeClick = app.speech.said.size();
    QTest::mouseClick(szoroz, Qt::LeftButton);
    ArithmeticDrill *drill = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<ArithmeticDrill *>(top); d && d->isVisible())
            drill = d;
    QVERIFY(drill && waitActive(drill));
    settle();
    const QStringList afterClick = saidAfter(app, beforeClick);
    QVERIFY2(!afterClick.isEmpty() &&
                 afterClick.first().startsWith(QStringLiteral("Vendrix, Szorzás.")),
             qPrintable(afterClick.join(u'|')));
    auto *rb2 = child<QRadioButton>(drill, "RB2");
    QTest::mouseMove(rb2, QPoint(8, rb2->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(
        app.speech.said.last().startsWith(QStringLiteral("Kettes, kiválasztva")), 5 * kRestMs);
    QTest::mouseMove(child(drill, "IdoScroll"));
    QTRY_VERIFY_WITH_TIMEOUT(
        app.speech.said.last().startsWith(QStringLiteral("Válaszidő 30 másodperc.")), 5 * kRestMs);

    // A button that does nothing yet says so: no task before a unit is chosen.
    ConversionDrill *length = app.windows->HosszuForm;
    length->show();
    QVERIFY(waitActive(length));
    settle();
    QWidget *next = child(length, "Kovetkezo");
    QVERIFY(!next->isEnabled());
    // As the pointer comes, through the window: Qt gives a disabled button no events of its own.
    QTest::mouseMove(length->windowHandle(), next->mapTo(length, next->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(app.speech.said.last(),
                              QStringLiteral("Következő feladat, letiltott."), 5 * kRestMs);

    // A field clicked after its words were said under the pointer is not said again as the
    // click gives it the focus.
    QWidget *field = child(length, "Nm");
    const QPoint onField = field->mapTo(length, field->rect().center());
    QTest::mouseMove(length->windowHandle(), onField);
    QTRY_COMPARE_WITH_TIMEOUT(app.speech.said.last(), toldOf(field), 5 * kRestMs);
    const qsizetype beforeFieldClick = app.speech.said.size();
    QTest::mouseClick(length->windowHandle(), Qt::LeftButton, {}, onField);
    settle();
    QVERIFY(field->hasFocus());
    QCOMPARE(saidAfter(app, beforeFieldClick), QStringList());

    // A unit chosen by a click says that it is chosen, the focus staying on it.
    QWidget *metre = child(length, "RBNm");
    metre->setFocus();
    settle();
    const qsizetype before2 = app.speech.said.size();
    QTest::mouseClick(metre, Qt::LeftButton, {}, QPoint(8, metre->height() / 2));
    settle();
    QCOMPARE(saidAfter(app, before2), QStringList{toldOf(metre)});
    QVERIFY(toldOf(metre).startsWith(QStringLiteral("Méter, kiválasztva")));
}

void TestReadAloud::conversionCountdownWaitsForTheTask() {
    TestApp app({"[HosszuTimer]\nIdoScroll=1\n"}, false);
    app.readAloud = true;
    app.build();
    ConversionDrill *w = app.windows->HosszuForm;
    QVERIFY(openLengthFromKilometres(app));
    app.random.script = {4};
    QTest::mouseClick(child(w, "Kovetkezo"), Qt::LeftButton);
    settle();
    for (int i = 0; i < 3; ++i)
        w->ElteltIdoTimer();
    QCOMPARE(child<QProgressBar>(w, "IdoCsik")->value(), 1);
    app.speech.finish();
    for (int i = 0; i < 3; ++i)
        w->ElteltIdoTimer();
    QCOMPARE(child<QProgressBar>(w, "IdoCsik")->value(), 0);

    // A decimal is read with its comma; the verdict names the wrong fields.
    QTest::keyClicks(child(w, "Nm"), QStringLiteral("24.07"));
    QCOMPARE(QAccessible::queryAccessibleInterface(child(w, "Nm"))->text(QAccessible::Value),
             QStringLiteral("24,07"));
    QTest::keyClick(child(w, "Nm"), Qt::Key_Tab);
    QTest::keyClicks(child(w, "Ndm"), QStringLiteral("50000"));
    QTest::mouseClick(child(w, "EllenBtn"), Qt::LeftButton);
    settle();
    QCOMPARE(
        app.speech.said.last(),
        QStringLiteral("Rossz válasz. Időn túl. Rossz a méter, a centiméter és a milliméter."));
}

// A click on an option of the table group sends the focus to the answer box, which says the
// changed table with the question: the option's own new state is not said over it.
void TestReadAloud::aClickedOptionLeavesTheNewsToTheAnswerBox() {
    TestApp app({}, false);
    app.readAloud = true;
    app.build();
    script(app, {6, 3, 6, 3});
    ArithmeticDrill *drill = openDrill(app, "SzorozBtn");
    QVERIFY(drill);
    settle();
    auto *rb3 = child<QRadioButton>(drill, "RB3");
    const qsizetype before = app.speech.said.size();
    QTest::mouseClick(rb3, Qt::LeftButton, {}, QPoint(8, rb3->height() / 2));
    settle();
    QVERIFY(rb3->isChecked());
    QVERIFY(child(drill, "Annyi")->hasFocus());
    const QStringList said = saidAfter(app, before);
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().startsWith(QStringLiteral("Hármas szorzótábla. Mennyi ")),
             qPrintable(said.first()));
}

// A field clicked without the pointer resting on it first was never named: the click that gives
// it the focus asks its question.
void TestReadAloud::aFieldClickedStraightAwayAsksItsQuestion() {
    TestApp app({}, false);
    app.readAloud = true;
    app.build();
    ConversionDrill *w = app.windows->HosszuForm;
    QVERIFY(openLengthFromKilometres(app));
    app.random.script = {4};
    QTest::mouseClick(child(w, "Kovetkezo"), Qt::LeftButton);
    settle();
    QVERIFY(child(w, "Nm")->hasFocus());
    const qsizetype before = app.speech.said.size();
    QTest::mouseClick(child(w, "Ndm"), Qt::LeftButton);
    QVERIFY(child(w, "Ndm")->hasFocus());
    QCOMPARE(saidAfter(app, before), QStringList{QStringLiteral("5 kilométer hány deciméter?")});
}

// A window that opens under a resting pointer says its own words; the least move of the pointer
// after that reads the control it is on, a button that does nothing yet too.
void TestReadAloud::aWindowUnderTheRestingPointerReadsWhereItMoves_data() {
    QTest::addColumn<bool>("conversion");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("words");
    QTest::newRow("option") << false << QStringLiteral("RB2")
                            << QStringLiteral("Kettes, kiválasztva.");
    QTest::newRow("disabled button")
        << true << QStringLiteral("Kovetkezo") << QStringLiteral("Következő feladat, letiltott.");
}

void TestReadAloud::aWindowUnderTheRestingPointerReadsWhereItMoves() {
    QFETCH(bool, conversion);
    QFETCH(QString, control);
    QFETCH(QString, words);
    TestApp app({}, false);
    app.readAloud = true;
    app.build();
    QWidget *menu = app.windows->Form1;
    menu->show();
    QVERIFY(waitActive(menu));
    if (conversion) {
        QTest::mouseClick(child(menu, "MertekBtn"), Qt::LeftButton);
        menu = app.windows->MertekForm;
        QVERIFY(waitActive(menu));
    }
    QWidget *button = child(menu, conversion ? "Hosszusag" : "SzorozBtn");
    QWidget *window = conversion ? static_cast<QWidget *>(app.windows->HosszuForm)
                                 : static_cast<QWidget *>(app.windows->SzorzasForm);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(waitActive(window));
    settle();
    QWidget *target = child(window, qPrintable(control));
    const QPoint on = target->mapToGlobal(QPoint(8, target->height() / 2));
    window->close();
    QVERIFY(waitActive(menu));
    settle();
    // The pointer rests where the control will be, and the keyboard opens the window under it.
    QTest::mouseMove(menu->windowHandle(), menu->mapFromGlobal(on));
    QCursor::setPos(on);
    settle();
    button->setFocus();
    settle();
    const qsizetype before = app.speech.said.size();
    QTest::keyClick(button, Qt::Key_Space);
    QVERIFY(waitActive(window));
    QCOMPARE(target->mapToGlobal(QPoint(8, target->height() / 2)), on);
    QTest::qWait(2 * kRestMs);
    const QStringList opening = saidAfter(app, before);
    QVERIFY2(opening.size() == 1 && opening.first().startsWith(QStringLiteral("Vendrix, ")),
             qPrintable(opening.join(u'|')));
    QTest::mouseMove(window->windowHandle(), window->mapFromGlobal(on + QPoint(1, 0)));
    QTRY_COMPARE_WITH_TIMEOUT(app.speech.said.last(), words, 5 * kRestMs);
}

// The task's first field was to say the task, and the countdown waits for that; the child is in
// the next field before it could: the countdown runs all the same.
void TestReadAloud::theCountdownRunsWhenTheFocusMovesOnAtOnce() {
    TestApp app({"[HosszuTimer]\nIdoScroll=1\n"}, false);
    app.readAloud = true;
    app.build();
    ConversionDrill *w = app.windows->HosszuForm;
    QVERIFY(openLengthFromKilometres(app));
    app.random.script = {4};
    child<QPushButton>(w, "Kovetkezo")->click();
    QVERIFY(child(w, "Nm")->hasFocus());
    child(w, "Ndm")->setFocus(Qt::TabFocusReason);
    settle();
    QCOMPARE(app.speech.said.last(), QStringLiteral("5 kilométer hány deciméter?"));
    for (int i = 0; i < 3; ++i)
        w->ElteltIdoTimer();
    QCOMPARE(child<QProgressBar>(w, "IdoCsik")->value(), 0);
}

// Reading aloud stops (the program ends) between a move of the focus and its words.
void TestReadAloud::stoppedBeforeTheFocusWordsAreDue() {
    TestApp app({}, false);
    app.readAloud = true;
    app.build();
    TForm1 *form1 = app.windows->Form1;
    form1->show();
    QVERIFY(waitActive(form1));
    settle();
    const qsizetype before = app.speech.said.size();
    child(form1, "KivonBtn")->setFocus(Qt::TabFocusReason);
    readAloudThrough(nullptr);
    settle();
    QCOMPARE(app.speech.said.size(), before);
    readAloudThrough(&app.speech);
    child(form1, "SzorozBtn")->setFocus(Qt::TabFocusReason);
    settle();
    QCOMPARE(app.speech.said.mid(before), QStringList{toldOf(child(form1, "SzorozBtn"))});
}

// An option's label says what Qt's own interface says of a box with that label: a doubled "&" is
// one that is said.
void TestReadAloud::anOptionIsNamedAsQtNamesAButton_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::newRow("mnemonic") << QStringLiteral("&Kettes") << QStringLiteral("Kettes");
    QTest::newRow("literal") << QStringLiteral("Egy && kettő") << QStringLiteral("Egy & kettő");
    QTest::newRow("both") << QStringLiteral("&&&Három") << QStringLiteral("&Három");
    QTest::newRow("at the end") << QStringLiteral("Négy &") << QStringLiteral("Négy &");
}

void TestReadAloud::anOptionIsNamedAsQtNamesAButton() {
    QFETCH(QString, label);
    QFETCH(QString, name);
    TestApp app;
    QWidget window;
    auto *option = new QRadioButton(label, &window);
    auto *box = new QCheckBox(label, &window);
    const QString named = QAccessible::queryAccessibleInterface(option)->text(QAccessible::Name);
    QCOMPARE(named, QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name));
    QCOMPARE(named, name);
}

QTEST_MAIN(TestReadAloud)
#include "tst_readaloud.moc"
