// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"
#include "drills/kivonform.h"
#include "drills/osszeadform.h"
#include "drills/osztasform.h"
#include "drills/szorzasform.h"
#include "measures/hosszuform.h"
#include "measures/mertekform.h"
#include "measures/terfogatform.h"
#include "measures/teruletform.h"
#include "measures/tomegform.h"
#include "support/fakes.h"
#include "ui/aboutform.h"
#include "ui/mainwindow.h"
#include "ui/skins.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace vx;
using vx::test::TestApp;

namespace {

QPushButton *button(QWidget *window, const char *name) {
    auto *b = window->findChild<QPushButton *>(QString::fromLatin1(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

QList<QWidget *> allWindows(const AppWindows &w) {
    return w.all();
}

QList<QWidget *> visibleWindows(const AppWindows &w) {
    QList<QWidget *> out;
    for (QWidget *x : allWindows(w))
        if (x->isVisible())
            out << x;
    return out;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startUp();
    void startShowsTheMainWindowFirst();
    void layout_data();
    void layout();
    void opening_data();
    void opening();
    void conversionWindowsReturnToTheMenu();
    void exitQuestion_data();
    void exitQuestion();
    void cues();
    void aboutWindow();
};

void TestMainWindow::startUp() {
    TestApp app;
    const AppWindows &w = *app.windows;
    // Eleven windows, none on screen yet, and "Hello" once although eleven were created.
    const QStringList names = {"Form1",      "OsszeadForm",  "KivonForm", "SzorzasForm",
                               "OsztasForm", "MertekForm",   "AboutForm", "TeruletForm",
                               "HosszuForm", "TerfogatForm", "TomegForm"};
    QStringList got;
    for (QWidget *x : allWindows(w))
        got << x->objectName();
    QCOMPARE(got, names);
    QVERIFY(visibleWindows(w).isEmpty());
    QCOMPARE(app.sounds.played, QStringList{"HELLO"});

    QCOMPARE(w.Form1->windowTitle(), QStringLiteral("Vendrix"));
    QCOMPARE(w.Form1->size(), QSize(792, 137));
    QCOMPARE(w.Form1->minimumSize(), w.Form1->maximumSize());
    QCOMPARE(w.MertekForm->windowTitle(), QStringLiteral("Vendrix -- Mértékegységek váltása --"));
    QCOMPARE(w.MertekForm->size(), QSize(688, 167));
    QCOMPARE(w.AboutForm->windowTitle(), QStringLiteral("Vendrix"));
    QCOMPARE(w.AboutForm->size(), QSize(577, 462));
    w.Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.Form1));
    QCOMPARE(visibleWindows(w), QList<QWidget *>{w.Form1});
}

void TestMainWindow::startShowsTheMainWindowFirst() {
    TestApp app({}, false);
    int ready = 0;
    app.windows = startWindows(app.services(), [&] { ++ready; });
    const AppWindows &w = *app.windows;
    QVERIFY(w.Form1->isVisible());
    QVERIFY(!w.OsszeadForm && !w.MertekForm && !w.TomegForm);

    // Right after the first paint, the other ten are built, hidden and wired; "Hello" sounds once.
    QVERIFY(QTest::qWaitFor([&] { return ready > 0; }));
    QCOMPARE(ready, 1);
    for (QWidget *x : allWindows(w))
        QVERIFY(x);
    QCOMPARE(visibleWindows(w), QList<QWidget *>{w.Form1});
    QCOMPARE(app.sounds.played, QStringList{"HELLO"});
    QTest::mouseClick(button(w.Form1, "MertekBtn"), Qt::LeftButton);
    QCOMPARE(visibleWindows(w), QList<QWidget *>{w.MertekForm});
    QTest::mouseClick(button(w.MertekForm, "TeruletBtn"), Qt::LeftButton);
    QCOMPARE(visibleWindows(w), QList<QWidget *>{w.TeruletForm});

    // Painting again builds nothing more.
    w.TeruletForm->close();
    w.MertekForm->close();
    w.Form1->repaint();
    QTest::qWait(10);
    QCOMPARE(ready, 1);
}

void TestMainWindow::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("OsszeBtn") << "OsszeBtn"
                              << "Összeadás" << QRect(24, 8, 347, 25) << 16;
    QTest::newRow("KivonBtn") << "KivonBtn"
                              << "Kivonás" << QRect(424, 8, 347, 25) << 16;
    QTest::newRow("SzorozBtn") << "SzorozBtn"
                               << "Szorzás" << QRect(24, 40, 347, 25) << 16;
    QTest::newRow("OsztBtn") << "OsztBtn"
                             << "Osztás" << QRect(424, 40, 347, 25) << 16;
    QTest::newRow("MertekBtn") << "MertekBtn"
                               << "Mértékegységek váltása" << QRect(24, 72, 347, 25) << 16;
    QTest::newRow("KilepBtn") << "KilepBtn"
                              << "Kilépés" << QRect(424, 72, 347, 25) << 16;
    QTest::newRow("AboutBtn") << "AboutBtn"
                              << "Segítség a használathoz" << QRect(280, 104, 249, 25) << 13;
}

void TestMainWindow::layout() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(int, pixelSize);
    TestApp app;
    QWidget *form1 = app.windows->Form1;
    auto *b = button(form1, name.toLatin1().constData());
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->geometry(), place);
    QCOMPARE(b->font().pixelSize(), pixelSize);
    QVERIFY(b->font().bold());
    QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(form1->cursor().shape(), Qt::UpArrowCursor);
}

void TestMainWindow::opening_data() {
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("window");
    QTest::newRow("addition") << "OsszeBtn"
                              << "OsszeadForm";
    QTest::newRow("subtraction") << "KivonBtn"
                                 << "KivonForm";
    QTest::newRow("multiplication") << "SzorozBtn"
                                    << "SzorzasForm";
    QTest::newRow("division") << "OsztBtn"
                              << "OsztasForm";
    QTest::newRow("measures") << "MertekBtn"
                              << "MertekForm";
    QTest::newRow("help") << "AboutBtn"
                          << "AboutForm";
}

void TestMainWindow::opening() {
    QFETCH(QString, buttonName);
    QFETCH(QString, window);
    TestApp app;
    const AppWindows &w = *app.windows;
    w.Form1->show();
    QWidget *target = nullptr;
    for (QWidget *x : allWindows(w))
        if (x->objectName() == window)
            target = x;
    QVERIFY(target);

    // Twice: the same window instance both times, and the way back each time.
    for (int round = 0; round < 2; ++round) {
        app.sounds.played.clear();
        QTest::mouseClick(button(w.Form1, buttonName.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(visibleWindows(w), QList<QWidget *>{target});
        QCOMPARE(target->windowModality(), Qt::ApplicationModal);
        QVERIFY(target->close());
        QCOMPARE(visibleWindows(w), QList<QWidget *>{w.Form1});
        QCOMPARE(app.sounds.played.last(), QStringLiteral("BYEBYE"));
        QCOMPARE(app.sounds.played.count(QStringLiteral("BYEBYE")), 1);
    }
}

void TestMainWindow::conversionWindowsReturnToTheMenu() {
    TestApp app;
    const AppWindows &w = *app.windows;
    w.Form1->show();
    QTest::mouseClick(button(w.Form1, "MertekBtn"), Qt::LeftButton);
    const char *buttons[] = {"TeruletBtn", "Hosszusag", "TerfogatBtn", "TomegBtn"};
    const QList<QWidget *> targets = {w.TeruletForm, w.HosszuForm, w.TerfogatForm, w.TomegForm};
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(button(w.MertekForm, buttons[i]), Qt::LeftButton);
        QCOMPARE(visibleWindows(w), QList<QWidget *>{targets[i]});
        targets[i]->close();
        QCOMPARE(visibleWindows(w), QList<QWidget *>{w.MertekForm});
    }
    // The three disabled quantities open nothing.
    for (const char *name : {"IdoBtn", "SzogBtn", "HomersekletBtn"}) {
        QVERIFY(!button(w.MertekForm, name)->isEnabled());
        QTest::mouseClick(button(w.MertekForm, name), Qt::LeftButton);
        QCOMPARE(visibleWindows(w), QList<QWidget *>{w.MertekForm});
    }
    app.sounds.played.clear();
    QTest::mouseClick(button(w.MertekForm, "VegeBtn"), Qt::LeftButton);
    QCOMPARE(visibleWindows(w), QList<QWidget *>{w.Form1});
    QCOMPARE(app.sounds.played, QStringList{"BYEBYE"});
}

void TestMainWindow::exitQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("byButton");
    QTest::newRow("yes, by Kilépés") << int(ExitQuestion::Answer::Yes) << true << true;
    QTest::newRow("no, by Kilépés") << int(ExitQuestion::Answer::No) << false << true;
    QTest::newRow("dismissed, by Kilépés") << int(ExitQuestion::Answer::Dismissed) << true << true;
    QTest::newRow("yes, by the close box") << int(ExitQuestion::Answer::Yes) << true << false;
    QTest::newRow("no, by the close box") << int(ExitQuestion::Answer::No) << false << false;
}

void TestMainWindow::exitQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, ends);
    QFETCH(bool, byButton);
    TestApp app;
    TForm1 *form1 = app.windows->Form1;
    form1->SkinMen()->setSkinName(QStringLiteral("Vista (internal)"));
    form1->show();
    QSignalSpy ended(form1, &TForm1::ended);
    app.question.answer = ExitQuestion::Answer(answer);
    app.sounds.played.clear();

    if (byButton)
        QTest::mouseClick(button(form1, "KilepBtn"), Qt::LeftButton);
    else
        form1->close();

    QCOMPARE(app.question.asked, 1);
    QCOMPARE(app.sounds.played, QStringList{"YOULLREGRETTHAT"});
    QCOMPARE(ended.count(), ends ? 1 : 0);
    QCOMPARE(form1->isVisible(), !ends);
    // Only an ending saves, and it saves the skin alone.
    QCOMPARE(app.iniText(),
             ends ? QByteArray("[Skin]\nSkinName=Vista (internal)\n") : QByteArray());
}

void TestMainWindow::cues() {
    TestApp app;
    const AppWindows &w = *app.windows;
    w.Form1->show();
    app.sounds.played.clear();

    // The main window's surface is silent; the menu's and the help window's are not.
    QTest::mouseClick(w.Form1, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(app.sounds.played.isEmpty());
    QTest::mouseClick(button(w.Form1, "MertekBtn"), Qt::LeftButton);
    QTest::mouseClick(w.MertekForm, Qt::LeftButton, {}, QPoint(5, 160));
    QTest::mouseClick(w.MertekForm, Qt::LeftButton, {}, QPoint(5, 160));
    QCOMPARE(app.sounds.played, (QStringList{"LEAVEMEALONE", "LEAVEMEALONE"}));
    // A click on a control is not a click on the surface.
    QTest::mouseClick(button(w.MertekForm, "IdoBtn"), Qt::LeftButton);
    QCOMPARE(app.sounds.played.size(), 2);
    w.MertekForm->close();

    QTest::mouseClick(button(w.Form1, "AboutBtn"), Qt::LeftButton);
    app.sounds.played.clear();
    QTest::mouseClick(w.AboutForm, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(w.AboutForm->findChild<QWidget *>("Label1"), Qt::LeftButton);
    QCOMPARE(app.sounds.played, QStringList{"LEAVEMEALONE"});

    // Names match without regard to case; an unknown one is reported and plays nothing.
    app.sounds.played.clear();
    QVERIFY(w.Form1->Szoveg(QStringLiteral("dragonBALL")));
    QVERIFY(!w.Form1->Szoveg(QStringLiteral("Applause")));
    QCOMPARE(app.sounds.played, QStringList{"DRAGONBALL"});
    QCOMPARE(app.errors.messages, QStringList{"Resource Applause not found"});
}

void TestMainWindow::aboutWindow() {
    TestApp app;
    const AppWindows &w = *app.windows;
    w.Form1->show();
    const QStringList expected = {
        "A program egyenlőre 5 részt tartamaz:",
        "",
        "- Összeadás 1-től 10.000-ig - számkörökben",
        "- Kivonás 1-től 10.000-ig - számkörökben",
        "10-es számkörben kis képekkel is mutatja az",
        "értéket, jobb egérgombbal rákattintva megvátoztatható",
        "- Szorzás 2-töl 10-ig",
        "- Osztás 2-től 10 ig",
        "",
        "- Mértékegységek váltása",
        "terület, űrmérték, hossz, idő, tömeg és szög",
        "A spineken beállítható a maximum érték",
        "A mezők kikapcsolhatók így nagyobb léptékben is használható",
        "",
        "1 és 120 másodperc között lehet a  válaszadási időt beállítani.",
        "A beállított értéket és a számköröket valamint a megjelenést",
        "automatikusan egy INI file-ba menti, inditáskor betöltődik.",
        "",
        "A válaszok tábláján a ^ jel az időtullépést jelzi.",
    };
    // What a screen reader is given, line by line: the same words, with the numbers, dashes and
    // signs it would name said in words.
    const QStringList spoken = {
        "A program egyenlőre öt részt tartamaz.",
        "",
        "Összeadás egytől tízezerig, számkörökben",
        "Kivonás egytől tízezerig, számkörökben",
        "Tízes számkörben kis képekkel is mutatja az",
        "értéket, jobb egérgombbal rákattintva megvátoztatható",
        "Szorzás kettőtől tízig",
        "Osztás kettőtől tízig",
        "",
        "Mértékegységek váltása",
        "terület, űrmérték, hossz, idő, tömeg és szög",
        "A spineken beállítható a maximum érték",
        "A mezők kikapcsolhatók így nagyobb léptékben is használható",
        "",
        "1 és 120 másodperc között lehet a  válaszadási időt beállítani.",
        "A beállított értéket és a számköröket valamint a megjelenést",
        "automatikusan egy INI fájlba menti, inditáskor betöltődik.",
        "",
        "A válaszok tábláján a kalap jel az időtullépést jelzi, felolvasva időn túl.",
    };
    // Opened several times in a row, it shows the same every time.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(button(w.Form1, "AboutBtn"), Qt::LeftButton);
        auto *text = w.AboutForm->findChild<QTextEdit *>("RichEdit1");
        QVERIFY(text && text->isReadOnly());
        QCOMPARE(text->toPlainText().split(u'\n'), expected);
        for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next())
            QCOMPARE(b.blockFormat().alignment(), Qt::AlignHCenter);
        QAccessibleTextInterface *read =
            QAccessible::queryAccessibleInterface(text)->textInterface();
        QVERIFY(read);
        QCOMPARE(read->text(0, read->characterCount()).split(u'\n'), spoken);
        // Read from the first line.
        QCOMPARE(read->cursorPosition(), 0);
        QVERIFY(!text->mask().isEmpty());
        QVERIFY(!text->mask().contains(QPoint(0, 0))); // rounded corner
        QCOMPARE(w.AboutForm->findChild<QLabel *>("Label1")->text(),
                 QStringLiteral("Jobb egérgombbal\nmeg lehet változtatni\na megjelenést !"));
        QCOMPARE(w.AboutForm->findChild<QLabel *>("Label2")->text(),
                 QStringLiteral("Készítette:\na Vendrix fejlesztői\n\nVerzió: 1.0"));
        QTest::mouseClick(button(w.AboutForm, "Vege"), Qt::LeftButton);
        QCOMPARE(visibleWindows(w), QList<QWidget *>{w.Form1});
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
