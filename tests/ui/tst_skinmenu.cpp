// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "measures/mertekform.h"
#include "support/fakes.h"
#include "ui/childwindow.h"
#include "ui/mainwindow.h"
#include "ui/skins.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

using namespace vx;
using vx::test::TestApp;

class TestSkinMenu : public QObject {
    Q_OBJECT
private slots:
    void loadedName_data();
    void loadedName();
    void menu();
    void menuOpensCentredInEveryWindow();
    void logsAndTheirScrollBarsOpenTheSkinMenu();
    void rightClickOnButtons_data();
    void rightClickOnButtons();
    void shortcutsWinOverEditBoxes_data();
    void shortcutsWinOverEditBoxes();
};

void TestSkinMenu::loadedName_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("current");
    QTest::newRow("no file") << QByteArray() << "Aluminium (internal)";
    QTest::newRow("a built-in skin")
        << QByteArray("[Skin]\nSkinName=Vista (internal)\n") << "Vista (internal)";
    QTest::newRow("other letter case")
        << QByteArray("[skin]\nskinname=vista (internal)\n") << "Smoky (internal)";
    QTest::newRow("no such skin") << QByteArray("[Skin]\nSkinName=Rainbow\n") << "Smoky (internal)";
    QTest::newRow("empty name") << QByteArray("[Skin]\nSkinName=\n") << "Smoky (internal)";
    QTest::newRow("in quotes, hand-edited")
        << QByteArray("[Skin]\nSkinName=\"Vista (internal)\"\n") << "Vista (internal)";
    QTest::newRow("a byte-order mark first, as some Windows editors save it")
        << QByteArray("\xEF\xBB\xBF[Skin]\r\nSkinName=Vista (internal)\r\n") << "Vista (internal)";
}

void TestSkinMenu::loadedName() {
    QFETCH(QByteArray, file);
    QFETCH(QString, current);
    TestApp app(file);
    TForm1 *form1 = app.windows->Form1;
    QCOMPARE(form1->SkinMen()->skinName(), current);
    QVERIFY(!qApp->styleSheet().isEmpty());
    // What is saved at the end is the skin in use, not the name that was asked for.
    form1->show();
    QVERIFY(form1->close());
    QCOMPARE(IniText(app.iniText()).readString("Skin", "SkinName", {}), current.toUtf8());
    // Into the file's own section, and the file starts as it did.
    QCOMPARE(app.iniText().toLower().count("[skin]"), 1);
    const QByteArray mark("\xEF\xBB\xBF");
    QCOMPARE(app.iniText().startsWith(mark), file.startsWith(mark));
}

void TestSkinMenu::menu() {
    TestApp app;
    QMenu *menu = app.windows->Form1->PopupMenu1();
    QCOMPARE(menu->objectName(), QStringLiteral("PopupMenu1"));
    const QStringList names = {"AluminiumSkin1", "SmokySkin1", "BeijingSkin1",
                               "VistaSkin1",     "WebSkin1",   "ElegantSkin1"};
    const QStringList captions = {"Aluminium Skin", "Smoky Skin", "Beijing Skin",
                                  "Vista Skin",     "Web Skin",   "Elegant Skin"};
    const QStringList keys = {"Ctrl+A", "Ctrl+S", "Ctrl+B", "Ctrl+V", "Ctrl+W", "Ctrl+E"};
    const QStringList skins = {"Aluminium (internal)", "Smoky (internal)", "Beijing Ext (internal)",
                               "Vista (internal)",     "WEB (internal)",   "Elegant (internal)"};
    const auto actions = menu->actions();
    QCOMPARE(actions.size(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(actions[i]->objectName(), names[i]);
        QCOMPARE(actions[i]->text(), captions[i]);
        QCOMPARE(actions[i]->shortcut().toString(), keys[i]);
        QVERIFY(!actions[i]->isCheckable());
        app.sounds.played.clear();
        actions[i]->trigger();
        QCOMPARE(app.windows->Form1->SkinMen()->skinName(), skins[i]);
        QVERIFY(app.sounds.played.isEmpty());
        QVERIFY(app.iniText().isEmpty()); // nothing is written until the end
    }
}

void TestSkinMenu::menuOpensCentredInEveryWindow() {
    TestApp app;
    QMenu *menu = app.windows->Form1->PopupMenu1();
    for (QWidget *window : {static_cast<QWidget *>(app.windows->Form1),
                            static_cast<QWidget *>(app.windows->MertekForm)}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QPoint local(300, 20);
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, window->mapToGlobal(local));
        QApplication::sendEvent(window, &event);
        QVERIFY(menu->isVisible());
        QVERIFY(qAbs(menu->geometry().center().x() - window->mapToGlobal(local).x()) <= 1);
        menu->hide();
        window->hide();
    }
}

void TestSkinMenu::logsAndTheirScrollBarsOpenTheSkinMenu() {
    TestApp app;
    QMenu *menu = app.windows->Form1->PopupMenu1();
    app.windows->Form1->show();
    for (const char *opener : {"OsszeBtn", "AboutBtn"}) {
        QTest::mouseClick(app.windows->Form1->findChild<QPushButton *>(opener), Qt::LeftButton);
        QWidget *window = QApplication::activeModalWidget();
        QVERIFY(window);
        auto *log = window->findChild<QTextEdit *>(std::string_view(opener) == "OsszeBtn"
                                                       ? QStringLiteral("Memo")
                                                       : QStringLiteral("RichEdit1"));
        QVERIFY(log);
        for (QWidget *target : {static_cast<QWidget *>(log->viewport()),
                                static_cast<QWidget *>(log->verticalScrollBar())}) {
            const QPoint local(3, 3);
            QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
            QApplication::sendEvent(target, &event);
            QVERIFY2(menu->isVisible(), qPrintable(target->metaObject()->className()));
            menu->hide();
        }
        window->close();
    }
}

void TestSkinMenu::rightClickOnButtons_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::newRow("menu: enabled") << "MertekForm"
                                   << "TeruletBtn";
    QTest::newRow("menu: disabled time") << "MertekForm"
                                         << "IdoBtn";
    QTest::newRow("menu: disabled angle") << "MertekForm"
                                          << "SzogBtn";
    QTest::newRow("menu: disabled temperature") << "MertekForm"
                                                << "HomersekletBtn";
    QTest::newRow("conversion: disabled check") << "HosszuForm"
                                                << "EllenBtn";
}

// A real right click, through the window as the mouse sends it, on enabled and disabled buttons.
void TestSkinMenu::rightClickOnButtons() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    TestApp app;
    QMenu *menu = app.windows->Form1->PopupMenu1();
    ChildWindow *shown = nullptr;
    for (QWidget *w : app.windows->all())
        if (w->objectName() == window)
            shown = qobject_cast<ChildWindow *>(w);
    QVERIFY(shown);
    shown->showModal();
    QVERIFY(vx::test::waitActive(shown));
    auto *target = shown->findChild<QPushButton *>(button);
    QVERIFY(target);
    const QPoint at = target->mapTo(shown, target->rect().center());
    QTest::mouseClick(shown->windowHandle(), Qt::RightButton, {}, at);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(qAbs(menu->geometry().center().x() - shown->mapToGlobal(at).x()) <= 1);
    menu->hide();
    QVERIFY(shown->isVisible());
}

void TestSkinMenu::shortcutsWinOverEditBoxes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("skin");
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << "Aluminium (internal)";
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << "Smoky (internal)";
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << "Beijing Ext (internal)";
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << "Vista (internal)";
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << "WEB (internal)";
    QTest::newRow("Ctrl+E") << int(Qt::Key_E) << "Elegant (internal)";
}

void TestSkinMenu::shortcutsWinOverEditBoxes() {
    QFETCH(int, key);
    QFETCH(QString, skin);
    TestApp app;
    TForm1 *form1 = app.windows->Form1;
    ChildWindow window(form1, form1, QStringLiteral("Vendrix"), QSize(300, 100));
    auto *edit = new QLineEdit(QStringLiteral("123"), &window);
    auto *spin = new QSpinBox(&window);
    spin->setGeometry(0, 40, 100, 30);
    spin->setValue(42);
    QApplication::clipboard()->setText(QStringLiteral("999"));
    window.showModal();
    QVERIFY(vx::test::waitActive(&window));

    for (QWidget *target : {static_cast<QWidget *>(edit), static_cast<QWidget *>(spin)}) {
        form1->SkinMen()->setSkinName(skin == "Smoky (internal)" ? "Vista (internal)"
                                                                 : "Smoky (internal)");
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(form1->SkinMen()->skinName(), skin);
        // The box neither pasted nor selected.
        QCOMPARE(edit->text(), QStringLiteral("123"));
        QVERIFY(!edit->hasSelectedText());
        QCOMPARE(spin->value(), 42);
    }
}

QTEST_MAIN(TestSkinMenu)
#include "tst_skinmenu.moc"
