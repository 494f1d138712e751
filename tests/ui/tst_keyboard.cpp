// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole program used with the keyboard alone: every window opened, drilled, set up and left
// by keys, and the focus visible wherever it is, in every skin.
#include "drills/drillcore.h"
#include "measures/conversiondrill.h"
#include "support/driving.h"
#include "support/fakes.h"
#include "ui/mainwindow.h"
#include "ui/skins.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <algorithm>

using namespace vx;
using namespace vx::test;

namespace {

QWidget *focused() {
    return QApplication::focusWidget();
}

QString focusName() {
    return focused() ? focused()->objectName() : QString();
}

// A key as the keyboard sends it: to the control that has the focus.
void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget *target = focused() ? focused() : QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, k, mods);
}

void type(const QString &text) {
    QVERIFY(focused());
    QTest::keyClicks(focused(), text);
}

// Tab until the named control has the focus; false when the tab chain never reaches it.
bool tabTo(const QString &name, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    for (int i = 0; i < 60; ++i) {
        if (focusName() == name)
            return true;
        QWidget *target = focused() ? focused() : QApplication::activeWindow();
        if (!target)
            return false;
        QTest::keyClick(target, Qt::Key_Tab, mods);
    }
    return focusName() == name;
}

QWidget *visibleTopLevel() {
    QWidget *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->inherits("QMenu"))
            found = w;
    return found;
}

// Presses the named button of the window on top by Tab and then Space or Enter.
QWidget *pressButton(const QString &name, Qt::Key how) {
    if (!tabTo(name))
        return nullptr;
    QTest::keyClick(focused(), how);
    QWidget *top = visibleTopLevel();
    return top && waitActive(top) ? top : nullptr;
}

QString text(const QWidget *window, const char *name) {
    return child<QLabel>(window, QString::fromLatin1(name))->text();
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void arithmeticDrill_data();
    void arithmeticDrill();
    void conversionDrill_data();
    void conversionDrill();
    void nextTaskFocus_data();
    void nextTaskFocus();
    void aboutWindow_data();
    void aboutWindow();
    void exitByKeys();
    void focusIsVisible_data();
    void focusIsVisible();
    void choiceArrows_data();
    void choiceArrows();
    void mouseChangesGiveTheAnswerBoxTheFocus_data();
    void mouseChangesGiveTheAnswerBoxTheFocus();
};

void TestKeyboard::arithmeticDrill_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("openKey");
    QTest::addColumn<int>("backKey"); // pressed on the back button
    // The first question, every draw being 3, and its answer.
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::newRow("addition") << "OsszeBtn"
                              << "OsszeadForm" << int(Qt::Key_Space) << int(Qt::Key_Return) << "3+1"
                              << "4";
    QTest::newRow("subtraction") << "KivonBtn"
                                 << "KivonForm" << int(Qt::Key_Return) << int(Qt::Key_Space)
                                 << "4-4"
                                 << "0";
    QTest::newRow("multiplication")
        << "SzorozBtn"
        << "SzorzasForm" << int(Qt::Key_Space) << int(Qt::Key_Enter) << "4*2"
        << "8";
    QTest::newRow("division") << "OsztBtn"
                              << "OsztasForm" << int(Qt::Key_Enter) << int(Qt::Key_Return) << "8:2"
                              << "4";
}

void TestKeyboard::arithmeticDrill() {
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(int, openKey);
    QFETCH(int, backKey);
    QFETCH(QString, question);
    QFETCH(QString, answer);
    TestApp app;
    app.random.fallback = 3;
    TForm1 *form1 = app.windows->Form1;
    form1->show();
    QVERIFY(waitActive(form1));
    QCOMPARE(focusName(), QStringLiteral("OsszeBtn"));

    QWidget *drill = pressButton(button, Qt::Key(openKey));
    QVERIFY(drill);
    QCOMPARE(drill->objectName(), window);
    QCOMPARE(focusName(), QStringLiteral("Annyi"));

    // An answer, typed and sent with Enter.
    QCOMPARE(text(drill, "Hanyszor") + text(drill, "Szorzasjel") + text(drill, "Mennyi"), question);
    type(answer);
    key(Qt::Key_Return);
    QCOMPARE(text(drill, "JoSzam"), QStringLiteral("1"));

    // Another range or table: Tab reaches the marked option, an arrow marks the next one, and
    // the focus stays in the group, so the next arrow goes on from there.
    QVERIFY(tabTo(QStringLiteral("RB2")));
    key(Qt::Key_Down);
    QVERIFY(child<QRadioButton>(drill, QStringLiteral("RB3"))->isChecked());
    settle();
    QCOMPARE(focusName(), QStringLiteral("RB3"));

    // The time limit: Tab reaches the bar, an arrow moves it by a second, and the focus stays.
    QVERIFY(tabTo(QStringLiteral("IdoScroll")));
    key(Qt::Key_Down);
    QCOMPARE(child<QScrollBar>(drill, QStringLiteral("IdoScroll"))->value(), 31);
    QCOMPARE(text(drill, "MennyiIdoVanRaSzoveg"), QStringLiteral("31 mp"));
    key(Qt::Key_End);
    QCOMPARE(child<QScrollBar>(drill, QStringLiteral("IdoScroll"))->value(), 120);
    settle();
    QCOMPARE(focusName(), QStringLiteral("IdoScroll"));
    QVERIFY(tabTo(QStringLiteral("Annyi")));

    // A skin by its shortcut, from the answer box.
    key(Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(form1->SkinMen()->skinName(), QStringLiteral("WEB (internal)"));

    // A stray Esc in the middle of an answer leaves the window, the answer and the counts alone.
    type(QStringLiteral("12"));
    const qsizetype sounds = app.sounds.played.size();
    key(Qt::Key_Escape);
    QVERIFY(drill->isVisible());
    QCOMPARE(focusName(), QStringLiteral("Annyi"));
    QCOMPARE(child<QLineEdit>(drill, QStringLiteral("Annyi"))->text(), QStringLiteral("12"));
    QCOMPARE(text(drill, "JoSzam"), QStringLiteral("1"));
    QCOMPARE(app.sounds.played.size(), sounds);

    // The way out is the back button.
    QVERIFY(tabTo(QStringLiteral("sButton1")));
    key(Qt::Key(backKey));
    QVERIFY(!drill->isVisible());
    QVERIFY(form1->isVisible());
    QCOMPARE(app.sounds.played.last(), QStringLiteral("BYEBYE"));
    QVERIFY(waitActive(form1));
    QCOMPARE(focusName(), button);
    QVERIFY(app.errors.messages.isEmpty());
}

void TestKeyboard::conversionDrill_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    // What the first unit's 1 is in each of the others.
    QTest::addColumn<QStringList>("answers");
    QTest::newRow("area") << "TeruletBtn"
                          << "TeruletForm"
                          << QStringList{"100", "1000000", "100000000", "10000000000",
                                         "1000000000000"};
    QTest::newRow("length") << "Hosszusag"
                            << "HosszuForm" << QStringList{"1000", "10000", "100000", "1000000"};
    QTest::newRow("volume") << "TerfogatBtn"
                            << "TerfogatForm"
                            << QStringList{"1000", "1000", "1000000", "1000000000"};
    QTest::newRow("mass") << "TomegBtn"
                          << "TomegForm" << QStringList{"10", "1000", "100000", "1000000"};
}

void TestKeyboard::conversionDrill() {
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QStringList, answers);
    TestApp app;
    TForm1 *form1 = app.windows->Form1;
    form1->show();
    QVERIFY(waitActive(form1));

    QWidget *menu = pressButton(QStringLiteral("MertekBtn"), Qt::Key_Space);
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("MertekForm"));
    auto *drill = qobject_cast<ConversionDrill *>(pressButton(button, Qt::Key_Return));
    QVERIFY(drill);
    QCOMPARE(drill->objectName(), window);
    const auto &rows = drill->quantity().rows;

    // The source unit: Space marks the option that has the focus, the arrows move the mark.
    QVERIFY(tabTo(QString::fromLatin1(rows[0].source)));
    key(Qt::Key_Space);
    QCOMPARE(drill->sourceRow(), 0);
    key(Qt::Key_Right);
    QCOMPARE(drill->sourceRow(), 1);
    key(Qt::Key_Left);
    QCOMPARE(drill->sourceRow(), 0);

    // A maximum by the arrow keys, then a switch off and on again by Space.
    auto *spin = child<QSpinBox>(drill, QString::fromLatin1(rows[1].spin));
    const int before = spin->value();
    QVERIFY(tabTo(spin->objectName()));
    key(Qt::Key_Down);
    QCOMPARE(spin->value(), before - spin->singleStep());
    auto *toggle = child<QCheckBox>(drill, QString::fromLatin1(rows[2].toggle));
    auto *field = child<QLineEdit>(drill, QString::fromLatin1(rows[2].field));
    QVERIFY(tabTo(toggle->objectName()));
    key(Qt::Key_Space);
    QVERIFY(!toggle->isChecked());
    QVERIFY(!field->isVisible());
    key(Qt::Key_Space);
    QVERIFY(field->isVisible());

    // The time limit: the bar is in the tab chain here too.
    QVERIFY(tabTo(QStringLiteral("IdoScroll")));
    key(Qt::Key_Up);
    QCOMPARE(text(drill, "MennyiIdoVanRaSzoveg"), QStringLiteral("29 mp"));
    QCOMPARE(focusName(), QStringLiteral("IdoScroll"));

    // Next task by Enter: the focus falls into the first field after the given one; every other
    // field typed in.
    QVERIFY(tabTo(QStringLiteral("Kovetkezo")));
    key(Qt::Key_Return);
    QCOMPARE(child<QLineEdit>(drill, QString::fromLatin1(rows[0].field))->text(),
             QStringLiteral("1"));
    QCOMPARE(qsizetype(rows.size()), answers.size() + 1);
    for (size_t i = 1; i < rows.size(); ++i) {
        if (i > 1)
            key(Qt::Key_Tab);
        QCOMPARE(focusName(), QString::fromLatin1(rows[i].field));
        type(answers[qsizetype(i) - 1]);
    }
    // A stray Esc in the middle of the task leaves the window and what was typed alone.
    const QString typed = focused()->property("text").toString();
    const qsizetype sounds = app.sounds.played.size();
    key(Qt::Key_Escape);
    QVERIFY(drill->isVisible());
    QCOMPARE(focusName(), QString::fromLatin1(rows.back().field));
    QCOMPARE(focused()->property("text").toString(), typed);
    QCOMPARE(app.sounds.played.size(), sounds);

    // From the last field, Tab goes on to the check; Space checks and the focus moves on to the
    // next task.
    key(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("EllenBtn"));
    key(Qt::Key_Space);
    QCOMPARE(text(drill, "JoSzam"), QStringLiteral("1"));
    QCOMPARE(focusName(), QStringLiteral("Kovetkezo"));

    // Esc does not leave a drill; the back button does. The menu is left by Esc.
    key(Qt::Key_Escape);
    QVERIFY(drill->isVisible());
    QCOMPARE(focusName(), QStringLiteral("Kovetkezo"));
    QVERIFY(tabTo(QStringLiteral("sButton1")));
    key(Qt::Key_Return);
    QVERIFY(!drill->isVisible());
    QVERIFY(waitActive(menu));
    QCOMPARE(focusName(), button);
    key(Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
    QVERIFY(waitActive(form1));
    QCOMPARE(focusName(), QStringLiteral("MertekBtn"));
    QVERIFY(app.errors.messages.isEmpty());
}

// After "Következő feladat" the child types into the first field that asks for an answer, never
// into the one that holds the given number.
void TestKeyboard::nextTaskFocus_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("source");
    QTest::addColumn<QList<int>>("off"); // rows switched off
    QTest::addColumn<QString>("focus");
    QTest::newRow("km given: m") << "HosszuForm" << 0 << QList<int>{} << "Nm";
    QTest::newRow("km given, m off: dm") << "HosszuForm" << 0 << QList<int>{1} << "Ndm";
    QTest::newRow("dm given: km") << "HosszuForm" << 2 << QList<int>{} << "Nkm";
    QTest::newRow("m given, km off: dm") << "HosszuForm" << 1 << QList<int>{0} << "Ndm";
    QTest::newRow("km2 given: ha") << "TeruletForm" << 0 << QList<int>{} << "Ha";
    QTest::newRow("t given: q") << "TomegForm" << 0 << QList<int>{} << "Nm";
    QTest::newRow("only the given field: the check")
        << "TerfogatForm" << 0 << QList<int>{1, 2, 3, 4} << "EllenBtn";
}

void TestKeyboard::nextTaskFocus() {
    QFETCH(QString, window);
    QFETCH(int, source);
    QFETCH(QList<int>, off);
    QFETCH(QString, focus);
    TestApp app;
    app.random.fallback = 9;
    ConversionDrill *drill = nullptr;
    for (QWidget *w : app.windows->all())
        if (w->objectName() == window)
            drill = qobject_cast<ConversionDrill *>(w);
    QVERIFY(drill);
    const auto &rows = drill->quantity().rows;
    child<QRadioButton>(drill, QString::fromLatin1(rows[size_t(source)].source))->setChecked(true);
    for (int row : off)
        child<QCheckBox>(drill, QString::fromLatin1(rows[size_t(row)].toggle))->setChecked(false);
    drill->showModal();
    QVERIFY(waitActive(drill));

    for (int task = 0; task < 2; ++task) {
        QVERIFY(tabTo(QStringLiteral("Kovetkezo")));
        key(task == 0 ? Qt::Key_Return : Qt::Key_Space);
        QCOMPARE(focusName(), focus);
        auto *given = child<QLineEdit>(drill, QString::fromLatin1(rows[size_t(source)].field));
        const QString number = given->text();
        QVERIFY(!number.isEmpty());
        // Typed at once, the digits go where they belong and the given number stays.
        type(QStringLiteral("5"));
        QCOMPARE(given->text(), number);
        if (auto *field = qobject_cast<QLineEdit *>(focused()))
            QCOMPARE(field->text(), QStringLiteral("5"));
        QVERIFY(tabTo(QStringLiteral("EllenBtn")));
        key(Qt::Key_Space);
    }
}

void TestKeyboard::aboutWindow_data() {
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("esc") << true;
    QTest::newRow("button") << false;
}

void TestKeyboard::aboutWindow() {
    QFETCH(bool, byEsc);
    TestApp app;
    TForm1 *form1 = app.windows->Form1;
    form1->show();
    QVERIFY(waitActive(form1));
    QWidget *about = pressButton(QStringLiteral("AboutBtn"), Qt::Key_Space);
    QVERIFY(about);
    QCOMPARE(about->objectName(), QStringLiteral("AboutForm"));
    QCOMPARE(focusName(), QStringLiteral("Vege"));
    // The help text can be reached and read line by line.
    key(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("RichEdit1"));
    if (byEsc) {
        key(Qt::Key_Escape);
    } else {
        QVERIFY(tabTo(QStringLiteral("Vege")));
        key(Qt::Key_Space);
    }
    QVERIFY(!about->isVisible());
    QVERIFY(form1->isVisible());
}

void TestKeyboard::exitByKeys() {
    TestApp app;
    TForm1 *form1 = app.windows->Form1;
    QSignalSpy ended(form1, &TForm1::ended);
    form1->show();
    QVERIFY(waitActive(form1));
    QVERIFY(tabTo(QStringLiteral("KilepBtn")));
    // Esc means nothing on the main window: only the exit button leaves the program.
    key(Qt::Key_Escape);
    QVERIFY(form1->isVisible());
    QCOMPARE(app.question.asked, 0);

    app.question.answer = ExitQuestion::Answer::No;
    key(Qt::Key_Space);
    QCOMPARE(app.question.asked, 1);
    QVERIFY(form1->isVisible());
    app.question.answer = ExitQuestion::Answer::Yes;
    key(Qt::Key_Return);
    QCOMPARE(app.question.asked, 2);
    QCOMPARE(ended.size(), 1);
    QVERIFY(!form1->isVisible());
}

// Every kind of control that takes the focus shows it, in every skin.
void TestKeyboard::focusIsVisible_data() {
    QTest::addColumn<QString>("skin");
    for (const QString &skin : SkinManager::builtInNames())
        QTest::newRow(qPrintable(skin)) << skin;
}

void TestKeyboard::focusIsVisible() {
    QFETCH(QString, skin);
    TestApp app;
    app.windows->Form1->SkinMen()->setSkinName(skin);
    struct Probe {
        const char *window, *control;
    };
    const Probe probes[] = {
        {"Form1", "OsszeBtn"},       {"Form1", "KilepBtn"},       {"Form1", "AboutBtn"},
        {"OsszeadForm", "Annyi"},    {"OsszeadForm", "RB2"},      {"OsszeadForm", "IdoScroll"},
        {"OsszeadForm", "sButton1"}, {"OsszeadForm", "Memo"},     {"HosszuForm", "RBNkm"},
        {"HosszuForm", "CNkm"},      {"HosszuForm", "SpinKm"},    {"HosszuForm", "Nkm"},
        {"HosszuForm", "sButton1"},  {"HosszuForm", "IdoScroll"}, {"MertekForm", "VegeBtn"},
        {"AboutForm", "Vege"},       {"AboutForm", "RichEdit1"},  {"OsszeadForm", "Csik"},
        {"HosszuForm", "Csik"},
    };
    QStringList hidden;
    QWidget *window = nullptr;
    for (const Probe &p : probes) {
        if (!window || window->objectName() != QLatin1String(p.window)) {
            if (window)
                window->hide();
            for (QWidget *w : app.windows->all())
                if (w->objectName() == QLatin1String(p.window))
                    window = w;
            window->show();
            QVERIFY(waitActive(window));
            // As after a Tab: styles keep some focus marks for keyboard users.
            window->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        auto *control = child(window, QString::fromLatin1(p.control));
        // The control with a few pixels around it, where a focus frame may be drawn.
        const QRect area = control->geometry().adjusted(-3, -3, 3, 3);
        QWidget *parent = control->parentWidget();
        window->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        const QImage without = parent->grab(area).toImage();
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(focused(), control);
        const QImage with = parent->grab(area).toImage();
        int changed = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                changed += with.pixel(x, y) != without.pixel(x, y);
        if (changed < 20)
            hidden << QStringLiteral("%1/%2 (%3 pixels)")
                          .arg(window->objectName(), QLatin1String(p.control))
                          .arg(changed);
    }
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(u", ")));
}

void TestKeyboard::choiceArrows_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("arrow");
    // The choices marked by the arrow, one press each, from the first choice on.
    QTest::addColumn<QStringList>("marked");
    const QStringList ranges{"RB3", "RB4", "RB5", "RB6", "RB2"};
    const QStringList tables{"RB3", "RB4", "RB5", "RB6", "RB7", "RB8", "RB9", "RB10", "RBV", "RB2"};
    QStringList tablesBack = tables.mid(0, tables.size() - 1);
    std::reverse(tablesBack.begin(), tablesBack.end());
    tablesBack << "RB2";
    QTest::newRow("ranges, down") << "OsszeBtn" << int(Qt::Key_Down) << ranges;
    QTest::newRow("ranges, right") << "KivonBtn" << int(Qt::Key_Right) << ranges;
    QTest::newRow("ranges, up") << "OsszeBtn" << int(Qt::Key_Up)
                                << QStringList{"RB6", "RB5", "RB4", "RB3", "RB2"};
    QTest::newRow("tables, down") << "SzorozBtn" << int(Qt::Key_Down) << tables;
    QTest::newRow("tables, right") << "OsztBtn" << int(Qt::Key_Right) << tables;
    QTest::newRow("tables, up") << "SzorozBtn" << int(Qt::Key_Up) << tablesBack;
    QTest::newRow("tables, left") << "OsztBtn" << int(Qt::Key_Left) << tablesBack;
}

// Every option in the order of the list, round at the ends, whichever arrow; the focus goes
// with the mark and stays in the group.
void TestKeyboard::choiceArrows() {
    QFETCH(QString, button);
    QFETCH(int, arrow);
    QFETCH(QStringList, marked);
    TestApp app;
    app.windows->Form1->show();
    QVERIFY(waitActive(app.windows->Form1));
    QWidget *drill = pressButton(button, Qt::Key_Space);
    QVERIFY(drill);
    QVERIFY(tabTo(QStringLiteral("RB2")));
    for (const QString &name : marked) {
        key(Qt::Key(arrow));
        settle();
        QVERIFY2(child<QRadioButton>(drill, name)->isChecked(), qPrintable(name));
        QCOMPARE(focusName(), name);
    }
}

void TestKeyboard::mouseChangesGiveTheAnswerBoxTheFocus_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("addition") << "OsszeBtn";
    QTest::newRow("multiplication") << "SzorozBtn";
}

// The mouse works as it always did: a click on an option or on the time-limit bar sends the
// focus to the answer box, where the child goes on typing.
void TestKeyboard::mouseChangesGiveTheAnswerBoxTheFocus() {
    QFETCH(QString, button);
    TestApp app;
    app.windows->Form1->show();
    QVERIFY(waitActive(app.windows->Form1));
    QWidget *drill = pressButton(button, Qt::Key_Space);
    QVERIFY(drill);
    QVERIFY(tabTo(QStringLiteral("RB2")));
    auto *rb4 = child<QRadioButton>(drill, QStringLiteral("RB4"));
    QTest::mouseClick(rb4, Qt::LeftButton, {}, QPoint(8, rb4->height() / 2));
    settle();
    QVERIFY(rb4->isChecked());
    QCOMPARE(focusName(), QStringLiteral("Annyi"));

    QVERIFY(tabTo(QStringLiteral("IdoScroll")));
    auto *bar = child<QScrollBar>(drill, QStringLiteral("IdoScroll"));
    const int before = bar->value();
    // Below the handle: a page down.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 24));
    settle();
    QVERIFY(bar->value() > before);
    QCOMPARE(focusName(), QStringLiteral("Annyi"));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
